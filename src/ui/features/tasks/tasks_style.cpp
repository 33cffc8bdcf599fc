#include "features/tasks/tasks_style.h"

#include <QHash>

namespace solmek {

namespace {

// A text in a font at a screen's resolution: a zoom, another type or another screen measures anew.
struct MeasuredText {
    QString font;
    int dpi = 0;
    QString text;
    bool operator==(const MeasuredText &) const = default;
};

size_t qHash(const MeasuredText &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.font, key.dpi, key.text);
}

} // namespace

int TaskTextWidth::shared(const QWidget *widget, const QString &text)
{
    // Bounded: titles and names of every task seen would otherwise pile up.
    constexpr qsizetype kMostWidths = 4096;
    static QHash<MeasuredText, int> widths;
    MeasuredText key{widget->font().key(), widget->logicalDpiY(), text};
    if (const auto it = widths.constFind(key); it != widths.cend())
        return it.value();
    if (widths.size() >= kMostWidths)
        widths.clear();
    const int width = widget->fontMetrics().horizontalAdvance(text);
    widths.insert(std::move(key), width);
    return width;
}

const QList<QRgb> &TasksStyle::tagPalette()
{
    static const QList<QRgb> palette{0xFFD97548, 0xFF0F7B0F, 0xFF0078D4, 0xFFCA5D00, 0xFFE53E3E, 0xFF8B5CF6,
                                     0xFF14B8A6, 0xFF64748B, 0xFFEC4899, 0xFF6366F1, 0xFF10B981, 0xFFF59E0B};
    return palette;
}

} // namespace solmek
