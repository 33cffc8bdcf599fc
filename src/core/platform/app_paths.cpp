/*
 * Asks QStandardPaths for each folder, falls back to the home folder or QDir::tempPath() when it
 * names none, and makes the folder before returning its path.
 */
#include "platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace solmek {

QString AppPaths::documentsDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    QDir().mkpath(dir);
    return dir;
}

QString AppPaths::temporaryDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}

} // namespace solmek
