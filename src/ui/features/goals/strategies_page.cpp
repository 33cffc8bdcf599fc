/*
 * Shows the strategies list as a page of controls, a paged list and an error area, of which
 * showState decides what is visible. The model fetches through a coroutine that drops unfinished
 * setup drafts and shifts page numbers past pages they leave empty. Model changes reach
 * onItemsChanged, which hands the loaded rows to the contextual list and then calls showState.
 * Searching filters loaded rows locally, while choosing a status goes through setFilter to the
 * model. The constructor's order matters: the frame needs the model, and showState needs the
 * controls, list and error holders.
 */
#include "features/goals/strategies_page.h"

#include "features/chat/api.h"
#include "features/goals/restrategize_start.h"
#include "features/goals/strategies_style.h"
#include "features/goals/strategy_parts.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/friendly_error_view.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "services/records/strategy_service.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"

#include <QHash>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The skeleton, the list and the error view share this width and the gutter below, so the content
// keeps its place when one replaces another.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
const QString kTag = QStringLiteral("StrategiesPage");
const QString kManage = QStringLiteral("strategies_management");

// The layout must stay a QVBoxLayout: the constructor casts the body's layout to that type without
// a check and adds the controls, list and error holder to it.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("strategiesBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// Puts the gap in the holder's bottom margin, so a row brings its own distance to the next one and
// the last row has it too. The card sits one level down, which is why rows() searches the holder's
// children.
QWidget *spaced(QWidget *card, int gap)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, gap);
    column->addWidget(card);
    return holder;
}

QWidget *skeletonRow()
{
    const StrategiesStyle style = StrategiesStyle::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    // The count must match the three entries of skeletonRowBars and skeletonRowHeights, which are
    // read by index.
    for (int i = 0; i < 3; ++i)
        column->addWidget(strategiesPlaceholderBar(style.skeletonRowBars[i], style.skeletonRowHeights[i], content), 0,
                          Qt::AlignLeft);
    const int pad = style.rowPadding;
    return spaced(new ElegantCard(content, QMargins(pad, pad, pad, pad)), style.rowGap);
}

QJsonObject listEntry(const Strategy &strategy)
{
    QJsonObject entry{{QStringLiteral("id"), strategy.id},
                      {QStringLiteral("name"), strategy.name},
                      {QStringLiteral("status"), toWire(strategy.status)}};
    // A strategy without goals has no goalIds key at all, rather than an empty array.
    if (!strategy.goalIds.isEmpty())
        entry.insert(QStringLiteral("goalIds"), QJsonArray::fromStringList(strategy.goalIds));
    return entry;
}

// Counts by displayed label, not by status, so statuses that share a label are added together.
// Labels keep the order in which they first appear: rows labelled A, B, A give "2 A, 1 B". An
// empty list gives an empty string, not an empty optional.
std::optional<QString> listSummary(const QList<Strategy> &strategies)
{
    QStringList order;
    QHash<QString, int> counts;
    for (const Strategy &strategy : strategies) {
        const QString label = strategyStatusLabel(strategy.status);
        if (!counts.contains(label))
            order.append(label);
        ++counts[label];
    }
    QStringList parts;
    for (const QString &label : std::as_const(order))
        parts.append(QString::number(counts.value(label)) + QLatin1Char(' ') + label);
    return parts.join(QStringLiteral(", "));
}

ContextualListInputs<Strategy> contextInputs(QList<Strategy> items)
{
    ContextualListInputs<Strategy> inputs;
    inputs.items = std::move(items);
    inputs.source = QStringLiteral("strategies.list");
    inputs.moduleId = QStringLiteral("strategies.list");
    inputs.title = QStringLiteral("Strategies");
    inputs.itemToJson = listEntry;
    inputs.envelopeKey = QStringLiteral("strategies");
    inputs.summaryBuilder = listSummary;
    inputs.emptySummary = QStringLiteral("No strategies to show.");
    return inputs;
}

} // namespace

