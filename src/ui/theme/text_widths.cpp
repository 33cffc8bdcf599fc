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

} // namespace solmek
