/*
 * Collects the text styles and colours for ad scheduling from the theme. Most colours are resolved
 * against the given widget, while the grey of placeholders and idle chips is a fixed value that
 * stays the same in light and dark mode.
 */
#include "features/ads/ads_schedule_style.h"

namespace solmek {

AdsScheduleStyle AdsScheduleStyle::forWidget(const QWidget *widget)
{
    AdsScheduleStyle s;
    s.description = AppTheme::bodyMedium().withLineHeight(1.4);
    s.fieldLabel = AppTheme::labelMediumStrong();
    s.fieldValue = AppTheme::labelMedium();
    s.error = AppTheme::labelMedium();
    s.windowTitle = AppTheme::labelMedium().withWeight(700);
    s.chipSelected = AppTheme::labelMedium().withWeight(700);
    s.chipIdle = AppTheme::labelMedium().withWeight(500);
    s.addWindow = AppTheme::labelMedium().withWeight(700);
    s.placeholder = QColor::fromRgba(0xFF7D8590);
    s.secondary = AppTheme::txtSecondary(widget);
    s.primary = AppTheme::txtPrimary(widget);
    s.fieldFill = AppTheme::bgSecondary(widget);
    s.critical = AppTheme::toneText(AppTheme::toneCritical(), widget);
    // Text gets the accent adapted to the widget; the outline below keeps the plain accent, so the
    // two can differ.
    s.accent = AppTheme::toneText(AppTheme::accent(), widget);
    s.accentOutline = AppTheme::accent();
    s.chipIdleInk = QColor::fromRgba(0xFF7D8590);
    return s;
}

} // namespace solmek
