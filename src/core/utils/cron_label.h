#pragma once

#include <QString>

namespace solmek {

// Words for a review schedule in cron form: the common schedules by name, any other daily
// five-field cron as "Every morning", everything else "Custom schedule".
QString cronToLabel(const QString &cron);

} // namespace solmek
