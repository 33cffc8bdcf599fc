/*
 * Shows follow-up prompts as a label row over a scrolling row of pills and hands a tapped prompt
 * to the owner's action. resolveChips picks the chips from the chat or from presets, setChips
 * stores them and rebuild turns them into pills. The constructor must create the scroll area and
 * row layout before it calls setChips, because rebuild works on both. Colours and measures are
 * read from ChatScreenStyle again at each paint, while the layout spacings are set in the
 * constructor.
 */
#include "features/chat/suggestion_strip.h"

#include "config/brand_config.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "services/chat/chat_service.h"
#include "theme/styles/chat_screen_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace solmek {

namespace {

QFont chipFont(const QWidget *w) { return ChatScreenStyle::forWidget(w).chipType.applyTo(w->font()); }

} // namespace

// ---- chip ----

SuggestionChipPill::SuggestionChipPill(SuggestionChip chip, QWidget *parent)
    : KitButton(parent), m_chip(std::move(chip))
{
    setText(m_chip.label);
    setAccessibleName(m_chip.label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measures with chipFont, the same font that paintEvent draws with, so the label fits. A label 80
// wide with a horizontal padding of 12 gives a pill 104 wide.
QSize promptPillSize(const QWidget *pill, const QString &label)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(pill);
    const QFontMetrics fm(chipFont(pill));
    return {fm.horizontalAdvance(label) + 2 * s.chipPaddingH, s.chipHeight};
}

QSize SuggestionChipPill::sizeHint() const { return promptPillSize(this, m_chip.label); }

void SuggestionChipPill::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the box edge, so the inset keeps the whole border inside the widget:
    // with a width of 1 the stroke covers 0.5 to 1.5.
    const QRectF box =
        QRectF(rect()).adjusted(s.promptBorderWidth, s.promptBorderWidth, -s.promptBorderWidth, -s.promptBorderWidth);
    const qreal radius = box.height() / 2;
    p.setPen(QPen(s.promptBorder, s.promptBorderWidth));
    p.setBrush(s.promptFill);
    p.drawRoundedRect(box, radius, radius);
    // The overlay goes over the fill but under the label, so hovering does not tint the text.
    paintHoverOverlay(p, radius);
    p.setFont(chipFont(this));
    p.setPen(s.promptText);
    p.drawText(rect(), Qt::AlignCenter, m_chip.label);
}

// ---- label row ----

SuggestionLabelRow::SuggestionLabelRow(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    auto *line = new QHBoxLayout(this);
    // The left margin keeps free the space in which paintEvent draws the monogram, which is not a
    // widget of its own.
    line->setContentsMargins(s.labelMonogram + s.labelGap, 0, 0, 0);
    auto *text = new QLabel(labelText, this);
    text->setObjectName(QStringLiteral("suggestionLabel"));
    text->setTextFormat(Qt::PlainText);
    text->setFont(s.labelType.applyTo(text->font()));
    setPaletteColor(text, QPalette::WindowText,
                    [](const QWidget *w) { return ChatScreenStyle::forWidget(w).labelText; });
    // Without this a small label font could make the row lower than the monogram and cut it off.
    text->setMinimumHeight(s.labelMonogram);
    line->addWidget(text, 1);
}

void SuggestionLabelRow::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF mark(0, (height() - s.labelMonogram) / 2.0, s.labelMonogram, s.labelMonogram);
    SvgAsset::paint(p, mark, BrandConfig::asset(QStringLiteral("monogram.svg")), s.monogramTint);
}

// ---- strip ----

SuggestionStrip::SuggestionStrip(QList<SuggestionChip> chips, TapAction onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("suggestionStrip"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.labelGap);
    m_label = new SuggestionLabelRow(this);
    column->addWidget(m_label);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row widget grows to the viewport's width when the chips are narrower, and the stretch at
    // its end then keeps them on the left. Wider rows scroll, though no scroll bar is shown.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFixedHeight(s.chipHeight);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_row = new QWidget(m_scroll);
    m_row->setAutoFillBackground(false);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(s.stripEndPadding, 0, s.stripEndPadding, 0);
    m_rowLayout->setSpacing(s.chipGap);
    m_scroll->setWidget(m_row);
    column->addWidget(m_scroll);
    // With an empty list setChips returns early, since m_chips is empty as well. The direct
    // rebuild is therefore needed to add the stretch and hide the strip.
    setChips(chips);
    if (chips.isEmpty())
        rebuild();
}

