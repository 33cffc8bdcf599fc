#pragma once

#include "models/conversation.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// REST client of the user's conversations on the API host, through the shared DioClient.
// Stateless. Ids go into the path as one percent-encoded segment. A request with an `owner`
// dies with it (the page or view that asked).
class ConversationService {
public:
    // GET "/conversations" with "page" and "limit", "source" when given and "search" when not
    // blank (sent trimmed). Reads the paged list under "data", or a bare list. Every failure,
    // a malformed answer included, reaches the caller.
    QCoro::Task<PaginatedResponse<Conversation>> getConversations(const QObject *owner, PaginationParams params,
                                                                  std::optional<QString> source = std::nullopt,
                                                                  std::optional<QString> search = std::nullopt);

    // GET "/conversations/<id>" with "page" and "limit" when given. The conversation itself or
    // under "data"; none for an answer without one or one that does not read. A 404 (or an id
    // that cannot name one) throws ConversationNotFoundException; any other failed request
    // reaches the caller as it came, so "not found" and "could not load" stay apart.
    QCoro::Task<std::optional<Conversation>> getConversationById(QString id, std::optional<int> page = std::nullopt,
                                                                 std::optional<int> limit = std::nullopt,
                                                                 bool suppressErrorToast = false,
                                                                 const QObject *owner = nullptr);

    // DELETE "/conversations/<id>": true only for status 200 (a 204 is false); false on any
    // failure. Nothing owns the request: it runs to its answer.
    QCoro::Task<bool> deleteConversation(QString id);

    // "/conversations/<id>", or nothing for an id that cannot stand as one path segment.
    static std::optional<QString> conversationPath(const QString &id);
};

} // namespace solmek
