/*
 * Reads the app theme for the given widget and fills one value with the colours and text styles of
 * the reasoning box. The result is a snapshot, so a widget that keeps it has to ask again after
 * the theme changes.
 */
#include "features/chat/reasoning_box_style.h"

namespace solmek {

ReasoningBoxStyle ReasoningBoxStyle::forWidget(const QWidget *widget)
{
    ReasoningBoxStyle s;
    s.monogramLive =
        AppTheme::isDark(widget) ? AppTheme::txtSecondary(widget) : withAlpha(AppTheme::schemePrimary(), 0.7);
    s.monogramSettled = AppTheme::txtTertiary(widget);
    s.capsuleFill = withAlpha(AppTheme::warmSurfaceMutedClr(widget), 0.5);
    s.capsuleBorder = AppTheme::warmBorderSubtleClr(widget);
    s.chipFill = AppTheme::warmSurfaceMutedClr(widget);
    s.chipBorder = withAlpha(AppTheme::warmBorderSubtleClr(widget), 0.6);
    s.stepInk = AppTheme::toneText(AppTheme::warmTextMutedClr(widget), widget);
    s.capsuleLabel = TextStyle{13, 500, -0.1, 1.3};
    s.statusLabel = TextStyle{13, 500, 0, 1.3};
    s.stepText = TextStyle{12, 400, 0, 1.4};
    s.bulletText = TextStyle{13, 400, -0.15, 1.5};
    s.sourcesHeader = TextStyle{11, 500, 0.6, 1.3};
    s.sourceLabel = TextStyle{13, 500, -0.13, 1.5};
    // Derived from sourceLabel, so that style must be set first; a change to its size carries over
    // here.
    s.sourceTitle = s.sourceLabel.withWeight(400);
    s.chipText = TextStyle{11, 400, 0, 1.2};
    return s;
}

} // namespace solmek
