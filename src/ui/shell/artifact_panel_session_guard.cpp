/*
 * Holds one child widget and turns sign-in, team and route changes into calls on the root scope's
 * artifact panel and models. Show and parent-change events look up the root scope; a newly found
 * team context is connected and its restores are queued. Later team and sign-in signals are
 * compared with remembered values, so a repeated signal does nothing. Until a root scope is found,
 * the panel and restore steps do nothing.
 */
#include "shell/artifact_panel_session_guard.h"

#include "app/root_scope.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_state.h"
#include "state/shell_mode.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ArtifactPanelSessionGuard");

// Started and left running: nobody waits for a restore, and a failure only leaves a log line.
template <typename Model>
QCoro::Task<void> restoreDetached(QPointer<Model> model, QString what)
{
    // The model pointer is taken by value because the coroutine's frame must own it across the
    // await. A model already destroyed makes this finish quietly without a log line.
    try {
        if (model)
            co_await model->restoreFromStorage();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ArtifactPanelSessionGuard] ") + what +
                                  QStringLiteral(" restore failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ArtifactPanelSessionGuard] ") + what + QStringLiteral(" restore failed");
    }
}

} // namespace

ArtifactPanelSessionGuard::ArtifactPanelSessionGuard(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    // The baseline for onAuthChanged, so a first signal that repeats the present state is ignored.
    m_signedIn = AuthState::instance().isAuthenticated();
    connect(&AuthState::instance(), &AuthState::changed, this, &ArtifactPanelSessionGuard::onAuthChanged);
}

bool ArtifactPanelSessionGuard::isConversationSurface(const QString &path)
{
    return ShellModes::modeForPath(path) == ShellMode::conversation;
}

void ArtifactPanelSessionGuard::followLocation(const QString &path)
{
    // The panel stays open; only its tie to the conversation goes.
    if (m_root && !isConversationSurface(path))
        m_root->artifactPanel().setActiveConversation(std::nullopt);
}

void ArtifactPanelSessionGuard::onAuthChanged()
{
    const bool signedIn = AuthState::instance().isAuthenticated();
    if (signedIn == m_signedIn)
        return;
    // Stored for both directions: signing in only updates the flag, and the next sign-out then
    // counts as a change.
    m_signedIn = signedIn;
    if (!signedIn)
        closePanelAfterFrame();
}

TeamContextViewModel *ArtifactPanelSessionGuard::teamContext() const { return m_team.data(); }

bool ArtifactPanelSessionGuard::event(QEvent *event)
{
    // The root scope is only reachable once the guard hangs in the application's tree.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        findTeamContext();
    return QWidget::event(event);
}

void ArtifactPanelSessionGuard::findTeamContext()
{
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    TeamContextViewModel *team = root ? &root->teamContext() : nullptr;
    // Repeated show events find the same team and stop here, so the restores are not run again.
    // When no root is found, the earlier team and its connection stay.
    if (!team || team == m_team)
        return;
    // Otherwise the former team's signals would still arrive and be judged against the new team's
    // leader.
    if (m_teamConnection)
        disconnect(m_teamConnection);
    m_root = root;
    m_team = team;
    m_leaderId = team->currentLeaderId();
    m_teamConnection = connect(team, &TeamContextViewModel::changed, this, &ArtifactPanelSessionGuard::onTeamChanged);

    // After the current frame, so the pages of this frame are in place before the models move.
    QPointer<ArtifactPanelSessionGuard> self(this);
    QPointer<TeamContextViewModel> teamModel(team);
    QPointer<ScopeContextViewModel> scopeModel(&root->scopeContext());
    QTimer::singleShot(0, this, [self, teamModel, scopeModel] {
        if (!self)
            return;
        // The scope restore does not wait for the team restore to finish. If the latter changes
        // the leader, onTeamChanged restores the scope again.
        runDetached(restoreDetached(teamModel, QStringLiteral("team")), teamModel, kTag);
        runDetached(restoreDetached(scopeModel, QStringLiteral("scope")), scopeModel, kTag);
    });
}

void ArtifactPanelSessionGuard::onTeamChanged()
{
    // A destroyed team counts as having no leader.
    const std::optional<QString> leaderId = m_team ? m_team->currentLeaderId() : std::nullopt;
    // With leader "a" remembered, a signal that still reports "a" ends here, while "b" closes the
    // panel and restores the scope.
    if (leaderId == m_leaderId)
        return;
    m_leaderId = leaderId;
    // The close waits for the event loop, while the scope restore starts at once and does not
    // depend on the close's outcome.
    closePanelAfterFrame();
    restoreScope();
}

void ArtifactPanelSessionGuard::closePanelAfterFrame()
{
    if (!m_root || !m_root->artifactPanel().isOpen())
        return;
    QPointer<ArtifactPanelSessionGuard> self(this);
    QPointer<ArtifactPanelController> panel(&m_root->artifactPanel());
    // Unsaved edits are asked about first; kept edits keep the panel open.
    QTimer::singleShot(0, this, [self, panel] {
        if (self && panel)
            runDetached(panel->requestClose(), panel, kTag);
    });
}

void ArtifactPanelSessionGuard::restoreScope()
{
    if (m_root)
        runDetached(restoreDetached(QPointer<ScopeContextViewModel>(&m_root->scopeContext()), QStringLiteral("scope")),
                    &m_root->scopeContext(), kTag);
}

} // namespace solmek
