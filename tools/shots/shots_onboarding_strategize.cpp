// The strategize step in each of its bodies, over answers of a fake backend in this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_strategize_page.h"
#include "test_records.h"

#include <QAbstractButton>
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

// Builds the strategize page against an in-process HTTP backend and registers one shot per state
// of the page. A shot calls strategizePage, which stores the mode in g_mode, points the client at
// the backend, creates the page and, for some modes, schedules a button press. The backend and its
// handlers are set up once and shared by all the shots. Handlers look at g_mode when a request
// arrives, so the mode must be set before the page is created, and a request is answered by the
// mode current at that moment.
enum class Mode {
    session,
    loading,
    ratified,
    skipped,
    fallback,
    fallbackDone,
    error,
    loadError,
    noGoals,
    collapsed,
    commitError
};
Mode g_mode = Mode::session;

// Shared by the goal list and the first chat message, so the conversation names the same goal as
// the list.
const QString kCafes = u"Win three wholesale cafe accounts"_s;

// The category defaults to GROWTH, so only a goal that differs has to pass one.
QJsonObject goal(const QString &id, const QString &name, const QString &status, const QString &category = u"GROWTH"_s)
{
    return {{u"goalId"_s, id}, {u"goalName"_s, name}, {u"category"_s, category}, {u"sessionStatus"_s, status}};
}

// Picks the goal list for the current mode. Modes that differ only in how a later request is
// answered, such as fallback or error, share the default list with one goal in progress and one
// not started.
QJsonArray goals()
{
    switch (g_mode) {
    case Mode::noGoals: return {};
    // The commit error needs the same list as the ratified state: each goal is either ratified or
    // skipped, so none is left open when Continue is pressed.
    case Mode::ratified:
    case Mode::commitError:
        return {goal(u"g-plates"_s, u"Sell 600 spring plates in the launch week"_s, u"ratified"_s),
                goal(u"g-market"_s, u"Keep the Saturday market stall stocked"_s, u"skipped"_s),
                goal(u"g-cafes"_s, kCafes, u"ratified"_s, u"VIGILANCE"_s)};
    // Here the skipped goal comes first in the list, ahead of the ratified one.
    case Mode::skipped:
        return {goal(u"g-market"_s, u"Keep the Saturday market stall stocked"_s, u"skipped"_s),
                goal(u"g-plates"_s, u"Sell 600 spring plates in the launch week"_s, u"ratified"_s)};
    default:
        return {goal(u"g-plates"_s, u"Sell 600 spring plates in the launch week"_s, u"ratified"_s),
                goal(u"g-market"_s, u"Keep the Saturday market stall stocked"_s, u"skipped"_s),
                goal(u"g-cafes"_s, kCafes, u"in_progress"_s, u"VIGILANCE"_s),
                goal(u"g-reviews"_s, u"Answer every review within a day"_s, u"not_started"_s)};
    }
}

// Creates the backend on first use and returns the same one afterwards. It is a child of qApp, so
// the application object must exist before the first call and deletes the backend at its end.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    // A failure to listen is only logged. The routes are still registered and the shots go on, so
    // this warning is the first thing to look for when pages come out in an error state.
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 7}, {u"total"_s, 9}}}});
    });
    backend->on(u"GET"_s, u"/onboarding/strategize/state"_s, [](const FakeRequest &) {
        // The load error is an answer of the wrong shape: a JSON array where the other modes send
        // an object with goals. No error status is set for it.
        if (g_mode == Mode::loadError)
            return FakeResponse::json(QJsonArray{1});
        return FakeResponse::json(QJsonObject{{u"goals"_s, goals()}});
    });
    // Decides which body the page gets for an open goal. The :id part matches any goal, so the
    // answer depends on the mode alone and not on which goal was started.
    backend->on(u"POST"_s, u"/onboarding/strategize/:id/start-session"_s, [](const FakeRequest &) {
        // The delay of 60000 ms far outlasts the 3000 ms after which the client is reset, which
        // keeps the session in its starting state.
        if (g_mode == Mode::loading)
            return FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-shot"_s}}).withDelay(60000);
        // Both fallback modes get the same 503 with this message. They differ only in that
        // fallbackDone also presses the quick draft button later.
        if (g_mode == Mode::fallback || g_mode == Mode::fallbackDone)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"one-shot-available"_s}});
        if (g_mode == Mode::error)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Internal error"_s}});
        // The id must match the conversation route registered below, or the chat could not be
        // loaded.
        return FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-shot"_s}});
    });
    backend->on(u"POST"_s, u"/onboarding/strategize/:id/fallback-proposal"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"name"_s, u"Quick start plan"_s}});
    });
    // Answers 500 in every mode. Only commitError presses Continue from here, so the other shots
    // do not depend on it.
    backend->on(u"POST"_s, u"/onboarding/strategize/commit"_s, [](const FakeRequest &) {
        return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Internal error"_s}});
    });
    backend->on(u"GET"_s, u"/conversations/cv-shot"_s, [](const FakeRequest &) {
        // Counted back from the current time, so the chat starts ten minutes ago (600 s) whenever
        // the shot is taken.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-600);
        const QJsonArray messages{
            test::chatMessageJson(u"cv-shot"_s, u"m1"_s, 1, u"Help me build a strategy for: "_s + kCafes + u"."_s,
                                  start),
            test::chatMessageJson(u"cv-shot"_s, u"m2"_s, 2,
                                  u"Happy to. Three cafes is a good first target. Which part of town do you deliver "
                                  u"to today, and do any cafes already buy from you at the market?"_s,
                                  start)};
        // The count is taken from the array, 2 here, so it follows when a message is added. The
        // cast is needed because size() returns a wider type than int.
        return test::conversationAnswer(u"cv-shot"_s, messages, int(messages.size()), u"Strategy"_s);
    });
    return *backend;
}

