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
#include "kit/progress_indicator.h"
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
#include "utils/link_classifier.h"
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
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace solmek {

namespace st = ccc_style;
using home::HubMenuRow;

namespace {

CCCPage::Environment &environment()
{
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
    inputs.scrollable = false;
    return inputs;
}

struct AnalyticsEntry {
    const char *icon;
    const char *label;
    const char *route;
    const char *platform; // null: always connected
};

constexpr AnalyticsEntry kAnalytics[] = {
    {"analytics", "Overview", "/analytics", nullptr},
    {"x", "Twitter", "/analytics?platform=twitter", "twitter"},
    {"youtube", "YouTube", "/analytics?platform=youtube", "youtube"},
    {"facebook", "Facebook", "/analytics?platform=facebook", "facebook"},
    {"instagram", "Instagram", "/analytics?platform=instagram", "instagram"},
    {"linkedin", "LinkedIn", "/analytics?platform=linkedin", "linkedin"},
    {"snapchat", "Snapchat", "/analytics?platform=snapchat", "snapchat"},
    {"tiktok", "TikTok", "/analytics?platform=tiktok", "tiktok"},
};

// Only http(s) addresses reach the player, which fetches them without the session's token.
bool isPlayableAddress(const QString &text)
{
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace

void CCCPage::setEnvironmentForTesting(Environment env) { environment() = std::move(env); }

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
    m_scroll->viewport()->setAutoFillBackground(false);
    bodyLayout->addWidget(m_scroll);

    m_player = environment().makePlayer ? environment().makePlayer(this) : new MediaDigestAudioPlayer(this);
    if (m_player && !m_player->parent())
        m_player->setParent(this);

    connect(FloatingComposerMetrics::instance(), &FloatingComposerMetrics::heightChanged, this,
            [this] { applyBottomPadding(); });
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
        disconnect(m_player, nullptr, this, nullptr);
        if (m_playback.playing)
            m_player->pause();
    }
}

void CCCPage::showEvent(QShowEvent *event)
{
    // The router builds the page before it has a window: the root models are reachable only now.
    if (!m_attached) {
        m_attached = true;
        if (TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this))
            connect(team, &TeamContextViewModel::changed, this, [this] { rebuild(); });
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            connect(&root->theme(), &ThemeProvider::changed, this, [this] { rebuild(); });
        rebuild();
    }
    AppScaffold::showEvent(event);
}

PollClock &CCCPage::clock() const { return m_clock ? *m_clock : PollClock::system(); }

bool CCCPage::allowed(const QString &key) const
{
    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    return !PermissionUtils::isTeamMember(team) || PermissionUtils::hasPermission(team, key);
}

QStringList CCCPage::labelsOf(const QString &title) const
{
    QStringList out;
    for (const HubMenuRow *row : m_rows.value(title))
        out.append(row->item().label);
    return out;
}

QString CCCPage::truncateText(const QString &text)
{
    if (text.size() <= st::previewCut)
        return text;
    return text.left(st::previewCut) + QStringLiteral("...");
}

// ---- Loads

QCoro::Task<void> CCCPage::loadConversations()
{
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
        m_digest = digest;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Error loading digest: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
    }
    m_loadingDigest = false;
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
    if (m_auditCard)
        m_auditCard->setReport(m_latestAudit);
}

// ---- The digest player

