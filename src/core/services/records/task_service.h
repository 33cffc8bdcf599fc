#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the task service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class TaskService {
public:
    TaskService() = delete;

    // The task by id: GET "/tasks/<id>"; nothing when the body has no "data", or on any failure (logged).
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<std::optional<Task>> getTaskById(const QObject *owner, QString id);
};

} // namespace solmek
