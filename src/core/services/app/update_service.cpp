/*
 * Reads a manifest, publishes what it says about newer versions, then downloads, verifies and
 * finally launches the installer. checkManifest() fills m_available; startDownloadAndPrepare()
 * reads its descriptor and, after the hash and signature steps, leaves the result in m_prepared;
 * restartToUpdate() needs that result and hands a copy to applyWindows(), which verifies again and
 * launches. The phase in m_progress is the gate between these steps, so its changes must stay in
 * order with the other members. The coroutines can outlive the service: after a co_await they test
 * a QPointer before touching members. setInstallerHandOff() has to come before restartToUpdate(),
 * or nothing is launched.
 */
#include "services/app/update_service.h"

#include "config/env_config.h"
#include "platform/installer_launcher.h"
#include "platform/installer_signature_check.h"
#include "platform/preferences.h"
#include "platform/process_exiter.h"
#include "services/app/app_version.h"
#include "services/app/update_rules.h"
#include "services/http/dio_exception.h"
#include "services/http/dio_transport.h"
#include "services/logging/file_logger.h"
#include "utils/error_text.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace solmek {

namespace {

using namespace std::chrono_literals;

// Appended directly to the downloads base URL, hence the leading slash.
const QString kManifestPath = QStringLiteral("/solmek/latest.json");
// The key looked up inside the manifest's "platforms" object; kPlatformName appears in log lines
// only.
const QString kPlatformKey = QStringLiteral("windows-x64");
const QString kPlatformName = QStringLiteral("windows");
const QString kSilentSwitch = QStringLiteral("/S");
constexpr int kMaxRedirects = 10;

// These four texts are what the user sees through UpdateProgress::error(); the technical reason
// goes to debugLine() instead.
const QString kVerificationFailed = QStringLiteral("File verification failed. Please try again.");
const QString kDownloadFailed = QStringLiteral("Download failed. Please try again.");
const QString kStartFailed = QStringLiteral("Couldn't start the installer. Please try again.");
const QString kApplyFailed = QStringLiteral("Something went wrong while applying the update. Please try again.");

// Thrown and caught within this service: its text ends up in the debug log, not in front of the
// user.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

void debugLine(const QString &line) { qDebug().noquote() << line; }

void requireAllowed(const QUrl &url)
{
    // The address is printed without user info and query, since both can carry credentials and the
    // text is logged.
    if (!isAllowedUpdateUrl(url, EnvConfig::environment()))
        throw UpdateError(QStringLiteral("refusing an address that is not https: ") +
                          url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
}

// A value that must be a string or null: its text (empty for null or missing); throws otherwise.
std::optional<QString> optionalString(const QJsonObject &object, const QString &key)
{
    // Missing and null count as the same absence; both give nullopt, which callers turn into an
    // empty string where they need one.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A wrong type is an error rather than an absence: "version": 3 throws here, and
    // checkManifest() then ends without publishing anything.
    if (!value.isString())
        throw UpdateError(QStringLiteral("\"") + key + QStringLiteral("\" is not a string"));
    return value.toString();
}

// One GET on a network manager of its own, with none of the shared client's headers. Redirects
// are followed here, each only to an address the update may fetch.
QCoro::Task<DioResponse> fetch(QUrl url, DioRequestOptions options)
{
    // Declared before the transport, so it is destroyed after it. Both live in the coroutine frame
    // until the last hop is done.
    QObject holder;
    DioTransport transport(&holder);
    // With an automatic policy Qt would follow a redirect itself, and the new address would skip
    // requireAllowed().
    transport.network().setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // 3xx has to count as success, so that the loop below receives the response and can read its
    // Location header.
    options.validateStatus = [](int status) { return status >= 200 && status < 400; };
    for (int hop = 0;; ++hop) {
        // Being at the top of the loop, this covers the first address and each redirect target
        // before a request goes out.
        requireAllowed(url);
        auto sent = transport.send(options, url);
        DioResponse response = co_await std::move(sent);
        if (response.statusCode < 300)
            co_return response;
        const QString location = response.header(QStringLiteral("Location"));
        if (location.isEmpty())
            throw UpdateError(QStringLiteral("a redirect without a location (status ") +
                              QString::number(response.statusCode) + QLatin1Char(')'));
        // Hop 0 is the original request, so with a limit of 10 up to eleven requests are sent; a
        // redirect in answer to the eleventh fails.
        if (hop >= kMaxRedirects)
            throw UpdateError(QStringLiteral("too many redirects"));
        url = url.resolved(QUrl(location));
    }
}

// Carries the worker's result back to the coroutine: without a digest, error holds the reason the
// file could not be hashed.
struct HashOutcome {
    std::optional<QString> digest;
    QString error;
};

// Hashing a large installer would stall the UI thread: it runs on a worker.
QCoro::Task<HashOutcome> hashOnWorker(const QString &path)
{
    // Shared between this frame and the worker's lambda, so the promise survives until the worker
    // has finished even if the coroutine is gone by then. The path is captured by copy for the
    // same reason: the caller's string may not last as long.
    auto promise = std::make_shared<QPromise<HashOutcome>>();
    QFuture<HashOutcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path] {
        HashOutcome outcome;
        outcome.digest = sha256HexOfFile(path, &outcome.error);
        promise->addResult(outcome);
        // Finishing completes the future after its one result is stored; without it the co_await
        // below would not resume.
        promise->finish();
    });
    const HashOutcome outcome = co_await future;
    co_return outcome;
}

