#pragma once

#include "models/session_context.h"
#include "models/session_team_membership.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace solmek {

class TeamContextViewModel;
class TextActionButton;
struct RouterState;

// The page of "/switching": makes the target team current, fetches the session anew, flushes
// the team caches, resets the dashboard layout and goes home. A failure, or no result within
// the time limit, puts the previous team back and offers to try again or stay.
class TeamSwitchingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultTimeLimitMs = 15000;
    static const QString timeoutMessage;
    static const QString failureMessage;

    // `membership` none: a switch to the personal account.
    TeamSwitchingPage(QString target, std::optional<SessionTeamMembership> membership, QWidget *parent = nullptr);
    ~TeamSwitchingPage() override;

    // The route's builder: "target" from the query ("account" without it), the extra as membership.
    static QWidget *fromRoute(const RouterState &state);

    const QString &target() const { return m_target; }
    const std::optional<SessionTeamMembership> &membership() const { return m_membership; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QString> &snapshotLeaderId() const { return m_snapshotLeaderId; }

    // Test-only: the limit of one attempt; 0 or less restores 15 s.
    static void setTimeLimitForTesting(int ms);

Q_SIGNALS:
    // An attempt ended on the failed face.
    void failed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Run;

    void start();
    void captureSnapshot();
    void attempt();
    void retry();
    void stay();
    QWidget *buildLoader();
    QWidget *buildErrorState();
    void showError(const QString &message);
    void applyTheme();

    static QCoro::Task<void> driveAttempt(std::shared_ptr<Run> run, QPointer<TeamSwitchingPage> page);
    static QCoro::Task<void> runSwitchSteps(std::shared_ptr<Run> run, QPointer<TeamSwitchingPage> page);
    static QCoro::Task<void> failAttempt(std::shared_ptr<Run> run, QPointer<TeamSwitchingPage> page, QString message,
                                         QString cause);
    static QCoro::Task<void> revertToSnapshot(const Run &run);

    QString m_target;
    std::optional<SessionTeamMembership> m_membership;
    QPointer<TeamContextViewModel> m_team;
    std::optional<QString> m_snapshotLeaderId;
    std::optional<SessionTeamMembership> m_snapshotTeam;
    std::optional<QString> m_error;
    std::shared_ptr<Run> m_run; // the attempt in front; earlier ones are settled

    QStackedLayout *m_faces = nullptr;
    QLabel *m_progressText = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retryButton = nullptr;
    TextActionButton *m_stayButton = nullptr;
};

} // namespace solmek
