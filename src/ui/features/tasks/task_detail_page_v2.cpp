/*
 * Runs the page for one task: it loads the record through a model, draws it, and sends edits to
 * the task service. A click starts a coroutine through start; it asks the user where needed,
 * writes, and reports a failure, while the new values come back through the tasks feed that the
 * model follows, whose changed signal leads to rebuild. A coroutine that touches the page after a
 * wait holds a QPointer to it and tests that first, because the page may be closed meanwhile.
 * Title and description are edited in place through a shared open, save and close path.
 */
#include "features/tasks/task_detail_page_v2.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "app/service_locator.h"
#include "features/tasks/task_detail_parts.h"
#include "features/tasks/task_detail_style.h"
#include "features/tasks/task_detail_texts.h"
#include "features/tasks/task_picker_sheets.h"
#include "features/tasks/task_pickers.h"
#include "features/tasks/task_visuals.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "services/records/task_service.h"
#include "services/records/team_service.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace solmek {

namespace {

const QString notFound = QStringLiteral("Task not found.");
const QString failedToLoad = QStringLiteral("Failed to load task.");

QString signedInUserId()
{
    // Gives an empty string when nobody is signed in, which no non-blank assignee equals, so an
    // assigned task is not taken for the viewer's own.
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    return user ? user->id : QString();
}

using TaskDetailTexts::priorityLabel;
using TaskDetailTexts::priorityTone;
using TaskDetailTexts::statusTone;

} // namespace

PageActions TaskDetailPageV2::makeActions()
{
    // The builders are called later by the bar and may outlast the page, so they hold a QPointer.
    // shows is false both for a page that is gone and for one whose record is not loaded.
    const QPointer<TaskDetailPageV2> page(this);
    const auto shows = [page] { return page && page->m_model->state() == RecordModelBase::State::loaded; };
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // The bar builds the actions; each follows the page while both live.
    actions->append([page, shows]() -> QWidget * {
        auto *toggle = new GlyphButton(Glyph::circleCheck, QStringLiteral("Mark as done"));
        toggle->setGlyphSize(TaskDetailStyle::headerGlyph);
        toggle->setObjectName(QStringLiteral("taskDoneToggle"));
        toggle->hide();
        if (!page)
            return toggle;
        // Runs once after placement and again on each taskChanged. The early return matters: the
        // page and its task are read only after shows has answered true.
        const auto sync = [toggle, page, shows] {
            const bool shown = shows();
            toggle->setVisible(shown);
            if (!shown)
                return;
            // The test ignores case and has to match the one in toggleDone, or the button would
            // promise one action and do the other.
            const bool done = page->task()->status.toUpper() == QLatin1String("COMPLETED");
            const QString tip = done ? QStringLiteral("Reopen") : QStringLiteral("Mark as done");
            toggle->setGlyph(done ? Glyph::rotateCcw : Glyph::circleCheck);
            toggle->setToolTip(tip);
            toggle->setAccessibleName(tip);
        };
        // After the bar has placed it, so the visibility set here stays.
        QTimer::singleShot(0, toggle, sync);
        // With the toggle as context here and the page as context for the click, Qt drops each
        // connection when either object is destroyed.
        connect(page, &TaskDetailPageV2::taskChanged, toggle, sync);
        connect(toggle, &QAbstractButton::clicked, page, [page] {
            if (page)
                page->start(page->toggleDone());
        });
        return toggle;
    });
    actions->append([page, shows]() -> QWidget * {
        auto *more = new GlyphButton(Glyph::moreHorizontal, QStringLiteral("More"));
        more->setGlyphSize(TaskDetailStyle::headerGlyph);
        more->setToolTip(QStringLiteral("More"));
        more->setObjectName(QStringLiteral("taskMoreButton"));
        more->hide();
        if (!page)
            return more;
        const auto sync = [more, shows] { more->setVisible(shows()); };
        QTimer::singleShot(0, more, sync);
        connect(page, &TaskDetailPageV2::taskChanged, more, sync);
        connect(more, &QAbstractButton::clicked, page, [page, more] {
            if (page)
                page->start(page->openOverflow(more));
        });
        return more;
    });
    return actions;
}

