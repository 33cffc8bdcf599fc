/*
 * Shows the user's goals as a searchable list of cards and starts the chats, dialogs and deletes
 * asked for from them. Goals arrive page by page through a ListModel, while active and paused
 * strategies come from a separate load into a map keyed by goal id; buildRow joins the two. Model
 * changes and search edits end in showState, which picks the list, the no-match text or the error
 * view. The page's own coroutines hold a QPointer and test it after a wait before they touch
 * members. A successful delete moves the goals counter on the refresh bus, and the page then
 * reloads through onBus.
 */
#include "features/goals/goals_page.h"

#include "features/chat/api.h"
#include "features/goals/goal_row.h"
#include "features/goals/goals_style.h"
#include "features/goals/restrategize_start.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/friendly_error_view.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/http/error_translator.h"
#include "services/records/authoring_service.h"
#include "services/records/goal_service.h"
#include "services/records/strategy_service.h"
#include "shell/setup_list_page.h"
#include "state/entity_refresh_bus.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"
#include "utils/strategies_by_goal.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

// The list, its skeleton, the empty card and the error view share this width and the gutter below,
// so they line up when one takes another's place.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
const QString kTag = QStringLiteral("GoalsPage");

// The layout must stay a QVBoxLayout: the constructor casts it to that type without a check and
// adds the page's parts to it.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("goalsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// Turns one page request of the model into a service call. The search text is not sent, because
// the page filters the goals it has already loaded. An exception from the service is not caught
// here and passes out of the task to whoever awaits it.
ListModel<Goal>::Fetch goalsFetch()
{
    return [](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Goal>> {
        auto call = GoalService::listGoalsPaginated(owner, PaginationParams{query.page, query.limit});
        const PaginatedResponse<Goal> answer = co_await std::move(call);
        ListPage<Goal> page;
        page.items = answer.items;
        page.hasMore = answer.pagination.hasNext;
        co_return page;
    };
}

// Puts the gap between cards inside the row itself, as a bottom margin of a holder widget. A list
// row is therefore the holder and not the card, which is why rows() has to look for the GoalRow
// among its children.
QWidget *spaced(QWidget *card, int gap)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, gap);
    column->addWidget(card);
    return holder;
}

// A placeholder card: a name bar over a shorter line.
QWidget *placeholderCard()
{
    const GoalsStyle style = GoalsStyle::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ShimmerLoader(style.skeletonNameWidth, style.skeletonNameHeight), 0, Qt::AlignLeft);
    column->addWidget(new ShimmerLoader(style.skeletonLineWidth, style.skeletonLineHeight), 0, Qt::AlignLeft);
    const int pad = style.cardPadding;
    return spaced(new ElegantCard(content, QMargins(pad, pad, pad, pad)), style.cardGap);
}

// A goal without an anchor subject still gets the key, with a JSON null, so the entries have the
// same shape.
QJsonObject snapshotEntry(const Goal &goal)
{
    return {{QStringLiteral("id"), goal.id},
            {QStringLiteral("name"), goal.name},
            {QStringLiteral("status"), toWire(goal.status)},
            {QStringLiteral("anchorSubjectName"),
             goal.anchorSubjectName ? QJsonValue(*goal.anchorSubjectName) : QJsonValue()}};
}

} // namespace

