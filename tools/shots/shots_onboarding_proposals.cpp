// The subjects, footprint and achievement steps of the onboarding walk in each of their states,
// over answers of a fake backend in this process fed with the devbackend's fixtures.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_achievement_page.h"
#include "features/onboarding_plan/onboarding_footprint_page.h"
#include "features/onboarding_plan/onboarding_subjects_page.h"
#include "features/onboarding_plan/onboarding_subjects_views.h"
#include "onboarding_proposal_routes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
namespace fixtures = solmek::test::proposal_fixtures;

namespace solmek::shots {
namespace {

// loading and failed change the answer of the state route, while commitFailed changes only the
// commit route, so the page first loads normally and fails when it saves.
enum class Mode { shown, loading, failed, commitFailed, empty };
Mode g_mode = Mode::shown;
// The module and its config are what the state route reports as the current substep. page() fills
// them along with g_mode before it builds the page.
QString g_module;
QJsonObject g_config;

// A single backend serves the three kinds of page. It is created on first use under qApp, and what
// varies between shots comes from the globals above rather than from new routes.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        // Put together anew for each request from the globals, so the same route can describe the
        // subjects, footprint or achievement step.
        const QJsonObject state{{u"currentSubstep"_s, QJsonObject{{u"moduleId"_s, g_module},
                                                                  {u"substepId"_s, u"pick"_s},
                                                                  {u"kind"_s, u"meta"_s},
                                                                  {u"config"_s, g_config}}},
                                {u"progress"_s, QJsonObject{{u"completed"_s, 9}, {u"total"_s, 14}}}};
        // The true state is sent, only 60 seconds late, so the page is still waiting when the
        // picture is taken.
        if (g_mode == Mode::loading)
            return FakeResponse::json(state).withDelay(60000);
        if (g_mode == Mode::failed)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Onboarding state unavailable"_s}});
        return FakeResponse::json(state);
    });
    backend->on(u"GET"_s, u"/oauth/connections"_s, [](const FakeRequest &) {
        return FakeResponse::json(
            QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"provider"_s, u"linkedin"_s}, {u"connected"_s, true}}}}});
    });
    backend->on(u"GET"_s, u"/oauth/product-connections"_s, [](const FakeRequest &) {
        return FakeResponse::json(
            QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"product"_s, u"meta_instagram"_s}, {u"connected"_s, true}},
                                               QJsonObject{{u"product"_s, u"zoho_books"_s}, {u"connected"_s, true}}}}});
    });
    // A connect stays in flight for the shot.
    backend->on(u"POST"_s, u"/oauth/initiate-connection"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t"_s}, {u"redirectUrl"_s, u"/oauth/x"_s}})
            .withDelay(60000);
    });
    // The placeholders in the path let one route take the commits of all three steps. A refusal
    // comes at once, while a success is held back for a minute, so a commit that is not refused
    // stays in flight.
    backend->on(u"POST"_s, u"/onboarding/substep/:module/:substep/commit"_s, [](const FakeRequest &) {
        if (g_mode == Mode::commitFailed)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Commit store unavailable"_s}});
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(60000);
    });
    return *backend;
}

