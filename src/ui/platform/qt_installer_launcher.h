#pragma once

#include "platform/installer_launcher.h"

namespace solmek {

// Starts the installer through QProcess, detached: the application's working directory, the
// inherited environment, the arguments as given.
class QtInstallerLauncher : public InstallerLauncher {
public:
    bool startDetached(const QString &program, const QStringList &arguments, QString *error) override;
};

} // namespace solmek
