/*
 * Builds the hub page's widget tree from scratch, from the loading flags, conversations, audit and
 * connected platforms that the page object holds. rebuild() drops the old tree and its pointers,
 * buildContent() adds the sections in display order, and the padding, player and scroll position
 * are then applied to the new tree. Permission checks decide which sections and rows exist, so a
 * change in permissions or data shows only after another rebuild. Alongside the widgets, the
 * builders fill an outline of captions and gaps and a map of menu rows by caption, which must stay
 * in step with what is on screen. Taps go to pushRoute() or start one of the page's coroutines
 * detached.
 */
#include "features/home/ccc_page.h"

#include "app/root_scope.h"
#include "features/auth/api.h"
#include "features/home/ccc_parts.h"
#include "features/home/ccc_style.h"
#include "features/home/profile_parts.h"
#include "kit/elegant_toast.h"
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "platform/ui_host.h"
#include "providers/theme_provider.h"
#include "services/auth/auth_service.h"
#include "services/dashboard/digest_service.h"
#include "state/floating_composer_metrics.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"
#include "view_models/team_context_view_model.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

// The hub's outline: its sections, top to bottom, built again whenever what they show changes.

namespace solmek {

namespace st = ccc_style;
using home::HubMenuRow;

namespace {

// The fields are all C strings in a different order from HubRouteEntry, where the gate comes
// first. Swapping two of them still compiles.
struct AnalyticsEntry {
    const char *icon;
    const char *label;
    const char *route;
    const char *platform; // null: always connected
};

// The order here is the order on screen. `platform` must match the strings in m_connected exactly,
// as the lookup is case sensitive, while `label` is free text. All strings pass through
// fromLatin1(), so keep them to plain ASCII.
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

using home::HubRouteEntry;

// Several rows have no permission, so OFFICE has rows for every user and needs no empty check. The
// same holds for REPORTS ON.
constexpr HubRouteEntry kOffice[] = {
    {"task_view", "tasks", "Tasks", "/tasks"},
    {"calendar_view", "calendar", "Calendar", "/calendar"},
    {"notes_management", "notes", "Notes", "/notes"},
    {"files_management", "documents", "Documents", "/documents"},
    {nullptr, "post", "My Broadcasts", "/broadcast/activity"},
    {nullptr, "updates", "Latest Updates", "/updates"},
    {nullptr, "activity", "Your Activity", "/your-activity"},
    {nullptr, "messaging", "Messaging", "/messaging"},
    {"reviews_view", "star", "Reviews", "/reviews"},
    {"ads_view", "campaign", "Ads", "/ads"},
};

constexpr HubRouteEntry kReports[] = {
    {nullptr, "audit", "Subjects I'm Tracking", "/reports/by-subject"},
    {nullptr, "target", "Goals we are pursuing", "/reports/by-goal"},
    {"analytics_access", "mentions", "Your digital Mentions", "/reports/mentions"},
    {"analytics_access", "social-media", "Your Social Media", "/reports/social"},
};

// Every row here is gated, so a team member may end up with none. One permission may open several
// rows: a membership granting only leader_support_view sees Leaders and My Card.
constexpr HubRouteEntry kPeople[] = {
    {"team_view", "team", "Team", "/team"},
    {"contacts_view", "contacts", "Contacts", "/contacts"},
    {"supporters_view", "supporter", "Supporters", "/my-supporters"},
    {"leader_support_view", "crown", "Leaders", "/my-leaders"},
    {"leader_support_view", "qr_code", "My Card", "/solmek-card"},
};

// Builds a row from a named icon; the second field, left empty here, is for rows that draw a glyph
// instead. `dot` fills the same last field that analyticsItems() sets for a platform that is not
// connected.
IconGridItem menuItem(const char *icon, const char *label, std::function<void()> tap, bool dot = false)
{
    return IconGridItem{QString::fromLatin1(icon), std::nullopt, QString::fromLatin1(label), std::move(tap), dot};
}

} // namespace

// Needs m_scroll to exist. It can run any number of times, since each pass clears the recorded
// state before building and no widget is reused.
void CCCPage::rebuild()
{
    // Read before the old content is taken out, because the scroll bar's range depends on the
    // widget inside the area.
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    // Everything below points into the tree about to be discarded. Clearing it first also leaves
    // null pointers for sections the new build skips: without digest_view, m_digestHeader,
    // m_playerRow and m_earlierDigests stay null. A new widget pointer set by a section builder
    // must be reset here too.
    m_outline.clear();
    m_rows.clear();
    m_previews.clear();
    m_banner = m_conversationsEmpty = nullptr;
    m_allConversations = m_earlierDigests = nullptr;
    m_auditCard = nullptr;
    m_digestHeader = nullptr;
    m_playerRow = nullptr;
    // takeWidget() hands ownership back to the caller. Without it, setWidget() would delete the
    // old content on the spot, and a rebuild started from a click on one of its rows would destroy
    // that row while its handler was still running. deleteLater() puts the deletion off until
    // control is back in the event loop.
    QWidget *old = m_scroll->takeWidget();
    m_content = buildContent();
    m_scroll->setWidget(m_content);
    if (old)
        old->deleteLater();
    // These two work on what buildContent() has just made: m_column now points at the new layout,
    // and m_playerRow is a fresh row or null.
    applyBottomPadding();
    refreshPlayer();
    // setValue() clamps to the bar's current range, so a position beyond a shorter page lands at
    // its end.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

int CCCPage::bottomPadding() const
{
    const double composer = FloatingComposerMetrics::instance()->height();
    // Rounded up so that a fractional height never leaves the last pixel row covered: a height of
    // 56.2 counts as 57, plus the clearance. A height of zero means no composer, which has its own
    // fixed clearance.
    return composer > 0 ? int(std::ceil(composer)) + st::composerClearance : st::noComposerClearance;
}

// Changes only the margins of the existing layout, so a new composer height needs no rebuild.
// Before the first build m_column is null and nothing happens.
void CCCPage::applyBottomPadding()
{
    if (m_column)
        m_column->setContentsMargins(st::margin, st::margin, st::margin, bottomPadding());
}

// Three items give three rows and two dividers. An empty list would still give a caption over an
// empty card, so a caller whose rows may all be denied must check first. `title` is also the key
// in m_rows, so captions must be unique: a second section with the same one would replace the
// first one's rows.
void CCCPage::buildIconGridSection(QVBoxLayout *column, const QString &title, const QList<IconGridItem> &items)
{
    addSectionTitle(column, title);
    auto *card = new home::HubCard(0, column->parentWidget());
    QList<HubMenuRow *> rows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            card->column()->addWidget(new home::HubRowDivider(card));
        auto *row = new HubMenuRow(items.at(i), card);
        rows.append(row);
        card->column()->addWidget(row);
    }
    column->addWidget(card);
    // The map holds plain pointers; the card is the parent that owns the rows, and rebuild()
    // empties the map before that card goes.
    m_rows.insert(title, rows);
    m_outline.append(title);
}

// Leaves the outline alone: neither the caption nor the space under it is recorded here, so
// callers append the caption themselves once the section's body is in place.
void CCCPage::addSectionTitle(QVBoxLayout *column, const QString &title)
{
    column->addWidget(new home::HubSectionTitle(title, column->parentWidget()));
    column->addSpacing(st::titleGap);
}

// Spacing between sections goes through here so that it is recorded; a `px` of 24 appends "gap
// 24". Spacing inside a card uses addSpacing() directly and stays out of the outline.
void CCCPage::addGap(QVBoxLayout *column, int px)
{
    column->addSpacing(px);
    m_outline.append(QStringLiteral("gap ") + QString::number(px));
}

std::function<void()> CCCPage::routeTo(const char *route)
{
    // Copied into a QString so that the returned function owns its text and does not depend on the
    // caller's pointer. It also captures `this`, so it must not outlive the page.
    const QString target = QString::fromLatin1(route);
    return [this, target] { pushRoute(target); };
}

QWidget *CCCPage::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("cccContent"));
    auto *column = new QVBoxLayout(content);
    // Set before any section is added, as applyBottomPadding() relies on it after the build. The
    // layout is created on `content`, which is why the helpers can use column->parentWidget() as
    // the parent for new widgets.
    m_column = column;
    column->setSpacing(0);

    // 1. The team-member banner.
    const bool member = PermissionUtils::isTeamMember(RoleBasedNavigation::teamContextOf(this));
    // The gap is added for every member, even when addDelegationBanner() adds nothing. The outline
    // of a member acting for themself therefore starts with a gap and no "banner".
    if (member) {
        addDelegationBanner(column);
        addGap(column, st::bannerGap);
    }
    // 2 to 4. The live sections.
    addLiveSections(column);
    // 5. Office.
    buildIconGridSection(column, QStringLiteral("OFFICE"), routeRows(kOffice));
    addGap(column, st::sectionGap);
    // 6. Reports.
    buildIconGridSection(column, QStringLiteral("REPORTS ON"), routeRows(kReports));
    addGap(column, st::sectionGap);
    // 7. Digests.
    if (allowed(QStringLiteral("digest_view"))) {
        addSectionTitle(column, QStringLiteral("DIGESTS"));
        column->addWidget(buildDigestsSection());
        m_outline.append(QStringLiteral("DIGESTS"));
        addGap(column, st::sectionGap);
    }
    // 8. People, left out when none of its rows is allowed; the gap after it stays.
    if (const QList<IconGridItem> people = routeRows(kPeople); !people.isEmpty())
        buildIconGridSection(column, QStringLiteral("PEOPLE"), people);
    addGap(column, st::sectionGap);
    // 9. Notifications.
    buildIconGridSection(column, QStringLiteral("NOTIFICATIONS"),
                         {menuItem("notifications", "Alerts", routeTo("/notifications")),
                          menuItem("requests", "Broadcast Requests", routeTo("/broadcast/notifications"), true)});
    addGap(column, st::sectionGap);
    // 10. Settings.
    buildIconGridSection(column, QStringLiteral("SETTINGS"), settingsItems(member));
    addGap(column, st::sectionGap);
    // 11. Diagnostics.
    buildIconGridSection(column, QStringLiteral("DIAGNOSTICS"), diagnosticsItems());
    addGap(column, st::diagnosticsGap);
    // 12. The brand footer.
    column->addWidget(new BrandFooter(content));
    m_outline.append(QStringLiteral("footer"));
    addGap(column, st::footerGap);
    // Takes up the spare height when the page is shorter than the window, so the sections stay
    // packed at the top.
    column->addStretch(1);
    return content;
}

