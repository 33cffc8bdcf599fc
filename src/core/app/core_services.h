#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace solmek {

class AuthService;
class AuthSessionHooks;
class AuthState;
class CompetitorService;
class BrandKitRepository;
class ConnectivityService;
class ConsoleLogService;
class ContactListService;
class ContactService;
class DecisionRepository;
class DioClient;
class KeySetupService;
class LeadService;
class NoteService;
class NotificationService;
class NotificationSessionHost;
class ReviewsService;
struct RecordFeeds;
class SessionHooks;
class SupporterRepository;
class TaskService;
class TeamService;
class TokenStore;
class TrackingService;
class UpdateService;
class WidgetOrchestrator;

// The process-wide services, made once by runApplication and handed down to the root, the
// router and the pages it builds. It refers to the services that still live as singletons of
// their own, holds the record services with the change feeds they publish on, the session hooks
// the HTTP client reads and the widget orchestrator once AppModules has made it, with the signal
// its waiters resume on. ServiceLocator serves from it for the call sites not moved yet.
class CoreServices : public QObject {
    Q_OBJECT
public:
    explicit CoreServices(QObject *parent = nullptr);
    ~CoreServices() override;

    AuthService &auth();
    AuthState &authState();
    TokenStore &tokens();
    DioClient &http();
    // Served with this object's view of the session and the dashboard.
    NotificationService &notifications();
    ConnectivityService &connectivity();
    UpdateService &updates();
    ConsoleLogService &consoleLog();

    // The change feed of each record resource.
    RecordFeeds &feeds();

    // The "/tasks" resource, publishing on feeds().tasks.
    TaskService &tasks();
    // Contacts and contact lists, publishing on feeds().contacts and feeds().contactLists.
    ContactService &contacts();
    ContactListService &contactLists();
    // The team's members (publishing on feeds().teamMembers).
    TeamService &team();
    // The notes, publishing on feeds().notes.
    NoteService &notes();
    // The decisions, publishing on feeds().decisions.
    DecisionRepository &decisions();
    // The contact form's leads.
    LeadService &leads();
    // The tracked competitors, publishing removals on feeds().competitors.
    CompetitorService &competitors();
    // The "/supporters" family: the leader's supporters and tags, the supporter's leaders.
    SupporterRepository &supporters();
    // The brand kits, publishing on feeds().brandKits.
    BrandKitRepository &brandKits();
    // The customer reviews and the answers to their reply drafts.
    ReviewsService &reviews();
    // The trackers (news feeds, social accounts), publishing removals on feeds().trackedItems.
    TrackingService &tracking();
    // The keys of the connector wizards, each sent once in the body of its request.
    KeySetupService &keySetup();

    // The HTTP client's view of the session, served by auth; installSessionHooks makes it the
    // one the client uses (until this object goes).
    SessionHooks &sessionHooks();
    void installSessionHooks();

    // Null until AppModules stored it.
    WidgetOrchestrator *widgetOrchestrator() const { return m_widgetOrchestrator; }
    // Answers once the orchestrator is stored, resuming on widgetOrchestratorSettled. A failed
    // AppModules::initialize meanwhile gives the waiters a ServiceLocatorError; a call made
    // after such a failure runs AppModules::initialize again itself instead of waiting for nobody.
    QCoro::Task<WidgetOrchestrator *> widgetOrchestratorAsync();

    // AppModules: stores the orchestrator and wakes the waiters.
    void setWidgetOrchestrator(WidgetOrchestrator *orchestrator);
    // AppModules: an attempt to make the orchestrator failed with `error`; wakes the waiters.
    void reportWidgetOrchestratorFailure(const QString &error);

    // Test-only: forgets the orchestrator (which lives on for the process).
    void resetForTesting();

Q_SIGNALS:
    // An attempt to make the orchestrator ended: `failure` is empty when the orchestrator is stored.
    void widgetOrchestratorSettled(const QString &failure);

private:
    WidgetOrchestrator *m_widgetOrchestrator = nullptr;
    std::unique_ptr<AuthSessionHooks> m_sessionHooks;
    std::unique_ptr<RecordFeeds> m_feeds;
    std::unique_ptr<TaskService> m_tasks;
    std::unique_ptr<TeamService> m_team;
    std::unique_ptr<NoteService> m_notes;
    std::unique_ptr<DecisionRepository> m_decisions;
    std::unique_ptr<SupporterRepository> m_supporters;
    std::unique_ptr<ContactService> m_contacts;
    std::unique_ptr<ContactListService> m_contactLists;
    std::unique_ptr<LeadService> m_leads;
    std::unique_ptr<NotificationSessionHost> m_notificationHost;
    std::unique_ptr<CompetitorService> m_competitors;
    std::unique_ptr<BrandKitRepository> m_brandKits;
    std::unique_ptr<ReviewsService> m_reviews;
    std::unique_ptr<TrackingService> m_tracking;
    std::unique_ptr<KeySetupService> m_keySetup;
};

} // namespace solmek