QString signatureVerdictName(InstallerSignatureVerdict verdict)
{
    switch (verdict) {
    case InstallerSignatureVerdict::trusted: return QStringLiteral("trusted");
    case InstallerSignatureVerdict::untrusted: return QStringLiteral("untrusted");
    case InstallerSignatureVerdict::unavailable: return QStringLiteral("unavailable");
    }
    // Reached only for a value outside the enumerators; it is named as the strictest verdict.
    return QStringLiteral("untrusted");
}

} // namespace

// Created on the first call and never deleted, so its destructor does not run during static
// destruction at process exit.
UpdateService &UpdateService::instance()
{
    static UpdateService *service = new UpdateService();
    return *service;
}

UpdateService::UpdateService(QObject *parent) : QObject(parent) {}

UpdateService::~UpdateService() = default;

// Returns a copy of the path. None until a download has passed verification; a path does not imply
// the phase is still readyToInstall.
std::optional<QString> UpdateService::preparedInstallerPath() const
{
    if (!m_prepared)
        return std::nullopt;
    return m_prepared->path;
}

// Only the raw pointers are stored, so the three objects must outlive their use here. Leaving out
// the signature check does not stop a download from reaching readyToInstall, but applyWindows()
// then has no "trusted" verdict and does not launch.
void UpdateService::setInstallerHandOff(InstallerLauncher *launcher, ProcessExiter *exiter,
                                        InstallerSignatureCheck *signature)
{
    m_launcher = launcher;
    m_exiter = exiter;
    m_signature = signature;
}

// Signals even when the same record is published again, unlike setProgress(), which drops equal
// values.
void UpdateService::setAvailable(const UpdateInfo &info)
{
    m_available = info;
    Q_EMIT availableChanged();
    Q_EMIT changed();
}

// A one-way switch: only the first call signals, so repeated checks below the minimum version do
// not raise the flag's signal again.
void UpdateService::setForceUpdate()
{
    if (m_forceUpdate)
        return;
    m_forceUpdate = true;
    Q_EMIT forceUpdateChanged();
    Q_EMIT changed();
}

// Equal values end here, so repeated progress reports with the same fraction cause no signals.
void UpdateService::setProgress(const UpdateProgress &progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    Q_EMIT changed();
}

// Sets the forced flag before the record, in the same order as checkManifest(), so a listener of
// availableChanged() already reads the right flag.
void UpdateService::publishAvailableForTesting(const UpdateInfo &info)
{
    if (info.forced)
        setForceUpdate();
    setAvailable(info);
}

