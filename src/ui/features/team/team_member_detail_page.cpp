/*
 * Shows one team member's details, loaded through a record model and drawn by a frame that
 * switches between skeleton, content and error. Data runs from the team service into the model,
 * and each changed record makes the page build its whole content anew from the JSON. Saved
 * profiles from the members feed are merged into the loaded record, while a removal, a pull at the
 * top or the return from the edit page loads it again. Title and "Edit" action follow the record
 * too. The column count for permissions is shared by the resize handling and the content builder.
 */
#include "features/team/team_member_detail_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/tasks/api.h"
#include "features/team/team_member_parts.h"
#include "features/team/team_pages_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/list_page_frame.h"
#include "kit/painted_glyph.h"
#include "kit/record_page_frame.h"
#include "kit/shimmer_loader.h"
#include "kit/wheel_pull.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "services/records/team_service.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "view_models/permission_utils.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDateTime>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace solmek {

namespace {

// Permission the viewer needs before the page offers "Edit".
const QString kManageTeam = QStringLiteral("team_management");

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("teamMemberBody"));
    return body;
}

// These inputs are made by a free function because the base class needs them before any member of
// the page exists. The body starts empty and the constructor later fills it through inputs().body.
// The scaffold's own scrolling is off because buildScroll() brings a scroll area.
AppScaffold::Inputs inputsFor()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Member Details");
    inputs.body = makeBody();
    inputs.showBack = true;
    inputs.scrollable = false;
    return inputs;
}

QString textOf(const QJsonObject &o, const QString &key) { return o.value(key).toString(); }

ElegantSurfaceLabel *heading(const QString &text, QWidget *parent)
{
    auto *label =
        new ElegantSurfaceLabel(text, TeamPagesStyle::forWidget(parent).heading, &AppTheme::txtPrimary, parent);
    label->setAccessibleName(text);
    return label;
}

// A count card's number: the JSON value's text form, "0" when absent.
QString countText(const QJsonValue &v)
{
    // JSON numbers are doubles, so whole values are printed as integers: 3.0 gives "3" while 2.5
    // stays "2.5". Null, arrays and objects fall through to "0" like a missing key.
    if (v.isDouble()) {
        const double d = v.toDouble();
        return d == qint64(d) ? QString::number(qint64(d)) : QString::number(d);
    }
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("0");
}

// The placeholders follow the order of the loaded page, with avatar and lines first, then
// permission cards, then four task counts, so the layout shifts less when the content arrives.
QWidget *skeletonView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("teamMemberSkeleton"));
    view->setAccessibleName(QStringLiteral("Loading member details"));
    auto *column = new QVBoxLayout(view);
    const int pad = TeamPagesStyle::pagePadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(TeamPagesStyle::sectionGap);
    auto *header = new QHBoxLayout;
    header->setSpacing(TeamPagesStyle::gap);
    header->addWidget(
        new ShimmerLoader(TeamPagesStyle::detailAvatarSize, TeamPagesStyle::detailAvatarSize, 0, ShimmerShape::circle));
    auto *bars = new QVBoxLayout;
    bars->addWidget(new ShimmerLoader(std::nullopt, TeamPagesStyle::skeletonBar));
    bars->addWidget(new ShimmerLoader(std::nullopt, TeamPagesStyle::skeletonBar));
    auto *pills = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
        pills->addWidget(new ShimmerLoader(TeamPagesStyle::skeletonChipWidth / 2, TeamPagesStyle::skeletonPill,
                                           TeamPagesStyle::tagRadius));
    pills->addStretch();
    bars->addLayout(pills);
    header->addLayout(bars, 1);
    column->addLayout(header);
    column->addWidget(new ShimmerLoader(TeamPagesStyle::skeletonChipWidth, TeamPagesStyle::skeletonPill));
    auto *chips = new QGridLayout;
    chips->setSpacing(TeamPagesStyle::gap);
    // Placeholders fill rows of three: index 4 lands in row 1, column 1.
    for (int i = 0; i < TeamPagesStyle::skeletonChips; ++i)
        chips->addWidget(new ShimmerLoader(std::nullopt, TeamPagesStyle::skeletonChipHeight, TeamPagesStyle::tagRadius),
                         i / 3, i % 3);
    column->addLayout(chips);
    auto *stats = new QHBoxLayout;
    stats->setSpacing(TeamPagesStyle::gap);
    for (int i = 0; i < 4; ++i)
        stats->addWidget(
            new ShimmerLoader(std::nullopt, TeamPagesStyle::statSkeletonHeight, TeamPagesStyle::statRadius));
    column->addLayout(stats);
    column->addStretch();
    return view;
}

