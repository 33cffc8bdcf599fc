#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace solmek {

// One file the user picked: its name, local path and length, and its MIME type when the picker
// knows it.
struct PickedFile {
    QString name;
    QString path;
    qint64 size = 0;
    std::optional<QString> mimeType;

    // Name and length read from the file at `path`.
    static PickedFile fromPath(const QString &path);
};

// The platform's pickers for the composer's attachments. The UI installs the dialog picker at
// start-up; tests install their own. A cancelled pick gives an empty list or none.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    // Several files; only the given extensions (without the dot) when the list is not empty.
    virtual QCoro::Task<QList<PickedFile>> pickFiles(QWidget *context, QStringList extensions) = 0;
    // One file, or none when the dialog was cancelled; the base takes the first of pickFiles.
    virtual QCoro::Task<std::optional<PickedFile>> pickFile(QWidget *context, QStringList extensions);
    // As pickFile, under the caller's dialog title; the base ignores the title.
    virtual QCoro::Task<std::optional<PickedFile>> pickFileTitled(QWidget *context, QStringList extensions,
                                                                  QString title);
    // Up to `maxCount` pictures or videos from the photo library.
    virtual QCoro::Task<QList<PickedFile>> pickImages(QWidget *context, int maxCount) = 0;
    // One new photo from the camera; none when the user took none.
    virtual QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *context) = 0;

    // The installed picker, else the dialog picker.
    static FilePicker &instance();
    static void setInstance(FilePicker *picker);
};

// The operating system's open dialog. Desktop platforms have no camera capture here: taking a
// photo fails, and the caller logs it.
class DialogFilePicker : public FilePicker {
public:
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *context, QStringList extensions) override;
    QCoro::Task<std::optional<PickedFile>> pickFile(QWidget *context, QStringList extensions) override;
    QCoro::Task<std::optional<PickedFile>> pickFileTitled(QWidget *context, QStringList extensions,
                                                          QString title) override;
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *context, int maxCount) override;
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *context) override;

    // "Files (*.pdf *.doc)" for {"pdf", "doc"}; every file for none.
    static QString filterFor(const QStringList &extensions);

private:
    QCoro::Task<QList<PickedFile>> open(QWidget *context, QString title, QString filter, bool oneFile = false);
};

} // namespace solmek