// Where the list's pages stand on the server's: a run of pages the hidden drafts empty is
// skipped, so the list's page n is the server's page n + shift. Shared with the fetches, which
// outlive nothing of the page.
struct StrategiesPage::Paging {
    // Copied from the page, so the fetch reads the goal from here and needs no pointer to the
    // page.
    std::optional<QString> goalId;
    // If server page 1 holds nothing but hidden drafts and page 2 has a strategy, list page 1
    // fetches both and leaves the shift at 1. List page 2 then asks for server page 3.
    int shift = 0;
    // Counts first pages: a fetch of an earlier run leaves the shift alone.
    quint64 run = 0;
    // Stored before the fetch rethrows, so it is already set when the failure reaches the model
    // and buildError reads it.
    std::exception_ptr lastError;
};

StrategiesPage::StrategiesPage(const std::optional<QString> &goalId, QWidget *parent)
    : AppScaffold(
          [] {
              // Runs before the base class is constructed, so it must not touch the page or its
              // members. The body made here is fetched back through AppScaffold::inputs() once the
              // base exists.
              Inputs inputs;
              inputs.title = QStringLiteral("Strategies");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("strategies"), QStringLiteral("Strategies"),
                  QStringLiteral(
                      "The plays I'm running in pursuit of each Goal — the theory of how we'll actually win."),
                  QStringLiteral("What are"),
                  QStringLiteral("\"Win Coimbatore South by maxing out OBC turnout in 3 wards\" or \"Grow revenue by "
                                 "upselling existing customers to the Pro tier.\""));
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent),
      m_goalId(goalId),
      m_paging(std::make_shared<Paging>())
{
    setObjectName(QStringLiteral("strategiesPage"));
    m_paging->goalId = goalId;
    m_body = AppScaffold::inputs().body;
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    // Runs before the model exists. That works because the controls use the model only in their
    // signal handlers, but m_body must already be set as the holder's parent.
    column->addWidget(buildControls());

    std::shared_ptr<Paging> paging = m_paging;
    m_model = new ListModel<Strategy>(
        [paging](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Strategy>> {
            // Page 1 starts a new run: the shift learned from the previous listing no longer
            // applies, and raising the run number marks fetches still under way as old.
            if (query.page == 1) {
                paging->shift = 0;
                ++paging->run;
            }
            const quint64 run = paging->run;
            // An invalid QVariant is how setFilter says that no status is chosen, and it becomes
            // an empty optional for the service.
            const QVariant wire = query.filter(QStringLiteral("status"));
            const std::optional<QString> status = wire.isValid() ? std::optional(wire.toString()) : std::nullopt;
            int serverPage = query.page + paging->shift;
            ListPage<Strategy> out;
            try {
                // Fetches server pages until one keeps a row after hiding drafts, the server has
                // no more, or the limit is reached. Without the loop, a page of nothing but drafts
                // would look like an empty list although strategies follow.
                for (int fetched = 1;; ++fetched) {
                    auto call = StrategyService::listStrategiesPaginated(
                        owner, paging->goalId, PaginationParams{serverPage, query.limit}, status);
                    const PaginatedResponse<Strategy> answer = co_await std::move(call);
                    const PaginatedResponse<Strategy> kept = hideAbandonedSetupDrafts(answer);
                    out.items = kept.items;
                    // Taken from the server's answer, not from the number of rows kept: hiding 2
                    // drafts of 25 leaves 23 rows, but there may well be a next page.
                    out.hasMore = answer.pagination.hasNext;
                    if (!out.items.isEmpty() || !out.hasMore)
                        break;
                    // With a limit of 5, a load starting at server page 1 stops after page 5, even
                    // if that page is empty too and the server has more. Reporting no more pages
                    // ends the list there.
                    if (fetched >= maxPagesPerLoad) {
                        out.hasMore = false;
                        break;
                    }
                    // The local number moves on even in an old run, so that fetch still walks
                    // forward, but only the current run may change the shared shift.
                    ++serverPage;
                    if (run == paging->run)
                        ++paging->shift;
                }
            } catch (...) {
                // A late failure of an older run must not replace the error of the listing now on
                // show. The rethrow still tells the model in both cases.
                if (run == paging->run)
                    paging->lastError = std::current_exception();
                throw;
            }
            co_return out;
        },
        this);
    m_model->setPageSize(pageSize);
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // Works on rows already fetched, so a changed search text needs refilter() and no new request.
    m_model->setRowFilter([this](const Strategy &strategy) { return matches(strategy); });

    m_frame = buildFrame();
    m_contextual = new ContextualListView<Strategy>(contextInputs({}), m_frame, m_body);
    m_contextual->setObjectName(QStringLiteral("strategiesContext"));
    column->addWidget(m_contextual, 1);

    m_errorHolder = new QWidget(m_body);
    m_errorHolder->setObjectName(QStringLiteral("strategiesErrorHolder"));
    auto *errorColumn = new QVBoxLayout(m_errorHolder);
    errorColumn->setContentsMargins(SetupListPage::listPadding());
    // The stretch stays last: showState inserts the error view at index 0, which keeps it at the
    // top of the holder.
    errorColumn->addStretch(1);
    column->addWidget(m_errorHolder, 1);

    new ContentFocusGuard(this, m_body);
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // The refresh key acts only while the focus is on this page or one of its children.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { m_model->reload(); });
    connect(m_model, &ListModelBase::changed, this, [this] { onItemsChanged(); });
    // Sets the first visibility before any answer exists. The changed signal is connected above,
    // so the reload that follows is already being listened to.
    showState();
    m_model->reload();
}

StrategiesPage::~StrategiesPage() = default;

QString StrategiesPage::listKey() const
{
    return QStringLiteral("status=") + (m_filter ? toWire(*m_filter) : QStringLiteral("any"));
}

// Superseded is not offered, so it cannot be picked as a filter. The empty option at the front
// stands for no filter.
QList<std::optional<StrategyStatus>> StrategiesPage::filterOptions()
{
    return {std::nullopt,           StrategyStatus::active,   StrategyStatus::pending,
            StrategyStatus::paused, StrategyStatus::achieved, StrategyStatus::abandoned};
}

QString StrategiesPage::filterLabel(const std::optional<StrategyStatus> &status)
{
    if (!status)
        return QStringLiteral("Everything");
    switch (*status) {
    case StrategyStatus::active: return QStringLiteral("Running");
    case StrategyStatus::pending: return QStringLiteral("Drafts");
    case StrategyStatus::paused: return QStringLiteral("Paused");
    case StrategyStatus::achieved: return QStringLiteral("Reached");
    case StrategyStatus::abandoned: return QStringLiteral("Stopped");
    // Named although it has no label of its own, and it falls through to "Everything". With no
    // default branch, compilers can warn when a new status is added but not handled here.
    case StrategyStatus::superseded: break;
    }
    return QStringLiteral("Everything");
}

PaginatedResponse<Strategy> StrategiesPage::hideAbandonedSetupDrafts(const PaginatedResponse<Strategy> &page)
{
    if (page.items.isEmpty())
        return page;
    PaginatedResponse<Strategy> out = page;
    out.items.clear();
    for (const Strategy &strategy : page.items) {
        // Both conditions are needed. A pending strategy with a real name stays, as does one that
        // still has the draft name but another status. The name is trimmed before it is compared.
        if (strategy.status == StrategyStatus::pending && strategy.name.trimmed() == setupDraftName())
            continue;
        out.items.append(strategy);
    }
    return out;
}

// ---- building ----

QWidget *StrategiesPage::buildControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your strategies");
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("strategiesControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your strategies"));
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &text) {
        // Stored trimmed and in lower case because matches() lowers only the strategy's own text.
        // Typing " WARD " therefore finds "Three wards".
        m_query = text.trimmed().toLower();
        m_model->refilter();
        // The no-match text depends on the query, so visibility is worked out again after the rows
        // are filtered.
        showState();
    });
    m_controlsHolder = new QWidget(m_body);
    m_controlsHolder->setObjectName(QStringLiteral("strategiesControlsHolder"));
    auto *margins = new QVBoxLayout(m_controlsHolder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    margins->addWidget(m_controls);
    syncFilterPill();
    return m_controlsHolder;
}

