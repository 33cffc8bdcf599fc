/*
 * Groups tasks into kanban columns and shows them side by side or, below a width breakpoint, one
 * at a time under tabs. New tasks, another dimension or a crossed breakpoint run rebuild(), which
 * regroups with taskBoardColumns(), drops the old widgets and builds column views that hold no
 * cards yet. revealColumns() and revealNext() then let the columns near the visible part make
 * their cards through buildCard and makeCard(). m_columns, m_views and m_tabs keep one order, so
 * an index means the same column in each. Cards pass edits to the task service and opening to a
 * callback.
 */
#include "features/tasks/task_grid_view.h"

#include "features/tasks/task_card.h"
#include "features/tasks/task_pickers.h"
#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_tag_chip.h"
#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elided_text.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "kit/virtual_row_viewport.h"
#include "kit/wrap_row_layout.h"
#include "platform/preferences.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek {

namespace {

// The order here is the order of the status columns on the board. taskBoardColumns() also uses a
// status's position in this list as the index of its column.
const QStringList kBoardStatuses{QStringLiteral("PENDING"), QStringLiteral("IN_PROGRESS"), QStringLiteral("BLOCKED"),
                                 QStringLiteral("COMPLETED"), QStringLiteral("CANCELLED")};
constexpr int kHeaderHeight = 36;
constexpr int kBadgePad = 6;
constexpr int kTabPad = 12;
// Shared by the tab's size hint and the strip around the tabs, so a tab fills the strip's height
// exactly.
constexpr int kTabHeight = 36;

// A missing text and one made of blanks alone both count as no text, so neither gives a column its
// key or a card its assignee name.
bool hasText(const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); }

// Columns keyed by text, by size then key, with the leftover list last under `rest`.
QList<TaskBoardColumn> keyedColumns(const QList<QString> &order, const QHash<QString, QList<Task>> &byKey,
                                    const QList<Task> &leftover, const QString &rest)
{
    QList<QString> keys = order;
    // Bigger columns come first and equal sizes fall back to the key, which keeps the order stable
    // between rebuilds. With db holding 5 tasks and ui and api 3 each, the result is db, api, ui.
    // The keys are distinct, so no two of them tie.
    std::sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        const qsizetype na = byKey.value(a).size();
        const qsizetype nb = byKey.value(b).size();
        if (na != nb)
            return na > nb;
        return a < b;
    });
    QList<TaskBoardColumn> out;
    for (const QString &key : keys)
        out.append({key, std::nullopt, byKey.value(key)});
    // The leftovers skip the sort and stay last however many there are; with none, the column is
    // left out. The missing status in these columns later means no accent colour.
    if (!leftover.isEmpty())
        out.append({rest, std::nullopt, leftover});
    return out;
}

} // namespace

QString kanbanDimensionLabel(KanbanDimension dimension)
{
    switch (dimension) {
    case KanbanDimension::byStatus: return QStringLiteral("By status");
    case KanbanDimension::byTag: return QStringLiteral("By tag");
    case KanbanDimension::byAssignee: return QStringLiteral("By assignee");
    }
    return {};
}

// These words are what setDimension() stores and loadDimension() compares with, so changing one
// makes a choice stored under the old word go unrecognised.
QString kanbanDimensionValue(KanbanDimension dimension)
{
    switch (dimension) {
    case KanbanDimension::byStatus: return QStringLiteral("status");
    case KanbanDimension::byTag: return QStringLiteral("tag");
    case KanbanDimension::byAssignee: return QStringLiteral("assignee");
    }
    return {};
}

