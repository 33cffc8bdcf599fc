/*
 * Fetches the session in a detached coroutine while a centred loader shows, then either puts the
 * team choice into the loader's grid cell or queues a move to the home page. The constructor
 * starts load(), load() hands its result to apply(), and apply() emits settled() on both paths.
 */
#include "features/team/team_selector_route.h"

#include "features/team/team_selector_page.h"
#include "kit/progress_indicator.h"
#include "services/auth/auth_service.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QGridLayout>
#include <QTimer>

namespace solmek {

TeamSelectorRoute::TeamSelectorRoute(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_progress = new CircularLoader(this);
    layout->addWidget(m_progress, 0, 0, Qt::AlignCenter);
    runDetached(load(QPointer<TeamSelectorRoute>(this)), this, QStringLiteral("TeamSelector"));
}

QCoro::Task<void> TeamSelectorRoute::load(QPointer<TeamSelectorRoute> route)
{
    // Stays empty when the fetch throws, so apply() takes the same way home as for a user with an
    // own workspace.
    std::optional<SessionContext> session;
    try {
        session = co_await AuthService::instance().fetchSessionContext(route);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[TeamSelector] Session fetch failed: ") + QString::fromUtf8(e.what());
    }
    // The route can be destroyed while the fetch is awaited, hence the static function and the
    // QPointer instead of `this`.
    if (route)
        route->apply(session);
}

void TeamSelectorRoute::apply(const std::optional<SessionContext> &session)
{
    if (session && !session->hasOwnWorkspace) {
        m_progress->hide();
        m_page = new TeamSelectorPage(*session, this);
        static_cast<QGridLayout *>(layout())->addWidget(m_page, 0, 0);
        m_page->show();
        Q_EMIT settled();
        return;
    }
    // Keeps the progress page and leaves it after the frame, only while it is still shown.
    QTimer::singleShot(0, this,
                       [this] { RoleBasedNavigation::go(this, RoleBasedNavigation::homeForBreakpoint(this)); });
    Q_EMIT settled();
}

} // namespace solmek
