#include "strategize_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

struct Goal {
    QString id;
    QString name;
    QString category;
};

const QList<Goal> kGoals{
    {u"goal-spring-plates"_s, u"Sell 600 spring plates in the launch week"_s, u"GROWTH"_s},
    {u"goal-market-stalls"_s, u"Keep the Saturday market stall stocked"_s, u"OPERATIONS"_s},
    {u"goal-wholesale-cafes"_s, u"Win three wholesale cafe accounts"_s, u"GROWTH"_s},
    {u"goal-bad-reviews"_s, u"Catch unhappy reviews before they spread"_s, u"VIGILANCE"_s},
};

struct StrategizeState {
    QMap<QString, QString> sessions{{u"goal-spring-plates"_s, u"ratified"_s},
                                    {u"goal-market-stalls"_s, u"skipped"_s},
                                    {u"goal-wholesale-cafes"_s, u"not_started"_s},
                                    {u"goal-bad-reviews"_s, u"not_started"_s}};
    QMap<QString, QString> conversations{{u"goal-spring-plates"_s, u"conv-strategize-goal-spring-plates"_s}};
    // Goals whose conversation the server lost: the next read of the state names a fresh one.
    QSet<QString> lost;
    QSet<QString> refusedOnce{u"goal-bad-reviews"_s};
    bool cafesStarted = false;
    int commits = 0;
    bool committed = false;
};

} // namespace

RatifyConversation installStrategizeRoutes(FakeBackend &backend, OpenConversation openConversation,
                                           std::function<void(const FakeRequest &)> committed)
{
    auto state = std::make_shared<StrategizeState>();
    const auto nameOf = [](const QString &id) {
        for (const Goal &goal : kGoals) {
            if (goal.id == id)
                return goal.name;
        }
        return QString();
    };
    const auto open = [openConversation, state, nameOf](const QString &goal, const QString &id) {
        state->conversations.insert(goal, id);
        if (openConversation)
            openConversation(id, u"Strategy: "_s + nameOf(goal));
    };

    backend.on(u"GET"_s, u"/onboarding/strategize/state"_s, [state, open](const FakeRequest &) {
        for (const QString &goal : QSet<QString>(state->lost)) {
            open(goal, state->conversations.value(goal) + u"-2"_s);
            state->lost.remove(goal);
        }
        QJsonArray goals;
        for (const Goal &goal : kGoals) {
            const QString status = state->sessions.value(goal.id);
            QJsonObject entry{{u"goalId"_s, goal.id},
                              {u"goalName"_s, goal.name},
                              {u"category"_s, goal.category},
                              {u"sessionStatus"_s, status}};
            if (state->conversations.contains(goal.id)) {
                entry.insert(u"conversationId"_s, state->conversations.value(goal.id));
                entry.insert(u"strategyId"_s, u"strategy-"_s + goal.id);
            }
            goals.append(entry);
        }
        return FakeResponse::json(QJsonObject{{u"goals"_s, goals}});
    });
    backend.on(u"POST"_s, u"/onboarding/strategize/:goalId/start-session"_s, [state, open](const FakeRequest &r) {
        const QString goal = r.param(u"goalId"_s);
        if (!state->sessions.contains(goal))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such goal"_s}});
        if (state->refusedOnce.remove(goal))
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"one-shot-available"_s}});
        const bool existing = state->conversations.contains(goal);
        if (!existing) {
            const QString id = u"conv-strategize-"_s + goal;
            if (goal == u"goal-wholesale-cafes"_s && !state->cafesStarted) {
                // The first conversation of this goal is gone before the client opens it.
                state->cafesStarted = true;
                state->conversations.insert(goal, id);
                state->lost.insert(goal);
            } else {
                open(goal, id);
            }
        }
        if (state->sessions.value(goal) == u"not_started"_s)
            state->sessions.insert(goal, u"in_progress"_s);
        return FakeResponse::json(QJsonObject{{u"conversationId"_s, state->conversations.value(goal)},
                                              {u"strategyId"_s, u"strategy-"_s + goal},
                                              {u"sessionStatus"_s, state->sessions.value(goal)},
                                              {u"existing"_s, existing}});
    });
    backend.on(u"POST"_s, u"/onboarding/strategize/:goalId/skip"_s, [state](const FakeRequest &r) {
        const QString goal = r.param(u"goalId"_s);
        if (!state->sessions.contains(goal))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such goal"_s}});
        state->sessions.insert(goal, u"skipped"_s);
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    backend.on(u"POST"_s, u"/onboarding/strategize/:goalId/fallback-proposal"_s, [state, nameOf](const FakeRequest &r) {
        const QString goal = r.param(u"goalId"_s);
        if (!state->sessions.contains(goal))
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such goal"_s}});
        return FakeResponse::json(
            QJsonObject{{u"goalId"_s, goal},
                        {u"strategyId"_s, u"strategy-quick-"_s + goal},
                        {u"name"_s, u"Quick start plan"_s},
                        {u"narrative"_s, u"A first plan for \u201c"_s + nameOf(goal) +
                                             u"\u201d: check the new reviews every morning and answer each within a "
                                             u"day."_s}});
    });
    // The first commit fails with a server error; the next one goes through.
    backend.on(u"POST"_s, u"/onboarding/strategize/commit"_s, [state, committed](const FakeRequest &r) {
        if (++state->commits == 1)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Internal error"_s}});
        state->committed = true;
        if (committed)
            committed(r);
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });

    return [state](const QString &conversationId) {
        for (auto it = state->conversations.cbegin(); it != state->conversations.cend(); ++it) {
            if (it.value() == conversationId)
                state->sessions.insert(it.key(), u"ratified"_s);
        }
    };
}

} // namespace solmek::test
