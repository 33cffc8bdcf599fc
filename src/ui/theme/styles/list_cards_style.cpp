/*
 * Derives the placeholder, warning and accent colours of card lists for a widget's mode.
 */
#include "theme/styles/list_cards_style.h"

namespace solmek {

namespace {
// Scales the existing alpha instead of replacing it: a colour at 0.5 faded by 0.6 ends at 0.3.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}
} // namespace

ListCardsStyle ListCardsStyle::forWidget(const QWidget *widget)
{
    ListCardsStyle s;
    s.body = AppTheme::labelMedium();
    s.noticeHeading = AppTheme::headlineSmall();
    s.skeletonTitle = faded(AppTheme::bdrNeutral(widget), 0.3);
    s.skeletonLine = faded(AppTheme::bdrNeutral(widget), 0.2);
    s.warning = AppTheme::warningClr(widget);
    s.accentFaded = faded(AppTheme::accent(), 0.6);
    return s;
}

} // namespace solmek
