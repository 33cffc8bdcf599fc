#include "models/playbook_note_entry.h"

#include <QJsonArray>

namespace solmek {

namespace {

std::optional<QDateTime> lenientTime(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
}

} // namespace

PlaybookNoteEntry PlaybookNoteEntry::fromJson(const QJsonObject &json)
{
    PlaybookNoteEntry entry;
    entry.note = Note::fromJson(json);
    const QJsonValue subjectId = json.value(QLatin1String("subjectId"));
    if (subjectId.isString() && !subjectId.toString().isEmpty())
        entry.subjectId = subjectId.toString();
    const QJsonObject metadata = json.value(QLatin1String("metadata")).toObject();
    const QString subjectName = metadata.value(QLatin1String("subjectName")).toString().trimmed();
    if (!subjectName.isEmpty())
        entry.subjectName = subjectName;
    const QJsonObject validity = metadata.value(QLatin1String("validity")).toObject();
    entry.validFrom = lenientTime(validity.value(QLatin1String("from")));
    entry.validUntil = lenientTime(validity.value(QLatin1String("until")));
    return entry;
}

bool PlaybookNoteEntry::isPlaybookNote(const QJsonObject &json)
{
    const QJsonValue tags = json.value(QLatin1String("tags"));
    if (!tags.isArray())
        return false;
    for (const QJsonValue &tag : tags.toArray()) {
        if (tag.isString() && tag.toString().startsWith(QLatin1String("playbook:")))
            return true;
    }
    return false;
}

} // namespace solmek
