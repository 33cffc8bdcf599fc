/*
 * Shows the tracked persons as a searchable grid of cards, with ways to add, open and remove them.
 * The list model holds what the service returned; its row filter hides persons who miss the search
 * or are being removed, so a change to the query or to the removing set shows only after a
 * refilter. The model's changed signal leads to one path: cards are matched to the loaded persons,
 * the filtered ones go to the grid in model order, then the view picks loading, empty, no match or
 * grid. Adding and removing are coroutines that check after their waits whether the page still
 * exists.
 */
#include "features/profile/competitors_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/profile/add_competitor_dialog.h"
#include "features/profile/competitor_card.h"
#include "features/profile/competitors_style.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "services/records/competitor_service.h"
#include "utils/link_classifier.h"
#include "utils/responsive_utils.h"
#include "utils/run_detached.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <vector>

namespace solmek {

namespace {

using Style = CompetitorsStyle;

const QString kTag = QStringLiteral("CompetitorsPage");
const QString kAdd = QStringLiteral("Add competitor");

// Builds what the base class needs before any member of the page exists, so it is a free function.
// The body made here is the widget the constructor later fills through inputs().body.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Competitors");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("competitorsBody"));
    inputs.introCard = new PageIntroCard(
        QStringLiteral("profile.competitors"), QStringLiteral("Competitors"),
        QStringLiteral("The people, brands, or candidates I should watch on your behalf."), QStringLiteral("Who are"),
        QStringLiteral("the two opponents in your race, OR the three clothing shops on your street."));
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

// Adapts the service to the model's fetch. The query goes unused: the whole list arrives as one
// page and searching is done by the row filter. The service is held by reference, so it must
// outlive the model. It is used only before the co_await, because a lambda's captures live in the
// closure and not in the coroutine's own frame.
ListModel<CompetitorPerson>::Fetch personsFetch(CompetitorService &service)
{
    return [&service](ListQuery, QObject *owner) -> QCoro::Task<ListPage<CompetitorPerson>> {
        auto request = service.getCompetitorPersons(owner);
        QList<CompetitorPerson> persons = co_await std::move(request);
        ListPage<CompetitorPerson> page;
        page.items = std::move(persons);
        co_return page;
    };
}

QString personCount(const CompetitorPerson &person) { return competitorChannelCount(person.accounts.size()); }

} // namespace

// ---- grid ----

CompetitorGrid::CompetitorGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("competitorsGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A card's height depends on the width it gets, so the layout must ask for a height per width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The limit itself already counts as wide: a width equal to twoColumnsFrom gives two columns, one
// pixel less gives one.
int CompetitorGrid::columnsFor(int width) { return width >= Style::twoColumnsFrom ? 2 : 1; }

// Replaces the shown cards without deleting any. The pointers from the previous call are still
// read here to hide the cards left out, so those cards must be alive until this returns.
void CompetitorGrid::setCards(const QList<CompetitorCard *> &cards)
{
    for (CompetitorCard *card : std::as_const(m_cards)) {
        if (!cards.contains(card))
            card->hide();
    }
    m_cards = cards;
    for (CompetitorCard *card : std::as_const(m_cards)) {
        // Changing a widget's parent hides it, so show() has to come after this.
        if (card->parentWidget() != this)
            card->setParent(this);
        card->show();
    }
    // Placed directly, because new cards in an unchanged size bring no resize event. The layout
    // above is then told that the wanted height may differ.
    place(width(), true);
    updateGeometry();
}

// Measures and places with the same arithmetic, so the height promised to the layout matches what
// is drawn; `apply` decides whether the cards are moved. A row is as tall as its tallest card.
// Three cards of heights 100, 120 and 90 in two columns make rows of 120 and 90, so the result is
// 210 plus one gap.
int CompetitorGrid::place(int width, bool apply) const
{
    const int columns = columnsFor(width);
    // Whole-number division: when the width less the gap is odd, one pixel stays free at the right
    // edge.
    const int cardWidth = columns == 2 ? (width - Style::cardGap) / 2 : width;
    int y = 0;
    for (qsizetype i = 0; i < m_cards.size(); i += columns) {
        int rowHeight = 0;
        for (int c = 0; c < columns && i + c < m_cards.size(); ++c)
            rowHeight = std::max(rowHeight, m_cards.at(i + c)->heightForWidth(cardWidth));
        if (apply) {
            for (int c = 0; c < columns && i + c < m_cards.size(); ++c)
                m_cards.at(i + c)->setGeometry(c * (cardWidth + Style::cardGap), y, cardWidth, rowHeight);
        }
        y += rowHeight + Style::cardGap;
    }
    // Each row added a gap below itself, so the last one is taken off again. Without cards there
    // was no row and no gap, hence the separate zero.
    return m_cards.isEmpty() ? 0 : y - Style::cardGap;
}

int CompetitorGrid::heightForWidth(int width) const { return place(width, false); }

QSize CompetitorGrid::sizeHint() const
{
    // Before the first layout the width can be zero, and heights measured for that would be
    // useless, so the narrowest two-column width stands in.
    const int w = width() > 0 ? width() : Style::twoColumnsFrom;
    return {w, place(w, false)};
}

// The size hint follows the current width, so it must not act as a minimum: zero lets the layout
// make the grid narrower again.
QSize CompetitorGrid::minimumSizeHint() const { return {0, 0}; }

void CompetitorGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
}

// ---- page ----

CompetitorsPage::CompetitorsPage(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services)
{
    setObjectName(QStringLiteral("competitorsPage"));
    m_body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_model = new ListModel<CompetitorPerson>(personsFetch(services.competitors()), this);
    // The id names a row for the model, and removePerson passes the same id to remove().
    m_model->setRowKey([](const CompetitorPerson &p) { return p.competitorUserId; });
    // Reads m_removing and m_query live. Code that changes either one must call refilter(), or the
    // rows shown stay as they were.
    m_model->setRowFilter([this](const CompetitorPerson &p) {
        return !m_removing.contains(p.competitorUserId) && m_index.matches(p, m_query);
    });
    // A channel removed elsewhere (the profile's list) leaves its person's card.
    services.feeds().competitors.onRemoved(this, [this](const QString &accountId) { dropAccount(accountId); });

    column->addWidget(buildControls());
    auto *content = new QWidget(m_body);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(Style::bodyPadding, Style::bodyPadding, Style::bodyPadding, Style::bodyPadding);
    inner->setSpacing(0);

    m_loading = new QWidget(content);
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(Style::emptyPadding, Style::emptyPadding, Style::emptyPadding,
                                      Style::emptyPadding);
    auto *spinner = new CircularLoader(m_loading);
    spinner->setAccessibleName(QStringLiteral("Loading competitors"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    inner->addWidget(m_loading);

    m_empty = buildEmptyState();
    // The empty view is built without a parent, so it is handed to the content here.
    m_empty->setParent(content);
    inner->addWidget(m_empty);

    m_noMatchHolder = new QWidget(content);
    auto *noMatchColumn = new QVBoxLayout(m_noMatchHolder);
    noMatchColumn->setContentsMargins(0, 0, 0, 0);
    m_noMatch = new ElidedText(QStringLiteral("Nothing matches your search."), Style::forWidget(this).noMatch,
                               AppTheme::txtSecondary, 0, m_noMatchHolder);
    m_noMatch->setObjectName(QStringLiteral("competitorsNoMatch"));
    noMatchColumn->addWidget(m_noMatch);
    inner->addWidget(m_noMatchHolder);

    m_grid = new CompetitorGrid(content);
    inner->addWidget(m_grid);
    inner->addStretch(1);
    column->addWidget(content, 1);

    m_body->installEventFilter(this);
    // Connected before the reload, so the page hears of the first answer. The syncView() in
    // between sets the starting visibility, as the areas are all created without one.
    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });
    syncView();
    m_model->reload();
}

CompetitorsPage::~CompetitorsPage() = default;

QWidget *CompetitorsPage::buildControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your competitors");
    // The button keeps this callback for as long as it lives, so it holds a guarded pointer to the
    // page instead of a plain one.
    QPointer<CompetitorsPage> guard(this);
    m_add = new PrimaryButton(kAdd, [guard] {
        if (guard)
            runDetached(guard->addCompetitors(), guard.data(), kTag);
    });
    m_add->setObjectName(QStringLiteral("competitorsAdd"));
    config.primaryAction = m_add;
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("competitorsControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your competitors"));
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &t) { onSearch(t); });
    m_controlsHolder = new QWidget(m_body);
    m_controlsHolder->setObjectName(QStringLiteral("competitorsControlsHolder"));
    auto *margins = new QVBoxLayout(m_controlsHolder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space8);
    margins->addWidget(m_controls);
    return m_controlsHolder;
}

