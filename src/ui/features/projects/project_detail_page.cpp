/*
 * Shows one project as a header card, its linked items grouped by kind, and its files. load()
 * starts three requests under one generation number; each coroutine stores its own part and calls
 * show(), which picks the skeleton, the error card or the content. Only the project request
 * decides between those views, while the other two leave placeholder bars in their own sections
 * until they settle. Results of an earlier generation are dropped, and a failed request keeps the
 * data that was there before.
 */
#include "features/projects/project_detail_page.h"

#include "features/projects/projects_format.h"
#include "features/projects/projects_parts.h"
#include "features/projects/projects_style.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "platform/router/url_router.h"
#include "services/http/dio_exception.h"
#include "services/records/projects_service.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

constexpr int kSkeletonBlocks = 3;
constexpr int kMemberBars = 3;
const QString kTag = QStringLiteral("ProjectDetailPage");

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("projectBody"));
    return body;
}

// Matches the kind exactly, case included; a kind not listed gets the plain dot, so a new one
// still shows.
char32_t kindGlyph(const QString &kind)
{
    if (kind == QLatin1String("note"))
        return Glyph::stickyNote;
    if (kind == QLatin1String("routine"))
        return Glyph::calendarClock;
    if (kind == QLatin1String("sequence"))
        return Glyph::workflow;
    if (kind == QLatin1String("subject"))
        return Glyph::binoculars;
    if (kind == QLatin1String("task"))
        return Glyph::squareCheck;
    return Glyph::circleDot;
}

// The layout is installed on `widget`, which must not have one yet, and is owned by it. The
// margins start at 0, and callers that need the page's padding set it afterwards.
QVBoxLayout *columnOf(QWidget *widget, int spacing)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// A card with an icon, a name on one line and, when given, a small note; pressed when `onTap`
// is given, read otherwise.
ElegantCard *itemCard(char32_t glyph, const QString &name, const std::optional<QString> &note,
                      const QString &objectName, std::function<void()> onTap = {})
{
    // The name and note take `objectName` as a prefix, so "projectMember" gives
    // "projectMemberName" and "projectMemberRole". With a name "Launch plan" and a note "Draft",
    // the card's accessible name is "Launch plan, Draft".
    const ProjectsStyle style = ProjectsStyle::get();
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space12);
    line->addWidget(new ProjectGlyph(glyph, style.itemIcon, AppTheme::txtSecondary, content), 0, Qt::AlignVCenter);
    auto *nameText = new ElidedText(name, style.itemName, AppTheme::txtPrimary, 1, content);
    nameText->setObjectName(objectName + QStringLiteral("Name"));
    line->addWidget(nameText, 1);
    if (note) {
        auto *noteText = new ElidedText(*note, style.itemRole, AppTheme::txtTertiary, 1, content);
        noteText->setObjectName(objectName + QStringLiteral("Role"));
        line->addWidget(noteText, 0, Qt::AlignVCenter);
    }
    const int pad = AppTheme::space12;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(objectName);
    card->setAccessibleName(note ? name + QStringLiteral(", ") + *note : name);
    if (onTap)
        card->setOnTap(std::move(onTap));
    return card;
}

// The error card always gets a sentence, even when the exception carries no message of its own.
QString failureText(const std::exception &e)
{
    const QString text = failureMessage(e);
    return text.isEmpty() ? QStringLiteral("Something went wrong.") : text;
}

} // namespace

