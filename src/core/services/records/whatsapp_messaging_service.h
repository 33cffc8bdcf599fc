#pragma once

#include "models/social_messages_response.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

// The WhatsApp threads of the business's number, through the shared DioClient. Stateless.
// (Stand-in of the social inbox: the messages of one thread.)
class WhatsAppMessagingService {
public:
    static inline const QString basePath = QStringLiteral("/whatsapp/messaging");

    // GET "/whatsapp/messaging/conversations/<id>/messages" with "limit" 50; newest first.
    // Failures are logged and reach the caller.
    QCoro::Task<SocialMessagesResponse> getMessages(QString conversationId);
    // POST "/whatsapp/messaging/conversations/<phone>/reply" with "message" and
    // "platformAccountId" when given. A failure is logged and passed on.
    QCoro::Task<void> sendReply(QString contactPhone, QString text,
                                std::optional<QString> platformAccountId = std::nullopt);
};

} // namespace solmek
