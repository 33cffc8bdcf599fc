#pragma once

#include "models/ordered_json.h"
#include "models/social_messages_response.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The direct-message threads of the connected social accounts, through the shared DioClient.
// Stateless. (Stand-in of the social inbox: the messages of one thread.) Each request dies with
// the `owner` it is given (nullptr: nothing owns it).
class SocialMessagingService {
public:
    static inline const QString basePath = QStringLiteral("/social-messaging");

    // GET "/social-messaging/conversations/<id>/messages" with "platform", "pageId" and
    // "igAccountId" (each only when given) and "limit" 25; newest first. Failures are logged and
    // reach the caller; an id that cannot stand as one path segment fails before any request.
    QCoro::Task<SocialMessagesResponse> getMessages(const QObject *owner, QString conversationId,
                                                    std::optional<QString> igAccountId, std::optional<QString> pageId,
                                                    QString platform);

    // POST "/social-messaging/conversations/<id>/reply" with "platform", "pageId", "igAccountId"
    // (only when given), "recipientId" and "message". A failure is logged and passed on.
    QCoro::Task<void> sendReply(const QObject *owner, QString conversationId, QString text, QString pageId,
                                QString platform, QString recipientId,
                                std::optional<QString> igAccountId = std::nullopt);

    // The reply POST both inbox services share: `base` + "/conversations/<id>/reply" with `body`;
    // the id goes in as one encoded segment. A failure is logged under `tag` and passed on.
    static QCoro::Task<void> postReply(const QObject *owner, QString tag, QString base, QString id, OrderedJson body);

    // The GET both inbox services share: `base` + "/conversations/<id>/messages" with `query`;
    // a failure is logged under `tag` and passed on.
    static QCoro::Task<SocialMessagesResponse> fetchMessages(const QObject *owner, QString tag, QString base,
                                                             QString conversationId, DioFields query);
};

} // namespace solmek
