#pragma once

#include "platform/installer_signature_check.h"

namespace solmek {

// The installer's Authenticode signature (Windows): the chain must verify through WinVerifyTrust
// and the signer must be the publisher fixed in the build. Elsewhere the check is unavailable,
// so the hand-off stops before launch.
class AuthenticodeSignatureCheck : public InstallerSignatureCheck {
public:
    // An empty publisher: the build's.
    explicit AuthenticodeSignatureCheck(QString expectedPublisher = {});

    QCoro::Task<InstallerSignatureResult> check(const QString &path) override;

    const QString &expectedPublisher() const { return m_publisher; }

private:
    QString m_publisher;
};

} // namespace solmek
