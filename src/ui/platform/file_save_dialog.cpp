/*
 * Asks for a save location in a Qt file dialog that starts in the Documents folder with a
 * suggested name. It yields the chosen path, or no value when the dialog was not accepted; nothing
 * is written here.
 */
#include "platform/file_save_dialog.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QStandardPaths>

namespace solmek {

QString FileSaveDialog::filterFor(const QString &extension)
{
    return QStringLiteral("Document (*.") + extension + QLatin1Char(')');
}

QCoro::Task<std::optional<QString>> FileSaveDialog::chooseSavePath(const QString &title, const QString &suggestedName,
                                                                   const QString &extension)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If the main window is already gone, the guarded pointer is null and the dialog simply has no
    // parent.
    QPointer<QFileDialog> dialog =
        new QFileDialog(m_window.data(), title, folder + QLatin1Char('/') + suggestedName, filterFor(extension));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets this one: "notes" becomes "notes.md" for "md".
    dialog->setDefaultSuffix(extension);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAccessibleName(title);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    co_return path;
}

} // namespace solmek
