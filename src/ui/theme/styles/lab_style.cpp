/*
 * Answers the lab's colour queries one at a time, since the style is never instantiated. Text,
 * surface and tertiary colours are resolved for the given context on every call. Brand colours
 * come from a constant table, with theme text colours standing in where a kind is unknown or its
 * mark would be too dark.
 */
#include "theme/styles/lab_style.h"

#include <QHash>

namespace solmek {

namespace {

// Built once, on first use. Returning a reference matters: the iterators compared in brandColour
// must belong to the same table.
const QHash<QString, QRgb> &brandTable()
{
    static const QHash<QString, QRgb> table = {
        {QStringLiteral("linkedin"), 0xFF0A66C2}, {QStringLiteral("twitter"), 0xFF0F1419},
        {QStringLiteral("x"), 0xFF0F1419},        {QStringLiteral("youtube"), 0xFFCC0000},
        {QStringLiteral("facebook"), 0xFF1877F2}, {QStringLiteral("instagram"), 0xFFC13584},
        {QStringLiteral("reddit"), 0xFFFF4500},   {QStringLiteral("whatsapp"), 0xFF25D366},
    };
    return table;
}

} // namespace

QColor LabStyle::accentDeepText(const QWidget *context) { return AppTheme::toneText(accentDeep(), context); }
QColor LabStyle::accentText(const QWidget *context) { return AppTheme::toneText(accent(), context); }
QColor LabStyle::errorRed() { return QColor::fromRgba(0xFFD94F4F); }

QColor LabStyle::brandColour(const QString &kind, const QWidget *context)
{
    const auto it = brandTable().constFind(kind);
    if (it == brandTable().constEnd())
        return AppTheme::txtSecondary(context);
    // Lightness is the mean of the largest and smallest channel: 0xFF0F1419 gives (25 + 15) / 2 /
    // 255, about 0.08, and is replaced in dark mode, while 0xFF0A66C2 gives 0.4 and stays.
    QColor colour = QColor::fromRgba(*it);
    // Near-black marks vanish on the dark card; they take the primary text colour there.
    if (AppTheme::isDark(context) && colour.lightnessF() < 0.15)
        return AppTheme::txtPrimary(context);
    return colour;
}

// Stays true in dark mode even for kinds whose colour is replaced there.
bool LabStyle::hasBrandColour(const QString &kind) { return brandTable().contains(kind); }

QColor LabStyle::surfaceFill(const QWidget *context)
{
    return AppTheme::isDark(context) ? withAlpha(QColor::fromRgba(0xFFFFFFFF), 0.04)
                                     : withAlpha(QColor::fromRgba(0xFFFFFFFF), 0.5);
}

QColor LabStyle::tertiaryAt(qreal alpha, const QWidget *context)
{
    return withAlpha(AppTheme::txtTertiary(context), alpha);
}

} // namespace solmek
