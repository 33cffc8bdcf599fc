// The three onboarding connect pages loaded, loading and failed, over answers of a fake backend
// in this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/connections/onboarding_conditional_connect_page.h"
#include "features/connections/onboarding_connect_page.h"
#include "features/connections/onboarding_connection_plan_page.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Handlers read the mode when a request arrives, not when they are registered, so one backend can
// serve all three states. It must be set before the page sends its first read.
enum class Mode { loaded, loading, failed };
Mode g_mode = Mode::loaded;
// One minute in milliseconds: long enough that a loading page is still waiting when it is drawn.
constexpr int kNeverMs = 60000;

// Only the routes that return through here follow the mode: the persona connections, the
// onboarding state and the connection plan. The others answer at once in every mode, so a failed
// or loading page is stuck on its main read alone.
FakeResponse answer(const QJsonValue &body)
{
    if (g_mode == Mode::loading)
        return FakeResponse::json(body).withDelay(kNeverMs);
    if (g_mode == Mode::failed)
        return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Service unavailable"_s}});
    return FakeResponse::json(body);
}

// One entry of a connection plan bucket. An empty `why` still leaves its key in the row, as an
// empty string, and `goals` carries the ids that the /goals route also lists.
QJsonObject row(const QString &provider, const QString &name, const QString &why, const QStringList &goals)
{
    return {{u"provider"_s, provider},
            {u"displayName"_s, name},
            {u"why"_s, why},
            {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
}

// Built on the first call and kept for the life of the application; the routes are registered just
// once. What differs between shots comes from g_mode, so nothing has to be registered again.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // These two providers count as connected in every mode. The persona list and the gaps below
    // name linkedin too, so those pages show a provider that is already connected.
    backend->on(u"GET"_s, u"/oauth/connections"_s, [](const FakeRequest &) {
        QJsonArray list;
        for (const char *p : {"linkedin", "facebook"})
            list.append(QJsonObject{{u"provider"_s, QString::fromLatin1(p)}, {u"connected"_s, true}});
        return FakeResponse::json(QJsonObject{{u"data"_s, list}});
    });
    backend->on(u"GET"_s, u"/oauth/product-connections"_s, [](const FakeRequest &) {
        const QJsonArray list{QJsonObject{{u"product"_s, u"meta_instagram"_s}, {u"connected"_s, true}}};
        return FakeResponse::json(QJsonObject{{u"data"_s, list}});
    });
    // The five entries cover the forms a requirement can take: the plain string `required`, an
    // object naming a group, a `recommended` flag with no requirement, and nothing but a provider.
    // Both entries with `pro` share the group `professional`, and linkedin, one of them, is
    // already connected. Two of the entries have a rationale and three have none.
    backend->on(u"GET"_s, u"/onboarding/persona-connections"_s, [](const FakeRequest &) {
        const QJsonObject pro{{u"atLeastOneOf"_s, u"professional"_s}};
        const QJsonArray list{
            QJsonObject{{u"provider"_s, u"instagram"_s},
                        {u"requirement"_s, u"required"_s},
                        {u"rationale"_s, u"Where your customers see the plates first."_s}},
            QJsonObject{{u"provider"_s, u"linkedin"_s},
                        {u"requirement"_s, pro},
                        {u"rationale"_s, u"Your posts for the wholesale buyers."_s}},
            QJsonObject{{u"provider"_s, u"linkedinCommunity"_s}, {u"requirement"_s, pro}},
            QJsonObject{{u"provider"_s, u"twitter"_s}, {u"recommended"_s, true}},
            QJsonObject{{u"provider"_s, u"youtube"_s}},
        };
        return answer(QJsonObject{{u"connections"_s, list}});
    });
    // Asks for a selection among three options. The last one leaves out `isCompany`, so the page
    // also has to deal with an entry where the flag is absent instead of false.
    backend->on(u"GET"_s, u"/onboarding/linkedin/companies"_s, [](const FakeRequest &) {
        const QJsonArray options{
            QJsonObject{{u"slug"_s, u"harbour"_s}, {u"displayName"_s, u"Harbour Bakery"_s}, {u"isCompany"_s, true}},
            QJsonObject{
                {u"slug"_s, u"catering"_s}, {u"displayName"_s, u"Harbour Bakery Catering"_s}, {u"isCompany"_s, true}},
            QJsonObject{{u"slug"_s, u"maya"_s}, {u"displayName"_s, u"Maya Okafor"_s}},
        };
        return FakeResponse::json(QJsonObject{{u"needsSelection"_s, true}, {u"options"_s, options}});
    });
    backend->on(u"POST"_s, u"/onboarding/scrape/trigger"_s,
                [](const FakeRequest &) { return FakeResponse::json(QJsonObject{}); });
    // The gaps sit deep in the answer, under currentSubstep, config and gaps. The first two share
    // the satisfyGroup `mail`, so they are alternatives for one need; the third is a provider the
    // connections route reports as connected, and the last is an assisted one with a display name
    // of its own. Progress stands at 4 of 9.
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        QJsonObject erp{{u"provider"_s, u"assisted:erp"_s},
                        {u"mode"_s, u"assisted"_s},
                        {u"category"_s, u"erp"_s},
                        {u"displayName"_s, u"Your stock system"_s},
                        {u"rationale"_s, u"Stock levels for the spring plates."_s}};
        const QJsonArray gaps{
            QJsonObject{{u"provider"_s, u"google_workspace"_s},
                        {u"satisfyGroup"_s, u"mail"_s},
                        {u"rationale"_s, u"Reads the orders that arrive by e-mail."_s},
                        {u"achievementTypes"_s, QJsonArray{u"lead_gen"_s, u"customer-support"_s, u"sales"_s}}},
            QJsonObject{{u"provider"_s, u"microsoft"_s}, {u"satisfyGroup"_s, u"mail"_s}},
            QJsonObject{{u"provider"_s, u"linkedin"_s}, {u"rationale"_s, u"Posts for the wholesale buyers."_s}},
            erp,
        };
        const QJsonObject state{{u"currentSubstep"_s, QJsonObject{{u"moduleId"_s, u"conditional-connect"_s},
                                                                  {u"config"_s, QJsonObject{{u"gaps"_s, gaps}}}}},
                                {u"progress"_s, QJsonObject{{u"completed"_s, 4}, {u"total"_s, 9}}}};
        return answer(state);
    });
    backend->on(u"GET"_s, u"/onboarding/connection-plan"_s, [](const FakeRequest &) {
        // These two ids have to match the ones in the /goals answer below, as the rows refer to
        // goals by id and hold no goal names.
        const QString plates = u"g-plates"_s;
        const QString cafes = u"g-cafes"_s;
        QJsonObject pos = row(u"assisted:pos"_s, u"Shop till"_s, u"Counter sales of the plates."_s, {plates});
        // Added afterwards because row() writes only the four keys common to all entries.
        pos.insert(u"assisted"_s, true);
        // The buckets mix rows with and without a reason, and the razorpay row serves both goals
        // while the others serve one, so single and multiple goals both appear.
        const QJsonObject buckets{
            {u"connected"_s, QJsonArray{row(u"linkedin"_s, u"LinkedIn"_s, QString(), {cafes})}},
            {u"needed"_s,
             QJsonArray{row(u"google_business_profile"_s, u"Google Business Profile"_s,
                            u"Reviews and questions from people nearby."_s, {plates}),
                        row(u"zoho_books"_s, u"Zoho Books"_s, u"So I can see which invoices are paid."_s, {cafes}),
                        row(u"razorpay"_s, u"Razorpay"_s, QString(), {plates, cafes}), pos}},
            {u"optional"_s,
             QJsonArray{row(u"instagram"_s, u"Instagram"_s, u"Photos of the plates do well here."_s, {plates})}}};
        const QJsonObject data{
            {u"buckets"_s, buckets},
            {u"noConnectionNeeded"_s,
             QJsonArray{QJsonObject{{u"goalId"_s, plates}, {u"note"_s, u"The launch calendar is already set up."_s}}}}};
        return answer(QJsonObject{{u"data"_s, data}});
    });
    // Answers in every mode, even when the plan itself fails or hangs.
    backend->on(u"GET"_s, u"/goals"_s, [](const FakeRequest &) {
        const QJsonArray goals{
            QJsonObject{{u"id"_s, u"g-plates"_s}, {u"name"_s, u"Sell 600 spring plates"_s}},
            QJsonObject{{u"id"_s, u"g-cafes"_s}, {u"name"_s, u"Win three cafe accounts"_s}},
        };
        return FakeResponse::json(QJsonObject{{u"data"_s, goals}});
    });
    return *backend;
}

