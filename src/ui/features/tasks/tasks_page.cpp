/*
 * Shows the task screen as a skeleton, an error, an empty state or the content, which is either a
 * list or a board. fetchTasks fills the list model, the feed and the filters change its rows, and
 * the model's changed signal leads to rebuild, which sorts the rows and hands them to the view in
 * use. Rebuild also emits the signals that keep the top bar buttons in step. Work that can finish
 * late holds the page through a QPointer and tests it before use.
 */
#include "features/tasks/tasks_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/tasks/task_detail_page_v2.h"
#include "features/tasks/task_filter_sheet.h"
#include "features/tasks/task_grid_view.h"
#include "features/tasks/task_list.h"
#include "features/tasks/task_state_provider.h"
#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/virtual_row_viewport.h"
#include "platform/preferences.h"
#include "platform/router/url_router.h"
#include "services/http/data_cache.h"
#include "services/records/task_service.h"
#include "services/records/team_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <exception>
#include <memory>

namespace solmek {

namespace {

constexpr int kActionGlyph = 18;
constexpr int kErrorGlyph = 64;
constexpr int kStripGlyph = 16;
constexpr int kSkeletonGap = 12;

// Has the shape of a colour callback, so the empty state's icon can be given the function itself
// instead of a fixed colour.
QColor halfSecondary(const QWidget *context) { return TasksStyle::withAlpha(AppTheme::txtSecondary(context), 0.5); }

// Changes one role in a copy of the label's palette and sets it back, so the other roles stay as
// they were. Rebuild calls it each time the empty state is shown, which picks up the theme's
// current text colours.
void setInk(QWidget *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// Five grey cards while the tasks load.
class TasksSkeleton : public QWidget {
public:
    explicit TasksSkeleton(QWidget *parent = nullptr) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("Loading tasks"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The cards take the width left between the side paddings, up to the list's maximum, and
        // are centred. On a wide window the placeholder therefore stays a column instead of
        // stretching across the pane.
        const int pad = TasksStyle::cardPadding + 4;
        const int w = std::min(width() - 2 * pad, TasksStyle::listMaxWidth);
        const qreal x = (width() - w) / 2.0;
        for (int i = 0; i < TasksStyle::skeletonCards; ++i) {
            // The half-pixel offset and the size reduced by one put the one-pixel outline on pixel
            // centres, so it is drawn sharp. Each card starts one card height plus the 12-pixel
            // gap below the one before.
            const QRectF card(x + 0.5, i * (TasksStyle::skeletonHeight + kSkeletonGap) + 0.5, w - 1,
                              TasksStyle::skeletonHeight - 1);
            p.setPen(QPen(AppTheme::bdrNeutral(this), 1));
            p.setBrush(AppTheme::bgCard(this));
            p.drawRoundedRect(card, TasksStyle::skeletonRadius, TasksStyle::skeletonRadius);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTheme::shimmerBg(this));
            // The placeholder shapes are placed from the card's own edges: a 4-pixel bar on the
            // left, two text lines from the top, then a small line and a circle measured up from
            // the bottom. A change of card height moves the last two and stretches the bar.
            p.drawRoundedRect(QRectF(card.left(), card.top() + 16, 4, card.height() - 32), 2, 2);
            p.drawRoundedRect(QRectF(card.left() + 20, card.top() + 16, card.width() * 0.55, 16), 6, 6);
            p.drawRoundedRect(QRectF(card.left() + 20, card.top() + 42, card.width() * 0.35, 12), 6, 6);
            p.drawRoundedRect(QRectF(card.left() + 20, card.bottom() - 30, 60, 12), 6, 6);
            p.drawEllipse(QRectF(card.left() + 92, card.bottom() - 34, 20, 20));
        }
    }
};

QLabel *label(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(style.font());
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

TextActionButton *accentAction(const QString &text, std::function<void()> run, QWidget *parent)
{
    auto *b = new TextActionButton(text, std::move(run), parent);
    b->setTextStyle(TasksStyle::retryLabel());
    b->setContentColor(TasksStyle::sheetAccent());
    return b;
}

} // namespace

// ---- the filter action ----

TasksFilterButton::TasksFilterButton(QWidget *parent)
    : GlyphButton(Glyph::slidersHorizontal, QStringLiteral("Filter & Sort"), parent)
{
    setToolTip(QStringLiteral("Filter & Sort"));
    setGlyphSize(kActionGlyph);
}

void TasksFilterButton::setShowsDot(bool dot)
{
    m_dot = dot;
    // The dot is only painted, so the description is what tells a screen reader that filters are
    // in effect. It is cleared together with the dot.
    setAccessibleDescription(dot ? QStringLiteral("Filters in effect") : QString());
    update();
}

void TasksFilterButton::paintEvent(QPaintEvent *event)
{
    // The base class paints first so that the dot lies on top of the glyph, 2 pixels in from the
    // top right corner.
    GlyphButton::paintEvent(event);
    if (!m_dot)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TasksStyle::sheetAccent());
    p.drawEllipse(QRectF(width() - TasksStyle::filterDot - 2, 2, TasksStyle::filterDot, TasksStyle::filterDot));
}

// ---- the page ----

TasksPage::TasksPage(CoreServices &services, QWidget *parent)
    : AppScaffold(
          [] {
              // This lambda runs while the base class is being constructed, before any member of
              // the page exists, so it captures nothing. The body widget it makes is picked up
              // again from the scaffold's inputs in the constructor body.
              Inputs inputs;
              inputs.title = QStringLiteral("Tasks");
              auto *body = new QWidget;
              body->setObjectName(QStringLiteral("tasksBody"));
              inputs.body = body;
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("tasks"), QStringLiteral("Tasks"),
                  QStringLiteral("Things I or your team are working on. Drag to reorder, kebab to assign."),
                  QStringLiteral("What are"),
                  QStringLiteral("\"Call the printing vendor about the Friday hoardings\" or \"Draft 5 tweet variants "
                                 "for the budget announcement.\""));
              inputs.showBack = true;
              // The scaffold must not scroll the body, because the list brings its own viewport,
              // whose overscroll signal drives pull-to-refresh.
              inputs.scrollable = false;
              // The board uses the whole pane; the list keeps its own readable width.
              inputs.maxContentWidth = AppScaffold::unlimitedWidth;
              return inputs;
          }(),
          parent),
      m_services(services)
{
    setObjectName(QStringLiteral("tasksPage"));
    m_body = AppScaffold::inputs().body;
    m_registrar =
        new ScreenContextRegistrar(this, [this]() -> std::optional<ScreenSnapshot> { return buildScreenSnapshot(); });
    // The provider has to exist before buildContent, which passes it to the list.
    m_taskState = new TaskStateProvider(&services.tasks(), this);
    m_taskState->follow(services.feeds().tasks);
    // The query is ignored: a load returns all the tasks as a single page, and filtering and
    // sorting happen here afterwards.
    m_model = new ListModel<Task>(
        [this](ListQuery, QObject *owner) -> QCoro::Task<ListPage<Task>> { return fetchTasks(owner); }, this);
    m_model->setRowKey([](const Task &task) { return task.id; });
    // Runs the shared filter on a list of one, so a row is kept when that list comes back
    // non-empty. It reads m_filters at the time of the call; a change of filters therefore needs
    // only a refilter, not a new load.
    m_model->setRowFilter([this](const Task &task) { return !filterTasks({task}, m_filters).isEmpty(); });
    // Every change of the tasks shown (a page, a feed's change, a filter) shows at once.
    connect(m_model, &ListModelBase::changed, this, &TasksPage::rebuild);
    followFeed();

    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(m_body);
    column->addWidget(m_stack);

    m_skeleton = new TasksSkeleton(m_stack);
    // Wheel events on the skeleton go through the page's eventFilter, so a pull counts there as it
    // does on the list.
    m_skeleton->installEventFilter(this);
    m_stack->addWidget(m_skeleton);

    buildErrorView();
    buildEmptyView();
    buildContent(services);

    setChrome(QStringLiteral("Tasks"), makeActions());
    // The views and the labels must all be built by now, since rebuild writes to them. It runs
    // once before the stored view mode is read and again from loadViewMode if a choice was stored;
    // the load comes last, when everything its result touches is in place.
    rebuild();
    loadViewMode();
    loadData();
}

