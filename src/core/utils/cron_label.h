#pragma once

#include <QString>

namespace solmek {

// Words for a review schedule in cron form: the schedules the client offers and their near
// twins by name, any other daily five-field cron at a fixed time from 05:00 to 11:59 "Every
// morning", everything else (an evening or a repeating daily cron too) "Custom schedule". Only
// surrounding blanks are ignored: "0  8 * * 1" is not a named schedule.
QString cronToLabel(const QString &cron);

// The trimmed cron for a "Custom schedule", to show the raw expression on hover; else "".
QString cronTooltip(const QString &cron);

} // namespace solmek
