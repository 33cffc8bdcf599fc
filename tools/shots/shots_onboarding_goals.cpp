// The goals step of the onboarding walk in each of its states, over answers of a fake backend in
// this process fed with the devbackend's goal fixtures; and the goal proposal card with a
// qualitative target.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding/substeps/goal_proposal_card.h"
#include "features/onboarding_plan/onboarding_goals_page.h"
#include "kit/kit_button.h"
#include "onboarding_goal_routes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
namespace fixtures = solmek::test::goal_fixtures;

namespace solmek::shots {
namespace {

// `saving` has no branch in the state route and loads just like `shown`; that shot differs by its
// click on the continue button.
enum class Mode { shown, loading, failed, saving };
Mode g_mode = Mode::shown;
// The substep config that the next state answer carries. It is read when the request arrives, so
// goals() sets it before it builds the page.
QJsonObject g_config;

// Built once and shared by the goals shots, with the application as its owner. The mode and config
// are globals because the handlers outlive the call that registered them.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        const QJsonObject state{{u"currentSubstep"_s, QJsonObject{{u"moduleId"_s, u"goal-proposal"_s},
                                                                  {u"substepId"_s, u"pick"_s},
                                                                  {u"kind"_s, u"meta"_s},
                                                                  {u"config"_s, g_config}}},
                                {u"progress"_s, QJsonObject{{u"completed"_s, 10}, {u"total"_s, 14}}}};
        if (g_mode == Mode::loading)
            return FakeResponse::json(state).withDelay(60000);
        if (g_mode == Mode::failed)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Onboarding state unavailable"_s}});
        return FakeResponse::json(state);
    });
    // Accepts the commit, but only after a minute and in every mode, so a page that has pressed
    // continue is still saving when it is drawn.
    backend->on(u"POST"_s, u"/onboarding/substep/goal-proposal/pick/commit"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(60000);
    });
    return *backend;
}

// `nth` counts from zero among the visible buttons of that object name, so hidden ones shift the
// count: with the first of four hidden, 2 means the fourth. A number past the end clicks nothing,
// and so does a call before the page is shown.
void click(QWidget *root, const QString &name, int nth = 0)
{
    QList<QAbstractButton *> shown;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>(name)) {
        if (b->isVisible())
            shown << b;
    }
    if (nth < shown.size())
        shown.at(nth)->click();
}

