#include "theme/text_widths.h"

#include <QGuiApplication>

#include <memory>

namespace solmek {
namespace {

// Past this many texts a table starts again: a long list of distinct titles must not grow it
// without end, and the texts that repeat come back at once.
constexpr qsizetype kMaxTexts = 4096;
// Longer texts rarely repeat and wrap anyway; they are measured each time.
constexpr qsizetype kMaxKeptLength = 160;

QHash<QFont, std::shared_ptr<TextWidths>> &tables()
{
    static QHash<QFont, std::shared_ptr<TextWidths>> all;
    return all;
}

} // namespace

TextWidths::TextWidths(const QFont &font) : m_font(font), m_metrics(font) {}

TextWidths *TextWidths::of(const QFont &font)
{
    auto &all = tables();
    static bool watching = false;
    if (!watching) {
        // Another font registered (or removed) may change how any text measures; the tables
        // stay (widgets hold them) but forget their widths.
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            watching = true;
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] {
                for (const std::shared_ptr<TextWidths> &table : std::as_const(tables())) {
                    table->m_metrics = QFontMetricsF(table->m_font);
                    table->m_widths.clear();
                    table->m_raw.reset();
                }
            });
        }
    }
    auto it = all.find(font);
    if (it == all.end())
        it = all.insert(font, std::shared_ptr<TextWidths>(new TextWidths(font)));
    return it->get();
}

qreal TextWidths::advance(const QString &text)
{
    if (text.size() > kMaxKeptLength)
        return m_metrics.horizontalAdvance(text);
    if (const auto it = m_widths.constFind(text); it != m_widths.constEnd())
        return *it;
    if (m_widths.size() >= kMaxTexts)
        m_widths.clear();
    const qreal width = m_metrics.horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}

std::optional<qreal> TextWidths::upperBound(const QString &text)
{
    // Below the combining marks: letters that shaping neither joins nor reorders.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x300)
            return std::nullopt;
    }
    if (!m_raw)
        m_raw = QRawFont::fromFont(m_font);
    if (!m_raw->isValid())
        return std::nullopt;
    const QList<quint32> glyphs = m_raw->glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return std::nullopt;
    qreal sum = 0;
    for (const QPointF &advance : m_raw->advancesForGlyphIndexes(glyphs))
        sum += advance.x();
    if (m_font.wordSpacing() != 0)
        return std::nullopt;
    if (m_font.letterSpacingType() == QFont::AbsoluteSpacing)
        sum += m_font.letterSpacing() * qreal(text.size());
    else if (m_font.letterSpacing() != 0 && m_font.letterSpacing() != 100)
        return std::nullopt;
    // Kerning and rounding move a shaped line by a few percent at most.
    return sum * 1.08 + 2;
}

} // namespace solmek