// The user id is taken by value because a coroutine can outlive its caller's arguments; a
// reference could dangle across the co_await. An empty answer is turned into an exception, so a
// normal return from here carries details.
QCoro::Task<std::optional<TeamMemberDetails>> fetchDetails(TeamService *team, QString userId, QObject *owner)
{
    auto request = team->getTeamMemberDetailsInOrder(owner, std::move(userId));
    const std::optional<TeamMemberDetails> answer = co_await std::move(request);
    if (!answer)
        throw std::runtime_error("no member details");
    co_return answer;
}

// The details with what a saved profile answered; what the member record lacks stays.
TeamMemberDetails withMember(TeamMemberDetails details, const TeamMember &member)
{
    // The reference points into the by-value parameter, so the edits change this copy and not the
    // record held by the model. Keys not named below, such as permissions, tasksByStatus and
    // joinedAt, keep their loaded values.
    QJsonObject &d = details.data;
    d.insert(QStringLiteral("name"), member.name);
    d.insert(QStringLiteral("email"), member.email);
    d.insert(QStringLiteral("role"), member.role);
    d.insert(QStringLiteral("status"), member.status);
    d.insert(QStringLiteral("isPrimary"), member.isPrimary);
    // A missing value removes the key instead of leaving the old one. When a phone number has been
    // cleared, the key goes, textOf() reads an empty string and buildHeader() leaves the phone
    // line out.
    const auto optional = [&d](const QString &key, const std::optional<QString> &value) {
        if (value)
            d.insert(key, *value);
        else
            d.remove(key);
    };
    optional(QStringLiteral("phone"), member.phone);
    optional(QStringLiteral("avatar"), member.avatar);
    optional(QStringLiteral("introduction"), member.introduction);
    return details;
}

} // namespace

