#pragma once

#include "models/attachment.h"
#include "models/entity_records.h"
#include "models/task.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace solmek {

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
// cached lists ("all_user_tasks::" and "team_tasks_"). Every request dies with `owner`
// (nullptr: nothing owns it).
class TaskService {
public:
    TaskService() = delete;

    static inline const QString allTasksCacheKey = QStringLiteral("all_user_tasks::p=::flat=false::t=");
    static constexpr qint64 allTasksLifetimeSeconds = 300;

    // GET "/tasks" through the cache (a fresh entry answers at once and is refreshed behind);
    // nothing when any task cannot be read.
    static QCoro::Task<std::optional<QList<Task>>> getAllUserTasks(const QObject *owner);
    // GET "/tasks/<id>"; nothing without "data".
    static QCoro::Task<std::optional<Task>> getTaskById(const QObject *owner, QString id);
    // POST "/tasks" {"title", "teamId": "", "status": "PENDING", "priority": "MEDIUM", "parentTaskId"}.
    static QCoro::Task<std::optional<Task>> createTask(const QObject *owner, std::optional<QString> parentTaskId,
                                                       QString title);
    // PUT "/tasks/<id>" with the given fields (sent even when none is).
    static QCoro::Task<std::optional<Task>> updateTask(const QObject *owner, QString id, TaskUpdate update);
    // PUT "/tasks/<id>/status" {"status"}.
    static QCoro::Task<std::optional<Task>> updateTaskStatus(const QObject *owner, QString status, QString id);
    // DELETE "/tasks/<id>"; any 2xx answer (204 included) is a deletion.
    static QCoro::Task<bool> deleteTask(const QObject *owner, QString id);
    // POST "/tasks/<taskId>/dependencies" {"dependsOnTaskId"}, then the task fetched anew.
    static QCoro::Task<std::optional<Task>> addDependency(const QObject *owner, QString dependsOnTaskId,
                                                          QString taskId);
    // DELETE "/tasks/<taskId>/dependencies/<dependencyId>", then the task fetched anew.
    static QCoro::Task<std::optional<Task>> removeDependency(const QObject *owner, QString dependencyId,
                                                             QString taskId);
    // POST "/tasks/<taskId>/updates" {"note"}.
    static QCoro::Task<std::optional<TaskHistoryEntry>> addTaskUpdate(const QObject *owner, QString note,
                                                                      QString taskId);
    // The file streamed from disk as multipart "file" then "skipProcessing" "true" to
    // "<api base>/upload/single", then POST "/tasks/<taskId>/attachments" {"fileUploadId"}.
    // Raises TaskServiceError (a missing file, a malformed answer, a refused id) or the
    // client's DioException; quoted answers are cut at 200 characters.
    static QCoro::Task<Attachment> uploadTaskAttachment(const QObject *owner, QString filePath, QString taskId,
                                                        std::optional<QString> mimeType = std::nullopt);
    // DELETE "/tasks/<taskId>/attachments/<attachmentId>"; any 2xx answer is a removal.
    static QCoro::Task<bool> removeTaskAttachment(const QObject *owner, QString attachmentId, QString taskId);
    // GET "/tasks?parentTaskId=<id>", not cached; objects of a "data" list, in order.
    static QCoro::Task<QList<Task>> fetchChildren(const QObject *owner, QString parentTaskId);

private:
    static QString mimeFromPath(const QString &path);
    static void invalidateListCaches();
};

} // namespace solmek
