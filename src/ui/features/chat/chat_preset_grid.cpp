/*
 * Shows starter prompts as a short column of painted cards and passes the chosen prompt to a
 * callback. Each card sizes and paints itself from the chat screen style, while the grid picks the
 * presets and wires the clicks.
 */
#include "features/chat/chat_preset_grid.h"

#include "theme/styles/chat_screen_style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ChatPresetCard::ChatPresetCard(InteractionPreset preset, QWidget *parent)
    : KitButton(parent), m_preset(std::move(preset))
{
    // Reads from m_preset because the parameter has already been moved from.
    setText(m_preset.label);
    setAccessibleName(m_preset.label);
    setAccessibleDescription(m_preset.description);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ChatPresetCard::sizeHint() const
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    const QFontMetrics fm(s.presetType.applyTo(font()));
    // Uses the same font and padding as paintEvent, so at this width the label fits unelided. A
    // label 80 wide with padding 12 asks for 104.
    return {fm.horizontalAdvance(m_preset.label) + 2 * s.chipPaddingH, s.presetHeight};
}

void ChatPresetCard::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = s.promptBorderWidth;
    p.setPen(QPen(s.promptBorder, s.promptBorderWidth));
    p.setBrush(s.promptFill);
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), s.presetRadius, s.presetRadius);
    paintHoverOverlay(p, s.presetRadius);
    p.setFont(s.presetType.applyTo(font()));
    p.setPen(s.promptText);
    p.drawText(rect().adjusted(s.chipPaddingH, 0, -s.chipPaddingH, 0), Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(m_preset.label, Qt::ElideRight, width() - 2 * s.chipPaddingH));
}

ChatPresetGrid::ChatPresetGrid(QList<InteractionPreset> presets, TapAction onTap, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chatPresetGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ChatScreenStyle::forWidget(this).presetGap);
    // One shared copy of the action serves all the cards, and the click handlers keep it alive
    // after the constructor returns.
    const auto action = std::make_shared<TapAction>(std::move(onTap));
    // Five presets give three cards, two give two.
    for (qsizetype i = 0; i < std::min<qsizetype>(maxCards, presets.size()); ++i) {
        auto *card = new ChatPresetCard(presets.at(i), this);
        // Copied into the handler, since the preset list ends with the constructor.
        const QString prompt = presets.at(i).prompt;
        connect(card, &QAbstractButton::clicked, this, [action, prompt] {
            if (*action)
                (*action)(prompt);
        });
        column->addWidget(card);
        m_cards.append(card);
    }
    // With no presets the grid hides itself, so it takes no room in its parent's layout.
    if (m_cards.isEmpty())
        hide();
}

} // namespace solmek