TaskDetailPageV2::TaskDetailPageV2(CoreServices &services, const QString &id, QWidget *parent)
    : AppScaffold(
          [this] {
              // Runs before the base is constructed, when m_model and m_host are not set yet. It
              // may capture this for onBack, which is called later, but must read no member of the
              // page.
              Inputs inputs;
              inputs.title = QStringLiteral("Tasks");
              inputs.body = new QWidget;
              inputs.onBack = [this] { popWithResult(); };
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.maxContentWidth = TaskDetailStyle::maxWidth;
              return inputs;
          }(),
          parent),
      m_services(services),
      m_id(id)
{
    setObjectName(QStringLiteral("taskDetailPage"));
    m_host = new QVBoxLayout(inputs().body);
    m_host->setContentsMargins(TaskDetailStyle::sidePadding, 0, TaskDetailStyle::sidePadding, 0);
    m_host->setSpacing(0);
    TaskService &tasks = services.tasks();
    // The model reads a task by id through the first function and takes a record's identity from
    // the second. As a child of the page it is deleted with it.
    m_model = new RecordModel<Task>(
        [&tasks](QString taskId, QObject *owner) { return tasks.getTaskById(owner, std::move(taskId)); },
        [](const Task &task) { return task.id; }, this);
    m_model->follow(services.feeds().tasks);
    // The model follows the feed for the shown task. These two handlers look after its steps,
    // which sit as copies in childTasks and would otherwise go stale.
    services.feeds().tasks.onUpserted(this, [this](const Task &task) { applyStep(task); });
    services.feeds().tasks.onRemoved(this, [this](const QString &removedId) { removeStep(removedId); });
    // A read that settled (a write's answer applied in place is no load) is told once the
    // body shows it.
    connect(m_model, &RecordModelBase::stateChanged, this,
            [this](RecordModelBase::State state) { m_readSettled = state != RecordModelBase::State::loading; });
    // exchange reads and clears the flag, so loadFinished is emitted once for a settled read.
    // Further changed signals without a new stateChanged only rebuild.
    connect(m_model, &RecordModelBase::changed, this, [this] {
        rebuild();
        if (std::exchange(m_readSettled, false))
            Q_EMIT loadFinished();
    });
    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("tasks.detail"),
                                      [page = QPointer<TaskDetailPageV2>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->task())
                                              return std::nullopt;
                                          return serialize(*page->task());
                                      });
    setChrome(QStringLiteral("Tasks"), makeActions());
    rebuild();
    // Members and the task load side by side. If the members come first, the first build of the
    // task already finds them; if the task comes first, loadMembers rebuilds the page. The signals
    // are connected above, before load, so that none of its answers is missed.
    start(loadMembers());
    m_model->load(m_id);
}

std::optional<QString> TaskDetailPageV2::errorText() const
{
    // Loading gives no text either, so rebuild has to ask isLoading before it falls back to the
    // error view.
    switch (m_model->state()) {
    case RecordModelBase::State::notFound: return notFound;
    case RecordModelBase::State::error: return failedToLoad;
    default: return std::nullopt;
    }
}

void TaskDetailPageV2::removeStep(const QString &stepId)
{
    const std::optional<Task> &shown = m_model->record();
    if (!shown || stepId == shown->id)
        return;
    // The record is a const reference into the model, so the change is made on a copy and handed
    // back with apply. Removing b from steps a, b and c leaves two and sets childCount to 2; an id
    // that matches no step leaves the model untouched.
    Task task = *shown;
    if (task.childTasks.removeIf([&stepId](const Task &child) { return child.id == stepId; }) == 0)
        return;
    task.childCount = int(task.childTasks.size());
    m_model->apply(task);
}

void TaskDetailPageV2::applyStep(const Task &step)
{
    const std::optional<Task> &shown = m_model->record();
    if (!shown || step.id == shown->id)
        return;
    Task task = *shown;
    bool held = false;
    // The step is replaced where it stands, which keeps the order. One that isn't in the list is
    // not added, so an upsert of some unrelated task changes nothing here.
    for (Task &child : task.childTasks) {
        if (child.id == step.id) {
            child = step;
            held = true;
        }
    }
    if (held)
        m_model->apply(task);
}

