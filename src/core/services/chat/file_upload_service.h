#pragma once

#include "models/attachment.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// Sends one local file to the backend's multipart upload and tells the outcome as an updated
// attachment. Stateless: several uploads may run at once, each with its own progress callback.
class FileUploadService {
public:
    static FileUploadService &instance();

    // Larger files are refused before any request.
    static constexpr qint64 maxFileBytes = 26'214'400;

    using Progress = std::function<void(int percent)>;

    // A copy of `attachment` with status, id, URL, progress or error message changed. Every
    // failure from the request on comes back as status error; only a failure of the file system
    // while the file's existence or length is read is thrown.
    QCoro::Task<Attachment> uploadFile(Attachment attachment, Progress onProgress = {});

    static QList<Attachment> getFailedUploads(const QList<Attachment> &attachments);
    static bool hasActiveUploads(const QList<Attachment> &attachments);

    // The public address of the object storage, for answers that give a bucket and a path.
    static QString storageBaseUrl();

    struct FileEntry {
        std::optional<QString> url;
        std::optional<QString> id;
    };
    // The file entry of an upload answer, by the five shapes the backend has used; none when no
    // shape applies. Throws std::runtime_error when the entry found is not an object.
    static std::optional<FileEntry> fileEntryOf(const QJsonValue &body);

private:
    FileUploadService() = default;
};

} // namespace solmek
