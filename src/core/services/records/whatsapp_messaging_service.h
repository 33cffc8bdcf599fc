#pragma once

#include "models/social_conversations_response.h"
#include "models/social_messages_response.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The WhatsApp threads of the business's number, through the shared DioClient. Stateless. A
// thread's id is its contact's phone number as the backend gives it. Each request dies with the
// `owner` it is given (nullptr: nothing owns it); failures are logged and reach the caller.
class WhatsAppMessagingService {
public:
    static inline const QString basePath = QStringLiteral("/whatsapp/messaging");
    static constexpr int conversationsLimit = 25;
    static constexpr int messagesLimit = 50;

    // GET "/whatsapp/messaging/conversations" with "limit" 25; every thread gets the page id
    // "self", the platform "whatsapp" and no Instagram account.
    static QCoro::Task<SocialConversationsResponse> getConversations(const QObject *owner);
    // GET "/whatsapp/messaging/conversations/<id>/messages" with "limit" 50; newest first.
    static QCoro::Task<SocialMessagesResponse> getMessages(const QObject *owner, QString conversationId);
    // POST "/whatsapp/messaging/conversations/<phone>/reply" with "message" and
    // "platformAccountId" when given; the answer is not read.
    static QCoro::Task<void> sendReply(QString contactPhone, QString text,
                                       std::optional<QString> platformAccountId = std::nullopt);
};

} // namespace solmek
