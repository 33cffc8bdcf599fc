#include "models/onboarding/rules_plan.h"

#include "models/onboarding/onboarding_plan_json.h"

namespace solmek {

using namespace plan_json;

RulesPlanFlagRow RulesPlanFlagRow::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "RulesPlanFlagRow";
    RulesPlanFlagRow r;
    r.key = text(json, QStringLiteral("key"), record);
    r.condition = text(json, QStringLiteral("condition"), record);
    r.matters = text(json, QStringLiteral("matters"), record, QStringLiteral("routine"));
    r.streams = strings(json, QStringLiteral("streams"), record);
    r.action = text(json, QStringLiteral("action"), record);
    r.selected = boolean(json, QStringLiteral("selected"), record, true);
    return r;
}

OrderedJson RulesPlanFlagRow::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("key"), key)
        .insert(QStringLiteral("condition"), condition)
        .insert(QStringLiteral("matters"), matters)
        .insert(QStringLiteral("streams"), QJsonArray::fromStringList(streams))
        .insert(QStringLiteral("action"), action)
        .insert(QStringLiteral("selected"), selected);
    return out;
}

RulesPlanSkipRow RulesPlanSkipRow::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "RulesPlanSkipRow";
    RulesPlanSkipRow r;
    r.key = text(json, QStringLiteral("key"), record);
    r.condition = text(json, QStringLiteral("condition"), record);
    r.streams = strings(json, QStringLiteral("streams"), record);
    r.selected = boolean(json, QStringLiteral("selected"), record, true);
    return r;
}

OrderedJson RulesPlanSkipRow::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("key"), key)
        .insert(QStringLiteral("condition"), condition)
        .insert(QStringLiteral("streams"), QJsonArray::fromStringList(streams))
        .insert(QStringLiteral("selected"), selected);
    return out;
}

RulesPlanData RulesPlanData::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "RulesPlanData";
    RulesPlanData d;
    d.floorLabels = strings(json, QStringLiteral("floorLabels"), record);
    d.flag = records<RulesPlanFlagRow>(json, QStringLiteral("flag"), record);
    d.skip = records<RulesPlanSkipRow>(json, QStringLiteral("skip"), record);
    const QJsonValue judge = json.value(QLatin1String("judge"));
    if (judge.isObject())
        d.judgeText = text(judge.toObject(), QStringLiteral("text"), "RulesPlanJudge");
    d.committedAt = optText(json, QStringLiteral("committedAt"), record);
    d.degraded = boolean(json, QStringLiteral("degraded"), record, false);
    return d;
}

CommitRulesPlanResult CommitRulesPlanResult::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "CommitRulesPlanResult";
    (void)list(json, QStringLiteral("decisionIds"), record, Lists::strict);
    expectNumber(json, QStringLiteral("flagMinted"), record);
    expectNumber(json, QStringLiteral("skipMinted"), record);
    expectBool(json, QStringLiteral("judgeMinted"), record);
    return {text(json, QStringLiteral("committedAt"), record)};
}

} // namespace solmek