QList<TaskBoardColumn> taskBoardColumns(const QList<Task> &tasks, KanbanDimension dimension)
{
    if (dimension == KanbanDimension::byStatus) {
        QList<TaskBoardColumn> out;
        // The columns are made before any task is looked at, so a status without tasks still gets
        // its empty column.
        for (const QString &status : kBoardStatuses)
            out.append({formatTaskStatus(status), status, {}});
        for (const Task &task : tasks) {
            QString status = task.status.toUpper();
            // "DONE" is the done the backend sometimes writes; it belongs with the done tasks.
            if (status == QLatin1String("DONE"))
                status = QStringLiteral("COMPLETED");
            // The comparison uses the upper-cased status, so "blocked" finds BLOCKED at index 2. A
            // status outside the list gives -1 and its task goes into no column.
            const qsizetype at = kBoardStatuses.indexOf(status);
            if (at >= 0)
                out[at].tasks.append(task);
        }
        return out;
    }
    QList<QString> order;
    QHash<QString, QList<Task>> byKey;
    QList<Task> leftover;
    // Appends the task to its key's list, making the list on first use. The key is noted in
    // `order` only then, so each key stands there once and gives one column.
    const auto add = [&](const QString &key, const Task &task) {
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            order.append(key);
            it = byKey.insert(key, {});
        }
        it->append(task);
    };
    // By tag, a task joins the column of each of its tags, so the column counts can add up to more
    // than the number of tasks. Tasks tagged {a, b}, {b} and {} give b with 2, a with 1 and
    // Untagged with 1. By assignee, a task lands in exactly one column.
    for (const Task &task : tasks) {
        if (dimension == KanbanDimension::byTag) {
            if (task.effectiveTags.isEmpty())
                leftover.append(task);
            for (const QString &tag : task.effectiveTags)
                add(tag, task);
        } else if (hasText(task.assignedToName)) {
            // The name itself is the key, so tasks whose assignees have the same name share a
            // column. assignedTo stands in only when the name is missing or blank.
            add(*task.assignedToName, task);
        } else if (hasText(task.assignedTo)) {
            add(*task.assignedTo, task);
        } else {
            leftover.append(task);
        }
    }
    return keyedColumns(order, byKey, leftover,
                        dimension == KanbanDimension::byTag ? QStringLiteral("Untagged")
                                                            : QStringLiteral("Unassigned"));
}

// ---- the board card ----

