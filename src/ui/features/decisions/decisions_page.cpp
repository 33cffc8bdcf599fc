/*
 * Shows the standing rules as a paged list with search, a status filter, an empty view and removal
 * of single responses. The status filter goes into the fetch, while search narrows the loaded rows
 * in memory. Model changes arrive in onModelChanged(), which trims the overrides, passes the
 * loaded rows to the snapshot and refreshes the controls and empty view. Expansion, pending
 * removals and overridden responses are kept by rule id outside the cards, because buildRow()
 * makes cards anew and reads their state from there; change that state before calling
 * rebuildCard().
 */
#include "features/decisions/decisions_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/decisions/action_row.h"
#include "features/decisions/decision_card.h"
#include "features/decisions/decisions_style.h"
#include "kit/asset_icon.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/text_color.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "services/chat/floating_composer_session.h"
#include "services/records/decision_repository.h"
#include "shell/setup_list_page.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"

#include <QEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DecisionsPage");
const QString kManageKey = QStringLiteral("mandates_management");
const QString kSeed = QStringLiteral("I'd like to add a decision — ");
const QString kSource = QStringLiteral("decisions.list");
const QString kStatusKey = QStringLiteral("status");
const QString kIcon = QStringLiteral("assets/icons/automated.svg");
// The rows, the empty card and the skeleton are given the same width and gutter, so the content
// keeps its edges when one replaces another.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;

// One entry of the status filter; no value means no restriction. Labels are read as Latin-1, so
// they must stay within that character set.
struct FilterChoice {
    std::optional<DecisionStatus> value;
    const char *label;
};

// No choice for COMPLETED: those show under All.
const FilterChoice kChoices[] = {
    {std::nullopt, "All"},
    {DecisionStatus::ACTIVE, "Active"},
    {DecisionStatus::PAUSED, "Paused"},
    {DecisionStatus::ARCHIVED, "Archived"},
};

// Makes the empty column that the page's constructor fills later.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("decisionsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// A free function because its result is needed to construct the base class, before the page's own
// members exist. The constructor then fetches the body back from the scaffold.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Decisions");
    inputs.body = makeBody();
    inputs.introCard = new PageIntroCard(
        QStringLiteral("decisions"), QStringLiteral("I do when"),
        QStringLiteral("Standing rules I follow without asking. \"Whenever X happens, do Y.\""),
        QStringLiteral("What would"),
        QStringLiteral(
            "\"If a competitor lowers prices below ours, alert me within an hour\" or \"Auto-reply to vendor "
            "delivery confirmations.\""));
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// Adapts the repository to the model's page fetch. The captured reference is read before the first
// wait, so nothing after it depends on the closure still being there.
ListModel<Decision>::Fetch decisionsFetch(DecisionRepository &decisions)
{
    return [&decisions](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Decision>> {
        // Stays empty when the model carries no status filter, which asks for rules of whatever
        // status.
        std::optional<DecisionStatus> status;
        if (const QVariant v = query.filter(kStatusKey); v.isValid())
            status = fromWire<DecisionStatus>(v.toString());
        auto fetch = decisions.getDecisions(owner, PaginationParams{query.page, query.limit}, status);
        const PaginatedResponse<Decision> answer = co_await std::move(fetch);
        ListPage<Decision> page;
        page.items = answer.items;
        page.hasMore = answer.pagination.hasNext;
        co_return page;
    };
}

QJsonObject describe(const Decision &d)
{
    return QJsonObject{{QStringLiteral("id"), d.id},
                       {QStringLiteral("condition"), d.condition},
                       {QStringLiteral("status"), toWire(d.status)},
                       {QStringLiteral("triggerCount"), d.triggerCount}};
}

// Makes sortOrder match the position again after a removal: orders 0, 1, 2 without the middle one
// are 0, 2 and become 0, 1.
QList<DecisionAction> renumbered(QList<DecisionAction> options)
{
    for (int i = 0; i < options.size(); ++i)
        options[i].sortOrder = i;
    return options;
}

// A card's holder in the list: the list measures it again whenever the card's height moves
// (the body opening or closing, a removal), so rows below it follow.
class DecisionRowHolder : public QWidget {
public:
    explicit DecisionRowHolder(VirtualRowViewport *list) : m_list(list) {}

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        // A layout request tells that something inside changed its size. Measuring waits for the
        // next turn of the event loop, so it does not run in the middle of this event's handling.
        if (event->type() == QEvent::LayoutRequest && m_list) {
            QPointer<DecisionRowHolder> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && self->m_list) {
                    // The index is looked up when the timer fires, as rows may have moved since; a
                    // negative one means that the list no longer holds this row.
                    const int index = self->m_list->indexOfRow(self);
                    if (index >= 0)
                        self->m_list->remeasureRow(index);
                }
            });
        }
        return handled;
    }

