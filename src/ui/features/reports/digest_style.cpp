/*
 * Gathers the text styles and colours of the digest views from AppTheme into one value. Colours
 * that depend on where they are shown are asked for with the widget; the others are the same for
 * any caller.
 */
#include "features/reports/digest_style.h"

#include <QLinearGradient>

namespace solmek {

DigestStyle DigestStyle::forWidget(const QWidget *widget)
{
    // A fresh copy at each call: a caller that stores it keeps these colours until it asks again.
    DigestStyle s;
    s.date = AppTheme::labelMedium().withWeight(600);
    s.time = AppTheme::labelMedium();
    s.playerTitle = AppTheme::labelLarge().withWeight(600);
    s.playerLine = AppTheme::labelSmall().withWeight(400);
    s.emptyTitle = AppTheme::headlineMedium();
    s.emptyLine = AppTheme::labelMedium();
    s.groupLabel = AppTheme::sectionCaption();
    s.cardTitle = AppTheme::labelLarge().withWeight(600);
    s.cardTime = AppTheme::labelSmall();
    s.cardPreview = AppTheme::labelMedium();
    s.accent = AppTheme::accentAdapted(AppTheme::accent(), widget);
    s.secondaryInk = AppTheme::txtSecondary(widget);
    s.mutedInk = withAlpha(AppTheme::txtSecondary(widget), emptyIconAlpha);
    s.onPlayer = AppTheme::onAccent();
    s.onPlayerSoft = withAlpha(AppTheme::onAccent(), onPlayerSoftAlpha);
    s.playerDisc = withAlpha(AppTheme::onAccent(), playerDiscAlpha);
    s.shimmer = AppTheme::shimmerBg(widget);
    return s;
}

QBrush DigestStyle::playerGradient(const QRectF &rect)
{
    // Runs from corner to corner of the given rectangle, in the painter's coordinates, so pass the
    // very shape being filled.
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, AppTheme::schemePrimary());
    g.setColorAt(1, AppTheme::schemeSecondary());
    return g;
}

} // namespace solmek
