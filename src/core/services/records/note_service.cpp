#include "services/records/note_service.h"

#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QSet>

#include <stdexcept>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << line; }

bool succeeded(const QJsonObject &body) { return body.value(QLatin1String("status")).toString() == u"success"; }

DioBody orderedBody(const OrderedJson &json)
{
    return DioBody::text(QString::fromUtf8(json.toByteArray()), QStringLiteral("application/json"));
}

OrderedJson noteBody(const QString &title, const QString &content, const QStringList &tags, bool isPrivate)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags))
        .insert(QStringLiteral("isPrivate"), isPrivate);
    return body;
}

QString notePath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw std::invalid_argument("the note id cannot stand in a path");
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

PaginatedResponse<Note> emptyPage(const PaginationParams &params)
{
    PaginatedResponse<Note> page;
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    return page;
}

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

} // namespace

QCoro::Task<PaginatedResponse<Note>> NoteRepository::getNotes(const QObject *owner, PaginationParams params,
                                                              std::optional<QString> search)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    if (search && !search->isEmpty())
        options.queryParameters.append({QStringLiteral("search"), *search});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/notes"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!succeeded(body))
            co_return emptyPage(params);
        const QJsonObject data = PaginatedResponse<Note>::extractData(body.value(QLatin1String("data")));
        PaginatedResponse<Note> page = PaginatedResponse<Note>::fromJson(
            data, [](const QJsonValue &item) { return Note::fromJson(item.toObject()); });
        co_return page;
    } catch (const std::exception &e) {
        log(QStringLiteral("[NoteRepository] Failed to fetch notes: ") + failureMessage(e));
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteRepository::getNote(const QObject *owner, QString id)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(notePath(id), options);
        const DioResponse response = co_await std::move(request);
        co_return noteOf(response);
    } catch (const std::exception &e) {
        log(QStringLiteral("[NoteRepository] Failed to fetch note ") + id + QStringLiteral(": ") + failureMessage(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteRepository::createNote(const QObject *owner, QString title, QString content,
                                                            QStringList tags, bool isPrivate)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    const DioBody body = orderedBody(noteBody(title, content, tags, isPrivate));
    try {
        auto request = DioClient::instance().post(QStringLiteral("/notes"), body, options);
        const DioResponse response = co_await std::move(request);
        co_return noteOf(response);
    } catch (const std::exception &e) {
        log(QStringLiteral("[NoteRepository] Failed to create note: ") + failureMessage(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteRepository::updateNote(const QObject *owner, QString id, QString title,
                                                            QString content, QStringList tags, bool isPrivate)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    const DioBody body = orderedBody(noteBody(title, content, tags, isPrivate));
    try {
        auto request = DioClient::instance().put(notePath(id), body, options);
        const DioResponse response = co_await std::move(request);
        co_return noteOf(response);
    } catch (const std::exception &e) {
        log(QStringLiteral("[NoteRepository] Failed to update note ") + id + QStringLiteral(": ") + failureMessage(e));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NoteRepository::deleteNote(const QObject *owner, QString id)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().del(notePath(id), {}, options);
        const DioResponse response = co_await std::move(request);
        co_return succeeded(response.data.toObject());
    } catch (const std::exception &e) {
        log(QStringLiteral("[NoteRepository] Failed to delete note ") + id + QStringLiteral(": ") + failureMessage(e));
    }
    co_return false;
}

QCoro::Task<QJsonObject> NoteRepository::performBulkAction(const QObject *owner, QJsonObject body)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    QString error;
    try {
        auto request = DioClient::instance().post(QStringLiteral("/notes/bulk"), body, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject answer = response.data.toObject();
        if (succeeded(answer))
            co_return answer;
        error = QStringLiteral("Bulk action failed");
    } catch (const std::exception &e) {
        error = failureMessage(e);
    }
    log(QStringLiteral("[NoteRepository] Failed to perform bulk action: ") + error);
    throw NoteBulkActionError(QStringLiteral("Failed to perform bulk action: ") + error);
}

QCoro::Task<QList<PlaybookNoteEntry>> NoteRepository::listPlaybookNotes(const QObject *owner)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    // Only the first 200 notes are looked at; a workspace keeps far fewer rules than that.
    options.queryParameters.append({QStringLiteral("page"), QStringLiteral("1")});
    options.queryParameters.append({QStringLiteral("limit"), QStringLiteral("200")});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/notes"), options);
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
        log(QStringLiteral("[NoteRepository] Failed to list playbook notes: ") + failureMessage(e));
        throw;
    }
}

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
    try {
        auto request = NoteRepository::getNotes(owner, params, std::move(search));
        PaginatedResponse<Note> page = co_await std::move(request);
        co_return page;
    } catch (const std::exception &e) {
        log(QStringLiteral("[NoteService] Failed to get notes: ") + failureMessage(e));
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteService::getNote(const QObject *owner, QString id)
{
    if (isBlank(id)) {
        log(QStringLiteral("[NoteService] Invalid note ID provided"));
        co_return std::nullopt;
    }
    auto request = NoteRepository::getNote(owner, id);
    const std::optional<Note> note = co_await std::move(request);
    co_return note;
}

QCoro::Task<std::optional<Note>> NoteService::createNote(const QObject *owner, QString title, QString content,
                                                         QStringList tags, bool isPrivate)
{
    if (isBlank(title)) {
        log(QStringLiteral("[NoteService] Note title cannot be empty"));
        co_return std::nullopt;
    }
    if (isBlank(content)) {
        log(QStringLiteral("[NoteService] Note content cannot be empty"));
        co_return std::nullopt;
    }
    auto request =
        NoteRepository::createNote(owner, title.trimmed(), content.trimmed(), normalisedTags(tags), isPrivate);
    const std::optional<Note> note = co_await std::move(request);
    co_return note;
}

QCoro::Task<std::optional<Note>> NoteService::updateNote(const QObject *owner, QString id, QString title,
                                                         QString content, QStringList tags, bool isPrivate)
{
    if (isBlank(id)) {
        log(QStringLiteral("[NoteService] Invalid note ID provided"));
        co_return std::nullopt;
    }
    if (isBlank(title)) {
        log(QStringLiteral("[NoteService] Note title cannot be empty"));
        co_return std::nullopt;
    }
    if (isBlank(content)) {
        log(QStringLiteral("[NoteService] Note content cannot be empty"));
        co_return std::nullopt;
    }
    auto request =
        NoteRepository::updateNote(owner, id, title.trimmed(), content.trimmed(), normalisedTags(tags), isPrivate);
    const std::optional<Note> note = co_await std::move(request);
    co_return note;
}

QCoro::Task<bool> NoteService::deleteNote(const QObject *owner, QString id)
{
    if (isBlank(id)) {
        log(QStringLiteral("[NoteService] Invalid note ID provided"));
        co_return false;
    }
    auto request = NoteRepository::deleteNote(owner, id);
    const bool deleted = co_await std::move(request);
    co_return deleted;
}

QCoro::Task<QJsonObject> NoteService::performBulkAction(const QObject *owner, QStringList noteIds)
{
    QJsonObject body{{QStringLiteral("noteIds"), QJsonArray::fromStringList(noteIds)},
                     {QStringLiteral("action"), QStringLiteral("delete")}};
    QString error;
    try {
        auto request = NoteRepository::performBulkAction(owner, body);
        const QJsonObject answer = co_await std::move(request);
        co_return answer;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    log(QStringLiteral("[NoteService] Failed to perform bulk action: ") + error);
    throw NoteBulkActionError(QStringLiteral("Failed to perform bulk action: ") + error);
}

} // namespace solmek
