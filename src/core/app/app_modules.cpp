/*
 * Builds the process's one widget orchestrator and fills it with providers, letting overlapping
 * calls share a single attempt. The public entry guards the attempt with flags, run() makes, opens
 * and publishes the orchestrator, and the registration step then adds the providers in a fixed
 * sequence. The flags live in one process-wide State that the status getters read directly. A
 * failed attempt leaves the state ready for another try, while a success makes later calls return
 * at once.
 */
#include "app/app_modules.h"

#include "app/core_services.h"
#include "app/service_locator.h"
#include "providers/analytics_widget_provider.h"
#include "providers/calendar_queue_widget_provider.h"
#include "providers/calendar_widget_provider.h"
#include "providers/cash_position_widget_provider.h"
#include "providers/competitors_widget_provider.h"
#include "providers/constituency_heat_map_widget_provider.h"
#include "providers/conversations_widget_provider.h"
#include "providers/customers_widget_provider.h"
#include "providers/decision_action_executions_widget_provider.h"
#include "providers/engagement_queue_widget_provider.h"
#include "providers/generic_list_widget_provider.h"
#include "providers/goals_widget_provider.h"
#include "providers/inbox_queue_widget_provider.h"
#include "providers/invoices_widget_provider.h"
#include "providers/leads_funnel_widget_provider.h"
#include "providers/mentions_dossier_widget_provider.h"
#include "providers/messaging_queue_widget_provider.h"
#include "providers/reviews_widget_provider.h"
#include "providers/sm_activity_widget_provider.h"
#include "providers/strategies_widget_provider.h"
#include "providers/task_widget_provider.h"
#include "providers/today_briefing_widget_provider.h"
#include "providers/vendor_health_widget_provider.h"
#include "services/dashboard/widget_orchestrator.h"
#include "utils/error_text.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QPointer>

