/*
 * Reads the proposed watch plan and the reply to a commit, and writes the rows the user commits. A
 * plan is read from the top down: the response reads its sections, each section its rows, and each
 * row its cadence options. Every reader passes its own record name to the shared helpers along
 * with the key.
 */
#include "models/onboarding/watch_plan.h"

#include "models/onboarding/onboarding_plan_json.h"

namespace solmek {

using namespace plan_json;

CadenceOption CadenceOption::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "CadenceOption";
    // Both fields are set here, so the header's initial value does not apply; the 360 is repeated
    // and must be kept in step with it.
    return {text(json, QStringLiteral("label"), record), truncated(json, QStringLiteral("value"), record, 360)};
}

WatchTableRow WatchTableRow::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WatchTableRow";
    WatchTableRow r;
    r.candidateId = optText(json, QStringLiteral("candidateId"), record);
    r.label = text(json, QStringLiteral("label"), record);
    r.identifier = text(json, QStringLiteral("identifier"), record);
    r.rationale = text(json, QStringLiteral("rationale"), record);
    r.defaultCadenceMinutes = truncated(json, QStringLiteral("defaultCadenceMinutes"), record, 360);
    r.cadenceOptions = records<CadenceOption>(json, QStringLiteral("cadenceOptions"), record);
    r.forGoalIds = strings(json, QStringLiteral("forGoalIds"), record);
    return r;
}

WatchPlanSection WatchPlanSection::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WatchPlanSection";
    // The values fill the struct in declaration order. Key, title and kind are all strings, so a
    // swap would still compile.
    return {text(json, QStringLiteral("key"), record), text(json, QStringLiteral("title"), record),
            text(json, QStringLiteral("kind"), record), records<WatchTableRow>(json, QStringLiteral("rows"), record)};
}

AutomaticRow AutomaticRow::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "AutomaticRow";
    return {text(json, QStringLiteral("label"), record), optText(json, QStringLiteral("provider"), record)};
}

WatchPlanFailure WatchPlanFailure::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WatchPlanFailure";
    return {text(json, QStringLiteral("kind"), record), optText(json, QStringLiteral("reason"), record)};
}

WatchPlanResponse WatchPlanResponse::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WatchPlanResponse";
    WatchPlanResponse plan;
    const QString status = text(json, QStringLiteral("status"), record, QStringLiteral("warming"));
    // Read before the status check, so a plan that is still warming carries its failures too.
    plan.failures = records<WatchPlanFailure>(json, QStringLiteral("failures"), record);
    // With any other status, say "failed", the plan keeps its initial "warming" and isReady() is
    // false. Sections and the rest are not looked at then.
    if (status != QLatin1String("ready"))
        return plan;
    plan.status = status;
    plan.sections = records<WatchPlanSection>(json, QStringLiteral("sections"), record);
    plan.automatic = records<AutomaticRow>(json, QStringLiteral("automatic"), record);
    plan.timezone = optText(json, QStringLiteral("timezone"), record);
    plan.timezoneRegionLabel = optText(json, QStringLiteral("timezoneRegionLabel"), record);
    return plan;
}

OrderedJson WatchPlanCommitRow::toJson() const
{
    OrderedJson out = OrderedJson::object();
    // insert() returns the object itself, which allows the chain; the order of the calls is the
    // order of the keys sent.
    out.insert(QStringLiteral("kind"), kind).insert(QStringLiteral("identifier"), identifier);
    if (candidateId)
        out.insert(QStringLiteral("candidateId"), *candidateId);
    if (label)
        out.insert(QStringLiteral("label"), *label);
    // Tests whether a value is set, not whether it is non-zero, so a cadence of 0 would still be
    // sent.
    if (cadenceMinutes)
        out.insert(QStringLiteral("cadenceMinutes"), *cadenceMinutes);
    return out;
}

WatchPlanCommitResult WatchPlanCommitResult::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "WatchPlanCommitResult";
    return {text(json, QStringLiteral("committedAt"), record), optText(json, QStringLiteral("activatedAt"), record)};
}

} // namespace solmek
