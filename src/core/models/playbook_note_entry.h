#pragma once

#include "models/entity_records.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One playbook rule: a note whose tags hold one starting "playbook:", with the subject it is
// about and the window it holds for.
struct PlaybookNoteEntry {
    Note note;
    std::optional<QString> subjectId;   // "subjectId" when non-empty text
    std::optional<QString> subjectName; // "metadata"."subjectName", trimmed, when not blank
    std::optional<QDateTime> validFrom; // "metadata"."validity"."from"; none when unreadable
    std::optional<QDateTime> validUntil;

    // Throws JsonRecordError when the note part does not read.
    static PlaybookNoteEntry fromJson(const QJsonObject &json);
    // Whether any text tag starts "playbook:", compared as stored.
    static bool isPlaybookNote(const QJsonObject &json);
};

} // namespace solmek
