#include "features/routines/routines_page.h"

#include "features/routines/routine_card.h"
#include "kit/centered_list_view.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "platform/poll_clock.h"
#include "services/http/dio_exception.h"
#include "services/records/routines_service.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/kept_list_states.h"
#include "widgets/kept_list_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Action = routine_texts::Action;
constexpr int kSkeletonLine = 300;
const QString kTag = QStringLiteral("RoutinesPage");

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
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

QString quoted(const QString &name) { return QStringLiteral("\"") + name + QStringLiteral("\""); }

} // namespace

RoutinesPage::RoutinesPage(QWidget *parent) : RoutinesPage(PollClock::system(), parent) {}

RoutinesPage::RoutinesPage(PollClock &clock, QWidget *parent) : AppScaffold(scaffoldInputs(), parent), m_clock(clock)
{
    setObjectName(QStringLiteral("routinesPage"));
    m_body = AppScaffold::inputs().body;
    m_column = static_cast<QVBoxLayout *>(m_body->layout());

    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your check-ins");
    m_controls = new ElegantListControls(config, m_body);
    m_controls->setObjectName(QStringLiteral("routinesControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your check-ins"));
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
    reload();
}

RoutinesPage::~RoutinesPage() = default;

RoutinesPage::Shown RoutinesPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    return m_routines.isEmpty() ? Shown::empty : Shown::list;
}

QList<Routine> RoutinesPage::displayedRoutines() const
{
    const QString query = m_query.trimmed().toLower();
    if (query.isEmpty())
        return m_routines;
    QList<Routine> out;
    for (const Routine &routine : m_routines) {
        if (routine.name.toLower().contains(query))
            out.append(routine);
    }
    return out;
}

QList<RoutineCard *> RoutinesPage::cards() const
{
    return m_content ? m_content->findChildren<RoutineCard *>() : QList<RoutineCard *>{};
}

// ---- loading ----

void RoutinesPage::reload() { runDetached(load(), this, kTag); }