void TasksPage::buildErrorView()
{
    m_errorView = new QWidget(m_stack);
    auto *v = new QVBoxLayout(m_errorView);
    v->addStretch(1);
    auto *icon = new QLabel(m_errorView);
    icon->setPixmap(LucideIcon::pixmap(Glyph::circleAlert, kErrorGlyph, TasksStyle::statusRed(), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAccessibleName(QStringLiteral("Error"));
    v->addWidget(icon);
    v->addWidget(label(failedText, TasksStyle::stateText(), m_errorView));
    // Retry calls loadData and not refreshData, so it leaves the provider's state and the cached
    // lists alone.
    m_retry = accentAction(
        QStringLiteral("Retry"), [this] { loadData(); }, m_errorView);
    v->addWidget(m_retry, 0, Qt::AlignHCenter);
    v->addStretch(1);
    m_stack->addWidget(m_errorView);
}

void TasksPage::buildEmptyView()
{
    m_emptyView = new QWidget(m_stack);
    auto *v = new QVBoxLayout(m_emptyView);
    v->setSpacing(AppTheme::space8);
    v->addStretch(1);
    m_emptyIcon =
        new AssetIcon(QStringLiteral("assets/icons/check.svg"), TasksStyle::stateIcon, &halfSecondary, m_emptyView);
    v->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    // Heading and text start empty because their wording depends on whether filters are on;
    // rebuild fills them before this view is shown.
    m_emptyHeading = label(QString(), TasksStyle::stateHeading(), m_emptyView);
    v->addWidget(m_emptyHeading);
    m_emptyText = label(QString(), TasksStyle::stateText(), m_emptyView);
    v->addWidget(m_emptyText);
    m_clearFilters = accentAction(
        QStringLiteral("Clear Filters"), [this] { setFilters(TaskFilters::defaults()); }, m_emptyView);
    v->addWidget(m_clearFilters, 0, Qt::AlignHCenter);
    v->addStretch(1);
    m_stack->addWidget(m_emptyView);
}

// The filter strip over the list or the board.
void TasksPage::buildContent(CoreServices &services)
{
    m_content = new QWidget(m_stack);
    auto *v = new QVBoxLayout(m_content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space12);
    v->addWidget(buildFilterStrip());
    v->addWidget(buildViews(services), 1);
    m_stack->addWidget(m_content);
}

// The line naming the filters in force, with its clear button.
QWidget *TasksPage::buildFilterStrip()
{
    m_strip = new QWidget(m_content);
    m_strip->setObjectName(QStringLiteral("tasksFilterStrip"));
    // Without auto fill the Window colour set on the palette below would not be painted.
    m_strip->setAutoFillBackground(true);
    auto *h = new QHBoxLayout(m_strip);
    h->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    auto *icon = new QLabel(m_strip);
    icon->setPixmap(LucideIcon::pixmap(Glyph::filter, kStripGlyph, TasksStyle::sheetAccent(), devicePixelRatioF()));
    h->addWidget(icon);
    m_stripText = new ElidedText(QString(), TasksStyle::stripText(), &AppTheme::txtSecondary, 1, m_strip);
    m_stripText->setColor(TasksStyle::sheetAccent());
    h->addWidget(m_stripText, 1);
    m_stripClose = new GlyphButton(Glyph::x, QStringLiteral("Clear filters"), m_strip);
    m_stripClose->setGlyphSize(kStripGlyph);
    connect(m_stripClose, &QAbstractButton::clicked, this, [this] { setFilters(TaskFilters::defaults()); });
    h->addWidget(m_stripClose);
    QPalette pal = m_strip->palette();
    pal.setColor(QPalette::Window, TasksStyle::filterStripFill());
    m_strip->setPalette(pal);
    return m_strip;
}

// The list and the board; the view mode picks one.
QWidget *TasksPage::buildViews(CoreServices &services)
{
    m_views = new QStackedWidget(m_content);
    // The callbacks handed to both views test this pointer, so one that arrives after the page is
    // gone does nothing.
    QPointer<TasksPage> self(this);
    m_list = new TaskList(m_taskState, {[self](const Task &t) {
                              if (self)
                                  self->openTaskDetail(t);
                          }},
                          m_views);
    connect(m_list->viewport(), &VirtualRowViewport::overscrolled, this, &TasksPage::pulled);
    m_grid = new TaskGridView({[self] {
                                   if (self)
                                       self->refreshData();
                               },
                               [self](const Task &t) {
                                   if (self)
                                       self->openTaskDetail(t);
                               },
                               &services.tasks()},
                              m_views);
    m_views->addWidget(m_list);
    m_views->addWidget(m_grid);
    return m_views;
}

// The actions the top bar builds; each follows the page's state while both live.
PageActions TasksPage::makeActions()
{
    const QPointer<TasksPage> page(this);
    // The list holds builders, not widgets: the button is made when a builder runs. That may be
    // after the page is gone, in which case the builder still returns a plain button with nothing
    // connected.
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([page]() -> QWidget * {
        auto *toggle = new GlyphButton(Glyph::list, QStringLiteral("Switch to list"));
        toggle->setGlyphSize(kActionGlyph);
        if (!page)
            return toggle;
        const auto sync = [toggle, page] {
            if (!page)
                return;
            // The glyph and the tip name the view a click leads to, not the one showing: on the
            // board the button offers the list.
            const bool grid = page->effectiveIsGrid();
            const QString tip = grid ? QStringLiteral("Switch to list") : QStringLiteral("Switch to board");
            toggle->setGlyph(grid ? Glyph::list : Glyph::layoutGrid);
            toggle->setToolTip(tip);
            toggle->setAccessibleName(tip);
        };
        sync();
        // The button is the receiver, so the connection ends with it; the page may outlive the
        // buttons built for it.
        connect(page, &TasksPage::viewChanged, toggle, sync);
        connect(toggle, &QAbstractButton::clicked, page, &TasksPage::toggleViewMode);
        return toggle;
    });
    actions->append([page]() -> QWidget * {
        auto *button = new TasksFilterButton;
        if (!page)
            return button;
        const auto sync = [button, page] {
            // A sort option other than the due date also lights the dot, so it can show while the
            // filter strip, which looks at the filters alone, is hidden.
            if (page)
                button->setShowsDot(page->m_filters.hasActiveFilters() ||
                                    page->m_sortOption != TaskSortOption::dueDate);
        };
        sync();
        connect(page, &TasksPage::filtersChanged, button, sync);
        connect(button, &QAbstractButton::clicked, page, &TasksPage::showFilterSheet);
        return button;
    });
    return actions;
}

TasksPage::~TasksPage()
{
    // The provider goes first, then the snapshot registration.
    delete m_taskState;
    m_taskState = nullptr;
    delete m_registrar;
    m_registrar = nullptr;
}

PageActions TasksPage::pageActions() const { return inputs().actions; }

void TasksPage::showLoadFailureForTesting()
{
    // fetchTasks takes this flag and clears it as it starts, so one load fails and the next runs
    // as usual.
    m_failNextLoad = true;
    m_model->reload();
}

std::optional<QString> TasksPage::error() const
{
    if (m_model->state() != ListModelBase::State::error)
        return std::nullopt;
    return failedText;
}

QWidget *TasksPage::shownState() const { return m_stack->currentWidget(); }

QString TasksPage::emptyHeading() const { return m_emptyHeading->text(); }

// Starts a load without touching the caches. The constructor and Retry call it directly;
// refreshData clears the cached lists first.
void TasksPage::loadData()
{
    qDebug().noquote() << QStringLiteral("📋 [TasksPage] Loading tasks and team members...");
    m_model->reload();
}

QCoro::Task<ListPage<Task>> TasksPage::fetchTasks(QObject *owner)
{
    // After a co_await the page may have been deleted, so from there on members are reached
    // through this pointer. The service and the failure flag are read before the first suspension
    // for the same reason.
    QPointer<TasksPage> self(this);
    TaskService &service = m_services.tasks();
    const bool fail = std::exchange(m_failNextLoad, false);
    std::optional<QList<Task>> tasks;
    std::optional<QList<User>> users;
    try {
        // Both requests are started before either is awaited, so they run side by side and the
        // load takes about as long as the slower one.
        auto tasksCall = service.getAllUserTasks(owner);
        auto usersCall = TeamService::getTeamMembersAsUsers(owner);
        tasks = co_await std::move(tasksCall);
        users = co_await std::move(usersCall);
        // The forced failure comes after both replies and goes through the same catch as a real
        // one, so it is counted and reported alike.
        if (fail)
            throw std::runtime_error("the load failed");
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("❌ [TasksPage] Error loading data: ") + QString::fromUtf8(e.what());
        if (self)
            ++m_finishedLoads;
        // Rethrown so that the model learns of the failure; the exception's own text goes to the
        // log, while the page shows its fixed message.
        throw;
    }
    const QList<User> members = users.value_or(QList<User>());
    // Counted whether shown or dropped as outdated (the model keeps only the newest).
    if (self) {
        ++m_finishedLoads;
        // The members are stored before the page of tasks is returned, so the rebuild that follows
        // the model's change already has them for the views.
        m_users = members;
    }
    ListPage<Task> page;
    page.items = tasks.value_or(QList<Task>());
    qDebug().noquote() << QStringLiteral("📋 [TasksPage] Loaded ") + QString::number(page.items.size()) +
                              QStringLiteral(" tasks and ") + QString::number(members.size()) +
                              QStringLiteral(" team members");
    co_return page;
}

void TasksPage::followFeed()
{
    RecordFeed<Task> &feed = m_services.feeds().tasks;
    // A step changed elsewhere is the provider's; a new task of the list's own joins it.
    feed.onUpserted(m_model, [this](const Task &task) {
        // A task with a parent is taken only if its id is already among the loaded rows. A new
        // subtask is left out, while a new task without a parent is added. The loaded rows are
        // searched rather than the visible ones, so a task hidden by a filter is still updated.
        const QList<Task> &loaded = m_model->loadedRows();
        if (!task.parentTaskId ||
            std::any_of(loaded.cbegin(), loaded.cend(), [&task](const Task &t) { return t.id == task.id; }))
            m_model->upsert(task);
    });
    feed.onRemoved(m_model, [this](const QString &id) { m_model->remove(id); });
}

void TasksPage::refreshData()
{
    // The provider is reset and both cache entries are cleared before the load starts; a load
    // started first could be answered from the old lists.
    m_taskState->reset();
    // A refresh asks the server again rather than answering from the lists kept a while.
    DataCache::clear(TaskService::allTasksCacheKey);
    DataCache::clear(TeamService::membersCacheKey);
    loadData();
}

void TasksPage::pulled(int delta)
{
    // Adds up the positive deltas only. With a distance of 300, for example, three steps of 120
    // reach 360 on the third, which sets the sum back to 0 and asks for one refresh.
    if (delta <= 0)
        return;
    m_pulled += delta;
    if (m_pulled >= pullDistance) {
        m_pulled = 0;
        // Not from inside the list's own wheel handling: the reload replaces what it shows.
        QTimer::singleShot(0, this, [self = QPointer<TasksPage>(this)] {
            if (self)
                self->refreshData();
        });
    }
}

bool TasksPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_skeleton && event->type() == QEvent::Wheel) {
        pulled(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // The event is consumed, so the wheel doesn't also act on a widget behind the skeleton.
        return true;
    }
    return AppScaffold::eventFilter(watched, event);
}

void TasksPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    // Without a choice of the user's the window's width picks the view.
    if (m_shownGrid && *m_shownGrid != effectiveIsGrid())
        rebuild();
}

