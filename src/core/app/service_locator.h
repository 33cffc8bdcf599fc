#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

namespace solmek {

class AuthService;
class NotificationService;
class ConnectivityService;
class WidgetOrchestrator;

class ServiceLocatorError : public std::runtime_error {
public:
    explicit ServiceLocatorError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The process-wide registry of the shared services. It owns none of them; the first three
// slots fill lazily with the services' singletons, the orchestrator slot only through
// AppModules::initialize.
class ServiceLocator {
public:
    static ServiceLocator &instance();

    AuthService &authService();
    NotificationService &notificationService();
    ConnectivityService &connectivityService();

    // ServiceLocatorError when AppModules has not stored the orchestrator yet.
    WidgetOrchestrator &widgetOrchestrator();
    bool hasWidgetOrchestrator() const { return m_widgetOrchestrator != nullptr; }
    // Answers once the slot is filled, checking every 50 ms. When an AppModules::initialize
    // fails meanwhile the waiters get a ServiceLocatorError; a call made after such a failure
    // runs AppModules::initialize again itself instead of waiting for nobody.
    QCoro::Task<WidgetOrchestrator *> widgetOrchestratorAsync();

    // Team switch: changes no slot.
    void resetForTeamSwitch();

    // Test-only: empties every slot.
    void resetForTesting();

private:
    friend class AppModules;
    ServiceLocator() = default;
    void setWidgetOrchestrator(WidgetOrchestrator *orchestrator) { m_widgetOrchestrator = orchestrator; }

    AuthService *m_authService = nullptr;
    NotificationService *m_notificationService = nullptr;
    ConnectivityService *m_connectivityService = nullptr;
    WidgetOrchestrator *m_widgetOrchestrator = nullptr;
};

} // namespace solmek