QWidget *CompetitorsPage::buildEmptyState()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("competitorsEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, Style::emptyPadding, 0, Style::emptyPadding);
    column->setSpacing(0);
    column->addWidget(
        new AssetIcon(QStringLiteral("assets/icons/people.svg"), Style::emptyIcon, AppTheme::txtSecondary, view), 0,
        Qt::AlignHCenter);
    column->addSpacing(AppTheme::space12);
    auto *title = new ElidedText(QStringLiteral("No competitors added yet"), Style::forWidget(this).emptyTitle,
                                 AppTheme::txtSecondary, 0, view);
    title->setObjectName(QStringLiteral("competitorsEmptyTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(AppTheme::space16);
    QPointer<CompetitorsPage> guard(this);
    m_emptyAdd = new PrimaryButton(
        kAdd,
        [guard] {
            if (guard)
                runDetached(guard->addCompetitors(), guard.data(), kTag);
        },
        view);
    m_emptyAdd->setObjectName(QStringLiteral("competitorsEmptyAdd"));
    column->addWidget(m_emptyAdd, 0, Qt::AlignHCenter);
    return view;
}

// Compares the rows before and after the filter. No loaded rows means there is nothing to search,
// which is empty; four loaded rows with none left by the filter is noMatch. Loading is tested
// first, since a first page under way also has no rows to judge by.
CompetitorsPage::Shown CompetitorsPage::shown() const
{
    if (m_model->state() == ListModelBase::State::loadingFirstPage)
        return Shown::loading;
    if (m_model->loadedRows().isEmpty())
        return Shown::empty;
    if (m_model->count() == 0)
        return Shown::noMatch;
    return Shown::grid;
}

// Asks for the holder's own hidden flag, not isVisible(), so the answer also holds while the page
// itself is not on screen.
bool CompetitorsPage::controlsVisible() const { return !m_controlsHolder->isHidden(); }

// Looks only among the cards in the grid: a person hidden by the search gives null even though a
// card for them is kept.
CompetitorCard *CompetitorsPage::cardFor(const QString &competitorUserId) const
{
    for (CompetitorCard *card : m_grid->cards()) {
        if (card->person().competitorUserId == competitorUserId)
            return card;
    }
    return nullptr;
}

void CompetitorsPage::showPersonsForTesting(const QList<CompetitorPerson> &persons)
{
    // The row filter reads the index, so the index has to know the persons before the model shows
    // them.
    m_index.rebuild(persons);
    m_model->showRowsForTesting(persons);
}

// Only adjusts the margins on the way through. The event still goes to the base class, whose
// answer decides whether it is consumed.
bool CompetitorsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize) {
        // The list controls sit closer to the edges on a narrow window.
        const bool wide = ResponsiveUtils::isExpandedWidth(m_body->width());
        m_controlsHolder->layout()->setContentsMargins(
            wide ? QMargins(0, AppTheme::space20, 0, AppTheme::space12)
                 : QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space8));
    }
    return AppScaffold::eventFilter(watched, event);
}