void TasksPage::loadViewMode()
{
    const std::optional<QString> stored = Preferences::getString(viewModeKey);
    if (!stored)
        return;
    // Any stored text other than "grid" means the list. With nothing stored the choice stays empty
    // and the window's width decides.
    m_viewChoice = *stored == QLatin1String("grid");
    rebuild();
}

bool TasksPage::effectiveIsGrid() const
{
    if (m_viewChoice)
        return *m_viewChoice;
    // The breakpoint itself already counts as wide enough for the board.
    return WidgetContext::windowWidth(this) >= TasksStyle::boardBreakpoint;
}

void TasksPage::toggleViewMode()
{
    // Flips what is showing, which may have come from the width, and makes it the user's choice.
    // From then on resizing no longer changes the view.
    const bool grid = !effectiveIsGrid();
    m_viewChoice = grid;
    if (!grid)
        m_list->foldSections();
    rebuild();
    // Stored as the same text loadViewMode compares with, so the two must change together.
    Preferences::setValue(viewModeKey, grid ? QStringLiteral("grid") : QStringLiteral("list"));
}

QList<Task> TasksPage::processedTasks() const
{
    // The model's rows are the loaded tasks its row filter (the filters) keeps.
    return sortTasks(m_model->rows(), m_sortOption, m_ascending);
}

