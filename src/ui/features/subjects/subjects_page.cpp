#include "features/subjects/subjects_page.h"

#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/subjects/subject_row.h"
#include "features/subjects/subjects_style.h"
#include "kit/centered_list_view.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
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
#include "widgets/kept_list_states.h"
#include "widgets/removal_confirm.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("SubjectsPage");
const QString kTitle = QStringLiteral("Things I’m watching");
const QString kManageKey = QStringLiteral("subjects_management");
const QString kSeed = QStringLiteral("I'd like to start watching ");
const QString kWatchNew = QStringLiteral("Watch something new");

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("subjectsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = kTitle;
    inputs.body = makeBody();
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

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

} // namespace

SubjectsPage::SubjectsPage(QWidget *parent) : AppScaffold(scaffoldInputs(), parent)
{
    setObjectName(QStringLiteral("subjectsPage"));
    m_body = AppScaffold::inputs().body;
    m_column = static_cast<QVBoxLayout *>(m_body->layout());
    // A row's button goes with the list it stood in: the focus stays on the page.
    new ContentFocusGuard(this, m_body);
    m_seenTick = EntityRefreshBus::instance()->subjectsTick();
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });
    reload();
}

SubjectsPage::~SubjectsPage() = default;

bool SubjectsPage::canManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManageKey);
}

SubjectsPage::Shown SubjectsPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    return m_subjects.isEmpty() ? Shown::empty : Shown::list;
}

QList<SubjectRow *> SubjectsPage::rows() const
{
    return m_content ? m_content->findChildren<SubjectRow *>() : QList<SubjectRow *>{};
}

// ---- loading ----

void SubjectsPage::reload() { runDetached(load(), this, kTag); }

QCoro::Task<void> SubjectsPage::load()
{
    QPointer<SubjectsPage> guard(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    rebuildContent();
    try {
        auto request = SubjectRepository::loadSubjects(this);
        SubjectListResult result = co_await std::move(request);
        if (!guard || generation != m_loadGeneration)
            co_return;
        if (result.failure) {
            m_subjects.clear();
            m_error = *result.failure;
        } else {
            std::stable_sort(result.subjects.begin(), result.subjects.end(),
                             [](const Subject &a, const Subject &b) { return a.name.toLower() < b.name.toLower(); });
            m_subjects = result.subjects;
        }
    } catch (const std::exception &e) {
        if (!guard || generation != m_loadGeneration)
            co_return;
        m_error = failureMessage(e);
    }
    m_loading = false;
    rebuildContent();
}

void SubjectsPage::onBus()
{
    const int tick = EntityRefreshBus::instance()->subjectsTick();
    if (tick == m_seenTick)
        return;
    m_seenTick = tick;
    reload();
}

// ---- content ----

void SubjectsPage::syncChrome()
{
    const bool manages = canManage();
    if (m_chromeManages == manages)
        return;
    m_chromeManages = manages;
    PageActions actions;
    if (manages) {
        QPointer<SubjectsPage> guard(this);
        auto list = std::make_shared<QList<PageActionBuilder>>();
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

void SubjectsPage::rebuildContent()
{
    syncChrome();
    FocusKeeper keep(this, m_body);
    if (m_content) {
        m_column->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = nullptr;
    m_refreshArea = nullptr;
    QPointer<SubjectsPage> guard(this);
    switch (shown()) {
    case Shown::loading:
        m_content = kept_list::skeletonList(SubjectsStyle::skeletonCount, SubjectsStyle::skeletonLineWidth);
        break;
    case Shown::error: {
        kept_list::Notice notice;
        notice.glyph = Glyph::alertTriangle;
        notice.warning = true;
        notice.heading = QStringLiteral("I had trouble loading what you're watching");
        notice.text = m_error->isEmpty() ? QStringLiteral("Something went wrong.") : *m_error;
        notice.buttonLabel = QStringLiteral("Retry");
        notice.onButton = [guard] {
            if (guard)
                guard->reload();
        };
        m_content = kept_list::noticeList(notice, QStringLiteral("subjectsError"));
        break;
    }
    case Shown::empty: {
        kept_list::Notice notice;
        notice.glyph = Glyph::eye;
        notice.heading = QStringLiteral("Nothing tracked yet");
        notice.text = QStringLiteral("Type below to start watching a person, organisation, region, or topic.");
        if (canManage()) {
            notice.buttonLabel = QStringLiteral("Start watching");
            notice.onButton = [guard] {
                if (guard)
                    guard->summonWatchChat();
            };
        }
        m_content = new ContextualListView<Subject>(snapshotInputs(m_subjects),
                                                    kept_list::noticeList(notice, QStringLiteral("subjectsEmpty")));
        break;
    }
    case Shown::list: m_content = new ContextualListView<Subject>(snapshotInputs(m_subjects), buildList()); break;
    }
    m_content->setParent(m_body);
    m_column->addWidget(m_content, 1);
    m_content->show();
}

QWidget *SubjectsPage::buildList()
{
    const QList<Subject> subjects = m_subjects;
    const bool manages = canManage();
    QPointer<SubjectsPage> guard(this);
    auto *list = new CenteredListView(
        int(subjects.size()),
        [guard, subjects, manages](QWidget *, int index) -> QWidget * {
            auto *row = new SubjectRow(subjects.at(index), manages);
            if (guard) {
                connect(row, &SubjectRow::moreRequested, guard.data(), [guard, row] {
                    if (guard)
                        guard->showMenu(row);
                });
                connect(row, &SubjectRow::stopRequested, guard.data(), [guard, subject = row->subject()] {
                    if (guard)
                        runDetached(guard->stopWatching(subject), guard.data(), kTag);
                });
            }
            auto *spaced = new QWidget;
            auto *column = new QVBoxLayout(spaced);
            column->setContentsMargins(0, 0, 0, index + 1 < subjects.size() ? SubjectsStyle::rowGap : 0);
            column->addWidget(row);
            return spaced;
        },
        SetupListPage::listPadding());
    list->setObjectName(QStringLiteral("subjectsList"));
    list->setAccessibleName(kTitle);
    m_refreshArea = new PullToRefreshArea(list, [guard]() -> QCoro::Task<void> {
        if (!guard)
            co_return;
        auto loading = guard->load();
        co_await std::move(loading);
    });
    return m_refreshArea;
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

QCoro::Task<void> SubjectsPage::stopWatching(Subject subject)
{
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
    auto call = SubjectRepository::stopWatching(this, subject.id);
    const bool done = co_await std::move(call);
    if (!guard)
        co_return;
    m_stopping.remove(subject.id);
    if (!done) {
        ToastRequest request;
        request.title = QStringLiteral("I couldn't stop watching ") + subject.name + QStringLiteral(".");
        request.variant = ToastVariant::error;
        showToast(this, request);
        co_return;
    }
    m_subjects.erase(std::remove_if(m_subjects.begin(), m_subjects.end(),
                                    [&subject](const Subject &s) { return s.id == subject.id; }),
                     m_subjects.end());
    rebuildContent();
    // Every view of the subjects reloads, this page with them, through the bus.
    EntityRefreshBus::instance()->notifySubjectsChanged();
}

void SubjectsPage::summonWatchChat()
{
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        scope->floatingComposer().focus(kSeed);
}

} // namespace solmek