GoalsPage::GoalsPage(QWidget *parent)
    : AppScaffold(
          [] {
              // This lambda runs before the base class is built, so it captures nothing and cannot
              // touch the page. The body made here is fetched back from the scaffold's inputs in
              // the constructor.
              Inputs inputs;
              inputs.title = QStringLiteral("Goals");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("goals"), QStringLiteral("Goals"),
                  QStringLiteral("The big outcomes you're driving toward. Things you'd tell a co-founder are the "
                                 "difference between a good and a bad quarter."),
                  QStringLiteral("What are"),
                  QStringLiteral("\"Win the Coimbatore South seat by April 2026\" or \"Grow recurring revenue to "
                                 "₹2L/month by December.\""));
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("goalsPage"));
    m_body = AppScaffold::inputs().body;
    // The cast holds because makeBody gives the body a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(buildControls());

    auto *noMatch = new ElidedText(QStringLiteral("Nothing matches your search."), GoalsStyle::get().noMatch,
                                   &AppTheme::txtSecondary, 0);
    noMatch->setObjectName(QStringLiteral("goalsNoMatchText"));
    noMatch->setAccessibleName(noMatch->text());
    noMatch->setAlignment(Qt::AlignHCenter);
    m_noMatch = new QWidget(m_body);
    m_noMatch->setObjectName(QStringLiteral("goalsNoMatch"));
    auto *noMatchColumn = new QVBoxLayout(m_noMatch);
    noMatchColumn->setContentsMargins(SetupListPage::listPadding());
    noMatchColumn->addWidget(noMatch);
    noMatchColumn->addStretch(1);
    // The no-match text, the list frame and the error holder all sit in this column with stretch
    // 1. showState keeps exactly one of them visible, so that one gets the whole remaining height.
    column->addWidget(m_noMatch, 1);

    // The model must exist before buildFrame, which hands it to the frame, and before showState,
    // which reads its state.
    m_model = new ListModel<Goal>(goalsFetch(), this);
    m_model->setPageSize(pageSize);
    // The page's own error view tells a failed first page.
    m_model->leaveFailuresToView();
    // The filter reads m_query at the time it runs, so a new search text has to be stored before
    // refilter is called.
    m_model->setRowFilter([this](const Goal &goal) { return matchesSearch(goal, m_query); });
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);

    m_errorHolder = new QWidget(m_body);
    m_errorHolder->setObjectName(QStringLiteral("goalsErrorHolder"));
    auto *errorColumn = new QVBoxLayout(m_errorHolder);
    errorColumn->setContentsMargins(SetupListPage::listPadding());
    // The stretch stays last: showState inserts the error view at index 0, above it, which keeps
    // the view at the top.
    errorColumn->addStretch(1);
    column->addWidget(m_errorHolder, 1);

    new ContentFocusGuard(this, m_body);
    // The action button is handed to the chrome and reaches the page through this QPointer, so a
    // press after the page has gone does nothing.
    QPointer<GoalsPage> guard(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([guard] {
        auto *button = new GlyphButton(Glyph::compass, QStringLiteral("Strategies"));
        button->setObjectName(QStringLiteral("goalsStrategiesAction"));
        button->setToolTip(QStringLiteral("Strategies"));
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            if (guard)
                guard->open(QStringLiteral("/strategies"));
        });
        return button;
    });
    setChrome(QStringLiteral("Goals"), actions);

    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // The shortcut fires only while the focus is on the page or one of its children. Goals and
    // strategies are loaded separately, so a refresh asks for both.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        m_model->reload();
        reloadStrategies();
    });

    m_context = new ScreenContextRegistrar(this, [this] { return buildScreenSnapshot(); });
    // The counter is read before the connection is made. With m_seenTick left at 0, the first bus
    // signal could look like a change of goals and cause a needless reload.
    m_seenTick = EntityRefreshBus::instance()->goalsTick();
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });
    connect(m_model, &ListModelBase::changed, this, [this] { showState(); });
    // Sets the first visibility of the controls, list, no-match text and error holder before a
    // load has answered.
    showState();
    reloadStrategies();
    m_model->reload();
}

GoalsPage::~GoalsPage() = default;

// ---- building ----

QWidget *GoalsPage::buildControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your goals");
    config.primaryAction = new PrimaryButton(QStringLiteral("New goal"), [this] { summonAddGoalChat(); });
    config.primaryAction->setObjectName(QStringLiteral("goalsNewGoal"));
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("goalsControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your goals"));
    connect(m_controls, &ElegantListControls::searchTextChanged, this,
            [this](const QString &text) { onSearchChanged(text); });
    m_controlsHolder = new QWidget(m_body);
    auto *margins = new QVBoxLayout(m_controlsHolder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    margins->addWidget(m_controls);
    return m_controlsHolder;
}