QCoro::Task<void> RoutinesPage::load()
{
    QPointer<RoutinesPage> guard(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    rebuildContent();
    try {
        auto request = RoutinesService::listRoutines(this);
        const QList<Routine> routines = co_await std::move(request);
        if (!guard || generation != m_loadGeneration)
            co_return;
        m_routines = routines;
    } catch (const std::exception &e) {
        if (!guard || generation != m_loadGeneration)
            co_return;
        const QString message = failureMessage(e);
        m_error = message.isEmpty() ? QStringLiteral("Something went wrong.") : message;
    }
    m_loading = false;
    rebuildContent();
}

// ---- content ----

void RoutinesPage::rebuildContent()
{
    FocusKeeper keep(this, m_slot);
    if (m_content) {
        m_slotLayout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = nullptr;
    m_noMatch = nullptr;
    const Shown state = shown();
    m_controls->setVisible(state == Shown::list);
    QPointer<RoutinesPage> guard(this);
    switch (state) {
    case Shown::loading: m_content = kept_list::skeletonList(KeptListStyle::skeletonCount, kSkeletonLine); break;
    case Shown::error: {
        kept_list::Notice notice;
        notice.glyph = Glyph::alertTriangle;
        notice.warning = true;
        notice.heading = QStringLiteral("I couldn't load your check-ins");
        notice.text = m_error->isEmpty() ? QStringLiteral("Something went wrong.") : *m_error;
        notice.buttonLabel = QStringLiteral("Try again");
        notice.onButton = [guard] {
            if (guard)
                guard->reload();
        };
        m_content = kept_list::noticeList(notice, QStringLiteral("routinesError"));
        break;
    }
    case Shown::empty: {
        kept_list::Notice notice;
        notice.glyph = Glyph::calendarClock;
        notice.heading = QStringLiteral("No check-ins running yet");
        notice.text = QStringLiteral("Ask me in chat to run something on a schedule and it will show up here.");
        m_content = kept_list::noticeList(notice, QStringLiteral("routinesEmpty"));
        break;
    }
    case Shown::list: m_content = buildList(); break;
    }
    m_content->setParent(m_slot);
    m_slotLayout->addWidget(m_content, 1);
    m_content->show();
}

QWidget *RoutinesPage::buildList()
{
    const QList<Routine> displayed = displayedRoutines();
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    if (displayed.isEmpty()) {
        m_noMatch = new QLabel(QStringLiteral("Nothing matches your search."), holder);
        m_noMatch->setObjectName(QStringLiteral("routinesNoMatch"));
        m_noMatch->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_noMatch->setContentsMargins(SetupListPage::listPadding());
        layout->addWidget(m_noMatch, 1);
        return holder;
    }
    QPointer<RoutinesPage> guard(this);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs());
    auto *list = new CenteredListView(
        int(displayed.size()),
        [guard, displayed, now](QWidget *, int index) -> QWidget * {
            auto *card = new RoutineCard(displayed.at(index), now);
            if (guard) {
                connect(card, &RoutineCard::manageRequested, guard.data(), [guard, card] {
                    if (guard)
                        guard->showMenu(card);
                });
            }
            auto *spaced = new QWidget;
            auto *column = new QVBoxLayout(spaced);
            column->setContentsMargins(0, 0, 0, index + 1 < displayed.size() ? KeptListStyle::cardGap : 0);
            column->addWidget(card);
            return spaced;
        },
        SetupListPage::listPadding());
    list->setObjectName(QStringLiteral("routinesList"));
    auto *refresh = new PullToRefreshArea(list, [guard]() -> QCoro::Task<void> {
        if (!guard)
            co_return;
        auto loading = guard->load();
        co_await std::move(loading);
    });
    layout->addWidget(refresh, 1);
    return holder;
}

// ---- actions ----

void RoutinesPage::showMenu(RoutineCard *card)
{
    const Routine routine = card->routine();
    // While a row's action runs its menu stays shut: a second "Run now" would run it twice.
    if (m_busy.contains(routine.id))
        return;
    QList<ElegantPopupItem> items;
    for (Action action : routine_texts::menuActions(routine.status)) {
        ElegantPopupItem item;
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
                         if (guard && value.isValid())
                             runDetached(guard->run(routine, value.toInt()), guard.data(), kTag);
                     }),
                     options);
}

QCoro::Task<void> RoutinesPage::run(Routine routine, int action)
{
    if (m_busy.contains(routine.id))
        co_return;
    QPointer<RoutinesPage> guard(this);
    const QString id = routine.id;
    m_busy.insert(id);
    QString title;
    QString words;
    QString failure;
    bool done = false;
    try {
        switch (Action(action)) {
        case Action::pause: {
            title = QStringLiteral("Paused");
            words = QStringLiteral("I paused");
            failure = QStringLiteral("I couldn't pause that");
            auto call = RoutinesService::pause(this, id);
            co_await std::move(call);
            done = true;
            break;
        }
        case Action::resume: {
            title = QStringLiteral("Resumed");
            words = QStringLiteral("I resumed");
            failure = QStringLiteral("I couldn't resume that");
            auto call = RoutinesService::resume(this, id);
            co_await std::move(call);
            done = true;
            break;
        }
        case Action::runNow: {
            title = QStringLiteral("Running now");
            words = QStringLiteral("I ran");
            failure = QStringLiteral("I couldn't run that");
            auto call = RoutinesService::trigger(this, id);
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
            if (!guard)
                co_return;
            if (confirmed != true) {
                m_busy.remove(id);
                co_return;
            }
            auto call = RoutinesService::remove(this, id);
            done = co_await std::move(call);
            break;
        }
        }
    } catch (const std::exception &) {
        // Logged by the service; the toast below tells the user.
        done = false;
    }
    if (!guard)
        co_return;
    if (!done) {
        m_busy.remove(id);
        showError(this, failure, QStringLiteral("Please try again."));
        co_return;
    }
    showSuccess(this, title, words + QStringLiteral(" ") + quoted(routine.name) + QStringLiteral("."));
    auto reloading = load();
    co_await std::move(reloading);
    if (guard)
        m_busy.remove(id);
}

} // namespace solmek