// Sets the mode and the hosts before it constructs the page, so that reads sent from the
// constructor already meet the right answers. The page type is a template argument because the
// three pages are built alike, without arguments.
template <typename Page>
QWidget *page(QWidget *window, Mode mode)
{
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    // The page has 700 ms to send its reads to the fake backend. A request already sent keeps its
    // address, so the delayed answers of the loading mode are not affected by the change.
    QTimer::singleShot(700, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1100, 1200);
    return new Page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-connect", [](QWidget *w) { return page<OnboardingConnectPage>(w, Mode::loaded); }, QSize(1100, 1200),
    800);
SOLMEK_SHOT(
    "onboarding-connect-loading", [](QWidget *w) { return page<OnboardingConnectPage>(w, Mode::loading); },
    QSize(1100, 700), 400);
SOLMEK_SHOT(
    "onboarding-connect-failed", [](QWidget *w) { return page<OnboardingConnectPage>(w, Mode::failed); },
    QSize(1100, 700), 800);
SOLMEK_SHOT(
    "onboarding-conditional-connect",
    [](QWidget *w) { return page<OnboardingConditionalConnectPage>(w, Mode::loaded); }, QSize(1100, 1000), 800);
SOLMEK_SHOT(
    "onboarding-conditional-connect-loading",
    [](QWidget *w) { return page<OnboardingConditionalConnectPage>(w, Mode::loading); }, QSize(1100, 700), 400);
SOLMEK_SHOT(
    "onboarding-conditional-connect-failed",
    [](QWidget *w) { return page<OnboardingConditionalConnectPage>(w, Mode::failed); }, QSize(1100, 700), 800);
SOLMEK_SHOT(
    "onboarding-connection-plan", [](QWidget *w) { return page<OnboardingConnectionPlanPage>(w, Mode::loaded); },
    QSize(1100, 1200), 800);
SOLMEK_SHOT(
    "onboarding-connection-plan-loading",
    [](QWidget *w) { return page<OnboardingConnectionPlanPage>(w, Mode::loading); }, QSize(1100, 900), 400);
SOLMEK_SHOT(
    "onboarding-connection-plan-failed", [](QWidget *w) { return page<OnboardingConnectionPlanPage>(w, Mode::failed); },
    QSize(1100, 700), 800);

} // namespace solmek::shots