void UpdateService::resetForTesting()
{
    m_prepared.reset();
    setProgress(UpdateProgress::idle());
    // Taken before the members are cleared, because it decides whether their signals are sent.
    // Both values are back to their start before the first of these signals, so a listener does
    // not see half a reset. The check count is left alone.
    const bool hadUpdate = m_available || m_forceUpdate;
    m_available.reset();
    m_forceUpdate = false;
    if (hadUpdate) {
        Q_EMIT availableChanged();
        Q_EMIT forceUpdateChanged();
        Q_EMIT changed();
    }
}

void UpdateService::dismissProgress()
{
    // A running download or installation cannot be dismissed. The prepared installer stays in
    // m_prepared, but restartToUpdate() refuses it once the phase is idle.
    if (m_progress.phase == UpdatePhase::readyToInstall || m_progress.phase == UpdatePhase::error)
        setProgress(UpdateProgress::idle());
}

QCoro::Task<void> UpdateService::checkForUpdate()
{
    // Counts each call as it starts, so checks that fail or find nothing are included.
    ++m_checkCount;
    auto check = checkManifest();
    co_await std::move(check);
}

QCoro::Task<void> UpdateService::checkManifest()
{
    // The service may be destroyed while the request is pending; the pointer then reads null and
    // the coroutine must leave without using a member.
    QPointer<UpdateService> self(this);
    try {
        const QUrl url(EnvConfig::downloadsBaseUrl() + kManifestPath);
        DioRequestOptions options = DioRequestOptions::forOwner(this);
        options.connectTimeout = 8s;
        options.receiveTimeout = 8s;
        options.responseType = DioResponseType::bytes;
        auto fetched = fetch(url, options);
        const DioResponse response = co_await std::move(fetched);
        if (!self)
            co_return;

        // An empty body or a bare JSON null means there is nothing to announce. It is sorted out
        // before parsing, because the parser reports an error for an empty body and null would
        // fail the object test. An update found earlier stays published.
        const QByteArray body = response.bytes.trimmed();
        if (body.isEmpty() || body == "null")
            co_return;
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            throw UpdateError(QStringLiteral("the manifest is not a JSON object"));
        const QJsonObject manifest = document.object();

        const QString version = optionalString(manifest, QStringLiteral("version")).value_or(QString());
        const QString minSupported = optionalString(manifest, QStringLiteral("minSupported")).value_or(QString());
        const std::optional<QString> notes = optionalString(manifest, QStringLiteral("notes"));

        // semverCompare() reads an empty string as 0.0.0, so an unknown running version would look
        // older than nearly any release.
        const QString running = AppVersion::version();
        if (running.isEmpty() || version.isEmpty())
            co_return;

        // Parsed before anything is published, so a field of the wrong type stops the check with
        // no half-published state. A missing descriptor does not: the update is still announced,
        // only without a download.
        const std::optional<PlatformDownloadDescriptor> descriptor = parsePlatformDescriptor(manifest);

        // The minimum is tested first: it wins even when the manifest is not newer.
        if (!minSupported.isEmpty() && semverCompare(running, minSupported) < 0) {
            // Example: running 1.2.0 with minSupported 1.3.0 is forced even if the manifest's
            // version is also 1.2.0. The flag goes first, so listeners of availableChanged() find
            // it set.
            setForceUpdate();
            setAvailable(UpdateInfo{version, true, notes, descriptor});
            co_return;
        }
        // Equal or older manifest versions publish nothing and leave an earlier result in place.
        if (semverCompare(running, version) < 0)
            setAvailable(UpdateInfo{version, false, notes, descriptor});
    } catch (...) {
        // Network, parse and type errors all end here as a log line, which is how checkForUpdate()
        // keeps from throwing. No member is touched, so this also holds once the service is gone.
        debugLine(QStringLiteral("[UpdateService] manifest check failed: ") + exceptionText(std::current_exception()));
    }
}