private:
    QPointer<VirtualRowViewport> m_list;
};

} // namespace

DecisionsPage::DecisionsPage(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services)
{
    setObjectName(QStringLiteral("decisionsPage"));
    m_body = AppScaffold::inputs().body;
    // Relies on makeBody() having installed a QVBoxLayout; another layout type there would make
    // this cast invalid.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());

    m_model = new ListModel<Decision>(decisionsFetch(services.decisions()), this);
    m_model->setPageSize(pageSize);
    // What a write stored, here or on a decision's page, replaces its card by id.
    m_model->setRowKey([](const Decision &d) { return d.id; });
    m_model->follow(services.feeds().decisions);
    m_model->setRowFilter(
        [this](const Decision &d) { return m_query.isEmpty() || d.condition.toLower().contains(m_query); });

    column->addWidget(buildControls());
    m_noMatch = new ElidedText(QStringLiteral("Nothing matches your search."), DecisionsStyle::forWidget(this).noMatch,
                               AppTheme::txtSecondary, 0);
    m_noMatch->setObjectName(QStringLiteral("decisionsNoMatch"));
    m_noMatch->setAlignment(Qt::AlignHCenter);
    // Holds the rest of the page while it shows, so the controls keep their height.
    m_noMatchHolder = new QWidget(m_body);
    auto *noMatchColumn = new QVBoxLayout(m_noMatchHolder);
    noMatchColumn->setContentsMargins(AppTheme::space16, AppTheme::space24, AppTheme::space16, AppTheme::space24);
    noMatchColumn->addWidget(m_noMatch);
    noMatchColumn->addStretch(1);
    column->addWidget(m_noMatchHolder, 1);
    // The frame needs the model, and the contextual list needs both, so this order has to stay.
    // syncControls() below touches the holders and the contextual list and must come after them.
    m_frame = buildFrame();
    m_context = new ContextualListView<Decision>(snapshotInputs(), m_frame, m_body);
    m_context->setObjectName(QStringLiteral("decisionsContext"));
    column->addWidget(m_context, 1);

    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });
    syncFilterPill();
    syncControls();
    // Loading starts last, when the changed signal is connected and the widgets its handler
    // updates exist.
    m_model->reload();
}

DecisionsPage::~DecisionsPage() = default;

// Looks the permission up afresh. Drawing uses the copy in m_canManage, while the Add a rule
// button in the controls and confirmDeleteAction() ask again at the moment of use, since the
// answer may differ from when the page was last drawn.
bool DecisionsPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageKey);
}

// ---- building ----

QWidget *DecisionsPage::buildControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your rules");
    // Shown once the page knows the team it stands in (syncControls).
    QPointer<DecisionsPage> guard(this);
    config.primaryAction = new PrimaryButton(QStringLiteral("Add a rule"), [guard] {
        if (guard && guard->canManage())
            guard->summonAddDecisionChat();
    });
    config.primaryAction->setObjectName(QStringLiteral("decisionsAddRule"));
    // Kept so that syncControls() can show or hide the button as the permission changes.
    m_addRule = config.primaryAction;
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("decisionsControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your rules"));
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &t) { onSearch(t); });
    m_controlsHolder = new QWidget(m_body);
    m_controlsHolder->setObjectName(QStringLiteral("decisionsControlsHolder"));
    auto *margins = new QVBoxLayout(m_controlsHolder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    margins->addWidget(m_controls);
    return m_controlsHolder;
}

