#pragma once

#include "models/task.h"
#include "models/user.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class KitButton;
class TaskCard;
class TaskStateProvider;
class VirtualRowViewport;

// The tasks page's list: status sections (Stuck, Working on it, Not started, then Done and
// Cancelled folded), each task a TaskCard with its unfolded steps indented beneath it. Shows
// the page model's tasks as given and reads the page's TaskStateProvider for the unfolding and
// the steps; a changed task moves alone, only the rows that changed are built again, and only
// those in view are built at all. Cards send their changes to the provider's service.
class TaskList : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const Task &)> onOpen;
    };

    TaskList(TaskStateProvider *state, Callbacks callbacks, QWidget *parent = nullptr);

    // The tasks already filtered and sorted.
    void setTasks(QList<Task> tasks, QList<User> teamUsers);
    // Closes Done and Cancelled again (the list came back from the board).
    void foldSections();

    VirtualRowViewport *viewport() const { return m_view; }
    int rowCount() const { return int(m_rows.size()); }
    // Built cards, top to bottom.
    QList<TaskCard *> cards() const;
    TaskCard *cardFor(const QString &taskId) const;
    // Built section headings, top to bottom (collapsible ones are checkable, checked when open).
    QList<KitButton *> sectionHeadings() const;
    // The loading rows built.
    int loadingRowsShown() const;

private:
    struct Row {
        enum class Kind { heading, task, loading } kind = Kind::task;
        QString id; // the task's, the parent's for a loading row, the label for a heading
        Task task;
        int depth = 0;
        // Heading rows.
        QString label;
        int count = 0;
        int section = 0;      // 0 plain, 1 completed, 2 cancelled
        int group = 0;        // headings: which of the five status sections
        qsizetype index = -1; // tasks at the top level: where the task stands in the given list
        bool blocked = false;
        bool open = false; // headings: the section shows its rows; tasks: the steps show

        // What the row is: a change rebuilds it and everything below it.
        bool sameSlot(const Row &other) const { return kind == other.kind && depth == other.depth && id == other.id; }
        // What it shows: a change rebuilds only it.
        bool sameLook(const Row &other) const;
    };

    void rebuild();
    // Moves the tasks that changed in place, if the new list differs from `before` only in a
    // few of them; false when the whole list needs grouping again.
    bool moveChangedTasks(const QList<Task> &before);
    void moveTask(qsizetype index, const Task &before);
    void removeTaskRows(qsizetype index, int group);
    void insertTaskRows(qsizetype index, int group);
    // The provider holds a newer copy of the step `id`: only its rows change.
    void showStep(const QString &id);
    // `task` with what the provider knows of its steps.
    Task shownTask(const Task &task) const;
    Row headingRow(int group, int count) const;
    int findHeading(int group) const;
    int sectionEnd(int heading) const;
    void walk(const Task &task, int depth, QList<Row> &rows) const;
    QWidget *buildRow(int index);
    // Opens or closes a folding section: its rows fade in after it opens, and fade out before
    // it closes.
    void toggleSection(int section);
    QList<QWidget *> builtSectionRows(int section) const;
    void fadeRows(const QList<QWidget *> &rows, bool in, std::function<void()> done);

    QPointer<TaskStateProvider> m_state;
    Callbacks m_callbacks;
    QList<Task> m_tasks;
    QList<qint64> m_dueKeys; // taskDueKey of each of m_tasks
    QList<User> m_users;
    QList<Row> m_rows;
    bool m_completedOpen = false;
    bool m_cancelledOpen = false;
    // A section closing waits for its fade; another press meanwhile is ignored.
    bool m_closing = false;
    VirtualRowViewport *m_view = nullptr;
};

} // namespace solmek
