/*
 * Gives out the application's services by reference. Some accessors forward to a singleton; the
 * others build their object on the first call, keep it in a unique_ptr and return that same object
 * afterwards. Record services are constructed with the shared HTTP client and, where they publish
 * changes, with a feed from the one RecordFeeds object. The widget orchestrator arrives from
 * outside instead: coroutines that need it early wait on a signal which carries an empty string
 * for success or the failure text. No lock guards the slots, so first calls must not run
 * concurrently.
 */
#include "app/core_services.h"

#include "app/app_modules.h"
#include "app/notification_session_host.h"
#include "app/record_feeds.h"
#include "app/service_locator_error.h"
#include "repositories/brand_kit_repository.h"
#include "services/app/notification_service.h"
#include "services/app/update_service.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_session_hooks.h"
#include "services/auth/auth_state.h"
#include "services/auth/key_setup_service.h"
#include "services/auth/token_store.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/connectivity_service.h"
#include "services/http/dio_client.h"
#include "services/logging/console_log_service.h"
#include "services/records/competitor_service.h"
#include "services/records/contact_list_service.h"
#include "services/records/contact_service.h"
#include "services/records/decision_repository.h"
#include "services/records/lead_service.h"
#include "services/records/note_service.h"
#include "services/records/reviews_service.h"
#include "services/records/supporter_repository.h"
#include "services/records/task_service.h"
#include "services/records/team_service.h"
#include "services/records/tracking_service.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace solmek {

namespace {

const QString kFailurePrefix = QStringLiteral("WidgetOrchestrator initialization failed: ");
const QString kGone = QStringLiteral("WidgetOrchestrator unavailable: the services are gone");

} // namespace

CoreServices::CoreServices(QObject *parent) : QObject(parent) {}

CoreServices::~CoreServices()
{
    // Takes the hooks out only if they are this object's own, so a set installed later by another
    // owner stays. It has to happen in the destructor body, while m_sessionHooks still exists;
    // afterwards the installed pointer would dangle.
    if (m_sessionHooks && SessionHooks::installed() == m_sessionHooks.get())
        SessionHooks::install(nullptr);
}

// The services that are still singletons of their own are referred to, not held.
AuthService &CoreServices::auth() { return AuthService::instance(); }
AuthState &CoreServices::authState() { return AuthState::instance(); }
TokenStore &CoreServices::tokens() { return TokenStore::instance(); }
DioClient &CoreServices::http() { return DioClient::instance(); }
NotificationService &CoreServices::notifications()
{
    if (!m_notificationHost)
        m_notificationHost = std::make_unique<NotificationSessionHost>(*this);
    NotificationService &service = NotificationService::instance();
    // Set again on every call because the service is a singleton: with two CoreServices objects
    // alive, the one asked last supplies the host.
    service.setHost(m_notificationHost.get());
    return service;
}
ConnectivityService &CoreServices::connectivity() { return ConnectivityService::instance(); }
UpdateService &CoreServices::updates() { return UpdateService::instance(); }
ConsoleLogService &CoreServices::consoleLog() { return ConsoleLogService::instance(); }

RecordFeeds &CoreServices::feeds()
{
    // Must stay the same object once made, since the brand kit callbacks keep a reference into it.
    // m_feeds is declared before the record services, so it is destroyed after them.
    if (!m_feeds)
        m_feeds = std::make_unique<RecordFeeds>();
    return *m_feeds;
}

TaskService &CoreServices::tasks()
{
    if (!m_tasks)
        m_tasks = std::make_unique<TaskService>(http(), feeds().tasks);
    return *m_tasks;
}

ContactService &CoreServices::contacts()
{
    if (!m_contacts)
        m_contacts = std::make_unique<ContactService>(http(), feeds().contacts);
    return *m_contacts;
}

ContactListService &CoreServices::contactLists()
{
    if (!m_contactLists)
        m_contactLists = std::make_unique<ContactListService>(http(), feeds().contactLists);
    return *m_contactLists;
}

TeamService &CoreServices::team()
{
    if (!m_team)
        m_team = std::make_unique<TeamService>(http(), feeds().teamMembers);
    return *m_team;
}

NoteService &CoreServices::notes()
{
    if (!m_notes)
        m_notes = std::make_unique<NoteService>(http(), feeds().notes);
    return *m_notes;
}

DecisionRepository &CoreServices::decisions()
{
    if (!m_decisions)
        m_decisions = std::make_unique<DecisionRepository>(http(), feeds().decisions);
    return *m_decisions;
}

LeadService &CoreServices::leads()
{
    if (!m_leads)
        m_leads = std::make_unique<LeadService>(http(), auth());
    return *m_leads;
}

