/*
 * Shows the leader's profile as a column of cards behind a skeleton that stays until the data is
 * there. After construction, start reads the session context, then sets off two independent
 * fetches, one for profile and prompts and one for decisions. Each stores its result in members
 * and calls rebuild, which throws away the old column and builds a new one from those members and
 * the team permissions. Taps open sub-pages through the router, and an edit that comes back is
 * stored in the members before the next rebuild. The coroutines hold the page by QPointer where
 * they touch it after a wait.
 */
#include "features/home/profile_page.h"

#include "app/core_services.h"
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/auth/api.h"
#include "features/home/profile_parts.h"
#include "features/home/profile_style.h"
#include "features/profile/api.h"
#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/icon_grid.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/session_context_cache.h"
#include "services/http/data_cache.h"
#include "services/records/decision_repository.h"
#include "services/records/user_service.h"
#include "theme/glyphs.h"
#include "utils/error_text.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "view_models/permission_utils.h"
#include "view_models/team_context_view_model.h"

#include <QDebug>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek::home {

namespace st = profile_style;

namespace {

AppScaffold::Inputs scaffoldInputs(QWidget *body, const std::function<void()> &onBack)
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Set your priorities");
    inputs.body = body;
    inputs.showBack = true;
    inputs.onBack = onBack;
    // The page brings its own scroll area, so the scaffold must not add a second one around it.
    inputs.scrollable = false;
    return inputs;
}

// A missing key, a null and any value that is not a string all give an empty string, so callers
// need only one test for "nothing to show".
QString textOf(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    return value.isString() ? value.toString() : QString();
}

// The type is both the last segment of the tracker route and the argument of the page opened
// there; the label is only shown.
struct TrackerTile {
    const char *icon;
    const char *label;
    const char *type;
};

// The key finds the prompt in m_prompts and ends the route, so it must be spelt as in the stored
// prompts; the title heads the page that edits it.
struct ContentTile {
    const char *icon;
    const char *label;
    const char *key;
    const char *title;
};

// The order here is the order of the tiles. The texts are read as Latin-1, so keep them within
// that set.
constexpr TrackerTile kTrackers[] = {{"news", "News", "news"},
                                     {"x", "Twitter", "twitter"},
                                     {"youtube", "YouTube", "youtube"},
                                     {"facebook", "Facebook", "facebook"},
                                     {"instagram", "Instagram", "instagram"}};

constexpr ContentTile kContent[] = {{"x", "Tweet", "tweetCreationPrompt", "Tweet Creation"},
                                    {"linkedin", "LinkedIn", "linkedinPostCreationPrompt", "LinkedIn Post Creation"},
                                    {"media", "Poster", "posterCreationPrompt", "Poster Creation"},
                                    {"play", "Video", "videoCreationPrompt", "Video Creation"},
                                    {"special", "Meme", "memeCreationPrompt", "Meme Creation"}};

} // namespace

// The back handler captures the page before it is constructed, which works only because it is
// called later, on a press, and not while the base class is being set up.
ProfilePage::ProfilePage(QWidget *parent) : AppScaffold(scaffoldInputs(new QWidget, [this] { goHome(); }), parent)
{
    setObjectName(QStringLiteral("leaderProfilePage"));
    QWidget *body = inputs().body;
    // Skeleton and list both stay in the stack; rebuild merely switches between them.
    m_stack = new QStackedLayout(body);
    m_skeleton = new ProfileSkeleton(body);
    m_stack->addWidget(m_skeleton);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("leaderProfileList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentWidget(m_skeleton);
    // The cards depend on the team's permissions and the banner on its current team, so a change
    // there needs a new column.
    if (TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this))
        connect(team, &TeamContextViewModel::changed, this, [this] { rebuild(); });
    // Deferred to the event loop, so that the constructor has finished before loading starts. The
    // timer is bound to the page and does not fire once the page is gone.
    QTimer::singleShot(0, this, [this] { runDetached(start(), this, QStringLiteral("ProfilePage")); });
}

ProfilePage::~ProfilePage() = default;

// True for someone who has no workspace of their own but belongs to at least one team; such a user
// sees the leader's profile instead of their own.
bool ProfilePage::isMemberPath() const
{
    return m_sessionContext && !m_sessionContext->hasOwnWorkspace && m_sessionContext->teamMemberships &&
           !m_sessionContext->teamMemberships->isEmpty();
}

