/*
 * Turns what was found about an installer's signature into a verdict with a reason for the log;
 * the first test that fails decides.
 */
#include "platform/installer_signature_check.h"

namespace solmek {

InstallerSignatureResult decideInstallerSignature(bool chainVerified, const QString &chainError,
                                                  const QString &signerName, const QString &expectedPublisher)
{
    if (!chainVerified)
        return {InstallerSignatureVerdict::untrusted,
                QStringLiteral("the signature does not verify: ") +
                    (chainError.isEmpty() ? QStringLiteral("unknown error") : chainError)};
    // Must come before the comparison, since an empty signer name would equal an empty publisher.
    if (expectedPublisher.isEmpty())
        return {InstallerSignatureVerdict::untrusted, QStringLiteral("the build names no installer publisher")};
    // The comparison is case-sensitive and trims nothing, so even a trailing space makes the names
    // differ.
    if (signerName != expectedPublisher)
        return {InstallerSignatureVerdict::untrusted, QStringLiteral("signed by \"") + signerName +
                                                          QStringLiteral("\", expected \"") + expectedPublisher +
                                                          QLatin1Char('"')};
    return {InstallerSignatureVerdict::trusted, QStringLiteral("signed by \"") + signerName + QLatin1Char('"')};
}

} // namespace solmek
