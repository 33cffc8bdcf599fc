#include "services/records/whatsapp_messaging_service.h"

#include "services/records/social_messaging_service.h"

namespace solmek {

QCoro::Task<SocialMessagesResponse> WhatsAppMessagingService::getMessages(const QObject *owner, QString conversationId)
{
    auto fetch = SocialMessagingService::fetchMessages(owner, QStringLiteral("WhatsAppMessagingService"), basePath,
                                                       std::move(conversationId),
                                                       {{QStringLiteral("limit"), QStringLiteral("50")}});
    const SocialMessagesResponse response = co_await std::move(fetch);
    co_return response;
}

QCoro::Task<void> WhatsAppMessagingService::sendReply(const QObject *owner, QString contactPhone, QString text,
                                                      std::optional<QString> platformAccountId)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("message"), text);
    if (platformAccountId)
        body.insert(QStringLiteral("platformAccountId"), *platformAccountId);
    auto post = SocialMessagingService::postReply(owner, QStringLiteral("WhatsAppMessagingService"), basePath,
                                                  std::move(contactPhone), body);
    co_await std::move(post);
}

} // namespace solmek
