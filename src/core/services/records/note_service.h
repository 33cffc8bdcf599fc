#pragma once

#include "models/entity_records.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "models/playbook_note_entry.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace solmek {

class DioClient;
template <typename T>
class RecordFeed;

// A bulk action the server refused, or that failed on the way; what() is the message to show.
class NoteBulkActionError : public std::runtime_error {
public:
    explicit NoteBulkActionError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The "/notes" endpoints for the pages and link cards, held by CoreServices. A blank id, title or
// content sends nothing; an id that cannot stand as one path segment ("", ".", "..") neither.
// Titles and contents go out trimmed, tags trimmed, lower-cased and deduplicated (first kept).
// Reads die with `owner`; writes belong to the session, and each confirmed one is published on
// the notes feed.
class NoteService {
public:
    NoteService(DioClient &http, RecordFeed<Note> &feed);

    // GET "/notes" with "page", "limit" and the search as typed (untrimmed) when not empty. A
    // body whose "status" is not "success" is an empty page at the asked page and limit; a
    // failure or one note that does not read is logged and passed on, as the page shows it.
    QCoro::Task<PaginatedResponse<Note>> getNotes(const QObject *owner, PaginationParams params,
                                                  std::optional<QString> search = std::nullopt);
    // These answer none or false for any other body and on any failure (logged).
    QCoro::Task<std::optional<Note>> getNote(const QObject *owner, QString id);
    QCoro::Task<std::optional<Note>> createNote(QString title, QString content, QStringList tags, bool isPrivate);
    // All four fields are sent, so the update replaces them together.
    QCoro::Task<std::optional<Note>> updateNote(QString id, QString title, QString content, QStringList tags,
                                                bool isPrivate);
    QCoro::Task<bool> deleteNote(QString id);
    // Deletes the notes: POST "/notes/bulk" {"noteIds": [...], "action": "delete"}; the whole
    // answer body on success, each id then published as removed. Throws NoteBulkActionError
    // ("Failed to perform bulk action: " twice, then the cause) otherwise.
    QCoro::Task<QJsonObject> performBulkAction(QStringList noteIds);
    // The notes with a tag starting "playbook:" (case-sensitive) among the first 200, in server
    // order. A failure is logged and passed on.
    QCoro::Task<QList<PlaybookNoteEntry>> listPlaybookNotes(const QObject *owner);

    // Blank tags dropped, the rest trimmed and lower-cased, repeats dropped in input order.
    static QStringList normalisedTags(const QStringList &tags);

private:
    QCoro::Task<std::optional<Note>> save(QString method, QString path, QString failure, QString title, QString content,
                                          QStringList tags, bool isPrivate);

    RecordRequests m_requests;
    RecordFeed<Note> &m_feed;
};

} // namespace solmek