TaskBoardCard::TaskBoardCard(Task task, QList<User> members, TaskService *tasks,
                             std::function<void(const Task &)> onOpen, QWidget *parent)
    : KitButton(parent),
      m_task(std::move(task)),
      m_members(std::move(members)),
      m_tasks(tasks),
      m_onOpen(std::move(onOpen))
{
    setAccessibleName(m_task.title);
    setAccessibleDescription(formatTaskStatus(m_task.status));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onOpen)
            m_onOpen(m_task);
    });
    const QString status = m_task.status.toUpper();
    const bool completed = status == QLatin1String("COMPLETED");
    const bool overdue = isTaskOverdue(m_task);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(TasksStyle::cardPadding, TasksStyle::cardPadding, TasksStyle::cardPadding,
                               TasksStyle::cardPadding);
    column->setSpacing(TasksStyle::cardGap / 2);
    // The top row exists only when it has something to say: progress for a task with children, a
    // warning for an overdue one. Otherwise the title starts the card.
    if (m_task.childCount > 0 || overdue) {
        auto *top = new QHBoxLayout;
        QStringList parts;
        if (m_task.childCount > 0) {
            const QString percent = QString::number(m_task.completionPercent) + QStringLiteral("%");
            auto *label = new QLabel(percent, this);
            label->setFont(TasksStyle::metaLabelStrong().font());
            top->addWidget(label);
            parts << percent;
        }
        top->addStretch(1);
        if (overdue) {
            auto *label = new TaskMetaIconLabel(0, QStringLiteral("Overdue"), TasksStyle::statusRed(), true, this);
            top->addWidget(label);
            parts << label->text();
        }
        // The same words as the row shows, kept as plain text for topLineText(): a parent task at
        // 40 percent that is late gives the percentage, a space and the overdue label. It stays
        // empty without the row.
        m_topLine = parts.join(QLatin1Char(' '));
        column->addLayout(top);
    }
    auto *title = new ElidedText(m_task.title, TasksStyle::cardTitle(), &AppTheme::txtPrimary, 3, this);
    if (completed) {
        QFont f = title->font();
        f.setStrikeOut(true);
        title->setFont(f);
    }
    // Lets clicks and hovering over the text reach the card underneath, so the title acts as part
    // of the button. The description gets the same treatment.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    if (m_task.description && !m_task.description->isEmpty()) {
        auto *description =
            new ElidedText(*m_task.description, TasksStyle::cardBody(), &AppTheme::txtSecondary, 2, this);
        description->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(description);
    }

    auto *line = new QWidget(this);
    auto *wrap = new WrapRowLayout(line, TasksStyle::cardGap, TasksStyle::cardGap / 2);
    wrap->setContentsMargins(0, 0, 0, 0);
    m_status = new TaskMetaButton(new TaskStatusPill(m_task.status, Glyph::chevronDown),
                                  formatTaskStatus(m_task.status), line);
    m_status->setAccessibleDescription(QStringLiteral("Change status"));
    connect(m_status, &QAbstractButton::clicked, this, [this] { pick(0); });
    wrap->addWidget(m_status);
    // The due item has three outcomes. A date that can be formatted is shown as a plain label, red
    // when overdue. No date on a task still open gives a "No deadline" button that opens the date
    // picker. In the remaining cases, such as a completed task without a date, nothing is added
    // and m_due stays null, so callers of dueItem() must check it.
    if (const std::optional<QString> due = formatTaskDueDate(m_task.dueDate)) {
        wrap->addWidget(new TaskMetaSeparator(line));
        m_due = new TaskMetaIconLabel(Glyph::calendar, *due,
                                      overdue ? TasksStyle::statusRed() : AppTheme::txtSecondary(this), overdue, line);
        wrap->addWidget(m_due);
    } else if (!m_task.dueDate && !completed && status != QLatin1String("CANCELLED")) {
        wrap->addWidget(new TaskMetaSeparator(line));
        auto *label =
            new TaskMetaIconLabel(Glyph::calendar, QStringLiteral("No deadline"), AppTheme::txtTertiary(this), false);
        auto *button = new TaskMetaButton(label, label->text(), line);
        connect(button, &QAbstractButton::clicked, this, [this] { pick(1); });
        m_due = button;
        wrap->addWidget(m_due);
    }
    wrap->addWidget(new TaskMetaSeparator(line));
    // The wording and the colour both hang on the name alone: without one the button reads
    // "Unassigned" in the fainter tone, and it can be clicked either way.
    const bool named = hasText(m_task.assignedToName);
    const QString who = named ? *m_task.assignedToName : QStringLiteral("Unassigned");
    auto *assignee = new TaskMetaIconLabel(Glyph::user, who,
                                           named ? AppTheme::txtSecondary(this) : AppTheme::txtTertiary(this), false);
    m_assignee = new TaskMetaButton(assignee, who, line);
    m_assignee->setAccessibleDescription(QStringLiteral("Assign"));
    connect(m_assignee, &QAbstractButton::clicked, this, [this] { pick(2); });
    wrap->addWidget(m_assignee);
    column->addWidget(line);
    if (!m_task.effectiveTags.isEmpty())
        column->addWidget(new TaskTagChipRow(m_task.effectiveTags, TasksStyle::tagChipsOnBoard, this));
}

// `which` is 0 for the status, 1 for the due date and anything else for the assignee, matching the
// numbers the constructor's connections pass. Without a service the buttons still show but a click
// does nothing.
void TaskBoardCard::pick(int which)
{
    if (!m_tasks)
        return;
    // The write belongs to the service: the card may be rebuilt or gone before it answers.
    if (which == 0)
        runDetached(pickTaskStatus(*m_tasks, m_status, this, m_task), nullptr, QStringLiteral("TaskBoardCard"));
    else if (which == 1)
        runDetached(pickTaskDueDate(*m_tasks, this, m_task), nullptr, QStringLiteral("TaskBoardCard"));
    else
        runDetached(pickTaskAssignee(*m_tasks, this, m_task, m_members), nullptr, QStringLiteral("TaskBoardCard"));
}

void TaskBoardCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the one-pixel outline on whole pixels and keeps it inside
    // the widget, where it would otherwise be blurred and cut off at the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrNeutral(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(box, TasksStyle::cardRadius, TasksStyle::cardRadius);
    // Drawn after the background so the hover tint shows over it, and with the same radius so it
    // doesn't spill past the rounded corners.
    paintHoverOverlay(p, TasksStyle::cardRadius);
}

// ---- a column ----

