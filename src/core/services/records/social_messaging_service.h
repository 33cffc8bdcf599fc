#pragma once

#include "models/ordered_json.h"
#include "models/social_conversations_response.h"
#include "models/social_messages_response.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The Messenger and Instagram direct-message threads of the connected Pages, through the shared
// DioClient. Stateless; caches nothing. Each request dies with the `owner` it is given (nullptr:
// nothing owns it). Every failure (transport, status, a body of the wrong shape, an id that
// cannot stand as one path segment) is logged under the operation's name and reaches the caller
// unchanged; an unusable id fails before any request.
class SocialMessagingService {
public:
    static inline const QString basePath = QStringLiteral("/social-messaging");
    static constexpr int pageSize = 25;

    // GET "/social-messaging/conversations" with "platform", "pageId", "igAccountId" (only when
    // given) and "limit" 25. Each thread carries this page id, platform and Instagram account.
    static QCoro::Task<SocialConversationsResponse> getConversations(const QObject *owner, QString pageId,
                                                                     QString platform,
                                                                     std::optional<QString> igAccountId = std::nullopt);

    // GET "/social-messaging/conversations/<id>/messages" with the same four parameters; newest
    // first as the server sends them.
    static QCoro::Task<SocialMessagesResponse> getMessages(const QObject *owner, QString conversationId, QString pageId,
                                                           QString platform,
                                                           std::optional<QString> igAccountId = std::nullopt);

    // POST "/social-messaging/conversations/<id>/reply" with "platform", "pageId", "igAccountId"
    // (only when given), "recipientId" and "message"; the answer is not read.
    static QCoro::Task<void> sendReply(QString conversationId, QString text, QString pageId, QString platform,
                                       QString recipientId, std::optional<QString> igAccountId = std::nullopt);

    // What both inbox services share: the path `base` + "/conversations" with `tail` after the
    // thread's segment (none for the list), a failure logged as "[tag] operation error: ".
    static QString conversationPath(const QString &base, const std::optional<QString> &conversationId,
                                    const QString &tail);
    static QCoro::Task<QJsonValue> getBody(const QObject *owner, QString path, DioFields query);
    static QCoro::Task<void> postReply(QString tag, QString base, QString id, OrderedJson body);
    static void logFailure(const QString &tag, const QString &operation, const std::exception &e);
};

} // namespace solmek