// Builds the view for a list without rows. It serves two cases, no rules yet and a filter that
// matches none; syncEmptyState() writes the texts for the one that applies, and returns early
// until the labels made here exist.
QWidget *DecisionsPage::buildEmptyState()
{
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("decisionsEmptyView"));
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(SetupListPage::listPadding());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(AppTheme::space12);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->addWidget(new AssetIcon(kIcon, DecisionsStyle::emptyIcon, AppTheme::txtSecondary, content), 0,
                      Qt::AlignHCenter);
    m_emptyTitle = new ElidedText({}, style.emptyTitle, AppTheme::txtPrimary, 0, content);
    m_emptyTitle->setObjectName(QStringLiteral("decisionsEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyTitle);
    m_emptyLine = new ElidedText({}, style.emptyLine, AppTheme::txtSecondary, 0, content);
    m_emptyLine->setObjectName(QStringLiteral("decisionsEmptyLine"));
    m_emptyLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyLine);
    QPointer<DecisionsPage> guard(this);
    m_emptyButton = new PrimaryButton(
        {},
        [guard] {
            if (!guard)
                return;
            // Decided at the press and by the same test that syncEmptyState() uses for the label,
            // so the button does what it says even if the filter changed after it was built.
            if (guard->m_filter)
                guard->clearFilters();
            else
                guard->summonAddDecisionChat();
        },
        content);
    m_emptyButton->setObjectName(QStringLiteral("decisionsEmptyAction"));
    column->addWidget(m_emptyButton, 0, Qt::AlignHCenter);
    auto *card = new ElegantCard(content, QMargins());
    outer->addWidget(new CenteredOnDesktop(card, kMaxWidth, kGutter));
    outer->addStretch(1);
    // The labels and the button were created without text; this fills them before the view is
    // handed over.
    syncEmptyState();
    return view;
}

ListPageFrame *DecisionsPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Decisions");
    texts.loading = QStringLiteral("Loading your rules");
    texts.empty = QStringLiteral("You haven't set any rules yet");
    texts.error = QStringLiteral("I couldn't load your decisions");
    texts.retry = QStringLiteral("Try again");
    ListPageFrame::Options options;
    options.padding = SetupListPage::listPadding();
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    options.loadMoreThreshold = loadMoreAt;
    options.skeleton = [this]() -> QWidget * {
        const DecisionsStyle style = DecisionsStyle::forWidget(this);
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("decisionsSkeleton"));
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(SetupListPage::listPadding());
        column->setSpacing(DecisionsStyle::cardGap);
        // One grey placeholder bar; a width of 0 leaves it free to stretch with its layout.
        const auto bar = [&](int w, int h) {
            auto *b = new QWidget;
            b->setAutoFillBackground(true);
            setPaletteColor(b, QPalette::Window, &AppTheme::shimmerBg);
            b->setFixedHeight(h);
            if (w > 0)
                b->setFixedWidth(w);
            return b;
        };
        for (int i = 0; i < DecisionsStyle::skeletonCards; ++i) {
            auto *inner = new QWidget;
            auto *c = new QVBoxLayout(inner);
            c->setSpacing(AppTheme::space8);
            auto *top = new QHBoxLayout;
            top->addWidget(bar(DecisionsStyle::skeletonBlockWidth, DecisionsStyle::skeletonBlockHeight));
            top->addWidget(bar(DecisionsStyle::skeletonBlockWidth, DecisionsStyle::skeletonBlockHeight));
            top->addStretch(1);
            c->addLayout(top);
            c->addWidget(bar(0, DecisionsStyle::skeletonBarHeight));
            c->addWidget(bar(0, DecisionsStyle::skeletonBarHeight));
            auto *last = new QHBoxLayout;
            last->addWidget(bar(0, DecisionsStyle::skeletonBarHeight), int(DecisionsStyle::skeletonLastFraction * 10));
            last->addStretch(int((1 - DecisionsStyle::skeletonLastFraction) * 10));
            c->addLayout(last);
            column->addWidget(new ElegantCard(inner, QMargins(16, 16, 16, 16)));
        }
        column->addStretch(1);
        Q_UNUSED(style);
        return new CenteredOnDesktop(list, kMaxWidth, kGutter);
    };
    options.emptyView = [this]() -> QWidget * { return buildEmptyState(); };
    // A search only narrows or widens the loaded rules: the cards that stay are kept.
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, m_body);
    frame->setObjectName(QStringLiteral("decisionsContent"));
    frame->viewport()->setObjectName(QStringLiteral("decisionsList"));
    return frame;
}

