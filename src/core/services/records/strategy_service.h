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

// The client of "/strategies". Ids come as written (from a link in a message, say) and go out as
// one encoded path segment; a blank id or a dot segment sends nothing. Every request dies with
// `owner` (nullptr: nothing owns it). The server decides which transition is allowed.
class StrategyService {
public:
    StrategyService() = delete;

    // GET "/strategies" with "status" (when not empty) and "limit" 500; the "data" list, or its
    // "items" or "strategies" list when "data" is a map. A failure is logged and thrown again.
    static QCoro::Task<QList<Strategy>> listStrategies(const QObject *owner, QString status);
    // GET "/strategies" with "page", "limit", then "status" and "goalId" when given and not empty.
    // A failure is logged and thrown again.
    static QCoro::Task<PaginatedResponse<Strategy>>
    listStrategiesPaginated(const QObject *owner, std::optional<QString> goalId, PaginationParams params,
                            std::optional<QString> status = std::nullopt);
    // The strategy by id with its goals, subjects and playbooks expanded: GET "/strategies/<id>";
    // nothing for a blank id, a body without a "data" map, or on any failure (logged). Never throws.
    static QCoro::Task<std::optional<Strategy>> getStrategy(const QObject *owner, QString id);
    // DELETE "/strategies/<id>": true for any 2xx answer; false for a blank id (nothing sent). A
    // failure is logged and thrown again.
    static QCoro::Task<bool> deleteStrategy(QString id);

    // POST "/strategies/<id>/<verb>": the strategy in its new state, or nothing for a blank id or
    // a body without a "data" map. A failure is logged and thrown again.
    static QCoro::Task<std::optional<Strategy>> activateStrategy(QString id);
    static QCoro::Task<std::optional<Strategy>> pauseStrategy(QString id);
    static QCoro::Task<std::optional<Strategy>> resumeStrategy(QString id);
    static QCoro::Task<std::optional<Strategy>> abandonStrategy(QString id);
    static QCoro::Task<std::optional<Strategy>> markAchieved(QString id);

private:
    static QCoro::Task<std::optional<Strategy>> transition(QString id, QString verb);
};

} // namespace solmek