// Prefers the membership marked primary and otherwise takes the first one. The list cannot be
// empty at that point, since isMemberPath has checked it.
std::optional<SessionTeamMembership> ProfilePage::leaderMembership() const
{
    if (!isMemberPath())
        return std::nullopt;
    const QList<SessionTeamMembership> &all = *m_sessionContext->teamMemberships;
    for (const SessionTeamMembership &m : all)
        if (m.isPrimary)
            return m;
    return all.first();
}

// Takes the profile's name, then the leader's name from the membership, then "Leader". Only a
// missing or null name falls through; an empty string counts as a name and is returned.
QString ProfilePage::displayName() const
{
    const QJsonObject profile = m_profile.value_or(QJsonObject());
    const QJsonValue name = profile.value(QStringLiteral("name"));
    if (!name.isNull() && !name.isUndefined())
        return name.toVariant().toString();
    if (const std::optional<SessionTeamMembership> leader = leaderMembership())
        return leader->leaderName;
    return QStringLiteral("Leader");
}

// Affects the card only: the editor reads the full text from m_profile, so a cut preview is never
// edited or saved.
QString ProfilePage::researchPreview(const QString &text)
{
    if (text.size() <= st::researchCut)
        return text;
    return text.left(st::researchCut) + QStringLiteral("...");
}

// The avatar pointer is null until the first column is built; the cast then gives null and the
// answer is false.
bool ProfilePage::avatarHasPicture() const
{
    auto *avatar = qobject_cast<ProfileAvatar *>(m_avatar);
    return avatar && avatar->hasPicture();
}

// The session context has to be stored before fetchData runs, because leaderMembership decides
// from it whose profile is read.
QCoro::Task<void> ProfilePage::start()
{
    QPointer<ProfilePage> self(this);
    auto session = SessionContextCache::getSessionContext(AuthService::instance());
    const std::optional<SessionContext> context = co_await std::move(session);
    if (!self)
        co_return;
    // Without a context the page goes on as for a user with their own profile.
    if (context)
        m_sessionContext = context;
    // Neither fetch waits for the other, so they may finish in either order.
    runDetached(fetchData(), this, QStringLiteral("ProfilePage"));
    runDetached(fetchDecisions(), this, QStringLiteral("ProfilePage"));
}

// Loads profile and prompts into locals and copies them to the members only at the end, so a
// rebuild in between does not meet a half-filled state.
QCoro::Task<void> ProfilePage::fetchData()
{
    QPointer<ProfilePage> self(this);
    m_isLoading = true;
    // With the loading flag set this only switches to the skeleton; the old column stays as it is
    // underneath.
    rebuild();
    try {
        QJsonObject profile;
        if (const std::optional<SessionTeamMembership> leader = leaderMembership()) {
            auto reading = UserService::fetchLeaderContext(leader->leaderId, this);
            const QJsonObject context = co_await std::move(reading);
            if (!self)
                co_return;
            const QJsonObject user = context.value(QStringLiteral("user")).toObject();
            const QJsonObject shown = context.value(QStringLiteral("profile")).toObject();
            // Starts from the profile object and lays the user object over it, so on a shared key
            // the user's value wins, even when it is null.
            profile = shown;
            for (auto it = user.begin(); it != user.end(); ++it)
                profile.insert(it.key(), it.value());
            // Repairs that for the three shown fields: if the user's name is null and the
            // profile's is "Ab", the loop above has written null and this puts "Ab" back. If
            // neither has the key, inserting an undefined value removes it.
            for (const QString &key : {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("avatar")}) {
                const QJsonValue fromUser = user.value(key);
                profile.insert(key, fromUser.isNull() || fromUser.isUndefined() ? shown.value(key) : fromUser);
            }
        } else {
            auto reading = UserService::fetchUserProfile(this);
            const std::optional<QJsonObject> own = co_await std::move(reading);
            if (!self)
                co_return;
            profile = own.value_or(QJsonObject());
        }
        QJsonObject source;
        // Has its own try, so that failing prompts cost only the prompts; the profile read before
        // is still shown.
        try {
            auto reading = UserService::fetchUserPrompts(this);
            const QJsonValue prompts = co_await std::move(reading);
            if (prompts.isObject())
                source = prompts.toObject();
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Error fetching prompts: ") + exceptionText(std::current_exception());
        }
        if (!self)
            co_return;
        QMap<QString, QString> prompts;
        // Gives each known key an entry, empty when the value is missing or null, and leaves out
        // keys the page does not know.
        for (const QString &key : promptKeys) {
            const QJsonValue value = source.value(key);
            prompts.insert(key, value.isNull() || value.isUndefined() ? QString() : value.toVariant().toString());
        }
        m_profile = profile;
        m_prompts = prompts;
        m_isLoading = false;
        rebuild();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Error fetching profile data: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
        // Ends the skeleton after a failure too. The members keep what they had, so a failed
        // reload shows the earlier data and a failed first load shows the fallbacks.
        m_isLoading = false;
        rebuild();
    }
}