QStringList TasksPage::availableTags() const
{
    QHash<QString, int> counts;
    for (const Task &task : tasks()) {
        for (const QString &tag : task.effectiveTags)
            ++counts[tag];
    }
    QStringList tags = counts.keys();
    // Most used first, ties in text order. With counts a 2, b 5 and c 2 the result is b, a, c. The
    // tie rule matters because a QHash has no fixed key order, and without it equal tags could
    // change places between calls.
    std::sort(tags.begin(), tags.end(), [&](const QString &a, const QString &b) {
        const int na = counts.value(a);
        const int nb = counts.value(b);
        return na != nb ? na > nb : a < b;
    });
    return tags;
}

QString TasksPage::filterSummaryText() const
{
    // Only filters in force add a part, joined by dots: two statuses and one tag give "Status: 2 ·
    // Tags: 1". The assignee is a single optional value, so its number is fixed.
    QStringList parts;
    if (!m_filters.statuses.isEmpty())
        parts << QStringLiteral("Status: ") + QString::number(m_filters.statuses.size());
    if (!m_filters.priorities.isEmpty())
        parts << QStringLiteral("Priority: ") + QString::number(m_filters.priorities.size());
    if (m_filters.assigneeId)
        parts << QStringLiteral("Assignee: 1");
    if (m_filters.dueDateFilter != TaskDueDateFilter::all)
        parts << taskDueDateFilterLabel(m_filters.dueDateFilter);
    // Tags are a filter of their own too; without this part a tags-only filter reads as nothing.
    if (!m_filters.tags.isEmpty())
        parts << QStringLiteral("Tags: ") + QString::number(m_filters.tags.size());
    return parts.join(QStringLiteral(" · "));
}

