/*
 * Answers questions about the session and the dashboard by forwarding each to the CoreServices
 * object it refers to, which must outlive it.
 */
#include "app/notification_session_host.h"

#include "app/core_services.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/widget_orchestrator.h"

#include <QPointer>

namespace solmek {

bool NotificationSessionHost::hasSignedInUser() const { return m_services.auth().hasCurrentUser(); }

QCoro::Task<void> NotificationSessionHost::waitForDashboard()
{
    auto wait = m_services.widgetOrchestratorAsync();
    co_await std::move(wait);
}

QCoro::Task<void> NotificationSessionHost::refreshDashboardModule(QString moduleId)
{
    QPointer<WidgetOrchestrator> orchestrator(m_services.widgetOrchestrator());
    // With no orchestrator stored there is nothing to refresh, so it returns without waiting for
    // one.
    if (!orchestrator)
        co_return;
    auto refresh = orchestrator->refreshModule(std::move(moduleId));
    co_await std::move(refresh);
}

} // namespace solmek