TaskBoardColumnView::TaskBoardColumnView(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TasksStyle::cardGap);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(TasksStyle::cardPadding, 0, TasksStyle::cardPadding, 0);
    m_title = new QLabel(this);
    m_title->setFont(TasksStyle::boardColumnTitle().font());
    m_title->setMinimumWidth(0);
    // With the width ignored, a long title can't push the column wider than the board gives it;
    // setColumn() puts the full title in the tooltip for when it is cut off.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_title->setFixedHeight(kHeaderHeight);
    header->addWidget(m_title, 1);
    m_badge = new QLabel(this);
    m_badge->setFont(TasksStyle::countBadge().font());
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFixedHeight(TasksStyle::pillHeight);
    header->addWidget(m_badge);
    column->addLayout(header);
    m_empty = new QLabel(QStringLiteral("Nothing here yet."), this);
    m_empty->setFont(TasksStyle::stateText().font());
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(m_empty);
    m_rows = new VirtualRowViewport(this);
    m_rows->setFrameShape(QFrame::NoFrame);
    m_rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Runs whenever the viewport wants a row, which can be long after setColumn(), so it reads
    // m_column and buildCard at that moment. The gap below a card is a margin inside the row,
    // making it part of the row's height. An index past the end or a missing buildCard gives an
    // empty row instead of a crash.
    m_rows->setRowBuilder([this](int index) -> QWidget * {
        auto *holder = new QWidget;
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, TasksStyle::cardGap);
        if (index < m_column.tasks.size() && buildCard)
            l->addWidget(buildCard(m_column.tasks.at(index)));
        return holder;
    });
    column->addWidget(m_rows, 1);
}

