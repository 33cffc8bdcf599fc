#pragma once

#include <QString>

namespace solmek {

// Words for a review schedule in cron form: the schedules the client offers and their near
// twins by name, any other daily five-field cron "Every morning", everything else "Custom
// schedule". Only surrounding blanks are ignored: "0  8 * * 1" is not a named schedule.
QString cronToLabel(const QString &cron);

} // namespace solmek
