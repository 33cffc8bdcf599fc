#pragma once

#include "view_models/conversation_data_source.h"

#include <QPointer>

namespace solmek {

class ChatService;

// A chat with the assistant as the conversation view reads it: the engine's history, its
// loading flag and error. The engine belongs to the chat screen; the view reaches its chat-only
// state through chatService().
class ChatServiceConversationDataSource : public ConversationDataSource {
    Q_OBJECT
public:
    explicit ChatServiceConversationDataSource(ChatService *chatService, QObject *parent = nullptr);

    ChatService *chatService() const;

    int count() const override;
    // Over the engine's message in place: no message is copied.
    ConversationMessage messageAt(int index) const override;
    // Always empty: a chat's approvals are rows of their own.
    QList<HitlInterruptCell> hitlCells() const override { return {}; }
    bool isLoading() const override;
    std::optional<QString> errorMessage() const override;
    // Nothing: the chat screen opens the conversation itself.
    QCoro::Task<void> initialLoad() override;
    QCoro::Task<void> handleHitlAction(QString id, HitlAction action) override;

private:
    QPointer<ChatService> m_chat;
};

} // namespace solmek
