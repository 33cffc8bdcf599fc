/*
 * Fills a GoalsStyle with the text styles, spacings and fixed sizes of the goals page. Fonts and
 * paddings come from AppTheme, so they follow the theme, while heights, skeleton sizes, hover time
 * and tints are literals set here.
 */
#include "features/goals/goals_style.h"

namespace solmek {

GoalsStyle GoalsStyle::get()
{
    GoalsStyle s;
    s.goalName = AppTheme::headlineSmall().withWeight(600);
    s.anchor = AppTheme::labelMedium();
    s.targetLine = AppTheme::labelMedium();
    s.heading = AppTheme::labelSmallStrong();
    s.strategyName = AppTheme::labelMedium().withWeight(500);
    s.pill = AppTheme::labelSmall().withWeight(600);
    s.noStrategies = AppTheme::labelMedium();
    s.emptyTitle = AppTheme::labelLarge().withWeight(700);
    s.emptyText = AppTheme::labelMedium();
    s.noMatch = AppTheme::labelMedium();
    s.cardPadding = AppTheme::space16;
    s.cardGap = AppTheme::space12;
    s.strategyPadding = AppTheme::space12;
    s.pillHeight = 28;
    s.pillPadding = AppTheme::space12;
    s.pillGlyph = 14;
    s.emptyIcon = 40;
    s.skeletonNameWidth = 200;
    s.skeletonNameHeight = 16;
    s.skeletonLineWidth = 140;
    s.skeletonLineHeight = 12;
    s.hoverMs = 120;
    // Kept below the hover tint, 0.03 against 0.07, so hovering visibly strengthens the card.
    s.strategyTint = 0.03;
    s.strategyHoverTint = 0.07;
    return s;
}

} // namespace solmek
