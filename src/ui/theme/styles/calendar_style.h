#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The calendar's cells and header: the selected day's gradient and text, today's number, the
// day numbers (heavier when selected or today), the "+n" overflow, the month and year cells,
// the "Today" pill and the weekday row.
struct CalendarStyle {
    QColor selectedStart;
    QColor selectedEnd;
    QColor selectedText;
    QColor todayText;
    TextStyle dayNumber;
    TextStyle dayNumberStrong;
    TextStyle overflow;
    TextStyle pickCell;
    TextStyle pickCellSelected;
    TextStyle pill;
    TextStyle weekday;

    static CalendarStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
