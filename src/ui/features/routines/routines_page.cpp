/*
 * Shows the routines in a searchable card list and runs the actions picked from a card's menu. The
 * model loads through fetchRoutines, and its changed signal leads to onModelChanged, which shows
 * either the frame or the no-match line while the frame asks buildCard for rows. A card's manage
 * button opens showMenu, whose choice starts run; run awaits the service and then writes the
 * outcome back into the model. showMenu and run share m_busy, keyed by routine id, so this page
 * has one action at a time under way for a routine. run can outlast the page, so it checks a
 * QPointer after its awaits before touching members.
 */
#include "features/routines/routines_page.h"

#include "features/routines/routine_card.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/list_page_cards.h"
#include "kit/list_page_frame.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "services/http/dio_exception.h"
#include "services/records/routines_service.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "widgets/kept_list_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

namespace {

using Action = routine_texts::Action;
constexpr int kSkeletonLine = 300;
constexpr int kSkeletonCards = 5;
// The rows keep the width a centred list gave them: the side room beside the padding.
constexpr int kMaxRowWidth = 1280;
constexpr int kSideRoom = 96;
const QString kTag = QStringLiteral("RoutinesPage");

// Evaluated as the argument of the base constructor, before the page's own members exist, so it is
// a free function and makes the body without a parent. The constructor later fetches the same body
// back and fills its empty column.
AppScaffold::Inputs scaffoldInputs()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("routinesBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Scheduled check-ins");
    inputs.body = body;
    inputs.introCard = new PageIntroCard(
        QStringLiteral("routines"), QStringLiteral("Scheduled check-ins"),
        QStringLiteral("I run these check-ins for you automatically. Pause any of them whenever you want."),
        QStringLiteral("What are"),
        QStringLiteral("Every morning at 7, pull the overnight numbers and flag anything odd."));
    inputs.showBack = true;
    // The list frame brings its own viewport, so the scaffold does not scroll around it.
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

QString quoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

// Brings the whole list as one page. The query argument goes unused, since the search is done on
// the loaded rows by the model's row filter.
QCoro::Task<ListPage<Routine>> fetchRoutines(ListQuery, QObject *owner)
{
    ListPage<Routine> page;
    QString failure;
    // Kept apart from the text because a failure may come with an empty message, and that must
    // still count as a failure.
    bool failed = false;
    try {
        auto request = RoutinesService::listRoutines(owner);
        page.items = co_await std::move(request);
    } catch (const std::exception &e) {
        failed = true;
        failure = failureMessage(e);
    }
    // Thrown again as a plain runtime_error that carries the words for the user, with a general
    // sentence standing in when there are none.
    if (failed)
        throw std::runtime_error((failure.isEmpty() ? QStringLiteral("Something went wrong.") : failure).toStdString());
    co_return page;
}

} // namespace

RoutinesPage::RoutinesPage(QWidget *parent) : RoutinesPage(PollClock::system(), parent) {}

RoutinesPage::RoutinesPage(PollClock &clock, QWidget *parent) : AppScaffold(scaffoldInputs(), parent), m_clock(clock)
{
    setObjectName(QStringLiteral("routinesPage"));
    QWidget *body = AppScaffold::inputs().body;
    // The cast holds because scaffoldInputs gives this body a QVBoxLayout; another layout type
    // there would make it undefined behaviour.
    auto *column = static_cast<QVBoxLayout *>(body->layout());

    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your check-ins");
    m_controls = new ElegantListControls(config, body);
    m_controls->setObjectName(QStringLiteral("routinesControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your check-ins"));
    // m_model is still null when this is connected. The lambda reads it only once the text
    // changes, so nothing may set the search text before the model is made below.
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &text) {
        // Lowered here and compared with lowered names in the filter: typing " Numbers " gives
        // "numbers", which finds "Overnight Numbers". A field holding only spaces counts as no
        // search.
        m_query = text.trimmed().toLower();
        m_model->refilter();
    });
    column->addWidget(m_controls);

    m_noMatch = SetupListPage::noMatchLine(QStringLiteral("routinesNoMatch"), body);
    column->addWidget(m_noMatch, 1);

    m_model = new ListModel<Routine>(&fetchRoutines, this);
    // run finds rows by this same id when it removes or replaces one.
    m_model->setRowKey([](const Routine &routine) { return routine.id; });
    m_model->setRowFilter(
        [this](const Routine &routine) { return m_query.isEmpty() || routine.name.toLower().contains(m_query); });
    // A pull starts over from the placeholders, as a first load does.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);

    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Scheduled check-ins");
    texts.loading = QStringLiteral("Loading");
    texts.empty = QStringLiteral("No check-ins running yet");
    texts.error = QStringLiteral("I couldn't load your check-ins");
    texts.retry = QStringLiteral("Try again");
    ListPageFrame::Options options = SetupListPage::cardListOptions(kMaxRowWidth, kSideRoom);
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    // Takes a copy of the options as they stand here, with the row key but not yet this skeleton.
    // Anything set on options further down does not reach the copy.
    options.skeleton = [rows = options] { return list_page_cards::skeleton(kSkeletonCards, kSkeletonLine, rows); };
    options.emptyView = [rows = options] {
        list_page_cards::Notice notice;
        notice.glyph = Glyph::calendarClock;
        notice.heading = QStringLiteral("No check-ins running yet");
        notice.text = QStringLiteral("Ask me in chat to run something on a schedule and it will show up here.");
        return list_page_cards::notice(notice, QStringLiteral("routinesEmpty"), rows);
    };
    options.errorView =
        list_page_cards::errorView(QStringLiteral("I couldn't load your check-ins"), QStringLiteral("Try again"),
                                   QStringLiteral("routinesError"), options);
    // buildCard allows for being called while this constructor is still running, when m_frame is
    // null, and then makes the row without a parent.
    m_frame = new ListPageFrame(
        m_model, [this](int index) { return buildCard(index); }, texts, options, body);
    m_frame->setObjectName(QStringLiteral("routinesFrame"));
    m_frame->viewport()->setObjectName(QStringLiteral("routinesList"));
    column->addWidget(m_frame, 1);

    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });
    // Connecting does not replay earlier signals, so the visibility for the model's starting state
    // is set by hand. The connection stands before reload so that the changes of the first load
    // are heard.
    onModelChanged();
    m_model->reload();
}

