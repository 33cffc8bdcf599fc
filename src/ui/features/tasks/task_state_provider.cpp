/*
 * Keeps the fold state and the fetched steps of tasks, keyed by task id, and signals when they
 * change. toggleExpanded marks a task as unfolded first and then leaves the fetching to
 * loadChildren, which fills the cache when the answer arrives. The feed handlers edit those cached
 * copies in place. A generation number, raised by reset, lets a fetch recognise after its wait
 * that its answer no longer belongs here.
 */
#include "features/tasks/task_state_provider.h"

#include "services/records/task_service.h"

#include <QPointer>

namespace solmek {

TaskStateProvider::TaskStateProvider(TaskService *tasks, QObject *parent) : QObject(parent), m_service(tasks) {}

void TaskStateProvider::follow(RecordFeed<Task> &feed)
{
    feed.onUpserted(this, [this](const Task &task) {
        bool held = false;
        for (QList<Task> &steps : m_children) {
            for (Task &step : steps) {
                if (step.id == task.id) {
                    step = task;
                    held = true;
                }
            }
        }
        if (held)
            Q_EMIT stepChanged(task.id);
    });
    feed.onRemoved(this, [this](const QString &id) {
        bool held = false;
        // removeIf stands left of the || so that it runs for each parent; with `held` first, one
        // hit would skip the rest. A list emptied here stays cached, so stepCount then gives 0,
        // not none.
        for (auto it = m_children.begin(); it != m_children.end(); ++it)
            held = it->removeIf([&id](const Task &step) { return step.id == id; }) > 0 || held;
        if (held)
            Q_EMIT changed();
    });
}

std::optional<int> TaskStateProvider::stepCount(const QString &id) const
{
    const auto it = m_children.constFind(id);
    if (it == m_children.cend())
        return std::nullopt;
    return int(it->size());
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
    // Folding and unfolding again during a first fetch ends here with an empty list; the running
    // fetch fills the cache later.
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
        if (m_service) {
            auto fetch = m_service->fetchChildren(this, id);
            steps = co_await std::move(fetch);
        }
    } catch (...) {
        // `self` is tested before m_generation, a member that is gone with the provider. An older
        // generation leaves m_loading alone, since the mark may belong to a newer fetch of the
        // same id.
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
    m_loading.remove(id);
    Q_EMIT changed();
    co_return steps;
}

void TaskStateProvider::reset()
{
    ++m_generation;
    m_expanded.clear();
    m_children.clear();
    m_loading.clear();
    Q_EMIT changed();
}

} // namespace solmek
