/*
 * Turns one JSON object from the dashboard stream into a value, or throws JsonRecordError. The
 * required keys are read first and checked together, and the time is parsed before anything is
 * copied into the result. A failed read therefore never hands the caller a half-filled update.
 */
#include "models/dashboard_module_update.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"
#include "models/widget_json.h"

namespace solmek {

namespace {

const char kRecord[] = "DashboardModuleUpdate";

} // namespace

DashboardModuleUpdate DashboardModuleUpdate::fromJson(const QJsonObject &json)
{
    DashboardModuleUpdate out;
    const std::optional<QString> module = chat_json::optText(json, QStringLiteral("module"), kRecord);
    const std::optional<QJsonObject> data = widget_json::optObject(json, QStringLiteral("data"), kRecord);
    const std::optional<QString> computedAt = chat_json::optText(json, QStringLiteral("computedAt"), kRecord);
    // This tests only whether the three values are there, and one message covers them all, so it
    // does not tell which key was absent.
    if (!module || !data || !computedAt)
        throw JsonRecordError(QLatin1String(kRecord) +
                              QStringLiteral(": \"module\", \"data\" and \"computedAt\" are required"));
    // Parsed with its zone: a UTC time stays UTC, an offset stays that offset.
    QDateTime time = QDateTime::fromString(*computedAt, Qt::ISODateWithMs);
    // QDateTime::fromString reports bad text through an invalid value, not an error, so without
    // this check an invalid time would be stored.
    if (!time.isValid())
        throw JsonRecordError(QLatin1String(kRecord) +
                              QStringLiteral(": \"computedAt\" is not an ISO-8601 date-time: ") + *computedAt);
    out.module = *module;
    out.shapeId = chat_json::optText(json, QStringLiteral("shapeId"), kRecord);
    out.data = *data;
    out.hash = chat_json::text(json, QStringLiteral("hash"), kRecord);
    out.computedAt = std::move(time);
    return out;
}

} // namespace solmek
