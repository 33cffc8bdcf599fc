/*
 * Sends the task operations to the "/tasks" endpoints, reads the reply's "data" into records and
 * passes on what changed. A typical operation encodes the id into a path, awaits the client,
 * checks "data" and then clears the cached lists before it publishes on the feed, so a listener
 * that reloads on the news does not meet the old list. The full list is the one read that goes
 * through the cache, and its decoding and larger conversions run on a worker. Errors thrown by the
 * helpers land in the catch block of the calling operation; the upload has none and lets them
 * reach its caller.
 */
#include "services/records/task_service.h"

#include "app/record_feeds.h"
#include "config/env_config.h"
#include "models/ordered_json.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "services/http/dio_transport.h"
#include "utils/link_classifier.h"
#include "utils/worker_task.h"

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

// Objects and arrays become compact JSON and a string is taken bare, without quotation marks.
// Undefined and null both read "null", so an error text shows something even for an empty body.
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

// Both kinds of absence count as no data: a missing key reads as Undefined, while a default
// QJsonValue is Null. An empty object or an empty list still counts as data.
bool hasData(const QJsonValue &data) { return !data.isUndefined() && !data.isNull(); }

// One encoded path segment, or a refusal that takes the operation's failure path.
QString segment(const QString &id)
{
    // The throw is what ends the operation, so callers build their paths inside their try block. A
    // refusal is then logged like a failed request, and nothing has been sent.
    const std::optional<QString> encoded = entityIdPathSegment(id);
    if (!encoded)
        throw TaskServiceError(QStringLiteral("refused id \"") + id.left(kQuotedBodyLimit) + QLatin1Char('"'));
    return *encoded;
}

// The id fills exactly one segment: "a/b" gives "/tasks/a%2Fb" and cannot reach a deeper path.
// Callers append fixed parts such as "/status" after it.
QString taskPath(const QString &id) { return QStringLiteral("/tasks/") + segment(id); }

// Up to this many tasks are read on the spot; more on a worker.
constexpr qsizetype kTasksReadAtOnce = 256;

// Strict on purpose of its callers' contract: in getAllUserTasks a single element that is not an
// object fails the whole list, where fetchChildren skips such elements.
Task taskOf(const QJsonValue &data)
{
    if (!data.isObject())
        throw TaskServiceError(QStringLiteral("\"data\" is not a task object"));
    return Task::fromJson(data.toObject());
}

// QJsonObject keeps its keys sorted, so a body whose keys must stay in insertion order is
// serialised from OrderedJson and sent as finished text. The content type has to be named here
// because the client only sees text.
DioBody orderedBody(const OrderedJson &json)
{
    return DioBody::text(QString::fromUtf8(json.toByteArray()), QStringLiteral("application/json"));
}

// Accepts "type/subtype" with optional ";name=value" parameters, where a value is quoted or runs
// to the next blank or semicolon. "text/plain; charset=utf-8" matches, while "pdf" fails for want
// of the slash. The pattern is static, so it is built once.
bool isContentType(const QString &text)
{
    static const QRegularExpression type(QStringLiteral(
        R"(^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+(\s*;\s*[A-Za-z0-9!#$&^_.+-]+=("[^"]*"|[^;\s]*))*$)"));
    return type.match(text).hasMatch();
}

} // namespace

// The feed is kept as a reference and the operations use the service again after each wait. Both
// the feed and the service must therefore outlive every operation still in flight.
TaskService::TaskService(DioClient &http, RecordFeed<Task> &feed)
    : m_requests(http, QStringLiteral("TaskService")), m_feed(feed)
{
}

// For replies that carry the complete task. Changes whose reply holds only a part, such as a note
// or an attachment, go through publishShown instead.
void TaskService::confirmed(const Task &task)
{
    invalidateListCaches();
    m_feed.publishUpserted(task);
}

// Works on a copy, so the caller's task stays as it was. `change` runs before this returns and is
// not kept, which is why the callers' lambdas may capture their locals by reference.
void TaskService::publishShown(const std::optional<Task> &shown, const QString &taskId,
                               const std::function<void(Task &)> &change)
{
    // Without a shown task there is nothing complete to publish. With another task's record, the
    // change would be put on the wrong one, so the ids must match.
    if (!shown || shown->id != taskId)
        return;
    Task task = *shown;
    change(task);
    m_feed.publishUpserted(task);
}

