#include "app/service_locator.h"

#include "app/app_modules.h"
#include "services/app/notification_service.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/connectivity_service.h"

#include <QCoro/QCoroTimer>
#include <QDebug>

#include <chrono>

namespace solmek {

ServiceLocator &ServiceLocator::instance()
{
    static ServiceLocator *locator = new ServiceLocator();
    return *locator;
}

AuthService &ServiceLocator::authService()
{
    if (!m_authService)
        m_authService = &AuthService::instance();
    return *m_authService;
}

NotificationService &ServiceLocator::notificationService()
{
    if (!m_notificationService)
        m_notificationService = &NotificationService::instance();
    return *m_notificationService;
}

ConnectivityService &ServiceLocator::connectivityService()
{
    if (!m_connectivityService)
        m_connectivityService = &ConnectivityService::instance();
    return *m_connectivityService;
}

WidgetOrchestrator &ServiceLocator::widgetOrchestrator()
{
    if (!m_widgetOrchestrator)
        throw ServiceLocatorError(
            QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
    return *m_widgetOrchestrator;
}

QCoro::Task<WidgetOrchestrator *> ServiceLocator::widgetOrchestratorAsync()
{
    using namespace std::chrono_literals;
    if (m_widgetOrchestrator)
        co_return m_widgetOrchestrator;
    // The last attempt failed and nothing is running that could fill the slot: try again.
    if (AppModules::lastAttemptFailed() && !AppModules::isInitializing()) {
        try {
            co_await AppModules::initialize();
        } catch (const std::exception &e) {
            throw ServiceLocatorError(QStringLiteral("WidgetOrchestrator initialization failed: ") +
                                      QString::fromUtf8(e.what()));
        }
    }
    const quint64 failuresAtStart = AppModules::failureCount();
    while (!m_widgetOrchestrator) {
        if (AppModules::failureCount() != failuresAtStart)
            throw ServiceLocatorError(QStringLiteral("WidgetOrchestrator initialization failed: ") +
                                      AppModules::lastError());
        co_await QCoro::sleepFor(50ms);
    }
    co_return m_widgetOrchestrator;
}

void ServiceLocator::resetForTeamSwitch()
{
    qDebug().noquote() << QStringLiteral("[ServiceLocator] Reset for team switch");
}

void ServiceLocator::resetForTesting()
{
    m_authService = nullptr;
    m_notificationService = nullptr;
    m_connectivityService = nullptr;
    m_widgetOrchestrator = nullptr;
}

} // namespace solmek
