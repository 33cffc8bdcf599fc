/*
 * Carries out a team switch as a chain of coroutines while showing a loader, and undoes it when it
 * fails. After the page is in its tree, it records the current team once and starts an attempt,
 * guarded by a single-shot timer. Steps and timer share a Run whose settled flag decides which of
 * them ends the attempt: the first to set it wins, and the other does nothing. Success navigates
 * home; failure restores the recorded team, then shows the error face with its retry and stay
 * buttons. Code after a co_await must check the flag and the weak pointers again.
 */
#include "features/team/team_switching_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "kit/elegant_button_text_action.h"
#include "kit/progress_indicator.h"
#include "platform/router/router_state.h"
#include "services/auth/auth_service.h"
#include "services/auth/session_context_cache.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

const QString TeamSwitchingPage::timeoutMessage =
    QStringLiteral("Couldn't reach the server. Check your connection and try again.");
const QString TeamSwitchingPage::failureMessage =
    QStringLiteral("Something went wrong while switching. Please try again.");

namespace {

// One limit shared by all pages of the process. It is read when an attempt starts, so a change
// does not affect a timer already running.
int &timeLimitMs()
{
    static int value = TeamSwitchingPage::defaultTimeLimitMs;
    return value;
}

constexpr int kLoaderSize = 32;
constexpr qreal kLoaderStroke = 2.5;
constexpr int kErrorIconSize = 48;
constexpr int kErrorSidePadding = 32;

} // namespace

// One attempt. Once settled (done, failed or past its limit) its remaining steps are dropped,
// so an abandoned attempt cannot flush, navigate or hand over teams after the revert.
struct TeamSwitchingPage::Run {
    // The Run carries copies of what the steps and the revert need, so a failed attempt can still
    // put the team back after its page has been destroyed.
    QPointer<TeamContextViewModel> team;
    std::optional<SessionTeamMembership> membership;
    std::optional<QString> snapshotLeaderId;
    std::optional<SessionTeamMembership> snapshotTeam;
    bool settled = false;
};

TeamSwitchingPage::TeamSwitchingPage(QString target, std::optional<SessionTeamMembership> membership, QWidget *parent)
    : QWidget(parent), m_target(std::move(target)), m_membership(std::move(membership))
{
    setObjectName(QStringLiteral("teamSwitchingPage"));
    setAccessibleName(QStringLiteral("Switching to ") + m_target);
    // The order of adding sets the indexes: 0 is the loader, 1 the error face. showError and retry
    // select by these numbers.
    m_faces = new QStackedLayout(this);
    m_faces->addWidget(buildLoader());
    m_faces->addWidget(buildErrorState());
    // Needs the labels from both builders, so it must follow them.
    applyTheme();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyTheme(); });
    // Once the page sits in its tree, where the root models are found.
    QTimer::singleShot(0, this, [this] { start(); });
}

TeamSwitchingPage::~TeamSwitchingPage() = default;

QWidget *TeamSwitchingPage::fromRoute(const RouterState &state)
{
    return new TeamSwitchingPage(state.queryParameter(QStringLiteral("target"), QStringLiteral("account")),
                                 state.extraAs<SessionTeamMembership>());
}

void TeamSwitchingPage::setTimeLimitForTesting(int ms) { timeLimitMs() = ms > 0 ? ms : defaultTimeLimitMs; }

QWidget *TeamSwitchingPage::buildLoader()
{
    auto *face = new QWidget(this);
    auto *layout = new QVBoxLayout(face);
    layout->addStretch();
    auto *loader = new CircularLoader(face);
    loader->setFixedSize(kLoaderSize, kLoaderSize);
    loader->setStrokeWidth(kLoaderStroke);
    layout->addWidget(loader, 0, Qt::AlignHCenter);
    layout->addSpacing(AppTheme::space16);
    m_progressText = new QLabel(QStringLiteral("Switching to ") + m_target + QStringLiteral("..."), face);
    m_progressText->setObjectName(QStringLiteral("switchingText"));
    m_progressText->setAlignment(Qt::AlignCenter);
    m_progressText->setFont(AppTheme::bodyMedium().font());
    layout->addWidget(m_progressText, 0, Qt::AlignHCenter);
    layout->addStretch();
    return face;
}

