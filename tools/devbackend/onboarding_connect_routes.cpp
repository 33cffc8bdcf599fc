#include "onboarding_connect_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

const QStringList kWalk{u"connect"_s, u"conditional-connect"_s, u"connection-plan"_s};
constexpr int kStepsBefore = 3; // the steps of the walk before these
constexpr int kStepsAfter = 4;

struct WalkState {
    int step = 0; // index into kWalk; kWalk.size(): nothing left
    QString linkedInPage;
    QSet<QString> requested;
    QList<QJsonObject> commits;
};

QJsonObject gap(const QString &provider, const QString &rationale, const QStringList &types)
{
    return {{u"provider"_s, provider},
            {u"rationale"_s, rationale},
            {u"achievementTypes"_s, QJsonArray::fromStringList(types)}};
}

QJsonArray gaps(const WalkState &state)
{
    QJsonObject workspace = gap(u"google_workspace"_s, u"Reads the orders that arrive by e-mail."_s,
                                {u"lead_gen"_s, u"customer-support"_s, u"sales"_s});
    workspace.insert(u"satisfyGroup"_s, u"mail"_s);
    QJsonObject microsoft = gap(u"microsoft"_s, u"Or the Outlook inbox, if the orders land there."_s, {u"lead_gen"_s});
    microsoft.insert(u"satisfyGroup"_s, u"mail"_s);
    QJsonObject erp = gap(u"assisted:erp"_s, u"Stock levels for the spring plates."_s, {u"inventory_watch"_s});
    erp.insert(u"mode"_s, u"assisted"_s);
    erp.insert(u"category"_s, u"erp"_s);
    erp.insert(u"displayName"_s, u"Your stock system"_s);
    erp.insert(u"requested"_s, state.requested.contains(u"erp"_s));
    return {workspace, microsoft, erp};
}

