/*
 * Adds a strategy step and a plan-sheets step to the walks that already have opening steps, and
 * hands back the callback that moves a walk on. The sheets step and the callback share one
 * approval flag, so an approval under one account marks that step as passed for every walk.
 */
#include "onboarding_plan_walk.h"

#include "onboarding_connect_routes.h"

#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

OnboardingWalk::Substep planStep(const QString &module, const QString &title)
{
    return {QJsonObject{{u"moduleId"_s, module},
                        {u"substepId"_s, module},
                        {u"kind"_s, u"meta"_s},
                        {u"title"_s, title},
                        {u"config"_s, QJsonObject()}},
            {}};
}

} // namespace

std::function<void(const FakeRequest &, const QString &module)> addOnboardingPlanSteps(const OnboardingWalks &walks)
{
    // The sheets are the run's, not the walk's: once all are approved they stay so.
    const auto sheetsApproved = std::make_shared<bool>(false);
    for (const auto &walk : walks) {
        // A walk with no opening steps is left untouched, closing list included.
        if (!walk || walk->opening.isEmpty())
            continue;
        walk->opening.append(planStep(u"strategize"_s, u"How we get there"_s));
        OnboardingWalk::Substep sheets = planStep(u"plan-sheets"_s, u"My plans"_s);
        sheets.passed = [sheetsApproved] { return *sheetsApproved; };
        walk->closing.append(sheets);
    }
    return [walks, sheetsApproved](const FakeRequest &r, const QString &module) {
        // The flag is set before the header check, so an approval counts even when the request
        // carries no bearer token.
        if (module == u"plan-sheets"_s)
            *sheetsApproved = true;
        const QString authorization = r.header(u"Authorization"_s);
        if (!authorization.startsWith(u"Bearer "_s))
            return;
        if (const std::shared_ptr<OnboardingWalk> walk = walks.value(authorization.mid(7)))
            moveWalkPast(*walk, module);
    };
}

} // namespace solmek::test