namespace solmek {

namespace {

// Names of the demonstration sites in the floor-pulse titles.
const QString demoRestaurantName = QStringLiteral("Brasswick Kitchen");
const QString demoShoppingCentreName = QStringLiteral("Quillfield Arcade");

// One instance serves the whole process, whichever services object is passed in. Its fields have
// no lock, so calls are expected on a single thread.
struct State {
    bool initialized = false;
    bool running = false;
    bool lastFailed = false;
    // Only goes up, except in the test reset: a waiting call compares it before and after to learn
    // whether the attempt it waited for failed.
    quint64 failures = 0;
    QString lastError;
    std::function<WidgetOrchestrator *()> factory;
    // The services the running attempt fills; its later callers wait on their signal.
    QPointer<CoreServices> runningFor;
};

State &state()
{
    // Constructed on first use and alive until the process ends, so a reference to it stays valid
    // across a coroutine's suspensions.
    static State s;
    return s;
}

using Config = GenericListWidgetProvider::Config;

// Rows are filled by position. Several neighbouring values are strings, so two swapped by mistake
// would still compile and only show up on the card.
QList<Config> genericListsBeforeQueues()
{
    return {
        {QStringLiteral("party_voter_concerns_inbox"), 14, QStringLiteral("Voter Concerns Inbox"),
         QStringLiteral("inbox"), QStringLiteral("issue categories")},
        {QStringLiteral("party_issue_pulse"), 13, QStringLiteral("Issue Pulse by Constituency"),
         QStringLiteral("flame"), QStringLiteral("constituencies")},
        {QStringLiteral("party_press_coverage"), 12, QStringLiteral("Important Developments"),
         QStringLiteral("file-text"), QStringLiteral("developments")},
        {QStringLiteral("party_leader_spotlight"), 14, QStringLiteral("Leader Spotlight"), QStringLiteral("user"),
         QStringLiteral("leaders")},
        {QStringLiteral("marketing_signal"), 13, QStringLiteral("Marketing Signal"), QStringLiteral("megaphone"),
         QStringLiteral("campaigns")},
        {QStringLiteral("news_watch"), 9, QStringLiteral("Stories to watch"), QStringLiteral("file-text"),
         QStringLiteral("stories")},
    };
}

// Built on each call rather than held as a constant, so the demonstration names above are already
// constructed when the floor-pulse titles are joined, giving for example "What's happening at
// Quillfield Arcade".
QList<Config> genericListsAfterQueues()
{
    return {
        {QStringLiteral("poultry_shed_pulse"), 16, QStringLiteral("What's happening on the Farm"),
         QStringLiteral("video"), QStringLiteral("sheds")},
        {QStringLiteral("poultry_production"), 14, QStringLiteral("Today's Production"), QStringLiteral("egg"),
         QStringLiteral("updates")},
        {QStringLiteral("poultry_mortality"), 14, QStringLiteral("Mortality & Health"), QStringLiteral("stethoscope"),
         QStringLiteral("updates")},
        {QStringLiteral("poultry_pending_actions"), 13, QStringLiteral("Pending Farm Actions"),
         QStringLiteral("list-checks"), QStringLiteral("actions")},
        {QStringLiteral("poultry_inventory"), 12, QStringLiteral("Feed & Raw Materials"), QStringLiteral("package"),
         QStringLiteral("items")},
        {QStringLiteral("restaurant_floor_pulse"), 16, QStringLiteral("What's happening at ") + demoRestaurantName,
         QStringLiteral("video"), QStringLiteral("cameras")},
        {QStringLiteral("restaurant_reservations"), 14, QStringLiteral("Reservations Ahead"),
         QStringLiteral("armchair"), QStringLiteral("reservations")},
        {QStringLiteral("restaurant_staff"), 13, QStringLiteral("Kitchen & Service Staff"), QStringLiteral("chef-hat"),
         QStringLiteral("staff")},
        {QStringLiteral("restaurant_inventory"), 12, QStringLiteral("Inventory & Wastage"),
         QStringLiteral("refrigerator"), QStringLiteral("items")},
        {QStringLiteral("restaurant_revenue"), 13, QStringLiteral("Revenue Today"), QStringLiteral("credit-card"),
         QStringLiteral("updates")},
        {QStringLiteral("retail_floor_pulse"), 16, QStringLiteral("What's happening at ") + demoShoppingCentreName,
         QStringLiteral("video"), QStringLiteral("cameras")},
        {QStringLiteral("retail_footfall"), 15, QStringLiteral("Live Footfall Pulse"), QStringLiteral("footprints"),
         QStringLiteral("segments")},
        {QStringLiteral("retail_bills"), 14, QStringLiteral("Today's Bills & Avg Ticket"), QStringLiteral("file-text"),
         QStringLiteral("metrics")},
        {QStringLiteral("retail_inventory"), 12, QStringLiteral("Inventory Health"), QStringLiteral("warehouse"),
         QStringLiteral("items")},
        {QStringLiteral("retail_attendance"), 11, QStringLiteral("Staff Attendance"), QStringLiteral("id-card"),
         QStringLiteral("updates")},
    };
}

} // namespace

bool AppModules::isInitialized() { return state().initialized; }
bool AppModules::isInitializing() { return state().running; }
// Stays true while a retry is running and is cleared only when that retry succeeds, so it can be
// true together with isInitializing().
bool AppModules::lastAttemptFailed() { return state().lastFailed; }
quint64 AppModules::failureCount() { return state().failures; }
// A later success does not clear the text; check lastAttemptFailed() before showing it as a
// current error.
QString AppModules::lastError() { return state().lastError; }

// Takes the default for the cache flag, so the orchestrator's cache is opened as part of this
// call. The locator must already have its services set.
QCoro::Task<void> AppModules::initialize() { return initialize(ServiceLocator::instance().services()); }

QCoro::Task<void> AppModules::initialize(CoreServices &services, bool cacheOnFirstUse)
{
    State &s = state();
    // The flag belongs to the process, not to the argument: after one success, a call with a
    // different services object stores nothing in it.
    if (s.initialized) {
        qDebug().noquote() << QStringLiteral("[AppModules] Already initialized, skipping");
        co_return;
    }
    // The wait is on the services object of the running attempt, not on this call's own, and this
    // call's cacheOnFirstUse has no effect.
    if (s.running) {
        // A second orchestrator must never be made: wait for the running attempt instead.
        const quint64 failuresAtStart = s.failures;
        // The condition is tested again after each signal, and a services object destroyed
        // meanwhile nulls the pointer and ends the loop.
        while (s.running && s.runningFor)
            co_await qCoro(s.runningFor.data(), &CoreServices::widgetOrchestratorSettled);
        // With 2 failures at the start, a failing attempt makes it 3 and this call throws too. It
        // carries only the error text, while the call that ran the attempt rethrows the original
        // exception.
        if (s.failures != failuresAtStart)
            throw std::runtime_error(s.lastError.toStdString());
        co_return;
    }
    // Set before the first suspension, so a call arriving while run() is waiting sees it and does
    // not start a second attempt.
    s.running = true;
    s.runningFor = &services;
    // A separate guard, because runningFor is cleared before the failure is reported and the
    // services object may be gone by then.
    QPointer<CoreServices> target(&services);
    std::exception_ptr failure;
    try {
        co_await run(services, cacheOnFirstUse);
    } catch (...) {
        // Kept instead of handled here, so that the flags below are reset the same way on success
        // and on failure.
        failure = std::current_exception();
    }
    // The flag must drop, and on failure the count must rise, before the report below wakes the
    // waiters; otherwise they would wait again or take the failure for a success.
    s.running = false;
    s.runningFor.clear();
    if (!failure) {
        s.lastFailed = false;
        co_return;
    }
    s.lastFailed = true;
    s.lastError = exceptionText(failure);
    ++s.failures;
    if (target)
        target->reportWidgetOrchestratorFailure(s.lastError);
    // The initialized flag was never set on this path, so the caller may simply call again.
    std::rethrow_exception(failure);
}

QCoro::Task<void> AppModules::run(CoreServices &services, bool cacheOnFirstUse)
{
    State &s = state();
    qDebug().noquote() << QStringLiteral("[AppModules] Initializing app modules...");
    qDebug().noquote() << QStringLiteral("[AppModules] Creating WidgetOrchestrator...");
    // The orchestrator lives for the process, like the services object that holds it.
    WidgetOrchestrator *orchestrator = s.factory ? s.factory() : new WidgetOrchestrator();
    // The cache is opened before the orchestrator is published, so a failure here leaves nothing
    // in the services object that points to it.
    try {
        if (!cacheOnFirstUse)
            co_await orchestrator->initialize();
    } catch (...) {
        // Nothing else holds the orchestrator yet, so this function must free it before passing
        // the error on.
        delete orchestrator;
        throw;
    }
    // Waiters resume on the next pass of the event loop, after the providers below.
    services.setWidgetOrchestrator(orchestrator);
    qDebug().noquote() << QStringLiteral("[AppModules] ✅ WidgetOrchestrator created and registered");
    // No suspension may come between publishing and the end of this function: waiters would resume
    // with the running flag still set and providers possibly missing.
    registerWidgetProviders(*orchestrator);
    // Set last, so a true isInitialized() means the providers are registered as well.
    s.initialized = true;
    qDebug().noquote() << QStringLiteral("[AppModules] ✅ App modules initialized successfully");
}

void AppModules::registerWidgetProviders(WidgetOrchestrator &orchestrator)
{
    qDebug().noquote() << QStringLiteral("[AppModules] Registering widget providers...");
    // Taking the base pointer by value lets each concrete provider convert on the way in, and the
    // move hands that reference to the orchestrator.
    const auto add = [&](std::shared_ptr<WidgetProvider> provider) {
        orchestrator.registerProvider(std::move(provider));
    };

    add(std::make_shared<TaskWidgetProvider>());
    add(std::make_shared<CalendarWidgetProvider>());
    add(std::make_shared<CalendarQueueWidgetProvider>());
    add(std::make_shared<TodayBriefingWidgetProvider>());
    add(std::make_shared<AnalyticsWidgetProvider>());
    add(std::make_shared<ConversationsWidgetProvider>());
    add(std::make_shared<DecisionActionExecutionsWidgetProvider>());
    add(std::make_shared<GoalsWidgetProvider>());
    add(std::make_shared<StrategiesWidgetProvider>());
    add(std::make_shared<CompetitorsWidgetProvider>());
    add(std::make_shared<MentionsDossierWidgetProvider>());
    add(std::make_shared<ConstituencyHeatMapWidgetProvider>());
    add(std::make_shared<LeadsFunnelWidgetProvider>());
    add(std::make_shared<CustomersWidgetProvider>());
    // The generic lists come in two groups to keep their places in the sequence: 14 providers
    // above, 6 here, 8 below and 15 at the end make 43.
    for (const Config &config : genericListsBeforeQueues())
        add(std::make_shared<GenericListWidgetProvider>(config));
    add(std::make_shared<EngagementQueueWidgetProvider>());
    add(std::make_shared<MessagingQueueWidgetProvider>());
    add(std::make_shared<ReviewsWidgetProvider>());
    add(std::make_shared<InboxQueueWidgetProvider>());
    add(std::make_shared<InvoicesWidgetProvider>());
    add(std::make_shared<CashPositionWidgetProvider>());
    add(std::make_shared<SmActivityWidgetProvider>());
    add(std::make_shared<VendorHealthWidgetProvider>());
    for (const Config &config : genericListsAfterQueues())
        add(std::make_shared<GenericListWidgetProvider>(config));

    qDebug().noquote()
        << QStringLiteral("[AppModules] ✅ Registered %1 widget providers").arg(orchestrator.providers().size());
}

void AppModules::setOrchestratorFactoryForTesting(std::function<WidgetOrchestrator *()> factory)
{
    state().factory = std::move(factory);
}

// The factory is kept, so a test that replaced it must also set it back to nullptr. Call this only
// when no attempt is running, since a suspended one would still write its outcome here.
void AppModules::resetForTesting()
{
    State &s = state();
    s.initialized = false;
    s.running = false;
    s.lastFailed = false;
    s.failures = 0;
    s.lastError.clear();
}

} // namespace solmek
