#include "services/records/task_service.h"

#include "config/env_config.h"
#include "models/ordered_json.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace solmek {

namespace {

// Quoted answers stay short: they reach logs and error texts.
constexpr qsizetype kQuotedBodyLimit = 200;

QString quoted(const QJsonValue &body)
{
    QString text;
    if (body.isObject())
        text = QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
    else if (body.isArray())
        text = QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact));
    else if (body.isString())
        text = body.toString();
    else if (body.isUndefined() || body.isNull())
        text = QStringLiteral("null");
    else
        text = QString::number(body.toDouble());
    return text.left(kQuotedBodyLimit);
}

// The reply's "data"; Undefined when the body is no object.
QJsonValue dataOf(const DioResponse &response)
{
    return response.data.isObject() ? response.data.toObject().value(QLatin1String("data")) : QJsonValue();
}

bool hasData(const QJsonValue &data) { return !data.isUndefined() && !data.isNull(); }

// One encoded path segment, or a refusal that takes the operation's failure path.
QString segment(const QString &id)
{
    const std::optional<QString> encoded = entityIdPathSegment(id);
    if (!encoded)
        throw TaskServiceError(QStringLiteral("refused id \"") + id.left(kQuotedBodyLimit) + QLatin1Char('"'));
    return *encoded;
}

QString taskPath(const QString &id) { return QStringLiteral("/tasks/") + segment(id); }

Task taskOf(const QJsonValue &data)
{
    if (!data.isObject())
        throw TaskServiceError(QStringLiteral("\"data\" is not a task object"));
    return Task::fromJson(data.toObject());
}

void logFailure(const QString &line, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[TaskService] ") + line + QString::fromUtf8(error.what());
}

DioBody orderedBody(const OrderedJson &json)
{
    return DioBody::text(QString::fromUtf8(json.toByteArray()), QStringLiteral("application/json"));
}

bool isContentType(const QString &text)
{
    static const QRegularExpression type(QStringLiteral(
        R"(^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+(\s*;\s*[A-Za-z0-9!#$&^_.+-]+=("[^"]*"|[^;\s]*))*$)"));
    return type.match(text).hasMatch();
}

} // namespace

QString TaskService::mimeFromPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    static const QHash<QString, QString> types{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heic")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("csv"), QStringLiteral("text/csv")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("ppt"), QStringLiteral("application/vnd.ms-powerpoint")},
        {QStringLiteral("pptx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation")},
    };
    return types.value(ext, QStringLiteral("application/octet-stream"));
}

void TaskService::invalidateListCaches()
{
    DataCache::clearByPrefix(QStringLiteral("all_user_tasks::"));
    DataCache::clearByPrefix(QStringLiteral("team_tasks_"));
}

