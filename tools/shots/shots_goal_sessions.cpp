// The strategize step's own parts: the goal dots in every state, the active goal's line per
// state, and the embedded strategist chat starting, live, refreshing a lost session and failed.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/active_goal_label.h"
#include "features/onboarding_plan/embedded_setup_session_canvas.h"
#include "features/onboarding_plan/goal_dots_row.h"
#include "test_records.h"
#include "theme/app_theme.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

StrategizeGoalEntry goal(const QString &name, const QString &status, const QString &category = u"GROWTH"_s)
{
    return StrategizeGoalEntry::fromJson(QJsonObject{
        {u"goalId"_s, name}, {u"goalName"_s, name}, {u"category"_s, category}, {u"sessionStatus"_s, status}});
}

QWidget *dots(QWidget *)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setSpacing(AppTheme::space16);
    const QList<StrategizeGoalEntry> goals{
        goal(u"Sell 600 spring plates in the launch week"_s, u"ratified"_s),
        goal(u"Keep the Saturday market stall stocked"_s, u"skipped"_s),
        goal(u"Win three wholesale cafe accounts"_s, u"in_progress"_s),
        goal(u"Answer every review within a day"_s, u"not_started"_s),
        goal(u"Catch unhappy reviews before they spread"_s, u"not_started"_s, u"VIGILANCE"_s),
        goal(u"Watch the competitor's prices"_s, u"ratified"_s, u"VIGILANCE"_s),
    };
    // The third goal active, then the fourth, then the watch-out goal.
    for (const int active : {2, 3, 4})
        column->addWidget(new GoalDotsRow(goals, active, {}));
    return box;
}

QWidget *labels(QWidget *)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ActiveGoalLabel(goal(u"Sell 600 spring plates in the launch week"_s, u"ratified"_s), [] {}));
    column->addWidget(new ActiveGoalLabel(goal(u"Keep the Saturday market stall stocked"_s, u"skipped"_s), [] {}));
    column->addWidget(new ActiveGoalLabel(goal(u"Win three wholesale cafe accounts"_s, u"in_progress"_s), [] {}));
    column->addWidget(new ActiveGoalLabel(
        goal(u"Catch unhappy reviews before they spread"_s, u"not_started"_s, u"VIGILANCE"_s), [] {}));
    column->addWidget(new ActiveGoalLabel(
        goal(u"Reach every wholesale cafe within a twenty minute drive of the bakery before the summer menu"_s,
             u"not_started"_s),
        [] {}));
    return box;
}

enum class Chat { starting, live, refreshing, failed };

FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/conversations/cv-starting"_s, [](const FakeRequest &) {
        return test::conversationAnswer(u"cv-starting"_s, {}, 0, u"Strategy"_s).withDelay(60000);
    });
    backend->on(u"GET"_s, u"/conversations/cv-refreshing"_s, [](const FakeRequest &) {
        return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Conversation not found"_s}});
    });
    backend->on(u"GET"_s, u"/conversations/cv-failed"_s, [](const FakeRequest &) {
        return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
    });
    backend->on(u"GET"_s, u"/conversations/cv-live"_s, [](const FakeRequest &) {
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-600);
        const QJsonArray messages{
            test::chatMessageJson(u"cv-live"_s, u"m1"_s, 1,
                                  u"Help me build a strategy for: Win three wholesale cafe accounts."_s, start),
            test::chatMessageJson(u"cv-live"_s, u"m2"_s, 2,
                                  u"Happy to. Three cafes is a good first target. Which part of town do you deliver "
                                  u"to today, and do any cafes already buy from you at the market?"_s,
                                  start),
            test::chatMessageJson(u"cv-live"_s, u"m3"_s, 3,
                                  u"We deliver around the old town. Two cafes buy croissants on Saturdays."_s, start),
            test::chatMessageJson(u"cv-live"_s, u"m4"_s, 4,
                                  u"Then start with those two: offer them a weekday standing order with a small "
                                  u"discount, and ask each for one cafe they would recommend you to."_s,
                                  start)};
        return test::conversationAnswer(u"cv-live"_s, messages, int(messages.size()), u"Strategy"_s);
    });
    return *backend;
}

QWidget *canvas(QWidget *window, Chat chat)
{
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    // Only the latest shot's timer puts the client back: the dark render follows the light one.
    static int generation = 0;
    QTimer::singleShot(3000, qApp, [mine = ++generation] {
        if (mine == generation)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(760, 560);
    const QString id = chat == Chat::starting     ? u"cv-starting"_s
                       : chat == Chat::live       ? u"cv-live"_s
                       : chat == Chat::refreshing ? u"cv-refreshing"_s
                                                  : u"cv-failed"_s;
    EmbeddedSetupSessionCanvas::Actions actions;
    actions.onStrategyCommitted = [] {};
    actions.onSessionLost = [] {};
    actions.onRetry = [] {};
    return new EmbeddedSetupSessionCanvas(id, {}, std::move(actions), {520, 0, std::nullopt});
}

} // namespace

SOLMEK_SHOT("goal-dots", dots, QSize(520, 220));
SOLMEK_SHOT("goal-labels", labels, QSize(700, 260));
SOLMEK_SHOT(
    "session-canvas-starting", [](QWidget *w) { return canvas(w, Chat::starting); }, QSize(760, 560), 600);
SOLMEK_SHOT(
    "session-canvas-live", [](QWidget *w) { return canvas(w, Chat::live); }, QSize(760, 560), 900);
SOLMEK_SHOT(
    "session-canvas-refreshing", [](QWidget *w) { return canvas(w, Chat::refreshing); }, QSize(760, 560), 800);
SOLMEK_SHOT(
    "session-canvas-failed", [](QWidget *w) { return canvas(w, Chat::failed); }, QSize(760, 560), 800);

} // namespace solmek::shots
