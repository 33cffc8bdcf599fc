#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The least of the note service that other screens need. The id comes as written (from
// a link in a message, say) and is sent as one encoded path segment.
class NoteService {
public:
    NoteService() = delete;

    // The note by id: GET "/notes/<id>"; nothing for a blank id, unless the body's "status" is
    // "success", or on any failure (logged).
    // The request dies with `owner` (nullptr: nothing owns it).
    static QCoro::Task<std::optional<Note>> getNote(const QObject *owner, QString id);
};

} // namespace solmek