QCoro::Task<void> CCCPage::togglePlayPause()
{
    QPointer<CCCPage> self(this);
    if (!m_digest || m_preparing || !m_player)
        co_return;
    try {
        if (m_playback.playing) {
            m_player->pause();
            co_return;
        }
        if (!m_digest->hasAudio()) {
            m_preparing = true;
            refreshPlayer();
            auto generating = DigestRepository::generateAudio(this, m_digest->id);
            const std::optional<QJsonObject> data = co_await std::move(generating);
            if (!self)
                co_return;
            const QJsonValue url = data ? data->value(QStringLiteral("audioUrl")) : QJsonValue();
            m_preparing = false;
            if (!url.isString() || url.toString().isEmpty() || !m_digest) {
                refreshPlayer();
                co_return;
            }
            QJsonObject json = m_digest->toJson();
            json.insert(QStringLiteral("audioUrl"), url.toString());
            m_digest = Digest::fromJson(json);
            refreshPlayer();
        }
        if (!m_sourceLoaded) {
            const QString address = m_digest->audioUrl.value_or(QString());
            if (!isPlayableAddress(address))
                throw std::runtime_error("The audio address is not http(s)");
            m_player->setSource(QUrl(address));
            m_sourceLoaded = true;
        }
        m_playback.busy = true;
        refreshPlayer();
        m_player->play();
        if (m_playback.playing) {
            m_playback.busy = false;
            refreshPlayer();
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[CCC] Audio error: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
        m_preparing = false;
        m_playback.busy = false;
        refreshPlayer();
    }
}

void CCCPage::refreshPlayer()
{
    if (!m_playerRow)
        return;
    home::DigestPlayerView view;
    view.live = m_digest.has_value();
    view.busy = m_playback.busy || m_preparing;
    view.playing = m_playback.playing;
    view.positionMs = m_playback.position;
    view.durationMs = m_playback.duration;
    view.status = m_loadingDigest
                      ? QStringLiteral("Loading...")
                      : (m_preparing ? QStringLiteral("Preparing audio...") : QStringLiteral("Tap to listen"));
    m_playerRow->setView(view);
}

// ---- Building

void CCCPage::rebuild()
{
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    m_outline.clear();
    m_rows.clear();
    m_previews.clear();
    m_banner = m_conversationsEmpty = nullptr;
    m_allConversations = m_earlierDigests = nullptr;
    m_auditCard = nullptr;
    m_digestHeader = nullptr;
    m_playerRow = nullptr;
    QWidget *old = m_scroll->takeWidget();
    m_content = buildContent();
    m_scroll->setWidget(m_content);
    if (old)
        old->deleteLater();
    applyBottomPadding();
    refreshPlayer();
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

int CCCPage::bottomPadding() const
{
    const double composer = FloatingComposerMetrics::instance()->height();
    return composer > 0 ? int(std::ceil(composer)) + st::composerClearance : st::noComposerClearance;
}

void CCCPage::applyBottomPadding()
{
    if (m_column)
        m_column->setContentsMargins(st::margin, st::margin, st::margin, bottomPadding());
}

void CCCPage::buildIconGridSection(QVBoxLayout *column, const QString &title, const QList<IconGridItem> &items)
{
    QWidget *parent = column->parentWidget();
    column->addWidget(new home::HubSectionTitle(title, parent));
    column->addSpacing(st::titleGap);
    auto *card = new home::HubCard(0, parent);
    QList<HubMenuRow *> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            card->column()->addWidget(new home::HubRowDivider(card));
        auto *row = new HubMenuRow(items.at(i), card);
        rows.append(row);
        card->column()->addWidget(row);
    }
    column->addWidget(card);
    m_rows.insert(title, rows);
    m_outline.append(title);
}

QWidget *CCCPage::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("cccContent"));
    auto *column = new QVBoxLayout(content);
    m_column = column;
    column->setSpacing(0);
    auto gap = [&](int px) {
        column->addSpacing(px);
        m_outline.append(QStringLiteral("gap ") + QString::number(px));
    };
    auto push = [this](const char *route) {
        const QString target = QString::fromLatin1(route);
        return [this, target] { pushRoute(target); };
    };
    auto row = [](const char *icon, const char *label, std::function<void()> tap, bool dot = false) {
        return IconGridItem{QString::fromLatin1(icon), std::nullopt, QString::fromLatin1(label), std::move(tap), dot};
    };

    // 1. The team-member banner.
    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    const bool member = PermissionUtils::isTeamMember(team);
    if (member) {
        const std::optional<User> &user = AuthService::instance().currentUser();
        const std::optional<SessionTeamMembership> &current = team->currentTeam();
        if (current && user && current->leaderId != user->id) {
            m_banner = new home::DelegationBanner(current->leaderName, content);
            column->addWidget(m_banner);
            m_outline.append(QStringLiteral("banner"));
        }
        gap(st::bannerGap);
    }

    // 2 to 4. The live sections.
    if (allowed(QStringLiteral("ai_chat"))) {
        column->addWidget(new home::HubSectionTitle(QStringLiteral("CONVERSATIONS"), content));
        column->addSpacing(st::titleGap);
        column->addWidget(buildConversationsSection());
        m_outline.append(QStringLiteral("CONVERSATIONS"));
        gap(st::sectionGap);
    }
    if (allowed(QStringLiteral("analytics_access"))) {
        buildIconGridSection(column, QStringLiteral("ANALYTICS"), analyticsItems());
        gap(st::sectionGap);
        column->addWidget(new home::HubSectionTitle(QStringLiteral("AUDIT & COMPETITIVE INTELLIGENCE"), content));
        column->addSpacing(st::titleGap);
        m_auditCard = new home::AuditSummaryCard(content);
        m_auditCard->setObjectName(QStringLiteral("cccAudit"));
        if (m_loadingAudit)
            m_auditCard->setLoading();
        else
            m_auditCard->setReport(m_latestAudit);
        connect(m_auditCard, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/audit")); });
        column->addWidget(m_auditCard);
        m_outline.append(QStringLiteral("AUDIT & COMPETITIVE INTELLIGENCE"));
        gap(st::sectionGap);
    }

    // 5. Office.
    QList<IconGridItem> office;
    if (allowed(QStringLiteral("task_view")))
        office.append(row("tasks", "Tasks", push("/tasks")));
    if (allowed(QStringLiteral("calendar_view")))
        office.append(row("calendar", "Calendar", push("/calendar")));
    if (allowed(QStringLiteral("notes_management")))
        office.append(row("notes", "Notes", push("/notes")));
    if (allowed(QStringLiteral("files_management")))
        office.append(row("documents", "Documents", push("/documents")));
    office.append(row("post", "My Broadcasts", push("/broadcast/activity")));
    office.append(row("updates", "Latest Updates", push("/updates")));
    office.append(row("activity", "Your Activity", push("/your-activity")));
    office.append(row("messaging", "Messaging", push("/messaging")));
    if (allowed(QStringLiteral("reviews_view")))
        office.append(row("star", "Reviews", push("/reviews")));
    if (allowed(QStringLiteral("ads_view")))
        office.append(row("campaign", "Ads", push("/ads")));
    buildIconGridSection(column, QStringLiteral("OFFICE"), office);
    gap(st::sectionGap);

    // 6. Reports.
    QList<IconGridItem> reports{row("audit", "Subjects I'm Tracking", push("/reports/by-subject")),
                                row("target", "Goals we are pursuing", push("/reports/by-goal"))};
    if (allowed(QStringLiteral("analytics_access"))) {
        reports.append(row("mentions", "Your digital Mentions", push("/reports/mentions")));
        reports.append(row("social-media", "Your Social Media", push("/reports/social")));
    }
    buildIconGridSection(column, QStringLiteral("REPORTS ON"), reports);
    gap(st::sectionGap);

    // 7. Digests.
    if (allowed(QStringLiteral("digest_view"))) {
        column->addWidget(new home::HubSectionTitle(QStringLiteral("DIGESTS"), content));
        column->addSpacing(st::titleGap);
        column->addWidget(buildDigestsSection());
        m_outline.append(QStringLiteral("DIGESTS"));
        gap(st::sectionGap);
    }

    // 8. People, left out when none of its rows is allowed; the gap after it stays.
    QList<IconGridItem> people;
    if (allowed(QStringLiteral("team_view")))
        people.append(row("team", "Team", push("/team")));
    if (allowed(QStringLiteral("contacts_view")))
        people.append(row("contacts", "Contacts", push("/contacts")));
    if (allowed(QStringLiteral("supporters_view")))
        people.append(row("supporter", "Supporters", push("/my-supporters")));
    if (allowed(QStringLiteral("leader_support_view"))) {
        people.append(row("crown", "Leaders", push("/my-leaders")));
        people.append(row("qr_code", "My Card", push("/solmek-card")));
    }
    if (!people.isEmpty())
        buildIconGridSection(column, QStringLiteral("PEOPLE"), people);
    gap(st::sectionGap);

    // 9. Notifications.
    buildIconGridSection(column, QStringLiteral("NOTIFICATIONS"),
                         {row("notifications", "Alerts", push("/notifications")),
                          row("requests", "Broadcast Requests", push("/broadcast/notifications"), true)});
    gap(st::sectionGap);

    // 10. Settings.
    QList<IconGridItem> settings{row("personalized", "Setup", push("/setup-hub")),
                                 row("settings", "Connected Accounts", push("/settings/accounts")),
                                 row("password", "Update Password", push("/settings/privacy")),
                                 row("notifications", "Notifications", push("/settings/notifications"))};
    settings.append(IconGridItem{std::nullopt, themeIcon(), themeLabel(), [this] {
                                     if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
                                         root->theme().cycle();
                                 }});
    settings.append(row("help", "Contact", push("/settings/contact")));
    if (!member)
        settings.append(
            row("check", "Onboarding", [this] { runDetached(handleOnboardingTap(), this, QStringLiteral("CCC")); }));
    settings.append(row("delete", "Delete Account", push("/delete-account")));
    settings.append(row("logout", "Logout", [this] { runDetached(handleLogout(), this, QStringLiteral("CCC")); }));
    buildIconGridSection(column, QStringLiteral("SETTINGS"), settings);
    gap(st::sectionGap);

    // 11. Diagnostics: the upload for administrators and debug accounts, the copy sheet for all.
    QList<IconGridItem> diagnostics;
    const std::optional<User> &user = AuthService::instance().currentUser();
    const QString role = user ? user->role.value_or(QString()).toUpper() : QString();
    if (role == u"ADMIN" || role == u"DEBUG")
        diagnostics.append(IconGridItem{std::nullopt, Glyph::upload, QStringLiteral("Upload Logs"),
                                        [this] { runDetached(handleUploadLogs(), this, QStringLiteral("CCC")); }});
    diagnostics.append(IconGridItem{std::nullopt, Glyph::copy, QStringLiteral("Copy"),
                                    [this] { runDetached(showCopyOptionsSheet(), this, QStringLiteral("CCC")); }});
    buildIconGridSection(column, QStringLiteral("DIAGNOSTICS"), diagnostics);
    gap(st::diagnosticsGap);

    // 12. The brand footer.
    column->addWidget(new BrandFooter(content));
    m_outline.append(QStringLiteral("footer"));
    gap(st::footerGap);
    column->addStretch(1);
    return content;
}

