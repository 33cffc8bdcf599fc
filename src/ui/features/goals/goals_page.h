#pragma once

#include "kit/list_page_frame.h"
#include "models/goal.h"
#include "models/screen_snapshot.h"
#include "models/strategy.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class ElegantListControls;
class FriendlyErrorView;
class GoalRow;
class ScreenContextRegistrar;

// The user's goals, each with its status, anchor, target and horizon and the strategies running
// or paused for it. From here the user searches the loaded goals, asks the chat for a new one,
// opens a strategy, starts a Strategize or Restrategize chat, and deletes a goal. Goals are made
// in the chat; the page reloads when the goals counter moves.
class GoalsPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int pageSize = 25;
    static constexpr int placeholderCards = 4;

    explicit GoalsPage(QWidget *parent = nullptr);
    ~GoalsPage() override;

    // ---- state, as shown ----
    const ListModel<Goal> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    ElegantListControls *controls() const { return m_controls; }
    QWidget *noMatchText() const { return m_noMatch; }
    FriendlyErrorView *errorView() const { return m_errorView; }
    // The list's identity: the goals counter last seen; a new one starts it again from page 1.
    int listKey() const { return m_seenTick; }
    const QHash<QString, QList<Strategy>> &strategiesByGoal() const { return m_strategies; }
    bool isOpeningSession() const { return m_opening; }
    // The goal cards built so far, in order.
    QList<GoalRow *> rows() const;
    GoalRow *rowFor(const QString &goalId) const;

    // The snapshot for the assistant: every loaded goal, whatever the search shows.
    std::optional<ScreenSnapshot> buildScreenSnapshot(std::optional<ScreenIntent> intent = std::nullopt,
                                                      std::optional<QString> targetEntityId = std::nullopt) const;
    // "Help me build a strategy for: <name>." or, for a blank name, "… for this goal."
    static QString buildStrategizeInitialPrompt(const QString &goalName);
    // "3 Active, 1 Off pace": counts by status label in the order each first occurs.
    static QString summaryOf(const QList<Goal> &goals);
    static bool matchesSearch(const Goal &goal, const QString &query);

private:
    QWidget *buildControls();
    ListPageFrame *buildFrame();
    QWidget *buildEmpty();
    QWidget *buildRow(int index);
    void showState();
    void onSearchChanged(const QString &text);
    void onBus();
    void reloadStrategies();
    QCoro::Task<void> loadGoalsWithStrategies();
    QCoro::Task<void> openStrategizeSession(QString goalId, QString goalName);
    QCoro::Task<void> restrategize(QString goalId, QString goalName);
    void openMenu(const Goal &goal, QWidget *anchor);
    QCoro::Task<void> deleteGoal(Goal goal);
    void summonAddGoalChat();
    void open(const QString &location);

    ListModel<Goal> *m_model = nullptr;
    QHash<QString, QList<Strategy>> m_strategies;
    QString m_query;
    int m_seenTick = 0;
    // Only the latest strategies load lands: an older one that answers later is dropped.
    int m_strategyLoad = 0;
    // The list is off the page while the search matches no loaded goal.
    bool m_listOff = false;
    // A session opens: further Strategize and Restrategize presses are ignored.
    bool m_opening = false;
    QSet<QString> m_deleting;

    QWidget *m_body = nullptr;
    QWidget *m_controlsHolder = nullptr;
    ElegantListControls *m_controls = nullptr;
    QWidget *m_noMatch = nullptr;
    ListPageFrame *m_frame = nullptr;
    QWidget *m_errorHolder = nullptr;
    FriendlyErrorView *m_errorView = nullptr;
    ScreenContextRegistrar *m_context = nullptr;
};

} // namespace solmek
