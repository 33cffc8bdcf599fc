/*
 * Runs a hub page whose content is rebuilt from state that several detached loads fill in. The
 * constructor sets up the scroll area and the digest player, builds once and then starts four
 * loads; each stores its result, marks itself finished and redraws what depends on it. Team and
 * theme models are connected at the first show, when they can be reached. Logout, onboarding
 * restart, log upload and copying are coroutines that hold a QPointer to notice a page closed
 * during a wait. Outside the expanded layout, a quick swipe to the right leads home, like the back
 * button.
 */
#include "features/home/ccc_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/auth/api.h"
#include "features/dashboard/api.h"
#include "features/home/ccc_parts.h"
#include "features/home/ccc_style.h"
#include "features/home/hub_log_upload.h"
#include "features/home/profile_parts.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_loading_dialog.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "providers/theme_provider.h"
#include "services/app/app_version.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_service.h"
#include "services/chat/conversation_service.h"
#include "services/dashboard/digest_service.h"
#include "services/http/error_translator.h"
#include "services/logging/file_logger.h"
#include "services/records/analytics_service.h"
#include "services/records/digest_repository.h"
#include "services/records/onboarding_repository.h"
#include "state/floating_composer_metrics.h"
#include "theme/glyphs.h"
#include "utils/error_text.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "view_models/permission_utils.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

namespace st = ccc_style;
using home::HubMenuRow;

namespace {

CCCPage::Environment &environment()
{
    // One instance for the whole process, made on first use. The page's constructor reads the
    // clock and the player factory from it, so a test has to set it before building the page.
    static CCCPage::Environment env;
    return env;
}

AppScaffold::Inputs scaffoldInputs(QWidget *body, const std::function<void()> &onBack)
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Your Command & Control Center");
    inputs.body = body;
    inputs.showBack = true;
    inputs.onBack = onBack;
    // The page brings its own scroll area, so the scaffold is told not to scroll the body as well.
    inputs.scrollable = false;
    return inputs;
}