// Call this only for a team member, as buildContent() does: the team context is used without a
// null check.
void CCCPage::addDelegationBanner(QVBoxLayout *column)
{
    // Shown while the member acts for a leader other than themself.
    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    const std::optional<User> &user = AuthService::instance().currentUser();
    const std::optional<SessionTeamMembership> &current = team->currentTeam();
    // All three conditions are needed: a membership must be selected, a user signed in, and the
    // leader someone else. With leaderId equal to the user's own id, m_banner stays null.
    if (current && user && current->leaderId != user->id) {
        m_banner = new home::DelegationBanner(current->leaderName, column->parentWidget());
        column->addWidget(m_banner);
        m_outline.append(QStringLiteral("banner"));
    }
}

void CCCPage::addLiveSections(QVBoxLayout *column)
{
    if (allowed(QStringLiteral("ai_chat"))) {
        addSectionTitle(column, QStringLiteral("CONVERSATIONS"));
        column->addWidget(buildConversationsSection());
        m_outline.append(QStringLiteral("CONVERSATIONS"));
        addGap(column, st::sectionGap);
    }
    // One permission covers both remaining sections, so returning here leaves out ANALYTICS and
    // the audit together, along with their gaps.
    if (!allowed(QStringLiteral("analytics_access")))
        return;
    buildIconGridSection(column, QStringLiteral("ANALYTICS"), analyticsItems());
    addGap(column, st::sectionGap);
    addSectionTitle(column, QStringLiteral("AUDIT & COMPETITIVE INTELLIGENCE"));
    m_auditCard = new home::AuditSummaryCard(column->parentWidget());
    m_auditCard->setObjectName(QStringLiteral("cccAudit"));
    // Loading and loaded are separate states: once loading ends, m_latestAudit is passed on even
    // when it is empty, so the card has to handle having no report.
    if (m_loadingAudit)
        m_auditCard->setLoading();
    else
        m_auditCard->setReport(m_latestAudit);
    connect(m_auditCard, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/audit")); });
    column->addWidget(m_auditCard);
    m_outline.append(QStringLiteral("AUDIT & COMPETITIVE INTELLIGENCE"));
    addGap(column, st::sectionGap);
}

QList<IconGridItem> CCCPage::routeRows(std::span<const home::HubRouteEntry> entries)
{
    QList<IconGridItem> rows;
    for (const home::HubRouteEntry &entry : entries) {
        // The null test comes first because a null permission means an open row and must not be
        // turned into a key. The table's order is kept, and denied rows are dropped rather than
        // disabled.
        if (!entry.permission || allowed(QString::fromLatin1(entry.permission)))
            rows.append(menuItem(entry.icon, entry.label, routeTo(entry.route)));
    }
    return rows;
}

QList<IconGridItem> CCCPage::settingsItems(bool member)
{
    QList<IconGridItem> settings{menuItem("personalized", "Setup", routeTo("/setup-hub")),
                                 menuItem("settings", "Connected Accounts", routeTo("/settings/accounts")),
                                 menuItem("password", "Update Password", routeTo("/settings/privacy")),
                                 menuItem("notifications", "Notifications", routeTo("/settings/notifications"))};
    // Uses the glyph field, since the icon follows the theme mode. Icon and label are read while
    // building; the root scope is looked up again at the tap, and without one the tap does
    // nothing.
    settings.append(IconGridItem{std::nullopt, themeIcon(), themeLabel(), [this] {
                                     if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
                                         root->theme().cycle();
                                 }});
    settings.append(menuItem("help", "Contact", routeTo("/settings/contact")));
    // Onboarding is for users who are not team members, so a member's list is one row shorter.
    if (!member)
        settings.append(menuItem("check", "Onboarding",
                                 [this] { runDetached(handleOnboardingTap(), this, QStringLiteral("CCC")); }));
    settings.append(menuItem("delete", "Delete Account", routeTo("/delete-account")));
    settings.append(menuItem("logout", "Logout", [this] { runDetached(handleLogout(), this, QStringLiteral("CCC")); }));
    return settings;
}

QList<IconGridItem> CCCPage::diagnosticsItems()
{
    // The upload for administrators and debug accounts, the copy sheet for all.
    QList<IconGridItem> diagnostics;
    const std::optional<User> &user = AuthService::instance().currentUser();
    // Upper-cased so that "admin" and "Admin" both match. With no user, or a user without a role,
    // this is an empty string and only Copy is offered.
    const QString role = user ? user->role.value_or(QString()).toUpper() : QString();
    if (role == u"ADMIN" || role == u"DEBUG")
        diagnostics.append(IconGridItem{std::nullopt, Glyph::upload, QStringLiteral("Upload Logs"),
                                        [this] { runDetached(handleUploadLogs(), this, QStringLiteral("CCC")); }});
    diagnostics.append(IconGridItem{std::nullopt, Glyph::copy, QStringLiteral("Copy"),
                                    [this] { runDetached(showCopyOptionsSheet(), this, QStringLiteral("CCC")); }});
    return diagnostics;
}

QList<IconGridItem> CCCPage::analyticsItems()
{
    QList<IconGridItem> items;
    for (const AnalyticsEntry &entry : kAnalytics) {
        // With m_connected holding just "twitter", Overview and Twitter open their routes, while
        // the other rows get the marker and the toast. The set is empty until platforms are
        // loaded, so until then only Overview counts as connected.
        const bool connected = !entry.platform || m_connected.contains(QString::fromLatin1(entry.platform));
        const QString label = QString::fromLatin1(entry.label);
        const QString route = QString::fromLatin1(entry.route);
        // `connected` is captured by value, so a row's behaviour always agrees with its marker;
        // both change together at the next rebuild.
        items.append(IconGridItem{
            QString::fromLatin1(entry.icon), std::nullopt, label,
            [this, connected, label, route] {
                if (connected) {
                    pushRoute(route);
                    return;
                }
                // The toast's button may be pressed after the page is gone, so its action holds a
                // QPointer rather than `this`. If the page has been destroyed, navigation goes
                // through the UiHost, and if there is none either, nothing happens.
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

// Shows one of three bodies: spinner, empty state or previews. Loading is tested first, so an
// empty list is not reported as "No conversations yet" while the answer is still pending. The link
// below is added in all three cases. The card has no parent until the caller adds it to the
// column.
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
        // At most two previews: five conversations show the entries at index 0 and 1, a single one
        // shows just itself. They are taken in list order, with no sorting here.
        for (qsizetype i = 0; i < qMin<qsizetype>(2, m_conversations.size()); ++i) {
            const Conversation &c = m_conversations.at(i);
            const QString title = c.title.isEmpty() ? QStringLiteral("Untitled") : c.title;
            // `messages` may be absent as well as empty, and both read "No messages". Otherwise
            // the last message in the list is the one shown.
            const QString subtitle = c.messages && !c.messages->isEmpty() ? truncateText(c.messages->last().content)
                                                                          : QStringLiteral("No messages");
            if (i > 0)
                column->addSpacing(st::previewGap);
            auto *preview = new home::ConversationPreview(title, subtitle, card);
            // The id is copied into the handler because `c` refers to an element of
            // m_conversations, which may be replaced while this widget still exists. An id that
            // yields no path segment makes the click do nothing.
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
    // The name is worked out from the time of the build and passed as text. It comes from clock()
    // rather than the system time, so a clock set through the test environment decides it.
    m_digestHeader = new home::DigestHeader(
        DigestService::getCurrentDigestName(QDateTime::fromMSecsSinceEpoch(clock().nowMs())), digestSubtitle(), card);
    connect(m_digestHeader, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/digest/latest")); });
    column->addWidget(m_digestHeader);
    // The row is created bare; rebuild() calls refreshPlayer() once the whole tree is in place.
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

// Without a root scope the mode counts as system. The cast is there because `root` is const here;
// the theme is only read. Keep the cases in step with themeIcon(), as both feed the same settings
// row.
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

} // namespace solmek
