// The watch plan and rules plan steps in each of their states, over answers of a fake backend in
// this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_rules_plan_page.h"
#include "features/onboarding_plan/onboarding_watch_plan_page.h"

#include <QAbstractButton>
#include <QCheckBox>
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

// Drives two pages, the watch plan and the rules plan, through their states with one backend and
// one shared mode. Each shot calls watchPage or rulesPage, which set the mode and base URL through
// useBackend, create the page and schedule a click where the state needs one. Loading a plan goes
// through a common read step that can delay or refuse it, and committing goes through commitAnswer
// in the same way. Some modes serve one page only: warming, empty and done are used for the watch
// plan, noGoals and locked for the rules plan.
enum class Mode { plan, warming, loading, failed, empty, committing, commitError, done, already, noGoals, locked };
Mode g_mode = Mode::plan;

// The values are minutes: 360 is every six hours, so four times a day, 1440 is one day, and 10080
// is seven days of 1440.
QJsonArray standard()
{
    return {QJsonObject{{u"label"_s, u"Few times a day"_s}, {u"value"_s, 360}},
            QJsonObject{{u"label"_s, u"Daily"_s}, {u"value"_s, 1440}},
            QJsonObject{{u"label"_s, u"Weekly"_s}, {u"value"_s, 10080}}};
}

