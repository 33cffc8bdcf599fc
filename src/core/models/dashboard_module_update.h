#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One module's data from the dashboard event stream.
struct DashboardModuleUpdate {
    QString module;
    std::optional<QString> shapeId;
    QJsonObject data;
    QString hash; // empty when the server sent none
    QDateTime computedAt;

    // Strict: a missing "module", "data" or "computedAt", a value of the wrong kind, or a
    // "computedAt" that is no ISO-8601 date-time throws JsonRecordError.
    static DashboardModuleUpdate fromJson(const QJsonObject &json);
};

} // namespace solmek
