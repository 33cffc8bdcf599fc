#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace solmek {

// The application's version and build number, read once from the package information
// (the application version set at start-up and the build's number).
class AppVersion {
public:
    struct PackageInfo {
        QString version;
        QString buildNumber;
    };

    // Once successful, later calls ask nothing; a failure is logged and a later call tries again.
    static QCoro::Task<void> initialize();

    static QString version();
    static QString buildNumber();
    // "v<version> (<build>)", empty while the version is unknown.
    static QString displayString();

    // Test-only: where the package information comes from (nullptr: the platform), and a reset.
    static void setPackageInfoSourceForTesting(std::function<PackageInfo()> source);
    static void resetForTesting();
};

} // namespace solmek
