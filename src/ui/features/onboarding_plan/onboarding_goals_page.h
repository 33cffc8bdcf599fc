#pragma once

#include "models/onboarding/onboarding_goals.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QLineEdit;

namespace solmek {

class PollClock;
class ProposalPageFrame;

// "What should we aim for?": the goals the server proposes, grouped by subject, the confident
// ones ticked; the user's own goals in plain words; Continue commits them (no skip). While the
// server personalises, the page shows a waiting view or starting points and refetches the
// state (every 5 s within 45 s of the generation's start, then every 30 s, 20 times at most). A
// commit that times out is followed by a 3 s poll of the state, 20 ticks at most, and never
// sent twice by itself. Timers run on the page's clock and die with the page.
class OnboardingGoalsPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingGoalsPage(QWidget *parent = nullptr);
    ~OnboardingGoalsPage() override;

    // Tests hand in their own clock before the first load runs; by default the system's.
    void setClock(PollClock &clock);
    // Tests shorten the commit's own time-outs; by default 30 s to send and 90 s to receive.
    void setCommitTimeouts(std::chrono::milliseconds send, std::chrono::milliseconds receive);
    static constexpr std::chrono::milliseconds commitSendTimeout{30'000};
    static constexpr std::chrono::milliseconds commitReceiveTimeout{90'000};
    static constexpr int personalizeWindowMs = 45'000;
    static constexpr int fastRefetchMs = 5'000;
    static constexpr int slowRefetchMs = 30'000;
    static constexpr int refetchLimit = 20;
    static constexpr int commitPollMs = 3'000;
    static constexpr int commitPollLimit = 20;
    static constexpr int softCap = 5;

    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    bool isWaitingForCommit() const { return m_waitingForCommit; }
    bool isCrafting() const { return m_crafting; }
    bool showsStartingPoints() const { return m_startingPoints; }
    bool freshAvailable() const { return m_freshAvailable; }
    bool hasInteracted() const { return m_interacted; }
    std::optional<QString> error() const { return m_error; }
    const QString &title() const { return m_title; }
    const QList<onboarding_goals::GoalGroup> &groups() const { return m_groups; }
    const QList<onboarding_goals::GoalProposalItem> &ungrouped() const { return m_ungrouped; }
    const QSet<QString> &selected() const { return m_selected; }
    const QStringList &custom() const { return m_custom; }
    int refetchCount() const { return m_refetchCount; }
    bool hasRefetchPending() const { return bool(m_personalizeTimer); }
    bool isCommitPolling() const { return bool(m_commitPoll); }
    int totalSelected() const { return int(m_selected.size() + m_custom.size()); }
    bool canContinue() const;
    ProposalPageFrame *frame() const { return m_frame; }

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> refetchPersonalized();
    QCoro::Task<void> onContinue();
    QCoro::Task<void> pollCommit();
    void scheduleNextPersonalize();
    void startCommitPolling();
    void stopCommitPolling();
    void markInteracted();
    void toggleKey(const QString &key);
    void toggleGroup(const QString &subjectId);
    void addCustomItem();
    void removeCustomItem(int index);
    void applyFreshSuggestions();
    bool withinPersonalizeBudget() const;
    PollClock &clock() const;
    void snack(const QString &text) const;
    void rebuild();
    void buildList();

    OnboardingWalkerApi m_api;
    PollClock *m_clock = nullptr;
    std::chrono::milliseconds m_sendTimeout = commitSendTimeout;
    std::chrono::milliseconds m_receiveTimeout = commitReceiveTimeout;

    QString m_title = onboarding_goals::GoalsConfig::defaultTitle;
    QList<onboarding_goals::GoalGroup> m_groups;
    QList<onboarding_goals::GoalProposalItem> m_ungrouped;
    bool m_allowCustom = true;
    QSet<QString> m_selected;
    QStringList m_custom;
    QString m_customText;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_submitting = false;
    bool m_waitingForCommit = false;
    std::unique_ptr<QObject> m_personalizeTimer;
    std::unique_ptr<QObject> m_commitPoll;
    int m_commitTicks = 0;
    bool m_commitReadOut = false;
    int m_refetchCount = 0;
    std::optional<qint64> m_clockStartMs;
    std::optional<qint64> m_generationStartMs;
    bool m_crafting = false;
    bool m_startingPoints = false;
    bool m_interacted = false;
    bool m_freshAvailable = false;
    std::optional<QList<onboarding_goals::GoalGroup>> m_freshGroups;
    std::optional<QList<onboarding_goals::GoalProposalItem>> m_freshUngrouped;
    QSet<QString> m_collapsed;
    bool m_ungroupedCollapsed = false;

    ProposalPageFrame *m_frame = nullptr;
    QPointer<QLineEdit> m_customField;
};

} // namespace solmek