// Builds the card for one shown row, with the page's state for that rule put in. The index counts
// the rows left by the search, not the loaded ones.
QWidget *DecisionsPage::buildRow(int index)
{
    // A copy, because the handlers below outlive this call and the model's rows can be replaced
    // meanwhile.
    const Decision decision = m_model->rowAt(index);
    DecisionCard::Inputs inputs;
    inputs.decision = decision;
    // The labels are made for these same actions, so an overridden list and its labels stay in
    // step.
    inputs.shown = shownActions(decision);
    inputs.labels = m_labels.labelsFor(decision, inputs.shown);
    inputs.canManage = m_canManage;
    inputs.expanded = m_expanded.contains(decision.id);
    inputs.busy = m_removing.contains(decision.id);
    auto *card = new DecisionCard(std::move(inputs));
    QPointer<DecisionsPage> guard(this);
    const QString id = decision.id;
    connect(card, &DecisionCard::openRequested, this, [guard, decision] {
        if (guard)
            guard->openDecision(decision);
    });
    // The position counts within the actions shown on the card, which is the list
    // confirmDeleteAction() takes it from again.
    connect(card, &DecisionCard::removeRequested, this, [guard, id](int position) {
        if (guard)
            runDetached(guard->confirmDeleteAction(id, position), guard.data(), kTag);
    });
    connect(card, &DecisionCard::expansionRequested, this, [guard, id](bool expanded) {
        if (!guard)
            return;
        // Just remembers the state and rebuilds nothing; a card built later for this rule then
        // comes up open or closed as the user left it.
        if (expanded)
            guard->m_expanded.insert(id);
        else
            guard->m_expanded.remove(id);
    });
    // m_frame is still null while buildFrame() constructs the frame. A holder made that early has
    // no list and skips the measuring.
    auto *holder = new DecisionRowHolder(m_frame ? m_frame->viewport() : nullptr);
    auto *c = new QVBoxLayout(holder);
    c->setContentsMargins(0, 0, 0, DecisionsStyle::cardGap);
    c->addWidget(card);
    return holder;
}

// ---- state ----

QList<DecisionAction> DecisionsPage::shownActions(const Decision &decision) const
{
    // An override wins over the loaded actions, so a removal shows at once while its save is still
    // running.
    const auto it = m_overrides.constFind(decision.id);
    return it != m_overrides.constEnd() ? *it : decision.actions;
}

QList<DecisionCard *> DecisionsPage::cards() const
{
    QList<DecisionCard *> out;
    // While the no-match text shows, the list keeps its cards underneath but hidden; they do not
    // count as shown.
    if (m_frame->shownView() != ListPageFrame::View::list || m_context->isHidden())
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    // Rows that the viewport has not built have no card, so the result can be shorter than the
    // list of rules. The card sits inside a holder, hence the search among its children.
    for (int index : list->builtRows()) {
        if (auto *card = list->rowWidget(index)->findChild<DecisionCard *>())
            out.append(card);
    }
    return out;
}

DecisionCard *DecisionsPage::cardFor(const QString &id) const
{
    for (DecisionCard *card : cards()) {
        if (card->decision().id == id)
            return card;
    }
    return nullptr;
}

// Tests the page's own hide flag, so the answer holds even when the page itself is not on screen.
bool DecisionsPage::controlsVisible() const { return !m_controlsHolder->isHidden(); }