void TaskBoardColumnView::setColumn(TaskBoardColumn column, const QColor &accent)
{
    // Must be stored before resetRows() below, because the row builder takes its tasks from
    // m_column.
    m_column = std::move(column);
    m_accent = accent;
    setAccessibleName(m_column.title);
    const QString count = QString::number(m_column.tasks.size());
    m_title->setText(m_column.title);
    m_title->setToolTip(m_column.title);
    m_badge->setText(count);
    m_badge->setAccessibleName(count +
                               (m_column.tasks.size() == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks")));
    // At least as wide as it is high, so a single digit sits in a round badge; longer counts widen
    // it by their text plus the padding on both sides.
    m_badge->setFixedWidth(
        std::max(TasksStyle::pillHeight, m_badge->fontMetrics().horizontalAdvance(count) + 2 * kBadgePad));
    QPalette pal = m_badge->palette();
    // An empty column, or one without an accent, gets the neutral tone. paintEvent() picks the
    // tone by the same rule for the badge's background, and the two have to agree.
    const QColor tone = m_column.tasks.isEmpty() || !m_accent.isValid() ? AppTheme::txtSecondary(this) : m_accent;
    pal.setColor(QPalette::WindowText, AppTheme::toneText(tone, this));
    m_badge->setPalette(pal);
    setPaletteColor(m_empty, QPalette::WindowText, &AppTheme::txtTertiary);
    m_empty->setVisible(m_column.tasks.isEmpty());
    m_rows->setVisible(!m_column.tasks.isEmpty());
    // Until the column has come into view it reports no rows, so filling in a column far off
    // screen builds no cards.
    m_rows->resetRows(m_inView ? int(m_column.tasks.size()) : 0);
    update();
}

void TaskBoardColumnView::setInView(bool inView)
{
    if (inView == m_inView)
        return;
    m_inView = inView;
    // Cards once built stay: scrolling back costs nothing.
    if (m_inView)
        m_rows->resetRows(int(m_column.tasks.size()));
}

// Returns only the cards built so far, from top to bottom, so the list can be shorter than
// column().tasks. The sort is there so the result doesn't depend on the order in which the
// viewport lists its rows.
QList<TaskBoardCard *> TaskBoardColumnView::cards() const
{
    QList<TaskBoardCard *> out;
    QList<int> built = m_rows->builtRows();
    std::sort(built.begin(), built.end());
    for (int i : built) {
        if (QWidget *row = m_rows->rowWidget(i)) {
            if (auto *card = row->findChild<TaskBoardCard *>())
                out.append(card);
        }
    }
    return out;
}

// isHidden() tells whether the label itself was hidden, so the answer also holds while the column
// or its window isn't on screen; isVisible() would be false then.
bool TaskBoardColumnView::showsEmptyText() const { return !m_empty->isHidden(); }

void TaskBoardColumnView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = m_column.tasks.isEmpty() || !m_accent.isValid() ? AppTheme::txtSecondary(this) : m_accent;
    p.setPen(Qt::NoPen);
    p.setBrush(TasksStyle::tint(tone));
    // The badge label draws just its text. The pill behind it is painted here, at the label's
    // place within the column, and shows through because children are painted after their parent.
    p.drawRoundedRect(QRectF(m_badge->geometry()), TasksStyle::pillRadius, TasksStyle::pillRadius);
    // Only a column with an accent gets the bar along its top edge; tag and assignee columns are
    // given an invalid colour and go without.
    if (m_accent.isValid()) {
        p.setBrush(m_accent);
        p.drawRoundedRect(QRectF(0, 2, width(), 3), 1.5, 1.5);
    }
}

// ---- a tab ----

TaskBoardTab::TaskBoardTab(const QString &title, int count, QWidget *parent)
    : KitButton(parent), m_title(title), m_count(count)
{
    SelectableButtonAccessible::mark(this);
    setText(title);
    setAccessibleDescription(QString::number(count));
    setFont(TasksStyle::boardColumnTitle().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TaskBoardTab::setCurrent(bool current)
{
    m_current = current;
    SelectableButtonAccessible::setSelected(this, current);
    update();
}

// Measures the very string that paintEvent() draws. The size policy is fixed, so this becomes the
// tab's real width, and a change to the text in one place needs the same change in the other or
// the text is cut off.
QSize TaskBoardTab::sizeHint() const
{
    const QString shown = m_title + QStringLiteral("  ") + QString::number(m_count);
    return {fontMetrics().horizontalAdvance(shown) + 2 * kTabPad, kTabHeight};
}

void TaskBoardTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p);
    const QColor ink = m_current ? TasksStyle::boardTabAccent() : AppTheme::txtSecondary(this);
    p.setFont(font());
    p.setPen(ink);
    // The text area ends two pixels above the bottom, which lifts the text slightly away from the
    // line drawn under the current tab.
    p.drawText(rect().adjusted(kTabPad, 0, -kTabPad, -2), Qt::AlignVCenter | Qt::AlignLeft,
               m_title + QStringLiteral("  ") + QString::number(m_count));
    if (m_current) {
        p.setPen(Qt::NoPen);
        p.setBrush(TasksStyle::boardTabAccent());
        p.drawRoundedRect(QRectF(kTabPad, height() - 3, width() - 2 * kTabPad, 3), 1.5, 1.5);
    }
}

// ---- the board ----

TaskGridView::TaskGridView(Callbacks callbacks, QWidget *parent) : QWidget(parent), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("taskGridView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TasksStyle::cardPadding);
    QList<ElegantSegmentedOption> options;
    for (KanbanDimension d : {KanbanDimension::byStatus, KanbanDimension::byTag, KanbanDimension::byAssignee})
        options.append({QVariant::fromValue(int(d)), kanbanDimensionLabel(d)});
    // The options carry the dimension as an int, and the callback turns it back into the enum
    // before handing it to setDimension().
    m_switcher = new ElegantSegmentedControl(
        options, int(m_dimension), [this](const QVariant &v) { setDimension(KanbanDimension(v.toInt())); }, this);
    column->addWidget(m_switcher, 0, Qt::AlignLeft);
    // The "no tasks" page stays in the stack for good, while the board page beside it is replaced
    // on each rebuild.
    m_stack = new QStackedWidget(this);
    m_noTasks = new QLabel(QStringLiteral("No tasks to show."), m_stack);
    m_noTasks->setAlignment(Qt::AlignCenter);
    m_noTasks->setFont(TasksStyle::stateText().font());
    m_stack->addWidget(m_noTasks);
    column->addWidget(m_stack, 1);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(TasksStyle::tabAnimationMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // One animation serves every board in turn. Between boards, and on the wide one, m_pages is
    // null and a value that still arrives is dropped.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (m_pages)
            m_pages->horizontalScrollBar()->setValue(v.toInt());
    });
}

