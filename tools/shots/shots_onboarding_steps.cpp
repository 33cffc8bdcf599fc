// The older step-card onboarding page: loading, the introduction (pre-filled, and with LinkedIn
// chosen), a step waiting to start, a step running with its substeps, a failed step with Retry
// and Skip, a skipped step, all steps closed, the load error and the options menu. Over answers
// of a fake backend in this process.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/onboarding/onboarding_page.h"
#include "features/onboarding/onboarding_platform_selection.h"
#include "kit/glyph_button.h"
#include "models/ordered_json.h"
#include "providers/onboarding_provider.h"
#include "services/http/data_cache.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Shows the step-card page in each of its states by answering its config, status and profile
// requests according to a mode string. page() sets the mode, drops the cached profile, makes sure
// the routes exist and only then creates the page. status() turns the mode into the step statuses,
// while the loading and error modes are handled in the routes themselves. Two shots go on to act
// on the page, and onceLoaded() holds that action back until the provider has finished loading.
constexpr int kNeverMs = 60000;
// Compared as text in status() and in the routes. A misspelt mode raises no error: it falls past
// every branch and yields a run in progress with no step statuses.
QString g_mode;

// One flag sets both the type and requiresUserInput, so a MANUAL step is one that asks for input
// and the two cannot disagree.
QJsonObject step(const QString &id, int order, const QString &title, const QString &description, const QString &icon,
                 bool input, bool skip)
{
    return {{u"id"_s, id},
            {u"order"_s, order},
            {u"title"_s, title},
            {u"description"_s, description},
            {u"icon"_s, icon},
            {u"type"_s, input ? u"MANUAL"_s : u"AUTOMATED"_s},
            {u"requiresUserInput"_s, input},
            {u"canSkip"_s, skip}};
}

// The ids are the keys status() reports under, so both have to change together. The introduction
// is the one step that cannot be skipped.
QJsonObject config()
{
    return {
        {u"steps"_s,
         QJsonArray{step(u"introduction"_s, 1, u"Introduce yourself"_s,
                         u"A few lines about you and where you post. I start from them."_s, u"person"_s, true, false),
                    step(u"research"_s, 2, u"Research"_s, u"I read what is public about you and your business."_s,
                         u"search"_s, false, true),
                    step(u"goals"_s, 3, u"Your goals"_s, u"What should the next three months bring?"_s, u"check"_s,
                         true, true),
                    step(u"news_feeds"_s, 4, u"News feeds"_s, u"The sources I watch for you every morning."_s,
                         u"news"_s, false, true)}}};
}

// An empty title or error leaves its key out instead of sending a blank string, so the page also
// meets substeps with nothing but a status.
QJsonObject substep(const QString &state, const QString &title = {}, const QString &error = {})
{
    QJsonObject out{{u"status"_s, state}};
    if (!title.isEmpty())
        out.insert(u"title"_s, title);
    if (!error.isEmpty())
        out.insert(u"error"_s, error);
    return out;
}

// The research's substeps in the order given: the client keeps the reply's written order.
OrderedJson substeps(const QList<std::pair<QString, QJsonObject>> &entries)
{
    // A QJsonObject would return its keys sorted, putting business_info ahead of
    // personal_background; the ordered type keeps them as listed.
    OrderedJson map = OrderedJson::object();
    for (const auto &[id, entry] : entries)
        map.insert(id, entry);
    return map;
}

