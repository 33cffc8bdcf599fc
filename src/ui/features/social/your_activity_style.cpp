/*
 * Picks the activity page's text styles from AppTheme, the same set for any widget, since the
 * argument goes unread.
 */
#include "features/social/your_activity_style.h"

namespace solmek {

YourActivityStyle YourActivityStyle::forWidget(const QWidget *)
{
    YourActivityStyle s;
    s.subtitle = AppTheme::bodySmall();
    s.cardTitle = AppTheme::labelLarge().withWeight(600);
    s.cardPlatform = AppTheme::labelSmall();
    s.pill = AppTheme::labelSmallStrong().withSize(11);
    s.stateText = AppTheme::bodyMedium();
    return s;
}

} // namespace solmek
