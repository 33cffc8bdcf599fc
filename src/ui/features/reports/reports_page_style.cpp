/*
 * Builds a fresh ReportsPageStyle from AppTheme's text styles on every call and caches nothing;
 * regionTitle alone adjusts what the theme gives, taking labelLarge at weight 600.
 */
#include "features/reports/reports_page_style.h"

namespace solmek {

ReportsPageStyle ReportsPageStyle::get()
{
    ReportsPageStyle s;
    s.caption = AppTheme::sectionCaption();
    s.cardTitle = AppTheme::headlineSmall();
    s.cardSubtitle = AppTheme::labelMedium();
    s.stripLabel = AppTheme::labelMediumStrong();
    s.stripSummary = AppTheme::labelMedium();
    s.regionTitle = AppTheme::labelLarge().withWeight(600);
    s.regionCount = AppTheme::labelSmall();
    s.stateText = AppTheme::bodySmall();
    s.formHeading = AppTheme::headlineMedium();
    s.formText = AppTheme::labelMedium();
    s.fieldCaption = AppTheme::labelSmallStrong();
    return s;
}

} // namespace solmek