void TasksPage::showFilterSheet()
{
    QPointer<TasksPage> self(this);
    // The sheet gets the current values and reports changes through the callbacks, so the page
    // updates behind it while it is open.
    auto shown = TaskFilterSheet::show(
        this, m_filters, m_sortOption, m_ascending, m_users, availableTags(),
        [self](const TaskFilters &f) {
            if (self)
                self->setFilters(f);
        },
        [self](TaskSortOption option) {
            if (!self)
                return;
            // Sorting doesn't change which rows the model keeps, so the page rebuilds directly;
            // new filters go through the model instead.
            self->m_sortOption = option;
            self->rebuild();
        },
        [self](bool ascending) {
            if (!self)
                return;
            self->m_ascending = ascending;
            self->rebuild();
        });
    runDetached(std::move(shown), this, QStringLiteral("TasksPage"));
}

void TasksPage::setFilters(const TaskFilters &filters)
{
    m_filters = filters;
    m_model->refilter();
}

void TasksPage::openTaskDetail(const Task &task)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // The coroutine takes what it needs as parameters and captures nothing. Its frame keeps copies
    // of the parameters, whereas captures would live in the lambda object, which is gone when this
    // method returns and the coroutine is still waiting.
    auto body = [](QPointer<TasksPage> self, UrlRouter *router, QString id) -> QCoro::Task<void> {
        // Taken before the wait, so the detail page can be built from the services without going
        // through this page.
        CoreServices *services = &self->m_services;
        auto pushing = router->pushPage(QStringLiteral("/tasks/") + id,
                                        [services, id] { return new TaskDetailPageV2(*services, id); });
        const std::optional<QVariant> closed = co_await std::move(pushing);
        if (!self)
            co_return;
        // A detail page that closes with a task has just that row replaced or added. Any other
        // result says nothing about what changed, so everything is loaded again.
        if (closed && closed->canConvert<Task>())
            self->m_model->upsert(closed->value<Task>());
        else
            self->refreshData();
    };
    runDetached(body(QPointer<TasksPage>(this), router, task.id), this, QStringLiteral("TasksPage"));
}

