/*
 * Presents a chat engine's history as conversation rows by forwarding its signals and reading its
 * state on demand. It stores no rows itself, and the engine is held through a QPointer, so without
 * one, or once it is destroyed, the source reads as empty, idle and free of errors.
 */
#include "view_models/chat_service_conversation_data_source.h"

#include "services/chat/chat_service.h"

namespace solmek {

ChatServiceConversationDataSource::ChatServiceConversationDataSource(ChatService *chatService, QObject *parent)
    : ConversationDataSource(parent), m_chat(chatService)
{
    if (!m_chat)
        return;
    connect(m_chat, &ChatService::changed, this, &ConversationDataSource::changed);
    connect(m_chat, &ChatService::messageAppended, this, &ConversationDataSource::messageAppended);
    connect(m_chat, &ChatService::messageChanged, this, &ConversationDataSource::messageChanged);
    connect(m_chat, &ChatService::historyReset, this, &ConversationDataSource::historyReset);
}

ChatService *ChatServiceConversationDataSource::chatService() const { return m_chat.data(); }

int ChatServiceConversationDataSource::count() const { return m_chat ? int(m_chat->messages().size()) : 0; }

ConversationMessage ChatServiceConversationDataSource::messageAt(int index) const
{
    // The index must be below count(), which is 0 without an engine, so m_chat is not tested here.
    // The reference must point into the history, because its address goes out as the row's source.
    const Message &message = m_chat->messages().at(index);
    return {message.createdAt, message.content, message.metadata.value_or(QJsonObject()), &message,
            m_chat->revisionAt(index)};
}

bool ChatServiceConversationDataSource::isLoading() const { return m_chat && m_chat->isLoading(); }

std::optional<QString> ChatServiceConversationDataSource::errorMessage() const
{
    return m_chat ? m_chat->error() : std::nullopt;
}

QCoro::Task<void> ChatServiceConversationDataSource::initialLoad() { co_return; }

QCoro::Task<void> ChatServiceConversationDataSource::handleHitlAction(QString id, HitlAction action)
{
    // hitlCells() offers no cell, so there is no id to act on.
    Q_UNUSED(id);
    Q_UNUSED(action);
    co_return;
}

} // namespace solmek