QWidget *GoalsPage::buildEmpty()
{
    const GoalsStyle style = GoalsStyle::get();
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("goalsEmptyView"));
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(SetupListPage::listPadding());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new PaintedGlyph(Glyph::target, style.emptyIcon, AppTheme::accent(), content), 0,
                      Qt::AlignHCenter);
    auto *title = new ElidedText(QStringLiteral("You haven't declared a goal yet"), style.emptyTitle,
                                 &AppTheme::txtPrimary, 0, content);
    title->setObjectName(QStringLiteral("goalsEmptyTitle"));
    title->setAccessibleName(title->text());
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *line = new ElidedText(QStringLiteral("Tell me what you're driving toward and I'll structure it."),
                                style.emptyText, &AppTheme::txtSecondary, 0, content);
    line->setAccessibleName(line->text());
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    auto *add = new PrimaryButton(
        QStringLiteral("Add a goal"), [this] { summonAddGoalChat(); }, content);
    add->setObjectName(QStringLiteral("goalsAddGoal"));
    column->addWidget(add, 0, Qt::AlignHCenter);
    const int pad = AppTheme::space24;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("goalsEmptyCard"));
    outer->addWidget(new CenteredOnDesktop(card, kMaxWidth, kGutter));
    outer->addStretch(1);
    return view;
}

ListPageFrame *GoalsPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Goals");
    texts.loading = QStringLiteral("Loading goals");
    texts.empty = QStringLiteral("You haven't declared a goal yet");
    ListPageFrame::Options options;
    options.padding = SetupListPage::listPadding();
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    options.loadMoreThreshold = 0.85;
    // The padding is captured by value because options is a local of buildFrame and is gone by the
    // time a skeleton may be asked for later.
    options.skeleton = [padding = options.padding]() -> QWidget * {
        auto *list = new CenteredListView(
            placeholderCards, [](QWidget *, int) -> QWidget * { return placeholderCard(); }, padding, kMaxWidth,
            kGutter);
        list->setObjectName(QStringLiteral("goalsSkeleton"));
        return list;
    };
    options.emptyView = [this]() -> QWidget * { return buildEmpty(); };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, m_body);
    frame->setObjectName(QStringLiteral("goalsContent"));
    frame->viewport()->setObjectName(QStringLiteral("goalsList"));
    return frame;
}

// The card keeps its own copies of the goal and its strategies. A changed strategies map therefore
// shows only in cards built after the change. A goal with no entry in the map gets an empty list.
QWidget *GoalsPage::buildRow(int index)
{
    const Goal goal = m_model->rowAt(index);
    auto *row = new GoalRow(goal, m_strategies.value(goal.id));
    // A card built while its goal is being deleted starts with the menu off. deleteGoal itself
    // switches off the menu of a card that is already there.
    row->menuButton()->setEnabled(!m_deleting.contains(goal.id));
    QPointer<GoalsPage> guard(this);
    // The goal is captured by value, so the press works on the goal this card was built for, even
    // if the model has reloaded since.
    connect(row, &GoalRow::strategizeRequested, this, [guard, goal] {
        if (guard && !guard->m_opening)
            runDetached(guard->openStrategizeSession(goal.id, goal.name), guard.data(), kTag);
    });
    connect(row, &GoalRow::restrategizeRequested, this, [guard, goal] {
        if (guard && !guard->m_opening)
            runDetached(guard->restrategize(goal.id, goal.name), guard.data(), kTag);
    });
    connect(row, &GoalRow::strategyOpened, this, [guard](const QString &id) {
        if (!guard)
            return;
        // An id that yields no path segment opens nothing, so no broken location is pushed.
        if (const std::optional<QString> segment = entityIdPathSegment(id))
            guard->open(QStringLiteral("/strategies/") + *segment);
    });
    // The raw row pointer is fine to use here because the row is the sender of the signal and so
    // exists while the handler starts.
    connect(row, &GoalRow::menuRequested, this, [guard, goal, row] {
        if (guard)
            guard->openMenu(goal, row->menuButton());
    });
    return spaced(row, GoalsStyle::get().cardGap);
}

// ---- state ----

QList<GoalRow *> GoalsPage::rows() const
{
    QList<GoalRow *> out;
    // isHidden tells whether the frame itself was hidden, as showState does, and not whether its
    // window is on screen. The skeleton and the empty view have no goal cards, so they give an
    // empty list too.
    if (m_frame->isHidden() || m_frame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        if (auto *row = list->rowWidget(index)->findChild<GoalRow *>())
            out.append(row);
    }
    return out;
}

// Finds built cards only and returns null for a goal whose card is not built or not shown, so
// callers must check the result.
GoalRow *GoalsPage::rowFor(const QString &goalId) const
{
    for (GoalRow *row : rows()) {
        if (row->goal().id == goalId)
            return row;
    }
    return nullptr;
}