void TasksPage::rebuild()
{
    // Loading is tested before the error, so a retry shows the skeleton. Each way out of this
    // method emits both signals, because the top bar buttons have no other prompt to update.
    if (isLoading()) {
        m_stack->setCurrentWidget(m_skeleton);
        Q_EMIT viewChanged();
        Q_EMIT filtersChanged();
        return;
    }
    if (error()) {
        m_stack->setCurrentWidget(m_errorView);
        Q_EMIT viewChanged();
        Q_EMIT filtersChanged();
        return;
    }
    const QList<Task> processed = processedTasks();
    // An empty result has two meanings: with filters on there may be tasks that don't match, so
    // the icon, the wording and the clear button differ from those of an empty list.
    const bool filtered = m_filters.hasActiveFilters();
    if (processed.isEmpty()) {
        m_emptyIcon->setAsset(filtered ? QStringLiteral("assets/icons/filter.svg")
                                       : QStringLiteral("assets/icons/check.svg"));
        m_emptyHeading->setText(filtered ? QStringLiteral("No matching tasks") : QStringLiteral("No tasks yet"));
        m_emptyText->setText(filtered ? QStringLiteral("Try adjusting your filters")
                                      : QStringLiteral("Tasks will appear here when created"));
        setInk(m_emptyHeading, AppTheme::txtPrimary(this));
        setInk(m_emptyText, AppTheme::txtSecondary(this));
        m_clearFilters->setVisible(filtered);
        m_stack->setCurrentWidget(m_emptyView);
    } else {
        m_strip->setVisible(filtered);
        m_stripText->setText(filterSummaryText());
        const bool grid = effectiveIsGrid();
        // Records what is really on screen, for resizeEvent to compare with.
        m_shownGrid = grid;
        if (grid) {
            // Only the view being shown gets the tasks. The other may hold older ones until a
            // switch, which comes through here and fills it first.
            m_grid->setTasks(processed, m_users);
            m_views->setCurrentWidget(m_grid);
        } else {
            m_list->setTasks(processed, m_users);
            m_views->setCurrentWidget(m_list);
        }
        m_stack->setCurrentWidget(m_content);
    }
    Q_EMIT viewChanged();
    Q_EMIT filtersChanged();
}