// Clicks a named button of the page after a delay. The button is looked up when the timer fires
// and not now, since the page may create or show it only after its requests are answered.
void pressLater(QWidget *page, const QString &name, int ms)
{
    // The timer belongs to qApp and not to the page, so it can fire after the page is gone. The
    // QPointer is null by then and the press is dropped.
    QPointer<QWidget> guard(page);
    QTimer::singleShot(ms, qApp, [guard, name] {
        if (!guard)
            return;
        // A button that is not found or not visible is left alone, so a press that comes too early
        // does nothing and is not tried again.
        if (auto *b = guard->findChild<QAbstractButton *>(name); b && b->isVisible())
            b->click();
    });
}

// The order matters: mode first, then base URL, then the page, so that whatever the page requests
// meets the right backend in the right mode.
QWidget *strategizePage(QWidget *window, Mode mode, QSize size = QSize(1100, 900))
{
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    // Only the latest page's timer puts the client back: the dark render follows the light one.
    static int generation = 0;
    // The init capture raises the counter and keeps its own number. With a light page as 1 and a
    // dark page as 2, the first timer compares 1 with 2 and does nothing, and the second finds 2
    // and resets the client.
    QTimer::singleShot(3000, qApp, [mine = ++generation] {
        if (mine == generation)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(size);
    auto *page = new OnboardingStrategizePage;
    // The presses come at 500 ms, well before the reset at 3000 ms, so a request they cause still
    // goes to the fake backend.
    if (mode == Mode::fallbackDone)
        pressLater(page, u"quickDraftButton"_s, 500);
    if (mode == Mode::collapsed)
        pressLater(page, u"headerChevron"_s, 500);
    if (mode == Mode::commitError)
        pressLater(page, u"continueButton"_s, 500);
    return page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-strategize", [](QWidget *w) { return strategizePage(w, Mode::session); }, QSize(1100, 900), 1100);
SOLMEK_SHOT(
    "onboarding-strategize-starting", [](QWidget *w) { return strategizePage(w, Mode::loading); }, QSize(1100, 800),
    600);
SOLMEK_SHOT(
    "onboarding-strategize-ratified", [](QWidget *w) { return strategizePage(w, Mode::ratified); }, QSize(1100, 800),
    800);
SOLMEK_SHOT(
    "onboarding-strategize-skipped", [](QWidget *w) { return strategizePage(w, Mode::skipped); }, QSize(1100, 700),
    800);
SOLMEK_SHOT(
    "onboarding-strategize-fallback", [](QWidget *w) { return strategizePage(w, Mode::fallback); }, QSize(1100, 700),
    800);
SOLMEK_SHOT(
    "onboarding-strategize-draft-made", [](QWidget *w) { return strategizePage(w, Mode::fallbackDone); },
    QSize(1100, 700), 1000);
SOLMEK_SHOT(
    "onboarding-strategize-error", [](QWidget *w) { return strategizePage(w, Mode::error); }, QSize(1100, 700), 800);
SOLMEK_SHOT(
    "onboarding-strategize-load-error", [](QWidget *w) { return strategizePage(w, Mode::loadError); }, QSize(1100, 600),
    800);
SOLMEK_SHOT(
    "onboarding-strategize-no-goals", [](QWidget *w) { return strategizePage(w, Mode::noGoals); }, QSize(1100, 600),
    800);
SOLMEK_SHOT(
    "onboarding-strategize-collapsed", [](QWidget *w) { return strategizePage(w, Mode::collapsed); }, QSize(1100, 800),
    1100);
SOLMEK_SHOT(
    "onboarding-strategize-commit-error", [](QWidget *w) { return strategizePage(w, Mode::commitError); },
    QSize(1100, 800), 1000);
// The same mode as the first shot, but with a width of 700 in place of the default 1100. The size
// is given twice: once for the window, once for the registration.
SOLMEK_SHOT(
    "onboarding-strategize-narrow", [](QWidget *w) { return strategizePage(w, Mode::session, QSize(700, 900)); },
    QSize(700, 900), 1100);

} // namespace solmek::shots
