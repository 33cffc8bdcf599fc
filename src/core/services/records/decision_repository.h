#pragma once

#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the decision service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class DecisionRepository {
public:
    DecisionRepository() = delete;

    // The decision by id: GET "/decisions/<id>"; nothing unless the body's "status" is "success", or on any
    // failure (logged).
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<std::optional<Decision>> getDecision(const QObject *owner, QString id);

    // A page of decisions: GET "/decisions" with "page", "limit" and, when given, "status". A body
    // that is not a success envelope gives an empty page of the asked page and limit; any failure is
    // logged and passed on to the caller.
    static QCoro::Task<PaginatedResponse<Decision>> getDecisions(const QObject *owner, PaginationParams params,
                                                                 std::optional<DecisionStatus> status = std::nullopt);
};

} // namespace solmek
