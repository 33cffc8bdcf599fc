/*
 * Fills a StrategiesStyle for the list rows, the empty card, the skeletons and a strategy's own
 * page. Fonts and paddings come from AppTheme, while icon sizes, placeholder sizes and widths are
 * literals.
 */
#include "features/goals/strategies_style.h"

namespace solmek {

StrategiesStyle StrategiesStyle::get()
{
    StrategiesStyle s;
    s.rowName = AppTheme::labelLarge().withWeight(600);
    s.rowNarrative = AppTheme::labelMedium();
    s.rowMeta = AppTheme::labelSmall();
    s.emptyTitle = AppTheme::headlineSmall().withWeight(600);
    s.emptyText = AppTheme::labelMedium();
    s.headerName = AppTheme::headlineMedium().withWeight(600);
    s.body = AppTheme::labelMedium();
    s.scopeTitle = AppTheme::labelMedium().withWeight(600);
    s.scopeCount = AppTheme::labelSmall();
    s.link = AppTheme::labelMedium().withWeight(600);
    s.cardTitle = AppTheme::labelMedium().withWeight(600);
    s.cardText = AppTheme::labelSmall();
    s.rowPadding = AppTheme::space16;
    s.rowGap = AppTheme::space8;
    s.cardPadding = AppTheme::space16;
    s.cardGap = AppTheme::space12;
    s.stateIcon = 40;
    s.smallIcon = 16;
    s.menuWidth = 200;
    // Bar i is paired with height i, so the skeleton row shows bars of 220 by 16, 320 by 12 and
    // 160 by 12. A change to one array must keep the other in step.
    s.skeletonRowBars[0] = 220;
    s.skeletonRowBars[1] = 320;
    s.skeletonRowBars[2] = 160;
    s.skeletonRowHeights[0] = 16;
    s.skeletonRowHeights[1] = 12;
    s.skeletonRowHeights[2] = 12;
    s.skeletonDetailWidth = 240;
    s.skeletonDetailHeights[0] = 18;
    s.skeletonDetailHeights[1] = 12;
    s.emptyCardWidth = 560;
    return s;
}

} // namespace solmek
