#include "services/records/note_service.h"

#include "app/record_feeds.h"
#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QSet>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("NoteService");

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[NoteService] ") + line; }

bool succeeded(const QJsonObject &body) { return body.value(QLatin1String("status")).toString() == u"success"; }

DioBody noteBody(const QString &title, const QString &content, const QStringList &tags, bool isPrivate)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags))
        .insert(QStringLiteral("isPrivate"), isPrivate);
    return DioBody::text(QString::fromUtf8(body.toByteArray()), QStringLiteral("application/json"));
}

// None for an id that cannot stand as one path segment.
std::optional<QString> notePath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/notes/") + *segment;
}

// The note under "data" of a successful body; none for any other body.
std::optional<Note> noteOf(const DioResponse &response)
{
    const QJsonObject body = response.data.toObject();
    if (!succeeded(body))
        return std::nullopt;
    return Note::fromJson(body.value(QLatin1String("data")).toObject());
}

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// Why a note's text refuses to go out; none when it may.
std::optional<QString> refusal(const QString &title, const QString &content)
{
    if (isBlank(title))
        return QStringLiteral("Note title cannot be empty");
    if (isBlank(content))
        return QStringLiteral("Note content cannot be empty");
    return std::nullopt;
}

} // namespace

NoteService::NoteService(DioClient &http, RecordFeed<Note> &feed) : m_requests(http, kTag), m_feed(feed) {}

QStringList NoteService::normalisedTags(const QStringList &tags)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &tag : tags) {
        const QString kept = tag.trimmed().toLower();
        if (kept.isEmpty() || seen.contains(kept))
            continue;
        seen.insert(kept);
        out.append(kept);
    }
    return out;
}

QCoro::Task<PaginatedResponse<Note>> NoteService::getNotes(const QObject *owner, PaginationParams params,
                                                           std::optional<QString> search)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/notes"));
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    if (search && !search->isEmpty())
        options.queryParameters.append({QStringLiteral("search"), *search});
    try {
        auto request = m_requests.http().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!succeeded(body))
            co_return emptyPage<Note>(params);
        const QJsonObject data = PaginatedResponse<Note>::extractData(body.value(QLatin1String("data")));
        PaginatedResponse<Note> page = PaginatedResponse<Note>::fromJson(
            data, [](const QJsonValue &item) { return Note::fromJson(item.toObject()); });
        co_return page;
    } catch (const std::exception &e) {
        m_requests.logFailure(QStringLiteral("Failed to get notes"), e);
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteService::getNote(const QObject *owner, QString id)
{
    const std::optional<QString> path = notePath(id);
    if (isBlank(id) || !path) {
        log(QStringLiteral("Invalid note ID provided"));
        co_return std::nullopt;
    }
    auto request = m_requests.send<Note>(RecordRequests::read(owner, *path),
                                         QStringLiteral("Failed to fetch note ") + id, &noteOf);
    const std::optional<Note> note = co_await std::move(request);
    co_return note;
}

QCoro::Task<std::optional<Note>> NoteService::createNote(QString title, QString content, QStringList tags,
                                                         bool isPrivate)
{
    if (const std::optional<QString> refused = refusal(title, content)) {
        log(*refused);
        co_return std::nullopt;
    }
    auto request = save(QStringLiteral("POST"), QStringLiteral("/notes"), QStringLiteral("Failed to create note"),
                        title, content, tags, isPrivate);
    const std::optional<Note> note = co_await std::move(request);
    co_return note;
}

QCoro::Task<std::optional<Note>> NoteService::updateNote(QString id, QString title, QString content, QStringList tags,
                                                         bool isPrivate)
{
    const std::optional<QString> path = notePath(id);
    if (isBlank(id) || !path) {
        log(QStringLiteral("Invalid note ID provided"));
        co_return std::nullopt;
    }
    if (const std::optional<QString> refused = refusal(title, content)) {
        log(*refused);
        co_return std::nullopt;
    }
    auto request = save(QStringLiteral("PUT"), *path, QStringLiteral("Failed to update note ") + id, title, content,
                        tags, isPrivate);
    const std::optional<Note> note = co_await std::move(request);
    co_return note;
}

QCoro::Task<std::optional<Note>> NoteService::save(QString method, QString path, QString failure, QString title,
                                                   QString content, QStringList tags, bool isPrivate)
{
    DioRequestOptions options = RecordRequests::write(
        method, path, noteBody(title.trimmed(), content.trimmed(), normalisedTags(tags), isPrivate));
    auto request = m_requests.send<Note>(std::move(options), failure, &noteOf);
    const std::optional<Note> note = co_await std::move(request);
    if (note)
        m_feed.publishUpserted(*note);
    co_return note;
}

QCoro::Task<bool> NoteService::deleteNote(QString id)
{
    const std::optional<QString> path = notePath(id);
    if (isBlank(id) || !path) {
        log(QStringLiteral("Invalid note ID provided"));
        co_return false;
    }
    auto request = m_requests.sendAccepted(RecordRequests::write(QStringLiteral("DELETE"), *path),
                                           QStringLiteral("Failed to delete note ") + id,
                                           [](const DioResponse &r) { return succeeded(r.data.toObject()); });
    const bool deleted = co_await std::move(request);
    if (deleted)
        m_feed.publishRemoved(id);
    co_return deleted;
}

QCoro::Task<QJsonObject> NoteService::performBulkAction(QStringList noteIds)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("noteIds"), QJsonArray::fromStringList(noteIds))
        .insert(QStringLiteral("action"), QStringLiteral("delete"));
    QString error;
    try {
        auto request = m_requests.http().fetch(
            RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/notes/bulk"),
                                  DioBody::bytes(body.toByteArray(), QStringLiteral("application/json"))));
        const DioResponse response = co_await std::move(request);
        const QJsonObject answer = response.data.toObject();
        if (succeeded(answer)) {
            for (const QString &id : noteIds)
                m_feed.publishRemoved(id);
            co_return answer;
        }
        error = QStringLiteral("Bulk action failed");
    } catch (const std::exception &e) {
        error = failureMessage(e);
    }
    // The message nests the cause twice, as the list page has always shown it.
    const QString message = QStringLiteral("Failed to perform bulk action: Failed to perform bulk action: ") + error;
    log(message);
    throw NoteBulkActionError(message);
}

QCoro::Task<QList<PlaybookNoteEntry>> NoteService::listPlaybookNotes(const QObject *owner)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/notes"));
    // Only the first 200 notes are looked at; a workspace keeps far fewer rules than that.
    options.queryParameters.append({QStringLiteral("page"), QStringLiteral("1")});
    options.queryParameters.append({QStringLiteral("limit"), QStringLiteral("200")});
    try {
        auto request = m_requests.http().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        QList<PlaybookNoteEntry> entries;
        const QJsonObject body = response.data.toObject();
        const QJsonValue items = body.value(QLatin1String("data")).toObject().value(QLatin1String("items"));
        if (!succeeded(body) || !items.isArray())
            co_return entries;
        for (const QJsonValue &item : items.toArray()) {
            if (item.isObject() && PlaybookNoteEntry::isPlaybookNote(item.toObject()))
                entries.append(PlaybookNoteEntry::fromJson(item.toObject()));
        }
        co_return entries;
    } catch (const std::exception &e) {
        m_requests.logFailure(QStringLiteral("Failed to list playbook notes"), e);
        throw;
    }
}

} // namespace solmek
