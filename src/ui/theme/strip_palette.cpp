/*
 * Picks a strip colour from a fixed palette by hashing a key, then adapts it to the card behind it
 * when painted. The choice depends on the key alone; only stripInk looks at the mode.
 */
#include "theme/strip_palette.h"

#include "theme/app_theme.h"

namespace solmek {

const QList<QColor> &stripPalette()
{
    static const QList<QColor> palette = {
        QColor::fromRgba(0xFF130303), QColor::fromRgba(0xFFE53935), QColor::fromRgba(0xFFFB8C00),
        QColor::fromRgba(0xFFFFB300), QColor::fromRgba(0xFF7CB342), QColor::fromRgba(0xFF43A047),
        QColor::fromRgba(0xFF00897B), QColor::fromRgba(0xFF00ACC1), QColor::fromRgba(0xFF1E88E5),
        QColor::fromRgba(0xFF3949AB), QColor::fromRgba(0xFF8E24AA), QColor::fromRgba(0xFFD81B60),
    };
    return palette;
}

QColor stripColorFor(const QString &key)
{
    quint32 hash = 0;
    // toUcs4 joins surrogate pairs, so a character outside the basic plane counts once.
    for (const char32_t codePoint : key.toUcs4())
        hash = (hash * 31u + quint32(codePoint)) & 0x7FFFFFFFu;
    // The divisor must equal the palette's length. "ab" hashes to 97 * 31 + 98 = 3105, and 3105 %
    // 12 picks index 9; an empty key picks index 0.
    return stripPalette().at(int(hash % 12u));
}

QColor stripInk(const QColor &color, const QWidget *context)
{
    constexpr qreal kGraphic = 3.0;
    const QColor card = AppTheme::bgCard(context);
    if (!AppTheme::isDark(context) || contrastRatio(withAlpha(color, 1.0), card) >= kGraphic)
        return color;
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    QColor from = color;
    if (l < 0.15f)
        from = QColor::fromHslF(h, s, 1.0f - l, a);
    // Contrast was judged on the opaque colour, so the caller's alpha is put back here.
    return withAlpha(AppTheme::readableOn(from, card, kGraphic), color.alphaF());
}

} // namespace solmek