// Sets the page up in a fixed order: the model and its feed handlers, the frame that displays it,
// the screen context, the column count, and the load last. Starting the load at the end means the
// connections and the frame are in place for whatever the model reports.
TeamMemberDetailPage::TeamMemberDetailPage(CoreServices &services, const QString &userId, QWidget *parent)
    : AppScaffold(inputsFor(), parent), m_userId(userId)
{
    setObjectName(QStringLiteral("teamMemberDetailPage"));
    TeamService *team = &services.team();
    // The fetch function captures the service pointer and not the page. The key function ignores
    // the details it is given and answers the page's own user id, so the record's identity does
    // not hang on a field in the JSON.
    m_record = new RecordModel<TeamMemberDetails>(
        [team](QString id, QObject *owner) { return fetchDetails(team, std::move(id), owner); },
        [userId](const TeamMemberDetails &) { return userId; }, this);
    // A saved profile shows at once; the permissions come with the load on the way back.
    services.feeds().teamMembers.onUpserted(m_record, [this](const TeamMember &member) {
        // The feed covers the whole team, so other members are filtered out. An update that comes
        // before the first record is dropped, because there are no details to merge it into.
        if (member.userId == m_userId && m_record->record())
            m_record->apply(withMember(*m_record->record(), member));
    });
    services.feeds().teamMembers.onRemoved(m_record, [this](const QString &removed) {
        // A removal does not clear the page by itself; it asks the service again and the answer
        // decides what is shown.
        if (removed == m_userId)
            m_record->reload();
    });
    // This is connected before the frame is made, hence the check for a null frame. Until the
    // frame has content there is nothing to replace, and buildScroll() fills the first content
    // itself.
    connect(m_record, &RecordModelBase::recordChanged, this, [this] {
        if (m_frame && m_frame->content())
            rebuildContent();
    });

    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading member details");
    // The service answers nothing alike for a member that is not there and a failure.
    texts.error = QStringLiteral("Member not found");
    texts.retry = QStringLiteral("Try Again");
    RecordPageFrame::Options options;
    options.loadingView = skeletonView;
    // The frame receives a function that builds the content, not a finished widget, so the scroll
    // area can be made when the frame wants it.
    m_frame = new RecordPageFrame(
        m_record, [this] { return buildScroll(); }, texts, options, inputs().body);
    m_frame->failureLabel()->hide();
    // The alert glyph above the heading, as the page has always shown it.
    if (auto *column = qobject_cast<QVBoxLayout *>(m_frame->errorView()->layout()))
        column->insertWidget(1,
                             new PaintedGlyph(Glyph::circleAlert, TeamPagesStyle::stateGlyph,
                                              withAlpha(TeamPagesStyle::errorColor(), TeamPagesStyle::errorGlyphAlpha),
                                              m_frame->errorView()),
                             0, Qt::AlignHCenter);
    // After the frame's own connection, so what a load brought is built when this tells.
    connect(m_record, &RecordModelBase::changed, this, [this] {
        // Title and "Edit" depend on the record, so they are brought up to date before
        // loadFinished() tells listeners. The signal goes out for each change that leaves the
        // model outside the loading state, failures included.
        updateChrome();
        if (m_record->state() != RecordModelBase::State::loading)
            Q_EMIT loadFinished();
    });
    auto *layout = new QVBoxLayout(inputs().body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // The callback holds a guarded pointer, so a call made after the page is gone yields nothing
    // instead of touching a deleted object. It also yields nothing while no details are loaded.
    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("team.detail"),
                                      [page = QPointer<TeamMemberDetailPage>(this)]() -> std::optional<OrderedJson> {
                                          if (!page || !page->details())
                                              return std::nullopt;
                                          return page->serialize(*page->details());
                                      });
    m_screenContext->setContextTitle(QStringLiteral("This team member"));

    // buildPermissions() divides by this count, so it must be positive before any content is
    // built. It is taken from the present width here and corrected by resizeEvent() when the page
    // gets its real size.
    m_permissionColumns = width() >= TeamPagesStyle::twoColumnWidth ? TeamPagesStyle::expandedPermissionColumns
                                                                    : TeamPagesStyle::narrowPermissionColumns;
    m_record->load(userId);
    updateChrome();
}

TeamMemberDetailPage::~TeamMemberDetailPage() = default;

// Hands out a copy of the JSON, so callers cannot change the model's record and keep their data
// when a reload replaces it.
std::optional<QJsonObject> TeamMemberDetailPage::details() const
{
    if (!m_record->record())
        return std::nullopt;
    return m_record->record()->data;
}

// Reduces the model's four states to the three views: notFound and error both leave the switch and
// end in the shared error return.
TeamMemberDetailPage::Shown TeamMemberDetailPage::shown() const
{
    switch (m_record->state()) {
    case RecordModelBase::State::loading: return Shown::skeleton;
    case RecordModelBase::State::loaded: return Shown::content;
    case RecordModelBase::State::notFound:
    case RecordModelBase::State::error: break;
    }
    return Shown::error;
}

std::optional<QString> TeamMemberDetailPage::error() const
{
    if (shown() != Shown::error)
        return std::nullopt;
    return QStringLiteral("Member not found");
}

PrimaryButton *TeamMemberDetailPage::retryButton() const { return m_frame->retryButton(); }

// Called by the frame to make the content view. The scroll area is returned without a parent, so
// placing it is up to the caller.
QWidget *TeamMemberDetailPage::buildScroll()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("teamMemberScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Wheel events of a scroll area are delivered to its viewport, so the filter for the pull has
    // to sit there and not on the scroll area.
    scroll->viewport()->installEventFilter(this);
    // This must be set before rebuildContent(), which returns at once when there is no scroll area
    // to fill.
    m_scroll = scroll;
    rebuildContent();
    return scroll;
}

// There are two fallbacks: "Member Details" while no record is loaded, and "Member" when the
// loaded name is missing or not a string. A name that is an empty string is returned as it is.
QString TeamMemberDetailPage::title() const
{
    const std::optional<QJsonObject> d = details();
    if (!d)
        return QStringLiteral("Member Details");
    const QJsonValue name = d->value(QStringLiteral("name"));
    return name.isString() ? name.toString() : QStringLiteral("Member");
}