void GoalsPage::showState()
{
    const ListModelBase::State state = m_model->state();
    // Only a failed first page replaces the list. If page 1 loaded and page 2 failed, failed is
    // false here and the goals already shown stay.
    const bool failed = state == ListModelBase::State::error && m_model->failedPage() == 1;
    const bool anyLoaded = !m_model->loadedRows().isEmpty();
    // Search and "New goal" need at least one loaded goal; with none, the empty view offers its
    // own add button.
    m_controlsHolder->setVisible(anyLoaded && !failed);
    m_noMatch->setVisible(m_listOff);
    m_frame->setVisible(!m_listOff && !failed);
    m_errorHolder->setVisible(failed && !m_listOff);
    // The error view is built once and kept while the failure lasts. The model gives the failure
    // as text but the view takes an exception, so the text is wrapped in one.
    if (failed && !m_errorView) {
        const std::exception_ptr error = std::make_exception_ptr(std::runtime_error(m_model->failure().toStdString()));
        m_errorView = new FriendlyErrorView(error, QStringLiteral("your goals"), [this] { m_model->reload(); });
        m_errorView->setObjectName(QStringLiteral("goalsError"));
        static_cast<QVBoxLayout *>(m_errorHolder->layout())
            ->insertWidget(0, new CenteredOnDesktop(m_errorView, kMaxWidth, kGutter));
    } else if (!failed && m_errorView) {
        // The view sits in a centring wrapper, so the wrapper is what goes. It is deleted later
        // because this can run from the view's own retry press, through reload. The member is
        // cleared first so that the next failure builds a new view.
        QWidget *centred = m_errorView->parentWidget();
        m_errorView = nullptr;
        centred->deleteLater();
    }
}

// Cleans the query itself, so callers may pass raw text: "  REVENUE " finds "Grow recurring
// revenue". A blank query matches every goal, and a missing target description counts as empty
// text and matches no other query.
bool GoalsPage::matchesSearch(const Goal &goal, const QString &query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    return goal.name.toLower().contains(q) || goal.targetDescription.value_or(QString()).toLower().contains(q);
}

// Decides between filtering the list and taking it off the page. With "Win the seat" and "Grow
// revenue" loaded, "xyz" matches neither and takes the list off; changing it to "grow" then brings
// the list back with a reload. An edit from "g" to "gr" only refilters.
void GoalsPage::onSearchChanged(const QString &text)
{
    m_query = text.trimmed().toLower();
    const QList<Goal> &loaded = m_model->loadedRows();
    bool any = false;
    for (const Goal &goal : loaded) {
        if (matchesSearch(goal, m_query)) {
            any = true;
            break;
        }
    }
    // With no goals loaded this stays false, so the no-match text does not appear over an empty or
    // still loading list.
    const bool off = !loaded.isEmpty() && !any;
    if (off) {
        // The flag changes before refilter or reload, because a change signal from the model runs
        // showState, which reads it.
        m_listOff = true;
        m_model->refilter();
    } else if (m_listOff) {
        // The list comes back anew and loads its first page again.
        m_listOff = false;
        m_model->reload();
    } else {
        m_model->refilter();
    }
    showState();
}

// The handler is not told what changed, so it compares the goals counter with the one last seen.
// If 7 was seen and it is still 7, nothing happens; at 8 both goals and strategies reload.
void GoalsPage::onBus()
{
    const int tick = EntityRefreshBus::instance()->goalsTick();
    if (tick == m_seenTick)
        return;
    m_seenTick = tick;
    m_model->reload();
    reloadStrategies();
}

// ---- strategies ----

void GoalsPage::reloadStrategies() { runDetached(loadGoalsWithStrategies(), this, kTag); }