// Collects the plain fields in a QJsonObject first and moves them into ordered JSON at the end,
// because only the research substeps depend on their order.
FakeResponse status()
{
    const QJsonObject introDone{{u"status"_s, u"COMPLETED"_s}, {u"message"_s, u"Thanks, that is a good start."_s}};
    QJsonObject steps;
    QString current;
    QJsonObject out{{u"overallStatus"_s, u"IN_PROGRESS"_s}};
    // Stays null unless a branch fills it, and that decides below whether the reply has a research
    // key at all.
    OrderedJson research;
    // Both modes get the same reply, with no step statuses; the LinkedIn shot differs only in what
    // is done to the page afterwards.
    if (g_mode == u"introduction"_s || g_mode == u"linkedin"_s) {
        out.insert(u"overallStatus"_s, u"NOT_STARTED"_s);
        current = u"introduction"_s;
    } else if (g_mode == u"pending"_s) {
        // The first three steps are closed and news_feeds has no entry, although it is the current
        // step. That absence is what makes it a step waiting to start.
        steps = {{u"introduction"_s, introDone},
                 {u"research"_s, QJsonObject{{u"status"_s, u"COMPLETED"_s}}},
                 {u"goals"_s, QJsonObject{{u"status"_s, u"SKIPPED"_s}}}};
        current = u"news_feeds"_s;
    } else if (g_mode == u"running"_s || g_mode == u"menu"_s) {
        // The menu shot opens over a running step, so it shares this reply. The last substep has a
        // status but no title.
        steps = {{u"introduction"_s, introDone}, {u"research"_s, QJsonObject{{u"status"_s, u"IN_PROGRESS"_s}}}};
        research = substeps({{u"personal_background"_s, substep(u"COMPLETED"_s, u"Who you are"_s)},
                             {u"business_info"_s, substep(u"IN_PROGRESS"_s, u"Your business"_s)},
                             {u"social_presence"_s, substep(u"PENDING"_s)}});
        current = u"research"_s;
    } else if (g_mode == u"failed"_s) {
        // The failure is reported twice with different texts, once for the step and once for the
        // substep that caused it, while the other two substeps are complete.
        steps = {{u"introduction"_s, introDone},
                 {u"research"_s,
                  QJsonObject{{u"status"_s, u"FAILED"_s}, {u"error"_s, u"I could not reach one of your profiles."_s}}}};
        research = substeps(
            {{u"personal_background"_s, substep(u"COMPLETED"_s, u"Who you are"_s)},
             {u"business_info"_s, substep(u"COMPLETED"_s, u"Your business"_s)},
             {u"social_presence"_s, substep(u"FAILED"_s, {}, u"Your Instagram profile did not answer in time."_s)}});
        current = u"research"_s;
    } else if (g_mode == u"skipped"_s) {
        // The current step is still goals even though it is already skipped, which keeps the
        // skipped card in view instead of the next step.
        steps = {{u"introduction"_s, introDone},
                 {u"research"_s, QJsonObject{{u"status"_s, u"COMPLETED"_s}}},
                 {u"goals"_s, QJsonObject{{u"status"_s, u"SKIPPED"_s}}}};
        current = u"goals"_s;
    } else if (g_mode == u"all"_s) {
        // Every step has a closed status, a failed one among them, and no current step is set, so
        // the key is left out below.
        steps = {{u"introduction"_s, introDone},
                 {u"research"_s, QJsonObject{{u"status"_s, u"COMPLETED"_s}}},
                 {u"goals"_s, QJsonObject{{u"status"_s, u"SKIPPED"_s}}},
                 {u"news_feeds"_s, QJsonObject{{u"status"_s, u"FAILED"_s}}}};
    }
    out.insert(u"stepStatuses"_s, steps);
    if (!current.isEmpty())
        out.insert(u"currentStepId"_s, current);
    // The fields are copied over one at a time so that the research map can join them without
    // passing through a QJsonObject.
    OrderedJson data = OrderedJson::object();
    for (auto it = out.begin(); it != out.end(); ++it)
        data.insert(it.key(), QJsonValue(it.value()));
    if (!research.isNull())
        data.insert(u"research"_s, research);
    OrderedJson body = OrderedJson::object();
    body.insert(u"status"_s, u"success"_s).insert(u"data"_s, data);
    // Sent as finished bytes, because building the body as a QJsonObject would sort the substeps
    // again.
    return FakeResponse::text(200, body.toByteArray(), "application/json");
}

// Adds the routes on the first call only. The handlers look at g_mode when a request comes in, so
// one set of routes serves all the shots.
FakeBackend &backend()
{
    static FakeBackend *held = nullptr;
    // Taken before the pointer is handed on and can be filled; afterwards the first call could not
    // be told from a later one.
    const bool fresh = !held;
    FakeBackend &b = *pointedBackend(held);
    if (!fresh)
        return b;
    b.on(u"GET"_s, u"/onboarding/config"_s, [](const FakeRequest &) {
        // Only the config request fails in error mode; the status route would still answer.
        if (g_mode == u"error"_s)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Onboarding is being updated"_s}});
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, config()}});
    });
    b.on(u"GET"_s, u"/onboarding"_s, [](const FakeRequest &) {
        // The config arrives at once but the status is held back for a minute, well past the
        // shot's 500 ms, so the page is caught still loading.
        if (g_mode == u"loading"_s)
            return FakeResponse::json(QJsonObject{}).withDelay(kNeverMs);
        return status();
    });
    // Gives the same name and introduction in every mode, the text the introduction step is
    // pre-filled from.
    b.on(u"GET"_s, u"/user/profile"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonObject{{u"name"_s, u"Asha Rao"_s},
                                    {u"introduction"_s, u"I run Harbour Bakery, two shops and a wholesale round "
                                                        u"for the cafes along the docks."_s}}}});
    });
    return b;
}