TaskDetailPageV2::~TaskDetailPageV2()
{
    // The record goes with the model; the editors first, while they can still be disposed.
    disposeTitleEdit();
    disposeDescEdit();
}

// A signal handler has no way to await, so the coroutine is moved into runDetached and goes on
// after this call returns.
void TaskDetailPageV2::start(QCoro::Task<void> task)
{
    runDetached(std::move(task), this, QStringLiteral("TaskDetail"));
}

QJsonObject TaskDetailPageV2::serialize(const Task &task)
{
    QJsonObject out{{QStringLiteral("id"), task.id},
                    {QStringLiteral("title"), task.title},
                    {QStringLiteral("status"), task.status}};
    if (task.description && !task.description->trimmed().isEmpty())
        out.insert(QStringLiteral("description"), *task.description);
    if (task.dueDate)
        out.insert(QStringLiteral("dueDate"), task.dueDate->toString(Qt::ISODateWithMs));
    return out;
}

QCoro::Task<void> TaskDetailPageV2::loadMembers()
{
    QPointer<TaskDetailPageV2> self(this);
    auto listing = TeamService::getTeamMembersAsUsers(this);
    const std::optional<QList<User>> members = co_await std::move(listing);
    // When the listing fails, m_members stays as it was and the page is not drawn again.
    if (!self || !members)
        co_return;
    m_members = *members;
    if (m_model->hasRecord())
        rebuild();
}

QWidget *TaskDetailPageV2::buildTitle(QWidget *parent)
{
    // Called from a section build, where a record is present, so it is read without a test. The
    // box gives the editor a place next to the view: openEditor adds it to the same layout and
    // hides the view.
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto *view =
        new TaskEditableText(m_model->record()->title, TaskDetailStyle::title(WidgetContext::isWindowExpanded(this)),
                             QStringLiteral("Title"), box);
    view->setObjectName(QStringLiteral("taskTitle"));
    connect(view, &QAbstractButton::clicked, this, &TaskDetailPageV2::enterTitleEdit);
    v->addWidget(view);
    m_titleView = view;
    return box;
}

QWidget *TaskDetailPageV2::buildDescription(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto *view = new TaskEditableText(m_model->record()->description.value_or(QString()), TaskDetailStyle::body(),
                                      QStringLiteral("Description"), box);
    view->setObjectName(QStringLiteral("taskDescription"));
    connect(view, &QAbstractButton::clicked, this, &TaskDetailPageV2::enterDescEdit);
    v->addWidget(view);
    m_descView = view;
    return box;
}

void TaskDetailPageV2::enterTitleEdit()
{
    // A click can come while an editor is open already; a second one would take over the slot and
    // leave the first with nothing to close it.
    if (!m_model->record() || m_titleEditor || !m_titleView)
        return;
    auto *editor =
        new TaskInlineEditor(m_model->record()->title, QStringLiteral("What needs to happen?"),
                             TaskDetailStyle::title(WidgetContext::isWindowExpanded(this)), TaskDetailStyle::titleLines,
                             TaskDetailStyle::titleLines, m_titleView->parentWidget());
    openEditor(editor, QStringLiteral("Title"), m_titleView, m_titleEditor, &TaskDetailPageV2::disposeTitleEdit,
               &TaskDetailPageV2::commitTitle);
}

void TaskDetailPageV2::enterDescEdit()
{
    if (!m_model->record() || m_descEditor || !m_descView)
        return;
    auto *editor =
        new TaskInlineEditor(m_model->record()->description.value_or(QString()),
                             QStringLiteral("Add context (optional)"), TaskDetailStyle::body(),
                             TaskDetailStyle::descMinLines, TaskDetailStyle::descMaxLines, m_descView->parentWidget());
    openEditor(editor, QStringLiteral("Description"), m_descView, m_descEditor, &TaskDetailPageV2::disposeDescEdit,
               &TaskDetailPageV2::commitDesc);
}