QCoro::Task<void> ProfilePage::fetchDecisions()
{
    QPointer<ProfilePage> self(this);
    try {
        auto reading = ServiceLocator::instance().services().decisions().getDecisions(this, PaginationParams{1, 3});
        const PaginatedResponse<Decision> page = co_await std::move(reading);
        if (!self)
            co_return;
        m_decisions = page.items;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Error fetching decisions: ") + exceptionText(std::current_exception());
        if (!self)
            co_return;
    }
    // Reached on success and on failure, so the spinner ends either way; after a failure the list
    // keeps its earlier content.
    m_isLoadingDecisions = false;
    // While the profile is still loading this leaves the skeleton up, and the rebuild at the end
    // of fetchData then picks up the decisions stored here.
    rebuild();
}

// Users who are not team members pass each gate; a team member needs the permission named by the
// key.
bool ProfilePage::gate(const QString &key) const
{
    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    return !PermissionUtils::isTeamMember(team) || PermissionUtils::hasPermission(team, key);
}

// Replaces the whole column rather than updating it. The old one is deleted at once, so a call
// from inside a handler of one of its widgets would destroy that widget during its own call.
void ProfilePage::rebuild()
{
    if (m_isLoading) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    // Noted before the old column goes and put back at the end, so a rebuild does not throw the
    // reader to the top.
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    m_previews.clear();
    m_captions.clear();
    // These members point into the old column and are cleared before it is deleted. A section
    // whose gate is now closed is not built, and its pointer has to stay null.
    m_banner = m_userCard = m_avatar = nullptr;
    m_researchCard = m_relevanceCard = nullptr;
    m_trackerGrid = m_contentGrid = nullptr;
    m_decisionsLink = nullptr;
    // Takes the old column out of the scroll area, which hands its ownership to this method. On
    // the first run there is none, and deleting null does nothing.
    QWidget *old = m_scroll->takeWidget();
    m_content = buildContent();
    m_scroll->setWidget(m_content);
    delete old;
    m_stack->setCurrentWidget(m_scroll);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Builds the column from top to bottom out of the current members. Each gated section adds its
// caption inside its own gate, so a hidden card leaves no heading behind.
QWidget *ProfilePage::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("leaderProfileContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(st::margin, st::margin, st::margin, st::margin);
    column->setSpacing(0);
    auto caption = [&](const QString &text) {
        // The captions are also kept as plain text, in the order shown; a heading added without
        // this helper would be missing from that list.
        m_captions.append(text);
        column->addWidget(new ElegantSectionLabel(text, content));
        column->addSpacing(st::captionGap);
    };
    auto divider = [&](const QString &text, bool muted) {
        m_captions.append(text);
        column->addWidget(new CategoryDivider(text, muted, content));
        column->addSpacing(st::dividerGap);
    };

    const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    if (PermissionUtils::isTeamMember(team)) {
        const std::optional<User> &user = AuthService::instance().currentUser();
        const std::optional<SessionTeamMembership> &current = team->currentTeam();
        // The banner appears only when the current team belongs to someone else; a leader working
        // in their own team does not see it.
        if (current && user && current->leaderId != user->id) {
            m_banner = new DelegationBanner(current->leaderName, content);
            column->addWidget(m_banner);
            column->addSpacing(st::sectionGap);
        }
    }

    const QJsonObject profile = m_profile.value_or(QJsonObject());
    const QString name = displayName();
    auto *userCard = new ProfileUserCard(name, textOf(profile, QStringLiteral("avatar")),
                                         textOf(profile, QStringLiteral("introduction")), content);
    m_userCard = userCard;
    m_avatar = userCard->avatar();
    column->addWidget(userCard);
    column->addSpacing(st::wideGap);

    if (gate(QStringLiteral("research_view"))) {
        caption(QStringLiteral("WHAT I KNOW ABOUT YOU"));
        const QString research = textOf(profile, QStringLiteral("researchContext"));
        // The empty case is passed on as such, next to the placeholder text that invites the user
        // to fill it in.
        m_researchCard = new ProfileTextCard(research.isEmpty() ? QString() : researchPreview(research),
                                             QStringLiteral("Tap to view and edit your research context..."),
                                             QStringLiteral("What I know about you"), content);
        m_researchCard->setOnTap([this] { runDetached(openResearchContext(), this, QStringLiteral("ProfilePage")); });
        column->addWidget(m_researchCard);
        column->addSpacing(st::sectionGap);
    }
    if (gate(QStringLiteral("social_media_view"))) {
        caption(QStringLiteral("WHAT DO YOU WANT ME TO TRACK FOR YOU?"));
        QList<IconGridItem> items;
        for (const TrackerTile &tile : kTrackers) {
            // Copied to a QString of its own, so that each tile's handler keeps its own type after
            // the loop has moved on.
            const QString type = QString::fromLatin1(tile.type);
            items.append({QString::fromLatin1(tile.icon), std::nullopt, QString::fromLatin1(tile.label),
                          [this, type] { runDetached(openTracker(type), this, QStringLiteral("ProfilePage")); }});
        }
        m_trackerGrid = new IconGrid(items);
        column->addWidget(new ProfileGridCard(m_trackerGrid, content));
        column->addSpacing(st::sectionGap);
    }
    if (gate(QStringLiteral("content_management"))) {
        caption(QStringLiteral("HOW SHOULD I CREATE CONTENT FOR YOU?"));
        QList<IconGridItem> items;
        for (const ContentTile &tile : kContent) {
            const QString key = QString::fromLatin1(tile.key);
            const QString title = QString::fromLatin1(tile.title);
            items.append(
                {QString::fromLatin1(tile.icon), std::nullopt, QString::fromLatin1(tile.label),
                 [this, key, title] { runDetached(openPrompt(key, title), this, QStringLiteral("ProfilePage")); }});
        }
        m_contentGrid = new IconGrid(items);
        column->addWidget(new ProfileGridCard(m_contentGrid, content));
        column->addSpacing(st::sectionGap);
    }
    // Stands outside the gates because the competitors section below is shown to everyone, even
    // where the decisions card is not.
    divider(QStringLiteral("WHAT MATTERS TO YOU"), false);
    if (gate(QStringLiteral("mandates_view"))) {
        caption(QStringLiteral("WHAT SHOULD I DO AUTOMATICALLY?"));
        column->addWidget(buildDecisionsCard());
        column->addSpacing(st::sectionGap);
    }
    column->addWidget(new CompetitorsSection(ServiceLocator::instance().services(), content));
    column->addSpacing(st::sectionGap);
    if (gate(QStringLiteral("prompts_view"))) {
        // Inside the gate, since the relevance card is all that stands under this heading.
        divider(QStringLiteral("ARCHIVED"), true);
        caption(QStringLiteral("WHAT MAKES SOMETHING RELEVANT FOR YOU?"));
        m_relevanceCard = new ProfileTextCard(m_prompts.value(QStringLiteral("relevancePrompt")),
                                              QStringLiteral("Tap to define what makes content relevant for you..."),
                                              QStringLiteral("What makes something relevant for you"), content);
        m_relevanceCard->setOnTap([this] {
            runDetached(openPrompt(QStringLiteral("relevancePrompt"), QStringLiteral("Relevance Prompt")), this,
                        QStringLiteral("ProfilePage"));
        });
        column->addWidget(m_relevanceCard);
    }
    column->addSpacing(st::wideGap);
    column->addWidget(new BrandFooter(content));
    column->addStretch(1);
    return content;
}

// Shows a spinner while loading; afterwards up to two previews, or the empty notice, with a link
// below.
QWidget *ProfilePage::buildDecisionsCard()
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::previewGap);
    if (m_isLoadingDecisions) {
        auto *spinner = new CircularLoader(inner);
        spinner->setFixedSize(st::spinner, st::spinner);
        spinner->setAccessibleName(QStringLiteral("Loading decisions"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
    } else {
        if (m_decisions.isEmpty()) {
            column->addWidget(new DecisionsEmpty(inner));
        } else {
            // The bound follows the list: one decision gives one preview, and further ones are
            // left to the "View all" link.
            for (qsizetype i = 0; i < qMin<qsizetype>(2, m_decisions.size()); ++i) {
                const Decision decision = m_decisions.at(i);
                auto *preview = new DecisionPreview(decision, inner);
                // The id is copied into the handler, so a press does not depend on m_decisions,
                // which a later fetch may replace. An id "a/b" becomes "a%2Fb" in the route.
                connect(preview, &QAbstractButton::clicked, this, [this, id = decision.id] {
                    // The id is one path segment, whatever it holds.
                    pushRoute(QStringLiteral("/decisions/") + QString::fromUtf8(QUrl::toPercentEncoding(id)));
                });
                m_previews.append(preview);
                column->addWidget(preview);
            }
        }
        // With decisions the link offers to view them, without any to create one; both lead to the
        // same route.
        const bool any = !m_decisions.isEmpty();
        m_decisionsLink =
            new ProfileLink(any ? QStringLiteral("View all decisions") : QStringLiteral("Create a decision"),
                            any ? Glyph::arrowRight : Glyph::plus, inner);
        connect(m_decisionsLink, &QAbstractButton::clicked, this, [this] { pushRoute(QStringLiteral("/decisions")); });
        column->addWidget(m_decisionsLink, 0, Qt::AlignHCenter);
    }
    // Made without a parent; the caller's layout gives it one when it adds the card.
    return new ProfileGridCard(inner, nullptr);
}

// Opens the editor with the full text and reloads the profile once it closes, whether or not
// anything was changed.
QCoro::Task<void> ProfilePage::openResearchContext()
{
    QPointer<ProfilePage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    const QString research = textOf(m_profile.value_or(QJsonObject()), QStringLiteral("researchContext"));
    auto pushing = router->pushPage(QStringLiteral("/profile/relevance"),
                                    [research] { return new ResearchContextPage(research); });
    co_await std::move(pushing);
    if (!self)
        co_return;
    // Must come before the fetch, which could otherwise be answered with the profile cached before
    // the edit.
    DataCache::clear(QString::fromLatin1(UserService::profileCacheKey));
    runDetached(fetchData(), this, QStringLiteral("ProfilePage"));
}

// Touches no member after the wait, so unlike its neighbours it needs no guard for a page that is
// gone. The type is taken by value because the coroutine outlives the tap handler's call.
QCoro::Task<void> ProfilePage::openTracker(QString type)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    auto pushing =
        router->pushPage(QStringLiteral("/profile/track/") + type, [type] { return new TrackerListPage(type); });
    co_await std::move(pushing);
}

