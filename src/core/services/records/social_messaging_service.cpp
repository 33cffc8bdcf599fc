/*
 * Reads inbox threads and their messages and posts replies. Each operation builds its path with
 * conversationPath, sends it through the shared client, and the reads then turn the body into a
 * response type. The shared steps get their path, base or tag as arguments, so a second inbox
 * service can use them with its own. The reads log and rethrow in their own try blocks, while
 * sendReply leaves both to postReply.
 */
#include "services/records/social_messaging_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("SocialMessagingService");

DioFields listQuery(const QString &platform, const QString &pageId, const std::optional<QString> &igAccountId)
{
    DioFields query{{QStringLiteral("platform"), platform}, {QStringLiteral("pageId"), pageId}};
    // The test is for a value, not for text: an optional that holds "" still adds the key, between
    // "pageId" and "limit".
    if (igAccountId)
        query.append({QStringLiteral("igAccountId"), *igAccountId});
    query.append({QStringLiteral("limit"), QString::number(SocialMessagingService::pageSize)});
    return query;
}

// Keeps "not given" apart from "given but blank": "  " becomes an optional holding "", not an
// empty optional.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

} // namespace

void SocialMessagingService::logFailure(const QString &tag, const QString &operation, const std::exception &e)
{
    qDebug().noquote() << QLatin1Char('[') + tag + QStringLiteral("] ") + operation + QStringLiteral(" error: ") +
                              failureMessage(e);
}

QString SocialMessagingService::conversationPath(const QString &base, const std::optional<QString> &conversationId,
                                                 const QString &tail)
{
    QString path = base + QStringLiteral("/conversations");
    if (conversationId) {
        // With base "/social-messaging", id " 12 " and tail "/messages", the trimmed "12" is what
        // gets encoded, for a path like "/social-messaging/conversations/12/messages". Without an
        // id the tail is ignored.
        const std::optional<QString> segment = messagingIdPathSegment(conversationId->trimmed());
        // Must throw: going on without the segment would send a reply or a message read to the
        // list's path.
        if (!segment)
            throw std::invalid_argument("no conversation id that can stand in a path");
        path += QLatin1Char('/') + *segment + tail;
    }
    return path;
}

// Has no try block on purpose of order: the awaiting operation logs the exception under its own
// name, and a second log here would double it.
QCoro::Task<QJsonValue> SocialMessagingService::getBody(const QObject *owner, QString path, DioFields query)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters = std::move(query);
    auto request = DioClient::instance().get(path, options);
    const DioResponse response = co_await std::move(request);
    const QJsonValue body = response.data;
    co_return body;
}

QCoro::Task<SocialConversationsResponse> SocialMessagingService::getConversations(const QObject *owner, QString pageId,
                                                                                  QString platform,
                                                                                  std::optional<QString> igAccountId)
{
    try {
        pageId = pageId.trimmed();
        igAccountId = trimmedOrNone(igAccountId);
        auto fetch =
            getBody(owner, conversationPath(basePath, std::nullopt, {}), listQuery(platform, pageId, igAccountId));
        const QJsonValue body = co_await std::move(fetch);
        // The threads get the same trimmed ids that were sent. The platform differs: "INSTAGRAM"
        // goes into the query as given, but reaches fromBody as "instagram".
        const SocialConversationsResponse out =
            SocialConversationsResponse::fromBody(body, pageId, platform.toLower(), igAccountId);
        co_return out;
    } catch (const std::exception &e) {
        logFailure(kTag, QStringLiteral("getConversations"), e);
        throw;
    }
}

QCoro::Task<SocialMessagesResponse> SocialMessagingService::getMessages(const QObject *owner, QString conversationId,
                                                                        QString pageId, QString platform,
                                                                        std::optional<QString> igAccountId)
{
    try {
        // Built inside the try, so that an unusable id is logged under this operation too.
        const QString path = conversationPath(basePath, conversationId, QStringLiteral("/messages"));
        auto fetch = getBody(owner, path, listQuery(platform, pageId.trimmed(), trimmedOrNone(igAccountId)));
        const QJsonValue body = co_await std::move(fetch);
        const SocialMessagesResponse out = SocialMessagesResponse::fromBody(body);
        co_return out;
    } catch (const std::exception &e) {
        logFailure(kTag, QStringLiteral("getMessages"), e);
        throw;
    }
}

QCoro::Task<void> SocialMessagingService::sendReply(QString conversationId, QString text, QString pageId,
                                                    QString platform, QString recipientId,
                                                    std::optional<QString> igAccountId)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("platform"), platform).insert(QStringLiteral("pageId"), pageId.trimmed());
    if (igAccountId)
        body.insert(QStringLiteral("igAccountId"), igAccountId->trimmed());
    // The ids are trimmed, but the message keeps its spaces and line breaks as typed.
    body.insert(QStringLiteral("recipientId"), recipientId.trimmed()).insert(QStringLiteral("message"), text);
    auto post = postReply(kTag, basePath, std::move(conversationId), body);
    co_await std::move(post);
}

QCoro::Task<void> SocialMessagingService::postReply(QString tag, QString base, QString id, OrderedJson body)
{
    DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        const QString path = conversationPath(base, id, QStringLiteral("/reply"));
        auto request = DioClient::instance().post(
            path, DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")), options);
        co_await std::move(request);
    } catch (const std::exception &e) {
        // The operation's name is fixed, so the tag alone tells in the log which service sent the
        // reply.
        logFailure(tag, QStringLiteral("sendReply"), e);
        throw;
    }
}

} // namespace solmek
