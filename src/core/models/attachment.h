#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// What kind of file an attachment is; the wire text is the member's name.
enum class AttachmentFileType { image, video, document, audio };

template <>
struct WireTable<AttachmentFileType> {
    static constexpr WireEntry<AttachmentFileType> entries[] = {
        {AttachmentFileType::image, "IMAGE"},
        {AttachmentFileType::video, "VIDEO"},
        {AttachmentFileType::document, "DOCUMENT"},
        {AttachmentFileType::audio, "AUDIO"},
    };
};

// DOCUMENT for none; otherwise the member whose name equals the text in upper case, DOCUMENT
// when none does.
AttachmentFileType attachmentFileTypeFromJson(const std::optional<QString> &text);
// By the MIME type's prefix as written ("image/", "video/", "audio/"); DOCUMENT otherwise.
AttachmentFileType attachmentFileTypeFromMimeType(const QString &mimeType);

// Where the upload of a picked file stands; never sent.
enum class UploadStatus { pending, uploading, success, error };

// A file attached to a chat message: picked on this machine and uploaded, then sent with the
// turn, and read back inside messages. Only the first six fields travel.
struct Attachment {
    QString id;
    std::optional<QString> url;
    QString fileName;
    AttachmentFileType fileType = AttachmentFileType::document;
    QString mimeType = QStringLiteral("application/octet-stream");
    qint64 size = 0;
    // Local only.
    std::optional<QString> path;
    UploadStatus uploadStatus = UploadStatus::pending;
    int uploadProgress = 0;
    std::optional<QString> errorMessage;

    // A file picked on this machine, not yet uploaded.
    static Attachment fromLocalFile(const QString &fileName, const QString &id, const QString &path,
                                    const QString &mimeType, qint64 size);
    // prefix-<epoch ms>-<microsecond part × 1000>.
    static QString generateId(const QString &prefix);

    // "fileName" falls back to "name", "mimeType" to "contentType" then
    // "application/octet-stream"; read attachments are uploaded (success, 100). A present value of
    // the wrong type throws JsonRecordError.
    static Attachment fromJson(const QJsonObject &json);
    // {"id", "url" (null when none), "fileName", "fileType", "mimeType", "size"}, in this order.
    OrderedJson toJson() const;

    // "1023 B", "1.0 KB", "1.0 MB".
    QString formattedSize() const;
    // The lower-cased text after the last "."; empty without one.
    QString extension() const;

    bool operator==(const Attachment &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::Attachment)
Q_DECLARE_METATYPE(QList<solmek::Attachment>)