// Shows the edited text at once and saves it afterwards. Key and title are taken by value, since
// both are needed across the waits.
QCoro::Task<void> ProfilePage::openPrompt(QString key, QString title)
{
    QPointer<ProfilePage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    const QString current = m_prompts.value(key);
    auto pushing = router->pushPage(QStringLiteral("/profile/instructions/") + key,
                                    [title, current] { return new InstructionsPage(title, current); });
    const std::optional<QVariant> result = co_await std::move(pushing);
    // Closing the editor without a text gives no string result; the stored prompt then stays
    // untouched.
    if (!self || !result || !result->canConvert<QString>())
        co_return;
    const QString text = result->toString();
    m_prompts.insert(key, text);
    // Drops the cached prompts, so that a later fetch does not bring back the text from before the
    // edit.
    DataCache::clear(QString::fromLatin1(UserService::promptsCacheKey));
    rebuild();
    // The edit is also stored; a failure says so and keeps the text shown here.
    try {
        auto saving = UserService::updatePrompt(key, text);
        co_await std::move(saving);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[ProfilePage] Saving the prompt failed: ") +
                                  exceptionText(std::current_exception());
        showError(self.data(), QStringLiteral("Couldn't save your changes"), QStringLiteral("Please try again."));
    }
}

// Takes a route that is already encoded. It uses the router if there is one, otherwise the host,
// and does nothing when both are missing.
void ProfilePage::pushRoute(const QString &route)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(route);
    else if (UiHost *host = UiHost::instance())
        host->go(route);
}