// Builds the whole pill anew, because its label and the selected mark are fixed when it is made.
// It reads m_filter, so callers must set that first.
void StrategiesPage::syncFilterPill()
{
    QList<ElegantPopupItem> items;
    for (const std::optional<StrategyStatus> &option : filterOptions()) {
        ElegantPopupItem item;
        // "any" stands for the empty option and must match the text the handler below compares
        // with. The other options travel as wire values and are turned back by fromWire.
        item.value = option ? toWire(*option) : QStringLiteral("any");
        item.label = filterLabel(option);
        item.icon = Glyph::listFilter;
        item.selected = option == m_filter;
        items.append(item);
    }
    QPointer<StrategiesPage> guard(this);
    ListControlsDropdown pill = ListControlsDropdown::of<QString>(
        filterLabel(m_filter), items,
        [guard](std::optional<QString> value) {
            if (!guard || !value)
                return;
            if (*value == u"any")
                guard->setFilter(std::nullopt);
            else
                guard->setFilter(fromWire<StrategyStatus>(*value));
        },
        Glyph::listFilter);
    m_controls->setFilters({pill});
}

QWidget *StrategiesPage::buildSkeleton()
{
    auto *list = new CenteredListView(
        skeletonRows, [](QWidget *, int) -> QWidget * { return skeletonRow(); }, SetupListPage::listPadding(),
        kMaxWidth, kGutter);
    list->setObjectName(QStringLiteral("strategiesSkeleton"));
    return list;
}

