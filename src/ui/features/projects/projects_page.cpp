/*
 * Shows the projects as a searchable list and carries out the changes picked from a row's menu.
 * The list model is the centre: it fetches, filters through keeps() and signals each change, and
 * showState() then decides which of the controls, the list frame and the error card are visible. A
 * row leads either to openProject() or to openMenu() and on to perform(), which calls the service
 * and reloads the model. Callbacks and coroutines that can outlast the page hold a QPointer to it
 * and test that before touching members.
 */
#include "features/projects/projects_page.h"

#include "features/projects/project_row.h"
#include "features/projects/projects_format.h"
#include "features/projects/projects_parts.h"
#include "features/projects/projects_style.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "services/http/dio_error_text.h"
#include "services/http/dio_exception.h"
#include "services/records/projects_service.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

// The rows, the placeholders, the error card and the empty card share this width and gutter, so
// they line up when one takes the place of another.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
const QString kTag = QStringLiteral("ProjectsPage");
const QString kSomethingWrong = QStringLiteral("Something went wrong.");

// The layout must stay a QVBoxLayout: the constructor casts it back to one to add the controls,
// the frame and the error holder.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("projectsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// The whole list in one answer; a failure of the client carries the message to show.
ListModel<Project>::Fetch projectsFetch()
{
    // The query is ignored, so the search text never reaches the service; the search works on the
    // rows already loaded. An exception other than DioException passes through unchanged.
    return [](ListQuery, QObject *owner) -> QCoro::Task<ListPage<Project>> {
        ListPage<Project> page;
        try {
            auto call = ProjectsService::listProjects(owner);
            page.items = co_await std::move(call);
        } catch (const DioException &e) {
            // The server's own words, never the client's raw status line.
            throw std::runtime_error(dio::serverMessage(e).value_or(kSomethingWrong).toStdString());
        }
        co_return page;
    };
}

// The gap is a margin inside the holder, so the widget handed to the list is the holder and not
// the card. rows() has to look for the ProjectRow inside it for that reason.
QWidget *spaced(QWidget *card, int gap)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, gap);
    column->addWidget(card);
    return holder;
}

// A placeholder card: two blank bars where a name and a line would be.
QWidget *placeholderCard()
{
    const ProjectsStyle style = ProjectsStyle::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(projectsPlaceholderBar(style.skeletonNameWidth, style.skeletonNameHeight, content), 0,
                      Qt::AlignLeft);
    column->addWidget(projectsPlaceholderBar(style.skeletonLineWidth, style.skeletonLineHeight, content), 0,
                      Qt::AlignLeft);
    auto *card =
        new ElegantCard(content, QMargins(style.rowPadding, style.rowPadding, style.rowPadding, style.rowPadding));
    return spaced(card, style.rowGap);
}

char32_t actionGlyph(ProjectsPage::Action action)
{
    // There is no default case, so a compiler can warn when a new action lacks a glyph. The return
    // below serves a value outside the enumeration.
    switch (action) {
    case ProjectsPage::Action::markDone: return Glyph::circleCheck;
    case ProjectsPage::Action::setAside: return Glyph::pause;
    case ProjectsPage::Action::remove: return Glyph::trash2;
    }
    return Glyph::circle;
}

} // namespace