// `act` runs on the page once it has loaded.
QWidget *goals(QWidget *window, Mode mode, const QJsonObject &config, QSize size,
               std::function<void(OnboardingGoalsPage *)> act = {})
{
    g_mode = mode;
    g_config = config;
    static int generation = 0;
    // Each call takes a number, and its timer resets the hosts only if no later call has been
    // made. With calls at 0 s and 1 s, the first timer finds 1 against 2 at 1.5 s and leaves the
    // second shot's hosts alone.
    const int mine = ++generation;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    QTimer::singleShot(1500, qApp, [mine] {
        if (mine == generation)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(size);
    auto *page = new OnboardingGoalsPage;
    if (act) {
        QPointer<OnboardingGoalsPage> guard(page);
        // A fixed wait of 300 ms, not a signal from the page. The context is qApp, which outlives
        // the page, so the guard has to be checked before `act` runs.
        QTimer::singleShot(300, qApp, [guard, act] {
            if (guard)
                act(guard);
        });
    }
    return page;
}

void addCustom(OnboardingGoalsPage *page, const QString &text)
{
    if (auto *field = page->findChild<QLineEdit *>(u"customGoalField"_s)) {
        field->setText(text);
        // Setting the text does not submit it; invoking the signal by name has the effect of
        // pressing Enter in the field.
        QMetaObject::invokeMethod(field, "returnPressed");
    }
}

// Gives the personalizing config a start time `agoMs` in the past. The shots call it inside their
// lambdas, so the age counts from when the page is built, not from when the shot is registered: 0
// is a run just begun and 50000 one that began 50 seconds ago.
QJsonObject now(qint64 agoMs)
{
    return fixtures::personalizingConfig(QDateTime::currentDateTimeUtc().addMSecs(-agoMs));
}

// Needs no backend, as the card gets its whole config here. The proposal has a target value but an
// empty metric name, and the second source adapter is an empty object, so the card is also drawn
// with incomplete data.
QWidget *goalCard(QWidget *window, bool qualitative)
{
    window->resize(640, 1100);
    QJsonObject config =
        QJsonDocument::fromJson(
            R"({"proposal":{"name":"Be the bakery people name first","metricName":"",)"
            R"("targetValue":168,"horizonKind":"ongoing"},)"
            R"("prerequisites":{"subjects_to_create":[{"kind":"Competitor","name":"Quay Street Bakes"}],)"
            R"("source_adapters_to_discover":[{"intent":"Local reviews"},{}]},"tree_id":"t2"})")
            .object();
    auto *card =
        new substeps::GoalProposalCard({u"goals"_s, u"proposal"_s, SubstepAnswerType::goalProposal, config}, {});
    if (qualitative) {
        QPointer<substeps::GoalProposalCard> guard(card);
        QTimer::singleShot(100, qApp, [guard] {
            // The second chip is index 1, hence the check for more than one; the view is checked
            // too, so a card without one is left as it is.
            if (guard && guard->view() && guard->view()->targetKindChips().size() > 1)
                guard->view()->targetKindChips().at(1)->click();
        });
    }
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(card);
    // The stretch takes up the spare height, so the card stays at the top at its own size instead
    // of filling the box.
    column->addStretch(1);
    return box;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-goals-loading", [](QWidget *w) { return goals(w, Mode::loading, {}, QSize(1100, 800)); },
    QSize(1100, 800), 400);
SOLMEK_SHOT(
    "onboarding-goals-crafting", [](QWidget *w) { return goals(w, Mode::shown, now(0), QSize(1100, 700)); },
    QSize(1100, 700), 900);
SOLMEK_SHOT(
    "onboarding-goals-starting-points", [](QWidget *w) { return goals(w, Mode::shown, now(50000), QSize(1100, 900)); },
    QSize(1100, 900), 800);
SOLMEK_SHOT(
    "onboarding-goals", [](QWidget *w) { return goals(w, Mode::shown, fixtures::readyConfig(), QSize(1100, 1500)); },
    QSize(1100, 1500), 800);
SOLMEK_SHOT(
    "onboarding-goals-soft-cap",
    [](QWidget *w) {
        return goals(w, Mode::shown, fixtures::readyConfig(), QSize(1100, 1400), [](OnboardingGoalsPage *p) {
            // Three steps, at about 300, 360 and 420 ms after the page is built. The goal is
            // picked before the section is folded because click() counts visible buttons only, and
            // folding first could change which one is number 2.
            click(p, u"goalCheck"_s, 2);
            // The wholesale section folded, its pick still counted.
            QTimer::singleShot(60, p, [p] { click(p, u"sectionHeader"_s, 1); });
            QTimer::singleShot(120, p, [p] { addCustom(p, u"Teach a sourdough class every month"_s); });
        });
    },
    QSize(1100, 1400), 1000);
SOLMEK_SHOT(
    "onboarding-goals-saving",
    [](QWidget *w) {
        // The click comes after the load, at 300 ms, and the commit it sends is not answered for a
        // minute.
        return goals(w, Mode::saving, fixtures::readyConfig(), QSize(1100, 1500),
                     [](OnboardingGoalsPage *p) { click(p, u"continueButton"_s); });
    },
    QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "onboarding-goals-error", [](QWidget *w) { return goals(w, Mode::failed, {}, QSize(1100, 700)); }, QSize(1100, 700),
    800);
SOLMEK_SHOT(
    "substep-goal-proposal-qualitative", [](QWidget *w) { return goalCard(w, true); }, QSize(640, 1100), 500);
// Without the chip click, the card keeps the target kind it chose for itself from the config.
SOLMEK_SHOT(
    "substep-goal-proposal-bare", [](QWidget *w) { return goalCard(w, false); }, QSize(640, 1100), 400);

} // namespace solmek::shots
