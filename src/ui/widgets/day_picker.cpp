/*
 * Shows the kit's date picker and narrows its answer to a day: the initial date goes in as
 * midnight, the time of the result is dropped, and a cancelled pick stays empty.
 */
#include "widgets/day_picker.h"

#include "kit/elegant_picker.h"

#include <QTime>

namespace solmek {

QCoro::Task<std::optional<QDate>> ElegantDayPicker::pickDay(QWidget *context, DayPickRequest request)
{
    auto picking = showElegantDatePicker(context, request.firstDate, QDateTime(request.initialDate, QTime(0, 0)),
                                         request.lastDate, {}, request.helpText);
    const std::optional<QDateTime> picked = co_await std::move(picking);
    if (!picked)
        co_return std::nullopt;
    co_return picked->date();
}

} // namespace solmek
