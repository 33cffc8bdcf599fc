/*
 * Launches a program as a detached process through QProcess, returning true once it has started,
 * or false with the error text when the caller passed a place for it.
 */
#include "platform/qt_installer_launcher.h"

#include <QDir>
#include <QProcess>

namespace solmek {

bool QtInstallerLauncher::startDetached(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    qint64 pid = 0;
    if (process.startDetached(&pid))
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

} // namespace solmek
