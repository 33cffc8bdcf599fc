/*
 * Turns attachments into and out of JSON and builds them from locally picked files. A local file
 * starts as pending with progress 0, while a record read from JSON is taken as already uploaded
 * with progress 100. Writing covers only the six fields that travel, so path, upload state and
 * error text are lost when a record is written and read back.
 */
#include "models/attachment.h"

#include "models/chat_record_json.h"

#include <chrono>

namespace solmek {

namespace {

constexpr const char *kRecord = "Attachment";

} // namespace

AttachmentFileType attachmentFileTypeFromJson(const std::optional<QString> &text)
{
    if (!text)
        return AttachmentFileType::document;
    // Upper-casing first lets "image" and "Image" both match the wire text IMAGE.
    return fromWireOr(text->toUpper(), AttachmentFileType::document);
}

AttachmentFileType attachmentFileTypeFromMimeType(const QString &mimeType)
{
    // The prefix test is case-sensitive: "image/png" gives image, while "Image/png" falls through
    // to document.
    if (mimeType.startsWith(QLatin1String("image/")))
        return AttachmentFileType::image;
    if (mimeType.startsWith(QLatin1String("video/")))
        return AttachmentFileType::video;
    if (mimeType.startsWith(QLatin1String("audio/")))
        return AttachmentFileType::audio;
    return AttachmentFileType::document;
}

Attachment Attachment::fromLocalFile(const QString &fileName, const QString &id, const QString &path,
                                     const QString &mimeType, qint64 size)
{
    Attachment a;
    a.id = id;
    a.fileName = fileName;
    a.fileType = attachmentFileTypeFromMimeType(mimeType);
    a.mimeType = mimeType;
    a.size = size;
    a.path = path;
    a.uploadStatus = UploadStatus::pending;
    a.uploadProgress = 0;
    return a;
}

QString Attachment::generateId(const QString &prefix)
{
    using namespace std::chrono;
    // The clock is read once and split, so both parts belong to the same instant. For
    // 1700000000123456 microseconds the parts are 1700000000123 and 456, and the id ends in
    // "-1700000000123-456000". Ids with the same prefix differ only when their microsecond
    // differs.
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const qint64 millis = sinceEpoch / 1000;
    const qint64 micros = sinceEpoch % 1000;
    return prefix + QLatin1Char('-') + QString::number(millis) + QLatin1Char('-') + QString::number(micros * 1000);
}

Attachment Attachment::fromJson(const QJsonObject &json)
{
    using namespace chat_json;
    Attachment a;
    a.id = text(json, QStringLiteral("id"), kRecord);
    a.url = optText(json, QStringLiteral("url"), kRecord);
    std::optional<QString> name = optText(json, QStringLiteral("fileName"), kRecord);
    if (!name)
        name = optText(json, QStringLiteral("name"), kRecord);
    a.fileName = name.value_or(QString());
    a.fileType = attachmentFileTypeFromJson(optText(json, QStringLiteral("fileType"), kRecord));
    std::optional<QString> mime = optText(json, QStringLiteral("mimeType"), kRecord);
    if (!mime)
        mime = optText(json, QStringLiteral("contentType"), kRecord);
    a.mimeType = mime.value_or(QStringLiteral("application/octet-stream"));
    a.size = optWhole(json, QStringLiteral("size"), kRecord).value_or(0);
    // The JSON holds no upload state, so these two are set here; the struct's defaults would show
    // a received file as still pending.
    a.uploadStatus = UploadStatus::success;
    a.uploadProgress = 100;
    return a;
}

OrderedJson Attachment::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("url"), OrderedJson::orNull(url))
        .insert(QStringLiteral("fileName"), fileName)
        .insert(QStringLiteral("fileType"), toWire(fileType))
        .insert(QStringLiteral("mimeType"), mimeType)
        .insert(QStringLiteral("size"), size);
    return json;
}

QString Attachment::formattedSize() const
{
    // The unit is chosen from the exact byte count, before rounding. 1023 stays in bytes, 1536
    // gives "1.5 KB", and 1048575, one byte short of the MB branch, rounds to "1024.0 KB".
    if (size < 1024)
        return QString::number(size) + QStringLiteral(" B");
    if (size >= 1048576)
        return QString::number(double(size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(size) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

QString Attachment::extension() const
{
    // Only the last dot counts: "a.tar.GZ" gives "gz" and ".profile" gives "profile". A name
    // ending in a dot gives empty text, the same as a name without one.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return fileName.mid(dot + 1).toLower();
}

} // namespace solmek
