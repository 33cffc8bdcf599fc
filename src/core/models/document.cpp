/*
 * Reads a library document from JSON and formats its size, age and description for display.
 * Reading first fills the fields that are kept, then runs through further known keys only for
 * their checks, so a wrong kind there can still reject the record. The creation time has no
 * fallback: without a readable one there is no document. The formatting methods use only the
 * stored fields and, for the age, the time passed in.
 */
#include "models/document.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "Document";
constexpr const char *kUploadedBy = "UploadedBy";

// Present: must be text that parses as a time.
void checkOptionalTime(const QJsonObject &json, const QString &key)
{
    // An absent key passes; for one that is present, only whether it parses matters, and the time
    // itself is dropped.
    if (const std::optional<QString> text = chat_json::optText(json, key, kRecord)) {
        if (!chat_json::parseIsoDateTime(*text))
            throw JsonRecordError(QStringLiteral("Document: \"") + key + QStringLiteral("\" is not a time"));
    }
}

void checkOptionalObject(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!chat_json::isAbsent(value) && !value.isObject())
        chat_json::typeError(kRecord, key, "an object");
}

// Lenient where the neighbouring checks throw: anything but a JSON boolean, such as the text
// "true", counts as absent, so canSave then stays false.
std::optional<bool> optBool(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isBool())
        return value.toBool();
    return std::nullopt;
}

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

} // namespace

UploadedBy UploadedBy::fromJson(const QJsonObject &json)
{
    UploadedBy u;
    u.userId = chat_json::text(json, QStringLiteral("userId"), kUploadedBy);
    u.name = chat_json::optText(json, QStringLiteral("name"), kUploadedBy);
    u.email = chat_json::optText(json, QStringLiteral("email"), kUploadedBy);
    return u;
}

DocumentStatus Document::parseStatus(const std::optional<QString> &text)
{
    // An absent status becomes an empty string, which matches none of the comparisons. "QUEUED"
    // needs no comparison of its own because it reaches the same final return.
    const QString upper = text ? text->toUpper() : QString();
    if (upper == QLatin1String("PROCESSING"))
        return DocumentStatus::processing;
    if (upper == QLatin1String("READY"))
        return DocumentStatus::ready;
    if (upper == QLatin1String("FAILED"))
        return DocumentStatus::failed;
    return DocumentStatus::queued;
}

Document Document::fromJson(const QJsonObject &json)
{
    using namespace chat_json;
    Document d;
    std::optional<QString> id = optText(json, QStringLiteral("id"), kRecord);
    // "documentId" is read only when "id" gave nothing. With neither, the id is empty and the read
    // still succeeds.
    if (!id)
        id = optText(json, QStringLiteral("documentId"), kRecord);
    d.id = id.value_or(QString());
    d.fileName = text(json, QStringLiteral("fileName"), kRecord);
    d.url = optText(json, QStringLiteral("documentUrl"), kRecord);
    // Read even when "documentUrl" is present, so that its type is checked in any case; its value
    // is used only as the second choice.
    const std::optional<QString> plainUrl = optText(json, QStringLiteral("url"), kRecord);
    if (!d.url)
        d.url = plainUrl;
    d.description = optText(json, QStringLiteral("description"), kRecord);
    d.summary = optText(json, QStringLiteral("summary"), kRecord);
    const QJsonValue tags = json.value(QStringLiteral("tags"));
    if (!isAbsent(tags)) {
        if (!tags.isArray())
            typeError(kRecord, QStringLiteral("tags"), "a list");
        for (const QJsonValue &tag : tags.toArray()) {
            // One entry that is not text fails the whole document.
            if (!tag.isString())
                typeError(kRecord, QStringLiteral("tags"), "a list of texts");
            d.tags.append(tag.toString());
        }
    }
    d.mimeType = optText(json, QStringLiteral("mimeType"), kRecord);
    d.size = optWhole(json, QStringLiteral("size"), kRecord);
    d.status = parseStatus(optText(json, QStringLiteral("status"), kRecord));
    d.error = optText(json, QStringLiteral("error"), kRecord);
    const std::optional<QString> created = optText(json, QStringLiteral("createdAt"), kRecord);
    // An absent text and an unparsable one both end as nullopt here, so the single check below
    // covers both.
    const std::optional<QDateTime> createdAt = created ? parseIsoDateTime(*created) : std::nullopt;
    if (!createdAt)
        throw JsonRecordError(QStringLiteral("Document: \"createdAt\" is missing or not a time"));
    d.createdAt = *createdAt;
    d.canSave = optBool(json, QStringLiteral("canSave")).value_or(false);
    d.contentHash = optText(json, QStringLiteral("contentHash"), kRecord);

    // Validated, not kept.
    optText(json, QStringLiteral("jobId"), kRecord);
    optText(json, QStringLiteral("fileType"), kRecord);
    checkOptionalObject(json, QStringLiteral("metadata"));
    checkOptionalObject(json, QStringLiteral("analysis"));
    for (const char *key : {"updatedAt", "completedAt", "lastAccessedAt"})
        checkOptionalTime(json, QLatin1String(key));
    checkOptionalObject(json, QStringLiteral("uploadedBy"));
    // An absent or null value has passed the check above and is skipped here. The call is made
    // only for the exceptions it may throw, and its result is dropped.
    if (json.value(QStringLiteral("uploadedBy")).isObject())
        UploadedBy::fromJson(json.value(QStringLiteral("uploadedBy")).toObject());
    optWhole(json, QStringLiteral("totalEntries"), kRecord);
    optWhole(json, QStringLiteral("totalColumns"), kRecord);
    return d;
}

QString Document::formattedSize() const
{
    if (!size)
        return QStringLiteral("Unknown size");
    // KB is the smallest unit, so 500 bytes read "0.5 KB" and 1536 read "1.5 KB". Each step
    // divides by 1024 and moves on at 1024 exactly: 1048576 bytes are 1024 KB and read "1.0 MB".
    // GB is the last unit, however large the size.
    const double kb = double(*size) / 1024.0;
    if (kb < 1024)
        return oneDecimal(kb) + QStringLiteral(" KB");
    const double mb = kb / 1024.0;
    if (mb < 1024)
        return oneDecimal(mb) + QStringLiteral(" MB");
    return oneDecimal(mb / 1024.0) + QStringLiteral(" GB");
}

QString Document::formattedCreatedAt(const QDateTime &now) const
{
    // secsTo compares instants, so the two times may be in different zones. It is negative when
    // createdAt lies after now.
    const qint64 seconds = createdAt.secsTo(now);
    if (seconds <= 0)
        return QStringLiteral("Just now");
    // The largest unit that fits wins and is rounded down: 90000 seconds give "1d ago" and 7199
    // give "1h ago".
    const qint64 days = seconds / 86400;
    if (days > 0)
        return QString::number(days) + QStringLiteral("d ago");
    const qint64 hours = seconds / 3600;
    if (hours > 0)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 minutes = seconds / 60;
    if (minutes < 1)
        return QStringLiteral("Just now");
    return QString::number(minutes) + QStringLiteral("m ago");
}

QString Document::descriptionPreview() const
{
    // An empty description counts as none and gives way to the summary. The summary is returned
    // uncut, and since value_or replaces only an absent one, an empty summary comes back empty.
    if (description && !description->isEmpty()) {
        if (description->size() > 100)
            return description->left(100) + QStringLiteral("...");
        return *description;
    }
    return summary.value_or(QStringLiteral("No description available"));
}

} // namespace solmek