RoutinesPage::~RoutinesPage() = default;

// Once a load has succeeded, the answer rests on the loaded rows and not on the filtered ones.
// With 3 routines loaded and a search that matches 0, this still says list, which keeps the search
// field on screen so the text can be changed.
RoutinesPage::Shown RoutinesPage::shown() const
{
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return Shown::loading;
    case ListModelBase::State::error: return Shown::error;
    case ListModelBase::State::loaded:
    case ListModelBase::State::empty:
    case ListModelBase::State::loadingMore: break;
    }
    return m_model->loadedRows().isEmpty() ? Shown::empty : Shown::list;
}

QList<RoutineCard *> RoutinesPage::cards() const
{
    // isHidden reads the frame's own flag and not its parents', so this works before the page
    // itself is on screen.
    if (m_frame->isHidden())
        return {};
    return m_frame->builtRowsOf<RoutineCard>();
}

QLabel *RoutinesPage::noMatchLine() const { return m_noMatch->isHidden() ? nullptr : m_noMatch; }

void RoutinesPage::reload() { m_model->reload(); }

// Runs after each model change, a new search included. The query is kept while the controls are
// hidden, so a search typed before a reload still filters the rows that come back.
void RoutinesPage::onModelChanged()
{
    const Shown state = shown();
    m_controls->setVisible(state == Shown::list);
    // A search that keeps none of the loaded routines says so in place of the list.
    const bool noMatch = state == Shown::list && m_model->count() == 0;
    m_noMatch->setVisible(noMatch);
    // The frame has its own loading, empty and error views, so it gives way only to the no-match
    // line.
    m_frame->setVisible(!noMatch);
}

// Builds the row for one index of the filtered list. The clock is read at each build, so cards
// built at different moments may be given different times.
QWidget *RoutinesPage::buildCard(int index)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs());
    // Made in the list's view, where it will stand.
    auto *spaced = new QWidget(m_frame ? m_frame->viewport()->viewport() : nullptr);
    auto *column = new QVBoxLayout(spaced);
    // The gap between cards is part of the row, as a bottom margin under the card.
    column->setContentsMargins(0, 0, 0, KeptListStyle::cardGap);
    auto *card = new RoutineCard(m_model->rowAt(index), now, spaced);
    column->addWidget(card);
    QPointer<RoutinesPage> guard(this);
    // The card is the sender, so the plain pointer is valid while its signal is being delivered.
    connect(card, &RoutineCard::manageRequested, this, [guard, card] {
        if (guard)
            guard->showMenu(card);
    });
    return spaced;
}

// ---- actions ----

