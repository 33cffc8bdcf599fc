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
    s.mutedGrey = QColor::fromRgba(0xFF7D8590);
    s.skeleton = s.mutedGrey;
    s.skeleton.setAlphaF(0.18);
    s.pillIdleFill = AppTheme::bgSecondary(widget);
    s.pillIdleInk = AppTheme::txtSecondary(widget);
    s.pillChosenFill = AppTheme::accent();
    s.pillChosenFill.setAlphaF(0.12);
    s.pillChosenInk = AppTheme::toneText(AppTheme::accent(), widget);
    return s;
}

} // namespace solmek
