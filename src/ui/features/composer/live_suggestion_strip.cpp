/*
 * Wraps a SuggestionStrip and, at each change the chat service signals, refills it from the chat
 * or empties and hides it while a turn is under way.
 */
#include "features/composer/live_suggestion_strip.h"

#include "features/chat/api.h"
#include "services/chat/chat_service.h"

#include <QVBoxLayout>

namespace solmek {

LiveSuggestionStrip::LiveSuggestionStrip(ChatService *chatService, TapAction onChipTap, QWidget *parent)
    : QWidget(parent), m_chat(chatService)
{
    setObjectName(QStringLiteral("liveSuggestionStrip"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_strip = new SuggestionStrip({}, std::move(onChipTap), this);
    column->addWidget(m_strip);
    if (m_chat)
        connect(m_chat, &ChatService::changed, this, &LiveSuggestionStrip::follow);
    // Sets the first state at once, without waiting for a signal.
    follow();
}

void LiveSuggestionStrip::follow()
{
    // The QPointer turns null when the service is destroyed, and a missing chat then counts as
    // busy, so no chips show.
    const bool busy = !m_chat || m_chat->isLoading() || m_chat->isSending() || m_chat->isStreaming();
    m_strip->setChips(busy ? QList<SuggestionChip>{} : SuggestionStrip::resolveChips(m_chat));
    // Showing a widget without a parent would open a window of its own.
    if (parentWidget() || m_strip->chips().isEmpty())
        setVisible(!m_strip->chips().isEmpty());
    updateGeometry();
}

ChatService *LiveSuggestionStrip::chatService() const { return m_chat; }

bool LiveSuggestionStrip::showsChips() const { return !m_strip->chips().isEmpty(); }

QSize LiveSuggestionStrip::sizeHint() const { return showsChips() ? QWidget::sizeHint() : QSize(0, 0); }

} // namespace solmek