QWidget *TeamSwitchingPage::buildErrorState()
{
    auto *face = new QWidget(this);
    auto *layout = new QVBoxLayout(face);
    layout->setContentsMargins(kErrorSidePadding, 0, kErrorSidePadding, 0);
    layout->addStretch();
    m_errorIcon = new QLabel(LucideIcon::text(Glyph::triangleAlert), face);
    m_errorIcon->setFont(LucideIcon::font(kErrorIconSize));
    m_errorIcon->setAlignment(Qt::AlignCenter);
    m_errorIcon->setAccessibleName(QStringLiteral("Error"));
    layout->addWidget(m_errorIcon, 0, Qt::AlignHCenter);
    layout->addSpacing(AppTheme::space16);
    m_errorText = new QLabel(face);
    m_errorText->setObjectName(QStringLiteral("switchingError"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    m_errorText->setFont(AppTheme::bodyMedium().font());
    layout->addWidget(m_errorText);
    layout->addSpacing(AppTheme::space24);
    // The theme's raised button (AppStyle paints the stock push button).
    m_retryButton = new QPushButton(QStringLiteral("Try again"), face);
    m_retryButton->setObjectName(QStringLiteral("switchingRetry"));
    connect(m_retryButton, &QPushButton::clicked, this, [this] { retry(); });
    layout->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    layout->addSpacing(AppTheme::space8);
    // Starts without text; showError fills it in, because the team to stay on is known only after
    // the snapshot.
    m_stayButton = new TextActionButton(
        QString(), [this] { stay(); }, face);
    m_stayButton->setObjectName(QStringLiteral("switchingStay"));
    layout->addWidget(m_stayButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    return face;
}

void TeamSwitchingPage::applyTheme()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, AppTheme::txtSecondary(this));
    m_progressText->setPalette(p);
    p.setColor(QPalette::WindowText, withAlpha(AppTheme::txtSecondary(this), 0.7));
    m_errorIcon->setPalette(p);
    p.setColor(QPalette::WindowText, AppTheme::txtPrimary(this));
    m_errorText->setPalette(p);
    update();
}

void TeamSwitchingPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Palette events can arrive while the constructor is still building. m_errorText is the last
    // of the three labels applyTheme uses to be created, so testing it covers the others.
    if (event->type() == QEvent::PaletteChange && m_errorText)
        applyTheme();
}

void TeamSwitchingPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::bg(this));
}

void TeamSwitchingPage::start()
{
    m_team = RoleBasedNavigation::teamContextOf(this);
    // Taken once, not per attempt: a retry must still return to the team that was current when the
    // page opened, even if an earlier attempt left something else behind.
    captureSnapshot();
    attempt();
}

void TeamSwitchingPage::captureSnapshot()
{
    // Without a team context both snapshots stay empty, and the attempt then fails in
    // runSwitchSteps.
    if (!m_team)
        return;
    m_snapshotLeaderId = m_team->currentLeaderId();
    m_snapshotTeam = m_team->currentTeam();
}

void TeamSwitchingPage::attempt()
{
    auto run = std::make_shared<Run>();
    run->team = m_team;
    run->membership = m_membership;
    run->snapshotLeaderId = m_snapshotLeaderId;
    run->snapshotTeam = m_snapshotTeam;
    // Retires the earlier attempt, so steps of it that are still waiting stop at their next check.
    if (m_run)
        m_run->settled = true;
    m_run = run;
    QPointer<TeamSwitchingPage> guard(this);
    // The limit bounds the wait; steps still running when it passes find the attempt settled.
    QTimer::singleShot(timeLimitMs(), this, [run, guard] {
        // The timer is not cancelled when an attempt ends; it fires anyway and finds the flag set.
        if (run->settled)
            return;
        // Set before the revert begins. If the steps throw later, driveAttempt sees the flag and
        // does not revert a second time.
        run->settled = true;
        runDetached(failAttempt(run, guard, timeoutMessage,
                                QStringLiteral("TimeoutException: no result within ") + QString::number(timeLimitMs()) +
                                    QStringLiteral(" ms")),
                    guard, QStringLiteral("TeamSwitchingPage"));
    });
    // A QCoro task runs at once up to its first suspension, so the timer above is armed before any
    // step.
    runDetached(driveAttempt(run, guard), this, QStringLiteral("TeamSwitchingPage"));
}

