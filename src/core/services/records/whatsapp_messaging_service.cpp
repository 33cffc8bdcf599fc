/*
 * Reads WhatsApp threads and their messages and posts replies, building each request from basePath
 * with the helpers of SocialMessagingService. Both reads log an exception under kTag and rethrow
 * it, so the caller still has to handle the failure. sendReply has no handler of its own: it hands
 * kTag to postReply and lets exceptions through. Nothing is kept between calls.
 */
#include "services/records/whatsapp_messaging_service.h"

#include "services/records/social_messaging_service.h"

namespace solmek {

namespace {

const QString kTag = QStringLiteral("WhatsAppMessagingService");

} // namespace

QCoro::Task<SocialConversationsResponse> WhatsAppMessagingService::getConversations(const QObject *owner)
{
    try {
        // With no conversation id and an empty suffix, the path names the thread list itself.
        auto fetch =
            SocialMessagingService::getBody(owner, SocialMessagingService::conversationPath(basePath, std::nullopt, {}),
                                            {{QStringLiteral("limit"), QString::number(conversationsLimit)}});
        const QJsonValue body = co_await std::move(fetch);
        const SocialConversationsResponse out = SocialConversationsResponse::fromBody(
            body, QStringLiteral("self"), QStringLiteral("whatsapp"), std::nullopt);
        co_return out;
    } catch (const std::exception &e) {
        SocialMessagingService::logFailure(kTag, QStringLiteral("getConversations"), e);
        // A bare throw passes on the same exception object, so callers can still catch it by its
        // own type.
        throw;
    }
}

QCoro::Task<SocialMessagesResponse> WhatsAppMessagingService::getMessages(const QObject *owner, QString conversationId)
{
    try {
        const QString path =
            SocialMessagingService::conversationPath(basePath, conversationId, QStringLiteral("/messages"));
        auto fetch =
            SocialMessagingService::getBody(owner, path, {{QStringLiteral("limit"), QString::number(messagesLimit)}});
        const QJsonValue body = co_await std::move(fetch);
        const SocialMessagesResponse out = SocialMessagesResponse::fromBody(body);
        co_return out;
    } catch (const std::exception &e) {
        SocialMessagingService::logFailure(kTag, QStringLiteral("getMessages"), e);
        throw;
    }
}

QCoro::Task<void> WhatsAppMessagingService::sendReply(QString contactPhone, QString text,
                                                      std::optional<QString> platformAccountId)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("message"), text);
    // An absent account id leaves the key out. One that is given is always sent, trimmed: " 42 "
    // goes as "42", and blanks alone go as an empty string.
    if (platformAccountId)
        body.insert(QStringLiteral("platformAccountId"), platformAccountId->trimmed());
    auto post = SocialMessagingService::postReply(kTag, basePath, std::move(contactPhone), body);
    co_await std::move(post);
}

} // namespace solmek
