#include "features/tasks/task_state_provider.h"

#include "services/records/task_service.h"

#include <QPointer>

namespace solmek {

TaskStateProvider::TaskStateProvider(QObject *parent) : QObject(parent) {}

void TaskStateProvider::cacheTasks(const QList<Task> &tasks)
{
    for (const Task &task : tasks)
        m_tasks.insert(task.id, task);
    Q_EMIT changed();
}

void TaskStateProvider::cacheTask(const Task &task)
{
    m_tasks.insert(task.id, task);
    for (const Task &child : task.childTasks)
        m_tasks.insert(child.id, child);
    Q_EMIT taskCached(task.id);
}

std::optional<Task> TaskStateProvider::getCachedTask(const QString &id) const
{
    const auto it = m_tasks.constFind(id);
    if (it == m_tasks.cend())
        return std::nullopt;
    return *it;
}

std::optional<QList<Task>> TaskStateProvider::getCachedChildren(const QString &id) const
{
    const auto it = m_children.constFind(id);
    if (it == m_children.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<void> TaskStateProvider::toggleExpanded(QString id)
{
    if (m_expanded.remove(id)) {
        Q_EMIT changed();
        co_return;
    }
    m_expanded.insert(id);
    Q_EMIT changed();
    if (!m_children.contains(id)) {
        auto loading = loadChildren(id);
        co_await std::move(loading);
    }
}

QCoro::Task<QList<Task>> TaskStateProvider::loadChildren(QString id)
{
    if (m_loading.contains(id)) {
        QList<Task> cached = m_children.value(id);
        co_return cached;
    }
    m_loading.insert(id);
    Q_EMIT changed();
    const quint64 generation = m_generation;
    QPointer<TaskStateProvider> self(this);
    QList<Task> steps;
    try {
        auto fetch = TaskService::fetchChildren(this, id);
        steps = co_await std::move(fetch);
    } catch (...) {
        if (self && generation == m_generation) {
            m_loading.remove(id);
            Q_EMIT changed();
        }
        throw;
    }
    // An answer that outlived the provider, or a reset, must not refill the emptied cache.
    if (!self || generation != m_generation)
        co_return steps;
    m_children.insert(id, steps);
    for (const Task &step : steps)
        m_tasks.insert(step.id, step);
    const auto parent = m_tasks.constFind(id);
    if (parent != m_tasks.cend() && parent->childCount != steps.size())
        m_tasks.insert(id, parent->copyWith(std::nullopt, int(steps.size())));
    m_loading.remove(id);
    Q_EMIT changed();
    co_return steps;
}

void TaskStateProvider::reset()
{
    ++m_generation;
    m_tasks.clear();
    m_expanded.clear();
    m_children.clear();
    m_loading.clear();
    Q_EMIT changed();
}

} // namespace solmek
