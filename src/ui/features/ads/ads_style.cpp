/*
 * Fills an AdsStyle from the theme, passing the widget on for the colours that depend on its light
 * or dark mode.
 */
#include "features/ads/ads_style.h"

namespace solmek {

AdsStyle AdsStyle::forWidget(const QWidget *widget)
{
    AdsStyle s;
    s.mark = AppTheme::accent();
    s.mutedGrey = QColor::fromRgba(0xFF7D8590);
    // Fill and ink swap the theme's usual roles: the text colour becomes the bubble and the card
    // colour the text, so the contrast holds in both modes.
    s.tooltipFill = AppTheme::txtPrimary(widget);
    s.tooltipInk = AppTheme::bgCard(widget);
    s.tooltipText = AppTheme::labelMedium().withSize(13);
    s.bodyText = AppTheme::bodySmall().withWeight(400);
    s.caption = AppTheme::labelMediumStrong();
    s.codeText = AppTheme::labelSmall().withLetterSpacing(0.2);
    s.fieldCaption = AppTheme::sectionCaption();
    s.segmentSelected = AppTheme::labelMediumStrong();
    s.segmentIdle = AppTheme::labelMedium().withWeight(500);
    s.track = AppTheme::bgSecondary(widget);
    s.segmentFill = AppTheme::bgCard(widget);
    s.segmentShadow = AppTheme::blackAt(AppTheme::isDark(widget) ? 0.35 : 0.10);
    s.segmentInk = AppTheme::txtPrimary(widget);
    s.segmentIdleInk = AppTheme::txtSecondary(widget);
    s.spinnerInk = AppTheme::onAccent();
    return s;
}

} // namespace solmek
