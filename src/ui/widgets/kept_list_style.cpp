/*
 * Fills the shared style from the theme afresh at each call; only the warning colour depends on
 * the widget passed, the rest coming from theme calls without one.
 */
#include "widgets/kept_list_style.h"

namespace solmek {

KeptListStyle KeptListStyle::forWidget(const QWidget *widget)
{
    KeptListStyle s;
    s.heading = AppTheme::labelLarge().withWeight(600);
    s.body = AppTheme::labelMedium();
    s.small = AppTheme::labelSmall().withWeight(400);
    s.smallStrong = AppTheme::labelSmallStrong();
    s.warning = AppTheme::warningClr(widget);
    s.critical = AppTheme::toneCritical();
    s.removeLabel = AppTheme::bodyMedium().withWeight(600);
    s.removeInk = AppTheme::toneCritical();
    return s;
}

} // namespace solmek