// Shared by both fields: slot is the member that remembers the editor, and the two member pointers
// say how to drop or save it. Leaving the field saves, so closing it without saving must first cut
// the focusLost connection, which closeEditor does.
void TaskDetailPageV2::openEditor(TaskInlineEditor *editor, const QString &name, QWidget *view,
                                  QPointer<QPlainTextEdit> &slot, void (TaskDetailPageV2::*dispose)(),
                                  QCoro::Task<void> (TaskDetailPageV2::*commit)())
{
    editor->setAccessibleName(name);
    view->parentWidget()->layout()->addWidget(editor);
    view->hide();
    slot = editor;
    connect(editor, &TaskInlineEditor::cancelled, this, dispose);
    connect(editor, &TaskInlineEditor::focusLost, this, [this, commit] { start((this->*commit)()); });
    // The focus is set on a later pass of the event loop, once the click that opened the editor is
    // done. With the editor as context, the call is dropped if it has been deleted by then.
    QTimer::singleShot(0, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
}

void TaskDetailPageV2::disposeTitleEdit() { closeEditor(m_titleEditor, m_titleView); }

void TaskDetailPageV2::disposeDescEdit() { closeEditor(m_descEditor, m_descView); }

void TaskDetailPageV2::closeEditor(QPointer<QPlainTextEdit> &slot, QWidget *view)
{
    // Disconnecting before hide matters because hiding a focused field takes its focus away, and
    // focusLost would start a commit of text that was just cancelled. The editor may be the sender
    // of the signal that led here, hence deleteLater. With no editor open, only the view is shown.
    if (QPlainTextEdit *editor = slot) {
        slot = nullptr;
        editor->disconnect(this);
        editor->hide();
        editor->deleteLater();
    }
    if (view)
        view->show();
}

QCoro::Task<void> TaskDetailPageV2::commitTitle()
{
    QPointer<TaskInlineEditor> editor = qobject_cast<TaskInlineEditor *>(m_titleEditor.data());
    // isSaving stops a second focusLost from sending the edit again while the first request is
    // still running.
    if (!m_model->record() || !editor || editor->isSaving())
        co_return;
    const QString text = editor->toPlainText().trimmed();
    // An empty title is not sent; closing the editor brings the old one back. With Buy paint
    // stored, typing it with spaces around it also ends here without a request.
    if (text.isEmpty() || text == m_model->record()->title) {
        disposeTitleEdit();
        co_return;
    }
    TaskUpdate update;
    update.title = text;
    auto save =
        saveEdit(editor, update, QStringLiteral("Could not save the title"), &TaskDetailPageV2::disposeTitleEdit);
    co_await std::move(save);
}

QCoro::Task<void> TaskDetailPageV2::commitDesc()
{
    QPointer<TaskInlineEditor> editor = qobject_cast<TaskInlineEditor *>(m_descEditor.data());
    if (!m_model->record() || !editor || editor->isSaving())
        co_return;
    const QString text = editor->toPlainText().trimmed();
    // Unlike a title, a description may be emptied: clearing it sends an empty string. Both sides
    // are trimmed, so a change in outer spaces alone is not saved.
    if (text == m_model->record()->description.value_or(QString()).trimmed()) {
        disposeDescEdit();
        co_return;
    }
    TaskUpdate update;
    update.description = text;
    auto save =
        saveEdit(editor, update, QStringLiteral("Could not save the description"), &TaskDetailPageV2::disposeDescEdit);
    co_await std::move(save);
}

QCoro::Task<void> TaskDetailPageV2::saveEdit(QPointer<TaskInlineEditor> editor, TaskUpdate update, QString failure,
                                             void (TaskDetailPageV2::*dispose)())
{
    // Both commit methods have checked the editor and the record, and QCoro starts a task at once,
    // so they are still valid here. Setting the flag before the request turns away any other
    // commit during the wait.
    editor->setSaving(true);
    QPointer<TaskDetailPageV2> self(this);
    auto request = m_services.tasks().updateTask(m_model->record()->id, update);
    // The feed may rebuild the section during this wait and delete the editor, so afterwards the
    // page and the editor are each tested on their own.
    const std::optional<Task> updated = co_await std::move(request);
    if (!updated)
        showError(self.data(), failure);
    if (!self)
        co_return;
    if (!updated) {
        // What was typed stays in the field, so a retry is one focus change away.
        if (editor)
            editor->setSaving(false);
        co_return;
    }
    // The feed has brought the saved text in already.
    (this->*dispose)();
}

QString TaskDetailPageV2::assigneeValueText() const
{
    const QString assigned = m_model->record()->assignedTo.value_or(QString());
    // The order decides: a blank assignee or the viewer's own id reads Yourself, then the name on
    // the record wins over the member list, and Assigned is left for an id that neither can name.
    // A member without a name is shown by email.
    if (assigned.trimmed().isEmpty() || assigned == signedInUserId())
        return QStringLiteral("Yourself");
    const QString name = m_model->record()->assignedToName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    for (const User &member : m_members) {
        if (member.id == assigned)
            return member.name ? *member.name : member.email;
    }
    return QStringLiteral("Assigned");
}

QWidget *TaskDetailPageV2::buildMetaStrip(QWidget *parent)
{
    const Task &t = *m_model->record();
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("taskMetaStrip"));
    auto *rows = new QVBoxLayout(strip);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(TaskDetailStyle::metaRowSpacing);
    auto *first = new QHBoxLayout;
    first->setSpacing(TaskDetailStyle::metaSpacing);
    rows->addLayout(first);

    auto *status = new TaskMetaChip(QStringLiteral("Status"), formatTaskStatus(t.status), statusTone(t.status), strip);
    connect(status, &QAbstractButton::clicked, this, [this, status] { start(pickStatus(status)); });
    first->addWidget(new TaskMetaField(QStringLiteral("Status"), status, strip));

    auto *assignee = new TaskMetaValue(QStringLiteral("Assigned to"), assigneeValueText(), false, strip);
    connect(assignee, &QAbstractButton::clicked, this, [this] { start(pickAssignee()); });
    first->addWidget(new TaskMetaField(QStringLiteral("Assigned to"), assignee, strip));

    const std::optional<QString> due = formatTaskDueDate(t.dueDate);
    auto *dueValue =
        new TaskMetaValue(QStringLiteral("Due date"), due.value_or(QStringLiteral("Not set")), !due, strip);
    connect(dueValue, &QAbstractButton::clicked, this, [this] { start(pickDueDate()); });
    first->addWidget(new TaskMetaField(QStringLiteral("Due date"), dueValue, strip));

    auto *priority =
        new TaskMetaChip(QStringLiteral("Priority"), priorityLabel(t.priority), priorityTone(t.priority), strip);
    connect(priority, &QAbstractButton::clicked, this, [this, priority] { start(pickPriority(priority)); });
    first->addWidget(new TaskMetaField(QStringLiteral("Priority"), priority, strip));
    first->addStretch(1);

    auto *tags = new QWidget(strip);
    auto *tagRow = new QHBoxLayout(tags);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(TaskDetailStyle::rowGap * 2);
    // mid stops at the end of a shorter list. effectiveTags may hold tags that aren't in t.tags:
    // with q3 in both and design only in effectiveTags, each gets a chip, but only the q3 chip
    // removes its tag on a click.
    const QStringList shown = t.effectiveTags.mid(0, TaskDetailStyle::tagChipLimit);
    for (const QString &tag : shown) {
        auto *chip = new TaskMetaChip(QStringLiteral("Tag"), QStringLiteral("#") + tag, ElegantTone::neutral, tags);
        chip->setAccessibleName(QStringLiteral("#") + tag);
        if (t.tags.contains(tag)) {
            chip->setAccessibleDescription(QStringLiteral("Removes the tag"));
            connect(chip, &QAbstractButton::clicked, this, [this, tag] { start(removeTag(tag)); });
        }
        tagRow->addWidget(chip);
    }
    auto *addTagValue = new TaskMetaValue(
        QStringLiteral("Tags"), t.effectiveTags.isEmpty() ? QStringLiteral("Not tagged") : QStringLiteral("+ tag"),
        true, tags);
    connect(addTagValue, &QAbstractButton::clicked, this, [this] { start(addTag()); });
    tagRow->addWidget(addTagValue);
    tagRow->addStretch(1);
    rows->addWidget(new TaskMetaField(QStringLiteral("Tags"), tags, strip));
    return strip;
}