// The base class needs its inputs before this class has members, so a lambda that captures nothing
// builds them and the body is fetched back afterwards. The steps that follow depend on each other:
// the model must exist before buildFrame() passes it on, and the controls, frame and error holder
// before the first showState() sets their visibility.
ProjectsPage::ProjectsPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Projects");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("projects"), QStringLiteral("Projects"),
                  QStringLiteral("Projects are bounded pieces of work with a clear finish line. Deliverables, "
                                 "launches, events. Anything you and I are working toward together that has a done "
                                 "state."),
                  QStringLiteral("What are"), QStringLiteral("Redesign the product page by end of August."));
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("projectsPage"));
    m_body = AppScaffold::inputs().body;
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(buildControls());
    m_model = new ListModel<Project>(projectsFetch(), this);
    // A refresh shows the placeholders until the list is back.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // The page's own state card tells a failed load.
    m_model->leaveFailuresToView();
    // The filter reads m_query at the time it runs, so a new search needs no new filter, just
    // refilter().
    m_model->setRowFilter([this](const Project &project) { return keeps(project); });
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);

    // The holder has the same stretch as the frame. showState() shows one of the two at a time, so
    // the visible one gets the whole height below the controls.
    m_errorHolder = new QWidget(m_body);
    m_errorHolder->setObjectName(QStringLiteral("projectsErrorHolder"));
    auto *errorColumn = new QVBoxLayout(m_errorHolder);
    errorColumn->setContentsMargins(SetupListPage::listPadding());
    m_error = new ProjectsStateCard(
        Glyph::triangleAlert, projectsWarningColor, QStringLiteral("I couldn't load your projects"), kSomethingWrong,
        [this] { refreshProjects(); }, m_errorHolder);
    m_error->setObjectName(QStringLiteral("projectsError"));
    errorColumn->addWidget(new CenteredOnDesktop(m_error, kMaxWidth, kGutter));
    errorColumn->addStretch(1);
    column->addWidget(m_errorHolder, 1);

    // A row's button hides when the list reloads under it: the focus stays on the page.
    new ContentFocusGuard(this, m_body);

    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // The refresh key works while the focus is on the page or one of its children, and not from
    // elsewhere in the window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { refreshProjects(); });
    connect(m_model, &ListModelBase::changed, this, [this] { showState(); });
    // Called once by hand because no change has been signalled yet: without it the error holder
    // would not be hidden at the start. The model is connected before reload(), so the first
    // load's changes are seen.
    showState();
    m_model->reload();
}

ProjectsPage::~ProjectsPage() = default;

QWidget *ProjectsPage::buildControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your projects");
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("projectsControls"));
    m_controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your projects"));
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &text) {
        // The query is stored trimmed and in lower case, as keeps() expects it, and must be set
        // before refilter() runs the filter. " Web " becomes "web" and matches "New Website".
        m_query = text.trimmed().toLower();
        m_model->refilter();
    });
    m_controlsHolder = new QWidget(m_body);
    auto *margins = new QVBoxLayout(m_controlsHolder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    // The controls centre their own card on a wide window.
    margins->addWidget(m_controls);
    return m_controlsHolder;
}

// One view serves two cases, no projects at all and no match for the search. It makes a widget for
// each, and showState() picks the one to show. m_empty and m_noMatch are set together here, so a
// test of m_empty covers both.
QWidget *ProjectsPage::buildEmpty()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("projectsEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(SetupListPage::listPadding());
    m_empty = new ProjectsStateCard(
        Glyph::folderKanban, projectsAccentColor, QStringLiteral("No projects yet"),
        QStringLiteral("Ask me in chat to set up a project for any piece of work you want to track to completion."), {},
        view);
    m_empty->setObjectName(QStringLiteral("projectsEmpty"));
    column->addWidget(new CenteredOnDesktop(m_empty, kMaxWidth, kGutter));
    auto *noMatch = new ElidedText(QStringLiteral("Nothing matches your search."), ProjectsStyle::get().stateText,
                                   AppTheme::txtSecondary, 0, view);
    noMatch->setObjectName(QStringLiteral("projectsNoMatch"));
    noMatch->setAlignment(Qt::AlignHCenter);
    m_noMatch = noMatch;
    column->addWidget(m_noMatch);
    column->addStretch(1);
    return view;
}