// One row of the watch plan. A live source gets an empty list of cadence options, so there is
// nothing to choose from; other sources get the three standard ones.
QJsonObject source(const QString &id, const QString &label, const QString &identifier, const QString &why, int cadence,
                   const QStringList &goals, bool live = false)
{
    return {{u"candidateId"_s, id},
            {u"label"_s, label},
            {u"identifier"_s, identifier},
            {u"rationale"_s, why},
            {u"defaultCadenceMinutes"_s, cadence},
            {u"cadenceOptions"_s, live ? QJsonArray() : standard()},
            {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
}

// Builds the watch plan for the current mode. Only warming and empty change its content; the other
// modes get the full plan and differ in how it is delivered or committed.
QJsonObject watchPlan()
{
    const QJsonArray failures{QJsonObject{{u"kind"_s, u"twitter"_s}}, QJsonObject{{u"kind"_s, u"calendar"_s}}};
    // A warming plan has no sections at all, but already reports the two sources that failed.
    if (g_mode == Mode::warming)
        return {{u"status"_s, u"warming"_s}, {u"failures"_s, failures}};
    // Unlike warming, this plan is ready and its section list is present but empty. It carries a
    // time zone without a region label, where the full plan has both.
    if (g_mode == Mode::empty)
        return {{u"status"_s, u"ready"_s}, {u"sections"_s, QJsonArray()}, {u"timezone"_s, u"Asia/Kolkata"_s}};
    // The rows cover the uneven cases. The second has an empty label, so only its address can name
    // it, serves two goals, and has a cadence of 45 minutes, which is not among the options 360,
    // 1440 and 10080. The YouTube row is live, with cadence 0 and no options.
    const QJsonArray sections{
        QJsonObject{
            {u"key"_s, u"news"_s},
            {u"title"_s, u"News and trade press"_s},
            {u"kind"_s, u"news"_s},
            {u"rows"_s,
             QJsonArray{source(u"c1"_s, u"Ceramics Review"_s, u"https://ceramicsreview.example/feed"_s,
                               u"Covers the spring tableware launches you compete with."_s, 1440, {u"g-plates"_s}),
                        source(u"c2"_s, QString(), u"https://cafetrade.example/rss"_s,
                               u"Where cafe owners look for new suppliers."_s, 45, {u"g-cafes"_s, u"g-plates"_s})}}},
        QJsonObject{{u"key"_s, u"youtube"_s},
                    {u"title"_s, u"YouTube channels"_s},
                    {u"kind"_s, u"youtube"_s},
                    {u"rows"_s, QJsonArray{source(
                                    u"y1"_s, u"Wheel & Kiln"_s, u"https://youtube.example/@wheelandkiln"_s,
                                    u"Their launch videos set the tone for the season."_s, 0, {u"g-plates"_s}, true)}}},
    };
    return {{u"status"_s, u"ready"_s},
            {u"sections"_s, sections},
            {u"failures"_s, failures},
            {u"automatic"_s, QJsonArray{QJsonObject{{u"label"_s, u"Your shop's orders"_s}},
                                        QJsonObject{{u"label"_s, u"Your inbox"_s}}}},
            {u"timezone"_s, u"Europe/London"_s},
            {u"timezoneRegionLabel"_s, u"UK (GMT/BST)"_s}};
}

// Builds the rules plan, the same for every mode except locked.
QJsonObject rulesPlan()
{
    // The flag rules differ in which fields they carry. The first is complete but has no selected
    // field, the second is explicitly not selected, and the third has neither matters nor action
    // and applies to all streams. The page thus has to cope with each of these being absent.
    QJsonObject plan{
        {u"floorLabels"_s, QJsonArray{u"Spam and bots"_s, u"Adult content"_s, u"Duplicate stories"_s}},
        {u"flag"_s, QJsonArray{QJsonObject{{u"key"_s, u"f1"_s},
                                           {u"condition"_s, u"A cafe asks about wholesale prices"_s},
                                           {u"matters"_s, u"critical"_s},
                                           {u"streams"_s, QJsonArray{u"instagram"_s, u"facebook"_s}},
                                           {u"action"_s, u"Draft a reply with the wholesale sheet"_s}},
                               QJsonObject{{u"key"_s, u"f2"_s},
                                           {u"condition"_s, u"Kiln & Co announces a new collection"_s},
                                           {u"matters"_s, u"important"_s},
                                           {u"streams"_s, QJsonArray{u"twitter"_s, u"meta-ads"_s}},
                                           {u"action"_s, u"Summarise it in the morning note"_s},
                                           {u"selected"_s, false}},
                               QJsonObject{{u"key"_s, u"f3"_s},
                                           {u"condition"_s, u"A review mentions breakage in shipping"_s},
                                           {u"streams"_s, QJsonArray{u"all"_s}}}}},
        {u"skip"_s, QJsonArray{QJsonObject{{u"key"_s, u"s1"_s},
                                           {u"condition"_s, u"Giveaway and follow-for-follow posts"_s},
                                           {u"streams"_s, QJsonArray{u"instagram"_s}}}}},
        {u"judge"_s, QJsonObject{{u"text"_s, u"Bring me what could turn into an order; drop the rest."_s}}},
        {u"degraded"_s, true},
    };
    // A plan that already has a commit time when it is read is what makes the page locked. No
    // click or commit is involved.
    if (g_mode == Mode::locked)
        plan.insert(u"committedAt"_s, u"2026-03-05T10:00:00Z"_s);
    return plan;
}

// Common answer for both commit routes. The caller passes the body for success, and the mode
// decides whether it is sent, delayed or replaced by an error.
FakeResponse commitAnswer(const QJsonObject &ok)
{
    switch (g_mode) {
    // The success answer is held back for 60000 ms, so the page stays in its committing state
    // while the shot is taken.
    case Mode::committing: return FakeResponse::json(ok).withDelay(60000);
    // A 400 with a readable message, so that there is a concrete reason for the page to report.
    case Mode::commitError:
        return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A flag rule needs a condition."_s}});
    // A 409 on commit means the plan was committed before. The read step uses the same status for
    // a different case, the lack of goals, so the route decides its meaning.
    case Mode::already: return FakeResponse::json(409, QJsonObject{{u"message"_s, u"Already"_s}});
    default: return FakeResponse::json(ok);
    }
}

// Built on the first call and kept for all later shots of both pages. Its parent is qApp, which
// must exist by then.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    // If listening fails, the shots still run and this line in the log is the only sign of it from
    // here.
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 6}, {u"total"_s, 9}}}});
    });
    // The ids here are those the watch plan rows list in forGoalIds, so a row's goals can be
    // matched to their names. An id added to a row needs an entry here too.
    backend->on(u"GET"_s, u"/goals"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"g-plates"_s}, {u"name"_s, u"Spring plates"_s}},
                                   QJsonObject{{u"id"_s, u"g-cafes"_s}, {u"name"_s, u"Wholesale cafes"_s}}}}});
    });
    // Wraps a plan in a data object, or answers with a delay or an error if the mode asks for it.
    // Warming, empty and locked pass straight through to the last return, as their difference lies
    // in the plan itself.
    const auto read = [](const QJsonObject &plan) {
        if (g_mode == Mode::loading)
            return FakeResponse::json(QJsonObject{{u"data"_s, plan}}).withDelay(60000);
        if (g_mode == Mode::failed)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Service unavailable"_s}});
        if (g_mode == Mode::noGoals)
            return FakeResponse::json(409, QJsonObject{{u"message"_s, u"No goals"_s}});
        return FakeResponse::json(QJsonObject{{u"data"_s, plan}});
    };
    // The read lambda is captured by copy, because the handlers live on after this function has
    // returned. The plan is built anew at each request, so it follows the mode of that moment.
    backend->on(u"GET"_s, u"/onboarding/watch-plan"_s, [read](const FakeRequest &) { return read(watchPlan()); });
    backend->on(u"GET"_s, u"/onboarding/rules-plan"_s, [read](const FakeRequest &) { return read(rulesPlan()); });
    backend->on(u"POST"_s, u"/onboarding/watch-plan/commit"_s, [](const FakeRequest &) {
        return commitAnswer(QJsonObject{{u"data"_s, QJsonObject{{u"committedAt"_s, u"t"_s}}}});
    });
    backend->on(u"POST"_s, u"/onboarding/rules-plan/commit"_s, [](const FakeRequest &) {
        return commitAnswer(QJsonObject{{u"data"_s, QJsonObject{{u"committedAt"_s, u"2026-03-05T10:00:00Z"_s}}}});
    });
    return *backend;
}

