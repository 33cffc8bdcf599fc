#pragma once

#include "models/entity_records.h"
#include "models/ordered_json.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

class DioClient;
template <typename T>
class RecordFeed;

// The client of "/decisions", held by CoreServices. Ids come as written (from a link in a
// message, say) and go out as one encoded path segment; a blank id or a dot segment sends
// nothing. Reads die with `owner` (nullptr: nothing owns them); writes belong to the session,
// and each confirmed one is published on the decisions feed.
class DecisionRepository {
public:
    DecisionRepository(DioClient &http, RecordFeed<Decision> &feed);

    // The decision by id: GET "/decisions/<id>"; nothing unless the body's "status" is "success", or on any
    // failure (logged).
    QCoro::Task<std::optional<Decision>> getDecision(const QObject *owner, QString id);

    // A page of decisions: GET "/decisions" with "page", "limit" and, when given, "status". A body
    // that is not a success envelope gives an empty page of the asked page and limit; any failure is
    // logged and passed on to the caller.
    QCoro::Task<PaginatedResponse<Decision>> getDecisions(const QObject *owner, PaginationParams params,
                                                          std::optional<DecisionStatus> status = std::nullopt);

    // PUT "/decisions/<id>" with all five fields, in the server's order; the stored decision, or
    // nothing on any failure (logged).
    QCoro::Task<std::optional<Decision>> updateDecision(QString id, QString condition, QString action,
                                                        QString description, DecisionStatus status,
                                                        DecisionPriority priority);
    // PUT "/decisions/<id>" {"actions": [...]}: the whole ordered list, so an option left out is
    // removed. The stored decision, or nothing on any failure (logged).
    QCoro::Task<std::optional<Decision>> updateDecisionActions(QString id, QList<DecisionAction> actions);
    // Reads the decision, then sends the five-field update with only the status changed; nothing
    // (and no PUT) when the read gives nothing.
    QCoro::Task<std::optional<Decision>> toggleDecisionStatus(QString id, DecisionStatus status);
    // DELETE "/decisions/<id>": true only for a body whose "status" is "success"; false otherwise
    // and on any failure (logged).
    QCoro::Task<bool> deleteDecision(QString id);

private:
    QCoro::Task<std::optional<Decision>> put(QString id, QString segment, OrderedJson body, QString failure);

    RecordRequests m_requests;
    RecordFeed<Decision> &m_feed;
};

} // namespace solmek
