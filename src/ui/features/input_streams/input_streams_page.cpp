/*
 * Shows the watched streams as a searchable list of cards and carries out the changes chosen from
 * each card's menu. Rows come from the repository through m_model; its changed signal drives
 * onModelChanged(), which picks what is visible and refreshes the contextual snapshot. A menu
 * choice goes through run() to a repository call and on to finishChange(), which raises the shared
 * tick on the refresh bus, and that tick brings the page back to reload. Open cards and running
 * changes are tracked by row id, because cards come and go with the list.
 */
#include "features/input_streams/input_streams_page.h"

#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/input_streams/input_stream_card.h"
#include "features/input_streams/input_stream_dialogs.h"
#include "features/input_streams/input_stream_texts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/list_page_cards.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "services/chat/floating_composer_session.h"
#include "services/http/dio_exception.h"
#include "services/records/input_stream_repository.h"
#include "shell/setup_list_page.h"
#include "state/entity_refresh_bus.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "widgets/kept_list_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

namespace {

using Action = stream_texts::Action;
constexpr int kSkeletonLine = 320;
constexpr int kSkeletonCards = 5;
// Minutes marked in the cadence dialog when the row has no usable interval of its own.
constexpr int kDefaultCadence = 60;
// The rows keep the width a centred list gave them: the side room beside the padding.
constexpr int kMaxRowWidth = 1280;
constexpr int kSideRoom = 96;
const QString kTag = QStringLiteral("InputStreamsPage");
const QString kProviderKey = QStringLiteral("provider");

// The base class needs its inputs before the page's own constructor body runs, so the body is made
// here with an empty column, which the constructor fills. Scrolling is off because the list brings
// its own viewport.
AppScaffold::Inputs scaffoldInputs(const std::optional<QString> &provider)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("inputStreamsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppScaffold::Inputs inputs;
    inputs.title = stream_texts::pageTitle(provider);
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// Fixes how the rows are described outside the list: each item through describe(), the whole
// through summary(), with the empty text beside them. Called with no rows at first;
// onModelChanged() supplies them later.
ContextualListInputs<InputStreamRow> snapshotInputs(const QList<InputStreamRow> &rows)
{
    ContextualListInputs<InputStreamRow> inputs;
    inputs.items = rows;
    inputs.source = QStringLiteral("input-streams.list");
    inputs.moduleId = QStringLiteral("input-streams.list");
    inputs.title = QStringLiteral("Sources I watch");
    inputs.itemToJson = &stream_texts::describe;
    inputs.envelopeKey = QStringLiteral("sources");
    inputs.summaryBuilder = &stream_texts::summary;
    inputs.emptySummary = QStringLiteral("Not watching anything yet.");
    return inputs;
}

// The query must arrive trimmed and in lower case, as the search handler stores it; only the row's
// texts are lowered here. "news" thus finds a source "QtNews". An empty query keeps every row.
bool matches(const InputStreamRow &row, const QString &query)
{
    return query.isEmpty() || stream_texts::focalHeading(row).toLower().contains(query) ||
           inputStreamProviderLabel(row.provider).toLower().contains(query) || row.source.toLower().contains(query);
}

} // namespace

InputStreamsPage::InputStreamsPage(const std::optional<QString> &provider, QWidget *parent)
    : AppScaffold(scaffoldInputs(provider), parent), m_provider(provider)
{
    setObjectName(QStringLiteral("inputStreamsPage"));
    // The cast relies on scaffoldInputs() giving the body a QVBoxLayout.
    QWidget *body = AppScaffold::inputs().body;
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    QPointer<InputStreamsPage> guard(this);

    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search what I watch");
    config.primaryAction = new PrimaryButton(QStringLiteral("Watch a new source"), [this] { summonAddStreamChat(); });
    config.primaryAction->setObjectName(QStringLiteral("inputStreamsWatchNew"));
    config.primaryAction->setFixedHeight(KeptListStyle::primaryHeight);
    m_controls = new ElegantListControls(config, body);
    m_controls->setObjectName(QStringLiteral("inputStreamsControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search what I watch"));
    // Typing filters the rows already loaded and fetches nothing. m_model is created further down,
    // so nothing before that point may change the search text.
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &text) {
        m_query = text.trimmed().toLower();
        m_model->refilter();
    });
    column->addWidget(m_controls);

    m_noMatch = SetupListPage::noMatchLine(QStringLiteral("inputStreamsNoMatch"), body);
    column->addWidget(m_noMatch, 1);

    m_model = new ListModel<InputStreamRow>(fetchFor(), this);
    // Rows are known by id, the same key that m_expanded and m_busy use.
    m_model->setRowKey([](const InputStreamRow &row) { return row.id; });
    m_model->setRowFilter([this](const InputStreamRow &row) { return matches(row, m_query); });
    // A pull starts over from the placeholders, as a first load does.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);

    ListPageFrame::Texts texts;
    texts.list = stream_texts::pageTitle(provider);
    texts.loading = QStringLiteral("Loading");
    texts.empty = QStringLiteral("Not watching anything yet");
    texts.error = QStringLiteral("I couldn't load your sources");
    texts.retry = QStringLiteral("Try again");
    ListPageFrame::Options options = SetupListPage::cardListOptions(kMaxRowWidth, kSideRoom);
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    // The options are captured by copy, since the local is gone when the list asks for its
    // skeleton. The copy is taken at this point and lacks the view callbacks set afterwards.
    options.skeleton = [rows = options] { return list_page_cards::skeleton(kSkeletonCards, kSkeletonLine, rows); };
    options.emptyView = [guard, rows = options] {
        list_page_cards::Notice notice;
        notice.glyph = Glyph::radio;
        notice.heading = QStringLiteral("Not watching anything yet");
        notice.text = QStringLiteral("Type below to connect a Twitter feed, news topic, or YouTube channel.");
        notice.buttonLabel = QStringLiteral("Watch a new source");
        notice.onButton = [guard] {
            if (guard)
                guard->summonAddStreamChat();
        };
        return list_page_cards::notice(notice, QStringLiteral("inputStreamsEmpty"), rows);
    };
    options.errorView =
        list_page_cards::errorView(QStringLiteral("I couldn't load your sources"), QStringLiteral("Try again"),
                                   QStringLiteral("inputStreamsError"), options);
    // The frame may ask for cards while it is still being constructed, before m_frame is assigned;
    // buildCard() tests the pointer for that reason.
    m_frame = new ListPageFrame(
        m_model, [this](int index) { return buildCard(index); }, texts, options);
    m_frame->setObjectName(QStringLiteral("inputStreamsFrame"));
    m_frame->viewport()->setObjectName(QStringLiteral("inputStreamsList"));
    m_context = new ContextualListView<InputStreamRow>(snapshotInputs({}), m_frame, body);
    column->addWidget(m_context, 1);

    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });
    // Read before connecting, so only changes made after this point cause a reload through
    // onBus().
    m_seenTick = EntityRefreshBus::instance()->sourceAdaptersTick();
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });
    // Sets the visibility for the starting state, without waiting for the first signal from the
    // model.
    onModelChanged();
    // Setting a filter to a new value already starts a load, so one branch or the other begins the
    // first fetch, not both.
    if (m_provider && !m_provider->isEmpty())
        m_model->setFilter(kProviderKey, *m_provider);
    else
        m_model->reload();
}

