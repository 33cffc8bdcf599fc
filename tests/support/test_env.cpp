#include "test_env.h"

#include "platform/preferences.h"
#include "services/file_logger.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace solmek::test {

void useTestPaths()
{
    QStandardPaths::setTestModeEnabled(true);
    Preferences::resetForTesting();
    FileLogger::resetForTesting();
}

void clearTestFiles()
{
    Preferences::settings().clear();
    Preferences::sync();
    QFile::remove(FileLogger::logFilePath());
    QFile::remove(FileLogger::uploadCopyPath());
}

} // namespace solmek::test
