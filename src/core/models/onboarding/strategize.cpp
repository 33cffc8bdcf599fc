#include "models/onboarding/strategize.h"

#include "models/onboarding/onboarding_plan_json.h"

namespace solmek {

using namespace plan_json;

StrategizeGoalEntry StrategizeGoalEntry::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "StrategizeGoalEntry";
    StrategizeGoalEntry e;
    e.goalId = text(json, QStringLiteral("goalId"), record);
    e.goalName = text(json, QStringLiteral("goalName"), record);
    e.category = text(json, QStringLiteral("category"), record);
    e.sessionStatus = text(json, QStringLiteral("sessionStatus"), record, QStringLiteral("not_started"));
    e.conversationId = optText(json, QStringLiteral("conversationId"), record);
    expectText(json, QStringLiteral("strategyId"), record);
    return e;
}

StartSessionResult StartSessionResult::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "StartSessionResult";
    expectText(json, QStringLiteral("strategyId"), record);
    expectText(json, QStringLiteral("sessionStatus"), record);
    expectBool(json, QStringLiteral("existing"), record);
    return {text(json, QStringLiteral("conversationId"), record)};
}

} // namespace solmek
