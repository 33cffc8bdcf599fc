#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <optional>

namespace solmek {

// Widths of texts on one line in one font, kept for every widget that asks. The cards of a
// list show the same few texts (a status, a name, a count, a date) in the same few fonts of
// the type scale; shaping them is most of what measuring a new card costs.
class TextWidths {
public:
    // The table of `font`: one for all fonts that compare equal, kept for the process (the
    // type scale holds a few dozen); emptied when the application's fonts change.
    static TextWidths *of(const QFont &font);

    const QFont &font() const { return m_font; }
    const QFontMetricsF &metrics() const { return m_metrics; }
    // QFontMetricsF(font()).horizontalAdvance(text).
    qreal advance(const QString &text);
    // A width `text` does not pass once shaped, from its glyphs' own advances without shaping
    // it (a fraction of the cost), with room for kerning; none for a text beyond the Latin
    // letters or with a glyph the font lacks, whose shaping may change more.
    std::optional<qreal> upperBound(const QString &text);

    TextWidths(const TextWidths &) = delete;
    TextWidths &operator=(const TextWidths &) = delete;

private:
    explicit TextWidths(const QFont &font);

    QFont m_font;
    QFontMetricsF m_metrics;
    QHash<QString, qreal> m_widths;
    // Opened on the first bound asked for.
    std::optional<QRawFont> m_raw;
};

} // namespace solmek