QList<SuggestionChip> SuggestionStrip::resolveChips(const ChatService *service, const QList<InteractionPreset> &presets,
                                                    std::optional<int> limit)
{
    QList<SuggestionChip> chips;
    if (service && !service->messages().isEmpty()) {
        const Message &last = service->messages().constLast();
        if (last.role() == QLatin1String("assistant")) {
            const QStringList prompts = last.suggestedPrompts();
            // Without a limit all suggested prompts are taken; a limit of 3 with 5 prompts takes
            // the first 3, with 2 prompts both.
            const qsizetype n = limit ? std::min<qsizetype>(*limit, prompts.size()) : prompts.size();
            for (qsizetype i = 0; i < n; ++i)
                chips.append({prompts.at(i), prompts.at(i)});
        }
    }
    if (!chips.isEmpty())
        return chips;
    // Reached when the last message is not the assistant's, has no prompts, or there is no service
    // or message. Here a missing limit means defaultLimit, so 5 presets still give 3 chips.
    const qsizetype n = std::min<qsizetype>(limit.value_or(defaultLimit), presets.size());
    for (qsizetype i = 0; i < n; ++i)
        chips.append({presets.at(i).label, presets.at(i).prompt});
    return chips;
}

void SuggestionStrip::setChips(const QList<SuggestionChip> &chips)
{
    // Equal chips leave the pills alone, which keeps their focus and the scroll position.
    if (chips == m_chips && (!m_pills.isEmpty() || chips.isEmpty()))
        return;
    m_chips = chips;
    rebuild();
}

void SuggestionStrip::rebuild()
{
    for (SuggestionChipPill *pill : std::as_const(m_pills))
        delete pill;
    m_pills.clear();
    // Deleting the pills took their own layout items along; this loop removes what is left, such
    // as the stretch, which would otherwise pile up with each rebuild.
    while (m_rowLayout->count() > 0)
        delete m_rowLayout->takeAt(0);
    for (const SuggestionChip &chip : std::as_const(m_chips)) {
        auto *pill = new SuggestionChipPill(chip, m_row);
        // The handler holds its own copy of the prompt, so it does not depend on the chip in
        // m_chips staying in place.
        const QString prompt = chip.prompt;
        connect(pill, &QAbstractButton::clicked, this, [this, prompt] {
            if (m_onTap)
                m_onTap(prompt);
        });
        m_rowLayout->addWidget(pill);
        m_pills.append(pill);
    }
    m_rowLayout->addStretch(1);
    m_scroll->horizontalScrollBar()->setValue(0);
    // Showing a widget without a parent would open a window of its own.
    if (parentWidget() || m_chips.isEmpty())
        setVisible(!m_chips.isEmpty());
    updateGeometry();
}

void SuggestionStrip::setShowsDivider(bool shows)
{
    if (m_divider == shows)
        return;
    m_divider = shows;
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    // Room for the line is rounded up to whole pixels: a line width of 0.5 and a gap of 8 give a
    // top margin of 9.
    layout()->setContentsMargins(0, shows ? s.labelGap + int(std::ceil(s.lineWidth)) : 0, 0, 0);
    update();
}

void SuggestionStrip::setRowEndPadding(int padding) { m_rowLayout->setContentsMargins(padding, 0, padding, 0); }

QSize SuggestionStrip::sizeHint() const
{
    // The label row would still ask for height, so an empty strip has to report zero itself.
    if (m_chips.isEmpty())
        return {0, 0};
    return QWidget::sizeHint();
}

void SuggestionStrip::paintEvent(QPaintEvent *)
{
    if (!m_divider)
        return;
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setPen(QPen(s.dividerColor, s.lineWidth));
    // Drawn half a line width down, so that the upper half of the stroke is not clipped.
    p.drawLine(QPointF(0, s.lineWidth / 2), QPointF(width(), s.lineWidth / 2));
}

} // namespace solmek
