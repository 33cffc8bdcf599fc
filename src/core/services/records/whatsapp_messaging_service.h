#pragma once

#include "models/social_messages_response.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The WhatsApp threads of the business's number, through the shared DioClient. Stateless.
// (Stand-in of the social inbox: the messages of one thread.) Each request dies with the `owner`
// it is given (nullptr: nothing owns it).
class WhatsAppMessagingService {
public:
    static inline const QString basePath = QStringLiteral("/whatsapp/messaging");

    // GET "/whatsapp/messaging/conversations/<id>/messages" with "limit" 50; newest first.
    // Failures are logged and reach the caller.
    QCoro::Task<SocialMessagesResponse> getMessages(const QObject *owner, QString conversationId);
    // POST "/whatsapp/messaging/conversations/<phone>/reply" with "message" and
    // "platformAccountId" when given. A failure is logged and passed on.
    QCoro::Task<void> sendReply(const QObject *owner, QString contactPhone, QString text,
                                std::optional<QString> platformAccountId = std::nullopt);
};

} // namespace solmek