void TaskGridView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The stored choice is read once, on the first show; later shows keep whatever is selected by
    // then.
    if (!m_dimensionLoaded) {
        m_dimensionLoaded = true;
        loadDimension();
    }
}

void TaskGridView::loadDimension()
{
    const std::optional<QString> stored = Preferences::getString(dimensionKey);
    if (!stored)
        return;
    for (KanbanDimension d : {KanbanDimension::byStatus, KanbanDimension::byTag, KanbanDimension::byAssignee}) {
        // A stored word that matches no dimension leaves the current one in place, and one equal
        // to the current dimension costs no rebuild.
        if (*stored == kanbanDimensionValue(d) && d != m_dimension) {
            // Set before the switcher is moved: should the switcher report that move,
            // setDimension() finds nothing changed and returns without a second rebuild or a
            // write.
            m_dimension = d;
            m_switcher->setValue(int(d));
            rebuild();
        }
    }
}

void TaskGridView::setDimension(KanbanDimension dimension)
{
    if (dimension == m_dimension)
        return;
    m_dimension = dimension;
    m_switcher->setValue(int(dimension));
    rebuild();
    Preferences::setValue(dimensionKey, kanbanDimensionValue(dimension));
}

// Replaces the whole board, cards included. The narrow board returns to the remembered column,
// while the wide one starts again from the left.
void TaskGridView::setTasks(QList<Task> tasks, QList<User> members)
{
    m_tasks = std::move(tasks);
    m_members = std::move(members);
    rebuild();
}

bool TaskGridView::showsNoTasks() const { return m_stack->currentWidget() == m_noTasks; }

void TaskGridView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Crossing the breakpoint needs the other kind of board. Within the narrow board the pages
    // take their width from the view, so they are resized and the current one is brought back into
    // place without a slide. On the wide board a resize can only bring more columns into reach.
    if ((width() >= TasksStyle::boardBreakpoint) != m_wide)
        rebuild();
    else if (!m_wide && m_pages)
        showColumn(m_index, false);
    else
        revealColumns();
}

void TaskGridView::revealColumns(std::optional<int> left)
{
    QScrollArea *area = m_wide ? m_wideScroll : m_pages;
    if (!area || m_views.isEmpty())
        return;
    // Measured from the board's own width: a board just built is not laid out yet.
    const int shown = width();
    // The distance between the left edges of neighbouring columns. It has to match how the boards
    // are laid out: fixed columns with a gap on the wide one, whole pages without a gap on the
    // narrow one.
    const int step = m_wide ? TasksStyle::boardColumnWidth + TasksStyle::boardColumnGap : shown;
    const int columnWidth = m_wide ? TasksStyle::boardColumnWidth : shown;
    if (step <= 0)
        return;
    const int from = left.value_or(area->horizontalScrollBar()->value());
    bool builtOne = false;
    for (int i = 0; i < m_views.size(); ++i) {
        const int x = i * step;
        TaskBoardColumnView *view = m_views.at(i);
        // A column is due when it, widened by one step on each side, overlaps the view. With pages
        // 400 wide and the view at 400, columns 0, 1 and 2 qualify, while column 3 fails because
        // 1200 - 400 is not below 400 + 400. Columns already built or already waiting are passed
        // over, which makes repeated calls while scrolling cheap.
        if (view->isInView() || m_pendingReveals.contains(view) ||
            !(x + columnWidth + step > from && x - step < from + shown))
            continue;
        if (!builtOne) {
            view->setInView(true);
            builtOne = true;
        } else {
            m_pendingReveals.append(view);
        }
    }
    // The flag allows one timer at a time, so a burst of scroll events can't stack up several
    // builds for the same turn.
    if (!m_pendingReveals.isEmpty() && !m_revealQueued) {
        m_revealQueued = true;
        QTimer::singleShot(0, this, [this] { revealNext(); });
    }
}

