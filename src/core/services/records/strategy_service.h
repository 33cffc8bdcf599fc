#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the strategy service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class StrategyService {
public:
    StrategyService() = delete;

    // The strategy by id with its goals, subjects and playbooks expanded: GET "/strategies/<id>";
    // nothing for a blank id, a body without a "data" map, or on any failure (logged).
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<std::optional<Strategy>> getStrategy(const QObject *owner, QString id);
    // Starts the strategy on the server: POST "/strategies/<id>/activate"; the active strategy,
    // or nothing for a blank id, a body without a "data" map, or on any failure (logged).
    static QCoro::Task<std::optional<Strategy>> activateStrategy(const QObject *owner, QString id);
};

} // namespace solmek