void CompetitorsPage::onModelChanged()
{
    // Cards first, so the grid already holds the right ones when syncView() makes it visible.
    syncCards();
    syncView();
}

// Matches cards to all loaded persons, not just the filtered ones. A person hidden by the search
// keeps a hidden card, and clearing the search brings that same card back.
void CompetitorsPage::syncCards()
{
    const QList<CompetitorPerson> &loaded = m_model->loadedRows();
    // A new answer (or a person edited in place) builds its cards again; a search reuses them.
    QHash<QString, CompetitorCard *> kept;
    for (const CompetitorPerson &person : loaded) {
        // Taking each match out of the old map means that whatever is left in it after the loop
        // belongs to persons no longer loaded.
        CompetitorCard *card = m_cardsById.take(person.competitorUserId);
        if (card && (card->person().name != person.name || card->person().accounts.size() != person.accounts.size() ||
                     personCount(card->person()) != personCount(person))) {
            // Deleted later, not at once: the grid still lists this card until setCards() runs at
            // the end.
            card->deleteLater();
            card->hide();
            card = nullptr;
        }
        if (card && kept.contains(person.competitorUserId))
            card = nullptr;
        if (!card) {
            card = new CompetitorCard(person, m_grid);
            card->hide();
            QPointer<CompetitorsPage> guard(this);
            // The handlers run long after this loop, when the model's row may have moved or gone,
            // so they carry their own copy.
            const CompetitorPerson copy = person;
            connect(card, &CompetitorCard::openRequested, this, [guard, copy] {
                if (guard)
                    guard->openDetail(copy);
            });
            connect(card, &CompetitorCard::removeRequested, this, [guard, copy] {
                if (guard)
                    runDetached(guard->removePerson(copy), guard.data(), kTag);
            });
        }
        kept.insert(person.competitorUserId, card);
    }
    for (CompetitorCard *gone : std::as_const(m_cardsById)) {
        gone->hide();
        gone->deleteLater();
    }
    m_cardsById = kept;
    // Taken from the filtered rows, so the grid follows the model's order and not the hash's,
    // which has none.
    QList<CompetitorCard *> shown;
    shown.reserve(m_model->count());
    for (const CompetitorPerson &person : m_model->rows()) {
        if (CompetitorCard *card = m_cardsById.value(person.competitorUserId))
            shown.append(card);
    }
    m_grid->setCards(shown);
}

