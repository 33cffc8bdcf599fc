/*
 * Derives the account page's text styles from the theme's, changing size and weight where needed;
 * the widget passed in has no influence on the result.
 */
#include "features/social/account_detail_style.h"

namespace solmek {

AccountDetailStyle AccountDetailStyle::forWidget(const QWidget *)
{
    AccountDetailStyle s;
    s.name = AppTheme::bodyLarge().withSize(17).withWeight(700);
    s.bio = AppTheme::bodyMedium().withSize(14).withWeight(300);
    s.statValue = AppTheme::bodyLarge().withSize(16).withWeight(700);
    s.statLabel = AppTheme::labelSmall().withSize(12).withWeight(300);
    s.errorText = AppTheme::bodyMedium().withSize(14).withWeight(300);
    // Keeps the theme's own size, as `muted` does, so both follow it.
    s.heading = AppTheme::labelLarge().withWeight(700);
    s.muted = AppTheme::labelMedium();
    s.placeholderTitle = AppTheme::bodyLarge().withSize(16).withWeight(600);
    s.placeholderText = AppTheme::bodyMedium().withSize(14).withWeight(300);
    return s;
}

} // namespace solmek
