#pragma once

#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "models/playbook_note_entry.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace solmek {

// A bulk action the server refused, or that failed on the way; what() is the message to show.
class NoteBulkActionError : public std::runtime_error {
public:
    explicit NoteBulkActionError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The "/notes" endpoints as they are, without checks. Ids go out as one encoded path segment;
// an id that cannot stand as one ("", ".", "..") sends nothing. Every request dies with `owner`
// (nullptr: nothing owns it).
class NoteRepository {
public:
    NoteRepository() = delete;

    // GET "/notes" with "page", "limit" and the search as typed (untrimmed) when not empty.
    // A body whose "status" is not "success" is an empty page at the asked page and limit; a
    // failure or one note that does not read is logged and passed on.
    static QCoro::Task<PaginatedResponse<Note>> getNotes(const QObject *owner, PaginationParams params,
                                                         std::optional<QString> search = std::nullopt);
    // These answer none or false for any other body and on any failure (logged).
    static QCoro::Task<std::optional<Note>> getNote(const QObject *owner, QString id);
    static QCoro::Task<std::optional<Note>> createNote(const QObject *owner, QString title, QString content,
                                                       QStringList tags, bool isPrivate);
    // All four fields are sent, so the update replaces them together.
    static QCoro::Task<std::optional<Note>> updateNote(const QObject *owner, QString id, QString title, QString content,
                                                       QStringList tags, bool isPrivate);
    static QCoro::Task<bool> deleteNote(const QObject *owner, QString id);
    // POST "/notes/bulk" with the body as given; the whole answer body on success. Throws
    // NoteBulkActionError ("Failed to perform bulk action: " and the cause) otherwise.
    static QCoro::Task<QJsonObject> performBulkAction(const QObject *owner, QJsonObject body);
    // The notes with a tag starting "playbook:" (case-sensitive) among the first 200, in server
    // order. A failure is logged and passed on.
    static QCoro::Task<QList<PlaybookNoteEntry>> listPlaybookNotes(const QObject *owner);
};

// The notes for the pages and link cards, with checks in front of the repository: a blank id,
// title or content sends nothing; titles and contents are trimmed, tags trimmed, lower-cased
// and deduplicated (first one kept).
class NoteService {
public:
    NoteService() = delete;

    // Passed on after logging, as the page shows the failure.
    static QCoro::Task<PaginatedResponse<Note>> getNotes(const QObject *owner, PaginationParams params,
                                                         std::optional<QString> search = std::nullopt);
    // None or false on a refusal or any failure (logged).
    static QCoro::Task<std::optional<Note>> getNote(const QObject *owner, QString id);
    static QCoro::Task<std::optional<Note>> createNote(const QObject *owner, QString title, QString content,
                                                       QStringList tags, bool isPrivate);
    static QCoro::Task<std::optional<Note>> updateNote(const QObject *owner, QString id, QString title, QString content,
                                                       QStringList tags, bool isPrivate);
    static QCoro::Task<bool> deleteNote(const QObject *owner, QString id);
    // Deletes the notes: {"noteIds": [...], "action": "delete"}. Throws NoteBulkActionError
    // whose message nests the repository's.
    static QCoro::Task<QJsonObject> performBulkAction(const QObject *owner, QStringList noteIds);

    // Blank tags dropped, the rest trimmed and lower-cased, repeats dropped in input order.
    static QStringList normalisedTags(const QStringList &tags);
};

} // namespace solmek