// Returns the concrete page type instead of QWidget, so that the callers can hand the pointer on
// to later(). The three globals and the base URLs are set before the page is created, as its state
// request is answered from them.
template <typename Page>
Page *page(QWidget *window, Mode mode, const QString &module, const QJsonObject &config, QSize size)
{
    g_mode = mode;
    g_module = module;
    g_config = config;
    // The hosts go back after the shot, unless the next shot has begun meanwhile.
    static int generation = 0;
    // Each call takes its own number, and the timer resets the hosts only if that number is still
    // the latest. With two subjects pages started within 1500 ms, the first holds 1 and the second
    // 2; the first timer finds 2 and does nothing, and the second timer does the reset.
    const int mine = ++generation;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    QTimer::singleShot(1500, qApp, [mine] {
        if (mine == generation)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(size);
    return new Page;
}

// Runs `act` on the page once it has loaded.
template <typename Page>
void later(Page *page, int ms, std::function<void(Page *)> act)
{
    // The timer is tied to qApp, so it can fire after the page has been deleted; the guard is then
    // null and the action is skipped. Callers spell out the Page type because a lambda cannot be
    // matched against std::function when template arguments are deduced.
    QPointer<Page> guard(page);
    QTimer::singleShot(ms, qApp, [guard, act] {
        if (guard)
            act(guard);
    });
}

// Presses the nth button of that name, counted from zero among the visible ones only. If the first
// of three matches is hidden, nth 1 presses the third.
void click(QWidget *root, const QString &name, int nth = 0)
{
    const QList<QAbstractButton *> all = root->findChildren<QAbstractButton *>(name);
    QList<QAbstractButton *> shown;
    for (QAbstractButton *b : all) {
        if (b->isVisible())
            shown << b;
    }
    // An index past the end does nothing, so a button that is not there leaves the page as it was
    // and raises no error.
    if (nth < shown.size())
        shown.at(nth)->click();
}

// Opens the card of the subject at `index` among the shown cards.
void openCard(QWidget *root, int index)
{
    // Hidden cards are left out before counting, so the index is the position among the cards on
    // show and moves when a card is added before it.
    QList<SubjectCard *> cards;
    for (SubjectCard *c : root->findChildren<SubjectCard *>(u"subjectCard"_s)) {
        if (c->isVisible())
            cards << c;
    }
    // The search starts at the card itself, which keeps the chevrons of the other cards out of the
    // count.
    if (index < cards.size())
        click(cards.at(index), u"cardChevron"_s);
}

// The stage picks the scripted steps run after loading; 0 runs none and shows the page as loaded.
// The first step waits 300 ms so that the cards exist before they are counted.
QWidget *subjects(QWidget *w, Mode mode, int stage)
{
    auto *p = page<OnboardingSubjectsPage>(w, mode, u"subjects"_s, fixtures::subjectsConfig(), QSize(1100, 1500));
    if (stage == 1) // the first card open: connected, product tools and a plain one
        later<OnboardingSubjectsPage>(p, 300, [](OnboardingSubjectsPage *s) { openCard(s, 0); });
    if (stage == 2) // a custom subject, money and stock open, the catalogue open
        later<OnboardingSubjectsPage>(p, 300, [](OnboardingSubjectsPage *s) {
            // setText() does not emit returnPressed, so the signal is raised by name to submit the
            // subject as the Enter key would.
            if (auto *field = s->findChild<QLineEdit *>(u"customField"_s)) {
                field->setText(u"Pottery class bookings"_s);
                QMetaObject::invokeMethod(field, "returnPressed");
            }
            // The short wait gives the page time to take in the new subject before the cards are
            // counted. These inner timers use the page as context, so Qt drops them if it is
            // deleted and no guard is needed.
            QTimer::singleShot(60, s, [s] {
                openCard(s, 2);
                openCard(s, 5);
                openCard(s, 6);
                // The header is pressed in a later turn of the event loop, once the opened cards
                // have had time to settle.
                QTimer::singleShot(60, s, [s] { click(s, u"catalogueHeader"_s); });
            });
        });
    if (stage == 3) // a connect in flight
        later<OnboardingSubjectsPage>(p, 300, [](OnboardingSubjectsPage *s) {
            // The card is opened first because click() counts only visible buttons. The connect
            // request that follows is answered after a minute, which keeps it in flight.
            openCard(s, 1);
            QTimer::singleShot(50, s, [s] { click(s, u"connectButton"_s, 0); });
        });
    if (stage == 4) // the help dialog
        later<OnboardingSubjectsPage>(p, 300, [](OnboardingSubjectsPage *s) {
            openCard(s, 5);
            QTimer::singleShot(50, s, [s] { click(s, u"helpButton"_s, 0); });
        });
    if (stage == 5) // every pick dropped
        later<OnboardingSubjectsPage>(p, 300, [](OnboardingSubjectsPage *s) {
            // Every click() call gathers the visible boxes again, so the index is right only as
            // long as an unticked box stays visible. With fewer than seven boxes the last rounds
            // do nothing.
            for (int i = 0; i < 7; ++i)
                click(s, u"subjectCheck"_s, i);
        });
    return p;
}

// save only presses the button; whether the commit is refused depends on the mode, so the failed
// save needs both commitFailed and true.
QWidget *footprint(QWidget *w, Mode mode, const QJsonObject &config, bool save = false)
{
    auto *p = page<OnboardingFootprintPage>(w, mode, u"footprint"_s, config, QSize(1100, 900));
    if (save)
        later<OnboardingFootprintPage>(p, 300, [](OnboardingFootprintPage *f) { click(f, u"continueButton"_s); });
    return p;
}

// count is handed to the fixture that makes the config, and action picks one press after loading;
// 0 leaves the page as it came.
QWidget *achievement(QWidget *w, Mode mode, int count, int action = 0)
{
    auto *p = page<OnboardingAchievementPage>(w, mode, u"achievement-proposal"_s, fixtures::achievementConfig(count),
                                              QSize(1100, 1100));
    // Index 1 is the second visible box, so the one-row case would have nothing to untick.
    if (action == 1) // one row unticked
        later<OnboardingAchievementPage>(p, 300, [](OnboardingAchievementPage *a) { click(a, u"proposalCheck"_s, 1); });
    // One press on a single box is meant to clear the whole list, instead of a press on each
    // proposal.
    if (action == 2) // all unticked
        later<OnboardingAchievementPage>(p, 300, [](OnboardingAchievementPage *a) { click(a, u"bmeaCheck"_s); });
    if (action == 3) // a failed save
        later<OnboardingAchievementPage>(p, 300, [](OnboardingAchievementPage *a) { click(a, u"continueButton"_s); });
    return p;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-subjects", [](QWidget *w) { return subjects(w, Mode::shown, 0); }, QSize(1100, 1500), 800);
SOLMEK_SHOT(
    "onboarding-subjects-open", [](QWidget *w) { return subjects(w, Mode::shown, 1); }, QSize(1100, 1700), 900);
SOLMEK_SHOT(
    "onboarding-subjects-catalogue", [](QWidget *w) { return subjects(w, Mode::shown, 2); }, QSize(1100, 2300), 1000);
SOLMEK_SHOT(
    "onboarding-subjects-connecting", [](QWidget *w) { return subjects(w, Mode::shown, 3); }, QSize(1100, 1600), 1000);
SOLMEK_SHOT(
    "onboarding-subjects-help", [](QWidget *w) { return subjects(w, Mode::shown, 4); }, QSize(1100, 1500), 1000);
SOLMEK_SHOT(
    "onboarding-subjects-none-picked", [](QWidget *w) { return subjects(w, Mode::shown, 5); }, QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "onboarding-subjects-loading", [](QWidget *w) { return subjects(w, Mode::loading, 0); }, QSize(1100, 700), 500);
SOLMEK_SHOT(
    "onboarding-subjects-failed", [](QWidget *w) { return subjects(w, Mode::failed, 0); }, QSize(1100, 600), 800);
SOLMEK_SHOT(
    "onboarding-footprint", [](QWidget *w) { return footprint(w, Mode::shown, fixtures::footprintConfig()); },
    QSize(1100, 900), 800);
// The empty page comes from an empty config in the normal mode; the state request itself succeeds.
SOLMEK_SHOT(
    "onboarding-footprint-empty", [](QWidget *w) { return footprint(w, Mode::shown, QJsonObject{}); }, QSize(1100, 700),
    800);
SOLMEK_SHOT(
    "onboarding-footprint-save-failed",
    [](QWidget *w) { return footprint(w, Mode::commitFailed, fixtures::footprintConfig(), true); }, QSize(1100, 900),
    1000);
// The config can be empty here because the 503 answer does not carry it.
SOLMEK_SHOT(
    "onboarding-footprint-failed", [](QWidget *w) { return footprint(w, Mode::failed, QJsonObject{}); },
    QSize(1100, 600), 800);
SOLMEK_SHOT(
    "onboarding-achievement-one", [](QWidget *w) { return achievement(w, Mode::shown, 1); }, QSize(1100, 800), 800);
SOLMEK_SHOT(
    "onboarding-achievement-three", [](QWidget *w) { return achievement(w, Mode::shown, 3, 1); }, QSize(1100, 1000),
    900);
SOLMEK_SHOT(
    "onboarding-achievement-four", [](QWidget *w) { return achievement(w, Mode::shown, 4); }, QSize(1100, 1100), 800);
SOLMEK_SHOT(
    "onboarding-achievement-none-ticked", [](QWidget *w) { return achievement(w, Mode::shown, 3, 2); },
    QSize(1100, 1000), 900);
// Three proposals with action 3 press the continue button, and commitFailed has the backend refuse
// the commit.
SOLMEK_SHOT(
    "onboarding-achievement-save-failed", [](QWidget *w) { return achievement(w, Mode::commitFailed, 3, 3); },
    QSize(1100, 1000), 1000);
SOLMEK_SHOT(
    "onboarding-achievement-empty", [](QWidget *w) { return achievement(w, Mode::shown, 0); }, QSize(1100, 600), 800);
SOLMEK_SHOT(
    "onboarding-achievement-failed", [](QWidget *w) { return achievement(w, Mode::failed, 0); }, QSize(1100, 600), 800);

} // namespace solmek::shots
