/*
 * Loads the session and then swaps a waiting view for the dashboard body, or for an error text.
 * The constructor sets up the scaffold and a stack with the waiting and error views, and
 * loadSession picks the next view once the session is known. showBody puts the body under a bridge
 * that carries the session, team and scope data, and updateBridge renews that data when the scope
 * changes. The body's actions reach the scaffold through a callback.
 */
#include "features/dashboard/v2_dashboard_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/dashboard/dashboard_page_parts.h"
#include "features/dashboard/digest_audio_player.h"
#include "features/dashboard/home_context_bridge.h"
#include "services/auth/auth_service.h"
#include "shell/page_scaffold.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

using namespace dashboard_page;

// ---- V2DashboardPage

V2DashboardPage::V2DashboardPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("v2DashboardPage"));
    setAccessibleName(QStringLiteral("Dashboard"));
    auto *host = new QWidget(this);
    m_stack = new QStackedLayout(host);
    m_compiling = compilingView(host);
    // A stacked layout shows the first widget added to it, so the waiting view is up until
    // loadSession chooses another.
    m_stack->addWidget(m_compiling);
    m_errorView = errorView(host, &m_errorText);
    m_stack->addWidget(m_errorView);
    PageScaffold::Inputs inputs;
    inputs.hideToggles = true;
    m_scaffold = new PageScaffold(host, inputs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    // The zero timer delays loading until the event loop runs, after the constructor has returned.
    // By then the caller can have placed the page under its parents, where showBody looks for the
    // root scope.
    QTimer::singleShot(0, this, [this] { runDetached(loadSession(), this, QStringLiteral("V2Dashboard")); });
}

V2DashboardPage::~V2DashboardPage() = default;

void V2DashboardPage::setPlayerFactoryForTesting(std::function<std::unique_ptr<DigestAudioPlayer>()> factory)
{
    playerFactory() = std::move(factory);
}

QCoro::Task<void> V2DashboardPage::loadSession()
{
    QPointer<V2DashboardPage> self(this);
    AuthService &auth = ServiceLocator::instance().authService();
    std::optional<SessionContext> session = auth.sessionContext();
    std::optional<QString> failure;
    // A session already held by the service skips the request. A thrown error leaves its text in
    // failure; a fetch that ends without a session and without an error leaves it empty, and the
    // general text below is used.
    if (!session) {
        try {
            session = co_await auth.fetchSessionContext(this);
        } catch (...) {
            failure = failureText(std::current_exception());
        }
    }
    // The page may be gone after the await, so this test precedes every use of a member.
    if (!self)
        co_return;
    m_sessionLoading = false;
    if (session) {
        showBody(*session);
        co_return;
    }
    m_sessionError = failure;
    m_errorText->setText(failure.value_or(QStringLiteral("Unable to load session")));
    m_stack->setCurrentWidget(m_errorView);
}

void V2DashboardPage::showBody(const SessionContext &session)
{
    // Kept because updateBridge builds the bridge's data anew from it on each scope change.
    m_session = session;
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    m_body = new DashboardBody;
    m_bridge = new HomeContextBridge(HomeContextBridgeData::fromSession(session, root ? &root->teamContext() : nullptr,
                                                                        root ? &root->scopeContext() : nullptr),
                                     m_body);
    m_stack->addWidget(m_bridge);
    m_stack->setCurrentWidget(m_bridge);
    if (root)
        connect(&root->scopeContext(), &ScopeContextViewModel::changed, this, [this] { updateBridge(); });
    QPointer<V2DashboardPage> self(this);
    // The body may call this at a later time, hence the guarded pointer. Each call builds fresh
    // inputs, so hideToggles has to be set again along with the actions.
    m_body->setChromeSink([self] {
        if (!self || !self->m_body)
            return;
        PageScaffold::Inputs inputs;
        inputs.hideToggles = true;
        auto builders = self->m_body->chromeActions();
        inputs.actions = std::make_shared<const QList<PageActionBuilder>>(builders.cbegin(), builders.cend());
        self->m_scaffold->setInputs(std::move(inputs));
    });
    // The sink only serves later changes, so the first set of actions is handed over directly.
    PageScaffold::Inputs inputs;
    inputs.hideToggles = true;
    auto builders = m_body->chromeActions();
    inputs.actions = std::make_shared<const QList<PageActionBuilder>>(builders.cbegin(), builders.cend());
    m_scaffold->setInputs(std::move(inputs));
}

void V2DashboardPage::updateBridge()
{
    // Without a bridge or a session there is nothing to renew.
    if (!m_bridge || !m_session)
        return;
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    m_bridge->setData(HomeContextBridgeData::fromSession(*m_session, root ? &root->teamContext() : nullptr,
                                                         root ? &root->scopeContext() : nullptr));
}

void V2DashboardPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
