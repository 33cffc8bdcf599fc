/*
 * Reads a connection plan into three buckets of rows plus the goals that need no connection, and
 * builds the acknowledgement as ordered JSON. ConnectionPlanResponse::fromJson drives the read and
 * passes each bucket to rows(), which makes one row per object. A text of the wrong kind in any
 * row ends the read of the whole plan, not just of that row.
 */
#include "models/onboarding/connection_plan.h"

#include "models/onboarding/onboarding_plan_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

// Lenient but for text: a text field holding another kind, or a "forGoalIds" that is not a
// list, fails the read; every other part of the wrong kind reads as its default.
constexpr const char *kRecord = "ConnectionPlan";

// The record name handed over is the same for every type read here, whether a row, a ConnectVia or
// an ack result.
QString text(const QJsonObject &json, const char *key) { return chat_json::text(json, QLatin1String(key), kRecord); }

std::optional<QString> optText(const QJsonObject &json, const char *key)
{
    return chat_json::optText(json, QLatin1String(key), kRecord);
}

QList<ConnectionPlanRow> rows(const QJsonObject &buckets, const char *key)
{
    QList<ConnectionPlanRow> out;
    // toArray() gives an empty list for an absent key or another kind, so the loop simply does not
    // run.
    for (const QJsonValue &row : buckets.value(QLatin1String(key)).toArray()) {
        if (row.isObject())
            out.append(ConnectionPlanRow::fromJson(row.toObject()));
    }
    return out;
}

} // namespace

// The braces fill the members in declaration order. Both are QString, so swapping them in the
// struct would still compile and mix up the values.
ConnectVia ConnectVia::fromJson(const QJsonObject &json) { return {text(json, "provider"), text(json, "product")}; }

ConnectionPlanRow ConnectionPlanRow::fromJson(const QJsonObject &json)
{
    ConnectionPlanRow r;
    r.provider = text(json, "provider");
    r.displayName = text(json, "displayName");
    r.why = text(json, "why");
    r.maturity = optText(json, "maturity");
    r.forGoalIds = plan_json::strings(json, QStringLiteral("forGoalIds"), kRecord);
    const QJsonValue via = json.value(QLatin1String("connectVia"));
    // Any object sets the optional; null, an absent key or another kind leaves it nullopt, which
    // keeps "no such route" apart from a route with empty texts.
    if (via.isObject())
        r.connectVia = ConnectVia::fromJson(via.toObject());
    r.setupRoute = optText(json, "setupRoute");
    // toBool() does not convert: 1 or "true" gives the default false, as for "requested" below.
    r.assisted = json.value(QLatin1String("assisted")).toBool(false);
    r.assistedCategory = optText(json, "assistedCategory");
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
    // If "buckets" is missing or not a map, this is an empty object and all three lists come out
    // empty.
    const QJsonObject buckets = json.value(QLatin1String("buckets")).toObject();
    plan.connected = rows(buckets, "connected");
    plan.needed = rows(buckets, "needed");
    plan.optional = rows(buckets, "optional");
    for (const QJsonValue &entry : json.value(QLatin1String("noConnectionNeeded")).toArray()) {
        if (entry.isObject())
            plan.noConnectionNeeded.append(NoConnectionNeededEntry::fromJson(entry.toObject()));
    }
    // The plan's own fields take their defaults when of another kind; only a row's texts are strict.
    plan.derivedAt = json.value(QLatin1String("derivedAt")).toString();
    plan.degraded = json.value(QLatin1String("degraded")).toBool(false);
    return plan;
}

OrderedJson ConnectionPlanAck::toJson() const
{
    OrderedJson out = OrderedJson::object();
    if (!skippedProviders.isEmpty())
        out.insert(QStringLiteral("skippedProviders"), QJsonArray::fromStringList(skippedProviders));
    if (!choices.isEmpty()) {
        // QMap iterates by ascending key, so the choices are inserted in the same sequence however
        // they were made: "b" then "a" still goes in as "a", "b".
        OrderedJson map = OrderedJson::object();
        for (auto it = choices.cbegin(); it != choices.cend(); ++it)
            map.insert(it.key(), it.value());
        out.insert(QStringLiteral("choices"), map);
    }
    return out;
}

ConnectionPlanAckResult ConnectionPlanAckResult::fromJson(const QJsonObject &json) { return {text(json, "ackedAt")}; }

} // namespace solmek
