// The review plan and brand kit steps in each of their states, over answers of a fake backend in
// this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_brand_kit_page.h"
#include "features/onboarding_plan/onboarding_review_plan_page.h"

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

// Both pages share this list. loading serves the review page and the brand kit page alike; plan,
// blockers, failed, done and saving are used for the review page, and the names with kit for the
// brand kit page.
enum class Mode { plan, blockers, loading, failed, done, saving, kit, emptyKit, kitError, kitSaved, kitSkipped };
// Set by reviewPage() and kitPage() before they build a page, then read by the route handlers and
// by reviewPlan() when a request arrives.
Mode g_mode = Mode::plan;

// Reads g_mode itself instead of taking a parameter, so it must be called while a request is
// handled. The rows and moments stay the same in every mode; only the blockers and the activated
// flag change.
QJsonObject reviewPlan()
{
    // The line is the wording and the cron the same schedule for a machine, so the two must be
    // edited together. For example, 30 7 * * 1-5 means 7:30 from Monday to Friday, which the line
    // calls weekdays at half past seven.
    const QJsonArray rows{
        QJsonObject{{u"goalId"_s, u"g-plates"_s},
                    {u"goalName"_s, u"Sell 600 spring plates in the launch week"_s},
                    {u"line"_s, u"Every morning at 8"_s},
                    {u"cron"_s, u"0 8 * * *"_s}},
        QJsonObject{{u"goalId"_s, u"g-cafes"_s},
                    {u"goalName"_s, u"Win three wholesale cafe accounts"_s},
                    {u"line"_s, u"Monday mornings"_s},
                    {u"cron"_s, u"0 8 * * 1"_s}},
        QJsonObject{{u"goalId"_s, u"g-stall"_s},
                    {u"goalName"_s, u"Keep the Saturday market stall stocked"_s},
                    {u"line"_s, u"Weekdays at half past seven"_s},
                    {u"cron"_s, u"30 7 * * 1-5"_s}},
    };
    const QJsonObject moments{
        {u"morningNote"_s, true},
        {u"weeklyReview"_s, QJsonObject{{u"day"_s, u"Friday"_s}, {u"enabled"_s, true}, {u"goalCount"_s, 2}}},
        {u"monthly"_s, QJsonObject{{u"enabled"_s, true}, {u"goalCount"_s, 1}}},
        {u"contentDrafts"_s, QJsonObject{{u"days"_s, QJsonArray{u"Tuesday"_s, u"Thursday"_s, u"Saturday"_s}}}},
        {u"instantAlerts"_s, true},
    };
    // Outside the blockers mode the array stays empty but is still sent, so the key is present in
    // each plan.
    QJsonArray blockers;
    if (g_mode == Mode::blockers)
        blockers = {u"Approve the wholesale outreach sheet"_s, u"Connect your Instagram account"_s};
    // Only the done mode reports the plan as activated; saving still starts from a plan that is
    // not.
    return {
        {u"rows"_s, rows}, {u"moments"_s, moments}, {u"blockers"_s, blockers}, {u"activated"_s, g_mode == Mode::done}};
}

// The static pointer and the enclosing unnamed namespace make this backend separate from those of
// the other shot sources. It is created once under qApp, and its handlers look at g_mode afresh on
// each request.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 8}, {u"total"_s, 9}}}});
    });
    backend->on(u"GET"_s, u"/onboarding/review-plan"_s, [](const FakeRequest &) {
        // The answer is held back for 60 seconds, so the page keeps waiting while the shot is
        // taken.
        if (g_mode == Mode::loading)
            return FakeResponse::json(QJsonObject{{u"data"_s, reviewPlan()}}).withDelay(60000);
        if (g_mode == Mode::failed)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Service unavailable"_s}});
        return FakeResponse::json(QJsonObject{{u"data"_s, reviewPlan()}});
    });
    // Held back in every mode, since only the saving shot presses the button that starts the work
    // and it has to show the request in flight.
    backend->on(u"POST"_s, u"/onboarding/activate"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"activated"_s, true}}}}).withDelay(60000);
    });
    backend->on(u"GET"_s, u"/brand-kits/default"_s, [](const FakeRequest &) {
        if (g_mode == Mode::loading)
            return FakeResponse::json(QJsonObject()).withDelay(60000);
        // A missing default kit is told by a 404, not by an empty body. The kitError, kitSaved and
        // kitSkipped modes go on to the full kit below, because they part ways only at the
        // acknowledgement.
        if (g_mode == Mode::emptyKit)
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No default brand kit"_s}});
        return FakeResponse::json(QJsonObject{
            {u"success"_s, true},
            {u"data"_s, QJsonObject{{u"id"_s, u"kit-hearth"_s},
                                    {u"name"_s, u"Hearth Clay"_s},
                                    {u"houseTone"_s, u"Warm, plain-spoken, a little dry. No exclamation marks."_s},
                                    {u"logoFileId"_s, u"file-logo"_s},
                                    {u"brandColors"_s, QJsonObject{{u"primary"_s, u"#B5562E"_s},
                                                                   {u"secondary"_s, u"#2B2B2B"_s},
                                                                   {u"accent"_s, u"#E8C9A0"_s}}}}}});
    });
    // Echoes the id from the path: a PATCH to /brand-kits/kit-hearth gets kit-hearth back. It
    // succeeds in every mode, so in kitError the refusal comes from the acknowledgement route.
    backend->on(u"PATCH"_s, u"/brand-kits/:id"_s, [](const FakeRequest &r) {
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, r.param(u"id"_s)}}}});
    });
    backend->on(u"POST"_s, u"/onboarding/brand-kit/ack"_s, [](const FakeRequest &) {
        if (g_mode == Mode::kitError)
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Save a brand kit or skip the step."_s}});
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"submittedAt"_s, u"t"_s}}}});
    });
    return *backend;
}

