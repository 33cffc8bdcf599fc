#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Where the backend's processing of a library document stands.
enum class DocumentStatus { queued, processing, ready, failed };

// Who uploaded a document; read to validate the record, not kept.
struct UploadedBy {
    QString userId;
    std::optional<QString> name;
    std::optional<QString> email;

    // A present value of the wrong type throws JsonRecordError.
    static UploadedBy fromJson(const QJsonObject &json);
};

// A file of the user's document library. Read once from JSON and never changed.
struct Document {
    QString id;
    QString fileName;
    // Where the panel opens it from.
    std::optional<QString> url;
    std::optional<QString> description;
    std::optional<QString> summary;
    QStringList tags;
    std::optional<QString> mimeType;
    std::optional<qint64> size;
    DocumentStatus status = DocumentStatus::queued;
    std::optional<QString> error;
    QDateTime createdAt;
    // The document can be written back in place through "/documents/<id>/content".
    bool canSave = false;
    // What the first save in place expects.
    std::optional<QString> contentHash;

    // A value of the wrong type under any known key, or a missing or unparsable "createdAt",
    // throws JsonRecordError.
    static Document fromJson(const QJsonObject &json);
    // Upper-cased; anything outside the four (none included) is queued.
    static DocumentStatus parseStatus(const std::optional<QString> &text);

    // "1.5 KB", "1.0 MB", "1.5 GB"; "Unknown size" without a size.
    QString formattedSize() const;
    // "3d ago", "5h ago", "12m ago", "Just now" (also for a time in the future).
    QString formattedCreatedAt(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // The description cut to 100 characters, else the summary, else "No description available".
    QString descriptionPreview() const;
};

} // namespace solmek
