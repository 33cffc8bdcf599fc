#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

enum class InstallerSignatureVerdict {
    trusted,     // the signature verifies and names the expected publisher
    untrusted,   // unsigned, broken, not trusted, or signed by someone else
    unavailable, // this platform has no such check
};

struct InstallerSignatureResult {
    InstallerSignatureVerdict verdict = InstallerSignatureVerdict::untrusted;
    QString detail; // why, for the log
};

// Checks the code signature of a downloaded installer before it may start. The UI layer hands
// the real one to the update service (Authenticode on Windows); tests hand it a fake.
class InstallerSignatureCheck {
public:
    virtual ~InstallerSignatureCheck() = default;

    virtual QCoro::Task<InstallerSignatureResult> check(const QString &path) = 0;
};

// The verdict on what the platform found: trusted only when the chain verified and the signer's
// name is exactly the publisher fixed in the build; a build without a publisher trusts nobody.
InstallerSignatureResult decideInstallerSignature(bool chainVerified, const QString &chainError,
                                                  const QString &signerName, const QString &expectedPublisher);

} // namespace solmek
