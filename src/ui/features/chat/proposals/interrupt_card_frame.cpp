/*
 * Stacks a title, markdown text and a row of buttons in one column and hands that column to the
 * base card. The constructor sets the content before addAction or addContent can run, and both
 * rely on that because they parent their widgets to content(). The button list and the chat
 * pointer feed syncBusy, which runs after each added button and on the chat's change signal.
 */
#include "features/chat/proposals/interrupt_card_frame.h"

#include "features/chat/markdown/unified_markdown_widget.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "services/chat/chat_service.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

InterruptCardFrame::InterruptCardFrame(const QString &title, const QString &body, ChatService *chatService,
                                       QWidget *parent)
    : ElegantHitlCard(nullptr, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                      parent),
      m_chat(chatService)
{
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(AppTheme::space12);
    if (!title.isEmpty()) {
        auto *heading = new ElidedText(title, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, 0, content);
        heading->setObjectName(QStringLiteral("interruptCardTitle"));
        m_column->addWidget(heading);
    }
    if (!body.trimmed().isEmpty()) {
        auto *text = new UnifiedMarkdownWidget(body, MarkdownWidgetVariant::compact, {}, content);
        text->setObjectName(QStringLiteral("interruptCardBody"));
        m_column->addWidget(text);
    }
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(AppTheme::space8);
    // The stretch takes the spare width, so the buttons gather at the trailing end in the order
    // they are added.
    m_buttons->addStretch(1);
    m_column->addLayout(m_buttons);
    setContent(content);
    if (!title.isEmpty())
        setAccessibleName(title);
}

CleanButton *InterruptCardFrame::addAction(const QString &label, bool primary, std::function<void()> onPressed)
{
    auto *button = new CleanButton(label, std::move(onPressed),
                                   primary ? CleanButtonVariant::primary : CleanButtonVariant::outline, content());
    m_buttons->addWidget(button);
    // Only a card with the frame's own buttons follows the chat's busy state here.
    if (m_actions.isEmpty() && m_chat)
        connect(m_chat, &ChatService::changed, this, &InterruptCardFrame::syncBusy);
    // Appended after the check above, so only the first button makes the connection.
    m_actions.append(button);
    syncBusy();
    return button;
}

void InterruptCardFrame::addContent(QWidget *widget)
{
    widget->setParent(content());
    // The button row is the column's last item, so count() - 1 is the place just above it, and
    // repeated calls keep their order.
    m_column->insertWidget(m_column->count() - 1, widget);
}

void InterruptCardFrame::setDimmed(bool dimmed)
{
    // m_dim doubles as the dimmed flag: a call that changes nothing returns here and creates no
    // second effect.
    if (dimmed == (m_dim != nullptr))
        return;
    if (dimmed) {
        m_dim = new QGraphicsOpacityEffect(this);
        m_dim->setOpacity(kDimmedOpacity);
        setGraphicsEffect(m_dim);
    } else {
        setGraphicsEffect(nullptr); // deletes the effect
        m_dim = nullptr;
    }
}

qreal InterruptCardFrame::paintedOpacity() const { return m_dim ? m_dim->opacity() : 1.0; }

void InterruptCardFrame::syncBusy()
{
    // A missing or destroyed chat counts as idle, which leaves the buttons enabled.
    const bool busy = m_chat && (m_chat->isSending() || m_chat->isStreaming());
    for (CleanButton *button : m_actions)
        button->setEnabled(!busy);
}

} // namespace solmek
