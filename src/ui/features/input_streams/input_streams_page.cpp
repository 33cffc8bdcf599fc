#include "features/input_streams/input_streams_page.h"

#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/input_streams/input_stream_card.h"
#include "features/input_streams/input_stream_dialogs.h"
#include "features/input_streams/input_stream_texts.h"
#include "kit/centered_list_view.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "services/chat/floating_composer_session.h"
#include "services/http/dio_exception.h"
#include "services/records/input_stream_repository.h"
#include "shell/setup_list_page.h"
#include "state/entity_refresh_bus.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "widgets/kept_list_states.h"
#include "widgets/kept_list_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Action = stream_texts::Action;
constexpr int kSkeletonLine = 320;
constexpr int kDefaultCadence = 60;
const QString kTag = QStringLiteral("InputStreamsPage");

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("inputStreamsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

AppScaffold::Inputs scaffoldInputs(const std::optional<QString> &provider)
{
    AppScaffold::Inputs inputs;
    inputs.title = stream_texts::pageTitle(provider);
    inputs.body = makeBody();
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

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

} // namespace

InputStreamsPage::InputStreamsPage(const std::optional<QString> &provider, QWidget *parent)
    : AppScaffold(scaffoldInputs(provider), parent), m_provider(provider)
{
    setObjectName(QStringLiteral("inputStreamsPage"));
    m_body = AppScaffold::inputs().body;
    m_column = static_cast<QVBoxLayout *>(m_body->layout());

    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search what I watch");
    config.primaryAction = new PrimaryButton(QStringLiteral("Watch a new source"), [this] { summonAddStreamChat(); });
    config.primaryAction->setObjectName(QStringLiteral("inputStreamsWatchNew"));
    config.primaryAction->setFixedHeight(KeptListStyle::primaryHeight);
    m_controls = new ElegantListControls(config, m_body);
    m_controls->setObjectName(QStringLiteral("inputStreamsControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search what I watch"));
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &text) {
        m_query = text;
        if (shown() == Shown::list)
            rebuildContent();
    });
    m_column->addWidget(m_controls);
    // The content is rebuilt inside its own slot, so the focus in the search field stays put.
    m_slot = new QWidget(m_body);
    m_slot->setObjectName(QStringLiteral("keptListSlot"));
    m_slotLayout = new QVBoxLayout(m_slot);
    m_slotLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_slot, 1);

    m_seenTick = EntityRefreshBus::instance()->sourceAdaptersTick();
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });
    reload();
}

InputStreamsPage::~InputStreamsPage() = default;

void InputStreamsPage::setProvider(const std::optional<QString> &provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    m_expanded.clear();
    setChrome(title(), AppScaffold::inputs().actions);
    reload();
}

QString InputStreamsPage::title() const { return stream_texts::pageTitle(m_provider); }

InputStreamsPage::Shown InputStreamsPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    return m_rows.isEmpty() ? Shown::empty : Shown::list;
}

QList<InputStreamRow> InputStreamsPage::displayedRows() const
{
    const QString query = m_query.trimmed().toLower();
    if (query.isEmpty())
        return m_rows;
    QList<InputStreamRow> out;
    for (const InputStreamRow &row : m_rows) {
        if (stream_texts::focalHeading(row).toLower().contains(query) ||
            inputStreamProviderLabel(row.provider).toLower().contains(query) || row.source.toLower().contains(query))
            out.append(row);
    }
    return out;
}

QList<InputStreamCard *> InputStreamsPage::cards() const
{
    return m_content ? m_content->findChildren<InputStreamCard *>() : QList<InputStreamCard *>{};
}

// ---- loading ----

void InputStreamsPage::reload() { runDetached(load(), this, kTag); }

