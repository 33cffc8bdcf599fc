/*
 * Fills a SequencesStyle from AppTheme; the text styles and the error colour are taken without the
 * widget, the other colours are resolved for it.
 */
#include "features/sequences/sequences_style.h"

namespace solmek {

SequencesStyle SequencesStyle::forWidget(const QWidget *widget)
{
    SequencesStyle s;
    s.rowTitle = AppTheme::labelLarge().withWeight(600);
    s.rowText = AppTheme::labelMedium();
    s.rowMeta = AppTheme::labelSmall().withWeight(500);
    s.stateTitle = AppTheme::headlineSmall();
    s.stateText = AppTheme::labelMedium();
    s.stepDay = AppTheme::labelMediumStrong();
    s.stepBrief = AppTheme::labelMedium();
    s.footnote = AppTheme::labelMedium();
    s.noMatch = AppTheme::labelMedium();
    s.stateIcon = AppTheme::txtTertiary(widget);
    s.errorIcon = AppTheme::toneCritical();
    // The title bar gets the stronger overlay, 0.08 against 0.05, so it stands out from the line.
    s.skeletonBar = AppTheme::subtleOverlay(0.08, widget);
    s.skeletonLine = AppTheme::subtleOverlay(0.05, widget);
    return s;
}

} // namespace solmek