// Clicks a named button once the delay is over. It does not ask whether the button is visible, but
// a disabled button ignores click(), so the button has to be enabled by then.
void pressLater(QWidget *page, const QString &name, int ms)
{
    // Guards against a page that is destroyed before the timer fires, since the timer is bound to
    // qApp and outlives it.
    QPointer<QWidget> guard(page);
    QTimer::singleShot(ms, qApp, [guard, name] {
        if (!guard)
            return;
        if (auto *b = guard->findChild<QAbstractButton *>(name))
            b->click();
    });
}

// Must be called before the page is created, so that its first request goes to the fake backend
// and is answered in the right mode.
void useBackend(Mode mode)
{
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    // The clicks below come at 350 ms, so a commit they send leaves before this reset at 700 ms.
    // Raising the click delay past 700 would send it elsewhere.
    QTimer::singleShot(700, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
}

// Creates the watch plan page in the given mode. The size passed here is applied to the window and
// should equal the one in the registration.
QWidget *watchPage(QWidget *window, Mode mode, QSize size)
{
    useBackend(mode);
    window->resize(size);
    auto *page = new OnboardingWatchPlanPage(u"/_dev/watch-plan"_s);
    // These four states lie behind a commit. The same click leads to each of them, and
    // commitAnswer makes the difference.
    if (mode == Mode::committing || mode == Mode::commitError || mode == Mode::done || mode == Mode::already)
        pressLater(page, u"watchCommitButton"_s, 350);
    if (mode == Mode::plan) {
        // One row dropped, to show both tints.
        QPointer<QWidget> guard(page);
        // The checkboxes exist only after the plan has arrived and its rows are built, so they are
        // looked up when the timer fires.
        QTimer::singleShot(350, qApp, [guard] {
            if (!guard)
                return;
            const QList<QCheckBox *> ticks = guard->findChildren<QCheckBox *>(u"watchTick"_s);
            // The full plan has three rows, so index 1 is there once it is loaded. The size check
            // covers a plan that has not arrived yet, as at() must not be called past the end.
            if (ticks.size() > 1)
                ticks.at(1)->click();
        });
    }
    return page;
}

// Creates the rules plan page in the same way as watchPage, with its own commit button.
QWidget *rulesPage(QWidget *window, Mode mode, QSize size)
{
    useBackend(mode);
    window->resize(size);
    auto *page = new OnboardingRulesPlanPage(u"/_dev/rules-plan"_s);
    if (mode == Mode::committing || mode == Mode::commitError || mode == Mode::done || mode == Mode::already)
        pressLater(page, u"rulesCommitButton"_s, 350);
    // The plain plan is shown after one click on the floor toggle; the other modes leave the
    // toggle as the page sets it up.
    if (mode == Mode::plan)
        pressLater(page, u"floorToggle"_s, 350);
    return page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-watch-plan",
    [](QWidget *w) {
        return watchPage(w, Mode::plan, {1100, 1500});
    },
    QSize(1100, 1500), 900);
// No click follows here: the state comes from the plan's status field alone.
SOLMEK_SHOT(
    "onboarding-watch-plan-warming",
    [](QWidget *w) {
        return watchPage(w, Mode::warming, {1100, 1100});
    },
    QSize(1100, 1100), 800);
SOLMEK_SHOT(
    "onboarding-watch-plan-loading",
    [](QWidget *w) {
        return watchPage(w, Mode::loading, {1100, 900});
    },
    QSize(1100, 900), 500);
SOLMEK_SHOT(
    "onboarding-watch-plan-failed",
    [](QWidget *w) {
        return watchPage(w, Mode::failed, {1100, 600});
    },
    QSize(1100, 600), 800);
// The backend answers normally with a ready plan, so this shows the absence of suggestions and not
// a failure.
SOLMEK_SHOT(
    "onboarding-watch-plan-empty",
    [](QWidget *w) {
        return watchPage(w, Mode::empty, {1100, 700});
    },
    QSize(1100, 700), 800);
SOLMEK_SHOT(
    "onboarding-watch-plan-committing",
    [](QWidget *w) {
        return watchPage(w, Mode::committing, {1100, 1500});
    },
    QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "onboarding-watch-plan-error",
    [](QWidget *w) {
        return watchPage(w, Mode::commitError, {1100, 1600});
    },
    QSize(1100, 1600), 900);
// The success path: commitAnswer has no case for done, so its default returns the body at once.
SOLMEK_SHOT(
    "onboarding-watch-plan-done",
    [](QWidget *w) {
        return watchPage(w, Mode::done, {1100, 500});
    },
    QSize(1100, 500), 900);
// The commit is refused with 409, while the plan itself was loaded normally before the click.
SOLMEK_SHOT(
    "onboarding-watch-plan-already",
    [](QWidget *w) {
        return watchPage(w, Mode::already, {1100, 500});
    },
    QSize(1100, 500), 900);
SOLMEK_SHOT(
    "onboarding-rules-plan",
    [](QWidget *w) {
        return rulesPage(w, Mode::plan, {1100, 1500});
    },
    QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "onboarding-rules-plan-loading",
    [](QWidget *w) {
        return rulesPage(w, Mode::loading, {1100, 900});
    },
    QSize(1100, 900), 500);
SOLMEK_SHOT(
    "onboarding-rules-plan-failed",
    [](QWidget *w) {
        return rulesPage(w, Mode::failed, {1100, 600});
    },
    QSize(1100, 600), 800);
// The 409 comes from reading the plan, so the page never gets a plan and no commit is pressed.
SOLMEK_SHOT(
    "onboarding-rules-plan-no-goals",
    [](QWidget *w) {
        return rulesPage(w, Mode::noGoals, {1100, 500});
    },
    QSize(1100, 500), 800);
SOLMEK_SHOT(
    "onboarding-rules-plan-committing",
    [](QWidget *w) {
        return rulesPage(w, Mode::committing, {1100, 1500});
    },
    QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "onboarding-rules-plan-error",
    [](QWidget *w) {
        return rulesPage(w, Mode::commitError, {1100, 1600});
    },
    QSize(1100, 1600), 900);
// Needs only the read, as the commit time is already in the plan.
SOLMEK_SHOT(
    "onboarding-rules-plan-locked",
    [](QWidget *w) {
        return rulesPage(w, Mode::locked, {1100, 1500});
    },
    QSize(1100, 1500), 800);
// Loads without a commit time, unlike locked, and learns of the earlier commit only from the 409
// after the click.
SOLMEK_SHOT(
    "onboarding-rules-plan-already",
    [](QWidget *w) {
        return rulesPage(w, Mode::already, {1100, 1500});
    },
    QSize(1100, 1500), 900);

} // namespace solmek::shots
