#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the goal service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class GoalService {
public:
    GoalService() = delete;

    // The goal by id: GET "/goals/<id>"; nothing for a blank id, a body without a "data" map, or on
    // any failure (logged).
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<std::optional<Goal>> getGoal(const QObject *owner, QString id);
    // The workspace's goals: GET "/goals" ("take" only when given), from the reply's "data" list,
    // or its "items" or "goals" list when "data" is a map; else none. A failure is logged and
    // thrown again.
    static QCoro::Task<QList<Goal>> listGoals(const QObject *owner, std::optional<int> take = std::nullopt);
    // PATCH "/goals/<id>" with the changed fields; false for a blank id (nothing sent) or on any
    // failure (logged).
    static QCoro::Task<bool> updateGoal(const QObject *owner, QString id, QJsonObject changes);
};

} // namespace solmek