bool TeamMemberDetailPage::offersEdit() const
{
    // The server checks the change again; this only keeps a member from a page they cannot use.
    return m_record->record() && PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageTeam);
}

// Describes the member for the screen context. The id comes from the page and goes first, then the
// four fields in the listed order. Fields that are absent or null are left out, so the result may
// hold only the id.
OrderedJson TeamMemberDetailPage::serialize(const QJsonObject &details) const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), m_userId);
    for (const QString &key :
         {QStringLiteral("name"), QStringLiteral("role"), QStringLiteral("status"), QStringLiteral("email")}) {
        const QJsonValue v = details.value(key);
        if (!v.isUndefined() && !v.isNull())
            out.insert(key, QJsonValue(v));
    }
    return out;
}

// Maps a permission key to the heading it is shown under; several keys may share one heading. The
// table is built once, on the first call. A key that is not listed falls under "Other", so a new
// permission still appears on the page.
QString TeamMemberDetailPage::permissionArea(const QString &key)
{
    static const QHash<QString, QString> areas = {
        {QStringLiteral("content_management"), QStringLiteral("Content")},
        {QStringLiteral("content_approval"), QStringLiteral("Content")},
        {QStringLiteral("team_management"), QStringLiteral("Team")},
        {QStringLiteral("team_view"), QStringLiteral("Team")},
        {QStringLiteral("task_management"), QStringLiteral("Tasks")},
        {QStringLiteral("task_view"), QStringLiteral("Tasks")},
        {QStringLiteral("calendar_management"), QStringLiteral("Calendar")},
        {QStringLiteral("calendar_view"), QStringLiteral("Calendar")},
        {QStringLiteral("analytics_view"), QStringLiteral("Analytics")},
        {QStringLiteral("analytics_export"), QStringLiteral("Analytics")},
        {QStringLiteral("analytics_access"), QStringLiteral("Analytics")},
        {QStringLiteral("social_media_management"), QStringLiteral("Social Media")},
        {QStringLiteral("social_media_view"), QStringLiteral("Social Media")},
        {QStringLiteral("notes_management"), QStringLiteral("Notes & Files")},
        {QStringLiteral("notes_view"), QStringLiteral("Notes & Files")},
        {QStringLiteral("files_management"), QStringLiteral("Notes & Files")},
        {QStringLiteral("files_view"), QStringLiteral("Notes & Files")},
        {QStringLiteral("ai_chat"), QStringLiteral("AI")},
        {QStringLiteral("contacts_management"), QStringLiteral("Contacts")},
        {QStringLiteral("contacts_view"), QStringLiteral("Contacts")},
        {QStringLiteral("contact_lists_view"), QStringLiteral("Contacts")},
        {QStringLiteral("supporters_view"), QStringLiteral("Supporters")},
        {QStringLiteral("digest_view"), QStringLiteral("Digests")},
        {QStringLiteral("leaders_view"), QStringLiteral("Leaders")},
        {QStringLiteral("leader_support_view"), QStringLiteral("Leaders")},
        {QStringLiteral("leader_support_manage"), QStringLiteral("Leaders")},
        {QStringLiteral("mandates_management"), QStringLiteral("Decisions")},
        {QStringLiteral("mandates_view"), QStringLiteral("Decisions")},
        {QStringLiteral("prompts_management"), QStringLiteral("Prompts")},
        {QStringLiteral("prompts_view"), QStringLiteral("Prompts")},
        {QStringLiteral("research_management"), QStringLiteral("Research")},
        {QStringLiteral("research_view"), QStringLiteral("Research")},
        {QStringLiteral("messaging_view"), QStringLiteral("Messaging")},
    };
    return areas.value(key, QStringLiteral("Other"));
}

