#pragma once

#include "models/routine.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The scheduled check-ins under "/routines". Reads die with `owner`, writes belong to the
// session; ids go out as one
// encoded path segment. Each call logs a failure and passes it on (an id that cannot stand as
// a path segment is one too, and sends nothing).
class RoutinesService {
public:
    RoutinesService() = delete;

    // {"data": [...]} or {"data": {"items": [...]}}; any other shape is an empty list. Elements
    // that are not maps are skipped; one that does not read fails the call.
    static QCoro::Task<QList<Routine>> listRoutines(const QObject *owner);
    // True for a 2xx, or a body saying {"status": "success"} or {"success": true}.
    static QCoro::Task<bool> remove(QString id);
    // Runs the check-in once, now; true for a 2xx.
    static QCoro::Task<bool> trigger(QString id);
    // The routine as the server now has it; nothing when the answer holds none.
    static QCoro::Task<std::optional<Routine>> pause(QString id);
    static QCoro::Task<std::optional<Routine>> resume(QString id);

private:
    static QCoro::Task<std::optional<Routine>> patchStatus(QString id, RoutineStatus status);
};

} // namespace solmek