bool DecisionsPage::showsNoMatch() const { return !m_noMatchHolder->isHidden(); }

QString DecisionsPage::statusLabel() const
{
    for (const FilterChoice &choice : kChoices) {
        // Both sides are optionals: with no filter set, the entry without a value matches and
        // gives All.
        if (choice.value == m_filter)
            return QString::fromLatin1(choice.label);
    }
    return QStringLiteral("All");
}

std::optional<QString> DecisionsPage::summary(const QList<Decision> &decisions)
{
    int active = 0;
    for (const Decision &d : decisions)
        active += d.status == DecisionStatus::ACTIVE ? 1 : 0;
    const int others = int(decisions.size()) - active;
    if (others == 0)
        return QString::number(active) + QStringLiteral(" active");
    return QString::number(active) + QStringLiteral(" active, ") + QString::number(others) + QStringLiteral(" paused");
}

ContextualListInputs<Decision> DecisionsPage::snapshotInputs() const
{
    ContextualListInputs<Decision> inputs;
    inputs.items = m_model->loadedRows();
    inputs.source = kSource;
    inputs.moduleId = kSource;
    inputs.title = QStringLiteral("Decisions");
    inputs.itemToJson = &describe;
    inputs.envelopeKey = QStringLiteral("decisions");
    inputs.summaryBuilder = &DecisionsPage::summary;
    inputs.emptySummary = QStringLiteral("No decisions yet.");
    return inputs;
}

void DecisionsPage::showDecisionsForTesting(const QList<Decision> &decisions, bool hasMore)
{
    m_model->showRowsForTesting(decisions, hasMore);
}

ScreenSnapshot DecisionsPage::snapshot() const { return m_context->buildSnapshot(); }

void DecisionsPage::onModelChanged()
{
    const ListModelBase::State state = m_model->state();
    // Other states leave m_anyLoaded and the overrides alone, so the controls do not vanish while
    // a reload is under way.
    if (state == ListModelBase::State::loaded || state == ListModelBase::State::empty) {
        const QList<Decision> &loaded = m_model->loadedRows();
        m_anyLoaded = !loaded.isEmpty();
        // Overrides of rules no longer loaded go; those still loaded keep winning.
        if (!m_overrides.isEmpty()) {
            QSet<QString> ids;
            for (const Decision &d : loaded)
                ids.insert(d.id);
            // Erasing gives back the next valid iterator, which is why the loop header does not
            // advance it.
            for (auto it = m_overrides.begin(); it != m_overrides.end();)
                it = ids.contains(it.key()) ? std::next(it) : m_overrides.erase(it);
        }
        // A new search narrows what is shown, not what is loaded: the snapshot stays.
        if (loaded.constData() != m_published.constData() || loaded.size() != m_published.size()) {
            // Keeping this copy makes the pointer test above work: QList shares its storage until
            // written to, and because the old storage is held here, it can't be freed and its
            // address used again for a different list.
            m_published = loaded;
            m_context->setItems(loaded);
        }
    }
    syncControls();
    syncEmptyState();
}

void DecisionsPage::syncControls()
{
    // The controls stay while a filter or a query is set even if no rule is loaded; otherwise the
    // user would have no way to undo the choice that emptied the list.
    const QList<Decision> &loaded = m_model->loadedRows();
    m_controlsHolder->setVisible(m_anyLoaded || m_filter.has_value() || !m_query.isEmpty());
    // Asked once a change, not once a card: the team context is looked up and logged each time.
    m_canManage = canManage();
    if (m_addRule)
        m_addRule->setVisible(m_canManage);
    // The list stays as it is underneath (its pages, its place) while nothing matches.
    bool noMatch = false;
    // Needs loaded rules that the search hides: with 12 loaded and none matching, this text shows.
    // With none loaded the frame's own empty view is used instead.
    if (!m_query.isEmpty() && !loaded.isEmpty() && m_model->count() == 0)
        noMatch = true;
    m_noMatchHolder->setVisible(noMatch);
    m_context->setVisible(!noMatch);
}

