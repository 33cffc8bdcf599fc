// The onboarding walker loading, on its introduction, on a substep it cannot show, asking for a
// goal's category and failed, over answers of a fake backend in this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding/onboarding_walker_page.h"
#include "kit/elegant_button_text_action.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Shows the walker page in one state per shot, with an in-process backend that answers according
// to g_mode. The walker function sets the mode and the base URL, then creates the page, and the
// state route decides what the page finds. The review state takes one more step: a timed click on
// the skip button, whose POST brings back a goal that needs its category confirmed. A timer resets
// the client afterwards, but only if no newer walker was built.
enum class Mode { loading, introduction, banner, review, error };
Mode g_mode = Mode::loading;
// Longer than kResetAfterMs by far, so the delayed answer does not arrive while the loading state
// is being shown.
constexpr int kNeverMs = 60000;
// Must stay below kResetAfterMs, or the click would come after the client has left the fake
// backend and the commit would not reach it.
constexpr int kSkipAfterMs = 250;
constexpr int kResetAfterMs = 1500;
// Number of walkers built so far. A reset timer compares its own number with this one to see
// whether it is still the latest.
int g_generation = 0;

// The substep the backend reports as current. Loading, review and error share the default goals
// substep: loading only delays it, and error never sends it.
QJsonObject current()
{
    switch (g_mode) {
    case Mode::introduction:
        return {{u"moduleId"_s, u"welcome"_s}, {u"substepId"_s, u"intro"_s}, {u"title"_s, u"Welcome aboard"_s}};
    // The answer type slider marks this as the substep the walker cannot show, so it gets a banner
    // in its place.
    case Mode::banner:
        return {{u"kind"_s, u"module"_s},
                {u"moduleId"_s, u"pricing"_s},
                {u"substepId"_s, u"margin"_s},
                {u"answerType"_s, u"slider"_s},
                {u"title"_s, u"How much margin do you keep?"_s}};
    default:
        return {{u"kind"_s, u"module"_s},
                {u"moduleId"_s, u"goals"_s},
                {u"substepId"_s, u"first"_s},
                {u"title"_s, u"Your first Goal"_s},
                {u"description"_s, u"Tell me what you want to get done this quarter."_s},
                {u"config"_s, QJsonObject{{u"question"_s, u"What should I work on first?"_s}}}};
    }
}

// Created once, on the first walker, and owned by qApp, so the application must already exist.
// Later modes reuse the same handlers, which read g_mode at each request.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        const QJsonObject state{{u"currentSubstep"_s, current()},
                                {u"progress"_s, QJsonObject{{u"completed"_s, 2}, {u"total"_s, 7}}}};
        if (g_mode == Mode::loading)
            return FakeResponse::json(state).withDelay(kNeverMs);
        // The error comes from the shape of the answer, an array in place of the state object, and
        // not from an HTTP status.
        if (g_mode == Mode::error)
            return FakeResponse::json(QJsonArray{u"maintenance"_s});
        return FakeResponse::json(state);
    });
    // The wildcard accepts a commit for any substep. The flag needsConfirmation is what makes the
    // answer lead to the category question.
    backend->on(u"POST"_s, u"/onboarding/substep/*"_s, [](const FakeRequest &) {
        const QJsonArray inferences{QJsonObject{{u"goalId"_s, u"g1"_s},
                                                {u"goalName"_s, u"Sell 600 spring plates"_s},
                                                {u"category"_s, u"growth"_s},
                                                {u"needsConfirmation"_s, true}}};
        return FakeResponse::json(QJsonObject{{u"categoryInferences"_s, inferences}});
    });
    // An empty object gives the request an answer without any connector to show.
    backend->on(u"GET"_s, u"/onboarding/ingestion-status"_s,
                [](const FakeRequest &) { return FakeResponse::json(QJsonObject{}); });
    return *backend;
}

// The mode and the base URL are set before the page is created, as the page's first request must
// already find both.
QWidget *walker(QWidget *window, Mode mode)
{
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    // Only the last shot's own reset counts: an earlier one must not cut a later shot's commit.
    const int generation = ++g_generation;
    // Say two walkers are built 1000 ms apart. The first timer fires at 1500 ms, finds 2 where it
    // holds 1, and leaves the URL alone; the second fires at 2500 ms and resets it.
    QTimer::singleShot(kResetAfterMs, qApp, [generation] {
        if (generation == g_generation)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(1100, 800);
    auto *page = new OnboardingWalkerPage;
    if (mode == Mode::review) {
        // The review follows a commit: skip the card once it shows.
        QPointer<OnboardingWalkerPage> guard(page);
        // The page may be destroyed within the delay, as the timer hangs on qApp. The guard then
        // turns null and nothing is clicked.
        QTimer::singleShot(kSkipAfterMs, qApp, [guard] {
            if (!guard)
                return;
            // If the card is not there yet, nothing is clicked and there is no second try, so the
            // state answer has to arrive within kSkipAfterMs.
            if (auto *skip = guard->findChild<TextActionButton *>(u"substepSkip"_s))
                skip->click();
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-walker-loading", [](QWidget *w) { return walker(w, Mode::loading); }, QSize(1100, 800), 400);
SOLMEK_SHOT(
    "onboarding-walker-introduction", [](QWidget *w) { return walker(w, Mode::introduction); }, QSize(1100, 800), 600);
SOLMEK_SHOT(
    "onboarding-walker-banner", [](QWidget *w) { return walker(w, Mode::banner); }, QSize(1100, 800), 600);
// The only shot here that depends on two requests in a row: the state first, then the commit sent
// by the skip click.
SOLMEK_SHOT(
    "onboarding-walker-review", [](QWidget *w) { return walker(w, Mode::review); }, QSize(1100, 800), 900);
SOLMEK_SHOT(
    "onboarding-walker-error", [](QWidget *w) { return walker(w, Mode::error); }, QSize(1100, 800), 600);

} // namespace solmek::shots