QCoro::Task<bool> TaskDetailPageV2::applyChange(QCoro::Task<std::optional<Task>> change, QString failure)
{
    // The change arrives already running, as QCoro starts a task when it is called; this waits for
    // it and shows the failure text. Success changes nothing here, since the updated record
    // reaches the model through the feed.
    QPointer<TaskDetailPageV2> self(this);
    auto running = std::move(change);
    const std::optional<Task> updated = co_await std::move(running);
    if (!updated)
        showError(self.data(), failure);
    co_return updated.has_value();
}

QCoro::Task<void> TaskDetailPageV2::pickStatus(QWidget *anchor)
{
    if (!m_model->record())
        co_return;
    QPointer<TaskDetailPageV2> self(this);
    // The picker shows its own failure ("Could not change status").
    auto picking = pickTaskStatus(m_services.tasks(), anchor, this, *m_model->record());
    co_await std::move(picking);
}

QCoro::Task<void> TaskDetailPageV2::pickPriority(QWidget *anchor)
{
    if (!m_model->record())
        co_return;
    // Upper case lets a stored high match the HIGH entry, both for the selected mark and for the
    // later test that drops a choice equal to the current one.
    const QString current = m_model->record()->priority.toUpper();
    QList<ElegantPopupItem> items;
    for (const auto &[value, label] :
         QList<std::pair<QString, QString>>{{QStringLiteral("HIGH"), QStringLiteral("High priority")},
                                            {QStringLiteral("MEDIUM"), QStringLiteral("Medium priority")},
                                            {QStringLiteral("LOW"), QStringLiteral("Low priority")}}) {
        ElegantPopupItem item;
        item.value = value;
        item.label = label;
        item.selected = value == current;
        items.append(item);
    }
    QPointer<TaskDetailPageV2> self(this);
    auto choosing = chooseFromTaskMenu(anchor, items, TaskDetailStyle::menuWidth, PopupAlign::start);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // The page may close or the record go while the menu is open, so both are tested again before
    // the id is read.
    if (!self || !m_model->record() || !chosen || *chosen == current)
        co_return;
    TaskUpdate update;
    update.priority = *chosen;
    auto change = applyChange(m_services.tasks().updateTask(m_model->record()->id, update),
                              QStringLiteral("Could not change priority"));
    co_await std::move(change);
}