QCoro::Task<void> InputStreamsPage::load()
{
    QPointer<InputStreamsPage> guard(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    rebuildContent();
    try {
        auto request = InputStreamRepository::listStreams(this, m_provider);
        const InputStreamListResult result = co_await std::move(request);
        if (!guard || generation != m_loadGeneration)
            co_return;
        m_rows = result.rows;
    } catch (const std::exception &e) {
        if (!guard || generation != m_loadGeneration)
            co_return;
        m_error = failureMessage(e);
    }
    m_loading = false;
    rebuildContent();
}

void InputStreamsPage::onBus()
{
    const int tick = EntityRefreshBus::instance()->sourceAdaptersTick();
    if (tick == m_seenTick)
        return;
    m_seenTick = tick;
    reload();
}

// ---- content ----

void InputStreamsPage::rebuildContent()
{
    FocusKeeper keep(this, m_slot);
    if (m_content) {
        m_slotLayout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = nullptr;
    m_noMatch = nullptr;
    m_refreshArea = nullptr;
    const Shown state = shown();
    m_controls->setVisible(state == Shown::list);
    QPointer<InputStreamsPage> guard(this);
    const auto retry = [guard] {
        if (guard)
            guard->reload();
    };
    switch (state) {
    case Shown::loading: m_content = kept_list::skeletonList(KeptListStyle::skeletonCount, kSkeletonLine); break;
    case Shown::error: {
        kept_list::Notice notice;
        notice.glyph = Glyph::alertTriangle;
        notice.warning = true;
        notice.heading = QStringLiteral("I couldn't load your sources");
        notice.text = m_error->isEmpty() ? QStringLiteral("Something went wrong.") : *m_error;
        notice.buttonLabel = QStringLiteral("Try again");
        notice.onButton = retry;
        m_content = kept_list::noticeList(notice, QStringLiteral("inputStreamsError"));
        break;
    }
    case Shown::empty: {
        kept_list::Notice notice;
        notice.glyph = Glyph::radio;
        notice.heading = QStringLiteral("Not watching anything yet");
        notice.text = QStringLiteral("Type below to connect a Twitter feed, news topic, or YouTube channel.");
        notice.buttonLabel = QStringLiteral("Watch a new source");
        notice.onButton = [guard] {
            if (guard)
                guard->summonAddStreamChat();
        };
        m_content = kept_list::noticeList(notice, QStringLiteral("inputStreamsEmpty"));
        break;
    }
    case Shown::list: m_content = new ContextualListView<InputStreamRow>(snapshotInputs(m_rows), buildList()); break;
    }
    m_content->setParent(m_slot);
    m_slotLayout->addWidget(m_content, 1);
    m_content->show();
}

QWidget *InputStreamsPage::buildList()
{
    const QList<InputStreamRow> displayed = displayedRows();
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    if (displayed.isEmpty()) {
        m_noMatch = new QLabel(QStringLiteral("Nothing matches your search."), holder);
        m_noMatch->setObjectName(QStringLiteral("inputStreamsNoMatch"));
        m_noMatch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_noMatch->setContentsMargins(SetupListPage::listPadding());
        layout->addWidget(m_noMatch, 1);
        return holder;
    }
    QPointer<InputStreamsPage> guard(this);
    auto *list = new CenteredListView(
        int(displayed.size()),
        [guard, displayed](QWidget *, int index) -> QWidget * {
            const InputStreamRow &row = displayed.at(index);
            auto *card = new InputStreamCard(row, guard && guard->m_expanded.contains(row.id));
            if (guard) {
                connect(card, &InputStreamCard::manageRequested, guard.data(), [guard, card] {
                    if (guard)
                        guard->showMenu(card);
                });
                connect(card, &InputStreamCard::toggleRequested, guard.data(), [guard, id = row.id] {
                    if (guard)
                        guard->toggle(id);
                });
            }
            auto *spaced = new QWidget;
            auto *column = new QVBoxLayout(spaced);
            column->setContentsMargins(0, 0, 0, index + 1 < displayed.size() ? KeptListStyle::cardGap : 0);
            column->addWidget(card);
            return spaced;
        },
        SetupListPage::listPadding());
    list->setObjectName(QStringLiteral("inputStreamsList"));
    m_refreshArea = new PullToRefreshArea(list, [guard]() -> QCoro::Task<void> {
        if (!guard)
            co_return;
        auto loading = guard->load();
        co_await std::move(loading);
    });
    layout->addWidget(m_refreshArea, 1);
    return holder;
}

void InputStreamsPage::toggle(const QString &id)
{
    const bool open = !m_expanded.contains(id);
    if (open)
        m_expanded.insert(id);
    else
        m_expanded.remove(id);
    for (InputStreamCard *card : cards()) {
        if (card->row().id == id)
            card->setExpanded(open);
    }
}

// ---- actions ----

void InputStreamsPage::showMenu(InputStreamCard *card)
{
    const InputStreamRow row = card->row();
    if (m_busy.contains(row.id))
        return;
    QList<ElegantPopupItem> items;
    for (Action action : stream_texts::menuActions(row)) {
        ElegantPopupItem item;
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
    if (items.isEmpty())
        return;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    QPointer<InputStreamsPage> guard(this);
    showElegantPopup(card->manageButton(), items,
                     std::function<void(const QVariant &)>([guard, row](const QVariant &value) {
                         if (guard && value.isValid())
                             runDetached(guard->run(row, value.toInt()), guard.data(), kTag);
                     }),
                     options);
}

QCoro::Task<void> InputStreamsPage::run(InputStreamRow row, int action)
{
    // A second choice while the first runs does nothing: the change goes out once.
    if (m_busy.contains(row.id))
        co_return;
    QPointer<InputStreamsPage> guard(this);
    const QString id = row.id;
    m_busy.insert(id);
    switch (Action(action)) {
    case Action::pause: {
        auto call = InputStreamRepository::pauseStream(this, id);
        const bool done = co_await std::move(call);
        if (guard)
            finishChange(done, QStringLiteral("Paused — I'll stop checking until you resume."),
                         QStringLiteral("I couldn't pause that one — please try again."));
        break;
    }
    case Action::resume: {
        auto call = InputStreamRepository::resumeStream(this, id);
        const bool done = co_await std::move(call);
        if (guard)
            finishChange(done, QStringLiteral("Resumed — back to watching."),
                         QStringLiteral("I couldn't resume that one — please try again."));
        break;
    }
    case Action::changeCadence: {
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
    if (guard)
        m_busy.remove(id);
}

QCoro::Task<void> InputStreamsPage::changeCadence(InputStreamRow row)
{
    QPointer<InputStreamsPage> guard(this);
    const int current = stream_texts::usableCadence(row).value_or(kDefaultCadence);
    auto asking = askStreamCadence(this, current);
    const std::optional<int> choice = co_await std::move(asking);
    if (!guard || !choice || *choice == current)
        co_return;
    auto call = InputStreamRepository::patchStream(this, row.id, std::nullopt, *choice);
    const bool done = co_await std::move(call);
    if (guard)
        finishChange(done,
                     QStringLiteral("I'll check this one ") + stream_texts::cadenceChoiceLabel(*choice).toLower() +
                         QStringLiteral("."),
                     QStringLiteral("I couldn't update the cadence — please try again."));
}

QCoro::Task<void> InputStreamsPage::stop(InputStreamRow row)
{
    QPointer<InputStreamsPage> guard(this);
    auto asking = confirmStopWatching(this, row.name);
    const bool confirmed = co_await std::move(asking);
    if (!guard || !confirmed)
        co_return;
    auto call = InputStreamRepository::archiveStream(this, row.id);
    const bool done = co_await std::move(call);
    if (guard)
        finishChange(done, QStringLiteral("Stopped watching ") + row.name + QStringLiteral("."),
                     QStringLiteral("I couldn't stop that one — please try again."));
}

void InputStreamsPage::finishChange(bool done, const QString &success, const QString &failure)
{
    if (done) {
        // The page reloads through the bus, with every other view of the sources.
        EntityRefreshBus::instance()->notifySourceAdaptersChanged();
        showToast(this, success, std::nullopt, ToastVariant::success);
    } else {
        showToast(this, failure, std::nullopt, ToastVariant::error);
    }
}

void InputStreamsPage::summonAddStreamChat()
{
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        scope->floatingComposer().focus(QStringLiteral("Watch the "));
}

} // namespace solmek