QCoro::Task<void> GoalsPage::loadGoalsWithStrategies()
{
    QPointer<GoalsPage> guard(this);
    // Numbers this load. If load 1 is still waiting when load 2 starts, m_strategyLoad is 2 and
    // load 1 drops its answer on return.
    const int load = ++m_strategyLoad;
    // Both asked at once.
    auto activeCall = StrategyService::listStrategies(this, QStringLiteral("ACTIVE"));
    auto pausedCall = StrategyService::listStrategies(this, QStringLiteral("PAUSED"));
    QList<Strategy> active;
    QList<Strategy> paused;
    bool ok = true;
    try {
        // Each answer has its own try, so the paused call is still awaited when the active one
        // fails. The page may be gone after either wait, so only locals are used until the check
        // below.
        active = co_await std::move(activeCall);
    } catch (const std::exception &) {
        ok = false;
    }
    try {
        paused = co_await std::move(pausedCall);
    } catch (const std::exception &) {
        ok = false;
    }
    // A failure keeps the map that was there.
    if (!guard || !ok || load != m_strategyLoad)
        co_return;
    // The namespace is spelled out because the class has a getter of the same name, which would be
    // found first.
    m_strategies = solmek::strategiesByGoal(active, paused);
    // Passes the loaded goals through the list again, without fetching them, so that cards can
    // pick up the new map.
    m_model->refilter();
}

// ---- sessions ----

QString GoalsPage::buildStrategizeInitialPrompt(const QString &goalName)
{
    const QString name = goalName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Help me build a strategy for this goal.");
    return QStringLiteral("Help me build a strategy for: ") + name + QLatin1Char('.');
}

// The id and name are taken by value because the coroutine outlives the signal handler that
// started it.
QCoro::Task<void> GoalsPage::openStrategizeSession(QString goalId, QString goalName)
{
    if (m_opening)
        co_return;
    m_opening = true;
    QPointer<GoalsPage> guard(this);
    // Both services are locals of the coroutine, so they live on across the wait below.
    SetupSessionService sessions;
    AuthoringService authoring(sessions);
    std::optional<QString> segment;
    try {
        auto opening = authoring.openSession(QJsonObject{{QStringLiteral("goalId"), goalId}}, QStringLiteral("new"));
        const QString conversationId = co_await std::move(opening);
        // A call that throws and an id that yields no segment both leave segment empty, and both
        // end in the same message.
        segment = entityIdPathSegment(conversationId);
    } catch (const std::exception &) {
    }
    if (!guard)
        co_return;
    // Cleared before the outcome is looked at, so the user can press again after a failure.
    m_opening = false;
    if (!segment) {
        showError(this, QStringLiteral("Couldn't start a Strategize session — try again in a moment."));
        co_return;
    }
    // Without the encoding, a name with "&" or "#" would cut the query short: "R&D plan" goes in
    // as "R%26D%20plan".
    const QString query = QString::fromUtf8(QUrl::toPercentEncoding(buildStrategizeInitialPrompt(goalName)));
    open(QStringLiteral("/conversation/") + *segment + QStringLiteral("?query=") + query);
}

QCoro::Task<void> GoalsPage::restrategize(QString goalId, QString goalName)
{
    if (m_opening)
        co_return;
    // Stays set until the dialog's task ends, which blocks Strategize and Restrategize on all
    // cards meanwhile.
    m_opening = true;
    QPointer<GoalsPage> guard(this);
    auto opening = showRestrategizeDialog(this, goalId, std::nullopt, goalName);
    co_await std::move(opening);
    if (guard)
        m_opening = false;
}

// ---- delete ----

void GoalsPage::openMenu(const Goal &goal, QWidget *anchor)
{
    if (m_deleting.contains(goal.id))
        return;
    ElegantPopupItem item;
    item.value = QStringLiteral("delete");
    item.label = QStringLiteral("Delete");
    item.icon = Glyph::trash2;
    item.destructive = true;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    QPointer<GoalsPage> guard(this);
    // The choice comes after openMenu has returned, so the callback keeps its own copy of the goal
    // and a guarded pointer to the page.
    showElegantPopup(anchor, {item}, std::function<void(const QVariant &)>([guard, goal](const QVariant &value) {
                         if (guard && value.toString() == QLatin1String("delete"))
                             runDetached(guard->deleteGoal(goal), guard.data(), kTag);
                     }),
                     options);
}

