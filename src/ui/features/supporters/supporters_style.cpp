/*
 * Supplies the colours and text styles of the supporter pages. Status, level and accent colours
 * are fixed ARGB values, the same in light and dark themes; only tint() and leaderInitialFill()
 * ask the widget's theme. forWidget() fills the text styles from AppTheme, and linkFont() builds
 * on the body style it set.
 */
#include "features/supporters/supporters_style.h"

namespace solmek {

using supporter::SupporterStatus;
using supporter::SupportLevel;

QColor SupportersStyle::accent() { return QColor::fromRgba(0xFF3D4A94); }

QColor SupportersStyle::levelColor(SupportLevel level)
{
    switch (level) {
    case SupportLevel::sensitive: return QColor::fromRgba(0xFF0078D4);
    case SupportLevel::regular: return QColor::fromRgba(0xFFD97548);
    case SupportLevel::full: return QColor::fromRgba(0xFF0F7B0F);
    }
    // There is no default case, so compilers can warn when a new level is not handled. A value
    // outside the enum gets the colour of regular.
    return QColor::fromRgba(0xFFD97548);
}

QColor SupportersStyle::statusColor(SupporterStatus status)
{
    switch (status) {
    case SupporterStatus::pending: return QColor::fromRgba(0xFFCA5D00);
    case SupporterStatus::confirmed: return QColor::fromRgba(0xFF0F7B0F);
    case SupporterStatus::declined:
    case SupporterStatus::suspended:
    case SupporterStatus::terminated: return QColor::fromRgba(0xFFE53E3E);
    }
    return QColor::fromRgba(0xFFE53E3E);
}

QColor SupportersStyle::leaderStripFrom() { return QColor::fromRgba(0xFFD97548); }
QColor SupportersStyle::leaderStripTo() { return QColor::fromRgba(0xFFE8956A); }
QColor SupportersStyle::leaderInitialInk() { return QColor::fromRgba(0xFFD97548); }
QColor SupportersStyle::withdrawInk() { return QColor::fromRgba(0xFFE53E3E); }

QColor SupportersStyle::leaderInitialFill(const QWidget *widget)
{
    // The light fill is opaque, while the dark one lets the card behind show through.
    return AppTheme::isDark(widget) ? tint(leaderInitialInk(), widget) : QColor::fromRgba(0xFFFDF6F0);
}

QColor SupportersStyle::tint(const QColor &tone, const QWidget *widget)
{
    QColor out = tone;
    // Replaces the alpha that tone came with: an opaque colour gets about 31 of 255 in light, 56
    // in dark.
    out.setAlphaF(AppTheme::isDark(widget) ? 0.22 : 0.12);
    return out;
}

SupportersStyle SupportersStyle::forWidget(const QWidget *)
{
    SupportersStyle s;
    s.countValue = AppTheme::headlineLarge();
    s.countLabel = AppTheme::labelSmall().withWeight(500);
    s.name = AppTheme::labelMediumStrong();
    s.email = AppTheme::labelSmall().withWeight(400);
    // withSize(11) comes last and sets the size whatever labelSmall uses.
    s.chip = AppTheme::labelSmall().withWeight(600).withSize(11);
    s.tag = AppTheme::labelSmall().withWeight(500).withSize(11);
    s.initial = AppTheme::labelLarge().withWeight(600);
    s.sheetInitial = AppTheme::headlineLarge();
    s.sheetName = AppTheme::headlineSmall();
    s.sectionTitle = AppTheme::labelMediumStrong();
    s.body = AppTheme::labelMedium();
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyLine = AppTheme::labelMedium();
    s.joined = AppTheme::labelSmall().withWeight(400);
    return s;
}

QFont SupportersStyle::linkFont() const
{
    QFont base;
    // The families are tried in order; the style hint helps if neither is installed.
    base.setFamilies({QStringLiteral("RobotoMono"), QStringLiteral("monospace")});
    base.setStyleHint(QFont::Monospace);
    return body.applyTo(base);
}

} // namespace solmek
