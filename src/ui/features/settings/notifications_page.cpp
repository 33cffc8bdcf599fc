/*
 * Shows the notification inbox as a list page that loads its rows through the notification service
 * and offers a button to mark them all as read. The list model holds the rows; its changed signal
 * leads to syncChrome, which declares the top bar again when the unread or marking state differs.
 * Taps and the button start detached coroutines that update rows in the model and call the
 * service. Since the page can be closed while they wait, they hold a QPointer to it and test that
 * before touching members again.
 */
#include "features/settings/notifications_page.h"

#include "app/core_services.h"
#include "kit/clean_notification_list_item.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/list_page_frame.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "kit/virtual_row_viewport.h"
#include "services/app/notification_service.h"
#include "services/logging/file_logger.h"
#include "theme/glyphs.h"
#include "theme/styles/notification_list_style.h"
#include "utils/run_detached.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("NotificationsPage");
const QString kTitle = QStringLiteral("Notifications");
const QString kMarkAll = QStringLiteral("Mark all as read");
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;

// A free function because its result is passed to the AppScaffold constructor, before any member
// of the page exists. The body's layout must stay a QVBoxLayout: the page constructor casts it to
// that type to add the list.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = kTitle;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("notificationsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    inputs.body = body;
    inputs.introCard = new PageIntroCard(
        QStringLiteral("notifications"), kTitle,
        QStringLiteral("Everything I've flagged for you, in one inbox. Tap any row to act on it."),
        QStringLiteral("What are"),
        QStringLiteral("\"Approval requested for the Tuesday newsletter,\" or \"A reporter mentioned you on X.\""));
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

} // namespace

NotificationsPage::NotificationsPage(CoreServices &services, Clock clock, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("notificationsPage"));
    // An empty clock falls back to the system time; a given one sets the time for both the fetch
    // and the rows.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    NotificationService &notifications = services.notifications();
    const Clock now = m_clock;
    // The query is not used: whatever the service returns becomes the items of a single page.
    m_model = new ListModel<NotificationModel>(
        [&notifications, now](ListQuery, QObject *owner) -> QCoro::Task<ListPage<NotificationModel>> {
            ListPage<NotificationModel> page;
            try {
                auto fetch = notifications.fetchNotifications(owner, now());
                page.items = co_await std::move(fetch);
            } catch (const std::exception &e) {
                FileLogger::logDetached(QStringLiteral("[NOTIFICATIONS_PAGE] ❌ Failed to fetch notifications: ") +
                                        QString::fromUtf8(e.what()));
                // Thrown on so that the model learns of the failure instead of taking the empty
                // page for a successful result.
                throw;
            }
            co_return page;
        },
        this);
    // The tap handler finds its row by this id through indexOfKey, and the frame's rowKey returns
    // the same id.
    m_model->setRowKey([](const NotificationModel &n) { return n.id; });

    // The model must exist by now, as the frame takes it and its callbacks read rows from it.
    m_frame = buildFrame();
    static_cast<QVBoxLayout *>(AppScaffold::inputs().body->layout())->addWidget(m_frame, 1);
    connect(m_model, &ListModelBase::changed, this, [this] { syncChrome(); });
    syncChrome();
    // Comes last so that the frame and the changed connection are in place before the first load
    // reports anything.
    m_model->reload();
}

NotificationsPage::~NotificationsPage() = default;

// ---- building ----

ListPageFrame *NotificationsPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = kTitle;
    texts.loading = QStringLiteral("Loading your notifications");
    texts.empty = QStringLiteral("No notifications");
    // No error view: a failed read shows the empty inbox, the failure is in the log file.
    texts.error = std::nullopt;
    ListPageFrame::Options options;
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    options.pullToRefresh = false;
    options.skeleton = [this]() -> QWidget * { return buildLoadingView(); };
    options.emptyView = [this]() -> QWidget * { return buildEmptyView(); };
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, AppScaffold::inputs().body);
    frame->setObjectName(QStringLiteral("notificationsContent"));
    frame->viewport()->setObjectName(QStringLiteral("notificationsList"));
    return frame;
}

QWidget *NotificationsPage::buildLoadingView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("notificationsLoading"));
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(new LoadingIndicator(view), 0, Qt::AlignCenter);
    column->addStretch(1);
    return view;
}