// Picks the texts by whether a status filter is set. Search plays no part, because a search
// without matches has its own text in syncControls().
void DecisionsPage::syncEmptyState()
{
    if (!m_emptyTitle)
        return;
    if (m_filter) {
        m_emptyTitle->setText(QStringLiteral("No rules match this filter"));
        m_emptyLine->setText(QStringLiteral("Every rule is filtered out right now."));
        m_emptyButton->setText(QStringLiteral("Show all rules"));
        m_emptyButton->setVisible(true);
    } else {
        m_emptyTitle->setText(QStringLiteral("You haven't set any rules yet"));
        m_emptyLine->setText(QStringLiteral("Tell me when to act on your behalf and I'll handle the rest."));
        m_emptyButton->setText(QStringLiteral("Add a rule"));
        // Adding a rule needs the permission, while showing all rules above does not.
        m_emptyButton->setVisible(m_canManage);
    }
    // Gives the frame the same title as the view. The frame is still unset if the view is built
    // during its construction.
    if (m_frame)
        m_frame->setEmptyText(m_emptyTitle->text());
}

// ---- search and filter ----

void DecisionsPage::onSearch(const QString &text)
{
    // Blanks around the text and its case do not count; the row filter lowers the condition in the
    // same way, so both sides compare alike.
    const QString query = text.trimmed().toLower();
    if (query == m_query)
        return;
    // Must be set before refilter(), as the row filter reads this member.
    m_query = query;
    // A longer query that keeps the same rules in view rebuilds no card.
    const QList<Decision> &shown = m_model->rows();
    // Walks the loaded rules and checks that those matching are just the rows shown, in order.
    // With A and B shown, a query matching A and B ends with kept at 2 and rebuilds nothing; one
    // matching A alone ends at 1 and refilters.
    qsizetype kept = 0;
    bool same = true;
    for (const Decision &d : m_model->loadedRows()) {
        // Must stay the same test as the row filter set in the constructor, or the comparison
        // would judge by other rows than refilter() produces.
        if (!m_query.isEmpty() && !d.condition.toLower().contains(m_query))
            continue;
        if (kept >= shown.size() || shown.at(kept).id != d.id) {
            same = false;
            break;
        }
        ++kept;
    }
    // The count is compared too, since the loop can end without a mismatch while shown rows are
    // left over.
    if (!same || kept != shown.size())
        m_model->refilter();
    // Runs even when no row changed, because the controls' visibility also depends on the query.
    syncControls();
}

void DecisionsPage::setFilter(std::optional<DecisionStatus> filter)
{
    if (filter == m_filter)
        return;
    // The member is set first: the pill, the empty text and the controls read it, and they may be
    // refreshed by the model's change before this method returns.
    m_filter = filter;
    syncFilterPill();
    syncEmptyState();
    // For All an invalid QVariant is passed, which decisionsFetch() reads as no status.
    m_model->setFilter(kStatusKey, m_filter ? QVariant(toWire(*m_filter)) : QVariant());
    syncControls();
}

// Builds the pill anew, as its label and the selected entry are fixed when it is made; call it
// after m_filter changes.
void DecisionsPage::syncFilterPill()
{
    QList<ListControlsDropdown> pills;
    ListControlsDropdown pill;
    pill.label = statusLabel();
    QPointer<DecisionsPage> guard(this);
    pill.onSelected = [guard](const QVariant &value) {
        // An invalid value carries no choice and is ignored, unlike the empty string, which is
        // valid and stands for All.
        if (!guard || !value.isValid())
            return;
        const QString wire = value.toString();
        guard->setFilter(wire.isEmpty() ? std::nullopt : fromWire<DecisionStatus>(wire));
    };
    for (const FilterChoice &choice : kChoices) {
        ElegantPopupItem item;
        item.value = choice.value ? toWire(*choice.value) : QString();
        item.label = QString::fromLatin1(choice.label);
        item.selected = choice.value == m_filter;
        pill.items.append(item);
    }
    pills.append(pill);
    m_controls->setFilters(pills);
}