QList<IconGridItem> CCCPage::analyticsItems()
{
    QList<IconGridItem> items;
    for (const AnalyticsEntry &entry : kAnalytics) {
        const bool connected = !entry.platform || m_connected.contains(QString::fromLatin1(entry.platform));
        const QString label = QString::fromLatin1(entry.label);
        const QString route = QString::fromLatin1(entry.route);
        items.append(IconGridItem{
            QString::fromLatin1(entry.icon), std::nullopt, label,
            [this, connected, label, route] {
                if (connected) {
                    pushRoute(route);
                    return;
                }
                QPointer<CCCPage> self(this);
                showToast(this, QStringLiteral("Not connected"),
                          QStringLiteral("Connect your ") + label + QStringLiteral(" account to see analytics."),
                          ToastVariant::warning, 4000,
                          {ToastAction{QStringLiteral("Connect"), [self] {
                                           if (self)
                                               RoleBasedNavigation::go(self, QStringLiteral("/settings"));
                                           else if (UiHost *host = UiHost::instance())
                                               host->go(QStringLiteral("/settings"));
                                       }}});
            },
            !connected});
    }
    return items;
}

QWidget *CCCPage::buildConversationsSection()
{
    auto *card = new home::HubCard(st::cardPadding);
    card->setObjectName(QStringLiteral("cccConversations"));
    QVBoxLayout *column = card->column();
    if (m_loadingConversations) {
        auto *spinner = new CircularLoader(card);
        spinner->setFixedSize(st::spinner, st::spinner);
        spinner->setAccessibleName(QStringLiteral("Loading conversations"));
        column->addSpacing(st::spinnerSpace);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addSpacing(st::spinnerSpace);
    } else if (m_conversations.isEmpty()) {
        m_conversationsEmpty =
            new home::HubEmptyState(Glyph::messageCircle, QStringLiteral("No conversations yet"), card);
        column->addWidget(m_conversationsEmpty);
    } else {
        for (qsizetype i = 0; i < qMin<qsizetype>(2, m_conversations.size()); ++i) {
            const Conversation &c = m_conversations.at(i);
            const QString title = c.title.isEmpty() ? QStringLiteral("Untitled") : c.title;
            const QString subtitle = c.messages && !c.messages->isEmpty() ? truncateText(c.messages->last().content)
                                                                          : QStringLiteral("No messages");
            if (i > 0)
                column->addSpacing(st::previewGap);
            auto *preview = new home::ConversationPreview(title, subtitle, card);
            connect(preview, &QAbstractButton::clicked, this, [this, id = c.id] {
                // The id is one path segment, whatever it holds.
                if (const std::optional<QString> segment = entityIdPathSegment(id))
                    pushRoute(QStringLiteral("/conversation/") + *segment);
            });
            m_previews.append(preview);
            column->addWidget(preview);
        }
    }
    column->addSpacing(st::linkGap);
    m_allConversations = new home::ProfileLink(QStringLiteral("View all conversations"), Glyph::arrowRight, card);
    connect(m_allConversations, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/content")); });
    column->addWidget(m_allConversations, 0, Qt::AlignHCenter);
    return card;
}

QWidget *CCCPage::buildDigestsSection()
{
    auto *card = new home::HubCard(0);
    card->setObjectName(QStringLiteral("cccDigests"));
    QVBoxLayout *column = card->column();
    m_digestHeader = new home::DigestHeader(
        DigestService::getCurrentDigestName(QDateTime::fromMSecsSinceEpoch(clock().nowMs())), digestSubtitle(), card);
    connect(m_digestHeader, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/digest/latest")); });
    column->addWidget(m_digestHeader);
    m_playerRow = new home::DigestPlayerRow(card);
    connect(m_playerRow->button(), &QAbstractButton::clicked, this,
            [this] { runDetached(togglePlayPause(), this, QStringLiteral("CCC")); });
    column->addWidget(m_playerRow);
    auto *separator = new home::HubRowDivider(card);
    column->addWidget(separator);
    column->addSpacing(st::footerPad);
    m_earlierDigests = new home::ProfileLink(QStringLiteral("See earlier Digests"), Glyph::arrowRight, card);
    connect(m_earlierDigests, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/digests")); });
    column->addWidget(m_earlierDigests, 0, Qt::AlignHCenter);
    column->addSpacing(st::footerPad);
    return card;
}

QString CCCPage::themeLabel() const
{
    const RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    switch (root ? const_cast<RootScope *>(root)->theme().themeMode() : ThemeMode::system) {
    case ThemeMode::light: return QStringLiteral("Light");
    case ThemeMode::dark: return QStringLiteral("Dark");
    case ThemeMode::system: break;
    }
    return QStringLiteral("System");
}

char32_t CCCPage::themeIcon() const
{
    const RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    switch (root ? const_cast<RootScope *>(root)->theme().themeMode() : ThemeMode::system) {
    case ThemeMode::light: return Glyph::sun;
    case ThemeMode::dark: return Glyph::moon;
    case ThemeMode::system: break;
    }
    return Glyph::sunMoon;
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
    if (!self || confirmed != true)
        co_return;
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
        const bool mayLeave = co_await std::move(ask);
        if (!self || !mayLeave)
            co_return;
    }
    try {
        auto signingOut = ServiceLocator::instance().authService().signOut(QStringLiteral("user_manual_ccc"));
        co_await std::move(signingOut);
    } catch (const std::exception &e) {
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
    const QString version = AppVersion::displayString();

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("cccCopySheet"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, st::sheetEndGap);
    column->setSpacing(0);
    auto *idEntry = new home::CopySheetEntry(Glyph::idCard, QStringLiteral("User ID"), id.value_or(QString()), body);
    idEntry->setObjectName(QStringLiteral("copyUserId"));
    idEntry->setEnabled(id.has_value());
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
    if (!chosen)
        co_return;
    if (*chosen == u"id" && id) {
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
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(route);
    else if (UiHost *host = UiHost::instance())
        host->go(route);
}

void CCCPage::goHome() { RoleBasedNavigation::go(this, RoleBasedNavigation::getHomeRouteSync(this)); }

void CCCPage::mousePressEvent(QMouseEvent *event)
{
    m_tracker.reset();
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
    const bool dragging = m_dragging;
    m_dragging = false;
    if (!dragging || WidgetContext::isExpanded(this))
        return AppScaffold::mouseReleaseEvent(event);
    m_tracker.add(qint64(event->timestamp()), event->position().x());
    if (m_tracker.velocity() > st::swipeThreshold)
        goHome();
}

} // namespace solmek