InputStreamsPage::~InputStreamsPage() = default;

void InputStreamsPage::setProvider(const std::optional<QString> &provider)
{
    if (provider == m_provider)
        return;
    // Stored before the calls below, because title() reads it.
    m_provider = provider;
    // The rows are about to be replaced, so the open cards of the former provider are forgotten.
    m_expanded.clear();
    setChrome(title(), AppScaffold::inputs().actions);
    m_frame->viewport()->setAccessibleName(title());
    // Kept for the comparison below, which tells whether setFilter() really changed anything.
    const QVariant before = m_model->filter(kProviderKey);
    m_model->setFilter(kProviderKey, provider ? QVariant(*provider) : QVariant());
    // A filter that reads the same ("" and none) loads again all the same.
    if (m_model->filter(kProviderKey) == before)
        m_model->reload();
}

QString InputStreamsPage::title() const { return stream_texts::pageTitle(m_provider); }

InputStreamsPage::Shown InputStreamsPage::shown() const
{
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return Shown::loading;
    case ListModelBase::State::error: return Shown::error;
    case ListModelBase::State::loaded:
    case ListModelBase::State::empty:
    case ListModelBase::State::loadingMore: break;
    }
    // Asks for the loaded rows, not the filtered ones: a search that matches nothing still counts
    // as a list, which keeps the search field on screen so that it can be cleared.
    return m_model->loadedRows().isEmpty() ? Shown::empty : Shown::list;
}

