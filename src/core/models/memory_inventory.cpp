/*
 * Builds the memory inventory from one JSON object, section by section and note by note. The shape
 * around the notes is read leniently: a missing section or a stray entry just yields fewer notes.
 * Within a note the helpers throw JsonRecordError on a wrong type, and nothing here catches it, so
 * a single bad note fails the whole inventory.
 */
#include "models/memory_inventory.h"

#include "models/json_record_error.h"

#include <QJsonArray>

namespace solmek {

namespace {

std::optional<QString> optionalText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonRecordError(QStringLiteral("Memory item: \"") + QLatin1String(key) +
                              QStringLiteral("\" is not text"));
    return value.toString();
}

// Strict about the list, lenient about its entries: ["a", 1, "b"] gives "a" and "b", while a lone
// text "a" throws.
QStringList textEntries(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonRecordError(QStringLiteral("Memory item: \"") + QLatin1String(key) +
                              QStringLiteral("\" is not a list"));
    QStringList out;
    for (const QJsonValue &entry : value.toArray()) {
        if (entry.isString())
            out.append(entry.toString());
    }
    return out;
}

} // namespace

MemoryNote MemoryNote::fromJson(const QJsonObject &json, const QDateTime &now)
{
    MemoryNote note;
    note.id = optionalText(json, "id").value_or(QString());
    const QString title = optionalText(json, "title").value_or(QString()).trimmed();
    // A blank title is not assigned, which leaves the member's default in place.
    if (!title.isEmpty())
        note.title = title;
    note.content = optionalText(json, "content").value_or(QString());
    note.tags = textEntries(json, "tags");
    note.playbookTags = textEntries(json, "playbookTags");
    const std::optional<QString> updated = optionalText(json, "updatedAt");
    // An absent date gives an invalid QDateTime, just as unreadable text like "yesterday" does, so
    // the one validity check below covers both.
    const QDateTime parsed = updated ? QDateTime::fromString(*updated, Qt::ISODateWithMs) : QDateTime();
    note.updatedAt = parsed.isValid() ? parsed : now;
    note.source = optionalText(json, "source");
    note.subjectId = optionalText(json, "subjectId");
    return note;
}

MemorySection MemorySection::fromJson(const QJsonValue &json)
{
    MemorySection section;
    if (!json.isObject())
        return section;
    const QJsonObject map = json.toObject();
    // Taken once per section, so its undated notes all share the same time instead of differing by
    // the moment each was read.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // toArray gives an empty array when "items" is missing or not a list, so the loop simply does
    // not run.
    for (const QJsonValue &entry : map.value(QLatin1String("items")).toArray()) {
        if (entry.isObject())
            section.items.append(MemoryNote::fromJson(entry.toObject(), now));
    }
    // Kept apart from the number of items read and not compared with it; a total that is not a
    // number stays none.
    const QJsonValue total = map.value(QLatin1String("total"));
    if (total.isDouble())
        section.total = total.toDouble();
    return section;
}

MemoryInventory MemoryInventory::fromJson(const QJsonObject &data)
{
    MemoryInventory inventory;
    inventory.pendingReview = MemorySection::fromJson(data.value(QLatin1String("pendingReview")));
    inventory.playbook = MemorySection::fromJson(data.value(QLatin1String("playbook")));
    inventory.topicBriefs = MemorySection::fromJson(data.value(QLatin1String("topicBriefs")));
    inventory.dailyBriefs = MemorySection::fromJson(data.value(QLatin1String("dailyBriefs")));
    return inventory;
}

// Judged by the notes alone: a section with a total of 5 but no readable items still counts as
// empty.
bool MemoryInventory::isEmpty() const
{
    return pendingReview.isEmpty() && playbook.isEmpty() && topicBriefs.isEmpty() && dailyBriefs.isEmpty();
}

} // namespace solmek
