/*
 * Decides whether an installer file carries a valid Authenticode signature from the expected
 * publisher. The check copies the path and publisher to a pool thread, where Windows verifies the
 * file and names its signer, and decideInstallerSignature turns those facts into the verdict. The
 * coroutine waits on a future for that verdict. On other platforms it answers unavailable without
 * reading the file.
 */
#include "platform/authenticode_signature_check.h"

#include "build_config.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

#ifdef Q_OS_WIN
// clang-format off
#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>
// clang-format on
#endif

namespace solmek {

namespace {

#ifdef Q_OS_WIN
// The unsigned cast keeps failure codes readable: -2146762496 becomes 0x800b0100, not a negative
// number.
QString windowsErrorText(LONG code) { return QStringLiteral("0x") + QString::number(quint32(code), 16); }

// WinVerifyTrust on the file, then the leaf signer's display name from the verified chain.
InstallerSignatureResult verifyOnWindows(const QString &path, const QString &publisher)
{
    const std::wstring file = path.toStdWString();
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = file.c_str();

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_SAFER_FLAG;

    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    QString signer;
    if (status == ERROR_SUCCESS) {
        // The provider, signer and certificate pointers belong to the verification state, so the
        // name must be copied out before that state is closed.
        CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(data.hWVTStateData);
        CRYPT_PROVIDER_SGNR *sgnr = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
        CRYPT_PROVIDER_CERT *cert = sgnr ? WTHelperGetProvCertFromChain(sgnr, 0) : nullptr;
        if (cert && cert->pCert) {
            wchar_t name[512] = {};
            const DWORD length = CertGetNameStringW(cert->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name,
                                                    DWORD(std::size(name)));
            // The length counts the terminating null: "Abc" returns 4 and three characters are
            // kept, while 1 means no name and leaves the signer empty.
            if (length > 1)
                signer = QString::fromWCharArray(name, int(length - 1));
        }
    }
    // The verify call keeps its state open whatever the status, so this second call must run on
    // failure too, or the state leaks.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return decideInstallerSignature(status == ERROR_SUCCESS, windowsErrorText(status), signer, publisher);
}
#endif

} // namespace

AuthenticodeSignatureCheck::AuthenticodeSignatureCheck(QString expectedPublisher)
    : m_publisher(expectedPublisher.isEmpty() ? QStringLiteral(SOLMEK_BUILD_INSTALLER_PUBLISHER)
                                              : std::move(expectedPublisher))
{
}

QCoro::Task<InstallerSignatureResult> AuthenticodeSignatureCheck::check(const QString &path)
{
#ifdef Q_OS_WIN
    // Revocation lookups may go to the network: off the UI thread.
    auto promise = std::make_shared<QPromise<InstallerSignatureResult>>();
    // The promise is shared because QPromise cannot be copied, while the pool's callable must be
    // copyable.
    QFuture<InstallerSignatureResult> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path, publisher = m_publisher] {
        promise->addResult(verifyOnWindows(path, publisher));
        promise->finish();
    });
    const InstallerSignatureResult result = co_await future;
    co_return result;
#else
    Q_UNUSED(path);
    co_return InstallerSignatureResult{InstallerSignatureVerdict::unavailable,
                                       QStringLiteral("Authenticode is checked on Windows only")};
#endif
}

} // namespace solmek