// Builds one view with two alternatives, the empty card and the no-match text, and showState shows
// the one that fits. The member pointers for both are set in this call, so once m_emptyCard is
// set, m_noMatch can be used as well.
QWidget *StrategiesPage::buildEmpty()
{
    const StrategiesStyle style = StrategiesStyle::get();
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("strategiesEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(SetupListPage::listPadding());
    column->addStretch(1);

    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(AppTheme::space12);
    inner->addWidget(new StrategyGlyph(Glyph::compass, style.stateIcon, AppTheme::txtSecondary, content), 0,
                     Qt::AlignHCenter);
    const bool ofGoal = m_goalId.has_value();
    m_emptyTitle = new ElidedText(ofGoal ? QStringLiteral("No strategy on this goal yet")
                                         : QStringLiteral("No play in motion yet"),
                                  style.emptyTitle, AppTheme::txtPrimary, 0, content);
    m_emptyTitle->setObjectName(QStringLiteral("strategiesEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    inner->addWidget(m_emptyTitle);
    auto *text = new ElidedText(
        ofGoal ? QStringLiteral("I can draft one — you ratify it; I run it. Tell me anything to focus on, or skip and "
                                "I'll work from what I know.")
               : QStringLiteral("Add a goal, then I'll draft a play to hit it. You ratify; I run it."),
        style.emptyText, AppTheme::txtSecondary, 0, content);
    text->setObjectName(QStringLiteral("strategiesEmptyText"));
    text->setAlignment(Qt::AlignHCenter);
    inner->addWidget(text);
    // Cleared first because a goal's page without the manage permission gets no button. Without a
    // goal the button leads to the goals page, and with a goal and the permission it starts
    // restrategizing.
    m_emptyButton = nullptr;
    QPointer<StrategiesPage> guard(this);
    if (!ofGoal) {
        m_emptyButton = new PrimaryButton(
            QStringLiteral("Go to goals"),
            [guard] {
                if (UrlRouter *router = guard ? UrlRouter::of(guard) : nullptr)
                    router->push(QStringLiteral("/goals"));
            },
            content);
    } else if (canManage()) {
        m_emptyButton = new PrimaryButton(
            QStringLiteral("Restrategize"),
            [guard] {
                if (guard)
                    guard->restrategize();
            },
            content);
    }
    if (m_emptyButton) {
        m_emptyButton->setObjectName(QStringLiteral("strategiesEmptyAction"));
        // The wrapped text above is measured late; the button keeps its own height meanwhile.
        m_emptyButton->setMinimumHeight(m_emptyButton->sizeHint().height());
        inner->addSpacing(AppTheme::space4);
        inner->addWidget(m_emptyButton, 0, Qt::AlignHCenter);
    }
    const int pad = AppTheme::space24;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("strategiesEmpty"));
    card->setMaximumWidth(style.emptyCardWidth);
    m_emptyCard = card;
    column->addWidget(card, 0, Qt::AlignHCenter);

    auto *noMatch = new ElidedText(QStringLiteral("Nothing matches your search."), style.emptyText,
                                   AppTheme::txtSecondary, 0, view);
    noMatch->setObjectName(QStringLiteral("strategiesNoMatch"));
    noMatch->setAlignment(Qt::AlignHCenter);
    m_noMatch = noMatch;
    column->addWidget(m_noMatch);
    // Together with the stretch of 1 at the top, this puts the content above the middle: of 300
    // spare pixels, 100 go above and 200 below.
    column->addStretch(2);
    return view;
}

QWidget *StrategiesPage::buildError()
{
    QPointer<StrategiesPage> guard(this);
    // Takes the error stored at this moment, so a later failure needs a newly built view, which
    // showState provides by dropping the old one.
    auto *view = new FriendlyErrorView(m_paging->lastError, QStringLiteral("your strategies"), [guard] {
        if (guard)
            guard->m_model->reload();
    });
    view->setObjectName(QStringLiteral("strategiesError"));
    return view;
}

ListPageFrame *StrategiesPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Strategies");
    texts.loading = QStringLiteral("Loading strategies");
    texts.empty = QStringLiteral("No play in motion yet");
    ListPageFrame::Options options;
    options.padding = SetupListPage::listPadding();
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    options.loadMoreThreshold = 0.85;
    options.skeleton = [this]() -> QWidget * { return buildSkeleton(); };
    options.emptyView = [this]() -> QWidget * { return buildEmpty(); };
    QPointer<StrategiesPage> guard(this);
    auto *frame = new ListPageFrame(
        m_model,
        [this, guard](int index) -> QWidget * {
            // The row's click handler keeps its own copy of the strategy, so a click opens the one
            // the row was built for even if the model's rows have changed since.
            const Strategy strategy = m_model->rowAt(index);
            auto *row = new StrategyRow(strategy, [guard, strategy] {
                if (guard)
                    guard->openStrategy(strategy);
            });
            return spaced(row, StrategiesStyle::get().rowGap);
        },
        texts, options);
    frame->setObjectName(QStringLiteral("strategiesContent"));
    frame->viewport()->setObjectName(QStringLiteral("strategiesList"));
    return frame;
}

// ---- state ----

QList<StrategyRow *> StrategiesPage::rows() const
{
    QList<StrategyRow *> out;
    if (m_frame->isHidden() || m_frame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    // The viewport is virtual, so the result covers the rows built at the moment, not every loaded
    // one.
    for (int index : list->builtRows()) {
        if (auto *row = list->rowWidget(index)->findChild<StrategyRow *>())
            out.append(row);
    }
    return out;
}

bool StrategiesPage::matches(const Strategy &strategy) const
{
    return m_query.isEmpty() || strategy.name.toLower().contains(m_query) ||
           strategy.narrative.toLower().contains(m_query);
}

// Asked while the empty view is being built, so a later change of permission does not alter a
// button that already exists.
bool StrategiesPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManage);
}