QJsonObject planRow(const QString &provider, const QString &name, const QString &why, const QStringList &goals)
{
    return {{u"provider"_s, provider},
            {u"displayName"_s, name},
            {u"why"_s, why},
            {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
}

QJsonObject plan(const WalkState &state)
{
    const QString plates = u"goal-spring-plates"_s;
    const QString wholesale = u"goal-wholesale-cafes"_s;
    QJsonObject linkedin = planRow(u"linkedin"_s, u"LinkedIn"_s, u"Where the cafe owners read you."_s, {wholesale});
    QJsonObject business = planRow(u"google_business_profile"_s, u"Google Business Profile"_s,
                                   u"Reviews and questions from people nearby."_s, {plates});
    business.insert(u"connectVia"_s, QJsonObject{{u"provider"_s, u"google"_s}, {u"product"_s, u"google_business"_s}});
    QJsonObject books =
        planRow(u"zoho_books"_s, u"Zoho Books"_s, u"So I can see which invoices are paid."_s, {wholesale});
    books.insert(u"connectVia"_s, QJsonObject{{u"provider"_s, u"zoho"_s}, {u"product"_s, u"zoho_books"_s}});
    QJsonObject razorpay = planRow(u"razorpay"_s, u"Razorpay"_s, QString(), {plates, wholesale});
    QJsonObject pos = planRow(u"assisted:pos"_s, u"Shop till"_s, u"Counter sales of the plates."_s, {plates});
    pos.insert(u"assisted"_s, true);
    pos.insert(u"requested"_s, state.requested.contains(u"pos"_s));
    QJsonObject apps =
        planRow(u"app_store_connect"_s, u"App Store Connect"_s, u"Reviews of the ordering app."_s, {plates});
    apps.insert(u"setupRoute"_s, u"/settings/connectors/app-store-connect"_s);
    const QJsonObject instagram =
        planRow(u"instagram"_s, u"Instagram"_s, u"Photos of the plates do well here."_s, {plates});
    return {{u"buckets"_s, QJsonObject{{u"connected"_s, QJsonArray{linkedin}},
                                       {u"needed"_s, QJsonArray{business, books, pos, razorpay}},
                                       {u"optional"_s, QJsonArray{instagram, apps}}}},
            {u"noConnectionNeeded"_s,
             QJsonArray{QJsonObject{{u"goalId"_s, plates}, {u"note"_s, u"The launch calendar is already set up."_s}}}},
            {u"derivedAt"_s, u"2026-12-28T09:00:00Z"_s},
            {u"degraded"_s, false}};
}

} // namespace

void installOnboardingConnectRoutes(FakeBackend &backend, OnboardingConnectSwitches switches)
{
    const auto state = std::make_shared<WalkState>();
    // The walk moves past `module` when it is the current step.
    const auto advancePast = [state](const QString &module) {
        if (state->step < kWalk.size() && kWalk.at(state->step) == module)
            ++state->step;
    };

    backend.on(u"GET"_s, u"/onboarding/state"_s, [state, switches](const FakeRequest &) {
        const QJsonObject progress{{u"completed"_s, kStepsBefore + state->step},
                                   {u"total"_s, kStepsBefore + int(kWalk.size()) + kStepsAfter}};
        if (state->step >= kWalk.size())
            return FakeResponse::json(QJsonObject{{u"currentSubstep"_s, QJsonValue()}, {u"progress"_s, progress}});
        const QString module = kWalk.at(state->step);
        QJsonObject config;
        if (module == u"conditional-connect"_s)
            config.insert(u"gaps"_s, switches.noGaps ? QJsonArray() : gaps(*state));
        const QJsonObject current{{u"moduleId"_s, module},
                                  {u"substepId"_s, module == u"conditional-connect"_s ? u"pick"_s : module},
                                  {u"kind"_s, u"meta"_s},
                                  {u"config"_s, config}};
        return FakeResponse::json(QJsonObject{{u"currentSubstep"_s, current}, {u"progress"_s, progress}});
    });
    backend.on(u"GET"_s, u"/onboarding/persona-connections"_s, [](const FakeRequest &) {
        const auto entry = [](const QString &provider, const QJsonValue &requirement, bool recommended,
                              const QString &rationale) {
            QJsonObject o{{u"provider"_s, provider}, {u"recommended"_s, recommended}};
            if (!requirement.isNull())
                o.insert(u"requirement"_s, requirement);
            if (!rationale.isEmpty())
                o.insert(u"rationale"_s, rationale);
            return o;
        };
        const QJsonObject professional{{u"atLeastOneOf"_s, u"professional"_s}};
        const QJsonArray connections{
            entry(u"instagram"_s, u"required"_s, false, u"Where your customers see the plates first."_s),
            entry(u"linkedin"_s, professional, false, u"Your posts for the wholesale buyers."_s),
            entry(u"linkedinCommunity"_s, professional, false, QString()),
            entry(u"twitter"_s, QJsonValue(), true, u"Quick news from the bakery."_s),
            entry(u"youtube"_s, QJsonValue(), false, QString()),
            entry(u"reddit"_s, QJsonValue(), true, QString()),
        };
        return FakeResponse::json(QJsonObject{{u"connections"_s, connections}});
    });
    backend.on(u"POST"_s, u"/onboarding/scrape/trigger"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"started"_s, true}});
    });
    const QJsonArray pages{
        QJsonObject{{u"slug"_s, u"harbour-bakery"_s}, {u"displayName"_s, u"Harbour Bakery"_s}, {u"isCompany"_s, true}},
        QJsonObject{{u"slug"_s, u"harbour-bakery-catering"_s},
                    {u"displayName"_s, u"Harbour Bakery Catering"_s},
                    {u"isCompany"_s, true}},
        QJsonObject{{u"slug"_s, u"maya-okafor"_s}, {u"displayName"_s, u"Maya Okafor"_s}, {u"isCompany"_s, false}},
    };
    backend.on(u"GET"_s, u"/onboarding/linkedin/companies"_s, [state, pages](const FakeRequest &) {
        QJsonObject body{{u"options"_s, pages}, {u"needsSelection"_s, state->linkedInPage.isEmpty()}};
        if (!state->linkedInPage.isEmpty())
            body.insert(u"target"_s, state->linkedInPage);
        return FakeResponse::json(body);
    });
    backend.on(u"POST"_s, u"/onboarding/linkedin/select-company"_s, [state, pages](const FakeRequest &r) {
        const QString slug = r.jsonObject().value(u"slug"_s).toString();
        for (const QJsonValue &page : pages) {
            if (page.toObject().value(u"slug"_s).toString() == slug) {
                state->linkedInPage = slug;
                return FakeResponse::json(QJsonObject{{u"slug"_s, slug}});
            }
        }
        return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Unknown LinkedIn page"_s}});
    });
    backend.on(u"POST"_s, u"/onboarding/substep/:module/:substep/commit"_s,
               [state, switches, advancePast](const FakeRequest &r) {
                   const QString module = r.param(u"module"_s);
                   state->commits.append(r.jsonObject());
                   advancePast(module);
                   // Behind the switch the empty commit fails, yet the walk has moved on: the walker
                   // must not come straight back to a step that leaves at once.
                   if (switches.noGaps && module == u"conditional-connect"_s)
                       return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Commit store unavailable"_s}});
                   return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
               });
    backend.on(u"POST"_s, u"/onboarding/assisted-connect"_s, [state](const FakeRequest &r) {
        const QString category = r.jsonObject().value(u"category"_s).toString();
        if (category.isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"category is required"_s}});
        state->requested.insert(category);
        return FakeResponse::json(QJsonObject{{u"requested"_s, true}});
    });
    backend.on(u"POST"_s, u"/onboarding/walker/back"_s, [state](const FakeRequest &) {
        if (state->step == 0)
            return FakeResponse::empty(204);
        --state->step;
        return FakeResponse::json(QJsonObject{{u"moved"_s, true}});
    });
    backend.on(u"GET"_s, u"/onboarding/connection-plan"_s, [state, switches](const FakeRequest &) {
        if (switches.planNoGoals)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Pick goals first"_s}});
        return FakeResponse::json(QJsonObject{{u"data"_s, plan(*state)}});
    });
    backend.on(u"POST"_s, u"/onboarding/connection-plan/ack"_s, [state, advancePast](const FakeRequest &r) {
        state->commits.append(r.jsonObject());
        advancePast(u"connection-plan"_s);
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonObject{{u"ackedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}}}});
    });
    backend.on(u"GET"_s, u"/goals"_s, [](const FakeRequest &) {
        const QJsonArray goals{
            QJsonObject{{u"id"_s, u"goal-spring-plates"_s},
                        {u"name"_s, u"Sell 600 spring plates in the launch week"_s}},
            QJsonObject{{u"id"_s, u"goal-wholesale-cafes"_s}, {u"name"_s, u"Win three wholesale cafe accounts"_s}},
        };
        return FakeResponse::json(QJsonObject{{u"data"_s, goals}});
    });
}

} // namespace solmek::test