QList<InputStreamCard *> InputStreamsPage::cards() const
{
    // While the list is hidden its built cards may still exist, but none of them is on show.
    if (m_context->isHidden())
        return {};
    return m_frame->builtRowsOf<InputStreamCard>();
}

QLabel *InputStreamsPage::noMatchLine() const { return m_noMatch->isHidden() ? nullptr : m_noMatch; }

// ---- loading ----

void InputStreamsPage::reload() { m_model->reload(); }

ListModel<InputStreamRow>::Fetch InputStreamsPage::fetchFor() const
{
    // The closure captures nothing and takes the query by value, so the running coroutine does not
    // depend on the closure or the caller's query staying alive across the wait.
    return [](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<InputStreamRow>> {
        // An unset filter reads as an invalid QVariant and asks for the streams of all providers.
        const QVariant provider = query.filter(kProviderKey);
        ListPage<InputStreamRow> page;
        QString failure;
        bool failed = false;
        try {
            auto request = InputStreamRepository::listStreams(
                owner, provider.isValid() ? std::optional<QString>(provider.toString()) : std::nullopt);
            const InputStreamListResult result = co_await std::move(request);
            page.items = result.rows;
        } catch (const std::exception &e) {
            failed = true;
            failure = failureMessage(e);
        }
        // The failure is passed on as an exception that already carries a readable message, with a
        // general sentence when there is none. The throw stands outside the handler, which has
        // only noted what went wrong.
        if (failed)
            throw std::runtime_error(
                (failure.isEmpty() ? QStringLiteral("Something went wrong.") : failure).toStdString());
        co_return page;
    };
}

// Controls are shown only with a loaded list. With rows loaded but none left by the search, the
// no-match line takes the list's place; in the other states the frame stays visible to show its
// skeleton, error or empty view.
void InputStreamsPage::onModelChanged()
{
    const Shown state = shown();
    m_controls->setVisible(state == Shown::list);
    // A search that keeps none of the loaded rows says so in place of the list.
    const bool noMatch = state == Shown::list && m_model->count() == 0;
    m_noMatch->setVisible(noMatch);
    m_context->setVisible(!noMatch);
    // The snapshot gets all loaded rows whatever the search hides, and keeps its former items
    // during a first load or an error.
    if (state == Shown::list || state == Shown::empty)
        m_context->setItems(m_model->loadedRows());
}

void InputStreamsPage::onBus()
{
    const int tick = EntityRefreshBus::instance()->sourceAdaptersTick();
    // The bus signals other changes too; an unchanged tick means that the sources were not
    // touched.
    if (tick == m_seenTick)
        return;
    m_seenTick = tick;
    // Keeps the present rows on screen while loading, unlike a pull, which goes back to the
    // placeholders.
    m_model->reloadKeepingRows();
}

// ---- rows ----

QWidget *InputStreamsPage::buildCard(int index)
{
    const InputStreamRow &row = m_model->rowAt(index);
    // Made in the list's view, where it will stand.
    auto *spaced = new QWidget(m_frame ? m_frame->viewport()->viewport() : nullptr);
    auto *column = new QVBoxLayout(spaced);
    // The gap is part of the row's own widget, so it counts in the height the list measures.
    column->setContentsMargins(0, 0, 0, KeptListStyle::cardGap);
    // The open state comes from m_expanded, so a card rebuilt for the same row is open again if it
    // was before.
    auto *card = new InputStreamCard(row, m_expanded.contains(row.id), spaced);
    column->addWidget(card);
    QPointer<InputStreamsPage> guard(this);
    // Holding the plain card pointer is sound because the card is the sender: the connection ends
    // with it.
    connect(card, &InputStreamCard::manageRequested, this, [guard, card] {
        if (guard)
            guard->showMenu(card);
    });
    // Copies the id, since row refers to the model's data, which a reload may replace.
    connect(card, &InputStreamCard::toggleRequested, this, [guard, id = row.id] {
        if (guard)
            guard->toggle(id);
    });
    return spaced;
}

// m_expanded holds the state; the loop only brings cards that exist now into line with it. A row
// not built at the moment picks the state up in buildCard().
void InputStreamsPage::toggle(const QString &id)
{
    const bool open = !m_expanded.contains(id);
    if (open)
        m_expanded.insert(id);
    else
        m_expanded.remove(id);
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        auto *card = list->rowWidget(index)->findChild<InputStreamCard *>();
        if (card && card->row().id == id) {
            card->setExpanded(open);
            // The card's height has changed, and without a new measurement the rows below would
            // keep their old positions.
            list->remeasureRow(index);
        }
    }
}