void StrategiesPage::onItemsChanged()
{
    const ListModelBase::State state = m_model->state();
    // While loading or after an error, m_hasItems and the contextual items keep their last settled
    // values. The controls therefore don't vanish during a reload of a list that had rows.
    const bool settled = state == ListModelBase::State::loaded || state == ListModelBase::State::empty ||
                         state == ListModelBase::State::loadingMore;
    if (settled && !m_model->isRefreshing()) {
        m_hasItems = !m_model->loadedRows().isEmpty();
        m_contextual->setItems(m_model->loadedRows());
    }
    showState();
}

// Derives visibility from the model's state, the filter and the query, and may be called
// repeatedly. A failure on page 1 swaps the list for the error view, while one on page 3 leaves
// the list in place.
void StrategiesPage::showState()
{
    const ListModelBase::State state = m_model->state();
    // A failed first page shows the friendly error; a failed later page is the list's own.
    const bool failed = state == ListModelBase::State::error && m_model->failedPage() <= 1;
    // An emptying filter keeps the controls, so the filter that emptied the list can be undone.
    m_controlsHolder->setVisible(!failed && (m_hasItems || m_filter.has_value()));
    m_contextual->setVisible(!failed);
    m_errorHolder->setVisible(failed);
    // Built once when the failure begins; further calls during the same failure find m_errorView
    // set and add nothing.
    if (failed && !m_errorView) {
        m_errorView = buildError();
        auto *column = static_cast<QVBoxLayout *>(m_errorHolder->layout());
        column->insertWidget(0, new CenteredOnDesktop(m_errorView, kMaxWidth, kGutter));
    } else if (!failed && m_errorView) {
        // Later: its own "Try again" may be what reloaded.
        QWidget *holder = m_errorView->parentWidget();
        // deleteLater acts only when control returns to the event loop, so the holder is hidden
        // now. Deleting it takes the error view inside with it, and the pointer is cleared so that
        // the next failure builds a new one.
        holder->hide();
        holder->deleteLater();
        m_errorView = nullptr;
    }
    if (m_emptyCard) {
        // Separates "nothing loaded" from "loaded but not matching": the card is for the first,
        // the no-match text for the second and only when a query is set.
        const bool none = m_model->loadedRows().isEmpty();
        m_emptyCard->setVisible(none);
        m_noMatch->setVisible(!none && !m_query.isEmpty());
        m_frame->setEmptyText(none ? m_emptyTitle->text() : QStringLiteral("Nothing matches your search."));
    }
}