QCoro::Task<void> TaskDetailPageV2::pickDueDate()
{
    if (!m_model->record())
        co_return;
    QPointer<TaskDetailPageV2> self(this);
    auto picking = pickTaskDueDate(m_services.tasks(), this, *m_model->record());
    co_await std::move(picking);
}

QCoro::Task<void> TaskDetailPageV2::pickAssignee()
{
    if (!m_model->record())
        co_return;
    // Stands for the viewer in the sheet's answer and becomes an empty assignedTo below. If the
    // task has no assignee, choosing Yourself compares empty with empty and sends nothing.
    static const QString self_ = QStringLiteral("__self__");
    const QString me = signedInUserId();
    const QString assigned = m_model->record()->assignedTo.value_or(QString());
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const auto addRow = [&](const QString &title, const QString &second, bool selected, const QString &value) {
        auto *row = new TaskSheetRow(second.isEmpty() ? title : title + QStringLiteral(" · ") + second, {}, 0, selected,
                                     TaskDetailStyle::accent(), body);
        connect(row, &QAbstractButton::clicked, row, [row, value] { ElegantModalSheet::pop(row, value); });
        v->addWidget(row);
    };
    addRow(QStringLiteral("Yourself"), {}, assigned.trimmed().isEmpty() || assigned == me, self_);
    // The viewer already has the first row, so that member is skipped, and seen keeps an id listed
    // twice to one row.
    QSet<QString> seen;
    for (const User &member : m_members) {
        if (member.id == me || seen.contains(member.id))
            continue;
        seen.insert(member.id);
        const QString title = member.name ? *member.name : member.email;
        // A member without a name has the email as title; the second part is then left out so that
        // it isn't written twice.
        const QString mail = member.email.trimmed();
        addRow(title, mail == title ? QString() : mail, assigned == member.id, member.id);
    }
    ElegantSheetOptions options;
    options.title = QStringLiteral("Assign to");
    options.scrollable = true;
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(this, body, options);
    const std::optional<QString> choice = co_await std::move(sheet);
    if (!self || !m_model->record() || !choice)
        co_return;
    const QString result = *choice == self_ ? QString() : *choice;
    if (result == m_model->record()->assignedTo.value_or(QString()))
        co_return;
    TaskUpdate update;
    update.assignedTo = result;
    auto change =
        applyChange(m_services.tasks().updateTask(m_model->record()->id, update), QStringLiteral("Could not assign"));
    co_await std::move(change);
}