// Builds the three views once and stacks them; later changes only switch between them or refill
// m_content. The body is created inside the base class's argument, before this page's members
// exist, and fetched back from inputs() below.
ProjectDetailPage::ProjectDetailPage(const QString &id, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Project");
              inputs.body = makeBody();
              inputs.showBack = true;
              // The content view brings its own scroll area, so the scaffold must not add another
              // around the stack.
              inputs.scrollable = false;
              return inputs;
          }(),
          parent),
      m_id(id),
      m_shownTitle(QStringLiteral("Project"))
{
    setObjectName(QStringLiteral("projectDetailPage"));
    setProperty("id", id);
    const ProjectsStyle style = ProjectsStyle::get();
    QWidget *body = AppScaffold::inputs().body;
    m_stack = new QStackedLayout(body);

    m_skeleton = new QWidget;
    m_skeleton->setObjectName(QStringLiteral("projectSkeleton"));
    m_skeleton->setAccessibleName(QStringLiteral("Loading project"));
    {
        auto *column = columnOf(m_skeleton, AppTheme::space12);
        column->setContentsMargins(SetupListPage::listPadding());
        for (int i = 0; i < kSkeletonBlocks; ++i)
            column->addWidget(projectsPlaceholderBar(0, style.detailBlock, m_skeleton));
        column->addStretch(1);
    }
    // Has to be the first view added: show() selects the skeleton by index 0, the other two by
    // pointer.
    m_stack->addWidget(m_skeleton);

    m_errorView = new QWidget;
    m_errorView->setObjectName(QStringLiteral("projectErrorView"));
    {
        auto *column = columnOf(m_errorView, 0);
        column->setContentsMargins(SetupListPage::listPadding());
        m_errorCard = new ProjectsStateCard(
            Glyph::triangleAlert, projectsWarningColor, QStringLiteral("I couldn't load this project"),
            QStringLiteral("Something went wrong."), [this] { refreshProject(); }, m_errorView);
        m_errorCard->setObjectName(QStringLiteral("projectError"));
        column->addWidget(m_errorCard);
        column->addStretch(1);
    }
    m_stack->addWidget(m_errorView);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("projectContentScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("projectContent"));
    columnOf(m_content, 0)->setContentsMargins(SetupListPage::listPadding());
    m_scroll->setWidget(m_content);
    m_stack->addWidget(m_scroll);
    // A pressed "Try again" hides with its view: the focus stays on the page.
    new ContentFocusGuard(this, body);

    // The callback reads the members each time it is called, so it reports the state of that
    // moment. Before a project has arrived it reports nothing. With the project and two members in
    // but the context still on its way, linkedItems is 2 and "files" is absent, which differs from
    // a known count of 0.
    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("projects.detail"), [this]() -> std::optional<QJsonObject> {
            if (!m_project)
                return std::nullopt;
            QJsonObject json{{QStringLiteral("id"), m_project->id},
                             {QStringLiteral("name"), m_project->name},
                             {QStringLiteral("status"), projectStatusLabel(m_project->status)}};
            if (m_project->brief && !m_project->brief->trimmed().isEmpty())
                json.insert(QStringLiteral("brief"), m_project->brief->trimmed());
            if (m_project->targetDate)
                json.insert(QStringLiteral("targetDate"), *m_project->targetDate);
            json.insert(QStringLiteral("linkedItems"), int(m_members.size()));
            if (m_context)
                json.insert(QStringLiteral("files"), int(m_context->files.size()));
            return json;
        });

    // A click anywhere on the page takes the focus, so F5 reaches its refresh.
    setFocusPolicy(Qt::ClickFocus);
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // The default context, Qt::WindowShortcut, would also take the key while the focus is
    // elsewhere in the window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { refreshProject(); });
    // Last, because load() calls show(), which needs the stack and its views in place.
    load();
}

ProjectDetailPage::~ProjectDetailPage() = default;

void ProjectDetailPage::refreshProject() { load(); }

// ---- loading ----

void ProjectDetailPage::load()
{
    // Everything already running now belongs to an older generation. If F5 comes while generation
    // 1 is waiting, this becomes 2, and the late answers to 1 return without touching the data or
    // the loading flags, which generation 2 clears itself.
    const quint64 generation = ++m_generation;
    // The flags are set before the coroutines are called, since a QCoro task runs at once up to
    // its first suspension. m_project, m_members and m_context are kept, so a failed reload can
    // fall back on them.
    m_loading = true;
    m_membersLoading = true;
    m_contextLoading = true;
    m_error.reset();
    show();
    // Started together, each lands on its own part of the state.
    runDetached(loadProject(generation), this, kTag);
    runDetached(loadMembers(generation), this, kTag);
    runDetached(loadContext(generation), this, kTag);
}

QCoro::Task<void> ProjectDetailPage::loadProject(quint64 generation)
{
    QPointer<ProjectDetailPage> guard(this);
    std::optional<Project> project;
    std::optional<QString> error;
    try {
        auto call = ProjectsService::getProject(this, m_id);
        project = co_await std::move(call);
    } catch (const std::exception &e) {
        error = failureText(e);
    }
    // The guard comes first: m_generation can be read only while the page exists.
    if (!guard || generation != m_generation)
        co_return;
    // On failure m_project keeps its last value, so the title and the screen context still
    // describe that project behind the error card.
    if (error)
        m_error = error;
    else
        m_project = project;
    // Clearing this flag lets show() leave the skeleton, whether or not the members and the
    // context have arrived.
    m_loading = false;
    show();
}

