#pragma once

#include "models/update_info.h"
#include "models/update_progress.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

class InstallerLauncher;
class InstallerSignatureCheck;
class ProcessExiter;

// The self-updater of the Windows build: reads the manifest on the downloads host, publishes
// whether a newer version is available and whether the running one is still allowed, downloads
// and verifies the installer, and on request starts it silently and ends the process. All of it
// runs on the UI thread; only hashing reads the file on a worker.
class UpdateService : public QObject {
    Q_OBJECT
public:
    static UpdateService &instance();
    // The process uses instance(); tests make their own.
    explicit UpdateService(QObject *parent = nullptr);
    ~UpdateService() override;

    // Callers at start-up and on return to the foreground do not wait for it; it never throws.
    QCoro::Task<void> checkForUpdate();
    // The pill's and the forced-update blocker's action: the download and its preparation.
    QCoro::Task<void> triggerDesktopUpdate();
    // Downloads the available installer and verifies it; ignored while a download runs.
    QCoro::Task<void> startDownloadAndPrepare();
    // Starts the prepared installer with "/S" and ends the process; only in readyToInstall.
    QCoro::Task<void> restartToUpdate();
    // The progress card's dismiss: back to idle from readyToInstall or error.
    void dismissProgress();

    // The update the last successful check found; never set back to none.
    const std::optional<UpdateInfo> &available() const { return m_available; }
    // True once a check found the running version below the minimum; never set back.
    bool forceUpdate() const { return m_forceUpdate; }
    bool isForceUpdateRequired() const { return m_forceUpdate; }
    const UpdateProgress &progress() const { return m_progress; }
    // The verified installer; set when a download has been verified, never cleared.
    std::optional<QString> preparedInstallerPath() const;
    int checkCount() const { return m_checkCount; }

    // The hand-off's platform pieces, owned by the caller (null: none). Without a launcher or an
    // exiter the installer is not started.
    void setInstallerHandOff(InstallerLauncher *launcher, ProcessExiter *exiter, InstallerSignatureCheck *signature);

    // Tests and pictures script what the prompts read: each publishes as a check or a download
    // would (a republished record signals again); the reset goes back to the first values.
    void publishAvailableForTesting(const UpdateInfo &info);
    void publishForceUpdateForTesting() { setForceUpdate(); }
    void publishProgressForTesting(const UpdateProgress &progress) { setProgress(progress); }
    void resetForTesting();

Q_SIGNALS:
    // Any of the three published values changed.
    void changed();
    void availableChanged();
    void forceUpdateChanged();
    void progressChanged();

private:
    struct PreparedInstaller {
        QString path;
        QString sha256; // lower case
    };

    QCoro::Task<void> checkManifest();
    static int semverCompare(const QString &current, const QString &other);
    // Throws for a "url" or "sha256" of the wrong type; none for anything else that is missing.
    static std::optional<PlatformDownloadDescriptor> parsePlatformDescriptor(const QJsonObject &manifest);
    void applyUpdate(const QString &path, const QString &sha256);
    static void deleteQuietly(const QString &path);
    QCoro::Task<void> applyWindows(PreparedInstaller installer);

    void setAvailable(const UpdateInfo &info);
    void setForceUpdate();
    void setProgress(const UpdateProgress &progress);

    std::optional<UpdateInfo> m_available;
    bool m_forceUpdate = false;
    UpdateProgress m_progress;
    std::optional<PreparedInstaller> m_prepared;
    int m_checkCount = 0;
    InstallerLauncher *m_launcher = nullptr;
    ProcessExiter *m_exiter = nullptr;
    InstallerSignatureCheck *m_signature = nullptr;
};

} // namespace solmek