// The four areas exclude each other. The controls also stay up for noMatch, otherwise a search
// without hits could not be changed or cleared.
void CompetitorsPage::syncView()
{
    const Shown view = shown();
    m_controlsHolder->setVisible(view == Shown::grid || view == Shown::noMatch);
    m_loading->setVisible(view == Shown::loading);
    m_empty->setVisible(view == Shown::empty);
    m_noMatchHolder->setVisible(view == Shown::noMatch);
    m_grid->setVisible(view == Shown::grid);
}

void CompetitorsPage::onSearch(const QString &text)
{
    // Compared in its normalised form, so typing a space after "anna" or changing it to "Anna"
    // does not filter again.
    const QString query = text.trimmed().toLower();
    if (query == m_query)
        return;
    m_query = query;
    m_model->refilter();
}

void CompetitorsPage::dropAccount(const QString &accountId)
{
    for (const CompetitorPerson &person : m_model->loadedRows()) {
        // A removal of this page's own puts the whole person back when any channel failed.
        if (m_removing.contains(person.competitorUserId))
            continue;
        for (qsizetype i = 0; i < person.accounts.size(); ++i) {
            if (person.accounts.at(i).id != accountId)
                continue;
            // Edits a copy, as the rows are const here. Upserting changes the list this loop
            // walks, so the method returns right after it and touches neither `person` nor the
            // iterators again.
            CompetitorPerson edited = person;
            edited.accounts.removeAt(i);
            m_index.rebuild(m_model->loadedRows());
            m_model->upsert(edited);
            m_index.rebuild(m_model->loadedRows());
            m_model->refilter();
            return;
        }
    }
}

QCoro::Task<void> CompetitorsPage::addCompetitors()
{
    QPointer<CompetitorsPage> guard(this);
    auto dialog = showAddCompetitorDialog(this, m_services.competitors());
    const std::optional<bool> added = co_await std::move(dialog);
    // An empty optional, from a dialog closed without an answer, does not equal true and so
    // reloads nothing.
    if (guard && added == true)
        m_model->reload();
}

// Takes the person by value: the coroutine outlives its caller, and the parameter must stay valid
// across the waits.
QCoro::Task<void> CompetitorsPage::removePerson(CompetitorPerson person)
{
    if (m_removing.contains(person.competitorUserId))
        co_return;
    QPointer<CompetitorsPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Stop tracking ") + person.name + QStringLiteral(" across all ") +
                   personCount(person) + QStringLiteral("?");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove competitor?"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Checked again because the question was open for a while: a second one for the same person
    // may have been confirmed first.
    if (!guard || confirmed != true || m_removing.contains(person.competitorUserId))
        co_return;
    // Off the cards at once; back in its place if any channel stays.
    m_removing.insert(person.competitorUserId);
    m_model->refilter();
    CompetitorService &service = m_services.competitors();
    std::vector<QCoro::Task<bool>> removals;
    removals.reserve(person.accounts.size());
    // QCoro tasks start when called, so the removals of all channels are under way together before
    // the first one is awaited.
    for (const CompetitorAccount &account : person.accounts)
        removals.push_back(service.removeCompetitor(account.id));
    bool all = true;
    for (QCoro::Task<bool> &removal : removals) {
        // Each result is awaited even after a failure. With answers true, false, true, `all` ends
        // false and the person returns to the grid.
        const bool removed = co_await std::move(removal);
        all = all && removed;
    }
    if (!all) {
        // Shown on the main window when the page has gone meanwhile.
        showError(guard.data(), QStringLiteral("Failed to remove competitor"));
        if (!guard)
            co_return;
        m_removing.remove(person.competitorUserId);
        m_model->refilter();
        co_return;
    }
    if (!guard)
        co_return;
    // Taken out of the set as well, or the filter would go on hiding this person if they were
    // added again later.
    m_removing.remove(person.competitorUserId);
    m_model->remove(person.competitorUserId);
    showSuccess(this, QStringLiteral("Removed ") + person.name);
}

void CompetitorsPage::openDetail(const CompetitorPerson &person)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(person.competitorUserId);
    if (!segment)
        return;
    // Without a router above the page, the click does nothing.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/profile/competitors/") + *segment);
}

} // namespace solmek
