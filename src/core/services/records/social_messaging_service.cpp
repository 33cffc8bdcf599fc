#include "services/records/social_messaging_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

QCoro::Task<SocialMessagesResponse> SocialMessagingService::getMessages(const QObject *owner, QString conversationId,
                                                                        std::optional<QString> igAccountId,
                                                                        std::optional<QString> pageId, QString platform)
{
    DioFields query{{QStringLiteral("platform"), platform}};
    if (pageId)
        query.append({QStringLiteral("pageId"), *pageId});
    if (igAccountId)
        query.append({QStringLiteral("igAccountId"), *igAccountId});
    query.append({QStringLiteral("limit"), QStringLiteral("25")});
    auto fetch =
        fetchMessages(owner, QStringLiteral("SocialMessagingService"), basePath, std::move(conversationId), query);
    const SocialMessagesResponse response = co_await std::move(fetch);
    co_return response;
}

QCoro::Task<void> SocialMessagingService::sendReply(const QObject *owner, QString conversationId, QString text,
                                                    QString pageId, QString platform, QString recipientId,
                                                    std::optional<QString> igAccountId)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("platform"), platform).insert(QStringLiteral("pageId"), pageId);
    if (igAccountId)
        body.insert(QStringLiteral("igAccountId"), *igAccountId);
    body.insert(QStringLiteral("recipientId"), recipientId).insert(QStringLiteral("message"), text);
    auto post = postReply(owner, QStringLiteral("SocialMessagingService"), basePath, std::move(conversationId), body);
    co_await std::move(post);
}

QCoro::Task<void> SocialMessagingService::postReply(const QObject *owner, QString tag, QString base, QString id,
                                                    OrderedJson body)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        const std::optional<QString> segment = entityIdPathSegment(id);
        if (!segment)
            throw std::invalid_argument("no thread id that can stand in a path");
        auto request =
            DioClient::instance().post(base + QStringLiteral("/conversations/") + *segment + QStringLiteral("/reply"),
                                       DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")), options);
        co_await std::move(request);
    } catch (const std::exception &e) {
        qDebug().noquote() << QLatin1Char('[') + tag + QStringLiteral("] sendReply error: ") + failureMessage(e);
        throw;
    }
}

QCoro::Task<SocialMessagesResponse> SocialMessagingService::fetchMessages(const QObject *owner, QString tag,
                                                                          QString base, QString conversationId,
                                                                          DioFields query)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        const std::optional<QString> segment = entityIdPathSegment(conversationId);
        if (!segment)
            throw std::invalid_argument("no conversation id that can stand in a path");
        options.queryParameters = query;
        auto request = DioClient::instance().get(
            base + QStringLiteral("/conversations/") + *segment + QStringLiteral("/messages"), options);
        const DioResponse response = co_await std::move(request);
        co_return SocialMessagesResponse::fromBody(response.data);
    } catch (const std::exception &e) {
        qDebug().noquote() << QLatin1Char('[') + tag + QStringLiteral("] getMessages failed: ") + failureMessage(e);
        throw;
    }
}

} // namespace solmek