ScreenSnapshot TasksPage::buildScreenSnapshot() const
{
    // Uses the same filtered and sorted rows as the views, so the snapshot lists the tasks in the
    // order on screen.
    const QList<Task> processed = processedTasks();
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("tasks.list");
    snapshot.capturedAt = ScreenSnapshot::nowText();
    ScreenSnapshotModule module;
    module.title = QStringLiteral("Tasks");
    if (processed.isEmpty()) {
        module.moduleId = QStringLiteral("tasks.empty");
        module.itemCount = 0;
        module.summary = QStringLiteral("No tasks yet.");
    } else {
        QStringList labels;
        QHash<QString, int> counts;
        QJsonArray rows;
        for (const Task &task : processed) {
            // Counted by the displayed label, so DONE and COMPLETED fall together. The separate
            // list keeps the labels in the order they first appear, which the hash doesn't:
            // PENDING, DONE, COMPLETED gives "1 Not started, 2 Done". The row itself carries the
            // raw status.
            const QString label = formatTaskStatus(task.status);
            if (!counts.contains(label))
                labels << label;
            ++counts[label];
            QJsonObject row{{QStringLiteral("id"), task.id},
                            {QStringLiteral("title"), task.title},
                            {QStringLiteral("status"), task.status}};
            // Assignee and due date are left out of the row when the task has none, rather than
            // written as null.
            if (task.assignedToName)
                row.insert(QStringLiteral("assignedTo"), *task.assignedToName);
            if (task.dueDate)
                row.insert(QStringLiteral("dueDate"), taskIsoText(*task.dueDate));
            rows.append(row);
        }
        QStringList summary;
        for (const QString &label : labels)
            summary << QString::number(counts.value(label)) + QLatin1Char(' ') + label;
        module.moduleId = QStringLiteral("tasks.list");
        module.itemCount = int(processed.size());
        module.summary = summary.join(QStringLiteral(", "));
        module.envelope = QJsonObject{{QStringLiteral("tasks"), rows}};
    }
    snapshot.modules = {module};
    return snapshot;
}

} // namespace solmek
