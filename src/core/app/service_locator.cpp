/*
 * Forwards lookups to a CoreServices object chosen anew on each call: the one given to
 * setServices, or else one the locator makes for itself. A replacement therefore takes effect at
 * the next lookup.
 */
#include "app/service_locator.h"

#include "app/core_services.h"

#include <QDebug>

namespace solmek {

ServiceLocator &ServiceLocator::instance()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static ServiceLocator *locator = new ServiceLocator();
    return *locator;
}

CoreServices &ServiceLocator::services()
{
    if (m_services)
        return *m_services;
    // Lives for the process, like the locator (tests and tools that never run the start-up).
    if (!m_ownServices)
        m_ownServices = new CoreServices();
    return *m_ownServices;
}

AuthService &ServiceLocator::authService() { return services().auth(); }
NotificationService &ServiceLocator::notificationService() { return services().notifications(); }
ConnectivityService &ServiceLocator::connectivityService() { return services().connectivity(); }

WidgetOrchestrator &ServiceLocator::widgetOrchestrator()
{
    WidgetOrchestrator *orchestrator = services().widgetOrchestrator();
    if (!orchestrator)
        throw ServiceLocatorError(
            QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
    return *orchestrator;
}

bool ServiceLocator::hasWidgetOrchestrator() { return services().widgetOrchestrator() != nullptr; }

QCoro::Task<WidgetOrchestrator *> ServiceLocator::widgetOrchestratorAsync()
{
    // Only passes the task on; a failure reaches the caller when the task is awaited.
    return services().widgetOrchestratorAsync();
}

void ServiceLocator::resetForTeamSwitch()
{
    qDebug().noquote() << QStringLiteral("[ServiceLocator] Reset for team switch");
}

// Clears the orchestrator pointer of the object currently served from; its record services and the
// choice of object stay.
void ServiceLocator::resetForTesting() { services().resetForTesting(); }

} // namespace solmek
