/*
 * Derives the text styles of tracked profiles from the theme's base styles, overriding size or
 * weight where the base does not suit.
 */
#include "features/profile/social_profile_style.h"

namespace solmek {

// The widget is ignored and nothing is cached: each call builds the full set anew.
SocialProfileStyle SocialProfileStyle::forWidget(const QWidget *)
{
    SocialProfileStyle s;
    s.headerTitle = AppTheme::bodyLarge().withSize(17).withWeight(700);
    s.headerSubtitle = AppTheme::labelMedium().withSize(14);
    s.headerLetter = AppTheme::bodyLarge().withSize(17).withWeight(700);
    s.cardLetter = AppTheme::bodyMedium().withSize(16).withWeight(600);
    s.statValue = AppTheme::bodyLarge().withSize(16).withWeight(700);
    s.statLabel = AppTheme::labelSmall().withSize(12);
    s.headerDescription = AppTheme::bodySmall().withSize(14).withWeight(300);
    s.cardDescription = AppTheme::bodyMedium();
    s.toggle = AppTheme::labelMedium().withWeight(600);
    s.extraLine = AppTheme::bodyMedium().withSize(16);
    return s;
}

} // namespace solmek