QCoro::Task<void> TaskDetailPageV2::addTag()
{
    if (!m_model->record())
        co_return;
    auto *body = new TaskSingleLineComposer(QStringLiteral("e.g. q3, design"), QStringLiteral("Tag"));
    ElegantSheetOptions options;
    options.title = QStringLiteral("Add tag");
    QPointer<TaskDetailPageV2> self(this);
    auto sheet = showElegantSheet<QString>(this, body, options);
    const std::optional<QString> typed = co_await std::move(sheet);
    if (!self || !m_model->record() || !typed)
        co_return;
    // Trimmed and put in lower case before the duplicate test, so Q3 with spaces around it counts
    // as q3. The update carries the whole list: adding q3 to design sends both tags, not just the
    // new one.
    const QString tag = typed->trimmed().toLower();
    if (tag.isEmpty() || m_model->record()->tags.contains(tag))
        co_return;
    TaskUpdate update;
    update.tags = QStringList(m_model->record()->tags) << tag;
    auto change =
        applyChange(m_services.tasks().updateTask(m_model->record()->id, update), QStringLiteral("Could not add tag"));
    co_await std::move(change);
}

QCoro::Task<void> TaskDetailPageV2::removeTag(QString tag)
{
    // The record may no longer be the one the chip was built from, so the tag is looked up again.
    // removeAll also takes out repeats, and the remaining list is sent whole.
    if (!m_model->record() || !m_model->record()->tags.contains(tag))
        co_return;
    TaskUpdate update;
    QStringList rest = m_model->record()->tags;
    rest.removeAll(tag);
    update.tags = rest;
    auto change = applyChange(m_services.tasks().updateTask(m_model->record()->id, update),
                              QStringLiteral("Could not remove tag"));
    co_await std::move(change);
}

QCoro::Task<void> TaskDetailPageV2::toggleDone()
{
    if (!m_model->record())
        co_return;
    // Any status other than completed becomes COMPLETED, a cancelled one too. Reopening gives
    // PENDING and doesn't bring back the status from before.
    const bool done = m_model->record()->status.toUpper() == QLatin1String("COMPLETED");
    auto change =
        applyChange(m_services.tasks().updateTaskStatus(done ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED"),
                                                        m_model->record()->id),
                    done ? QStringLiteral("Could not reopen") : QStringLiteral("Could not mark done"));
    co_await std::move(change);
}

QCoro::Task<void> TaskDetailPageV2::openOverflow(QWidget *anchor)
{
    if (!m_model->record())
        co_return;
    QList<ElegantPopupItem> items;
    const auto add = [&items](const QString &value, const QString &label, char32_t icon, bool destructive) {
        ElegantPopupItem item;
        item.value = value;
        item.label = label;
        item.icon = icon;
        item.destructive = destructive;
        items.append(item);
    };
    add(QStringLiteral("history"), QStringLiteral("View history"), Glyph::history, false);
    // A completed task can still be cancelled; only one already cancelled lacks the entry.
    if (m_model->record()->status.toUpper() != QLatin1String("CANCELLED"))
        add(QStringLiteral("cancel"), QStringLiteral("Cancel task"), Glyph::ban, false);
    add(QStringLiteral("delete"), QStringLiteral("Delete"), Glyph::trash2, true);
    QPointer<TaskDetailPageV2> self(this);
    auto choosing = chooseFromTaskMenu(anchor, items, TaskDetailStyle::menuWidth, PopupAlign::end);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // The record isn't tested here because each of the three methods does so itself. They run as
    // tasks of their own, so this one ends without waiting for them.
    if (!self || !chosen)
        co_return;
    if (*chosen == QLatin1String("history"))
        start(showHistory());
    else if (*chosen == QLatin1String("cancel"))
        start(cancelTask());
    else if (*chosen == QLatin1String("delete"))
        start(deleteTask());
}

