/*
 * Supplies the colours and text styles of the pending action detail page. forWidget() fills a
 * plain value from the theme and from fixed colours, so a caller holding one must ask again after
 * a theme change to get new colours. platformColor() stands apart and depends on its key alone.
 */
#include "features/pending_actions/pending_action_style.h"

namespace solmek {

QColor PendingActionStyle::platformColor(const QString &key)
{
    // Only the case is evened out: "LinkedIn" matches, but a key with surrounding spaces, an empty
    // one or an unknown one gets the default colour at the end.
    const QString k = key.toLower();
    if (k == QLatin1String("twitter"))
        return QColor::fromRgba(0xFF1DA1F2);
    if (k == QLatin1String("instagram"))
        return QColor::fromRgba(0xFFE4405F);
    if (k == QLatin1String("facebook"))
        return QColor::fromRgba(0xFF1877F2);
    if (k == QLatin1String("linkedin"))
        return QColor::fromRgba(0xFF0A66C2);
    if (k == QLatin1String("youtube"))
        return QColor::fromRgba(0xFFFF0000);
    return QColor::fromRgba(0xFF3D4A94);
}

PendingActionStyle PendingActionStyle::forWidget(const QWidget *widget)
{
    PendingActionStyle s;
    s.headerAccent = AppTheme::schemePrimary();
    s.approvedInk = AppTheme::toastSuccess();
    s.declinedInk = AppTheme::schemeError();
    s.expiredInk = AppTheme::txtSecondary(widget);
    s.postExpiredInk = QColor::fromRgba(0xFFFF9800);
    s.errorInk = AppTheme::schemeError();
    s.boxFill = AppTheme::bgSecondary(widget);
    // fromRgba() reads alpha from the top byte, so 0x8C is 140 of 255, a black about 55% opaque.
    // The 0xFF values are fully opaque.
    s.playBadgeFill = QColor::fromRgba(0x8C000000);
    s.playBadgeInk = QColor::fromRgba(0xFFFFFFFF);
    s.sendGradientStart = QColor::fromRgba(0xFF6B21A8);
    s.sendGradientEnd = QColor::fromRgba(0xFF4C1D95);
    s.sendInk = QColor::fromRgba(0xFFFFFFFF);
    s.barFill = AppTheme::bg(widget);
    s.barShadow = AppTheme::isDark(widget) ? QColor(Qt::transparent) : AppTheme::blackAt(0.08);
    s.approvedRecipientInk = QColor::fromRgba(0xFF0F7B0F);
    s.selectedInk = AppTheme::accent();
    s.onSelectedInk = QColor::fromRgba(0xFFFFFFFF);
    s.title = AppTheme::headlineSmall();
    s.body = AppTheme::labelMedium();
    s.meta = AppTheme::labelSmall().withWeight(400);
    s.caption = AppTheme::labelMediumStrong();
    s.badge = AppTheme::labelSmallStrong();
    s.keepThis = AppTheme::labelSmallStrong().withSize(12).withWeight(600);
    s.eventTitle = AppTheme::labelMediumStrong().withSize(17).withWeight(600);
    s.stars = AppTheme::headlineSmall();
    return s;
}

} // namespace solmek
