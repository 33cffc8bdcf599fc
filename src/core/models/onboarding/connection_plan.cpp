#include "models/onboarding/connection_plan.h"

#include "models/json_text.h"

#include <QJsonArray>

namespace solmek {

namespace {

QString text(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key))).value_or(QString());
}

QList<ConnectionPlanRow> rows(const QJsonObject &buckets, const char *key)
{
    QList<ConnectionPlanRow> out;
    for (const QJsonValue &row : buckets.value(QLatin1String(key)).toArray()) {
        if (row.isObject())
            out.append(ConnectionPlanRow::fromJson(row.toObject()));
    }
    return out;
}

} // namespace

ConnectVia ConnectVia::fromJson(const QJsonObject &json) { return {text(json, "provider"), text(json, "product")}; }

ConnectionPlanRow ConnectionPlanRow::fromJson(const QJsonObject &json)
{
    ConnectionPlanRow r;
    r.provider = text(json, "provider");
    r.displayName = text(json, "displayName");
    r.why = text(json, "why");
    for (const QJsonValue &id : json.value(QLatin1String("forGoalIds")).toArray()) {
        if (id.isString())
            r.forGoalIds.append(id.toString());
    }
    const QJsonValue via = json.value(QLatin1String("connectVia"));
    if (via.isObject())
        r.connectVia = ConnectVia::fromJson(via.toObject());
    r.setupRoute = textOrNone(json.value(QLatin1String("setupRoute")));
    r.assisted = json.value(QLatin1String("assisted")).toBool(false);
    r.assistedCategory = textOrNone(json.value(QLatin1String("assistedCategory")));
    r.requested = json.value(QLatin1String("requested")).toBool(false);
    return r;
}

NoConnectionNeededEntry NoConnectionNeededEntry::fromJson(const QJsonObject &json)
{
    return {text(json, "goalId"), text(json, "note")};
}

ConnectionPlanResponse ConnectionPlanResponse::fromJson(const QJsonObject &json)
{
    ConnectionPlanResponse plan;
    const QJsonObject buckets = json.value(QLatin1String("buckets")).toObject();
    plan.connected = rows(buckets, "connected");
    plan.needed = rows(buckets, "needed");
    plan.optional = rows(buckets, "optional");
    for (const QJsonValue &entry : json.value(QLatin1String("noConnectionNeeded")).toArray()) {
        if (entry.isObject())
            plan.noConnectionNeeded.append(NoConnectionNeededEntry::fromJson(entry.toObject()));
    }
    plan.derivedAt = text(json, "derivedAt");
    plan.degraded = json.value(QLatin1String("degraded")).toBool(false);
    return plan;
}

QJsonObject ConnectionPlanAck::toJson() const
{
    QJsonObject out;
    if (!skippedProviders.isEmpty())
        out.insert(QStringLiteral("skippedProviders"), QJsonArray::fromStringList(skippedProviders));
    if (!choices.isEmpty()) {
        QJsonObject map;
        for (auto it = choices.cbegin(); it != choices.cend(); ++it)
            map.insert(it.key(), it.value());
        out.insert(QStringLiteral("choices"), map);
    }
    return out;
}

} // namespace solmek