void ProfilePage::goHome() { RoleBasedNavigation::go(this, RoleBasedNavigation::getHomeRouteSync(this)); }

void ProfilePage::mousePressEvent(QMouseEvent *event)
{
    // Clears the samples on every press, also one that starts no drag, so that each velocity
    // belongs to a single drag.
    m_tracker.reset();
    m_dragging = !WidgetContext::isExpanded(this) && event->button() == Qt::LeftButton;
    if (m_dragging)
        m_tracker.add(qint64(event->timestamp()), event->position().x());
    AppScaffold::mousePressEvent(event);
}

void ProfilePage::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        m_tracker.add(qint64(event->timestamp()), event->position().x());
    AppScaffold::mouseMoveEvent(event);
}

void ProfilePage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool dragging = m_dragging;
    // Cleared before any return, so no path leaves a drag open; the local copy still tells what
    // this release ends.
    m_dragging = false;
    if (!dragging || WidgetContext::isExpanded(this))
        return AppScaffold::mouseReleaseEvent(event);
    m_tracker.add(qint64(event->timestamp()), event->position().x());
    // Only a fast swipe to the left goes home, as leftward velocities are negative; swipes to the
    // right and slow drags do nothing.
    if (m_tracker.velocity() < -st::swipeThreshold)
        goHome();
}

} // namespace solmek::home