// Compares the first three dot-separated pieces as numbers and returns -1, 0 or 1. "1.10.0"
// against "1.9.3" gives 1, because 10 is greater than 9 where a text comparison would say the
// opposite. Further pieces are ignored.
int UpdateService::semverCompare(const QString &current, const QString &other)
{
    const QStringList a = current.split(QLatin1Char('.'));
    const QStringList b = other.split(QLatin1Char('.'));
    const auto at = [](const QStringList &pieces, int i) -> qint64 {
        // Short versions are filled with zeros: "2.1" equals "2.1.0".
        if (i >= pieces.size())
            return 0;
        bool ok = false;
        // A piece that is not a plain number counts as 0, so "1.2.3-beta" is compared as 1.2.0.
        const qint64 n = pieces.at(i).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    };
    for (int i = 0; i < 3; ++i) {
        const qint64 x = at(a, i);
        const qint64 y = at(b, i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<PlatformDownloadDescriptor> UpdateService::parsePlatformDescriptor(const QJsonObject &manifest)
{
    const QJsonValue platforms = manifest.value(QStringLiteral("platforms"));
    // A manifest without the map, or without this platform's entry, is valid: it yields no
    // descriptor rather than an error.
    if (!platforms.isObject())
        return std::nullopt;
    const QJsonValue entry = platforms.toObject().value(kPlatformKey);
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject windows = entry.toObject();
    const QString url = optionalString(windows, QStringLiteral("url")).value_or(QString());
    const QString sha256 = optionalString(windows, QStringLiteral("sha256")).value_or(QString());
    // "size" is announced but not used: the download reports its own total.
    if (url.isEmpty() || sha256.isEmpty())
        return std::nullopt;
    // The same rule fetch() applies, tested early so that a refused address costs only the
    // descriptor and the update itself is still announced.
    if (!isAllowedUpdateUrl(QUrl(url), EnvConfig::environment())) {
        debugLine(QStringLiteral("[UpdateService] Ignoring the Windows download: not an https address: ") +
                  QUrl(url).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return std::nullopt;
    }
    return PlatformDownloadDescriptor{url, sha256};
}

// Best effort: an empty path is skipped and a failed removal is not reported. Being static, it can
// still be called after the service is gone.
void UpdateService::deleteQuietly(const QString &path)
{
    if (path.isEmpty())
        return;
    try {
        if (QFileInfo::exists(path))
            QFile::remove(path);
    } catch (...) {
    }
}

QCoro::Task<void> UpdateService::triggerDesktopUpdate()
{
    auto download = startDownloadAndPrepare();
    co_await std::move(download);
}

QCoro::Task<void> UpdateService::startDownloadAndPrepare()
{
    // The phase is tested and then set to downloading with no suspension in between, so on the UI
    // thread two calls cannot both start a download.
    if (!m_available || m_progress.phase == UpdatePhase::downloading)
        co_return;
    if (!m_available->descriptor) {
        debugLine(QStringLiteral(
            "[UpdateService] No platform descriptor in manifest — skipping self-download. Ensure latest.json "
            "includes a \"platforms\" map for macOS/Windows."));
        co_return;
    }
    // A check during the download may replace `available`; this download keeps its own.
    const PlatformDownloadDescriptor descriptor = *m_available->descriptor;
    QPointer<UpdateService> self(this);
    setProgress(UpdateProgress::downloading(0.0));

    QString partPath;
    QString finalPath;
    QString folder;
    // Reads the three strings when called, so it removes whatever exists at that moment; empty
    // ones are skipped. The files go first because rmdir() removes only an empty folder. It uses
    // locals and a static method, which lets it run after the service was destroyed.
    const auto dropFiles = [&] {
        deleteQuietly(partPath);
        deleteQuietly(finalPath);
        if (!folder.isEmpty())
            QDir().rmdir(folder);
    };
    try {
        const QUrl url(descriptor.url);
        const std::optional<QString> name = installerFileName(url);
        if (!name)
            throw UpdateError(QStringLiteral("the download address names no installer file"));
        // A folder of our own (owner-only), so nobody else can place or swap the file.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/solmek-update-XXXXXX"));
        // The folder must outlast this coroutine, as the installer is started from it later.
        // Removal on the failure paths is therefore up to dropFiles().
        dir.setAutoRemove(false);
        if (!dir.isValid())
            throw UpdateError(QStringLiteral("no download folder: ") + dir.errorString());
        folder = dir.path();
        finalPath = folder + QLatin1Char('/') + *name;
        // The download keeps the ".part" name until its hash matches; only then does it get the
        // name it can be started under.
        partPath = finalPath + QStringLiteral(".part");

        DioRequestOptions options = DioRequestOptions::forOwner(this);
        options.connectTimeout = 30s;
        options.receiveTimeout = 600s;
        options.responseType = DioResponseType::bytes;
        options.savePath = partPath;
        // Called during the transfer, possibly after the service is gone, hence the QPointer. With
        // an unknown total the fraction stays where it was; otherwise 30 of 120 bytes gives 0.25.
        options.onReceiveProgress = [self](qint64 received, qint64 total) {
            if (!self || total <= 0)
                return;
            const double fraction = std::clamp(double(received) / double(total), 0.0, 1.0);
            self->setProgress(UpdateProgress::downloading(fraction));
        };
        auto fetched = fetch(url, options);
        co_await std::move(fetched);
        if (!self) {
            dropFiles();
            co_return;
        }

        auto hashing = hashOnWorker(partPath);
        const HashOutcome hashed = co_await std::move(hashing);
        if (!self) {
            dropFiles();
            co_return;
        }
        if (!hashed.digest)
            throw UpdateError(QStringLiteral("cannot read the download: ") + hashed.error);
        // The comparison below is case-sensitive, so a digest written in capitals in the manifest
        // is lowered first. The lowered form is also what applyWindows() compares with later.
        const QString expected = descriptor.sha256.toLower();
        // Handled here instead of thrown, because the catch block would show the general download
        // text rather than the verification one.
        if (*hashed.digest != expected) {
            dropFiles();
            setProgress(UpdateProgress::error(kVerificationFailed));
            debugLine(QStringLiteral("[UpdateService] sha256 mismatch: got ") + *hashed.digest +
                      QStringLiteral(", expected ") + descriptor.sha256);
            co_return;
        }
        if (!QFile::rename(partPath, finalPath))
            throw UpdateError(QStringLiteral("cannot rename the download to ") + finalPath);
        // The file now exists under finalPath only; from here dropFiles() has just that one to
        // remove.
        partPath.clear();

        if (m_signature) {
            auto checking = m_signature->check(finalPath);
            const InstallerSignatureResult signature = co_await std::move(checking);
            if (!self) {
                dropFiles();
                co_return;
            }
            // Only an explicit "untrusted" rejects the download at this point. "unavailable"
            // passes, and applyWindows() asks again and demands "trusted" before launching.
            if (signature.verdict == InstallerSignatureVerdict::untrusted) {
                dropFiles();
                setProgress(UpdateProgress::error(kVerificationFailed));
                debugLine(QStringLiteral("[UpdateService] installer signature refused: ") + signature.detail);
                co_return;
            }
        }

        debugLine(QStringLiteral("[UpdateService] Download verified: ") + finalPath);
        // The installer is recorded before the phase changes, so a listener that reacts to
        // readyToInstall by calling restartToUpdate() finds it.
        applyUpdate(finalPath, expected);
        setProgress(UpdateProgress::readyToInstall());
    } catch (...) {
        const QString error = exceptionText(std::current_exception());
        // The files are removed before the service is tested, since they would be left on disk in
        // either case.
        dropFiles();
        if (!self)
            co_return;
        setProgress(UpdateProgress::error(kDownloadFailed));
        debugLine(QStringLiteral("[UpdateService] startDownloadAndPrepare failed: ") + error);
    }
}

void UpdateService::applyUpdate(const QString &path, const QString &sha256)
{
    debugLine(QStringLiteral("[UpdateService] _applyUpdate: artifact ready at ") + path +
              QStringLiteral(" (platform=") + kPlatformName + QLatin1Char(')'));
    // Only records the file; nothing is started. The hash is kept so the file can be compared
    // again right before launch.
    m_prepared = PreparedInstaller{path, sha256};
}

QCoro::Task<void> UpdateService::restartToUpdate()
{
    if (!m_prepared) {
        debugLine(QStringLiteral("[UpdateService] restartToUpdate: no prepared installer — no-op."));
        co_return;
    }
    // A recorded installer is not enough: after a dismissal or a failed start m_prepared is still
    // set, and the phase is what stops the launch.
    if (m_progress.phase != UpdatePhase::readyToInstall) {
        debugLine(QStringLiteral("[UpdateService] restartToUpdate: phase is ") + updatePhaseName(m_progress.phase) +
                  QStringLiteral(", expected readyToInstall — no-op."));
        co_return;
    }
    // A copy, because m_prepared may be replaced while this coroutine is suspended.
    const PreparedInstaller installer = *m_prepared;
    QPointer<UpdateService> self(this);
    // Leaving readyToInstall before the first suspension turns a second call into a no-op.
    setProgress(UpdateProgress::installing());
    debugLine(QStringLiteral("[UpdateService] restartToUpdate: starting apply on ") + kPlatformName +
              QStringLiteral(", artifact=") + installer.path);
    try {
        auto apply = applyWindows(installer);
        co_await std::move(apply);
    } catch (...) {
        debugLine(QStringLiteral("[UpdateService] restartToUpdate: unexpected error: ") +
                  exceptionText(std::current_exception()));
        if (self)
            setProgress(UpdateProgress::error(kApplyFailed));
    }
}

// Takes the record by value, so path and hash live in this coroutine's frame across its
// suspensions.
QCoro::Task<void> UpdateService::applyWindows(PreparedInstaller installer)
{
    QPointer<UpdateService> self(this);
    // The file is checked again right before it starts: it must still be the one verified.
    auto hashing = hashOnWorker(installer.path);
    const HashOutcome hashed = co_await std::move(hashing);
    if (!self)
        co_return;
    // A file that vanished has no digest and is treated like one whose content changed.
    if (!hashed.digest || *hashed.digest != installer.sha256) {
        debugLine(QStringLiteral("[UpdateService] _applyWindows: the installer is gone or changed since it was "
                                 "verified — not launched."));
        deleteQuietly(installer.path);
        setProgress(UpdateProgress::error(kVerificationFailed));
        co_return;
    }
    // Starts as "unavailable", so without a signature check the flow ends in the "not launched"
    // branch below.
    InstallerSignatureResult signature{InstallerSignatureVerdict::unavailable, QStringLiteral("no signature check")};
    if (m_signature) {
        auto checking = m_signature->check(installer.path);
        signature = co_await std::move(checking);
        if (!self)
            co_return;
    }
    if (signature.verdict == InstallerSignatureVerdict::untrusted) {
        debugLine(QStringLiteral("[UpdateService] _applyWindows: installer signature refused: ") + signature.detail);
        deleteQuietly(installer.path);
        setProgress(UpdateProgress::error(kVerificationFailed));
        co_return;
    }
    // Unlike a refused signature, a check that could give no answer keeps the file and reports a
    // failed start.
    if (signature.verdict != InstallerSignatureVerdict::trusted) {
        debugLine(QStringLiteral("[UpdateService] _applyWindows: installer signature ") +
                  signatureVerdictName(signature.verdict) + QStringLiteral(" (") + signature.detail +
                  QStringLiteral(") — not launched."));
        setProgress(UpdateProgress::error(kStartFailed));
        co_return;
    }

    debugLine(QStringLiteral("[UpdateService] _applyWindows: launching ") + installer.path + QLatin1Char(' ') +
              kSilentSwitch);
    // Stays as it is when the launcher or exiter is null, because startDetached() is then not
    // reached and cannot replace the text.
    QString error = QStringLiteral("no installer launcher");
    // The exiter is tested before the launch, so no installer is started when this process has no
    // means to end itself.
    const bool started = m_launcher && m_exiter && m_launcher->startDetached(installer.path, {kSilentSwitch}, &error);
    if (!started) {
        debugLine(QStringLiteral("[UpdateService] _applyWindows: Process.start failed: ") + error);
        setProgress(UpdateProgress::error(kStartFailed));
        co_return;
    }
    debugLine(QStringLiteral("[UpdateService] _applyWindows: installer launched, exiting."));
    // Nothing else runs before the exit, so what is queued for the disk goes now.
    FileLogger::flush();
    Preferences::sync();
    m_exiter->exitNow(0);
}

} // namespace solmek