// Sorts the permission flags into named areas. The separate order list is needed because
// QJsonObject iterates its keys sorted and does not keep the order they arrived in. Keys named in
// that list come first, and the remaining flags follow. Anything but an object gives an empty
// list, for which buildPermissions() makes no section.
QList<QPair<QString, QList<TeamMemberDetailPage::PermissionEntry>>>
TeamMemberDetailPage::groupPermissions(const QJsonValue &permissions, const QStringList &order)
{
    QList<QPair<QString, QList<PermissionEntry>>> out;
    if (!permissions.isObject())
        return out;
    const QJsonObject flags = permissions.toObject();
    // Duplicates and keys without a flag are skipped. With the order b, a, b, x and the flags a, b
    // and c, the result is b, a, c.
    QStringList keys;
    for (const QString &key : order) {
        if (flags.contains(key) && !keys.contains(key))
            keys.append(key);
    }
    for (auto it = flags.constBegin(); it != flags.constEnd(); ++it) {
        if (!keys.contains(it.key()))
            keys.append(it.key());
    }
    for (const QString &key : std::as_const(keys)) {
        const QJsonValue value = flags.value(key);
        // Values that are not booleans are left out before their area is looked up, so no area is
        // created without at least one entry.
        if (!value.isBool())
            continue;
        const QString area = permissionArea(key);
        // Areas appear in the order in which their first key turns up. The keys team_view,
        // ai_chat, team_management give Team with two entries, then AI with one.
        auto found = std::find_if(out.begin(), out.end(), [&](const auto &group) { return group.first == area; });
        if (found == out.end()) {
            out.append({area, {}});
            // Appending may move the list's storage and makes the earlier iterator invalid, so it
            // is taken again from the new end.
            found = out.end() - 1;
        }
        found->second.append({key, value.toBool()});
    }
    return out;
}

void TeamMemberDetailPage::reload() { m_record->reload(); }

// Works out title and actions from the current record and hands them to the scaffold when they
// differ from what it has. It may be called as often as needed, since an unchanged result ends
// early.
void TeamMemberDetailPage::updateChrome()
{
    PageActions actions;
    if (offersEdit()) {
        // Both the builder and the button's click handler may run later than this method, so they
        // hold a guarded pointer to the page instead of a bare this.
        QPointer<TeamMemberDetailPage> self(this);
        auto list = std::make_shared<QList<PageActionBuilder>>();
        list->append([self]() -> QWidget * {
            auto *button = new TextActionButton(QStringLiteral("Edit"), [self] {
                if (self)
                    self->openEdit();
            });
            button->setObjectName(QStringLiteral("teamMemberEdit"));
            button->setGlyph(Glyph::pencil);
            button->setContentTone(TeamPagesStyle::accent());
            return button;
        });
        actions = list;
    }
    // The same actions object while "Edit" stays, so the top bar keeps its button.
    if (bool(actions) == bool(inputs().actions) && inputs().title == title())
        return;
    // A new actions list is made on each call, so comparing pointers would always report a change.
    // The test above therefore compares only whether actions exist, together with the title.
    setChrome(title(), actions);
}

// Opens the edit page and arranges for the details to load again on return. Nothing is changed
// when the member has no location or no router is found.
void TeamMemberDetailPage::openEdit()
{
    const std::optional<QString> location = TeamMemberParts::memberLocation(m_userId);
    UrlRouter *router = UrlRouter::of(this);
    if (!location || !router)
        return;
    // The current location is recorded before the push, because it is what the watcher compares
    // against to recognise the return.
    m_ownLocation = router->location();
    m_editOpen = true;
    // The connection is made once and kept for later edits. It reads m_ownLocation and m_editOpen
    // when it fires, so the values set above are enough for each new visit, and a second
    // connection would reload twice.
    if (!m_routerWatch) {
        // Back from the edit page: what it saved shows.
        m_routerWatch = connect(router, &UrlRouter::locationChanged, this, [this](const QString &now) {
            // Going to the edit page, or on from there to another page, gives a location that
            // differs from the stored one and is ignored. Only coming back to the stored location
            // while an edit is open passes.
            if (!m_editOpen || now != m_ownLocation)
                return;
            // Clearing the flag means later returns to this location do not reload until "Edit" is
            // used again.
            m_editOpen = false;
            reload();
        });
    }
    router->push(*location + QStringLiteral("/edit"));
}

void TeamMemberDetailPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    const int columns = event->size().width() >= TeamPagesStyle::twoColumnWidth
                            ? TeamPagesStyle::expandedPermissionColumns
                            : TeamPagesStyle::narrowPermissionColumns;
    // Content is rebuilt only when the width crosses the limit between the two layouts, not on
    // each resize step. Before the scroll area exists the new count is just stored, and the first
    // build uses it.
    if (columns != m_permissionColumns) {
        m_permissionColumns = columns;
        if (m_scroll)
            rebuildContent();
    }
}

bool TeamMemberDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel travel up past the top is the pull that loads the details again.
    if (m_pull.pulled(m_scroll, watched, event))
        reload();
    // The pull does not consume the event; it still goes to the base class, whose answer decides
    // whether it travels further.
    return AppScaffold::eventFilter(watched, event);
}

// Replaces everything inside the scroll area with widgets built from the current record. The
// widgets are not updated one by one, so pointers to labels or cards from an earlier build must
// not be kept across this call.
void TeamMemberDetailPage::rebuildContent()
{
    QScrollArea *scroll = m_scroll;
    if (!scroll)
        return;
    // Without a record the old content is removed and m_content is reset, so it does not point at
    // a deleted widget.
    if (!m_record->record()) {
        delete scroll->takeWidget();
        m_content = nullptr;
        return;
    }
    // This refers to the JSON inside the model's record and is not a copy, so the record must not
    // be replaced while the builders below are using it.
    const QJsonObject &d = m_record->record()->data;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("teamMemberContent"));
    auto *column = new QVBoxLayout(content);
    const int pad = TeamPagesStyle::pagePadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(TeamPagesStyle::sectionGap);
    column->addWidget(buildHeader(d));
    const QJsonValue intro = d.value(QStringLiteral("introduction"));
    // The introduction card appears only for a string with text in it; a missing, null or empty
    // value leaves no gap in the column.
    if (intro.isString() && !intro.toString().isEmpty()) {
        auto *box = new QWidget;
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space8);
        lines->addWidget(heading(QStringLiteral("Introduction"), box));
        auto *text = new ElegantSurfaceLabel(intro.toString(), TeamPagesStyle::forWidget(this).body,
                                             &AppTheme::txtSecondary, box);
        text->setWordWrap(true);
        lines->addWidget(text);
        auto *card = new CleanContainer(box, QMargins(pad, pad, pad, pad));
        card->setObjectName(QStringLiteral("teamMemberIntroduction"));
        column->addWidget(card);
    }
    // buildPermissions() returns null when there are no flags to show, and a null widget must not
    // reach the layout.
    if (QWidget *permissions = buildPermissions(d))
        column->addWidget(permissions);
    column->addWidget(buildTaskSummary(d));
    column->addSpacing(TeamPagesStyle::endSpace);
    column->addStretch();
    // takeWidget() gives up the scroll area's ownership, so the old widget has to be deleted here.
    // On the first build it returns null, and deleting null does nothing.
    delete scroll->takeWidget();
    scroll->setWidget(content);
    m_content = content;
}