void RoutinesPage::showMenu(RoutineCard *card)
{
    // A copy, because the choice arrives later and the card may have been rebuilt or removed by
    // then.
    const Routine routine = card->routine();
    // While a row's action runs its menu stays shut: a second "Run now" would run it twice.
    if (m_busy.contains(routine.id))
        return;
    QList<ElegantPopupItem> items;
    for (Action action : routine_texts::menuActions(routine.status)) {
        ElegantPopupItem item;
        // The action travels through the menu as an int and is cast back in run, so both sides
        // must keep to the same enum.
        item.value = int(action);
        item.label = routine_texts::actionLabel(action);
        item.destructive = action == Action::remove;
        switch (action) {
        case Action::pause: item.icon = Glyph::pause; break;
        case Action::resume: item.icon = Glyph::play; break;
        case Action::runNow: item.icon = Glyph::zap; break;
        case Action::remove: item.icon = Glyph::trash2; break;
        }
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    QPointer<RoutinesPage> guard(this);
    showElegantPopup(card->manageButton(), items,
                     std::function<void(const QVariant &)>([guard, routine](const QVariant &value) {
                         // An invalid value starts nothing.
                         if (guard && value.isValid())
                             runDetached(guard->run(routine, value.toInt()), guard.data(), kTag);
                     }),
                     options);
}

// The routine is taken by value so that it lives in the coroutine's frame; a reference could
// dangle after the first await.
QCoro::Task<void> RoutinesPage::run(Routine routine, int action)
{
    // Checked again here because the menu may have been opened before another action on the same
    // routine began. No await stands between this test and the insert, so two calls on the same
    // thread cannot both pass.
    if (m_busy.contains(routine.id))
        co_return;
    QPointer<RoutinesPage> guard(this);
    const QString id = routine.id;
    m_busy.insert(id);
    QString title;
    QString words;
    QString failure;
    bool done = false;
    // What the server answered of the routine after a pause or resume.
    std::optional<Routine> stored;
    // The changes belong to the session, not the page: leaving does not cut them.
    try {
        switch (Action(action)) {
        case Action::pause: {
            title = QStringLiteral("Paused");
            words = QStringLiteral("I paused");
            failure = QStringLiteral("I couldn't pause that");
            auto call = RoutinesService::pause(id);
            stored = co_await std::move(call);
            done = true;
            break;
        }
        case Action::resume: {
            title = QStringLiteral("Resumed");
            words = QStringLiteral("I resumed");
            failure = QStringLiteral("I couldn't resume that");
            auto call = RoutinesService::resume(id);
            stored = co_await std::move(call);
            done = true;
            break;
        }
        case Action::runNow: {
            title = QStringLiteral("Running now");
            words = QStringLiteral("I ran");
            failure = QStringLiteral("I couldn't run that");
            auto call = RoutinesService::trigger(id);
            // This call can answer false without throwing, and that leads to the same error toast
            // as an exception. Pause and resume count as done as soon as their await returns.
            done = co_await std::move(call);
            break;
        }
        case Action::remove: {
            title = QStringLiteral("Removed");
            words = QStringLiteral("I removed");
            failure = QStringLiteral("I couldn't remove that");
            ElegantConfirmOptions options;
            options.body =
                QStringLiteral("I'll stop running this check-in. You can ask me to set it up again any time.");
            options.cancelLabel = QStringLiteral("Keep it");
            auto asking =
                showElegantConfirm(this, QStringLiteral("Remove ") + quoted(routine.name) + QStringLiteral("?"),
                                   QStringLiteral("Remove"), options);
            const std::optional<bool> confirmed = co_await std::move(asking);
            // If the page goes away while the question is open, nothing is sent. After an answer
            // of yes, the removal goes on without the page.
            if (!guard)
                co_return;
            // No answer and a "no" both end here. The id has to be released, or this routine's
            // menu would stay shut for as long as the page lives.
            if (confirmed != true) {
                m_busy.remove(id);
                co_return;
            }
            auto call = RoutinesService::remove(id);
            done = co_await std::move(call);
            break;
        }
        }
    } catch (const std::exception &) {
        // Logged by the service; the toast below tells the user.
        done = false;
    }
    if (!done) {
        // Called before the guard is tested, with a null pointer if the page has gone.
        showError(guard.data(), failure, QStringLiteral("Please try again."));
        if (guard)
            m_busy.remove(id);
        co_return;
    }
    showSuccess(guard.data(), title, words + QStringLiteral(" ") + quoted(routine.name) + QStringLiteral("."));
    if (!guard)
        co_return;
    // Nothing is awaited from here on, so the guard test above holds to the end.
    m_busy.remove(id);
    // Only pause and resume fill stored. An answer with a different id is not written into the
    // list; it falls through to the refetch, as a run does.
    if (Action(action) == Action::remove)
        m_model->remove(id);
    else if (stored && stored->id == id)
        m_model->upsert(*stored);
    else
        m_model->reloadKeepingRows(); // a run moves its last run; an empty answer tells nothing
}

} // namespace solmek
