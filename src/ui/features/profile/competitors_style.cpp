/*
 * Supplies the text styles and fixed colours for the competitors cards and add dialog. Text styles
 * come from AppTheme presets except two spelled out here, while the accent lookups turn a platform
 * name into a colour without needing a style object.
 */
#include "features/profile/competitors_style.h"

#include <QHash>

namespace solmek {

// The argument is never read, so the result does not depend on the widget passed.
CompetitorsStyle CompetitorsStyle::forWidget(const QWidget *)
{
    CompetitorsStyle s;
    s.cardName = AppTheme::labelLarge().withWeight(600);
    s.cardCount = AppTheme::labelSmall();
    s.cardLabel = AppTheme::labelMedium();
    s.chip = AppTheme::labelSmallStrong();
    s.avatar = AppTheme::labelLarge().withWeight(600);
    s.emptyTitle = AppTheme::labelLarge();
    s.noMatch = AppTheme::labelMedium();
    s.dialogTitle = TextStyle{17, 600, 0.1, 1.3};
    s.dialogLine = AppTheme::labelSmall();
    s.fieldCaption = AppTheme::sectionCaption();
    s.prefix = AppTheme::bodyMedium();
    s.helper = TextStyle{11, 400, 0.2, 1.3};
    return s;
}

QColor CompetitorsStyle::platformAccent(const QString &platform)
{
    // Keys are upper case because the lookup upper-cases its input. Values are 0xAARRGGBB and
    // fromRgba keeps the alpha, so a new entry needs the leading FF to be opaque.
    static const QHash<QString, QRgb> accents{
        {QStringLiteral("TWITTER"), 0xFF1DA1F2},  {QStringLiteral("LINKEDIN"), 0xFF0077B5},
        {QStringLiteral("FACEBOOK"), 0xFF4267B2}, {QStringLiteral("INSTAGRAM"), 0xFFE1306C},
        {QStringLiteral("YOUTUBE"), 0xFFFF0000},  {QStringLiteral("TIKTOK"), 0xFF010101},
        {QStringLiteral("REDDIT"), 0xFFFF4500},
    };
    return QColor::fromRgba(accents.value(platform.toUpper(), 0xFF0078D4));
}

QColor CompetitorsStyle::detailAccent(const QString &platform)
{
    // Tested first, since the shared table has no NEWS entry and would give its fallback blue.
    if (platform.toUpper() == u"NEWS")
        return QColor::fromRgba(0xFF5F6368);
    return platformAccent(platform);
}

QColor CompetitorsStyle::selectedChip() { return QColor::fromRgba(0xFF3D4A94); }

QColor CompetitorsStyle::avatarFrom() { return QColor::fromRgba(0xFF3D4A94); }
QColor CompetitorsStyle::avatarTo() { return QColor::fromRgba(0xFF6A3D94); }
QColor CompetitorsStyle::dialogBarrier() { return QColor(0, 0, 0, 89); }

} // namespace solmek
