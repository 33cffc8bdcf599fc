#include "test_env.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "services/dio_client.h"
#include "services/file_logger.h"

#include <QCoro/QCoroTask>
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

bool startWithFakeBackend(FakeBackend &backend)
{
    useTestPaths();
    BrandConfig::initialize();
    if (!backend.listen())
        return false;
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    QCoro::waitFor(DioClient::instance().init());
    return true;
}

} // namespace solmek::test
