/*
 * Loads the watched subjects into a ListModel, shows them as rows built on demand, and lets a
 * member with the managing permission start or stop watching. A change of the model runs
 * onModelChanged(), which brings the rows, the plus action, the empty view's button and the
 * snapshot in m_context into step. A row's request to stop leads to stopWatching(), which asks
 * first, calls the repository, removes the row and notifies EntityRefreshBus; the bus then comes
 * back through onBus() and the list loads again. Closures that may outlive the page hold it by
 * QPointer.
 */
#include "features/subjects/subjects_page.h"

#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/subjects/subject_row.h"
#include "features/subjects/subjects_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/list_page_cards.h"
#include "kit/list_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "services/chat/floating_composer_session.h"
#include "services/http/dio_exception.h"
#include "services/records/subject_repository.h"
#include "shell/setup_list_page.h"
#include "state/entity_refresh_bus.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"
#include "widgets/removal_confirm.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("SubjectsPage");
const QString kTitle = QStringLiteral("Things I’m watching");
const QString kManageKey = QStringLiteral("subjects_management");
// Ends in a space so that the name of the new subject can follow directly.
const QString kSeed = QStringLiteral("I'd like to start watching ");
const QString kWatchNew = QStringLiteral("Watch something new");
// Names the empty notice, and with "Button" appended it is also how onModelChanged() finds the
// notice's button. Both uses have to keep the same text.
const QString kEmptyName = QStringLiteral("subjectsEmpty");
// The rows keep the width a centred list gave them: the side room beside the padding.
constexpr int kMaxRowWidth = 1280;
constexpr int kSideRoom = 96;

AppScaffold::Inputs scaffoldInputs()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("subjectsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppScaffold::Inputs inputs;
    inputs.title = kTitle;
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// The constructor passes an empty list; onModelChanged() supplies the real items later through
// setItems().
ContextualListInputs<Subject> snapshotInputs(const QList<Subject> &subjects)
{
    ContextualListInputs<Subject> inputs;
    inputs.items = subjects;
    inputs.source = QStringLiteral("subjects.list");
    inputs.moduleId = QStringLiteral("subjects.list");
    inputs.title = QStringLiteral("Things I watch");
    inputs.itemToJson = &subject_texts::describe;
    inputs.envelopeKey = QStringLiteral("subjects");
    inputs.summaryBuilder = &subject_texts::summary;
    inputs.emptySummary = QStringLiteral("Not watching anything yet.");
    return inputs;
}

// The watch list sorted by name; a failure of both reads is the error view's text.
QCoro::Task<ListPage<Subject>> fetchSubjects(ListQuery, QObject *owner)
{
    auto request = SubjectRepository::loadSubjects(owner);
    SubjectListResult result = co_await std::move(request);
    // The thrown text is what reports the failure to the model. A failure that is present but
    // empty still counts as one and gets a general sentence in place of a blank message.
    if (result.failure) {
        const QString failure = result.failure->isEmpty() ? QStringLiteral("Something went wrong.") : *result.failure;
        throw std::runtime_error(failure.toStdString());
    }
    // Comparing in lower case puts "apple" before "Bread", which a plain comparison would reverse.
    // Names that differ only in case keep the order the repository gave them, because the sort is
    // stable.
    std::stable_sort(result.subjects.begin(), result.subjects.end(),
                     [](const Subject &a, const Subject &b) { return a.name.toLower() < b.name.toLower(); });
    ListPage<Subject> page;
    page.items = std::move(result.subjects);
    co_return page;
}

} // namespace