void DecisionsPage::clearFilters()
{
    // The field is emptied as well as the query, so the text on screen matches what is applied.
    // Should the field report the change itself, the direct onSearch() call finds the same query
    // and returns.
    m_controls->searchField()->setText(QString());
    onSearch(QString());
    setFilter(std::nullopt);
}

// ---- actions ----

void DecisionsPage::rebuildCard(const QString &id)
{
    VirtualRowViewport *list = m_frame->viewport();
    // Uses the rows left by the search, as the viewport's indexes count those. A rule that the
    // search hides has no row to rebuild, and its state is read when a card is made for it again.
    const QList<Decision> &rows = m_model->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).id == id) {
            list->rebuildRow(i);
            return;
        }
    }
}

void DecisionsPage::openDecision(const Decision &decision)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(decision.id);
    if (!segment)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/decisions/") + *segment);
}

void DecisionsPage::summonAddDecisionChat()
{
    // Puts the opening words into the floating composer for the user to finish; no rule is created
    // here. Without a root scope nothing happens.
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        scope->floatingComposer().focus(kSeed);
}

// Asks, then shows the shortened list at once, saves it and puts the former one back if the save
// fails. The id is taken by value because the coroutine outlives the caller's arguments across its
// waits.
QCoro::Task<void> DecisionsPage::confirmDeleteAction(QString decisionId, int position)
{
    // A card whose removal is being saved takes no other one meanwhile: the second list would
    // be built on a list the server has not confirmed, and an older failure would undo it.
    if (!canManage() || m_removing.contains(decisionId))
        co_return;
    QPointer<DecisionsPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("I'll stop offering this response when this rule fires.");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove this response?"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Going on needs an explicit yes; a dialog closed without an answer ends here. The removal
    // mark is tested again, because another removal on the same rule may have begun while this
    // dialog was open.
    if (!guard || confirmed != true || m_removing.contains(decisionId))
        co_return;
    // The rule is looked up by id after the dialog, since a reload may have replaced the rows. The
    // iterator found here points into the model's list and is not used beyond the next wait.
    const QList<Decision> &loaded = m_model->loadedRows();
    const auto found =
        std::find_if(loaded.cbegin(), loaded.cend(), [&](const Decision &d) { return d.id == decisionId; });
    if (found == loaded.cend())
        co_return;
    QList<DecisionAction> next = shownActions(*found);
    // The list may have become shorter since the card was drawn, so the position is checked
    // against the present one.
    if (position < 0 || position >= next.size())
        co_return;
    next.removeAt(position);
    next = renumbered(std::move(next));

    const auto before = m_overrides.constFind(decisionId);
    // Copied out before the insert below overwrites the entry it points to.
    const std::optional<QList<DecisionAction>> remembered =
        before != m_overrides.constEnd() ? std::optional(*before) : std::nullopt;
    m_overrides.insert(decisionId, next);
    m_removing.insert(decisionId);
    // Comes after both inserts, as the new card reads its responses and busy state from them.
    rebuildCard(decisionId);

    // The stored decision replaces the row through the feed, on this page or any other list.
    auto call = m_services.decisions().updateDecisionActions(decisionId, next);
    const std::optional<Decision> stored = co_await std::move(call);
    if (!stored) {
        // Shown on the main window when the page has gone meanwhile.
        showError(guard.data(), QStringLiteral("Couldn't remove"), QStringLiteral("Please try again."));
        if (!guard)
            co_return;
        m_removing.remove(decisionId);
        // Restores what the card showed before: the earlier override if there was one, otherwise
        // none, so that the loaded actions show again.
        if (remembered)
            m_overrides.insert(decisionId, *remembered);
        else
            m_overrides.remove(decisionId);
        rebuildCard(decisionId);
        co_return;
    }
    if (!guard)
        co_return;
    m_removing.remove(decisionId);
    // With the override gone the card follows the loaded row again, so later changes to the rule
    // are not hidden behind an old list.
    m_overrides.remove(decisionId);
    rebuildCard(decisionId);
    showSuccess(this, QStringLiteral("Response removed"));
}

} // namespace solmek
