#pragma once

#include "services/artifact_panel/document_format.h"
#include "services/artifact_panel/open_artifact.h"
#include "services/artifact_panel/write_lease.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace solmek {

class DioException;

// The panel's one door to the network and the file system; no state. Failures are raised:
// StateError with one user-facing text, or the two 409 conflicts by their own types.
// Document bytes, converted markdown and lease tokens never reach the log: the bodies of these
// calls are logged by size only.
class ArtifactIO {
public:
    // The bytes at `url` (absolute or relative). The bearer token goes only to our own hosts.
    // With `maxBytes`, an answer that grows past it is cut off and fails.
    static QCoro::Task<QByteArray> fetchUrl(QString url, bool skipAuth = false, bool suppressErrorToast = false,
                                            std::optional<qint64> maxBytes = std::nullopt);

    // Throws WriteLeaseLockedException on 409; other HTTP failures pass on as DioException.
    static QCoro::Task<WriteLease> acquireWriteLease(QString id);
    // Never fails. `timeout` bounds the whole request (used when the application quits).
    static QCoro::Task<void> releaseWriteLease(QString id, QString leaseToken,
                                               std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    // Writes the artifact's serialised buffer to its save URL; the new content hash, or none.
    static QCoro::Task<std::optional<QString>> saveToSource(OpenArtifact artifact, std::optional<QString> expectedHash,
                                                            std::optional<QString> leaseToken);
    // The same with bytes the caller serialised (and keeps as the saved state).
    static QCoro::Task<std::optional<QString>> saveBytesToSource(OpenArtifact artifact, QByteArray bytes,
                                                                 std::optional<QString> expectedHash,
                                                                 std::optional<QString> leaseToken);

    // `target` is "pdf" or "docx".
    static QCoro::Task<QByteArray> convertMarkdown(QString fileName, QString markdown, QString target);

    // The save dialog; each answers the path written, or none when the user cancelled.
    static QCoro::Task<std::optional<QString>> exportLocal(QByteArray bytes, OpenArtifact artifact,
                                                           DocumentFormat format);
    static QCoro::Task<std::optional<QString>> saveBytesAs(QByteArray bytes, QString fileName, DocumentFormat format);
    static QCoro::Task<std::optional<QString>> saveRawBytesAs(QByteArray bytes, QString extension, QString fileName);

    static QString documentFilename(const QString &title, DocumentFormat format, const QString &suffix = {});
    // Characters no file system takes become "_"; the old extension goes.
    static QString documentFilenameWithExtension(const QString &title, const QString &extension,
                                                 const QString &suffix = {});

    // "/documents/<id>/<rest>", the id as one percent-encoded segment.
    static QString documentPath(const QString &id, const QString &rest);
    // A relative address, or one with the scheme, host and port of one of our base URLs.
    static bool isOwnUrl(const QUrl &url);
    // A name from outside (a record's "filename") that can only land in the folder it is
    // written to: its last component after "/" or "\\", no control characters, ":" as "_",
    // no leading or trailing dots and blanks, a device name (CON, COM1 ...) prefixed with "_";
    // empty gives "file_" and the current time in ms.
    static QString safeDownloadName(const QString &name);
    // The text "message" of a failed answer's JSON body, or none.
    static std::optional<QString> serverMessage(const DioException &failure);
};

} // namespace solmek
