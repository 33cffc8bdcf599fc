/*
 * Derives the text styles from the theme's own, adjusting weight, size and letter spacing. They
 * are returned by value and the tiles ask again at each paint, so nothing here is kept between
 * calls.
 */
#include "features/social/post_insights_style.h"

namespace solmek {

PostInsightsStyle PostInsightsStyle::forWidget(const QWidget *)
{
    PostInsightsStyle s;
    s.title = AppTheme::headlineSmall().withWeight(700);
    s.postText = AppTheme::bodySmall().withWeight(400);
    // Small, bold, widely spaced.
    s.section = AppTheme::sectionCaption().withWeight(700).withLetterSpacing(1.2);
    s.count = AppTheme::headlineSmall().withWeight(700);
    s.countLabel = AppTheme::labelSmall().withWeight(500);
    s.tileValue = AppTheme::labelLarge().withWeight(700);
    s.tileLabel = AppTheme::labelSmall().withSize(11).withWeight(500);
    s.note = AppTheme::labelMedium();
    return s;
}

} // namespace solmek
