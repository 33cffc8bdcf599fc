/*
 * Builds the text styles and colours of the broadcast pages. forWidget() derives text styles from
 * AppTheme's base styles and settles each colour for the scheme the widget is in, while
 * platformColor() stands apart and maps a platform name to one fixed colour. The result is a plain
 * set of values, so a caller has to ask again after the theme changes.
 */
#include "features/broadcasts/broadcasts_style.h"

namespace solmek {

QColor BroadcastsStyle::platformColor(const QString &platform)
{
    // Lowering the case first lets "YouTube" and "youtube" both give 0xFFFF0000. An empty or
    // unlisted name matches no branch and falls through to the last return.
    const QString key = platform.toLower();
    if (key == QLatin1String("twitter"))
        return QColor::fromRgba(0xFF1DA1F2);
    if (key == QLatin1String("instagram"))
        return QColor::fromRgba(0xFFE4405F);
    if (key == QLatin1String("facebook"))
        return QColor::fromRgba(0xFF1877F2);
    if (key == QLatin1String("linkedin"))
        return QColor::fromRgba(0xFF0A66C2);
    if (key == QLatin1String("youtube"))
        return QColor::fromRgba(0xFFFF0000);
    return QColor::fromRgba(0xFF3D4A94);
}

BroadcastsStyle BroadcastsStyle::forWidget(const QWidget *widget)
{
    BroadcastsStyle s;
    s.cardTitle = AppTheme::labelLarge().withWeight(600);
    s.cardText = AppTheme::labelMedium();
    s.cardMeta = AppTheme::labelSmall().withWeight(400);
    s.badge = AppTheme::labelSmall().withWeight(600).withLetterSpacing(0.2);
    // Same weight and spacing as badge, but with the size set to 10.
    s.postBadge = AppTheme::labelSmall().withSize(10).withWeight(600).withLetterSpacing(0.2);
    s.detailTitle = AppTheme::headlineSmall();
    s.caption = AppTheme::sectionCaption().withLetterSpacing(1.2);
    s.linkText = AppTheme::labelMedium().withWeight(500);
    s.stateTitle = AppTheme::labelLarge().withWeight(600);
    s.stateText = AppTheme::labelMedium();
    s.initialSmall = AppTheme::labelSmall().withSize(10).withWeight(700).withLetterSpacing(0);
    s.initialLarge = AppTheme::labelSmall().withSize(13).withWeight(700).withLetterSpacing(0);
    s.personName = AppTheme::labelMedium().withWeight(600);
    s.numberText = AppTheme::labelMedium().withWeight(700);
    s.platformName = AppTheme::labelSmall().withWeight(600);
    // Read once, so success, indigo and critical agree on the scheme: success is 4ADE80 in dark
    // and 16A34A in light. The violet below is the same in both.
    const bool dark = AppTheme::isDark(widget);
    s.success = dark ? QColor::fromRgba(0xFF4ADE80) : QColor::fromRgba(0xFF16A34A);
    s.indigo = dark ? QColor::fromRgba(0xFF818CF8) : QColor::fromRgba(0xFF4F46E5);
    s.violet = QColor::fromRgba(0xFF7C3AED);
    s.critical = dark ? QColor::fromRgba(0xFFF87171) : QColor::fromRgba(0xFFDC2626);
    s.pendingApproval = AppTheme::accent();
    s.neutral = AppTheme::txtSecondary(widget);
    s.pictureFill = AppTheme::subtleOverlay(0.05, widget);
    s.pictureGlyph = AppTheme::txtTertiary(widget);
    s.skeletonBar = AppTheme::subtleOverlay(0.08, widget);
    return s;
}

} // namespace solmek