// Runs `act` once the page has loaded (the first answers take a moment), checking every 50 ms.
void onceLoaded(QWidget *shown, std::function<void(OnboardingPage *)> act)
{
    // Being a child of the widget, the timer goes away with it, even if loading never finishes.
    auto *timer = new QTimer(shown);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, shown, [shown, timer, act] {
        auto *page = qobject_cast<OnboardingPage *>(shown);
        // A widget that is not an OnboardingPage, or one without a provider yet, counts as not
        // loaded: the timer goes on polling and the action is not run.
        if (!page || !page->provider() || page->provider()->isLoading())
            return;
        // Stopped before the action runs, so an action that lets events through cannot be started
        // a second time by the next tick.
        timer->stop();
        // Deleted later and not at once, because this code is running inside the timer's own
        // signal.
        timer->deleteLater();
        act(page);
    });
    timer->start();
}

// The mode is set first because the page's requests are answered by whatever it holds when they
// arrive. The height should match the shot's size; 900 is the default.
QWidget *page(QWidget *window, const QString &mode, int height = 900)
{
    g_mode = mode;
    // Each shot reads the profile afresh.
    DataCache::clearByPrefix(u"profile"_s);
    backend();
    window->resize(1000, height);
    return new OnboardingPage;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-steps-loading", [](QWidget *w) { return page(w, u"loading"_s, 760); }, QSize(1000, 760), 500);
SOLMEK_SHOT(
    "onboarding-steps-introduction", [](QWidget *w) { return page(w, u"introduction"_s); }, QSize(1000, 900), 900);
SOLMEK_SHOT(
    "onboarding-steps-linkedin",
    [](QWidget *w) -> QWidget * {
        QWidget *shown = page(w, u"linkedin"_s, 1000);
        onceLoaded(shown, [](OnboardingPage *page) {
            auto *platforms = page->findChild<OnboardingPlatformSelection *>();
            // If the page shows no platform choice, the shot is taken as it stands instead of
            // failing.
            if (!platforms)
                return;
            // The platform is picked before the name is typed, the order a user would follow.
            platforms->chip(u"linkedin"_s)->click();
            platforms->usernameField()->setText(u"harbour-bakery"_s);
        });
        return shown;
    },
    QSize(1000, 1000), 900);
SOLMEK_SHOT(
    "onboarding-steps-pending", [](QWidget *w) { return page(w, u"pending"_s, 640); }, QSize(1000, 640), 700);
SOLMEK_SHOT(
    "onboarding-steps-running", [](QWidget *w) { return page(w, u"running"_s, 760); }, QSize(1000, 760), 700);
SOLMEK_SHOT(
    "onboarding-steps-failed", [](QWidget *w) { return page(w, u"failed"_s, 820); }, QSize(1000, 820), 700);
SOLMEK_SHOT(
    "onboarding-steps-skipped", [](QWidget *w) { return page(w, u"skipped"_s, 640); }, QSize(1000, 640), 700);
SOLMEK_SHOT(
    "onboarding-steps-all-complete", [](QWidget *w) { return page(w, u"all"_s, 640); }, QSize(1000, 640), 700);
SOLMEK_SHOT(
    "onboarding-steps-error", [](QWidget *w) { return page(w, u"error"_s, 640); }, QSize(1000, 640), 700);
SOLMEK_SHOT(
    "onboarding-steps-menu",
    [](QWidget *w) -> QWidget * {
        QWidget *shown = page(w, u"menu"_s, 760);
        // Waits for loading to finish, as the options button is reached through the page's
        // content. The 900 ms allowed leave room for the polling and for the menu to open.
        onceLoaded(shown, [](OnboardingPage *page) { page->content()->optionsButton()->click(); });
        return shown;
    },
    QSize(1000, 760), 900);

} // namespace solmek::shots
