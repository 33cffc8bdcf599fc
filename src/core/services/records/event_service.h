#pragma once

#include "models/tracked_event.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace solmek {

// The tracked events the calendar shows. Nothing is cached: every call fetches.
class EventService {
public:
    EventService() = delete;

    // The active events in reply order; nothing when the fetch fails (logged). Never throws.
    static QCoro::Task<std::optional<QList<TrackedEvent>>> getActiveEvents(const QObject *owner);
};

} // namespace solmek
