#include "models/onboarding/review_plan.h"

#include "models/onboarding/onboarding_plan_json.h"

namespace solmek {

using namespace plan_json;

namespace {

int goalCount(const QJsonObject &json, const char *record)
{
    // A JSON integer; a fraction fails the read.
    return chat_json::optInt(json, QStringLiteral("goalCount"), record).value_or(0);
}

QJsonObject objectOrEmpty(const QJsonObject &json, const char *key)
{
    return json.value(QLatin1String(key)).toObject();
}

} // namespace

ReviewPlanRow ReviewPlanRow::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "ReviewPlanRow";
    ReviewPlanRow r;
    r.goalId = text(json, QStringLiteral("goalId"), record);
    r.goalName = text(json, QStringLiteral("goalName"), record);
    r.lane = text(json, QStringLiteral("lane"), record, QStringLiteral("WATCH"));
    r.line = text(json, QStringLiteral("line"), record);
    r.cron = text(json, QStringLiteral("cron"), record, QStringLiteral("0 8 * * 1"));
    r.strategyId = optText(json, QStringLiteral("strategyId"), record);
    return r;
}

ReviewMoments ReviewMoments::defaults()
{
    ReviewMoments m;
    m.instantAlerts = true;
    return m;
}

ReviewMoments ReviewMoments::fromJson(const QJsonObject &json)
{
    ReviewMoments m;
    m.morningNote = isTrue(json, QStringLiteral("morningNote"));
    const QJsonObject weekly = objectOrEmpty(json, "weeklyReview");
    m.weeklyReview.day = text(weekly, QStringLiteral("day"), "WeeklyReview", QStringLiteral("Monday"));
    m.weeklyReview.enabled = isTrue(weekly, QStringLiteral("enabled"));
    m.weeklyReview.goalCount = goalCount(weekly, "WeeklyReview");
    const QJsonObject monthly = objectOrEmpty(json, "monthly");
    m.monthly.enabled = isTrue(monthly, QStringLiteral("enabled"));
    m.monthly.goalCount = goalCount(monthly, "MonthlyReview");
    m.contentDraftDays =
        strings(objectOrEmpty(json, "contentDrafts"), QStringLiteral("days"), "ContentDrafts", Lists::lenient);
    m.instantAlerts = isTrue(json, QStringLiteral("instantAlerts"));
    return m;
}

ReviewPlanResponse ReviewPlanResponse::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "ReviewPlanResponse";
    ReviewPlanResponse r;
    r.rows = records<ReviewPlanRow>(json, QStringLiteral("rows"), record, Lists::lenient);
    const QJsonValue moments = json.value(QLatin1String("moments"));
    r.moments = moments.isObject() ? ReviewMoments::fromJson(moments.toObject()) : ReviewMoments::defaults();
    r.blockers = strings(json, QStringLiteral("blockers"), record, Lists::lenient);
    r.activated = isTrue(json, QStringLiteral("activated"));
    r.activatedAt = optText(json, QStringLiteral("activatedAt"), record);
    return r;
}

ActivateResult ActivateResult::fromJson(const QJsonObject &json)
{
    return {isTrue(json, QStringLiteral("activated")), text(json, QStringLiteral("activatedAt"), "ActivateResult")};
}

} // namespace solmek
