/*
 * Puts the process-wide objects a test leans on (preferences, log file, HTTP client, session
 * hooks, UI host) into a known state, and waits for work they still have in flight. The start
 * functions build on each other: startSignedInWithFakeBackend runs startWithFakeBackend, which
 * runs useTestPaths before the HTTP client is initialised. The settle functions drain events, put
 * work of their own behind what is already queued, and drain again.
 */
#include "test_env.h"

#include "app/service_locator.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_session_hooks.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"
#include "services/logging/file_logger.h"
#include "test_events.h"
#include "test_tokens.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace solmek::test {

CoreServices &services() { return ServiceLocator::instance().services(); }

namespace {

// Both parameters are taken by value, so the coroutine frame owns them across the suspension. A
// throwing get becomes false, because an exception leaving this task would keep QCoro::waitFor
// from returning.
QCoro::Task<bool> sendProbe(QString url, DioRequestOptions options)
{
    try {
        co_await DioClient::instance().get(url, options);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> readInTurn(int chain)
{
    for (int i = 0; i < chain; ++i) {
        try {
            co_await SecureStore::read(QStringLiteral("test-settle-probe"));
        } catch (...) {
            // A failing store has ended the job just as well.
        }
    }
}

} // namespace

void useTestPaths()
{
    QStandardPaths::setTestModeEnabled(true);
    Preferences::resetForTesting();
    FileLogger::resetForTesting();
    // The HTTP client reads the session through these, as after the start-up; a test that
    // installs its own keeps them.
    static AuthSessionHooks hooks(AuthService::instance(), TokenStore::instance());
    // The hooks object is a function-local static, so the installed pointer stays valid for later
    // test cases in the process.
    if (!SessionHooks::installed())
        SessionHooks::install(&hooks);
}

void clearTestFiles()
{
    Preferences::settings().clear();
    Preferences::sync();
    FileLogger::flush();
    QFile::remove(FileLogger::logFilePath());
    QFile::remove(FileLogger::uploadCopyPath());
}

bool startWithFakeBackend(FakeBackend &backend)
{
    useTestPaths();
    BrandConfig::initialize();
    if (!backend.listen())
        return false;
    // The origin carries the listening port, so it is read after listen() has succeeded.
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    QCoro::waitFor(DioClient::instance().init());
    return true;
}

bool startSignedInWithFakeBackend(FakeBackend &backend, UiHost &ui)
{
    if (!startWithFakeBackend(backend))
        return false;
    storeTokens(QStringLiteral("access"), QStringLiteral("refresh"), anHourFromNow());
    UiHost::setInstance(&ui);
    return true;
}

QString logFileText()
{
    FileLogger::flush();
    QFile file(FileLogger::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList logFileLines() { return logFileText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

bool settleNetwork(FakeBackend &backend, bool throughAuth)
{
    drainEvents();
    DioRequestOptions options;
    // The flag is the reverse of the parameter: throughAuth true sets skipAuthInterceptor to
    // false.
    options.setFlag(DioExtra::skipAuthInterceptor, !throughAuth);
    options.setFlag(DioExtra::suppressErrorToast);
    const bool answered = QCoro::waitFor(sendProbe(backend.origin() + FakeBackend::probePath, options));
    drainEvents();
    return answered;
}

void settleCredentialStore(int chain)
{
    drainEvents();
    // With chain 3, an earlier chain of three queues its next read ahead of the next one here, so
    // its third read ends before this third read does.
    QCoro::waitFor(readInTurn(chain));
    drainEvents();
}

} // namespace solmek::test