// ---- actions ----

void InputStreamsPage::showMenu(InputStreamCard *card)
{
    // A copy, because a reload may destroy the card while the menu is open.
    const InputStreamRow row = card->row();
    if (m_busy.contains(row.id))
        return;
    QList<ElegantPopupItem> items;
    for (Action action : stream_texts::menuActions(row)) {
        ElegantPopupItem item;
        // The action travels as its number and is turned back into an Action in run().
        item.value = int(action);
        item.label = stream_texts::actionLabel(action);
        item.destructive = action == Action::stop;
        switch (action) {
        case Action::pause: item.icon = Glyph::pause; break;
        case Action::resume: item.icon = Glyph::play; break;
        case Action::changeCadence: item.icon = Glyph::clock; break;
        case Action::stop: item.icon = Glyph::circleStop; break;
        }
        items.append(item);
    }
    // An archived stream has no actions, so no empty menu opens.
    if (items.isEmpty())
        return;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    QPointer<InputStreamsPage> guard(this);
    showElegantPopup(card->manageButton(), items,
                     std::function<void(const QVariant &)>([guard, row](const QVariant &value) {
                         // The validity test matters: toInt() on an invalid value gives 0, which
                         // is Action::pause, so closing the menu without a choice would pause the
                         // stream.
                         if (guard && value.isValid())
                             runDetached(guard->run(row, value.toInt()), guard.data(), kTag);
                     }),
                     options);
}

namespace {

// After a change the page made: the toast, even when the page has gone; on success every view
// of the sources (this page with them) reloads through the bus.
void finishChange(QWidget *page, bool done, const QString &success, const QString &failure)
{
    // A failed change leaves the tick alone, so no view reloads for it.
    if (!done) {
        showError(page, failure);
        return;
    }
    EntityRefreshBus::instance()->notifySourceAdaptersChanged();
    showSuccess(page, success);
}

} // namespace

