/*
 * Fills the pipeline page's fonts and colours from the current theme.
 */
#include "features/contacts/pipeline_style.h"

namespace solmek {

PipelineStyle PipelineStyle::forWidget(const QWidget *widget)
{
    // A snapshot: the values do not follow a later theme change, so callers ask again when they
    // build widgets.
    PipelineStyle s;
    s.name = AppTheme::labelLarge().withWeight(600);
    s.detail = AppTheme::labelMedium();
    s.next = AppTheme::labelMedium();
    s.hint = AppTheme::labelMedium();
    s.stateTitle = AppTheme::headlineSmall();
    s.stateText = AppTheme::labelMedium();
    s.errorIcon = AppTheme::toastWarning();
    s.emptyIcon = AppTheme::accent();
    s.emptyIcon.setAlphaF(emptyIconAlpha);
    s.overdueBorder = AppTheme::accent();
    s.skeletonBar = AppTheme::subtleOverlay(0.08, widget);
    return s;
}

} // namespace solmek