QString TaskService::mimeFromPath(const QString &path)
{
    // The last dot of the whole path is taken, not of the file name. "Report.PDF" gives "pdf";
    // "/x.d/file" gives "d/file", which matches no key and falls to the default type, as does a
    // path without a dot.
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

// Clears by prefix because the rest of a key varies. allTasksCacheKey begins with the first
// prefix; a renamed key must keep it, or changes would leave that list in the cache.
void TaskService::invalidateListCaches()
{
    DataCache::clearByPrefix(QStringLiteral("all_user_tasks::"));
    DataCache::clearByPrefix(QStringLiteral("team_tasks_"));
}

QCoro::Task<std::optional<QList<Task>>> TaskService::getAllUserTasks(const QObject *owner)
{
    // The fetch may outlive this call (a background refresh); it holds the owner weakly.
    const bool owned = owner != nullptr;
    // A null QPointer looks the same whether no owner was given or the owner has been destroyed.
    // `owned` remembers which it was, so that only the second case stops the fetch.
    const QPointer<const QObject> weakOwner(owner);
    // The client is captured instead of `this`, so a late refresh does not touch the service. The
    // coroutine reads its captures through the lambda object, and here they are read only before
    // the first co_await; keep it so when adding code after a wait.
    DioClient *http = &m_requests.http();
    DataCache::Fetch fetch = [owned, weakOwner, http]() -> QCoro::Task<QJsonValue> {
        if (owned && !weakOwner)
            throw TaskServiceError(QStringLiteral("the owner is gone"));
        // Thousands of tasks make megabytes of JSON: the answer is decoded on a worker.
        DioRequestOptions options = DioRequestOptions::forOwner(weakOwner);
        // With this flag the body is taken from response.bytes and decoded below. Until that
        // assignment, response.data must not be read.
        options.setFlag(DioExtra::decodeOnWorker);
        auto request = http->get(QStringLiteral("/tasks"), options);
        DioResponse response = co_await std::move(request);
        // The worker gets its own copies of the bytes and of the content type, so it shares no
        // reference with this coroutine's frame.
        auto decoding =
            onWorker<QJsonValue>([bytes = response.bytes, type = response.header(QStringLiteral("Content-Type"))] {
                return decodeDioBody(bytes, type, DioResponseType::json);
            });
        response.data = co_await std::move(decoding);
        // A reply without "data" counts as an empty list here, while getTaskById answers nothing
        // for it. Anything else that is not a list is thrown, so it is not handed to the cache as
        // a value.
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
        // The array is captured by value because the same lambda may run on another thread. With
        // 256 elements it runs right here; with 257 it goes to the worker. An element that taskOf
        // refuses ends the whole reading, so no shortened list is answered.
        const auto read = [array] {
            QList<Task> tasks;
            tasks.reserve(array.size());
            for (const QJsonValue &element : array)
                tasks.append(taskOf(element));
            return tasks;
        };
        // Thousands of tasks: their records are read on a worker.
        if (array.size() <= kTasksReadAtOnce)
            co_return read();
        auto reading = onWorker<QList<Task>>(read);
        const QList<Task> tasks = co_await std::move(reading);
        co_return tasks;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to fetch all user tasks"), error);
    }
    co_return std::nullopt;
}

// Asks the server directly, without cache or feed. The dependency operations call it for the state
// after their change and publish the result themselves. Nothing is answered both for a reply
// without "data" and for a logged failure, so a caller cannot tell these apart.
QCoro::Task<std::optional<Task>> TaskService::getTaskById(const QObject *owner, QString id)
{
    try {
        auto request = m_requests.http().get(taskPath(id), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        co_return task;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to fetch task"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Task>> TaskService::createTask(std::optional<QString> parentTaskId, QString title,
                                                         std::optional<Task> shownParent)
{
    OrderedJson body = OrderedJson::object();
    // The parent key is sent in both cases: a step carries its parent's id, a task of its own
    // carries null.
    body.insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("teamId"), QString())
        .insert(QStringLiteral("status"), QStringLiteral("PENDING"))
        .insert(QStringLiteral("priority"), QStringLiteral("MEDIUM"))
        .insert(QStringLiteral("parentTaskId"), OrderedJson::orNull(parentTaskId));
    try {
        auto request =
            m_requests.http().post(QStringLiteral("/tasks"), orderedBody(body), DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        // The new task is published before its parent, so a listener already knows the step when
        // the parent that contains it arrives.
        confirmed(task);
        // The parent is built from what the caller shows, without another request. The count is
        // taken after the append: a parent whose childTasks held two goes out with three and a
        // childCount of 3.
        if (parentTaskId)
            publishShown(shownParent, *parentTaskId, [&task](Task &parent) {
                parent.childTasks.append(task);
                parent.childCount = int(parent.childTasks.size());
            });
        co_return task;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to create task"), error);
    }
    co_return std::nullopt;
}

// An absent optional leaves its key out of the body, which is different from sending null. An
// update holding the title "A" and an empty assignedTo sends {"title":"A","assignedTo":null} and
// names no other field.
QCoro::Task<std::optional<Task>> TaskService::updateTask(QString id, TaskUpdate update)
{
    OrderedJson body = OrderedJson::object();
    if (update.title)
        body.insert(QStringLiteral("title"), *update.title);
    if (update.description)
        body.insert(QStringLiteral("description"), *update.description);
    // The clearing flag is tested first, so the key is inserted once at most even when a date is
    // set as well.
    if (update.clearDueDate)
        body.insert(QStringLiteral("dueDate"), nullptr);
    else if (update.dueDate)
        body.insert(QStringLiteral("dueDate"), taskIsoText(*update.dueDate));
    // Three cases: no value leaves the key out, "" sends null, and any other text is sent as the
    // id.
    if (update.assignedTo)
        body.insert(QStringLiteral("assignedTo"),
                    update.assignedTo->isEmpty() ? OrderedJson() : OrderedJson(*update.assignedTo));
    if (update.priority)
        body.insert(QStringLiteral("priority"), *update.priority);
    // An empty list that is given is still sent, as []. Only an absent one leaves the tags out of
    // the request.
    if (update.tags)
        body.insert(QStringLiteral("tags"), QJsonArray::fromStringList(*update.tags));
    try {
        auto request = m_requests.http().put(taskPath(id), orderedBody(body), DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        confirmed(task);
        co_return task;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to update task"), error);
    }
    co_return std::nullopt;
}

// The status comes first and the id second. Both are QString, so swapped arguments compile and
// would put the status into the path. The status text is passed on unchecked, and the published
// task is the server's answer.
QCoro::Task<std::optional<Task>> TaskService::updateTaskStatus(QString status, QString id)
{
    try {
        const QJsonObject body{{QStringLiteral("status"), status}};
        auto request =
            m_requests.http().put(taskPath(id) + QStringLiteral("/status"), body, DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!hasData(data))
            co_return std::nullopt;
        const Task task = taskOf(data);
        confirmed(task);
        co_return task;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to update task status"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TaskService::deleteTask(QString id)
{
    try {
        // Any 2xx reached here (the client raises the rest): a 204 is a deletion too.
        auto request = m_requests.http().del(taskPath(id), {}, DioRequestOptions::forOwner(nullptr));
        // The reply is not looked at. Getting past this line is the success, and an exception
        // skips the cache clearing and the publishing below.
        co_await std::move(request);
        invalidateListCaches();
        m_feed.publishRemoved(id);
        co_return true;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to delete task"), error);
    }
    co_return false;
}

// Runs in two stages with separate failure handling: the POST, then a reload. Nothing is answered
// when either fails; when only the reload does, the cached lists have already been cleared but no
// task is published. The task that waits is the second argument, the one it waits for the first.
QCoro::Task<std::optional<Task>> TaskService::addDependency(QString dependsOnTaskId, QString taskId)
{
    try {
        const QJsonObject body{{QStringLiteral("dependsOnTaskId"), dependsOnTaskId}};
        auto request = m_requests.http().post(taskPath(taskId) + QStringLiteral("/dependencies"), body,
                                              DioRequestOptions::forOwner(nullptr));
        co_await std::move(request);
        invalidateListCaches();
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to add dependency"), error);
        co_return std::nullopt;
    }
    // The POST's own reply is not used; the task is read again to get its state with the new link.
    // No owner is given, so closing the page does not cut the reload.
    auto fresh = getTaskById(nullptr, taskId);
    const std::optional<Task> task = co_await std::move(fresh);
    if (task)
        m_feed.publishUpserted(*task);
    co_return task;
}

QCoro::Task<std::optional<Task>> TaskService::removeDependency(QString dependencyId, QString taskId)
{
    try {
        // Both ids are encoded before the request exists, so a refusal of either one sends nothing
        // and is logged below.
        const QString path = taskPath(taskId) + QStringLiteral("/dependencies/") + segment(dependencyId);
        auto request = m_requests.http().del(path, {}, DioRequestOptions::forOwner(nullptr));
        co_await std::move(request);
        invalidateListCaches();
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to remove dependency"), error);
        co_return std::nullopt;
    }
    auto fresh = getTaskById(nullptr, taskId);
    const std::optional<Task> task = co_await std::move(fresh);
    if (task)
        m_feed.publishUpserted(*task);
    co_return task;
}

QCoro::Task<std::optional<TaskHistoryEntry>> TaskService::addTaskUpdate(QString note, QString taskId,
                                                                        std::optional<Task> shown)
{
    try {
        const QJsonObject body{{QStringLiteral("note"), note}};
        auto request = m_requests.http().post(taskPath(taskId) + QStringLiteral("/updates"), body,
                                              DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        // Stricter than hasData: a "data" that is not an object gives nothing, without a log line,
        // and neither the cache nor the feed is touched.
        if (!data.isObject())
            co_return std::nullopt;
        const TaskHistoryEntry entry = TaskHistoryEntry::fromJson(data.toObject());
        invalidateListCaches();
        // The reply holds the entry alone, so the shown task is brought up to date by hand. The
        // preview changes only when the entry has a comment. The history is kept newest first: [b,
        // a] becomes [entry, b, a], and a task without a history gets a list of one.
        publishShown(shown, taskId, [&entry](Task &task) {
            if (entry.comment)
                task.lastProgressNote = TaskProgressNotePreview{*entry.comment};
            QList<TaskHistoryEntry> history = task.history.value_or(QList<TaskHistoryEntry>());
            history.prepend(entry);
            task.history = history;
        });
        co_return entry;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to add task update"), error);
    }
    co_return std::nullopt;
}

// Checks everything local first, then uploads the file, then attaches it by the id the upload
// returned. There is no try block here, so callers must be ready for exceptions; since this is a
// coroutine, even the errors of the first checks surface when the result is awaited.
QCoro::Task<Attachment> TaskService::uploadTaskAttachment(QString filePath, QString taskId,
                                                          std::optional<QString> mimeType, std::optional<Task> shown)
{
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        throw TaskServiceError(QStringLiteral("[TaskService] uploadTaskAttachment: file does not exist (") + filePath +
                               QLatin1Char(')'));
    // Encoded before the upload, so a refused task id costs no transfer. The helper segment() is
    // bypassed to give the error this operation's own wording, and the result is reused for the
    // second request.
    const std::optional<QString> taskSegment = entityIdPathSegment(taskId);
    if (!taskSegment)
        throw TaskServiceError(QStringLiteral("[TaskService] uploadTaskAttachment: refused task id \"") +
                               taskId.left(kQuotedBodyLimit) + QLatin1Char('"'));
    // Only an absent type is worked out from the path. An empty one that is given stays empty,
    // fails the check below and is raised as an error.
    const QString contentType = mimeType.value_or(mimeFromPath(filePath));
    if (!isContentType(contentType))
        throw TaskServiceError(QStringLiteral("[TaskService] uploadTaskAttachment: not a content type (") +
                               contentType.left(kQuotedBodyLimit) + QLatin1Char(')'));
    const QString fileName = info.fileName().isEmpty() ? QStringLiteral("attachment") : info.fileName();

    DioFormData form;
    form.files.append(DioMultipartFile{QStringLiteral("file"), filePath, {}, fileName, contentType});
    form.fields.append({QStringLiteral("skipProcessing"), QStringLiteral("true")});
    // Files and fields sit in separate lists, so the order of the appends above says nothing about
    // the order of the parts. This flag puts the file ahead of "skipProcessing".
    form.filesFirst = true;
    QString base = EnvConfig::apiBaseUrl();
    // Takes one trailing slash off, so a base ending in "/api/" gives "/api/upload/single" and not
    // "/api//upload/single".
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    auto upload =
        m_requests.http().upload(base + QStringLiteral("/upload/single"), form, DioRequestOptions::forOwner(nullptr));
    const DioResponse uploaded = co_await std::move(upload);
    const QJsonValue uploadData = dataOf(uploaded);
    // A "data" that is no object yields Null here, so it ends in the same error as a missing id.
    // The second request cannot be formed without that id.
    const QJsonValue uploadId = uploadData.isObject() ? uploadData.toObject().value(QLatin1String("id")) : QJsonValue();
    if (!hasData(uploadId))
        throw TaskServiceError(
            QStringLiteral("[TaskService] /upload/single did not return a FileUpload id (response=") +
            quoted(uploaded.data) + QLatin1Char(')'));
    const QString fileUploadId = uploadId.isString() ? uploadId.toString() : quoted(uploadId);

    const QJsonObject body{{QStringLiteral("fileUploadId"), fileUploadId}};
    auto attach = m_requests.http().post(QStringLiteral("/tasks/") + *taskSegment + QStringLiteral("/attachments"),
                                         body, DioRequestOptions::forOwner(nullptr));
    const DioResponse attached = co_await std::move(attach);
    const QJsonValue dto = dataOf(attached);
    if (!dto.isObject())
        throw TaskServiceError(QStringLiteral("[TaskService] POST /tasks/") + taskId.left(kQuotedBodyLimit) +
                               QStringLiteral("/attachments returned no DTO (response=") + quoted(attached.data) +
                               QLatin1Char(')'));
    const Attachment attachment = Task::attachmentFromDto(dto.toObject());
    // Comes only after the second request, since the upload alone changes no task.
    invalidateListCaches();
    publishShown(shown, taskId, [&attachment](Task &task) { task.attachments.append(attachment); });
    co_return attachment;
}

QCoro::Task<bool> TaskService::removeTaskAttachment(QString attachmentId, QString taskId, std::optional<Task> shown)
{
    try {
        const QString path = taskPath(taskId) + QStringLiteral("/attachments/") + segment(attachmentId);
        // Any 2xx reached here: a 204 is a removal too.
        auto request = m_requests.http().del(path, {}, DioRequestOptions::forOwner(nullptr));
        co_await std::move(request);
        invalidateListCaches();
        // Without a shown task the removal reaches listeners through no event; just the cached
        // lists are cleared. An id that the shown task does not hold removes nothing, yet the task
        // is still published.
        publishShown(shown, taskId, [&attachmentId](Task &task) {
            task.attachments.removeIf([&attachmentId](const Attachment &a) { return a.id == attachmentId; });
        });
        co_return true;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to remove attachment"), error);
    }
    co_return false;
}

// The parent's id travels as a query value, not as a path segment. An empty list may mean no
// children, a "data" that is not a list, or a logged failure.
QCoro::Task<QList<Task>> TaskService::fetchChildren(const QObject *owner, QString parentTaskId)
{
    QList<Task> children;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters.append({QStringLiteral("parentTaskId"), parentTaskId});
        auto request = m_requests.http().get(QStringLiteral("/tasks"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = dataOf(response);
        if (!data.isArray())
            co_return children;
        for (const QJsonValue &element : data.toArray()) {
            // Other elements are skipped, so they do not spoil the rest. An object that
            // Task::fromJson throws on does end the loop.
            if (element.isObject())
                children.append(Task::fromJson(element.toObject()));
        }
        co_return children;
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to fetch children of ") + parentTaskId.left(kQuotedBodyLimit),
                              error);
    }
    // A fresh list is returned, so children read before an exception are dropped and never pass
    // for the complete set.
    co_return QList<Task>();
}

} // namespace solmek
