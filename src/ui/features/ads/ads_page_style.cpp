/*
 * Builds one flat set of text styles and colours for the widget it is given. Fonts come from the
 * theme's label and body styles with local changes of size, weight and spacing, while several
 * colours are resolved against the widget.
 */
#include "features/ads/ads_page_style.h"

namespace solmek {

AdsPageStyle AdsPageStyle::forWidget(const QWidget *widget)
{
    AdsPageStyle s;
    s.pill = AppTheme::labelSmall().withWeight(600).withLetterSpacing(0);
    s.lookingAt = AppTheme::labelMedium();
    s.campaignName = AppTheme::labelLarge();
    s.secondary = AppTheme::labelMedium();
    s.metric = AppTheme::bodySmall();
    s.body = AppTheme::labelMedium().withLineHeight(1.5);
    s.rowName = AppTheme::labelLarge();
    s.cellValue = AppTheme::labelLarge().withWeight(600);
    s.cellLabel = AppTheme::labelSmall().withSize(10).withLetterSpacing(0.3);
    s.footnote = AppTheme::labelSmall().withSize(10).withLetterSpacing(0);
    s.chartLabel = AppTheme::labelSmall().withSize(9).withLetterSpacing(0);
    s.chartTip = AppTheme::labelSmall().withSize(11).withWeight(700).withLetterSpacing(0);
    s.bannerTitle = AppTheme::labelMedium().withWeight(700);
    s.mutedGrey = QColor::fromRgba(0xFF7D8590);
    s.chartGrid = AppTheme::blackAt(0.05);
    s.chartTipFill = AppTheme::txtPrimary(widget);
    // Changes the alpha of this copy only; the hue is still the widget's primary text colour.
    s.chartTipFill.setAlphaF(0.92);
    s.bannerLine = AppTheme::isDark(widget) ? QColor::fromRgba(0xFF9AA0A6) : QColor::fromRgba(0xFF4A4F55);
    s.skeleton = s.mutedGrey;
    // The fade goes onto the grey copied one line above, so mutedGrey has to be set before this
    // point and itself stays opaque.
    s.skeleton.setAlphaF(0.18);
    s.pillIdleFill = AppTheme::bgSecondary(widget);
    s.pillIdleInk = AppTheme::txtSecondary(widget);
    s.pillChosenFill = AppTheme::accent();
    s.pillChosenFill.setAlphaF(0.12);
    // Starts from the theme's accent again, not from pillChosenFill, which is down to 12 % alpha
    // by now.
    s.pillChosenInk = AppTheme::toneText(AppTheme::accent(), widget);
    return s;
}

} // namespace solmek
