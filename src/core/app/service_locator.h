#pragma once

#include "app/service_locator_error.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

class AuthService;
class CoreServices;
class NotificationService;
class ConnectivityService;
class WidgetOrchestrator;

// A thin facade over the process's CoreServices for the call sites that do not get the services
// object handed down yet. Serves from the one runApplication installed, else from one of its own.
class ServiceLocator {
public:
    static ServiceLocator &instance();

    CoreServices &services();
    // runApplication: the services object to serve from; nullptr returns to the locator's own.
    void setServices(CoreServices *services) { m_services = services; }

    AuthService &authService();
    NotificationService &notificationService();
    ConnectivityService &connectivityService();

    // ServiceLocatorError when AppModules has not stored the orchestrator yet.
    WidgetOrchestrator &widgetOrchestrator();
    bool hasWidgetOrchestrator();
    // CoreServices::widgetOrchestratorAsync of the services served from.
    QCoro::Task<WidgetOrchestrator *> widgetOrchestratorAsync();

    // Team switch: changes no slot.
    void resetForTeamSwitch();

    // Test-only: empties every slot.
    void resetForTesting();

private:
    ServiceLocator() = default;

    CoreServices *m_services = nullptr;
    CoreServices *m_ownServices = nullptr;
};

} // namespace solmek
