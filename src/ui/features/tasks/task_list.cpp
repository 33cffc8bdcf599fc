/*
 * Turns the given tasks into a flat list of heading, task and loading rows, m_rows, and keeps a
 * virtual viewport in step with it. New tasks arrive through setTasks(), which moves a few changed
 * ones in place or falls back to rebuild(); the provider's signals lead to rebuild() or
 * showStep(). The viewport calls buildRow() with a row number, so m_rows has to be changed before
 * the viewport is told of it. Row numbers mean the same in both, and m_dueKeys runs parallel to
 * m_tasks.
 */
#include "features/tasks/task_list.h"

#include "features/tasks/task_card.h"
#include "features/tasks/task_sort_options.h"
#include "features/tasks/task_state_provider.h"
#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "kit/kit_button.h"
#include "kit/virtual_row_viewport.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace solmek {

namespace {

constexpr int kHeadingHeight = 36;
constexpr int kLoadingHeight = 56;
constexpr int kBadgePad = 6;

// What a card shows of a task.
bool sameCard(const Task &a, const Task &b)
{
    const auto note = [](const Task &t) {
        return t.lastProgressNote ? std::optional(t.lastProgressNote->comment) : std::nullopt;
    };
    // Decides both whether a card is built again and which tasks moveChangedTasks() looks at. A
    // field left out here can change without the card following, so whatever a card comes to show
    // has to be compared too.
    return a.title == b.title && a.status == b.status && a.priority == b.priority && a.dueDate == b.dueDate &&
           a.assignedTo == b.assignedTo && a.assignedToName == b.assignedToName && a.childCount == b.childCount &&
           a.completionPercent == b.completionPercent && a.updatedAt == b.updatedAt && a.description == b.description &&
           a.effectiveTags == b.effectiveTags && note(a) == note(b);
}

// A section's heading: its label and a count badge; a folding one is a checkable button.
class SectionHeading : public KitButton {
public:
    SectionHeading(const QString &label, int count, const QColor &tone, bool collapsible, bool open,
                   QWidget *parent = nullptr)
        : KitButton(parent), m_label(label), m_count(count), m_tone(tone), m_collapsible(collapsible)
    {
        setText(label);
        setAccessibleDescription(QString::number(count));
        if (collapsible) {
            setCheckable(true);
            setChecked(open);
        } else {
            setFocusPolicy(Qt::NoFocus);
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        setFixedHeight(kHeadingHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_collapsible)
            paintHoverOverlay(p);
        int x = 0;
        if (m_collapsible) {
            LucideIcon::paint(p, QRectF(0, 0, TasksStyle::doneBox, height()),
                              isChecked() ? Glyph::chevronDown : Glyph::chevronRight, TasksStyle::metaIcon + 4, m_tone);
            x = TasksStyle::doneBox + 4;
        }
        const QFont font = TasksStyle::listSection().font();
        p.setFont(font);
        p.setPen(m_tone);
        const int w = QFontMetrics(font).horizontalAdvance(m_label);
        p.drawText(QRect(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
        x += w + TasksStyle::cardGap;
        const QFont badgeFont = TasksStyle::countBadge().font();
        const QString count = QString::number(m_count);
        const QFontMetrics bm(badgeFont);
        // A count 20 px wide asks for 20 + 2 * 6 = 32 px. A short one gets at least the pill's
        // height, so the badge is never narrower than it is tall.
        const QRectF badge(x, (height() - TasksStyle::pillHeight) / 2.0,
                           std::max(TasksStyle::pillHeight, bm.horizontalAdvance(count) + 2 * kBadgePad),
                           TasksStyle::pillHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(TasksStyle::tint(m_tone));
        p.drawRoundedRect(badge, TasksStyle::pillRadius, TasksStyle::pillRadius);
        p.setFont(badgeFont);
        p.setPen(AppTheme::toneText(m_tone, this));
        p.drawText(badge, Qt::AlignCenter, count);
    }

private:
    QString m_label;
    int m_count;
    QColor m_tone;
    bool m_collapsible;
};

// The grey placeholder of steps on their way.
class LoadingRow : public QWidget {
public:
    LoadingRow(int depth, QWidget *parent = nullptr) : QWidget(parent), m_depth(depth)
    {
        setFixedHeight(kLoadingHeight);
        setAccessibleName(QStringLiteral("Loading steps"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(TasksStyle::depthIndent * m_depth + 0.5, 4.5, -0.5, -4.5);
        p.setPen(QPen(AppTheme::bdrNeutral(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(box, TasksStyle::cardRadius, TasksStyle::cardRadius);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::shimmerBg(this));
        const qreal mid = box.center().y() - 6;
        p.drawRoundedRect(QRectF(box.left() + 16, mid, box.width() * 0.45, 12), 6, 6);
        p.drawRoundedRect(QRectF(box.right() - 76, mid, 60, 12), 6, 6);
    }

private:
    int m_depth;
};

} // namespace

TaskList::TaskList(TaskStateProvider *state, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_state(state), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("taskList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new VirtualRowViewport(this);
    m_view->setAccessibleName(QStringLiteral("Tasks"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setPadding(QMargins(TasksStyle::cardPadding + 4, 0, TasksStyle::cardPadding + 4, TasksStyle::cardPadding));
    // Gives a row's left edge and width: the viewport less the padding on both sides, capped at
    // listMaxWidth and centred. A viewport 1000 px wide with rows of 800 px gives {100, 800}.
    m_view->setRowSpan([](int width) {
        const int w = std::min(width - 2 * (TasksStyle::cardPadding + 4), TasksStyle::listMaxWidth);
        return std::pair<int, int>((width - w) / 2, w);
    });
    m_view->setRowBuilder([this](int index) { return buildRow(index); });
    column->addWidget(m_view);
    if (m_state) {
        connect(m_state, &TaskStateProvider::changed, this, &TaskList::rebuild);
        connect(m_state, &TaskStateProvider::stepChanged, this, &TaskList::showStep);
    }
}

void TaskList::setTasks(QList<Task> tasks, QList<User> teamUsers)
{
    // Cards name assignees by the members and offer them to the picker: once a reload brings
    // other members, every built card is built again, not only those whose task changed.
    const bool membersChanged = teamUsers != m_users;
    const QList<Task> before = std::exchange(m_tasks, std::move(tasks));
    m_users = std::move(teamUsers);
    if (!moveChangedTasks(before))
        rebuild();
    if (membersChanged) {
        for (int i : m_view->builtRows())
            m_view->rebuildRow(i);
    }
}

bool TaskList::Row::sameLook(const Row &other) const
{
    // rebuild() asks this only of rows in the same slot, so kind, depth and id already agree. A
    // loading row draws nothing but its depth and therefore never differs.
    if (kind == Kind::heading)
        return count == other.count && open == other.open;
    if (kind == Kind::task)
        return open == other.open && sameCard(task, other.task);
    return true;
}

void TaskList::foldSections()
{
    m_completedOpen = false;
    m_cancelledOpen = false;
}

Task TaskList::shownTask(const Task &task) const
{
    Task shown = task;
    // The provider's count wins once it has one. A task given with childCount 0 of which the
    // provider knows 2 steps shows 2, and buildRow() then gives its card the unfold action.
    if (const std::optional<int> steps = m_state ? m_state->stepCount(task.id) : std::nullopt)
        shown.childCount = *steps;
    return shown;
}

// Appends the task's row and then its unfolded steps, depth first. A with steps B and D, where B
// is unfolded to C, gives A 0, B 1, C 2, D 1 as depths. removeTaskRows() and the search for a
// parent in showStep() rely on this order. The rows get no index here; the caller sets it on the
// first one.
void TaskList::walk(const Task &given, int depth, QList<Row> &rows) const
{
    const Task task = shownTask(given);
    const bool expanded = m_state && m_state->isExpanded(task.id);
    Row row;
    row.kind = Row::Kind::task;
    row.task = task;
    row.depth = depth;
    row.id = task.id;
    row.open = expanded;
    rows.append(row);
    if (!expanded)
        return;
    // Cached steps win over the placeholder, even while loading runs. With neither, the task is
    // marked open and has no rows below it.
    if (const std::optional<QList<Task>> steps = m_state->getCachedChildren(task.id)) {
        for (const Task &step : *steps)
            walk(step, depth + 1, rows);
    } else if (m_state->isLoadingChildren(task.id)) {
        Row loading;
        loading.kind = Row::Kind::loading;
        loading.depth = depth + 1;
        loading.id = task.id;
        rows.append(loading);
    }
}

TaskList::Row TaskList::headingRow(int group, int count) const
{
    const TaskGroup shape = taskGroupAt(group);
    Row heading;
    heading.kind = Row::Kind::heading;
    heading.label = shape.label;
    heading.count = count;
    heading.group = group;
    heading.section = shape.isCompleted ? 1 : shape.isCancelled ? 2 : 0;
    heading.blocked = shape.isBlocked;
    heading.id = shape.label;
    heading.open = heading.section == 1 ? m_completedOpen : heading.section == 2 ? m_cancelledOpen : true;
    return heading;
}

int TaskList::findHeading(int group) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).kind == Row::Kind::heading && m_rows.at(i).group == group)
            return i;
    }
    return -1;
}

// Gives one past the section's last row, which is heading + 1 for a folded one. With headings at 0
// and 4, sectionEnd(0) is 4; the last section ends at m_rows.size().
int TaskList::sectionEnd(int heading) const
{
    int end = heading + 1;
    while (end < m_rows.size() && m_rows.at(end).kind != Row::Kind::heading)
        ++end;
    return end;
}

bool TaskList::moveChangedTasks(const QList<Task> &before)
{
    // Beyond a few changed tasks grouping everything again costs less than moving each.
    constexpr qsizetype kMostMoved = 8;
    // Moving in place needs rows from an earlier rebuild() and the same tasks at the same
    // positions, since Row::index and m_dueKeys refer to positions in the list. Another length or
    // order goes to rebuild().
    if (m_rows.isEmpty() || before.size() != m_tasks.size() || m_dueKeys.size() != m_tasks.size())
        return false;
    // Collects first and moves afterwards, so a return of false leaves the rows as they were.
    // Eight changed tasks are still moved; a ninth gives up.
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        const Task &was = before.at(i);
        const Task &now = m_tasks.at(i);
        if (was.id != now.id)
            return false;
        if (!sameCard(was, now)) {
            changed.append(i);
            if (changed.size() > kMostMoved)
                return false;
        }
    }
    for (qsizetype i : changed)
        moveTask(i, before.at(i));
    return true;
}

void TaskList::moveTask(qsizetype index, const Task &before)
{
    const Task &task = m_tasks.at(index);
    const int from = taskGroupIndex(before.status);
    const int to = taskGroupIndex(task.status);
    const qint64 due = taskDueKey(task);
    // The position in the list is unchanged, so the place depends on section and due key alone. A
    // change of either takes the rows out and puts them in again.
    if (from != to || due != m_dueKeys.at(index)) {
        removeTaskRows(index, from);
        // insertTaskRows() reads the key from here, so it has to be new by then. Other changed
        // tasks keep their old keys until their own turn, matching where their rows still stand.
        m_dueKeys[index] = due;
        insertTaskRows(index, to);
        return;
    }
    // Same place: only what the card shows may have changed.
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (row.kind != Row::Kind::task || row.depth != 0 || row.index != index)
            continue;
        // The row holds the task with the provider's step count, so the new one needs it too
        // before comparing. A task in a folded section has no row, and the loop ends without doing
        // anything.
        const Task shown = shownTask(task);
        if (!sameCard(row.task, shown)) {
            row.task = shown;
            m_view->rebuildRow(i);
        }
        return;
    }
}

void TaskList::removeTaskRows(qsizetype index, int group)
{
    const int heading = findHeading(group);
    if (heading < 0)
        return;
    const int end = sectionEnd(heading);
    // The section's last task takes the heading with it, along with any unfolded steps, so no
    // empty section stays. For a folded section that is the heading row alone.
    if (m_rows.at(heading).count <= 1) {
        m_rows.remove(heading, end - heading);
        m_view->removeRows(heading, end - heading);
        return;
    }
    --m_rows[heading].count;
    m_view->rebuildRow(heading);
    for (int at = heading + 1; at < end; ++at) {
        const Row &row = m_rows.at(at);
        if (row.kind != Row::Kind::task || row.depth != 0 || row.index != index)
            continue;
        // The task and its unfolded steps below it.
        int last = at + 1;
        // Loading rows go too, having a depth of at least 1. The search stops after the removal,
        // since end no longer fits the shorter list.
        while (last < end && m_rows.at(last).depth > 0)
            ++last;
        m_rows.remove(at, last - at);
        m_view->removeRows(at, last - at);
        return;
    }
}

void TaskList::insertTaskRows(qsizetype index, int group)
{
    QList<Row> rows;
    int at = findHeading(group);
    if (at < 0) {
        // A section of its own, before the first that comes later.
        at = 0;
        while (at < m_rows.size() && !(m_rows.at(at).kind == Row::Kind::heading && m_rows.at(at).group > group))
            ++at;
        rows.append(headingRow(group, 1));
    } else {
        ++m_rows[at].count;
        m_view->rebuildRow(at);
        if (!m_rows.at(at).open)
            return;
        // Before the first task due later, or due at the same time but later in the given list.
        const int end = sectionEnd(at);
        const qint64 due = m_dueKeys.at(index);
        for (++at; at < end; ++at) {
            const Row &row = m_rows.at(at);
            // Steps and loading rows are passed over, so the new rows never land between a task
            // and its steps.
            if (row.kind != Row::Kind::task || row.depth != 0)
                continue;
            const qint64 other = m_dueKeys.at(row.index);
            // With keys 10, 20, 20 at list positions 0, 3, 5, a task with key 20 at position 4
            // goes before the last one. This order has to agree with groupTasksByStatus(), or the
            // next rebuild() would shift the row.
            if (due < other || (due == other && index < row.index))
                break;
        }
    }
    // Empty rows mean an open section that was there already. A new section that starts folded
    // gets its heading only.
    if (rows.isEmpty() || rows.first().open) {
        const qsizetype first = rows.size();
        walk(m_tasks.at(index), 0, rows);
        // Only the task itself stands in the given list; its steps keep -1. Behind a new heading
        // it is the second of rows, else the first.
        rows[first].index = index;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_rows.insert(at + i, rows.at(i));
    m_view->insertRows(at, int(rows.size()));
}

void TaskList::showStep(const QString &id)
{
    if (!m_state)
        return;
    // The loop goes on after a hit, so a step shown in more than one place is refreshed in each.
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (row.kind != Row::Kind::task || row.depth == 0 || row.id != id)
            continue;
        // The parent is the nearest row above at one level less.
        int parent = i - 1;
        // Siblings and their steps are skipped. With depths 0, 1, 2, 1, the last row passes 2 and
        // 1 and finds row 0.
        while (parent >= 0 && m_rows.at(parent).depth >= row.depth)
            --parent;
        if (parent < 0)
            continue;
        const std::optional<QList<Task>> steps = m_state->getCachedChildren(m_rows.at(parent).id);
        if (!steps)
            continue;
        for (const Task &step : *steps) {
            if (step.id != id)
                continue;
            const Task now = shownTask(step);
            if (!sameCard(row.task, now)) {
                row.task = now;
                m_view->rebuildRow(i);
            }
        }
    }
}

void TaskList::rebuild()
{
    QList<Row> rows;
    const QList<TaskGroup> groups = groupTasksByStatus(m_tasks);
    // One key for each task, in the list's order; moveChangedTasks() declines when the sizes
    // differ.
    m_dueKeys.resize(m_tasks.size());
    for (qsizetype i = 0; i < m_tasks.size(); ++i)
        m_dueKeys[i] = taskDueKey(m_tasks.at(i));
    for (const TaskGroup &group : groups) {
        const Row heading = headingRow(group.index, int(group.tasks.size()));
        rows.append(heading);
        if (!heading.open)
            continue;
        for (qsizetype i = 0; i < group.tasks.size(); ++i) {
            const qsizetype first = rows.size();
            walk(group.tasks.at(i), 0, rows);
            // group.indices leads from the place in the section back to the position in m_tasks.
            rows[first].index = group.indices.at(i);
        }
    }
    // Rows above the first change of structure keep their widgets; of those only the ones
    // whose content changed are built again.
    const qsizetype common = std::min(rows.size(), m_rows.size());
    qsizetype firstChanged = 0;
    // Old rows H, A, B, C and new rows H, A, C agree in the first two slots, so firstChanged is 2
    // and only the rows before it can keep their widgets.
    while (firstChanged < common && rows.at(firstChanged).sameSlot(m_rows.at(firstChanged)))
        ++firstChanged;
    // Rows not built have nothing to build again.
    QList<int> changed;
    // Has to run before m_rows is replaced, because it compares the old content with the new.
    for (int i : m_view->builtRows()) {
        if (i < firstChanged && !rows.at(i).sameLook(m_rows.at(i)))
            changed.append(i);
    }
    // Both tests are needed: when the new rows are just the first 3 of 4 old ones, firstChanged
    // equals rows.size(), yet the count has changed.
    const bool sameShape = firstChanged == rows.size() && rows.size() == m_rows.size();
    m_rows = std::move(rows);
    for (int i : changed)
        m_view->rebuildRow(i);
    if (!sameShape)
        m_view->setRowCount(int(m_rows.size()), int(firstChanged));
}

void TaskList::toggleSection(int section)
{
    if (m_closing)
        return;
    bool &open = section == 1 ? m_completedOpen : m_cancelledOpen;
    if (!open) {
        open = true;
        rebuild();
        fadeRows(builtSectionRows(section), true, {});
        return;
    }
    m_closing = true;
    // The section's flag stays true during the fade, so a rebuild() in between keeps its rows. The
    // animation also runs when no rows are built, so the callback clears m_closing in that case
    // too.
    fadeRows(builtSectionRows(section), false, [this, section] {
        m_closing = false;
        (section == 1 ? m_completedOpen : m_cancelledOpen) = false;
        rebuild();
    });
}

QList<QWidget *> TaskList::builtSectionRows(int section) const
{
    QList<QWidget *> rows;
    int current = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).kind == Row::Kind::heading) {
            current = m_rows.at(i).section;
            continue;
        }
        if (current == section) {
            if (QWidget *row = m_view->rowWidget(i))
                rows.append(row);
        }
    }
    return rows;
}

void TaskList::fadeRows(const QList<QWidget *> &rows, bool in, std::function<void()> done)
{
    // A row's widget may be replaced in the middle of the fade, taking its effect with it; the
    // QPointer then turns null.
    QList<QPointer<QGraphicsOpacityEffect>> effects;
    for (QWidget *row : rows) {
        auto *effect = new QGraphicsOpacityEffect(row);
        effect->setOpacity(in ? 0.0 : 1.0);
        row->setGraphicsEffect(effect);
        effects.append(effect);
    }
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(TasksStyle::sectionFadeMs);
    fade->setStartValue(in ? 0.0 : 1.0);
    fade->setEndValue(in ? 1.0 : 0.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [effects](const QVariant &value) {
        for (const QPointer<QGraphicsOpacityEffect> &effect : effects) {
            if (effect)
                effect->setOpacity(value.toReal());
        }
    });
    connect(fade, &QVariantAnimation::finished, this, [effects, in, done = std::move(done)] {
        // A row faded in paints on its own again; one faded out goes with the rebuild.
        if (in) {
            for (const QPointer<QGraphicsOpacityEffect> &effect : effects) {
                // The effect was made with the row as its parent. Taking it off the widget also
                // deletes it.
                if (effect && effect->parent())
                    static_cast<QWidget *>(effect->parent())->setGraphicsEffect(nullptr);
            }
        }
        if (done)
            done();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QWidget *TaskList::buildRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return new QWidget;
    const Row &row = m_rows.at(index);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, TasksStyle::cardGap);
    switch (row.kind) {
    case Row::Kind::heading: {
        const QColor tone = row.section == 1   ? TasksStyle::statusGreen()
                            : row.section == 2 ? AppTheme::txtTertiary(this)
                            : row.blocked      ? taskStatusTone(this, QStringLiteral("BLOCKED"))
                                               : AppTheme::txtSecondary(this);
        const bool collapsible = row.section != 0;
        // For a plain section this picks the cancelled flag, which SectionHeading ignores when
        // collapsible is false.
        const bool open = row.section == 1 ? m_completedOpen : m_cancelledOpen;
        auto *heading = new SectionHeading(row.label, row.count, tone, collapsible, open, holder);
        if (collapsible) {
            const int section = row.section;
            connect(heading, &QAbstractButton::clicked, this, [this, section] {
                // Not from inside the heading's own click: the rebuild may replace it.
                QMetaObject::invokeMethod(
                    this, [this, section] { toggleSection(section); }, Qt::QueuedConnection);
            });
        }
        column->addWidget(heading);
        break;
    }
    case Row::Kind::loading: column->addWidget(new LoadingRow(row.depth, holder)); break;
    case Row::Kind::task: {
        TaskCard::Inputs in;
        in.task = row.task;
        in.teamUsers = m_users;
        in.onOpen = m_callbacks.onOpen;
        in.depth = row.depth;
        in.expanded = m_state && m_state->isExpanded(row.task.id);
        in.wide = WidgetContext::isExpanded(this);
        in.tasks = m_state ? m_state->tasks() : nullptr;
        // Only a task with steps gets the unfold action. The callback holds its own copy of the id
        // and a guarded pointer, so it needs neither the row nor a living provider.
        if (row.task.childCount >= 1 && m_state) {
            QPointer<TaskStateProvider> state(m_state);
            const QString id = row.task.id;
            in.onToggleExpanded = [state, id] {
                if (state)
                    runDetached(state->toggleExpanded(id), state, QStringLiteral("TaskList"));
            };
        }
        column->addWidget(new TaskCard(std::move(in), holder));
        break;
    }
    }
    return holder;
}

QList<TaskCard *> TaskList::cards() const
{
    QList<std::pair<int, TaskCard *>> found;
    // The order of builtRows() is not relied on; sorting by row number gives top to bottom.
    // Heading and loading rows have no TaskCard and drop out.
    for (int i : m_view->builtRows()) {
        if (QWidget *row = m_view->rowWidget(i)) {
            if (auto *card = row->findChild<TaskCard *>())
                found.append({i, card});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TaskCard *> out;
    for (const auto &[i, card] : found)
        out.append(card);
    return out;
}

// Looks at built cards alone, so a task in a folded section, or one whose row isn't built, gives
// null.
TaskCard *TaskList::cardFor(const QString &taskId) const
{
    for (TaskCard *card : cards()) {
        if (card->task().id == taskId)
            return card;
    }
    return nullptr;
}

QList<KitButton *> TaskList::sectionHeadings() const
{
    QList<std::pair<int, KitButton *>> found;
    for (int i : m_view->builtRows()) {
        if (i < m_rows.size() && m_rows.at(i).kind == Row::Kind::heading) {
            // SectionHeading has no Q_OBJECT of its own, so it is looked up by its base class.
            if (QWidget *row = m_view->rowWidget(i))
                found.append({i, row->findChild<KitButton *>()});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<KitButton *> out;
    for (const auto &[i, b] : found)
        out.append(b);
    return out;
}

int TaskList::loadingRowsShown() const
{
    int n = 0;
    for (int i : m_view->builtRows()) {
        if (i < m_rows.size() && m_rows.at(i).kind == Row::Kind::loading)
            ++n;
    }
    return n;
}

} // namespace solmek