// Carries out one menu choice and holds the row's id in m_busy for the whole of it, the time a
// dialog is open included, so showMenu() offers no menu for that row meanwhile. The row is taken
// by value because it has to last across the waits.
QCoro::Task<void> InputStreamsPage::run(InputStreamRow row, int action)
{
    // A second choice while the first runs does nothing: the change goes out once.
    if (m_busy.contains(row.id))
        co_return;
    QPointer<InputStreamsPage> guard(this);
    const QString id = row.id;
    // Inserted before the first wait, so that a second call for the same row already finds it.
    m_busy.insert(id);
    switch (Action(action)) {
    case Action::pause: {
        // The change belongs to the session, not the page: leaving does not cut it.
        auto call = InputStreamRepository::pauseStream(id);
        const bool done = co_await std::move(call);
        // The page may have been destroyed during the wait. guard.data() is null then, and
        // finishChange() is still called to tell the bus and show the toast.
        finishChange(guard.data(), done, QStringLiteral("Paused — I'll stop checking until you resume."),
                     QStringLiteral("I couldn't pause that one — please try again."));
        break;
    }
    case Action::resume: {
        auto call = InputStreamRepository::resumeStream(id);
        const bool done = co_await std::move(call);
        finishChange(guard.data(), done, QStringLiteral("Resumed — back to watching."),
                     QStringLiteral("I couldn't resume that one — please try again."));
        break;
    }
    case Action::changeCadence: {
        // The dialog branches report their own outcome, and a dialog closed without a choice ends
        // quietly.
        auto change = changeCadence(row);
        co_await std::move(change);
        break;
    }
    case Action::stop: {
        auto stopping = stop(row);
        co_await std::move(stopping);
        break;
    }
    }
    // After the waits a member may be touched only if the page still exists; with the page gone,
    // its set is gone as well.
    if (guard)
        m_busy.remove(id);
}

QCoro::Task<void> InputStreamsPage::changeCadence(InputStreamRow row)
{
    QPointer<InputStreamsPage> guard(this);
    const int current = stream_texts::usableCadence(row).value_or(kDefaultCadence);
    auto asking = askStreamCadence(this, current);
    const std::optional<int> choice = co_await std::move(asking);
    // Picking the interval already marked sends no request, and neither does a page that went away
    // while the dialog was open.
    if (!guard || !choice || *choice == current)
        co_return;
    auto call = InputStreamRepository::patchStream(row.id, std::nullopt, *choice);
    const bool done = co_await std::move(call);
    finishChange(guard.data(), done,
                 QStringLiteral("I'll check this one ") + stream_texts::cadenceChoiceLabel(*choice).toLower() +
                     QStringLiteral("."),
                 QStringLiteral("I couldn't update the cadence — please try again."));
}

QCoro::Task<void> InputStreamsPage::stop(InputStreamRow row)
{
    QPointer<InputStreamsPage> guard(this);
    // The question and the closing toast both use the row's own name, not the heading shown on the
    // card.
    auto asking = confirmStopWatching(this, row.name);
    const bool confirmed = co_await std::move(asking);
    // Nothing has been sent yet, so leaving the page at this point cancels the stop. Once the call
    // below has begun, its outcome is reported even without the page.
    if (!guard || !confirmed)
        co_return;
    auto call = InputStreamRepository::archiveStream(row.id);
    const bool done = co_await std::move(call);
    // A stopped source is no longer listed: its row goes at once.
    if (done && guard)
        m_model->remove(row.id);
    // Comes after the row's removal, as a success notifies the bus and thereby starts a reload.
    finishChange(guard.data(), done, QStringLiteral("Stopped watching ") + row.name + QStringLiteral("."),
                 QStringLiteral("I couldn't stop that one — please try again."));
}

// Shared by the button above the list and the one in the empty view. If no root scope is found for
// this page, the press does nothing.
void InputStreamsPage::summonAddStreamChat()
{
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        scope->floatingComposer().focus(QStringLiteral("Watch the "));
}

} // namespace solmek
