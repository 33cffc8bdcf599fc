#pragma once

#include "models/task.h"
#include "view_models/record_feed.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class TaskService;

// What the tasks page's list shows beyond its model, by task id: which tasks have their steps
// unfolded, the steps fetched per parent, the parents whose steps are on their way and the
// step count a fetch found. Cards keep no copies: they read it here and the model. The steps
// follow the tasks feed, so a step changed anywhere shows here too. Lives with the page;
// nothing is kept across visits.
class TaskStateProvider : public QObject {
    Q_OBJECT
public:
    // Without `tasks` no steps are fetched (each unfolding finds none).
    explicit TaskStateProvider(TaskService *tasks = nullptr, QObject *parent = nullptr);

    TaskService *tasks() const { return m_service; }
    // Applies each task the feed publishes to the steps held, until this provider ends.
    void follow(RecordFeed<Task> &feed);

    bool isExpanded(const QString &id) const { return m_expanded.contains(id); }
    bool isLoadingChildren(const QString &id) const { return m_loading.contains(id); }
    // None when no steps were fetched for that id (an empty list is a fetch that found none).
    std::optional<QList<Task>> getCachedChildren(const QString &id) const;
    // How many steps the last fetch for `id` found; none before one answered.
    std::optional<int> stepCount(const QString &id) const;

    // Folds, or unfolds and fetches the steps unless some are cached already.
    QCoro::Task<void> toggleExpanded(QString id);
    // One request per id at a time: a second call while one runs answers what is cached.
    QCoro::Task<QList<Task>> loadChildren(QString id);
    // Empties everything; a step fetch still running when this happens is dropped.
    void reset();

Q_SIGNALS:
    void changed();
    // Only the step `id` has a new copy.
    void stepChanged(const QString &id);

private:
    TaskService *m_service;
    QSet<QString> m_expanded;
    QHash<QString, QList<Task>> m_children;
    QSet<QString> m_loading;
    quint64 m_generation = 0;
};

} // namespace solmek