QCoro::Task<std::optional<QList<Task>>> TaskService::getAllUserTasks(const QObject *owner)
{
    // The fetch may outlive this call (a background refresh); it holds the owner weakly.
    const bool owned = owner != nullptr;
    const QPointer<const QObject> weakOwner(owner);
    DataCache::Fetch fetch = [owned, weakOwner]() -> QCoro::Task<QJsonValue> {
        if (owned && !weakOwner)
            throw TaskServiceError(QStringLiteral("the owner is gone"));
        auto request = DioClient::instance().get(QStringLiteral("/tasks"), DioRequestOptions::forOwner(weakOwner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return QJsonValue(QJsonArray());
        if (!data.isArray())
            throw TaskServiceError(QStringLiteral("\"data\" is not a list"));
        co_return data;
    };
    try {
        auto cached = DataCache::getOrFetch(allTasksCacheKey, std::move(fetch), allTasksLifetimeSeconds);
        const QJsonValue value = co_await std::move(cached);
        if (!value.isArray())
            throw TaskServiceError(QStringLiteral("the cached list is not a list"));
        const QJsonArray array = value.toArray();
        QList<Task> tasks;
        tasks.reserve(array.size());
        for (const QJsonValue &element : array)
            tasks.append(taskOf(element));
        co_return tasks;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch all user tasks: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::getTaskById(const QObject *owner, QString id)
{
    try {
        auto request = DioClient::instance().get(taskPath(id), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        co_return task;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch task: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::createTask(const QObject *owner, std::optional<QString> parentTaskId,
                                                         QString title)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("teamId"), QString())
        .insert(QStringLiteral("status"), QStringLiteral("PENDING"))
        .insert(QStringLiteral("priority"), QStringLiteral("MEDIUM"))
        .insert(QStringLiteral("parentTaskId"), OrderedJson::orNull(parentTaskId));
    try {
        auto request =
            DioClient::instance().post(QStringLiteral("/tasks"), orderedBody(body), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        invalidateListCaches();
        co_return task;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to create task: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::updateTask(const QObject *owner, QString id, TaskUpdate update)
{
    OrderedJson body = OrderedJson::object();
    if (update.title)
        body.insert(QStringLiteral("title"), *update.title);
    if (update.description)
        body.insert(QStringLiteral("description"), *update.description);
    if (update.clearDueDate)
        body.insert(QStringLiteral("dueDate"), nullptr);
    else if (update.dueDate)
        body.insert(QStringLiteral("dueDate"), taskIsoText(*update.dueDate));
    if (update.assignedTo)
        body.insert(QStringLiteral("assignedTo"),
                    update.assignedTo->isEmpty() ? OrderedJson() : OrderedJson(*update.assignedTo));
    if (update.priority)
        body.insert(QStringLiteral("priority"), *update.priority);
    if (update.tags)
        body.insert(QStringLiteral("tags"), QJsonArray::fromStringList(*update.tags));
    try {
        auto request = DioClient::instance().put(taskPath(id), orderedBody(body), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        invalidateListCaches();
        co_return task;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to update task: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::updateTaskStatus(const QObject *owner, QString status, QString id)
{
    try {
        const QJsonObject body{{QStringLiteral("status"), status}};
        auto request = DioClient::instance().put(taskPath(id) + QStringLiteral("/status"), body,
                                                 DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        invalidateListCaches();
        co_return task;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to update task status: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TaskService::deleteTask(const QObject *owner, QString id)
{
    try {
        // Any 2xx reached here (the client raises the rest): a 204 is a deletion too.
        auto request = DioClient::instance().del(taskPath(id), {}, DioRequestOptions::forOwner(owner));
        co_await std::move(request);
        invalidateListCaches();
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to delete task: "), error);
    }
    co_return false;
}

QCoro::Task<std::optional<Task>> TaskService::addDependency(const QObject *owner, QString dependsOnTaskId,
                                                            QString taskId)
{
    try {
        const QJsonObject body{{QStringLiteral("dependsOnTaskId"), dependsOnTaskId}};
        auto request = DioClient::instance().post(taskPath(taskId) + QStringLiteral("/dependencies"), body,
                                                  DioRequestOptions::forOwner(owner));
        co_await std::move(request);
        invalidateListCaches();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to add dependency: "), error);
        co_return std::nullopt;
    }
    auto fresh = getTaskById(owner, taskId);
    const std::optional<Task> task = co_await std::move(fresh);
    co_return task;
}

QCoro::Task<std::optional<Task>> TaskService::removeDependency(const QObject *owner, QString dependencyId,
                                                               QString taskId)
{
    try {
        const QString path = taskPath(taskId) + QStringLiteral("/dependencies/") + segment(dependencyId);
        auto request = DioClient::instance().del(path, {}, DioRequestOptions::forOwner(owner));
        co_await std::move(request);
        invalidateListCaches();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to remove dependency: "), error);
        co_return std::nullopt;
    }
    auto fresh = getTaskById(owner, taskId);
    const std::optional<Task> task = co_await std::move(fresh);
    co_return task;
}

QCoro::Task<std::optional<TaskHistoryEntry>> TaskService::addTaskUpdate(const QObject *owner, QString note,
                                                                        QString taskId)
{
    try {
        const QJsonObject body{{QStringLiteral("note"), note}};
        auto request = DioClient::instance().post(taskPath(taskId) + QStringLiteral("/updates"), body,
                                                  DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!data.isObject())
            co_return std::nullopt;
        const TaskHistoryEntry entry = TaskHistoryEntry::fromJson(data.toObject());
        invalidateListCaches();
        co_return entry;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to add task update: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<Attachment> TaskService::uploadTaskAttachment(const QObject *owner, QString filePath, QString taskId,
                                                          std::optional<QString> mimeType)
{
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        throw TaskServiceError(QStringLiteral("[TaskService] uploadTaskAttachment: file does not exist (") + filePath +
                               QLatin1Char(')'));
    const std::optional<QString> taskSegment = entityIdPathSegment(taskId);
    if (!taskSegment)
        throw TaskServiceError(QStringLiteral("[TaskService] uploadTaskAttachment: refused task id \"") +
                               taskId.left(kQuotedBodyLimit) + QLatin1Char('"'));
    const QString contentType = mimeType.value_or(mimeFromPath(filePath));
    if (!isContentType(contentType))
        throw TaskServiceError(QStringLiteral("[TaskService] uploadTaskAttachment: not a content type (") +
                               contentType.left(kQuotedBodyLimit) + QLatin1Char(')'));
    const QString fileName = info.fileName().isEmpty() ? QStringLiteral("attachment") : info.fileName();

    DioFormData form;
    form.files.append(DioMultipartFile{QStringLiteral("file"), filePath, {}, fileName, contentType});
    form.fields.append({QStringLiteral("skipProcessing"), QStringLiteral("true")});
    form.filesFirst = true;
    QString base = EnvConfig::apiBaseUrl();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    auto upload =
        DioClient::instance().upload(base + QStringLiteral("/upload/single"), form, DioRequestOptions::forOwner(owner));
    const DioResponse uploaded = co_await std::move(upload);
    const QJsonValue uploadData = dataOf(uploaded);
    const QJsonValue uploadId = uploadData.isObject() ? uploadData.toObject().value(QLatin1String("id")) : QJsonValue();
    if (!hasData(uploadId))
        throw TaskServiceError(
            QStringLiteral("[TaskService] /upload/single did not return a FileUpload id (response=") +
            quoted(uploaded.data) + QLatin1Char(')'));
    const QString fileUploadId = uploadId.isString() ? uploadId.toString() : quoted(uploadId);

    const QJsonObject body{{QStringLiteral("fileUploadId"), fileUploadId}};
    auto attach = DioClient::instance().post(QStringLiteral("/tasks/") + *taskSegment + QStringLiteral("/attachments"),
                                             body, DioRequestOptions::forOwner(owner));
    const DioResponse attached = co_await std::move(attach);
    const QJsonValue dto = dataOf(attached);
    if (!dto.isObject())
        throw TaskServiceError(QStringLiteral("[TaskService] POST /tasks/") + taskId.left(kQuotedBodyLimit) +
                               QStringLiteral("/attachments returned no DTO (response=") + quoted(attached.data) +
                               QLatin1Char(')'));
    const Attachment attachment = Task::attachmentFromDto(dto.toObject());
    invalidateListCaches();
    co_return attachment;
}

QCoro::Task<bool> TaskService::removeTaskAttachment(const QObject *owner, QString attachmentId, QString taskId)
{
    try {
        const QString path = taskPath(taskId) + QStringLiteral("/attachments/") + segment(attachmentId);
        // Any 2xx reached here: a 204 is a removal too.
        auto request = DioClient::instance().del(path, {}, DioRequestOptions::forOwner(owner));
        co_await std::move(request);
        invalidateListCaches();
        co_return true;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to remove attachment: "), error);
    }
    co_return false;
}

QCoro::Task<QList<Task>> TaskService::fetchChildren(const QObject *owner, QString parentTaskId)
{
    QList<Task> children;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters.append({QStringLiteral("parentTaskId"), parentTaskId});
        auto request = DioClient::instance().get(QStringLiteral("/tasks"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!data.isArray())
            co_return children;
        for (const QJsonValue &element : data.toArray()) {
            if (element.isObject())
                children.append(Task::fromJson(element.toObject()));
        }
        co_return children;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch children of ") + parentTaskId.left(kQuotedBodyLimit) +
                       QStringLiteral(": "),
                   error);
    }
    co_return QList<Task>();
}

} // namespace solmek
