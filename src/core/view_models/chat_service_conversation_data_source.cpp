#include "view_models/chat_service_conversation_data_source.h"

#include "services/chat/chat_service.h"

namespace solmek {

ChatServiceConversationDataSource::ChatServiceConversationDataSource(ChatService *chatService, QObject *parent)
    : ConversationDataSource(parent), m_chat(chatService)
{
    if (m_chat)
        connect(m_chat, &ChatService::changed, this, &ConversationDataSource::changed);
}

ChatService *ChatServiceConversationDataSource::chatService() const { return m_chat.data(); }

QList<ConversationMessage> ChatServiceConversationDataSource::messages() const
{
    QList<ConversationMessage> rows;
    if (!m_chat)
        return rows;
    rows.reserve(m_chat->messages().size());
    for (const Message &message : m_chat->messages())
        rows.append({message.createdAt, message.content, message.metadata.value_or(QJsonObject()), message});
    return rows;
}

bool ChatServiceConversationDataSource::isLoading() const { return m_chat && m_chat->isLoading(); }

std::optional<QString> ChatServiceConversationDataSource::errorMessage() const
{
    return m_chat ? m_chat->error() : std::nullopt;
}

QCoro::Task<void> ChatServiceConversationDataSource::initialLoad() { co_return; }

QCoro::Task<void> ChatServiceConversationDataSource::handleHitlAction(QString id, HitlAction action)
{
    Q_UNUSED(id);
    Q_UNUSED(action);
    co_return;
}

} // namespace solmek