SubjectsPage::SubjectsPage(QWidget *parent) : AppScaffold(scaffoldInputs(), parent)
{
    setObjectName(QStringLiteral("subjectsPage"));
    QWidget *body = AppScaffold::inputs().body;
    // The cast holds because scaffoldInputs() gives the body a QVBoxLayout; another layout type
    // there would break it here.
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    // A row's button goes with the list it stood in: the focus stays on the page.
    new ContentFocusGuard(this, body);
    QPointer<SubjectsPage> guard(this);

    m_model = new ListModel<Subject>(&fetchSubjects, this);
    m_model->setRowKey([](const Subject &subject) { return subject.id; });
    // A pull starts over from the placeholders, as a first load does.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);

    ListPageFrame::Texts texts;
    texts.list = kTitle;
    texts.loading = QStringLiteral("Loading");
    texts.empty = QStringLiteral("Nothing tracked yet");
    texts.error = QStringLiteral("I had trouble loading what you're watching");
    ListPageFrame::Options options = SetupListPage::cardListOptions(kMaxRowWidth, kSideRoom);
    // The same id as the model's row key, so the frame and the model agree on which row is which.
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    // options is a local of this constructor and the closure runs later, so it carries its own
    // copy. The copy is taken here, and settings changed further down do not reach it.
    options.skeleton = [rows = options] {
        return list_page_cards::skeleton(SubjectsStyle::skeletonCount, SubjectsStyle::skeletonLineWidth, rows);
    };
    options.emptyView = [guard, rows = options] {
        list_page_cards::Notice notice;
        notice.glyph = Glyph::eye;
        notice.heading = QStringLiteral("Nothing tracked yet");
        notice.text = QStringLiteral("Type below to start watching a person, organisation, region, or topic.");
        // Shown only to a member who may manage subjects (onModelChanged).
        notice.buttonLabel = QStringLiteral("Start watching");
        notice.onButton = [guard] {
            if (guard)
                guard->summonWatchChat();
        };
        return list_page_cards::notice(notice, kEmptyName, rows);
    };
    options.errorView = list_page_cards::errorView(QStringLiteral("I had trouble loading what you're watching"),
                                                   QStringLiteral("Retry"), QStringLiteral("subjectsError"), options);
    m_frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options);
    m_frame->setObjectName(QStringLiteral("subjectsFrame"));
    m_frame->viewport()->setObjectName(QStringLiteral("subjectsList"));
    m_context = new ContextualListView<Subject>(snapshotInputs({}), m_frame, body);
    column->addWidget(m_context, 1);

    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });
    // The tick is read before connecting, so only changes to the subjects made from now on cause a
    // reload through onBus().
    m_seenTick = EntityRefreshBus::instance()->subjectsTick();
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });
    // Run once by hand before the first load, so the title, the plus action and the empty view's
    // button match the member's rights from the start. It uses m_frame and m_context, so both must
    // exist by now.
    onModelChanged();
    m_model->reload();
}

SubjectsPage::~SubjectsPage() = default;

// Asks for the permission afresh at each call. The rows and the title bar use m_manages instead,
// the answer as of the last onModelChanged().
bool SubjectsPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageKey);
}

SubjectsPage::Shown SubjectsPage::shown() const
{
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return Shown::loading;
    case ListModelBase::State::error: return Shown::error;
    case ListModelBase::State::loaded:
    case ListModelBase::State::empty:
    case ListModelBase::State::loadingMore: break;
    }
    // Loading more counts as a settled state, so the rows stay in view while another page arrives.
    return m_model->count() == 0 ? Shown::empty : Shown::list;
}

QList<SubjectRow *> SubjectsPage::rows() const { return m_frame->builtRowsOf<SubjectRow>(); }

void SubjectsPage::reload() { m_model->reload(); }

void SubjectsPage::onModelChanged()
{
    const bool manages = canManage();
    // Rows built before the member's rights were known are built again with them.
    if (manages != m_manages) {
        m_manages = manages;
        m_frame->viewport()->rebuildVisibleRows();
    }
    syncChrome();
    if (auto *start = m_frame->emptyView()->findChild<QWidget *>(kEmptyName + QStringLiteral("Button")))
        start->setVisible(m_manages);
    const Shown state = shown();
    // While loading or after an error the snapshot keeps its last items, so a reload does not
    // briefly report that nothing is watched.
    if (state == Shown::list || state == Shown::empty)
        m_context->setItems(m_model->loadedRows());
}

void SubjectsPage::onBus()
{
    const int tick = EntityRefreshBus::instance()->subjectsTick();
    // The bus signal alone does not tell whether the subjects changed; an unchanged tick means
    // this notice was about something else.
    if (tick == m_seenTick)
        return;
    m_seenTick = tick;
    // Keeps the rows standing during the load, unlike a pull, which goes back to the placeholders.
    m_model->reloadKeepingRows();
}

void SubjectsPage::syncChrome()
{
    // Model changes are frequent and rights seldom change, so the title bar is set again only when
    // the plus action has to appear or go.
    if (m_chromeManages == m_manages)
        return;
    m_chromeManages = m_manages;
    PageActions actions;
    if (m_manages) {
        QPointer<SubjectsPage> guard(this);
        auto list = std::make_shared<QList<PageActionBuilder>>();
        // The scaffold gets a builder and not a finished button, so the button is made when the
        // builder is called. The closure may outlast the page, hence the guard.
        list->append([guard]() -> QWidget * {
            auto *plus = new GlyphButton(Glyph::plus, kWatchNew);
            plus->setObjectName(QStringLiteral("subjectsWatchNew"));
            plus->setToolTip(kWatchNew);
            QObject::connect(plus, &QAbstractButton::clicked, plus, [guard] {
                if (guard)
                    guard->summonWatchChat();
            });
            return plus;
        });
        actions = list;
    }
    setChrome(kTitle, actions);
}

