#pragma once

#include "models/task.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

// What the tasks page's list shows beyond the loaded list: the latest copy of each task by id,
// which tasks have their steps unfolded, the steps fetched per parent and the parents whose
// steps are on their way. Lives with the page; nothing is kept across visits.
class TaskStateProvider : public QObject {
    Q_OBJECT
public:
    explicit TaskStateProvider(QObject *parent = nullptr);

    // Later tasks with the same id win; one notification.
    void cacheTasks(const QList<Task> &tasks);
    // The task and its childTasks; one taskCached naming the task (nothing else moved).
    void cacheTask(const Task &task);
    std::optional<Task> getCachedTask(const QString &id) const;

    bool isExpanded(const QString &id) const { return m_expanded.contains(id); }
    bool isLoadingChildren(const QString &id) const { return m_loading.contains(id); }
    // None when no steps were fetched for that id (an empty list is a fetch that found none).
    std::optional<QList<Task>> getCachedChildren(const QString &id) const;

    // Folds, or unfolds and fetches the steps unless some are cached already.
    QCoro::Task<void> toggleExpanded(QString id);
    // One request per id at a time: a second call while one runs answers what is cached.
    QCoro::Task<QList<Task>> loadChildren(QString id);
    // Empties everything; a step fetch still running when this happens is dropped.
    void reset();

Q_SIGNALS:
    void changed();
    // Only `id` and its childTasks have a new copy.
    void taskCached(const QString &id);

private:
    QHash<QString, Task> m_tasks;
    QSet<QString> m_expanded;
    QHash<QString, QList<Task>> m_children;
    QSet<QString> m_loading;
    quint64 m_generation = 0;
};

} // namespace solmek
