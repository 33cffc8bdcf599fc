#pragma once

#include "kit/kit_button.h"
#include "models/task.h"
#include "models/user.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace solmek {

class ElegantSegmentedControl;
class TaskMetaButton;
class TaskService;
class VirtualRowViewport;

enum class KanbanDimension { byStatus, byTag, byAssignee };

// "By status", "By tag", "By assignee".
QString kanbanDimensionLabel(KanbanDimension dimension);
// "status", "tag", "assignee".
QString kanbanDimensionValue(KanbanDimension dimension);

// One column of the board.
struct TaskBoardColumn {
    QString title;
    std::optional<QString> status; // status columns: their wire value (the accent follows it)
    QList<Task> tasks;
};

// The columns of `tasks` (in their given order within each column): the five statuses always;
// tags and assignees by size, then by key, with "Untagged" and "Unassigned" last.
QList<TaskBoardColumn> taskBoardColumns(const QList<Task> &tasks, KanbanDimension dimension);

// One task on the board: progress and "Overdue", title, description, status, due date and
// assignee changeable in place, up to three tags. Read out as the task's title.
class TaskBoardCard : public KitButton {
    Q_OBJECT
public:
    // Changes go to `tasks` (none: the card changes nothing); what they answer comes back
    // through the tasks feed.
    TaskBoardCard(Task task, QList<User> members, TaskService *tasks, std::function<void(const Task &)> onOpen,
                  QWidget *parent = nullptr);
    const Task &task() const { return m_task; }
    QString topLineText() const { return m_topLine; }
    TaskMetaButton *statusButton() const { return m_status; }
    QWidget *dueItem() const { return m_due; }
    TaskMetaButton *assigneeButton() const { return m_assignee; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pick(int which);

    Task m_task;
    QList<User> m_members;
    TaskService *m_tasks;
    std::function<void(const Task &)> m_onOpen;
    QString m_topLine;
    TaskMetaButton *m_status = nullptr;
    QWidget *m_due = nullptr;
    TaskMetaButton *m_assignee = nullptr;
};

// A column: its title with a count badge, then its cards built as they scroll into view.
class TaskBoardColumnView : public QWidget {
    Q_OBJECT
public:
    TaskBoardColumnView(QWidget *parent = nullptr);
    void setColumn(TaskBoardColumn column, const QColor &accent);
    // A column builds its cards once it first comes into view (or next to it); until then it
    // holds none.
    void setInView(bool inView);
    bool isInView() const { return m_inView; }
    const TaskBoardColumn &column() const { return m_column; }
    VirtualRowViewport *rows() const { return m_rows; }
    QList<TaskBoardCard *> cards() const;
    bool showsEmptyText() const;

    std::function<QWidget *(const Task &)> buildCard;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TaskBoardColumn m_column;
    QColor m_accent;
    bool m_inView = false;
    class QLabel *m_title = nullptr;
    class QLabel *m_badge = nullptr;
    class QLabel *m_empty = nullptr;
    VirtualRowViewport *m_rows = nullptr;
};

// A tab of the narrow board: the column's title and count; read as a selectable button.
class TaskBoardTab : public KitButton {
    Q_OBJECT
public:
    TaskBoardTab(const QString &title, int count, QWidget *parent = nullptr);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    int m_count;
    bool m_current = false;
};

// The tasks page's board: the page's filtered, sorted tasks in columns by status, tag or
// assignee (the choice kept under "tasks_kanban_dimension_v2"). From 900 px all columns side
// by side; below, one column at a time under a strip of tabs.
class TaskGridView : public QWidget {
    Q_OBJECT
public:
    static inline const QString dimensionKey = QStringLiteral("tasks_kanban_dimension_v2");

    struct Callbacks {
        std::function<void()> onRefresh;
        std::function<void(const Task &)> onOpen;
        // Where the cards send their changes; none: they change nothing.
        TaskService *tasks = nullptr;
    };

    TaskGridView(Callbacks callbacks, QWidget *parent = nullptr);

    void setTasks(QList<Task> tasks, QList<User> members);

    KanbanDimension dimension() const { return m_dimension; }
    ElegantSegmentedControl *switcher() const { return m_switcher; }
    bool isWideBoard() const { return m_wide; }
    const QList<TaskBoardColumn> &columns() const { return m_columns; }
    QList<TaskBoardColumnView *> columnViews() const { return m_views; }
    QList<TaskBoardTab *> tabs() const { return m_tabs; }
    // The narrow board's column on show.
    int currentIndex() const { return m_index; }
    // "No tasks to show." while there is nothing.
    bool showsNoTasks() const;
    // Columns due to build their cards on coming turns of the event loop.
    bool revealsPending() const { return !m_pendingReveals.isEmpty(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setDimension(KanbanDimension dimension);
    void loadDimension();
    void rebuild();
    // The steps of a rebuild: the old board goes, then the wide or the narrow one is built.
    void clearBoard();
    TaskBoardColumnView *addColumnView(const TaskBoardColumn &c, QWidget *parent);
    void buildWideBoard(QVBoxLayout *boardColumn);
    void buildNarrowBoard(QVBoxLayout *boardColumn);
    void showColumn(int index, bool animate);
    // Lets the columns in view, and the one on each side (where Tab goes next), build cards;
    // `left` is where the view starts, else where it stands now.
    // The first column due builds at once, the others one per turn of the event loop, so a
    // new board never holds a frame up for long.
    void revealColumns(std::optional<int> left = std::nullopt);
    void revealNext();
    QWidget *makeCard(const Task &task);

    Callbacks m_callbacks;
    QList<Task> m_tasks;
    QList<User> m_members;
    KanbanDimension m_dimension = KanbanDimension::byStatus;
    bool m_dimensionLoaded = false;
    bool m_wide = false;
    int m_index = 0;
    QList<TaskBoardColumn> m_columns;
    ElegantSegmentedControl *m_switcher = nullptr;
    QStackedWidget *m_stack = nullptr;
    class QLabel *m_noTasks = nullptr;
    QWidget *m_board = nullptr;
    QScrollArea *m_wideScroll = nullptr;
    QScrollArea *m_tabStrip = nullptr;
    QScrollArea *m_pages = nullptr;
    QVariantAnimation *m_slide = nullptr;
    QList<TaskBoardColumnView *> m_views;
    QList<TaskBoardTab *> m_tabs;
    QList<QPointer<TaskBoardColumnView>> m_pendingReveals;
    bool m_revealQueued = false;
};

} // namespace solmek
