/*
 * Derives the text styles of post cards and their viewers from AppTheme's body, label and headline
 * styles, changing weight or size where a role needs it.
 */
#include "features/social/social_post_style.h"

namespace solmek {

// The widget is not read, so the result depends on AppTheme alone, whichever widget a caller
// passes.
SocialPostStyle SocialPostStyle::forWidget(const QWidget *)
{
    SocialPostStyle s;
    s.postText = AppTheme::bodySmall().withWeight(400);
    s.noText = AppTheme::bodySmall();
    s.metric = AppTheme::labelSmall().withWeight(500);
    s.hint = AppTheme::labelSmall().withWeight(600);
    s.author = AppTheme::labelMedium().withWeight(600);
    s.comment = AppTheme::labelMedium();
    s.time = AppTheme::labelSmall().withSize(11);
    s.link = AppTheme::labelSmall().withWeight(600);
    s.avatar = AppTheme::labelMedium().withWeight(700);
    s.overlayCount = AppTheme::headlineLarge().withWeight(700);
    s.counter = AppTheme::labelMedium().withWeight(600);
    s.playerTime = AppTheme::labelSmall();
    s.playerNote = AppTheme::labelMedium();
    return s;
}

} // namespace solmek
