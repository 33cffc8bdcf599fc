/*
 * Keeps the list of files attached to a message and takes each picked file from the size check to
 * a finished or failed upload. addFile appends an entry, then progress and the result overwrite it
 * through replaceId, with the id as the only link between them. Every change to the list ends in
 * changed(), so a listener can redraw from items() alone. Entries may come and go while an upload
 * waits, so they are looked up afresh each time and no index is kept.
 */
#include "features/composer/composer_attachments.h"

#include "kit/elegant_toast.h"
#include "services/chat/file_upload_service.h"

#include <QDebug>
#include <QHash>

#include <exception>

namespace solmek {

QString ComposerAttachments::statusName(UploadStatus status)
{
    switch (status) {
    case UploadStatus::pending: return QStringLiteral("pending");
    case UploadStatus::uploading: return QStringLiteral("uploading");
    case UploadStatus::success: return QStringLiteral("success");
    case UploadStatus::error: return QStringLiteral("error");
    }
    return QString();
}

ComposerAttachments::ComposerAttachments(QWidget *bar, Options options)
    : QObject(bar), m_bar(bar), m_options(std::move(options))
{
}

bool ComposerAttachments::hasActiveUploads() const { return FileUploadService::hasActiveUploads(m_items); }

QList<Attachment> ComposerAttachments::failed() const { return FileUploadService::getFailedUploads(m_items); }

QString ComposerAttachments::mimeFromExtension(const QString &fileName, bool withWebp)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("ppt"), QStringLiteral("application/vnd.ms-powerpoint")},
        {QStringLiteral("pptx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("csv"), QStringLiteral("text/csv")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("mp4"), QStringLiteral("video/mp4")},
        {QStringLiteral("mov"), QStringLiteral("video/quicktime")},
    };
    // "Report.PDF" gives "pdf", and "a.tar.gz" gives "gz", which has no row and so ends as the
    // general type. Without a dot lastIndexOf returns -1 and mid(0) takes the whole name.
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (withWebp && extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return table.value(extension, QStringLiteral("application/octet-stream"));
}

void ComposerAttachments::log(const QString &text) const
{
    if (!m_options.tag.isEmpty())
        qDebug().noquote() << m_options.tag + QLatin1Char(' ') + text;
}

QCoro::Task<void> ComposerAttachments::addFile(PickedFile file, QString mimeType)
{
    // A file exactly at the limit passes. A refused one leaves the list untouched and emits
    // nothing.
    if (file.size > FileUploadService::maxFileBytes) {
        if (m_bar)
            showWarning(m_bar, QStringLiteral("File too large"), QStringLiteral("Max 25MB."));
        co_return;
    }
    const Attachment added =
        Attachment::fromLocalFile(file.name, Attachment::generateId(file.name), file.path, mimeType, file.size);
    m_items.append(added);
    log(QStringLiteral("Added attachment: ") + added.fileName + QStringLiteral(" path=") + file.path +
        QStringLiteral(" size=") + QString::number(file.size));
    // Emitted before the upload starts, so the entry shows at once and not only when progress
    // arrives.
    Q_EMIT changed();

    // The bar owns this object and may be destroyed during the upload, so self must be checked
    // before any member is touched in the progress callback or after the wait.
    QPointer<ComposerAttachments> self(this);
    const QString id = added.id;
    try {
        auto upload = FileUploadService::instance().uploadFile(added, [self, id](int percent) {
            if (!self)
                return;
            for (const Attachment &a : self->m_items) {
                if (a.id != id)
                    continue;
                Attachment progressed = a;
                progressed.uploadStatus = UploadStatus::uploading;
                progressed.uploadProgress = percent;
                self->replaceId(id, progressed);
                // The loop must end here: replaceId has emitted changed(), and a listener may have
                // altered the list being walked.
                return;
            }
        });
        const Attachment result = co_await std::move(upload);
        if (!self)
            co_return;
        log(QStringLiteral("Upload finished: ") + result.fileName + QStringLiteral(" status=") +
            statusName(result.uploadStatus) + QStringLiteral(" url=") + result.url.value_or(QStringLiteral("null")));
        // Stored whatever its status, so a failure that the service returns instead of throwing
        // also reaches the entry.
        replaceId(id, result);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        const QString what = QString::fromUtf8(e.what());
        log(QStringLiteral("Upload error: ") + what);
        // Built from the entry as first added, so progress stored in the meantime is dropped.
        Attachment failedCopy = added;
        failedCopy.uploadStatus = UploadStatus::error;
        failedCopy.errorMessage = what;
        replaceId(id, failedCopy);
        if (m_options.toastWhenUploadThrows && m_bar)
            showError(m_bar, QStringLiteral("Failed to upload ") + added.fileName);
    }
}

// Overwrites the first entry with this id and keeps its position. Without a match nothing is
// emitted.
void ComposerAttachments::replaceId(const QString &id, const Attachment &attachment)
{
    for (Attachment &a : m_items) {
        if (a.id == id) {
            a = attachment;
            Q_EMIT changed();
            return;
        }
    }
}

// Neither checks the size nor starts an upload.
void ComposerAttachments::append(const Attachment &attachment)
{
    m_items.append(attachment);
    Q_EMIT changed();
}

void ComposerAttachments::removeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    Q_EMIT changed();
}

void ComposerAttachments::removeId(const QString &id)
{
    if (m_items.removeIf([&](const Attachment &a) { return a.id == id; }) > 0)
        Q_EMIT changed();
}

void ComposerAttachments::clear()
{
    // Uploads still running are not stopped here; their later results find no entry to replace.
    if (m_items.isEmpty())
        return;
    m_items.clear();
    Q_EMIT changed();
}

} // namespace solmek
