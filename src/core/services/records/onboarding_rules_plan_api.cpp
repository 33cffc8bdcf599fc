/*
 * Loads the proposed rules plan and commits the edited one. Both calls first let raiseMapped turn
 * known statuses into typed exceptions, then require an object under "data" and parse it outside
 * the try, so a bad reply is not taken for a failed request. m_requests supplies the options for
 * both.
 */
#include "services/records/onboarding_rules_plan_api.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

namespace solmek {

OnboardingRulesPlanApi::OnboardingRulesPlanApi(const QObject *owner) : m_requests(owner) {}

QCoro::Task<RulesPlanData> OnboardingRulesPlanApi::getRulesPlan()
{
    QJsonValue reply;
    try {
        auto request = DioClient::instance().get(QStringLiteral("/onboarding/rules-plan"), m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        // The optional message is handed on as it is, so the exception itself has to deal with a
        // missing one; the commit below fills in a default for its 400.
        OnboardingPlanRequests::raiseMapped(
            e, {{409, [](const std::optional<QString> &message) { throw RulesPlanNoGoalsException(message); }}});
        throw;
    }
    // toObject() gives an empty object for any other type, so null, an array and an object without
    // "data" all end in the same error.
    const QJsonValue data = reply.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw OnboardingPlanError(QStringLiteral("Unexpected response from rules-plan."));
    const RulesPlanData plan = RulesPlanData::fromJson(data.toObject());
    co_return plan;
}

QCoro::Task<CommitRulesPlanResult>
OnboardingRulesPlanApi::commitRulesPlan(QList<RulesPlanFlagRow> flag, QString judgeText, QList<RulesPlanSkipRow> skip)
{
    // The judge text is nested one level down. Text "T" with no rows gives
    // {"flag":[],"skip":[],"judge":{"text":"T"}}.
    OrderedJson judge = OrderedJson::object();
    judge.insert(QStringLiteral("text"), judgeText);
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("flag"), OrderedJson::arrayOf(flag))
        .insert(QStringLiteral("skip"), OrderedJson::arrayOf(skip))
        .insert(QStringLiteral("judge"), judge);
    QJsonValue reply;
    try {
        auto request = DioClient::instance().post(QStringLiteral("/onboarding/rules-plan/commit"),
                                                  OnboardingPlanRequests::jsonBody(body), m_requests.options());
        const DioResponse response = co_await std::move(request);
        reply = response.data;
    } catch (const DioException &e) {
        OnboardingPlanRequests::raiseMapped(e, {{409, [](auto) { throw RulesPlanConflictException(); }},
                                                {400, [](const std::optional<QString> &message) {
                                                     throw RulesPlanValidationException(
                                                         message.value_or(QStringLiteral("Validation error")));
                                                 }}});
        // Statuses other than 409 and 400 leave as the original DioException, so callers must be
        // ready for that type too.
        throw;
    }
    const QJsonValue data = reply.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw OnboardingPlanError(QStringLiteral("Unexpected response from rules-plan commit."));
    const CommitRulesPlanResult result = CommitRulesPlanResult::fromJson(data.toObject());
    co_return result;
}

} // namespace solmek
