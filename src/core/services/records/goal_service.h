#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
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
};

} // namespace solmek
