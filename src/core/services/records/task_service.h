#pragma once

#include "models/attachment.h"
#include "models/entity_records.h"
#include "models/task.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace solmek {

template <typename T>
class RecordFeed;

// What the attachment upload raises; the message names the step that failed.
class TaskServiceError : public std::runtime_error {
public:
    explicit TaskServiceError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The fields an update sends; each only when given.
struct TaskUpdate {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QDateTime> dueDate;
    bool clearDueDate = false;         // sends "dueDate": null, whatever dueDate holds
    std::optional<QString> assignedTo; // "" unassigns (sent as null)
    std::optional<QString> priority;
    std::optional<QStringList> tags; // the complete new list of the task's own tags
};

// The client of the "/tasks" resource. Every id (task, dependency, attachment) travels as one
// percent-encoded path segment; an empty, "." or ".." id is refused before any request.
// Every operation but the upload catches its failures, writes one "[TaskService] Failed to ..."
// debug line and answers nothing, false or an empty list. Each successful change clears the
// cached lists ("all_user_tasks::" and "team_tasks_") and is published on the tasks feed: the
// task it answered, or the id it deleted. Reads die with `owner` (nullptr: nothing owns them);
// writes belong to the session, so leaving the page that started one never cuts it.
class TaskService {
public:
    TaskService(DioClient &http, RecordFeed<Task> &feed);

    static inline const QString allTasksCacheKey = QStringLiteral("all_user_tasks::p=::flat=false::t=");
    static constexpr qint64 allTasksLifetimeSeconds = 300;

    // GET "/tasks" through the cache (a fresh entry answers at once and is refreshed behind);
    // nothing when any task cannot be read.
    QCoro::Task<std::optional<QList<Task>>> getAllUserTasks(const QObject *owner);
    // GET "/tasks/<id>"; nothing without "data".
    QCoro::Task<std::optional<Task>> getTaskById(const QObject *owner, QString id);
    // POST "/tasks" {"title", "teamId": "", "status": "PENDING", "priority": "MEDIUM", "parentTaskId"}.
    // With `shownParent` (the parent as the caller shows it), that parent with the step added
    // is published too.
    QCoro::Task<std::optional<Task>> createTask(std::optional<QString> parentTaskId, QString title,
                                                std::optional<Task> shownParent = std::nullopt);
    // PUT "/tasks/<id>" with the given fields (sent even when none is).
    QCoro::Task<std::optional<Task>> updateTask(QString id, TaskUpdate update);
    // PUT "/tasks/<id>/status" {"status"}.
    QCoro::Task<std::optional<Task>> updateTaskStatus(QString status, QString id);
    // DELETE "/tasks/<id>"; any 2xx answer (204 included) is a deletion.
    QCoro::Task<bool> deleteTask(QString id);
    // POST "/tasks/<taskId>/dependencies" {"dependsOnTaskId"}, then the task fetched anew.
    QCoro::Task<std::optional<Task>> addDependency(QString dependsOnTaskId, QString taskId);
    // DELETE "/tasks/<taskId>/dependencies/<dependencyId>", then the task fetched anew.
    QCoro::Task<std::optional<Task>> removeDependency(QString dependencyId, QString taskId);
    // POST "/tasks/<taskId>/updates" {"note"}. With `shown` (the task as the caller shows it),
    // that task with the note added is published.
    QCoro::Task<std::optional<TaskHistoryEntry>> addTaskUpdate(QString note, QString taskId,
                                                               std::optional<Task> shown = std::nullopt);
    // The file streamed from disk as multipart "file" then "skipProcessing" "true" to
    // "<api base>/upload/single", then POST "/tasks/<taskId>/attachments" {"fileUploadId"}.
    // Raises TaskServiceError (a missing file, a malformed answer, a refused id) or the
    // client's DioException; quoted answers are cut at 200 characters. With `shown`, that task
    // with the file added is published.
    QCoro::Task<Attachment> uploadTaskAttachment(QString filePath, QString taskId,
                                                 std::optional<QString> mimeType = std::nullopt,
                                                 std::optional<Task> shown = std::nullopt);
    // DELETE "/tasks/<taskId>/attachments/<attachmentId>"; any 2xx answer is a removal. With
    // `shown`, that task without the file is published.
    QCoro::Task<bool> removeTaskAttachment(QString attachmentId, QString taskId,
                                           std::optional<Task> shown = std::nullopt);
    // GET "/tasks?parentTaskId=<id>", not cached; objects of a "data" list, in order.
    QCoro::Task<QList<Task>> fetchChildren(const QObject *owner, QString parentTaskId);

private:
    static QString mimeFromPath(const QString &path);
    static void invalidateListCaches();
    // A confirmed change: the cached lists go and the task is published.
    void confirmed(const Task &task);
    // `shown` with its change, published when it is the task `taskId`.
    void publishShown(const std::optional<Task> &shown, const QString &taskId,
                      const std::function<void(Task &)> &change);

    RecordRequests m_requests;
    RecordFeed<Task> &m_feed;
};

} // namespace solmek