// Only http(s) addresses reach the player, which fetches them without the session's token.
bool isPlayableAddress(const QString &text)
{
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    // A relative path fails for want of a scheme and host, and a local file address fails on its
    // scheme. An empty text fails too, which togglePlayPause() relies on when a digest has no
    // address.
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace

void CCCPage::setEnvironmentForTesting(Environment env) { environment() = std::move(env); }

// The back handler captures this before the base class exists. That works because scaffoldInputs()
// only stores it; it must not be called until construction is done.
CCCPage::CCCPage(QWidget *parent) : AppScaffold(scaffoldInputs(new QWidget, [this] { goHome(); }), parent)
{
    setObjectName(QStringLiteral("cccPage"));
    m_clock = environment().clock;
    QWidget *body = inputs().body;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("cccList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without its own fill, the viewport lets the background behind it show through.
    m_scroll->viewport()->setAutoFillBackground(false);
    bodyLayout->addWidget(m_scroll);

    // A factory may return null, so later uses of m_player test it first.
    m_player = environment().makePlayer ? environment().makePlayer(this) : new MediaDigestAudioPlayer(this);
    // A player without a parent is adopted and dies with the page; one that already has a parent
    // keeps it.
    if (m_player && !m_player->parent())
        m_player->setParent(this);

    connect(FloatingComposerMetrics::instance(), &FloatingComposerMetrics::heightChanged, this,
            [this] { applyBottomPadding(); });
    // Built before the loads start, so the page has content while they run and a load that ends
    // early has widgets to update.
    rebuild();

    runDetached(loadConversations(), this, QStringLiteral("CCC"));
    runDetached(loadLatestDigest(), this, QStringLiteral("CCC"));
    followDigestPlayer(m_player, this, m_playback, [this] { refreshPlayer(); });
    runDetached(loadConnectedPlatforms(), this, QStringLiteral("CCC"));
    runDetached(loadLatestAudit(), this, QStringLiteral("CCC"));
}

CCCPage::~CCCPage()
{
    // Nothing plays on once the hub has closed.
    if (m_player) {
        // Cut before pausing: a state change sent by pause() would otherwise call back into a page
        // that is being torn down.
        disconnect(m_player, nullptr, this, nullptr);
        if (m_playback.playing)
            m_player->pause();
    }
}

void CCCPage::showEvent(QShowEvent *event)
{
    // The router builds the page before it has a window: the root models are reachable only now.
    if (!m_attached) {
        // Set once, because a page can be shown repeatedly and every further connect would add
        // another rebuild for the same change.
        m_attached = true;
        if (TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this))
            connect(team, &TeamContextViewModel::changed, this, [this] { rebuild(); });
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            connect(&root->theme(), &ThemeProvider::changed, this, [this] { rebuild(); });
        // The build in the constructor could not reach these models, so the content is built again
        // now that they can be read.
        rebuild();
    }
    AppScaffold::showEvent(event);
}

// Without a clock from the environment, the system's clock is used.
PollClock &CCCPage::clock() const { return m_clock ? *m_clock : PollClock::system(); }

bool CCCPage::allowed(const QString &key) const
{
    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    // Permission keys restrict team members only. For anyone else the first test already answers
    // true and the key is not looked at.
    return !PermissionUtils::isTeamMember(team) || PermissionUtils::hasPermission(team, key);
}

QStringList CCCPage::labelsOf(const QString &title) const
{
    QStringList out;
    // An unknown title gives an empty list, since value() returns a default without adding an
    // entry.
    for (const HubMenuRow *row : m_rows.value(title))
        out.append(row->item().label);
    return out;
}

QString CCCPage::truncateText(const QString &text)
{
    if (text.size() <= st::previewCut)
        return text;
    // The dots come on top of the cut, so a shortened text has previewCut + 3 characters, while
    // one of exactly previewCut stays whole.
    return text.left(st::previewCut) + QStringLiteral("...");
}

// ---- Loads

QCoro::Task<void> CCCPage::loadConversations()
{
    // The page may be destroyed while the request is out. self turns null then, and it is tested
    // after the wait, on success and on failure, before a member is touched. The other loads
    // follow the same pattern.
    QPointer<CCCPage> self(this);
    try {
        ConversationService service;
        auto reading = service.getConversations(this, PaginationParams{1, 3});
        const PaginatedResponse<Conversation> page = co_await std::move(reading);
        if (!self)
            co_return;
        m_conversations = page.items;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Error loading conversations: ") +
                                  exceptionText(std::current_exception());
        if (!self)
            co_return;
    }
    // Reached after success and failure alike: a failed load is logged, ends the loading state and
    // leaves m_conversations as it was.
    m_loadingConversations = false;
    rebuild();
}

QCoro::Task<void> CCCPage::loadLatestDigest()
{
    QPointer<CCCPage> self(this);
    try {
        auto reading = DigestRepository::getLatestDigest(this);
        const std::optional<Digest> digest = co_await std::move(reading);
        if (!self)
            co_return;
        // The result may be empty without an error; the player row is then shown as not live.
        m_digest = digest;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Error loading digest: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
    }
    m_loadingDigest = false;
    // The digest affects the player row, so that row is refreshed instead of rebuilding the page.
    refreshPlayer();
}

QCoro::Task<void> CCCPage::loadConnectedPlatforms()
{
    QPointer<CCCPage> self(this);
    try {
        AnalyticsService service;
        auto reading = service.getConnectedPlatforms(this);
        const QSet<QString> connected = co_await std::move(reading);
        if (!self)
            co_return;
        m_connected = connected;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Error loading connected platforms: ") +
                                  exceptionText(std::current_exception());
        if (!self)
            co_return;
    }
    // Means that the attempt has ended, not that it succeeded; after an error m_connected keeps
    // its former content.
    m_platformsLoaded = true;
    rebuild();
}

QCoro::Task<void> CCCPage::loadLatestAudit()
{
    QPointer<CCCPage> self(this);
    try {
        auto reading = m_auditService.getLatestReport(this);
        const std::optional<AuditReport> report = co_await std::move(reading);
        if (!self)
            co_return;
        m_latestAudit = report;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Error loading latest audit: ") +
                                  exceptionText(std::current_exception());
        if (!self)
            co_return;
    }
    m_loadingAudit = false;
    // The report also stays in m_latestAudit, so it is not lost when there is no card to take it
    // at this moment.
    if (m_auditCard)
        m_auditCard->setReport(m_latestAudit);
}

// ---- The digest player

QCoro::Task<void> CCCPage::togglePlayPause()
{
    QPointer<CCCPage> self(this);
    // m_preparing turns away further taps while audio is being generated, so one wait does not
    // start a second request.
    if (!m_digest || m_preparing || !m_player)
        co_return;
    try {
        // Pausing comes first, as it needs neither an address nor a loaded source.
        if (m_playback.playing) {
            m_player->pause();
            co_return;
        }
        // A digest without audio has it generated on the first tap, and playback then goes on in
        // the same call.
        if (!m_digest->hasAudio()) {
            m_preparing = true;
            refreshPlayer();
            auto generating = DigestRepository::generateAudio(this, m_digest->id);
            const std::optional<QJsonObject> data = co_await std::move(generating);
            if (!self)
                co_return;
            const QJsonValue url = data ? data->value(QStringLiteral("audioUrl")) : QJsonValue();
            // Cleared before the answer is judged, so the row leaves "Preparing audio..." whether
            // or not a usable address came back.
            m_preparing = false;
            // The digest is tested again because members can change during the wait. A missing,
            // non-text or empty address ends the attempt without an error message.
            if (!url.isString() || url.toString().isEmpty() || !m_digest) {
                refreshPlayer();
                co_return;
            }
            // The address is put in through the digest's JSON, so the rebuilt digest carries it
            // like one that was loaded with audio, and the source step below finds it there.
            QJsonObject json = m_digest->toJson();
            json.insert(QStringLiteral("audioUrl"), url.toString());
            m_digest = Digest::fromJson(json);
            refreshPlayer();
        }
        // The source is set once, so playing after a pause goes on with what is already loaded.
        if (!m_sourceLoaded) {
            const QString address = m_digest->audioUrl.value_or(QString());
            // The exception is caught at the end of this method, which logs it and resets the
            // flags; m_sourceLoaded stays false, so the next tap checks the address again.
            if (!isPlayableAddress(address))
                throw std::runtime_error("The audio address is not http(s)");
            m_player->setSource(QUrl(address));
            m_sourceLoaded = true;
        }
        // Shown before play() is called, so the row reacts to the tap even when sound takes a
        // while to start.
        m_playback.busy = true;
        refreshPlayer();
        m_player->play();
        // Covers a player that reports playing from inside play(): the busy mark set above would
        // otherwise outlast the start.
        if (m_playback.playing) {
            m_playback.busy = false;
            refreshPlayer();
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Audio error: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
        // Both flags are dropped, whichever step failed, so the row can be tapped again.
        m_preparing = false;
        m_playback.busy = false;
        refreshPlayer();
    }
}

void CCCPage::refreshPlayer()
{
    // Playback changes and loads may call this when there is no player row; the state is kept in
    // the members and used at the next refresh.
    if (!m_playerRow)
        return;
    home::DigestPlayerView view;
    view.live = m_digest.has_value();
    view.busy = m_playback.busy || m_preparing;
    view.playing = m_playback.playing;
    view.positionMs = m_playback.position;
    view.durationMs = m_playback.duration;
    // Loading wins over preparing. Once loaded, the text is "Tap to listen" even without a digest,
    // and view.live tells the row which case it is.
    view.status = m_loadingDigest
                      ? QStringLiteral("Loading...")
                      : (m_preparing ? QStringLiteral("Preparing audio...") : QStringLiteral("Tap to listen"));
    m_playerRow->setView(view);
}

// ---- Settings actions

QCoro::Task<void> CCCPage::handleOnboardingTap()
{
    QPointer<CCCPage> self(this);
    ElegantConfirmOptions options;
    options.body =
        QStringLiteral("This will restart onboarding from the beginning. All insights the system has built about you "
                       "(introduction, research, narrative, news preferences) will be replaced with new data.");
    auto asking = showElegantConfirm(this, QStringLiteral("Restart Onboarding"), QStringLiteral("Restart"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Only an explicit yes goes on: a dialog that gives no value leaves the optional empty, which
    // compares unequal to true, just as false does.
    if (!self || confirmed != true)
        co_return;
    // Carries the error out of the handler, so it is reported after the task with the loading
    // dialog has ended.
    std::exception_ptr failure;
    try {
        auto resetting =
            withElegantLoading<void>(this, QStringLiteral("Restarting onboarding..."), []() -> QCoro::Task<void> {
                auto reset = OnboardingRepository::reset();
                co_await std::move(reset);
            });
        co_await std::move(resetting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        showError(self.data(), QStringLiteral("Failed to restart onboarding"), friendlyErrorMessage(failure));
    if (!self || failure)
        co_return;
    // Reached only after a successful reset with the page still there; a failure leaves the user
    // where they are.
    RoleBasedNavigation::go(this, QStringLiteral("/onboarding"));
}

QCoro::Task<void> CCCPage::handleLogout()
{
    QPointer<CCCPage> self(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to logout?");
    auto asking = showElegantConfirm(this, QStringLiteral("Logout"), QStringLiteral("Logout"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self || confirmed != true)
        co_return;
    // Unsaved edits in the artifact panel are asked about before the session ends.
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
        auto ask = root->artifactPanel().confirmLeavingUnsavedChanges();
        // The user may decline here, which ends the logout with the session untouched.
        const bool mayLeave = co_await std::move(ask);
        if (!self || !mayLeave)
            co_return;
    }
    try {
        auto signingOut = ServiceLocator::instance().authService().signOut(QStringLiteral("user_manual_ccc"));
        co_await std::move(signingOut);
    } catch (const std::exception &e) {
        // A failed sign-out is logged and does not stop the way to the login page.
        qDebug().noquote() << QStringLiteral("[CCC] signOut failed: ") + QString::fromUtf8(e.what());
    }
    if (self)
        RoleBasedNavigation::go(self, QStringLiteral("/login"));
}

// ---- Diagnostics

QCoro::Task<void> CCCPage::handleUploadLogs()
{
    QPointer<CCCPage> self(this);
    std::exception_ptr failure;
    try {
        // The upload captures the clock instead of the page, so it does not reach through a page
        // closed meanwhile; the clock itself must outlive the run.
        PollClock *clockUsed = &clock();
        auto uploading = withElegantLoading<void>(
            this, QStringLiteral("Uploading logs..."),
            [clockUsed]() -> QCoro::Task<void> {
                HubLogUploadRun::Upload upload = [] { return FileLogger::uploadLogFileToBackend(); };
                auto run = HubLogUploadRun::run(*clockUsed, std::move(upload));
                co_await std::move(run);
            },
            true);
        co_await std::move(uploading);
    } catch (...) {
        failure = std::current_exception();
    }
    // Both messages need the page, so the outcome goes unreported when it has been closed.
    if (!self)
        co_return;
    if (failure)
        showError(this, QStringLiteral("Failed to upload logs"), friendlyErrorMessage(failure));
    else
        showSuccess(this, QStringLiteral("Logs uploaded"));
}

QCoro::Task<void> CCCPage::showCopyOptionsSheet()
{
    QPointer<CCCPage> self(this);
    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    const std::optional<SessionTeamMembership> current = team ? team->currentTeam() : std::nullopt;
    const std::optional<User> &user = AuthService::instance().currentUser();
    // Stays empty when neither the team's leader nor the signed-in user has a non-empty id; the
    // entry for it is then disabled.
    std::optional<QString> id;
    QString name;
    if (current && !current->leaderId.isEmpty())
        id = current->leaderId;
    else if (user && !user->id.isEmpty())
        id = user->id;
    if (current)
        name = current->leaderName.isEmpty() ? QStringLiteral("Leader") : current->leaderName;
    else
        name = user && user->name && !user->name->isEmpty() ? *user->name : QStringLiteral("You");
    // Id, name and version are held in locals before the sheet opens, so copying does not depend
    // on the page surviving the wait.
    const QString version = AppVersion::displayString();

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("cccCopySheet"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, st::sheetEndGap);
    column->setSpacing(0);
    auto *idEntry = new home::CopySheetEntry(Glyph::idCard, QStringLiteral("User ID"), id.value_or(QString()), body);
    idEntry->setObjectName(QStringLiteral("copyUserId"));
    idEntry->setEnabled(id.has_value());
    // Each entry closes the sheet with a short key as its result; the comparisons after the wait
    // must use the same keys.
    connect(idEntry, &QAbstractButton::clicked, body, [body] { popElegantSheet(body, QStringLiteral("id")); });
    column->addWidget(idEntry);
    auto *versionEntry = new home::CopySheetEntry(Glyph::info, QStringLiteral("Version Number"), version, body);
    versionEntry->setObjectName(QStringLiteral("copyVersion"));
    connect(versionEntry, &QAbstractButton::clicked, body,
            [body] { popElegantSheet(body, QStringLiteral("version")); });
    column->addWidget(versionEntry);

    ElegantSheetOptions options;
    options.title = QStringLiteral("Copy");
    auto showing = showElegantSheet<QString>(this, body, options);
    const std::optional<QString> chosen = co_await std::move(showing);
    // No value means that the sheet was closed without a choice, and the clipboard is left alone.
    if (!chosen)
        co_return;
    if (*chosen == u"id" && id) {
        // The clipboard is filled even if the page has gone; only the message needs it.
        QGuiApplication::clipboard()->setText(*id);
        if (self)
            showSuccess(this, QStringLiteral("Copied ") + name + QStringLiteral("'s User ID"));
    } else if (*chosen == u"version") {
        QGuiApplication::clipboard()->setText(version);
        if (!self)
            co_return;
        if (version.isEmpty())
            showError(this, QStringLiteral("No version available"));
        else
            showSuccess(this, QStringLiteral("Copied ") + version);
    }
}

// ---- Navigation

void CCCPage::pushRoute(const QString &route)
{
    // The router around the page is preferred and the host is the fallback; with neither, the call
    // does nothing.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(route);
    else if (UiHost *host = UiHost::instance())
        host->go(route);
}

// The route depends on the user's role, so the back button and the swipe lead to the same
// role-specific home.
void CCCPage::goHome() { RoleBasedNavigation::go(this, RoleBasedNavigation::getHomeRouteSync(this)); }

void CCCPage::mousePressEvent(QMouseEvent *event)
{
    // Drops the samples of an earlier drag, so the speed is measured from this press alone.
    m_tracker.reset();
    // Only a left-button press outside the expanded layout can begin a swipe.
    m_dragging = !WidgetContext::isExpanded(this) && event->button() == Qt::LeftButton;
    if (m_dragging)
        m_tracker.add(qint64(event->timestamp()), event->position().x());
    AppScaffold::mousePressEvent(event);
}

void CCCPage::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        m_tracker.add(qint64(event->timestamp()), event->position().x());
    AppScaffold::mouseMoveEvent(event);
}

void CCCPage::mouseReleaseEvent(QMouseEvent *event)
{
    // Copied and cleared before the early return, so any release ends the drag, even if the layout
    // became expanded in between.
    const bool dragging = m_dragging;
    m_dragging = false;
    if (!dragging || WidgetContext::isExpanded(this))
        return AppScaffold::mouseReleaseEvent(event);
    m_tracker.add(qint64(event->timestamp()), event->position().x());
    // The speed has a sign: x grows to the right, so a swipe to the left gives a negative value
    // and does not pass a positive threshold.
    if (m_tracker.velocity() > st::swipeThreshold)
        goHome();
}

} // namespace solmek
