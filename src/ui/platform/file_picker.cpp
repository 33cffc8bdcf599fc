/*
 * Lets the user choose files through Qt's dialog, behind a picker that can be replaced for the
 * whole process. The dialog picker's single, multiple and media picks all meet in open(), which
 * shows the dialog, waits for its finished signal and turns the chosen paths into PickedFile
 * values. Callers get an empty list or no value when nothing was accepted.
 */
#include "platform/file_picker.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace solmek {

namespace {

// Not owned: whoever installs a picker keeps it alive while installed, and setting null brings the
// dialog picker back.
FilePicker *g_installed = nullptr;

} // namespace

PickedFile PickedFile::fromPath(const QString &path)
{
    const QFileInfo info(path);
    // The MIME type stays unset because only the path is looked at; a file that does not exist
    // gets size 0.
    return PickedFile{info.fileName(), path, info.size(), std::nullopt};
}

FilePicker &FilePicker::instance()
{
    static DialogFilePicker dialogs;
    return g_installed ? *g_installed : dialogs;
}

void FilePicker::setInstance(FilePicker *picker) { g_installed = picker; }

// Extensions come without a dot, since "*." is put before each; ".pdf" would turn into "*..pdf".
QString DialogFilePicker::filterFor(const QStringList &extensions)
{
    if (extensions.isEmpty())
        return QString();
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("Files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QCoro::Task<std::optional<PickedFile>> FilePicker::pickFile(QWidget *context, QStringList extensions)
{
    // A picker that implements only pickFiles still gets single picks this way, though the user
    // may select several and the rest are dropped.
    auto picking = pickFiles(context, std::move(extensions));
    const QList<PickedFile> files = co_await std::move(picking);
    co_return files.isEmpty() ? std::nullopt : std::optional(files.first());
}

QCoro::Task<std::optional<PickedFile>> FilePicker::pickFileTitled(QWidget *context, QStringList extensions, QString)
{
    auto picking = pickFile(context, std::move(extensions));
    const std::optional<PickedFile> file = co_await std::move(picking);
    co_return file;
}

QCoro::Task<std::optional<PickedFile>> DialogFilePicker::pickFile(QWidget *context, QStringList extensions)
{
    // The base pickFileTitled calls pickFile, the reverse of this, so without the override below
    // the two would call each other endlessly.
    auto picking = pickFileTitled(context, std::move(extensions), QStringLiteral("Choose a file"));
    const std::optional<PickedFile> file = co_await std::move(picking);
    co_return file;
}

QCoro::Task<std::optional<PickedFile>> DialogFilePicker::pickFileTitled(QWidget *context, QStringList extensions,
                                                                        QString title)
{
    auto picking = open(context, std::move(title), filterFor(extensions), true);
    const QList<PickedFile> files = co_await std::move(picking);
    co_return files.isEmpty() ? std::nullopt : std::optional(files.first());
}

QCoro::Task<QList<PickedFile>> DialogFilePicker::open(QWidget *context, QString title, QString filter, bool oneFile)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Not deleted on close: a closed dialog would be gone before the queued resume below, and
    // that resume would be dropped with it.
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr, title, folder, filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile limits the selection to one, so a single pick has no extra files to drop.
    dialog->setFileMode(oneFile ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAccessibleName(title);
    dialog->open();
    // open() returns at once, so the outcome arrives through finished and no nested event loop
    // runs.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QList<PickedFile> files;
    // The dialog is a child of the caller's window and can be destroyed with it; that counts as a
    // cancelled pick.
    if (!dialog)
        co_return files;
    if (result == QDialog::Accepted) {
        for (const QString &path : dialog->selectedFiles())
            files << PickedFile::fromPath(path);
    }
    // Closing only hides the dialog, so it has to be deleted here for a cancelled pick as well as
    // an accepted one.
    dialog->deleteLater();
    co_return files;
}

QCoro::Task<QList<PickedFile>> DialogFilePicker::pickFiles(QWidget *context, QStringList extensions)
{
    auto picking = open(context, QStringLiteral("Choose files"), filterFor(extensions));
    QList<PickedFile> files = co_await std::move(picking);
    co_return files;
}

// With a limit of 2 and three files chosen, the first two are kept. A negative limit is raised to
// 0, because mid(0, -1) would return the whole list.
QCoro::Task<QList<PickedFile>> DialogFilePicker::pickImages(QWidget *context, int maxCount)
{
    const QStringList media{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                            QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("heic"),
                            QStringLiteral("mp4"), QStringLiteral("mov")};
    auto picking = open(context, QStringLiteral("Select photos or videos"), filterFor(media));
    QList<PickedFile> files = co_await std::move(picking);
    // The dialog cannot cap a selection: what is past the limit is left out.
    if (files.size() > maxCount)
        files = files.mid(0, qMax(0, maxCount));
    co_return files;
}

QCoro::Task<std::optional<PickedFile>> DialogFilePicker::takePhoto(QWidget *)
{
    // The co_return below is never reached but makes this a coroutine, so the exception is held in
    // the task and surfaces when the caller awaits it.
    throw std::runtime_error("no camera capture on this platform");
    co_return std::nullopt;
}

} // namespace solmek