// Builds the top card with avatar, name, contact lines and tags. Fields that are not strings get
// defaults: the role becomes MEMBER and the status ACTIVE.
QWidget *TeamMemberDetailPage::buildHeader(const QJsonObject &d)
{
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    const QJsonValue roleValue = d.value(QStringLiteral("role"));
    const QString role = roleValue.isString() ? roleValue.toString() : QStringLiteral("MEMBER");
    const QColor roleColor = TeamPagesStyle::roleColor(role, this);
    const QJsonValue nameValue = d.value(QStringLiteral("name"));
    const QString name = nameValue.isString() ? nameValue.toString() : QString();

    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TeamPagesStyle::gap);
    auto *top = new QHBoxLayout;
    top->setSpacing(TeamPagesStyle::cardPadding);
    const QJsonValue avatar = d.value(QStringLiteral("avatar"));
    top->addWidget(new TeamAvatar(name, avatar.isString() ? std::optional<QString>(avatar.toString()) : std::nullopt,
                                  roleColor, TeamPagesStyle::detailAvatarSize, TeamAvatar::Look::gradient, box),
                   0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(AppTheme::space4);
    // "Unknown" stands in only on the label, while the avatar gets an empty name in that case. A
    // name that is an empty string is shown empty, not as "Unknown".
    auto *nameLabel = new ElegantSurfaceLabel(nameValue.isString() ? name : QStringLiteral("Unknown"), style.detailName,
                                              &AppTheme::txtPrimary, box);
    nameLabel->setObjectName(QStringLiteral("teamMemberName"));
    lines->addWidget(nameLabel);
    auto *email =
        new ElegantSurfaceLabel(textOf(d, QStringLiteral("email")), style.cardDetail, &AppTheme::txtSecondary, box);
    email->setObjectName(QStringLiteral("teamMemberEmail"));
    lines->addWidget(email);
    // textOf() gives an empty string for a missing key as well as for a value that is not a
    // string, so in both cases the phone line is left out.
    const QString phone = textOf(d, QStringLiteral("phone"));
    if (!phone.isEmpty()) {
        auto *phoneLabel = new ElegantSurfaceLabel(phone, style.cardDetail, &AppTheme::txtSecondary, box);
        phoneLabel->setObjectName(QStringLiteral("teamMemberPhone"));
        lines->addWidget(phoneLabel);
    }
    lines->addStretch();
    top->addLayout(lines, 1);
    column->addLayout(top);

    // The tags sit in a widget of their own with a wrapping layout, so on a narrow page they
    // continue on the next line.
    auto *tagRow = new QWidget(box);
    auto *tags = new WrapRowLayout(tagRow, AppTheme::space6, AppTheme::space6);
    // The colour is looked up by the raw role value and the tag shows its display name, so the two
    // must not be swapped.
    tags->addWidget(new TeamTag(PermissionUtils::getRoleDisplayName(role), roleColor, TeamTag::Kind::tag, box));
    const QJsonValue statusValue = d.value(QStringLiteral("status"));
    const QString status = statusValue.isString() ? statusValue.toString() : QStringLiteral("ACTIVE");
    tags->addWidget(new TeamTag(
        status, status == QLatin1String("ACTIVE") ? TeamPagesStyle::activeColor() : AppTheme::txtSecondary(this),
        TeamTag::Kind::tag, box));
    if (d.value(QStringLiteral("isPrimary")).toBool(false))
        tags->addWidget(new TeamTag(QStringLiteral("PRIMARY"), TeamPagesStyle::accent(), TeamTag::Kind::tag, box));
    // A missing or unreadable joinedAt gives an invalid date, and the tag is then left out.
    const QDateTime joined = QDateTime::fromString(textOf(d, QStringLiteral("joinedAt")), Qt::ISODateWithMs);
    if (joined.isValid()) {
        auto *tag =
            new TeamTag(QStringLiteral("Joined ") + QLocale().toString(joined.date(), QStringLiteral("MMM yyyy")),
                        AppTheme::txtSecondary(this), TeamTag::Kind::tag, box);
        tag->setObjectName(QStringLiteral("teamMemberJoined"));
        tags->addWidget(tag);
    }
    column->addWidget(tagRow);

    const int pad = TeamPagesStyle::cardPadding;
    auto *card = new CleanContainer(box, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("teamMemberHeader"));
    return card;
}

