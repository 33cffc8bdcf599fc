#pragma once

#include "features/onboarding_plan/embedded_setup_session_canvas.h"
#include "models/onboarding/strategize.h"
#include "services/records/onboarding_strategize_api.h"
#include "services/records/onboarding_walker_api.h"
#include "view_models/goal_session_controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace solmek {

class GoalDotsRow;
class OnboardingChromeShell;
class PrimaryButton;

// "/onboarding/strategize": one strategist session per goal chosen earlier, one goal at a time.
// A goal moves on only when the server says it is ratified or skipped; when every goal is,
// "Continue" commits the step and goes back to the walker. Only the active goal has a chat.
class OnboardingStrategizePage : public QWidget {
    Q_OBJECT
public:
    static inline const QString loadErrorText = QStringLiteral("Could not load your goals. Please try again.");
    static inline const QString commitErrorText = QStringLiteral("Could not save your plans. Please try again.");
    static inline const QString noGoalsText =
        QStringLiteral("No goals to plan yet. Head back and add some goals first.");

    explicit OnboardingStrategizePage(QWidget *parent = nullptr);
    ~OnboardingStrategizePage() override;

    bool isLoading() const { return m_loading; }
    bool isCommitting() const { return m_committing; }
    const std::optional<QString> &loadError() const { return m_loadError; }
    const std::optional<QString> &commitError() const { return m_commitError; }
    const QList<StrategizeGoalEntry> &goals() const { return m_goals; }
    int activeIndex() const { return m_activeIndex; }
    bool headerCollapsed() const { return m_headerCollapsed; }
    // The goal's controller, or null while its slot is empty.
    GoalSessionController *controllerAt(int index) const;
    // The active goal's chat, when its body shows one.
    EmbeddedSetupSessionCanvas *canvas() const { return m_canvas; }
    GoalDotsRow *dotsRow() const { return m_dots; }
    PrimaryButton *continueButton() const { return m_continue; }

    int resolvedCount() const;
    bool allResolved() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> loadGoals();
    QCoro::Task<void> refreshGoals();
    GoalSessionController *controllerFor(int index);
    void activateGoal(int index);
    void onDotTapped(int index);
    QCoro::Task<void> onSkipActiveTapped();
    QCoro::Task<void> onSkipGoal(QString goalId);
    QCoro::Task<void> onGoalRatified(QString goalId);
    QCoro::Task<void> onCommit();
    void moveToFirstUnresolved(bool rebuildAnyway);
    void growControllers();
    void rebuild();
    void rebuildArea();
    QWidget *buildHeader();
    QWidget *buildFooter();
    QWidget *buildBody(int index, GoalSessionController *controller);
    QWidget *buildLoadError();
    void resetAndStart(int index);
    void dropDots();
    EmbeddedSetupSessionCanvas::Sizing canvasSizing() const;

    OnboardingStrategizeApi m_api;
    OnboardingWalkerApi m_walkerApi;
    QList<StrategizeGoalEntry> m_goals;
    bool m_loading = true;
    std::optional<QString> m_loadError;
    int m_activeIndex = 0;
    QList<QPointer<GoalSessionController>> m_controllers;
    bool m_committing = false;
    std::optional<QString> m_commitError;
    bool m_headerCollapsed = false;
    QSet<QString> m_skipsInFlight;

    OnboardingChromeShell *m_shell = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_errorHolder = nullptr;
    QWidget *m_main = nullptr;
    QVBoxLayout *m_headerSlot = nullptr;
    QVBoxLayout *m_areaSlot = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_areaBody = nullptr;
    QWidget *m_footer = nullptr;
    QPointer<EmbeddedSetupSessionCanvas> m_canvas;
    // What the area shows now: the goal, its controller's state and its conversation.
    QString m_areaKey;
    GoalDotsRow *m_dots = nullptr;
    PrimaryButton *m_continue = nullptr;
};

} // namespace solmek