void TaskGridView::revealNext()
{
    // Cleared first, since the timer that set it has now fired; it is set again below only if
    // columns are still waiting.
    m_revealQueued = false;
    while (!m_pendingReveals.isEmpty()) {
        // The guarded pointer turns null if its column was destroyed while waiting. Such entries,
        // and columns that came into view by another way, are skipped without using up the turn;
        // the loop stops after one real build.
        const QPointer<TaskBoardColumnView> view = m_pendingReveals.takeFirst();
        if (view && !view->isInView()) {
            view->setInView(true);
            break;
        }
    }
    if (!m_pendingReveals.isEmpty()) {
        m_revealQueued = true;
        QTimer::singleShot(0, this, [this] { revealNext(); });
    }
}

// Called when a row is built, not when the board is, so it uses the members and callbacks held at
// that time. The card has no parent yet; the row's layout gives it one.
QWidget *TaskGridView::makeCard(const Task &task)
{
    return new TaskBoardCard(task, m_members, m_callbacks.tasks, m_callbacks.onOpen);
}

void TaskGridView::rebuild()
{
    // The columns and m_wide are settled before anything is built, because the builders and
    // addColumnView() read them. m_wide is updated even without tasks, so resizeEvent() doesn't
    // see a crossed breakpoint again on the next resize.
    m_columns = taskBoardColumns(m_tasks, m_dimension);
    m_wide = width() >= TasksStyle::boardBreakpoint;
    clearBoard();
    if (m_tasks.isEmpty()) {
        m_stack->setCurrentWidget(m_noTasks);
        return;
    }
    m_board = new QWidget(m_stack);
    auto *boardColumn = new QVBoxLayout(m_board);
    boardColumn->setContentsMargins(0, 0, 0, 0);
    if (m_wide)
        buildWideBoard(boardColumn);
    else
        buildNarrowBoard(boardColumn);
    m_stack->addWidget(m_board);
    m_stack->setCurrentWidget(m_board);
    // The start is passed in because the new scroll area has no layout yet and its scroll bar
    // can't tell where the view will stand. buildNarrowBoard() has already brought m_index into
    // range.
    revealColumns(m_wide ? 0 : m_index * width());
}

void TaskGridView::clearBoard()
{
    setPaletteColor(m_noTasks, QPalette::WindowText, &AppTheme::txtSecondary);
    // Stopped before the pages go, so a slide begun on the old board can't move the new one.
    m_slide->stop();
    if (m_board) {
        m_stack->removeWidget(m_board);
        // Deleted on a later turn of the event loop, so a handler of the old board that is still
        // running can finish.
        m_board->deleteLater();
        m_board = nullptr;
    }
    // These are plain pointers into the old board and must not outlive it. m_revealQueued is left
    // alone: a timer already under way still fires and then serves the new board's waiting
    // columns.
    m_views.clear();
    m_pendingReveals.clear();
    m_tabs.clear();
    m_tabStrip = nullptr;
    m_pages = nullptr;
    m_wideScroll = nullptr;
}

TaskBoardColumnView *TaskGridView::addColumnView(const TaskBoardColumn &c, QWidget *parent)
{
    auto *view = new TaskBoardColumnView(parent);
    // At its width and height before its rows are built, so each card is built and measured once.
    view->resize(m_wide ? TasksStyle::boardColumnWidth : width(), m_stack->height());
    // Has to be set before the column first comes into view, or its rows would be built without
    // cards.
    view->buildCard = [this](const Task &task) { return makeCard(task); };
    view->setColumn(c, c.status ? taskStatusTone(this, *c.status) : QColor());
    // Appended in the order of m_columns; revealColumns() works out a column's position from its
    // index in this list.
    m_views.append(view);
    return view;
}

// Every column side by side in one scroll.
void TaskGridView::buildWideBoard(QVBoxLayout *boardColumn)
{
    auto *scroll = new QScrollArea(m_board);
    m_wideScroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(TasksStyle::boardColumnGap);
    for (const TaskBoardColumn &c : m_columns) {
        TaskBoardColumnView *view = addColumnView(c, row);
        view->setFixedWidth(TasksStyle::boardColumnWidth);
        h->addWidget(view);
    }
    h->addStretch(1);
    scroll->setWidget(row);
    boardColumn->addWidget(scroll);
    // The hidden scroll bar still holds the position and reports each move, which is how columns
    // further along get their cards.
    connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { revealColumns(); });
}

