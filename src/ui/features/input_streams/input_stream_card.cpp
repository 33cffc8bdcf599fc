/*
 * Builds a card for one watched stream from a copy of its row, with the wording taken from
 * stream_texts. The constructor lays out every line once, leaving out the description, anchor and
 * error when the row has nothing for them. Later only the details box changes, through
 * setExpanded(). The card never opens itself: a tap and the "Manage" button just emit signals, and
 * the owner answers them.
 */
#include "features/input_streams/input_stream_card.h"

#include "features/input_streams/input_stream_texts.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/text_color.h"
#include "theme/glyphs.h"
#include "widgets/kept_list_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace {
using Style = KeptListStyle;
constexpr int kAnchorGlyph = 14;
constexpr int kRowGap = 8;
constexpr int kErrorCap = 240;

QMargins cardInsets() { return {Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding}; }

// Line breaks and runs of spaces are folded into single spaces before the length is measured. A
// text of 240 characters stays whole; one of 241 keeps its first 239 and gains the ellipsis, which
// makes 240 again.
QString capped(const QString &text)
{
    const QString plain = text.simplified();
    return plain.size() <= kErrorCap ? plain : plain.left(kErrorCap - 1) + QStringLiteral("…");
}
} // namespace

// The base class receives an empty widget, which the constructor then fills through child(). The
// row is stored by value and there is no setter for it, so changed data needs a new card.
InputStreamCard::InputStreamCard(InputStreamRow row, bool expanded, QWidget *parent)
    : ElegantCard(new QWidget, cardInsets(), ElegantElevation::standard, parent),
      m_row(std::move(row)),
      m_expanded(expanded)
{
    setObjectName(QStringLiteral("inputStreamCard"));
    const Style style = Style::forWidget(this);
    QWidget *column = child();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowGap);

    const stream_texts::Chip chip = stream_texts::statusChip(m_row.status);
    const QString title = stream_texts::focalHeading(m_row);
    auto *top = new QHBoxLayout;
    top->setSpacing(kRowGap);
    m_chip = new ElegantToneChip(chip.label, chip.tone, false, column);
    top->addWidget(m_chip, 0, Qt::AlignVCenter);
    m_heading = new ElidedText(title, style.heading, AppTheme::txtPrimary, 2, column);
    m_heading->setObjectName(QStringLiteral("inputStreamHeading"));
    top->addWidget(m_heading, 1, Qt::AlignVCenter);
    m_manage = new GlyphButton(Glyph::moreVertical, QStringLiteral("Manage"), column);
    m_manage->setObjectName(QStringLiteral("inputStreamManage"));
    m_manage->setToolTip(QStringLiteral("Manage"));
    connect(m_manage, &QAbstractButton::clicked, this, &InputStreamCard::manageRequested);
    top->addWidget(m_manage, 0, Qt::AlignTop);
    layout->addLayout(top);

    // Trimmed first, so a description of nothing but spaces adds no empty line.
    const QString description = m_row.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        layout->addWidget(new ElidedText(description, style.body, AppTheme::txtSecondary, 2, column));

    m_cadence = new ElidedText(stream_texts::cadenceLine(m_row), style.small, AppTheme::txtSecondary, 1, column);
    m_cadence->setObjectName(QStringLiteral("inputStreamCadence"));
    layout->addWidget(m_cadence);

    // The id decides whether the line exists and the name only how it reads: an id with a blank
    // name gives "Anchored to a subject". Without an id m_anchor stays null.
    if (m_row.subjectId) {
        const QString name = m_row.subjectName.value_or(QString()).trimmed();
        auto *anchor = new QHBoxLayout;
        anchor->setSpacing(kRowGap / 2);
        anchor->addWidget(new PaintedGlyph(Glyph::anchor, kAnchorGlyph, &AppTheme::txtSecondary, column));
        m_anchor = new ElidedText(name.isEmpty() ? QStringLiteral("Anchored to a subject")
                                                 : QStringLiteral("Watching: ") + name,
                                  style.small, AppTheme::txtSecondary, 1, column);
        m_anchor->setObjectName(QStringLiteral("inputStreamAnchor"));
        anchor->addWidget(m_anchor, 1);
        layout->addLayout(anchor);
    }

    // Both conditions are needed: an old error kept on a row that is active again stays out of
    // sight, and a failed row without a text gets no bare "Last error: ".
    const QString lastError = m_row.lastError.value_or(QString());
    if (m_row.status == InputStreamRowStatus::failed && !lastError.isEmpty()) {
        m_error = new QLabel(QStringLiteral("Last error: ") + capped(lastError), column);
        m_error->setObjectName(QStringLiteral("inputStreamError"));
        m_error->setWordWrap(true);
        QFont font = style.small.font();
        font.setItalic(true);
        m_error->setFont(font);
        setPaletteColor(m_error, QPalette::WindowText, [](const QWidget *w) { return Style::forWidget(w).critical; });
        // In a list view over a Base background a label would ink itself with Text.
        m_error->setForegroundRole(QPalette::WindowText);
        layout->addWidget(m_error);
    }

    // The details are built even for a closed card, so opening is only a change of visibility.
    // They come without a parent and get one from addWidget(); showing them before that would open
    // a separate window.
    m_details = buildDetails();
    layout->addWidget(m_details);
    m_details->setVisible(m_expanded);

    setAccessibleName(title + QStringLiteral(", ") + chip.label);
    // Only a request: the open state changes when the owner calls setExpanded().
    setOnTap([this] { Q_EMIT toggleRequested(); });
}

// Opening or closing changes the card's height, so a list that holds it must measure the row again
// afterwards, as InputStreamsPage::toggle() does.
void InputStreamCard::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_details->setVisible(expanded);
    setAccessibleDescription(expanded ? QStringLiteral("Details shown") : QString());
}

QWidget *InputStreamCard::buildDetails()
{
    const Style style = Style::forWidget(this);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("inputStreamDetails"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowGap);
    layout->addWidget(new ElegantDivider(std::nullopt, box));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kRowGap / 2);
    grid->setColumnMinimumWidth(0, Style::detailLabelWidth);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const auto &[label, value] : stream_texts::detailRows(m_row)) {
        auto *name = new ElidedText(label, style.smallStrong, AppTheme::txtSecondary, 1, box);
        // Fixed at the column's minimum width, so a long label is cut instead of pushing the
        // values to the right.
        name->setFixedWidth(Style::detailLabelWidth);
        grid->addWidget(name, line, 0, Qt::AlignTop);
        grid->addWidget(new ElidedText(value, style.small, AppTheme::txtPrimary, 0, box), line, 1);
        ++line;
    }
    layout->addLayout(grid);
    return box;
}

} // namespace solmek