QCoro::Task<void> ProjectDetailPage::loadMembers(quint64 generation)
{
    QPointer<ProjectDetailPage> guard(this);
    QList<ProjectMember> members;
    bool arrived = false;
    try {
        auto call = ProjectsService::listMembers(this, m_id);
        members = co_await std::move(call);
        arrived = true;
    } catch (const std::exception &) {
        // What was shown stays, without an error.
    }
    if (!guard || generation != m_generation)
        co_return;
    // The flag tells success, not the list: an empty answer is valid and clears the old items,
    // while a failure leaves them.
    if (arrived)
        m_members = members;
    m_membersLoading = false;
    show();
}

QCoro::Task<void> ProjectDetailPage::loadContext(quint64 generation)
{
    QPointer<ProjectDetailPage> guard(this);
    std::optional<ProjectContext> context;
    bool arrived = false;
    try {
        auto call = ProjectsService::getContext(this, m_id);
        context = co_await std::move(call);
        arrived = true;
    } catch (const std::exception &) {
        // What was shown stays, without an error.
    }
    if (!guard || generation != m_generation)
        co_return;
    // As with the members, an answer replaces the old context even if it has no files, and a
    // failure does not.
    if (arrived)
        m_context = context;
    m_contextLoading = false;
    show();
}

// ---- what shows ----

void ProjectDetailPage::show()
{
    // Hides QWidget::show(): called on this class it chooses a view and does not make the page
    // visible. It runs after each change of state, so it has to work with whatever parts have
    // arrived. If the members come before the project, m_loading is still true and they are only
    // stored; the content is first built when the project lands.
    const QString title = m_project && !m_project->name.isEmpty() ? m_project->name : QStringLiteral("Project");
    // The chrome is touched only when the title really changes, not on each of the calls one load
    // makes.
    if (title != m_shownTitle) {
        m_shownTitle = title;
        setChrome(title, {});
    }
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (m_error) {
        m_errorCard->setBodyText(*m_error);
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    // The whole content is built again for each part that lands after the project, so nothing may
    // keep a pointer to a widget inside it.
    rebuildContent();
    m_stack->setCurrentWidget(m_scroll);
}

void ProjectDetailPage::rebuildContent()
{
    // Must come before the loop, which may delete the widget that has the focus; it lives until
    // the new content is in.
    FocusKeeper keep(this, m_content);
    auto *outer = static_cast<QVBoxLayout *>(m_content->layout());
    // takeAt() hands over the item but not its widget, so both are deleted here. The stretch at
    // the end has no widget, and deleting the null pointer does nothing. Deleting the one inner
    // widget takes the header and both sections with it.
    while (QLayoutItem *item = outer->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 0);
    if (m_project) {
        column->addWidget(buildHeader(*m_project));
        column->addSpacing(AppTheme::space16);
    }
    addMembers(column);
    column->addSpacing(AppTheme::space16);
    addFiles(column);
    column->addSpacing(AppTheme::space24);
    // The scaffold centres the page's column on a wide window.
    outer->addWidget(inner);
    outer->addStretch(1);
}

QWidget *ProjectDetailPage::buildHeader(const Project &project)
{
    const ProjectsStyle style = ProjectsStyle::get();
    auto *content = new QWidget;
    auto *column = columnOf(content, AppTheme::space8);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    auto *name = new ElidedText(project.name, style.headerName, AppTheme::txtPrimary, 0, content);
    name->setObjectName(QStringLiteral("projectHeaderName"));
    top->addWidget(name, 1);
    auto *chip = new ElegantToneChip(projectStatusLabel(project.status), ProjectsFormat::statusTone(project.status),
                                     false, content);
    chip->setObjectName(QStringLiteral("projectHeaderStatus"));
    top->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(top);
    // A brief of blanks only counts as none, and the same test applies to the due date below.
    if (project.brief && !project.brief->trimmed().isEmpty()) {
        auto *brief = new ElidedText(project.brief->trimmed(), style.headerBrief, AppTheme::txtSecondary, 0, content);
        brief->setObjectName(QStringLiteral("projectHeaderBrief"));
        column->addWidget(brief);
    }
    if (project.targetDate && !project.targetDate->trimmed().isEmpty()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppTheme::space6);
        line->addWidget(new ProjectGlyph(Glyph::calendar, style.smallIcon, AppTheme::txtTertiary, content), 0,
                        Qt::AlignVCenter);
        auto *due = new ElidedText(QStringLiteral("Due ") + ProjectsFormat::dateText(*project.targetDate),
                                   style.dueLine, AppTheme::txtTertiary, 1, content);
        due->setObjectName(QStringLiteral("projectHeaderDue"));
        line->addWidget(due, 1);
        column->addLayout(line);
    }
    const int pad = AppTheme::space16;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("projectHeader"));
    return card;
}

