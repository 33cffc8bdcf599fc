#include "theme/strip_palette.h"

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
    return stripPalette().at(int(hash % 12u));
}

} // namespace solmek
