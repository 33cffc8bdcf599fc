#pragma once

#include <QString>
#include <QStringList>

namespace solmek {

// Starts a downloaded installer as a process of its own. The UI layer hands the real one to the
// update service at start-up; tests hand it a recorder.
class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;

    // Starts `program` with `arguments` in the application's working directory and with the
    // inherited environment, without waiting for it. False, with `error` set, when it did not start.
    virtual bool startDetached(const QString &program, const QStringList &arguments, QString *error) = 0;
};

} // namespace solmek