CompetitorService &CoreServices::competitors()
{
    if (!m_competitors)
        m_competitors = std::make_unique<CompetitorService>(http(), &feeds().competitors);
    return *m_competitors;
}

SupporterRepository &CoreServices::supporters()
{
    if (!m_supporters)
        m_supporters = std::make_unique<SupporterRepository>(http());
    return *m_supporters;
}

BrandKitRepository &CoreServices::brandKits()
{
    if (!m_brandKits) {
        // The repository gets two callbacks rather than the feed: an upsert passes the whole kit,
        // a removal only the id. Capturing this local reference binds to the feed itself, so the
        // lambdas remain valid after the function returns.
        RecordFeed<BrandKit> &feed = feeds().brandKits;
        m_brandKits = std::make_unique<BrandKitRepository>(
            http(), BrandKitRepository::Publish{[&feed](const BrandKit &kit) { feed.publishUpserted(kit); },
                                                [&feed](const QString &id) { feed.publishRemoved(id); }});
    }
    return *m_brandKits;
}

// Reviews: stateless reads and the draft answers.
ReviewsService &CoreServices::reviews()
{
    if (!m_reviews)
        m_reviews = std::make_unique<ReviewsService>(http());
    return *m_reviews;
}

TrackingService &CoreServices::tracking()
{
    if (!m_tracking)
        m_tracking = std::make_unique<TrackingService>(http(), &feeds().trackedItems);
    return *m_tracking;
}

// Connector keys: stateless, nothing of a key is kept.
KeySetupService &CoreServices::keySetup()
{
    if (!m_keySetup)
        m_keySetup = std::make_unique<KeySetupService>(http());
    return *m_keySetup;
}

SessionHooks &CoreServices::sessionHooks()
{
    if (!m_sessionHooks)
        m_sessionHooks = std::make_unique<AuthSessionHooks>(auth(), tokens());
    return *m_sessionHooks;
}

// Registers a raw pointer to hooks this object owns, making them first if needed; the destructor
// withdraws it.
void CoreServices::installSessionHooks() { SessionHooks::install(&sessionHooks()); }

QCoro::Task<WidgetOrchestrator *> CoreServices::widgetOrchestratorAsync()
{
    if (WidgetOrchestrator *stored = m_widgetOrchestrator)
        co_return stored;
    // The object can be destroyed while the coroutine is suspended, so this guard is checked after
    // an await before any member is read.
    QPointer<CoreServices> self(this);
    // The last attempt failed and nothing is running that could fill the slot: try again.
    if (AppModules::lastAttemptFailed() && !AppModules::isInitializing()) {
        try {
            auto retried = AppModules::initialize(*this);
            // Returning without an exception is not taken as success: the loop below still looks
            // at the slot and waits if it is empty.
            co_await std::move(retried);
        } catch (const std::exception &e) {
            // Reads no member, so it needs no check of the guard even if the object went during
            // the await.
            throw ServiceLocatorError(kFailurePrefix + QString::fromUtf8(e.what()));
        }
    }
    if (!self)
        throw ServiceLocatorError(kGone);
    // A loop, because a wake-up alone proves nothing: if the slot was emptied again before this
    // coroutine resumed, it waits for the next signal.
    while (!m_widgetOrchestrator) {
        const QString failure = co_await qCoro(this, &CoreServices::widgetOrchestratorSettled);
        if (!self)
            throw ServiceLocatorError(kGone);
        // A failure counts only while the slot is empty. "timeout" then throws "WidgetOrchestrator
        // initialization failed: timeout"; with an orchestrator stored meanwhile, the loop ends
        // and that one is returned.
        if (!failure.isEmpty() && !m_widgetOrchestrator)
            throw ServiceLocatorError(kFailurePrefix + failure);
    }
    WidgetOrchestrator *orchestrator = m_widgetOrchestrator;
    co_return orchestrator;
}

void CoreServices::setWidgetOrchestrator(WidgetOrchestrator *orchestrator)
{
    // Stored before the signal, since woken waiters read the slot; in the other order they would
    // find null and go back to waiting. Passing null empties the slot and wakes nobody.
    m_widgetOrchestrator = orchestrator;
    if (orchestrator)
        Q_EMIT widgetOrchestratorSettled(QString());
}

// Leaves the slot alone, so an orchestrator stored earlier is still served after a later failed
// attempt.
void CoreServices::reportWidgetOrchestratorFailure(const QString &error)
{
    // Never empty, so the waiters tell it from a success.
    Q_EMIT widgetOrchestratorSettled(error.isEmpty() ? QStringLiteral("unknown error") : error);
}

// Neither deletes the orchestrator nor emits the signal; the next asynchronous call waits or
// retries as if none had been stored.
void CoreServices::resetForTesting() { m_widgetOrchestrator = nullptr; }

} // namespace solmek
