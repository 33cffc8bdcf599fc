#pragma once

#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The client of "/decisions". Ids come as written (from a link in a message, say) and go out as
// one encoded path segment; a blank id or a dot segment sends nothing. Every request dies with
// `owner` (nullptr: nothing owns it).
class DecisionRepository {
public:
    DecisionRepository() = delete;

    // The decision by id: GET "/decisions/<id>"; nothing unless the body's "status" is "success", or on any
    // failure (logged).
    static QCoro::Task<std::optional<Decision>> getDecision(const QObject *owner, QString id);

    // A page of decisions: GET "/decisions" with "page", "limit" and, when given, "status". A body
    // that is not a success envelope gives an empty page of the asked page and limit; any failure is
    // logged and passed on to the caller.
    static QCoro::Task<PaginatedResponse<Decision>> getDecisions(const QObject *owner, PaginationParams params,
                                                                 std::optional<DecisionStatus> status = std::nullopt);

    // PUT "/decisions/<id>" with all five fields, in the server's order; the stored decision, or
    // nothing on any failure (logged).
    static QCoro::Task<std::optional<Decision>> updateDecision(const QObject *owner, QString id, QString condition,
                                                               QString action, QString description,
                                                               DecisionStatus status, DecisionPriority priority);
    // PUT "/decisions/<id>" {"actions": [...]}: the whole ordered list, so an option left out is
    // removed. The stored decision, or nothing on any failure (logged).
    static QCoro::Task<std::optional<Decision>> updateDecisionActions(const QObject *owner, QString id,
                                                                      QList<DecisionAction> actions);
    // Reads the decision, then sends the five-field update with only the status changed; nothing
    // (and no PUT) when the read gives nothing.
    static QCoro::Task<std::optional<Decision>> toggleDecisionStatus(const QObject *owner, QString id,
                                                                     DecisionStatus status);
    // DELETE "/decisions/<id>": true only for a body whose "status" is "success"; false otherwise
    // and on any failure (logged).
    static QCoro::Task<bool> deleteDecision(const QObject *owner, QString id);
};

} // namespace solmek