// Presses the named button once the page has loaded.
void pressLater(QWidget *page, const QString &name, int ms)
{
    // The timer belongs to qApp and may outlive the page. QPointer turns null when the page is
    // deleted, and the press is then dropped.
    QPointer<QWidget> guard(page);
    QTimer::singleShot(ms, qApp, [guard, name] {
        if (!guard)
            return;
        // Looks the button up by object name only when the timer fires, so a button created during
        // loading is found. A missing name does nothing, and click() has no effect on a disabled
        // button.
        if (auto *b = guard->findChild<QAbstractButton *>(name))
            b->click();
    });
}

QWidget *reviewPage(QWidget *window, Mode mode, const QString &path = u"/onboarding/review-plan"_s)
{
    // The mode and base URLs have to be in place before the page exists, since its requests depend
    // on both.
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    QTimer::singleShot(700, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1100, 1200);
    auto *page = new OnboardingReviewPlanPage(path);
    // The press at 300 ms falls before the reset of the base URLs at 700 ms, so the activation
    // still goes to the fake backend, which leaves it pending.
    if (mode == Mode::saving)
        pressLater(page, u"startWorkingButton"_s, 300);
    return page;
}

// Follows the same order as reviewPage(): mode, base URLs, page, and then the press that leads to
// the wanted state.
QWidget *kitPage(QWidget *window, Mode mode)
{
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    QTimer::singleShot(700, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1100, 1100);
    auto *page = new OnboardingBrandKitPage(u"/_dev/brand-kit"_s);
    // Both modes press the same button; what differs is the acknowledgement, a 400 for kitError
    // and a success for kitSaved.
    if (mode == Mode::kitSaved || mode == Mode::kitError)
        pressLater(page, u"saveButton"_s, 150);
    // The acknowledgement succeeds here as well, because it refuses only in kitError.
    if (mode == Mode::kitSkipped)
        pressLater(page, u"skipButton"_s, 150);
    return page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-review-plan", [](QWidget *w) { return reviewPage(w, Mode::plan); }, QSize(1100, 1200), 800);
SOLMEK_SHOT(
    "onboarding-review-plan-blockers", [](QWidget *w) { return reviewPage(w, Mode::blockers); }, QSize(1100, 1300),
    800);
SOLMEK_SHOT(
    "onboarding-review-plan-loading", [](QWidget *w) { return reviewPage(w, Mode::loading); }, QSize(1100, 900), 500);
SOLMEK_SHOT(
    "onboarding-review-plan-failed", [](QWidget *w) { return reviewPage(w, Mode::failed); }, QSize(1100, 600), 800);
// This shot opens the page under another path than the default one that the other review shots
// use.
SOLMEK_SHOT(
    "onboarding-review-plan-activating", [](QWidget *w) { return reviewPage(w, Mode::saving, u"/_dev/review-plan"_s); },
    QSize(1100, 1200), 900);
SOLMEK_SHOT(
    "onboarding-review-plan-done", [](QWidget *w) { return reviewPage(w, Mode::done); }, QSize(1100, 500), 800);
SOLMEK_SHOT(
    "onboarding-brand-kit", [](QWidget *w) { return kitPage(w, Mode::kit); }, QSize(1100, 1000), 800);
SOLMEK_SHOT(
    "onboarding-brand-kit-empty", [](QWidget *w) { return kitPage(w, Mode::emptyKit); }, QSize(1100, 1000), 800);
// The same mode value as in the review plan's loading shot, here read by the brand kit route.
SOLMEK_SHOT(
    "onboarding-brand-kit-loading", [](QWidget *w) { return kitPage(w, Mode::loading); }, QSize(1100, 700), 500);
SOLMEK_SHOT(
    "onboarding-brand-kit-error", [](QWidget *w) { return kitPage(w, Mode::kitError); }, QSize(1100, 1100), 900);
SOLMEK_SHOT(
    "onboarding-brand-kit-saved", [](QWidget *w) { return kitPage(w, Mode::kitSaved); }, QSize(1100, 500), 900);
SOLMEK_SHOT(
    "onboarding-brand-kit-skipped", [](QWidget *w) { return kitPage(w, Mode::kitSkipped); }, QSize(1100, 500), 900);

} // namespace solmek::shots