ListPageFrame *ProjectsPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Projects");
    texts.loading = QStringLiteral("Loading projects");
    texts.empty = QStringLiteral("No projects yet");
    ListPageFrame::Options options;
    options.padding = SetupListPage::listPadding();
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    // The padding is copied into the lambda because options is a local and the frame may call the
    // lambda after this method has returned.
    options.skeleton = [padding = options.padding]() -> QWidget * {
        auto *list = new CenteredListView(
            placeholderCards, [](QWidget *, int) -> QWidget * { return placeholderCard(); }, padding, kMaxWidth,
            kGutter);
        list->setObjectName(QStringLiteral("projectsSkeleton"));
        return list;
    };
    options.emptyView = [this]() -> QWidget * { return buildEmpty(); };
    // Becomes null when the page is destroyed, so a tap or a menu request that comes later does
    // nothing.
    QPointer<ProjectsPage> guard(this);
    auto *frame = new ListPageFrame(
        m_model,
        [this, guard](int index) -> QWidget * {
            // The callbacks keep this copy, not the index. After a reload the same index may hold
            // another project, and a tap would then open the wrong one.
            const Project project = m_model->rowAt(index);
            auto *row = new ProjectRow(project, [guard, project] {
                if (guard)
                    guard->openProject(project);
            });
            // The row can be captured as a plain pointer because it is the sender and so exists
            // while its signal is handled. Its button becomes the anchor of the menu.
            connect(row, &ProjectRow::manageRequested, this, [guard, project, row] {
                if (guard)
                    guard->openMenu(project, row->manageButton());
            });
            return spaced(row, ProjectsStyle::get().rowGap);
        },
        texts, options, m_body);
    frame->setObjectName(QStringLiteral("projectsContent"));
    frame->viewport()->setObjectName(QStringLiteral("projectsList"));
    return frame;
}

// ---- state ----