QCoro::Task<void> GoalsPage::deleteGoal(Goal goal)
{
    if (m_deleting.contains(goal.id))
        co_return;
    QPointer<GoalsPage> guard(this);
    ElegantConfirmOptions confirm;
    confirm.body = QStringLiteral("I'll remove it from your goals. Strategies that served it are untouched.");
    confirm.cancelLabel = QStringLiteral("Cancel");
    auto asking = showElegantConfirm(this, QStringLiteral("Delete this goal?"), QStringLiteral("Delete"), confirm);
    // The answer is optional: both "no" and no answer at all differ from true and end the delete.
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The set is checked again because another confirmation for the same goal may have been
    // accepted during the wait.
    if (!guard || confirmed != true || m_deleting.contains(goal.id))
        co_return;
    m_deleting.insert(goal.id);
    // The card may not be built; buildRow then reads m_deleting when it makes one.
    if (GoalRow *row = rowFor(goal.id))
        row->menuButton()->setEnabled(false);
    bool deleted = false;
    std::optional<QString> failure;
    try {
        // The call is given only the goal's id and not the page. It can fail in two ways: by
        // throwing, which sets a message to show, or by returning false, which has none.
        auto call = GoalService::deleteGoal(goal.id);
        deleted = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (failure)
        showError(guard.data(), QStringLiteral("Could not delete this goal"), *failure);
    else if (!deleted)
        showError(guard.data(), QStringLiteral("Could not delete this goal"));
    if (!guard)
        co_return;
    // Done after success and failure alike, so a goal that could not be deleted can be tried
    // again. The card is looked up anew because the list may have rebuilt it during the wait.
    m_deleting.remove(goal.id);
    if (GoalRow *row = rowFor(goal.id))
        row->menuButton()->setEnabled(true);
    if (failure || !deleted)
        co_return;
    showSuccess(this, QStringLiteral("Deleted"));
    // This page reloads through the counter, like every other listener.
    EntityRefreshBus::instance()->notifyGoalsChanged();
}

// ---- snapshot and hand-off ----

QString GoalsPage::summaryOf(const QList<Goal> &goals)
{
    // A QHash keeps no order, so the list remembers when each label first came. Active, Off pace,
    // Active gives "2 Active, 1 Off pace". Statuses with the same label are counted together.
    QStringList order;
    QHash<QString, int> counts;
    for (const Goal &goal : goals) {
        const QString label = goalStatusLabel(goal.status);
        // Must come before the increment, which adds the label to the hash and would make it look
        // already seen.
        if (!counts.contains(label))
            order.append(label);
        ++counts[label];
    }
    QStringList parts;
    for (const QString &label : std::as_const(order))
        parts.append(QString::number(counts.value(label)) + QLatin1Char(' ') + label);
    return parts.join(QStringLiteral(", "));
}

std::optional<ScreenSnapshot> GoalsPage::buildScreenSnapshot(std::optional<ScreenIntent> intent,
                                                             std::optional<QString> targetEntityId) const
{
    const QList<Goal> &goals = m_model->loadedRows();
    ScreenSnapshotModule module;
    module.title = QStringLiteral("Goals");
    // Counts loaded goals, not all the user has: with one full page loaded and more to come, this
    // is 25.
    module.itemCount = int(goals.size());
    // With no goals loaded, the module says so under its own id and carries no "goals" entry in
    // the envelope.
    if (goals.isEmpty()) {
        module.moduleId = QStringLiteral("goals.empty");
        module.summary = QStringLiteral("No goals declared yet.");
    } else {
        module.moduleId = QStringLiteral("goals.list");
        module.summary = summaryOf(goals);
        QJsonArray entries;
        for (const Goal &goal : goals)
            entries.append(snapshotEntry(goal));
        module.envelope.insert(QStringLiteral("goals"), entries);
    }
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("goals.list");
    snapshot.capturedAt = ScreenSnapshot::nowText();
    snapshot.modules = {module};
    snapshot.intent = intent;
    snapshot.targetEntityId = targetEntityId;
    return snapshot;
}

void GoalsPage::summonAddGoalChat()
{
    QPointer<GoalsPage> guard(this);
    // The snapshot is built when the callback runs, so it holds the goals loaded at that moment;
    // it is empty if the page has gone.
    ScreenContextDeeplinkButton::summon(this, [guard]() -> std::optional<ScreenSnapshot> {
        if (!guard)
            return std::nullopt;
        return guard->buildScreenSnapshot(ScreenIntent::addGoal);
    });
}

// Prefers the router found from this page and falls back to the UI host. With neither, the call
// does nothing.
void GoalsPage::open(const QString &location)
{
    if (UrlRouter *router = UrlRouter::of(this)) {
        router->push(location);
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location);
}

} // namespace solmek
