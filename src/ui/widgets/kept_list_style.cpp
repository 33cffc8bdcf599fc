#include "widgets/kept_list_style.h"

namespace solmek {

namespace {
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}
} // namespace

KeptListStyle KeptListStyle::forWidget(const QWidget *widget)
{
    KeptListStyle s;
    s.heading = AppTheme::labelLarge().withWeight(600);
    s.body = AppTheme::labelMedium();
    s.small = AppTheme::labelSmall().withWeight(400);
    s.smallStrong = AppTheme::labelSmallStrong();
    s.noticeHeading = AppTheme::headlineSmall();
    s.skeletonTitle = faded(AppTheme::bdrNeutral(widget), 0.3);
    s.skeletonLine = faded(AppTheme::bdrNeutral(widget), 0.2);
    s.warning = AppTheme::warningClr(widget);
    s.critical = AppTheme::toneCritical();
    s.accent = AppTheme::accent();
    s.accentFaded = faded(AppTheme::accent(), 0.6);
    s.removeLabel = AppTheme::bodyMedium().withWeight(600);
    s.removeInk = AppTheme::toneCritical();
    return s;
}

} // namespace solmek