QCoro::Task<void> TaskDetailPageV2::cancelTask()
{
    if (!m_model->record())
        co_return;
    ElegantConfirmOptions options;
    options.body = QStringLiteral("It closes without being marked done. You can still see it in history.");
    options.cancelLabel = QStringLiteral("Keep it");
    QPointer<TaskDetailPageV2> self(this);
    auto asking = showElegantConfirm(this, QStringLiteral("Cancel this task?"), QStringLiteral("Cancel task"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // confirmed is an optional, and comparing it with true turns away both a false and an empty
    // answer.
    if (!self || !m_model->record() || confirmed != true)
        co_return;
    // Cancelling only sets the status, while deleteTask asks the service to remove the record.
    auto change = applyChange(m_services.tasks().updateTaskStatus(QStringLiteral("CANCELLED"), m_model->record()->id),
                              QStringLiteral("Could not cancel the task"));
    co_await std::move(change);
}

QCoro::Task<void> TaskDetailPageV2::deleteTask()
{
    if (!m_model->record())
        co_return;
    ElegantConfirmOptions options;
    options.body =
        QLatin1Char('"') + m_model->record()->title + QStringLiteral("\" will be removed. Any steps under it go too.");
    options.cancelLabel = QStringLiteral("Keep it");
    QPointer<TaskDetailPageV2> self(this);
    auto asking = showElegantConfirm(this, QStringLiteral("Delete this task?"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self || !m_model->record() || confirmed != true)
        co_return;
    auto deleting = m_services.tasks().deleteTask(m_model->record()->id);
    const bool deleted = co_await std::move(deleting);
    if (!deleted)
        showError(self.data(), QStringLiteral("Could not delete the task"));
    if (!self || !deleted)
        co_return;
    // The task is gone, so unlike in popWithResult nothing is passed back. When the router has
    // nothing to pop to, it is sent to /tasks instead.
    UrlRouter *router = UrlRouter::of(this);
    if (router && router->canPop())
        router->pop();
    else if (router)
        router->go(QStringLiteral("/tasks"));
}

QCoro::Task<void> TaskDetailPageV2::showHistory()
{
    if (!m_model->record())
        co_return;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("taskHistory"));
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(TaskDetailStyle::historyGap);
    // A copy taken when the sheet opens, so entries that arrive later aren't added to it. A
    // missing history and an empty one both show the single line of text.
    const QList<TaskHistoryEntry> history = m_model->record()->history.value_or(QList<TaskHistoryEntry>());
    if (history.isEmpty())
        v->addWidget(taskDetailText(QStringLiteral("Nothing's happened yet."), AppTheme::bodyMedium(), body));
    for (const TaskHistoryEntry &entry : history)
        v->addWidget(new TaskHistoryRow(historySentence(entry), formatRelativeTime(entry.createdAt), body));
    ElegantSheetOptions options;
    options.title = QStringLiteral("History");
    options.scrollable = true;
    // Nothing of the page is used after this wait, so no QPointer is needed.
    auto sheet = showElegantSheetValue(this, body, options);
    co_await std::move(sheet);
}

void TaskDetailPageV2::popWithResult()
{
    // Serves the back button through onBack. A loaded task is handed back as the result of the
    // pop; when there is nothing to pop, the router goes to /tasks and no result is passed.
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    if (!router->canPop()) {
        router->go(QStringLiteral("/tasks"));
        return;
    }
    // The error and loading views leave without a task, as the scaffold's own back would.
    if (task() && m_model->state() == RecordModelBase::State::loaded)
        router->pop(QVariant::fromValue(*task()));
    else
        router->pop();
}

} // namespace solmek
