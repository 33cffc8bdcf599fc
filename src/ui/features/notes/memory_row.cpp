/*
 * Builds the two widgets of the memory list: a tappable card for one item and a heading for a
 * section. Both are put together once in their constructors from the values passed in and have no
 * setters of their own, so a changed item needs a new row. Text styles come from MemoryStyle,
 * while colours are handed over as AppTheme functions.
 */
#include "features/notes/memory_row.h"

#include "features/notes/memory_style.h"
#include "kit/elided_text.h"

#include <QRegularExpression>
#include <QVBoxLayout>

namespace solmek {

QString MemoryRow::oneLine(const QString &content)
{
    // Compiled on the first call and reused by later ones. Line breaks and tabs count too, so
    // "a\n\n b" becomes "a b"; a run at either end shrinks to one space but is not trimmed.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return QString(content).replace(whitespace, QStringLiteral(" "));
}

MemoryRow::MemoryRow(const MemoryNote &item, std::function<void()> onTap, QWidget *parent)
    : ElegantCard(
          new QWidget,
          QMargins(MemoryStyle::rowPadding, MemoryStyle::rowPadding, MemoryStyle::rowPadding, MemoryStyle::rowPadding),
          ElegantElevation::standard, parent)
{
    setObjectName(QStringLiteral("memoryRow"));
    const MemoryStyle style = MemoryStyle::forWidget(this);
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(MemoryStyle::lineGap);
    m_title = new ElidedText(item.title, style.rowTitle, AppTheme::txtPrimary, 1, child());
    m_title->setObjectName(QStringLiteral("memoryRowTitle"));
    column->addWidget(m_title);
    // An item without text gets no second widget, so m_content stays null and no gap is left under
    // the title.
    if (!item.content.isEmpty()) {
        m_content = new ElidedText(oneLine(item.content), style.rowContent, AppTheme::txtSecondary, 2, child());
        m_content->setObjectName(QStringLiteral("memoryRowContent"));
        column->addWidget(m_content);
    }
    setAccessibleName(item.title);
    setOnTap(std::move(onTap));
}

MemorySectionHeader::MemorySectionHeader(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("memorySectionHeader"));
    const MemoryStyle style = MemoryStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, MemoryStyle::sectionTop, 0, MemoryStyle::sectionBottom);
    // 4 / 2 gives 2 pixels, half the gap a row keeps between title and text.
    column->setSpacing(MemoryStyle::lineGap / 2);
    m_title = new ElidedText(title, style.sectionTitle, AppTheme::txtPrimary, 0, this);
    m_title->setObjectName(QStringLiteral("memorySectionTitle"));
    column->addWidget(m_title);
    auto *sub = new ElidedText(subtitle, style.sectionSubtitle, AppTheme::txtSecondary, 0, this);
    sub->setObjectName(QStringLiteral("memorySectionSubtitle"));
    column->addWidget(sub);
}

} // namespace solmek
