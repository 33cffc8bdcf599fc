#pragma once

#include <QString>

#include <optional>

namespace solmek {

// A check-in's schedule in words. An interval above 0 minutes wins ("Every 3 hours"); else a
// five-field cron at a fixed time of day with month "*" reads "Every day at 7:00 AM",
// "Weekdays at 6:30 PM" or "Every Monday at 9:00 AM"; anything else, a time outside the clock
// included, is "On a custom schedule".
QString cadenceLabel(const std::optional<QString> &cronExpression, std::optional<int> intervalMinutes);

} // namespace solmek