QList<ProjectRow *> ProjectsPage::rows() const
{
    QList<ProjectRow *> out;
    // With the error card, the placeholders or the empty view on show there are no project rows to
    // report.
    if (m_frame->isHidden() || m_frame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    // The viewport reports the rows it has built, so the result can be shorter than the model's
    // list.
    for (int index : list->builtRows()) {
        if (auto *row = list->rowWidget(index)->findChild<ProjectRow *>())
            out.append(row);
    }
    return out;
}

void ProjectsPage::showState()
{
    const ListModelBase::State state = m_model->state();
    const bool failed = state == ListModelBase::State::error;
    // While a load runs and after a failure the controls are hidden. loadingMore counts as settled
    // because rows are already on show.
    const bool settled = state == ListModelBase::State::loaded || state == ListModelBase::State::empty ||
                         state == ListModelBase::State::loadingMore;
    // This asks for the loaded rows, not the ones that pass the filter. With three projects and a
    // search that matches none the field stays, so the search can still be cleared; with no
    // projects at all there is nothing to search.
    m_controlsHolder->setVisible(settled && !m_model->loadedRows().isEmpty());
    m_frame->setVisible(!failed);
    m_errorHolder->setVisible(failed);
    if (failed)
        m_error->setBodyText(m_model->failure().isEmpty() ? kSomethingWrong : m_model->failure());
    // The empty view is made by a callback of the frame, so m_empty may not be set yet when this
    // runs. The text given to the frame follows the same choice as the two widgets, so both tell
    // the same reason for the emptiness.
    if (m_empty) {
        const bool none = m_model->loadedRows().isEmpty();
        m_empty->setVisible(none);
        m_noMatch->setVisible(!none);
        m_frame->setEmptyText(none ? QStringLiteral("No projects yet")
                                   : QStringLiteral("Nothing matches your search."));
    }
}

bool ProjectsPage::keeps(const Project &project) const
{
    // Matches the name alone, at any position; the brief is not searched. m_query is already in
    // lower case, so the name has to be lowered too.
    return m_query.isEmpty() || project.name.toLower().contains(m_query);
}

void ProjectsPage::refreshProjects() { m_model->reload(); }

// ---- the menu ----

QList<ProjectsPage::Action> ProjectsPage::actionsFor(const Project &project)
{
    // A project in any other status offers just its removal, so marking done and setting aside
    // start from an active one.
    if (project.status == ProjectStatus::active)
        return {Action::markDone, Action::setAside, Action::remove};
    return {Action::remove};
}

QString ProjectsPage::actionLabel(Action action)
{
    switch (action) {
    case Action::markDone: return QStringLiteral("Mark done");
    case Action::setAside: return QStringLiteral("Set aside");
    case Action::remove: return QStringLiteral("Remove");
    }
    return {};
}

void ProjectsPage::openMenu(const Project &project, QWidget *anchor)
{
    QList<ElegantPopupItem> items;
    for (Action action : actionsFor(project)) {
        ElegantPopupItem item;
        // The action travels as an int inside the variant and is cast back in the callback below.
        // An invalid variant there starts nothing.
        item.value = QVariant::fromValue(int(action));
        item.label = actionLabel(action);
        item.icon = actionGlyph(action);
        item.destructive = action == Action::remove;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = ProjectsStyle::get().menuWidth;
    QPointer<ProjectsPage> guard(this);
    showElegantPopup(anchor, items, std::function<void(const QVariant &)>([guard, project](const QVariant &value) {
                         if (guard && value.isValid())
                             runDetached(guard->perform(project, Action(value.toInt())), guard.data(), kTag);
                     }),
                     options);
}

// The project is taken by value because the coroutine suspends: the row and the menu it came from
// may be gone when it resumes, and a reference would dangle. The page itself is checked through
// guard after each wait.
QCoro::Task<void> ProjectsPage::perform(Project project, Action action)
{
    // A second pick while the first runs would send the same change twice.
    if (m_busy.contains(project.id))
        co_return;
    // Marked before the first wait, so the confirm dialog is covered as well as the call. Each way
    // out with the page still alive must take the id off again, or the project's menu would do
    // nothing from then on. Once the page is gone, so is the set.
    m_busy.insert(project.id);
    QPointer<ProjectsPage> guard(this);
    const QString name = ProjectsFormat::quoted(project);
    if (action == Action::remove) {
        ElegantConfirmOptions confirm;
        confirm.body = QStringLiteral("I'll remove this project. This cannot be undone.");
        confirm.cancelLabel = QStringLiteral("Keep it");
        auto asking = showElegantConfirm(this, QStringLiteral("Remove ") + name + QStringLiteral("?"),
                                         QStringLiteral("Remove"), confirm);
        const std::optional<bool> confirmed = co_await std::move(asking);
        if (!guard)
            co_return;
        // A dialog that closes without an answer gives an empty optional, which also differs from
        // true. Removal goes ahead on an explicit yes and nothing else.
        if (confirmed != true) {
            m_busy.remove(project.id);
            co_return;
        }
    }
    bool ok = false;
    try {
        switch (action) {
        case Action::markDone: {
            auto call = ProjectsService::markDone(project.id);
            co_await std::move(call);
            break;
        }
        case Action::setAside: {
            auto call = ProjectsService::setAside(project.id);
            co_await std::move(call);
            break;
        }
        case Action::remove: {
            auto call = ProjectsService::deleteProject(project.id);
            co_await std::move(call);
            break;
        }
        }
        // Reached when the service call returned without throwing. A thrown std::exception ends in
        // the handler, whatever its cause, and the user gets a general message in place of its
        // text.
        ok = true;
    } catch (const std::exception &) {
        ok = false;
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (!ok)
        showError(guard.data(),
                  action == Action::remove ? QStringLiteral("I couldn't remove that")
                                           : QStringLiteral("I couldn't update that"),
                  QStringLiteral("Please try again."));
    if (!guard)
        co_return;
    // Freed after a failure too, so the user can pick the action again as the message asks.
    m_busy.remove(project.id);
    if (!ok)
        co_return;
    switch (action) {
    case Action::markDone: showSuccess(this, QStringLiteral("Marked done"), name + QStringLiteral(" is done.")); break;
    case Action::setAside:
        showSuccess(this, QStringLiteral("Set aside"),
                    QStringLiteral("I set ") + name + QStringLiteral(" aside. You can bring it back any time."));
        break;
    case Action::remove:
        showSuccess(this, QStringLiteral("Removed"), QStringLiteral("I removed ") + name + QStringLiteral("."));
        break;
    }
    // The rows are not edited in place: the new status, or the missing project, appears with the
    // fresh list. After a failure the method has already returned and the list stays as it is.
    m_model->reload();
}

// ---- navigation ----

void ProjectsPage::openProject(const Project &project)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(project.id);
    if (!segment)
        return;
    // Without a router the tap has no effect. Otherwise a segment of p42 leads to /projects/p42.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/projects/") + *segment);
}

} // namespace solmek
