/*
 * Reads the messages of one conversation: getMessages puts the query together, and fetchMessages
 * checks the id, sends the GET and parses the answer. The log tag and base path are parameters of
 * fetchMessages, so it is not tied to basePath. Failures are logged there and rethrown through
 * getMessages.
 */
#include "services/social_messaging_service.h"

#include "services/dio_client.h"
#include "services/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

QCoro::Task<SocialMessagesResponse> SocialMessagingService::getMessages(QString conversationId,
                                                                        std::optional<QString> igAccountId,
                                                                        std::optional<QString> pageId, QString platform)
{
    // Optional ids are added only when given: platform "instagram" with page id "7" gives
    // platform=instagram, pageId=7, limit=25.
    DioFields query{{QStringLiteral("platform"), platform}};
    if (pageId)
        query.append({QStringLiteral("pageId"), *pageId});
    if (igAccountId)
        query.append({QStringLiteral("igAccountId"), *igAccountId});
    query.append({QStringLiteral("limit"), QStringLiteral("25")});
    auto fetch = fetchMessages(QStringLiteral("SocialMessagingService"), basePath, std::move(conversationId), query);
    const SocialMessagesResponse response = co_await std::move(fetch);
    co_return response;
}

// The parameters are taken by value, so the coroutine holds its own copies and the tag can still
// be read in the handler after the await.
QCoro::Task<SocialMessagesResponse> SocialMessagingService::fetchMessages(QString tag, QString base,
                                                                          QString conversationId, DioFields query)
{
    try {
        const std::optional<QString> segment = entityIdPathSegment(conversationId);
        // Thrown inside the try, so an unusable id is logged and rethrown just like a failed
        // request, but before one is made.
        if (!segment)
            throw std::invalid_argument("no conversation id that can stand in a path");
        DioRequestOptions options;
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
