#pragma once

#include "models/attachment.h"
#include "platform/file_picker.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace solmek {

// The files attached to the message being written in an input bar, in the order they were
// added, and their uploads: each file uploads as soon as it is added, through the process-wide
// FileUploadService. Progress and results find their entry by the attachment's id, so an entry
// removed meanwhile is left alone.
class ComposerAttachments : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The bar's console tag ("[DesktopInputBar]"); empty: the bar writes no console lines.
        QString tag;
        // Whether an upload that throws is also told as the error toast "Failed to upload <name>".
        bool toastWhenUploadThrows = false;
    };

    // Toasts are shown over `bar`, which also parents this object.
    ComposerAttachments(QWidget *bar, Options options);

    const QList<Attachment> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return int(m_items.size()); }
    bool hasActiveUploads() const;
    QList<Attachment> failed() const;

    // Adds one picked file and waits for its upload; a file over the size limit is refused
    // with the warning "File too large". `mimeType` is the type the attachment is sent with.
    QCoro::Task<void> addFile(PickedFile file, QString mimeType);
    // An attachment that is already in its final shape (a restored draft).
    void append(const Attachment &attachment);
    void removeAt(int index);
    void removeId(const QString &id);
    void clear();

    // The MIME type for a file name by the text after its last "." (the whole name without one),
    // compared without regard to case; "application/octet-stream" when unknown. The home-style
    // bar's table has no "webp" row.
    static QString mimeFromExtension(const QString &fileName, bool withWebp);
    // The status's name, for console lines.
    static QString statusName(UploadStatus status);

Q_SIGNALS:
    void changed();

private:
    void replaceId(const QString &id, const Attachment &attachment);
    void log(const QString &text) const;

    QPointer<QWidget> m_bar;
    Options m_options;
    QList<Attachment> m_items;
};

} // namespace solmek