// Adds the section in every case: placeholder bars while the members load, a sentence when there
// are none, otherwise a label and cards for each kind. After a failed first request the list is
// empty and the sentence shows.
void ProjectDetailPage::addMembers(QVBoxLayout *column)
{
    const ProjectsStyle style = ProjectsStyle::get();
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("projectLinkedItems"));
    auto *inner = columnOf(section, AppTheme::space8);
    inner->addWidget(new ElegantSectionLabel(QStringLiteral("Linked items"), section));
    // Tested before the list, so during a reload the bars stand in for members kept from the last
    // one.
    if (m_membersLoading) {
        for (int i = 0; i < kMemberBars; ++i)
            inner->addWidget(projectsPlaceholderBar(0, style.itemBar, section));
    } else if (m_members.isEmpty()) {
        auto *none = new ElidedText(QStringLiteral("Nothing linked yet. Ask me in chat to add notes, check-ins, or "
                                                   "topics to this project."),
                                    style.stateText, AppTheme::txtSecondary, 0, section);
        none->setObjectName(QStringLiteral("projectNothingLinked"));
        inner->addWidget(none);
    } else {
        for (const ProjectsFormat::MemberGroup &group : ProjectsFormat::groupedByKind(m_members)) {
            auto *label = new ElidedText(ProjectsFormat::kindGroupLabel(group.kind), style.groupLabel,
                                         AppTheme::txtSecondary, 1, section);
            // shownGroupLabels() finds the labels by this name, so the two must change together.
            label->setObjectName(QStringLiteral("projectGroupLabel"));
            inner->addSpacing(AppTheme::space4);
            inner->addWidget(label);
            for (const ProjectMember &member : group.members) {
                // A role that readableWord() turns into nothing leaves the note out, rather than
                // an empty one and an accessible name ending in a comma.
                std::optional<QString> role;
                if (member.role && !ProjectsFormat::readableWord(*member.role).isEmpty())
                    role = ProjectsFormat::readableWord(*member.role);
                // Stays empty for a member without a location, and itemCard() then makes a card
                // that cannot be pressed.
                std::function<void()> onTap;
                if (const std::optional<QString> location = ProjectsFormat::memberLocation(member)) {
                    QPointer<ProjectDetailPage> self(this);
                    // The location is copied into the handler because `location` ends with this
                    // if. The page and the router are both looked up at the tap, and if either is
                    // missing the tap does nothing.
                    onTap = [self, where = *location] {
                        if (!self)
                            return;
                        if (UrlRouter *router = UrlRouter::of(self))
                            router->push(where);
                    };
                }
                inner->addWidget(itemCard(kindGlyph(member.memberKind), member.memberName, role,
                                          QStringLiteral("projectMember"), std::move(onTap)));
            }
        }
    }
    column->addWidget(section);
}

void ProjectDetailPage::addFiles(QVBoxLayout *column)
{
    const ProjectsStyle style = ProjectsStyle::get();
    // Once the context has settled without files, or failed with none kept, the section is left
    // out, heading included. While it loads, the heading and one bar hold its place.
    if (!m_contextLoading && (!m_context || m_context->files.isEmpty()))
        return;
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("projectFiles"));
    auto *inner = columnOf(section, AppTheme::space8);
    inner->addWidget(new ElegantSectionLabel(QStringLiteral("Files"), section));
    if (m_contextLoading) {
        inner->addWidget(projectsPlaceholderBar(0, style.itemBar, section));
    } else {
        for (const ProjectContextFile &file : m_context->files)
            inner->addWidget(itemCard(Glyph::fileText, file.name, std::nullopt, QStringLiteral("projectFile")));
    }
    column->addWidget(section);
}

QStringList ProjectDetailPage::shownGroupLabels() const
{
    QStringList out;
    // Searches m_content whichever view is in front, so during a reload it gives the labels of the
    // content last built, and before the first build an empty list.
    for (ElidedText *label : m_content->findChildren<ElidedText *>(QStringLiteral("projectGroupLabel")))
        out.append(label->text());
    return out;
}

} // namespace solmek