// One column at a time under a strip of tabs.
void TaskGridView::buildNarrowBoard(QVBoxLayout *boardColumn)
{
    // After filtering or a new dimension the remembered column may be past the end.
    m_index = m_columns.isEmpty() ? 0 : std::clamp(m_index, 0, int(m_columns.size()) - 1);
    m_tabStrip = new QScrollArea(m_board);
    m_tabStrip->setFrameShape(QFrame::NoFrame);
    m_tabStrip->setWidgetResizable(true);
    m_tabStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabStrip->setFixedHeight(kTabHeight);
    auto *strip = new QWidget;
    auto *tabs = new QHBoxLayout(strip);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    for (int i = 0; i < m_columns.size(); ++i) {
        auto *tab = new TaskBoardTab(m_columns.at(i).title, int(m_columns.at(i).tasks.size()), strip);
        tab->setCurrent(i == m_index);
        connect(tab, &QAbstractButton::clicked, this, [this, i] { showColumn(i, true); });
        tabs->addWidget(tab);
        m_tabs.append(tab);
    }
    tabs->addStretch(1);
    m_tabStrip->setWidget(strip);
    boardColumn->addWidget(m_tabStrip);
    // Unlike the tab strip, this area doesn't resize its content; showColumn() sets the pages to
    // the number of columns times the width of the viewport.
    m_pages = new QScrollArea(m_board);
    m_pages->setFrameShape(QFrame::NoFrame);
    m_pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *pages = new QWidget;
    auto *h = new QHBoxLayout(pages);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (const TaskBoardColumn &c : m_columns)
        h->addWidget(addColumnView(c, pages));
    m_pages->setWidget(pages);
    boardColumn->addWidget(m_pages, 1);
    // A swipe that settles on another page makes that page current.
    connect(m_pages->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_pages)
            return;
        revealColumns();
        // During a slide showColumn() has already chosen the column, so the pages passing by must
        // not become current. The width check also prevents a division by zero before layout.
        if (m_slide->state() == QAbstractAnimation::Running || m_pages->viewport()->width() <= 0)
            return;
        // The nearest page wins: in a viewport 400 wide, a value of 590 gives page 1 and 650 gives
        // page 2.
        const int page = qRound(double(value) / m_pages->viewport()->width());
        if (page != m_index && page >= 0 && page < m_tabs.size()) {
            m_index = page;
            for (int i = 0; i < m_tabs.size(); ++i)
                m_tabs.at(i)->setCurrent(i == m_index);
        }
    });
    // Waits for the event loop so that the viewport has its real size; the page widths and the
    // scroll target depend on it.
    QTimer::singleShot(0, this, [this] { showColumn(m_index, false); });
}

void TaskGridView::showColumn(int index, bool animate)
{
    if (!m_pages || m_columns.isEmpty())
        return;
    m_index = std::clamp(index, 0, int(m_columns.size()) - 1);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setCurrent(i == m_index);
    const int pageWidth = m_pages->viewport()->width();
    // The content and the columns get their widths before the scroll bar is moved, because the bar
    // limits a value to its current range and would stop short of the target.
    if (QWidget *pages = m_pages->widget())
        pages->resize(pageWidth * int(m_columns.size()), m_pages->viewport()->height());
    for (TaskBoardColumnView *view : m_views)
        view->setFixedWidth(pageWidth);
    const int target = pageWidth * m_index;
    // Asks for cards around the target before moving there, so the column doesn't have to wait for
    // the slide to bring it into view.
    revealColumns(target);
    m_slide->stop();
    if (animate) {
        // Starts from where the view stands now, so a tab clicked in the middle of a slide carries
        // on from there. From page 0 to page 2 at a width of 400 the value runs from 0 to 800.
        m_slide->setStartValue(m_pages->horizontalScrollBar()->value());
        m_slide->setEndValue(target);
        m_slide->start();
    } else {
        m_pages->horizontalScrollBar()->setValue(target);
    }
    // Scrolls the strip as well, since the current tab may lie outside it when there are many
    // columns.
    if (m_index < m_tabs.size())
        m_tabStrip->ensureWidgetVisible(m_tabs.at(m_index), 0, 0);
}

} // namespace solmek
