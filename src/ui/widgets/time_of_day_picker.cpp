/*
 * Opens the kit's time dialog, waits for it and passes on the picked time, or none, unchanged.
 */
#include "widgets/time_of_day_picker.h"

#include "kit/elegant_time_picker_dialog.h"

namespace solmek {

QCoro::Task<std::optional<QTime>> ElegantTimeOfDayPicker::pickTime(QWidget *context, QTime initialTime,
                                                                   QString helpText)
{
    auto picking = showElegantTimePicker(context, initialTime, helpText);
    const std::optional<QTime> picked = co_await std::move(picking);
    co_return picked;
}

} // namespace solmek