QWidget *SubjectsPage::buildRow(int index)
{
    // Made in the list's view, where it will stand.
    auto *spaced = new QWidget(m_frame ? m_frame->viewport()->viewport() : nullptr);
    auto *column = new QVBoxLayout(spaced);
    // The gap below the card belongs to the row's own widget, so it is part of the height the list
    // measures.
    column->setContentsMargins(0, 0, 0, SubjectsStyle::rowGap);
    const Subject &subject = m_model->rowAt(index);
    auto *row = new SubjectRow(subject, m_manages, m_expanded.contains(subject.id), spaced);
    column->addWidget(row);
    QPointer<SubjectsPage> guard(this);
    // The id is copied because the model's rows can be replaced while this row stands. The open
    // state is stored by id in m_expanded, from which a rebuilt row gets it back.
    connect(row, &SubjectRow::expandedChanged, this, [guard, spaced, id = subject.id](bool expanded) {
        if (!guard)
            return;
        if (expanded)
            guard->m_expanded.insert(id);
        else
            guard->m_expanded.remove(id);
        VirtualRowViewport *list = guard->m_frame->viewport();
        // The list knows the wrapper, not the SubjectRow inside it, so the lookup uses spaced. A
        // negative index means the wrapper is not among its rows, and there is nothing to measure.
        const int at = list->indexOfRow(spaced);
        if (at >= 0)
            list->remeasureRow(at);
    });
    connect(row, &SubjectRow::moreRequested, this, [guard, row] {
        if (guard)
            guard->showMenu(row);
    });
    connect(row, &SubjectRow::stopRequested, this, [guard, subject = row->subject()] {
        if (guard)
            runDetached(guard->stopWatching(subject), guard.data(), kTag);
    });
    return spaced;
}

// ---- stopping ----

void SubjectsPage::showMenu(SubjectRow *row)
{
    ElegantPopupItem item;
    item.value = 0;
    item.label = QStringLiteral("Stop watching");
    item.icon = Glyph::circleStop;
    item.destructive = true;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = SubjectsStyle::menuWidth;
    QPointer<SubjectsPage> guard(this);
    showElegantPopup(row->moreButton(), {item},
                     std::function<void(const QVariant &)>([guard, subject = row->subject()](const QVariant &value) {
                         if (guard && value.isValid())
                             runDetached(guard->stopWatching(subject), guard.data(), kTag);
                     }),
                     options);
}

// Takes the subject by value because the coroutine runs on after its caller has returned, and
// perhaps after the row and the page are gone. After each co_await the page is reached through
// guard only.
QCoro::Task<void> SubjectsPage::stopWatching(Subject subject)
{
    // The rights are checked again, as they may have changed since the row was built. An id
    // already in m_stopping is turned away, so a second request for the same subject opens no
    // second dialog; each later exit with the page alive takes the id out again.
    if (!canManage() || m_stopping.contains(subject.id))
        co_return;
    QPointer<SubjectsPage> guard(this);
    m_stopping.insert(subject.id);
    auto asking = confirmRemoval(
        this, QStringLiteral("Stop watching \"") + subject.name + QStringLiteral("\"?"),
        QStringLiteral("I'll stop bringing this up in your briefs. You can always start watching again later."),
        QStringLiteral("Stop watching"), QStringLiteral("stopWatchingDialog"));
    const bool confirmed = co_await std::move(asking);
    if (!guard)
        co_return;
    if (!confirmed) {
        m_stopping.remove(subject.id);
        co_return;
    }
    // The stop belongs to the session, not the page: leaving does not cut it.
    auto call = SubjectRepository::stopWatching(subject.id);
    const bool done = co_await std::move(call);
    if (!done) {
        ToastRequest request;
        request.title = QStringLiteral("I couldn't stop watching ") + subject.name + QStringLiteral(".");
        request.variant = ToastVariant::error;
        showToast(guard.data(), request);
        if (guard)
            m_stopping.remove(subject.id);
        co_return;
    }
    // The row goes at once, without waiting for the reload that the notification below sets off.
    // That notification stands outside the check, so other listeners hear of the stop even when
    // this page has been closed.
    if (guard) {
        m_stopping.remove(subject.id);
        m_model->remove(subject.id);
    }
    // Every view of the subjects reloads, this page with them, through the bus.
    EntityRefreshBus::instance()->notifySubjectsChanged();
}

// Does nothing when the page stands under no RootScope, since the composer is reached through it.
void SubjectsPage::summonWatchChat()
{
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        scope->floatingComposer().focus(kSeed);
}

} // namespace solmek
