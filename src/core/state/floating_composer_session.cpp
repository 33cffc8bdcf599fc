/*
 * Keeps the draft and the attached chat as two independent parts behind one `changed` signal:
 * attaching or detaching leaves the draft alone. State is stored before the signal, so listeners
 * read the new values.
 */
#include "state/floating_composer_session.h"

#include "services/chat_service.h"

namespace solmek {

FloatingComposerSession::FloatingComposerSession(QObject *parent) : QObject(parent) {}

FloatingComposerSession::~FloatingComposerSession() = default;

void FloatingComposerSession::setDraft(const QString &text)
{
    if (text == m_draft)
        return;
    m_draft = text;
    Q_EMIT changed();
}

void FloatingComposerSession::attach(ChatService *chat, const std::optional<QString> &conversationId,
                                     PickFromLibraryAction pickFromLibrary)
{
    // Actions cannot be compared: a pick action always counts as new.
    if (m_chat == chat && m_conversationId == conversationId && !m_pickFromLibrary && !pickFromLibrary)
        return;
    m_chat = chat;
    m_conversationId = conversationId;
    m_pickFromLibrary = std::move(pickFromLibrary);
    Q_EMIT changed();
}

void FloatingComposerSession::detach()
{
    // The chat pointer clears itself when the chat is destroyed, but the id and the pick action
    // stay, so all three are tested before deciding that nothing is attached.
    if (!m_chat && !m_conversationId && !m_pickFromLibrary)
        return;
    m_chat.clear();
    m_conversationId.reset();
    m_pickFromLibrary = {};
    Q_EMIT changed();
}

// The cast needs the full class, which the header only forward-declares.
ChatService *FloatingComposerSession::chatService() const { return qobject_cast<ChatService *>(m_chat.data()); }

} // namespace solmek