// Builds a heading and a grid of cards for each permission area, or returns null when there are no
// areas. Callers must check for null before adding the result to a layout.
QWidget *TeamMemberDetailPage::buildPermissions(const QJsonObject &d)
{
    const QList<QPair<QString, QList<PermissionEntry>>> groups =
        groupPermissions(d.value(QStringLiteral("permissions")), m_record->record()->permissionOrder);
    if (groups.isEmpty())
        return nullptr;
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("teamMemberPermissions"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TeamPagesStyle::gap);
    column->addWidget(heading(QStringLiteral("Permissions"), section));
    const int n = m_permissionColumns;
    for (const auto &group : groups) {
        auto *area = new ElegantSurfaceLabel(group.first, style.areaName, &AppTheme::txtSecondary, section);
        area->setObjectName(QStringLiteral("teamPermissionArea"));
        column->addWidget(area);
        // Each area has its own grid, so its cards start again at the first cell and do not share
        // rows with the area before.
        auto *grid = new QGridLayout;
        grid->setSpacing(TeamPagesStyle::gap);
        for (int i = 0; i < group.second.size(); ++i) {
            const auto &[key, granted] = group.second.at(i);
            const QString label = PermissionUtils::getPermissionDisplayName(key);
            auto *line = new QWidget;
            auto *row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(AppTheme::space8);
            row->addWidget(
                new PaintedGlyph(granted ? Glyph::circleCheckBig : Glyph::circleX, TeamPagesStyle::permissionGlyph,
                                 granted ? withAlpha(TeamPagesStyle::activeColor(), TeamPagesStyle::grantedAlpha)
                                         : withAlpha(AppTheme::txtSecondary(this), TeamPagesStyle::deniedGlyphAlpha),
                                 line));
            // A function pointer and a lambda have different types, so one branch is wrapped in
            // ColorFn to give the conditional expression a common type.
            auto *text = new ElegantSurfaceLabel(
                label, granted ? style.permissionLabel : style.permissionLabelDenied,
                granted ? ElegantSurfaceLabel::ColorFn(&AppTheme::txtPrimary)
                        : [](const QWidget
                                 *w) { return withAlpha(AppTheme::txtSecondary(w), TeamPagesStyle::deniedLabelAlpha); },
                line);
            // The label's text does not count towards its width, so a long permission name cannot
            // make its column wider than the others.
            text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(text, 1);
            const int p = TeamPagesStyle::permissionPadding;
            auto *card = new CleanContainer(line, QMargins(p, p, p, p), TeamPagesStyle::permissionRadius);
            card->setObjectName(QStringLiteral("teamPermissionCard"));
            // On screen only the glyph and the tone tell granted from denied, so the accessible
            // name says it in words.
            card->setAccessibleName(label + (granted ? QStringLiteral(": granted") : QStringLiteral(": not granted")));
            card->setProperty("permissionKey", key);
            card->setProperty("granted", granted);
            card->setProperty("area", group.first);
            // The index fills the grid row by row: with n = 3, entry 4 goes to row 1, column 1.
            grid->addWidget(card, i / n, i % n);
        }
        // Empty cells keep every card at a third (or half) of the width.
        for (int c = int(group.second.size()); c < n; ++c)
            grid->addWidget(new QWidget, 0, c);
        // Equal stretch gives the columns equal shares of the width. The fillers above matter only
        // when the first row is short: one card with n = 3 gets two of them, five cards get none.
        for (int c = 0; c < n; ++c)
            grid->setColumnStretch(c, 1);
        column->addLayout(grid);
    }
    return section;
}

// Builds the row of task counts. Unlike the permissions it is always present: when tasksByStatus
// is missing or not an object, an empty object is used and all four cards show "0".
QWidget *TeamMemberDetailPage::buildTaskSummary(const QJsonObject &d)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("teamMemberTasks"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TeamPagesStyle::gap);
    column->addWidget(heading(QStringLiteral("Task Summary"), section));
    const QJsonValue byStatus = d.value(QStringLiteral("tasksByStatus"));
    const QJsonObject counts = byStatus.isObject() ? byStatus.toObject() : QJsonObject();
    struct Count {
        QString label;
        QString key;
        QColor color;
    };
    // The label and the lookup key are separate on purpose: the status code IN_PROGRESS is
    // formatted for display, while its count is stored under inProgress. The list order is the
    // order of the cards on the page.
    const QList<Count> cards{
        {QStringLiteral("Total"), QStringLiteral("total"), TeamPagesStyle::accent()},
        {formatTaskStatus(QStringLiteral("PENDING")), QStringLiteral("pending"), TeamPagesStyle::pendingColor()},
        {formatTaskStatus(QStringLiteral("IN_PROGRESS")), QStringLiteral("inProgress"),
         TeamPagesStyle::inProgressColor()},
        {formatTaskStatus(QStringLiteral("COMPLETED")), QStringLiteral("completed"), TeamPagesStyle::activeColor()},
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(TeamPagesStyle::gap);
    for (const Count &c : cards)
        row->addWidget(new TeamStatCard(c.label, countText(counts.value(c.key)), c.color, section), 1);
    column->addLayout(row);
    return section;
}

} // namespace solmek