QCoro::Task<void> TeamSwitchingPage::driveAttempt(std::shared_ptr<Run> run, QPointer<TeamSwitchingPage> page)
{
    // The error is kept as text and handled below, because C++ does not allow co_await inside a
    // catch handler.
    std::optional<QString> failure;
    try {
        co_await runSwitchSteps(run, page);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Reached with the flag set after a timeout or after the navigation home; an exception caught
    // above is then dropped.
    if (run->settled)
        co_return;
    run->settled = true;
    if (failure)
        co_await failAttempt(run, page, failureMessage, *failure);
}

QCoro::Task<void> TeamSwitchingPage::runSwitchSteps(std::shared_ptr<Run> run, QPointer<TeamSwitchingPage> page)
{
    QPointer<TeamContextViewModel> team = run->team;
    if (!team)
        throw std::runtime_error("No team context");

    // From here on requests are made for the new context. The session held so far stays until
    // the new one replaces it: dropping it would strip the delegation pair from the requests
    // the new team's listeners make meanwhile, and leave a reverted team without its session.
    if (run->membership)
        co_await team->setCurrentTeam(run->membership->leaderId, *run->membership);
    else
        co_await team->clearAndNavigateToPersonal();
    // Follows the change of team, so that context cached for the previous one does not linger when
    // the new session is fetched.
    SessionContextCache::clear();
    if (run->settled)
        co_return;

    const std::optional<SessionContext> session =
        co_await ServiceLocator::instance().authService().fetchSessionContextWithRetry();
    if (run->settled)
        co_return;
    // Turns a missing session into an exception, which takes the same route to the revert as other
    // errors.
    if (!session)
        throw std::runtime_error("Session fetch returned null for new team context");

    co_await flushTeamCaches();
    // From here the page itself is needed, for the root scope and the navigation. The steps above
    // go on without it.
    if (run->settled || !page)
        co_return;

    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(page))
        scope->dashboardConfig().reset();
    // Checked again after each call, since code reacting to it could have destroyed the page.
    if (!page)
        co_return;
    // An absent or empty list leaves the teams known so far in place.
    if (session->teamMemberships && !session->teamMemberships->isEmpty() && team)
        team->setAvailableTeams(*session->teamMemberships);
    if (!page)
        co_return;
    // Settled before leaving, so nothing of this attempt runs after the navigation.
    run->settled = true;
    RoleBasedNavigation::go(page, RoleBasedNavigation::getHomeRouteSync(page));
}

QCoro::Task<void> TeamSwitchingPage::failAttempt(std::shared_ptr<Run> run, QPointer<TeamSwitchingPage> page,
                                                 QString message, QString cause)
{
    qDebug().noquote() << QStringLiteral("[TeamSwitchingPage] Switch failed: ") + cause;
    // An error in the revert is only logged, so the user still gets the error face and its
    // buttons.
    try {
        co_await revertToSnapshot(*run);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TeamSwitchingPage] Revert failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[TeamSwitchingPage] Revert failed");
    }
    // The face changes only if this attempt is still the one in front; a newer Run in m_run keeps
    // its loader.
    if (page && page->m_run == run)
        page->showError(message);
}

QCoro::Task<void> TeamSwitchingPage::revertToSnapshot(const Run &run)
{
    QPointer<TeamContextViewModel> team = run.team;
    if (!team)
        co_return;
    // The session was never dropped, so the team put back and the session it came from agree.
    SessionContextCache::clear();
    // Both parts are needed to restore a team. With either missing, the personal account is
    // restored.
    if (run.snapshotTeam && run.snapshotLeaderId)
        co_await team->setCurrentTeam(*run.snapshotLeaderId, *run.snapshotTeam);
    else
        co_await team->clearAndNavigateToPersonal();
}

void TeamSwitchingPage::showError(const QString &message)
{
    // Stored before failed() is emitted, so a listener can already read error().
    m_error = message;
    m_errorText->setText(message);
    m_stayButton->setText(m_snapshotTeam ? QStringLiteral("Stay on ") + m_snapshotTeam->leaderName
                                         : QStringLiteral("Stay on your account"));
    m_faces->setCurrentIndex(1);
    // Comes after the change of face, as a hidden button could not take the focus yet.
    m_retryButton->setFocus(Qt::OtherFocusReason);
    Q_EMIT failed();
}

void TeamSwitchingPage::retry()
{
    m_error.reset();
    m_faces->setCurrentIndex(0);
    attempt();
}

// Only navigates: the previous team was put back, or the revert was tried, before the button
// became visible.
void TeamSwitchingPage::stay() { RoleBasedNavigation::go(this, RoleBasedNavigation::getHomeRouteSync(this)); }

} // namespace solmek
