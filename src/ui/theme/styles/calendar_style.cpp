/*
 * Gathers the calendar's colours and text styles into one value, computed at the time of the call.
 * Only today's text colour takes the widget into account, so a copy kept across a mode change
 * holds the old one.
 */
#include "theme/styles/calendar_style.h"

namespace solmek {

CalendarStyle CalendarStyle::forWidget(const QWidget *widget)
{
    CalendarStyle s;
    s.selectedStart = AppTheme::schemePrimary();
    s.selectedEnd = AppTheme::schemeSecondary();
    s.selectedText = AppTheme::onAccent();
    s.todayText = AppTheme::toneText(AppTheme::schemeSecondary(), widget);
    s.dayNumber = AppTheme::bodyMedium().withSize(14).withWeight(500);
    // Derived from dayNumber, so both weights keep size 14.
    s.dayNumberStrong = s.dayNumber.withWeight(700);
    s.overflow = AppTheme::labelSmallStrong().withSize(8);
    s.pickCell = AppTheme::labelMedium().withWeight(500);
    s.pickCellSelected = AppTheme::labelMediumStrong();
    s.pill = AppTheme::labelSmallStrong();
    s.weekday = AppTheme::labelSmallStrong();
    return s;
}

} // namespace solmek
