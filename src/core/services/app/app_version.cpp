/*
 * Caches the version and build number in one function-local state that initialize() fills and the
 * getters read. The getters never ask the source themselves, so they return empty strings until
 * initialize() has succeeded once.
 */
#include "services/app/app_version.h"

#include "build_config.h"

#include <QCoreApplication>
#include <QDebug>

#include <stdexcept>

namespace solmek {

namespace {

struct State {
    QString version;
    QString buildNumber;
    bool read = false;
    std::function<AppVersion::PackageInfo()> source;
};

State &state()
{
    static State s;
    return s;
}

AppVersion::PackageInfo platformPackageInfo()
{
    // Throwing, rather than returning an empty version, keeps the cache unread, so a call made
    // after the application has its version can still succeed.
    if (!QCoreApplication::instance())
        throw std::runtime_error("no application instance");
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        throw std::runtime_error("the application has no version");
    return {version, QStringLiteral(SOLMEK_BUILD_NUMBER)};
}

} // namespace

QCoro::Task<void> AppVersion::initialize()
{
    State &s = state();
    if (s.read)
        co_return;
    try {
        const PackageInfo info = s.source ? s.source() : platformPackageInfo();
        s.version = info.version;
        s.buildNumber = info.buildNumber;
        // Set last, so a source that throws leaves it false and the next initialize() asks again.
        s.read = true;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AppVersion] init failed: ") + QString::fromUtf8(e.what());
    }
}

QString AppVersion::version() { return state().version; }
QString AppVersion::buildNumber() { return state().buildNumber; }

QString AppVersion::displayString()
{
    const State &s = state();
    if (s.version.isEmpty())
        return QString();
    return QStringLiteral("v") + s.version + QStringLiteral(" (") + s.buildNumber + QLatin1Char(')');
}

void AppVersion::setPackageInfoSourceForTesting(std::function<PackageInfo()> source)
{
    state().source = std::move(source);
}

void AppVersion::resetForTesting()
{
    // The injected source survives the reset; passing nullptr to setPackageInfoSourceForTesting
    // brings the platform back.
    State &s = state();
    s.version.clear();
    s.buildNumber.clear();
    s.read = false;
}

} // namespace solmek
