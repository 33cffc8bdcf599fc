#pragma once

#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The client of "/goals". Ids come as written (from a link in a message, say) and go out as one
// encoded path segment; a blank id or a dot segment sends nothing. Every request dies with
// `owner` (nullptr: nothing owns it). Only "data" is read, never the envelope's "status".
class GoalService {
public:
    GoalService() = delete;

    // The goal by id: GET "/goals/<id>"; nothing for a body without a "data" map, or on any
    // failure (logged).
    static QCoro::Task<std::optional<Goal>> getGoal(const QObject *owner, QString id);
    // The workspace's goals: GET "/goals" ("take" only when given), from the reply's "data" list,
    // or its "items" or "goals" list when "data" is a map; else none. A failure (a malformed goal
    // too) is logged and thrown again.
    static QCoro::Task<QList<Goal>> listGoals(const QObject *owner, std::optional<int> take = std::nullopt);
    // A page of goals: GET "/goals" with "page" and "limit". A failure is logged and thrown again.
    static QCoro::Task<PaginatedResponse<Goal>> listGoalsPaginated(const QObject *owner, PaginationParams params);
    // PATCH "/goals/<id>" with only the fields to change; the goal in "data", or nothing for a
    // body without one. A failure is logged and thrown again.
    static QCoro::Task<std::optional<Goal>> updateGoal(QString id, QJsonObject changes);
    // DELETE "/goals/<id>": true for {"status": "success"} or {"success": true}; never throws.
    static QCoro::Task<bool> deleteGoal(QString id);
};

} // namespace solmek
