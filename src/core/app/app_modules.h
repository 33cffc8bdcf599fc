#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace solmek {

class CoreServices;
class WidgetOrchestrator;

// Creates the widget orchestrator once, stores it in the services object and registers the 43
// widget providers of the home dashboard.
class AppModules {
public:
    // A second call after a success only writes a debug line. A failure reaches the caller
    // (and the orchestrator's waiters) and leaves the flag unset; a call while one is running
    // waits for its outcome.
    // `cacheOnFirstUse`: the orchestrator is stored without opening its cache; its first request
    // for cards opens it (a signed-out start reads no cards before a sign-in).
    static QCoro::Task<void> initialize(CoreServices &services, bool cacheOnFirstUse = false);
    // With the services the ServiceLocator serves from.
    static QCoro::Task<void> initialize();

    static bool isInitialized();
    static bool isInitializing();
    static bool lastAttemptFailed();
    // Failed attempts so far, and the error of the last one.
    static quint64 failureCount();
    static QString lastError();

    // Test-only: what makes the orchestrator (nullptr: a plain WidgetOrchestrator), and a reset
    // of the flags (the services' slot is reset by ServiceLocator::resetForTesting).
    static void setOrchestratorFactoryForTesting(std::function<WidgetOrchestrator *()> factory);
    static void resetForTesting();

private:
    static QCoro::Task<void> run(CoreServices &services, bool cacheOnFirstUse);
    static void registerWidgetProviders(WidgetOrchestrator &orchestrator);
};

} // namespace solmek