void StrategiesPage::setFilter(const std::optional<StrategyStatus> &status)
{
    if (status == m_filter)
        return;
    // Set before the pill is rebuilt and before showState, since both read it.
    m_filter = status;
    syncFilterPill();
    // A new key: page 1 afresh; the old filter's answers are dropped.
    m_model->setFilter(QStringLiteral("status"), status ? QVariant(toWire(*status)) : QVariant());
    showState();
}

// ---- navigation ----

void StrategiesPage::openStrategy(const Strategy &strategy)
{
    // An id that cannot form a path segment opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(strategy.id);
    if (!segment)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/strategies/") + *segment);
}

void StrategiesPage::restrategize()
{
    // The flag stops a second click from opening another session while the first is still being
    // opened. Without a goal there is nothing to restrategize.
    if (m_restrategizing || !m_goalId)
        return;
    m_restrategizing = true;
    QPointer<StrategiesPage> guard(this);
    const QString goalId = *m_goalId;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its own frame. Captures would belong to the temporary closure and be gone
    // after the first suspension.
    runDetached(
        [](QPointer<StrategiesPage> page, QString goal) -> QCoro::Task<void> {
            // Passes neither a strategy to replace nor a goal label, so the conversation opens
            // with the general first message.
            auto opening = showRestrategizeDialog(page.data(), goal);
            co_await std::move(opening);
            // The page may have been closed during the wait, so the flag is reset only if it still
            // exists. Failures caught by showRestrategizeDialog also come through here, which
            // allows another try.
            if (page)
                page->m_restrategizing = false;
        }(guard, goalId),
        this, kTag);
}

} // namespace solmek
