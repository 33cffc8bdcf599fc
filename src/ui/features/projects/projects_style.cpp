/*
 * Fills one ProjectsStyle from the theme's text styles and spacings plus fixed pixel sizes, and
 * hands it back by value.
 */
#include "features/projects/projects_style.h"

namespace solmek {

ProjectsStyle ProjectsStyle::get()
{
    ProjectsStyle s;
    s.rowName = AppTheme::headlineSmall().withWeight(600);
    s.rowBrief = AppTheme::labelMedium();
    s.rowMeta = AppTheme::labelSmall();
    s.stateTitle = AppTheme::labelLarge().withWeight(700);
    s.stateText = AppTheme::labelMedium();
    s.headerName = AppTheme::headlineMedium().withWeight(600);
    s.headerBrief = AppTheme::labelMedium();
    s.dueLine = AppTheme::labelSmall();
    s.groupLabel = AppTheme::labelSmallStrong();
    s.itemName = AppTheme::labelMedium();
    s.itemRole = AppTheme::labelSmall();
    s.rowPadding = AppTheme::space16;
    s.rowGap = AppTheme::space12;
    // From here on the sizes are plain numbers that do not come from the theme. A size added to
    // the struct but not set here stays 0.
    s.stateIcon = 40;
    s.itemIcon = 16;
    s.smallIcon = 14;
    s.skeletonCard = 88;
    s.skeletonNameWidth = 220;
    s.skeletonNameHeight = 18;
    s.skeletonLineWidth = 160;
    s.skeletonLineHeight = 14;
    s.detailBlock = 72;
    s.itemBar = 44;
    s.menuWidth = 200;
    return s;
}

} // namespace solmek