QWidget *NotificationsPage::buildEmptyView()
{
    const NotificationListStyle style = NotificationListStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("notificationsEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setSpacing(AppTheme::space8);
    column->addStretch(1);
    auto *glyph = new PaintedGlyph(Glyph::bell, NotificationListStyle::emptyGlyphSize, &AppTheme::txtTertiary, view);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space8);
    // This and m_emptyLine point into the view built last; another call replaces both.
    m_emptyTitle = new ElidedText(QStringLiteral("No notifications"), style.emptyTitle, AppTheme::txtPrimary, 0, view);
    m_emptyTitle->setObjectName(QStringLiteral("notificationsEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyTitle);
    m_emptyLine =
        new ElidedText(QStringLiteral("You're all caught up!"), style.emptyLine, AppTheme::txtSecondary, 0, view);
    m_emptyLine->setObjectName(QStringLiteral("notificationsEmptyLine"));
    m_emptyLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyLine);
    column->addStretch(1);
    return view;
}

QWidget *NotificationsPage::buildRow(int index)
{
    const NotificationModel &entry = m_model->rowAt(index);
    CleanNotificationListItem::Inputs inputs;
    inputs.title = entry.title;
    inputs.body = entry.body;
    inputs.time = entry.time;
    inputs.read = entry.read;
    inputs.type = entry.typeString();
    inputs.now = m_clock();
    QPointer<NotificationsPage> guard(this);
    // The tap keeps a copy of the id rather than the index or the entry, because rows can move or
    // be replaced between building and tapping.
    const QString id = entry.id;
    inputs.onTap = [guard, id] {
        if (guard)
            runDetached(guard->onNotificationTap(id), guard.data(), kTag);
    };
    return new CleanNotificationListItem(std::move(inputs));
}

// With nothing unread the result is empty and the bar gets no button. Otherwise it holds a builder
// that can run after this call has returned, so it captures the guard and the marking state by
// value.
PageActions NotificationsPage::makeActions()
{
    if (!hasUnread())
        return {};
    QPointer<NotificationsPage> guard(this);
    // A snapshot: the button's loading look changes only when syncChrome declares new actions, not
    // when the member changes.
    const bool marking = m_markingAll;
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([guard, marking]() -> QWidget * {
        auto *button = new CleanButton(
            kMarkAll,
            [guard] {
                if (guard)
                    runDetached(guard->markAllAsRead(), guard.data(), kTag);
            },
            CleanButtonVariant::ghost);
        button->setObjectName(QStringLiteral("notificationsMarkAll"));
        button->setAccessibleName(kMarkAll);
        button->setLoading(marking);
        return button;
    });
    return actions;
}

// ---- state ----

bool NotificationsPage::hasUnread() const
{
    // Looks at the loaded rows only; an empty list counts as nothing unread.
    const QList<NotificationModel> &rows = m_model->loadedRows();
    return std::any_of(rows.cbegin(), rows.cend(), [](const NotificationModel &n) { return !n.read; });
}

// Compares the two values makeActions depends on, the unread state and m_markingAll. Anything new
// that the actions depend on must join this comparison, or the bar would keep the old ones.
void NotificationsPage::syncChrome()
{
    const bool unread = hasUnread();
    // The top bar builds its actions again for each new chrome: only a change is declared.
    if (m_chromeUnread == unread && m_chromeMarking == m_markingAll)
        return;
    m_chromeUnread = unread;
    m_chromeMarking = m_markingAll;
    setChrome(kTitle, makeActions());
}

QList<CleanNotificationListItem *> NotificationsPage::rows() const
{
    // Each row is the item itself.
    QList<CleanNotificationListItem *> out;
    for (QWidget *row : m_frame->builtRowWidgets()) {
        // Built widgets of another type are left out of the result.
        if (auto *item = qobject_cast<CleanNotificationListItem *>(row))
            out.append(item);
    }
    return out;
}

void NotificationsPage::showNotificationsForTesting(const QList<NotificationModel> &entries)
{
    m_model->showRowsForTesting(entries);
}

// ---- actions ----

QCoro::Task<void> NotificationsPage::onNotificationTap(QString id)
{
    // One tap at a time: a second one while a mark is stored would send it again and navigate twice.
    if (m_tapping)
        co_return;
    // Looked up at the time of the tap: if a reload has dropped the row, the tap does nothing.
    const int index = m_model->indexOfKey(id);
    if (index < 0)
        co_return;
    // A copy, because the upsert replaces the row and the list can change during the wait, while
    // the entry is still needed for navigation.
    const NotificationModel entry = m_model->rowAt(index);
    QPointer<NotificationsPage> guard(this);
    if (!entry.read) {
        m_tapping = true;
        // The row turns read before the service is asked, so the person sees the effect at once.
        m_model->upsert(entry.withRead(true));
        syncChrome();
        // The mark belongs to the session; it reports no failure, so the local mark stays.
        auto mark = m_services.notifications().markNotificationAsRead(entry.id);
        co_await std::move(mark);
        // After the wait the page may be gone, and then even resetting m_tapping would write to a
        // destroyed object.
        if (!guard)
            co_return;
        m_tapping = false;
    }
    handleNotificationNavigation(entry);
}

void NotificationsPage::handleNotificationNavigation(const NotificationModel &entry)
{
    if (!entry.data || entry.data->isEmpty()) {
        // The row has already been marked as read by now; only the navigation is left out.
        FileLogger::logDetached(QStringLiteral("[NOTIFICATIONS_PAGE] ❓ No data payload, cannot navigate"));
        return;
    }
    // The service goes to another location, which may close this page: nothing after this.
    m_services.notifications().navigateBasedOnNotification(*entry.data);
}

QCoro::Task<void> NotificationsPage::markAllAsRead()
{
    if (m_markingAll)
        co_return;
    // Set before syncChrome so that the new button is built in its loading state; it also turns
    // away a second press during the wait.
    m_markingAll = true;
    syncChrome();
    QPointer<NotificationsPage> guard(this);
    auto mark = m_services.notifications().markAllAsRead();
    co_await std::move(mark);
    if (!guard)
        co_return;
    // Whatever the server answered: the service reports no failure.
    const QList<NotificationModel> rows = m_model->loadedRows();
    // Goes over a copy, since each upsert changes the model's own rows. It is taken after the
    // wait, so rows that were loaded meanwhile are marked too.
    for (const NotificationModel &entry : rows) {
        if (!entry.read)
            m_model->upsert(entry.withRead(true));
    }
    // Cleared only after the loop, so the chrome updates set off by the upserts still count as
    // marking; the last syncChrome then declares the final state.
    m_markingAll = false;
    syncChrome();
}

} // namespace solmek
