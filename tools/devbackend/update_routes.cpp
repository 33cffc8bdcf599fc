/*
 * Serves an update manifest and the installer it points to, with one chosen defect or variation in
 * the manifest. The kind and the version are fixed when the routes are installed, while the JSON
 * is built anew for each request. Digest, size and download all come from the same installer
 * bytes, so they agree unless the kind breaks the digest on purpose.
 */
#include "update_routes.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QStringList>

namespace solmek::test {

namespace {

const QString kInstallerPath = QStringLiteral("/solmek/downloads/SolmekSetup.exe");

QString raisedPatch(const QString &version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    parts[2] = QString::number(parts[2].toInt() + 1);
    return parts.mid(0, 3).join(QLatin1Char('.'));
}

} // namespace

// The match is exact and case-sensitive. A new kind needs its entry here too, or it cannot be
// chosen by name.
std::optional<UpdateManifestKind> updateManifestKindFromName(const QString &name)
{
    static const QList<QPair<QString, UpdateManifestKind>> names{
        {QStringLiteral("current"), UpdateManifestKind::current},
        {QStringLiteral("newer"), UpdateManifestKind::newer},
        {QStringLiteral("forced"), UpdateManifestKind::forced},
        {QStringLiteral("http"), UpdateManifestKind::http},
        {QStringLiteral("bad-digest"), UpdateManifestKind::badDigest},
        {QStringLiteral("wrong-type"), UpdateManifestKind::wrongType},
        {QStringLiteral("no-platform"), UpdateManifestKind::noPlatform},
    };
    for (const auto &entry : names) {
        if (entry.first == name)
            return entry.second;
    }
    return std::nullopt;
}

QByteArray devInstallerBytes()
{
    return QByteArrayLiteral("#!/bin/sh\n# Stand-in installer of the devbackend: it installs nothing.\nexit 0\n");
}

void installUpdateRoutes(FakeBackend &backend, UpdateManifestKind kind, const QString &runningVersion)
{
    // The defective kinds also announce a raised version, so a client that compares versions gets
    // as far as the defect.
    const QString latest = kind == UpdateManifestKind::current ? runningVersion : raisedPatch(runningVersion);
    backend.on(
        QStringLiteral("GET"), QStringLiteral("/solmek/latest.json"), [&backend, kind, latest](const FakeRequest &) {
            QJsonObject manifest{{QStringLiteral("version"), latest},
                                 {QStringLiteral("notes"), QStringLiteral("Faster start-up and fixes.")}};
            // The minimum equals the latest version, which leaves the running one below it.
            if (kind == UpdateManifestKind::forced)
                manifest.insert(QStringLiteral("minSupported"), latest);
            // Inserting under an existing key replaces the string set above, so the manifest holds
            // one "version".
            if (kind == UpdateManifestKind::wrongType)
                manifest.insert(QStringLiteral("version"), 150);
            QString url = backend.origin() + kInstallerPath;
            // Only the origin changes; the path stays that of the installer route.
            if (kind == UpdateManifestKind::http)
                url = QStringLiteral("http://downloads.solmek.test") + kInstallerPath;
            QString digest =
                QString::fromLatin1(QCryptographicHash::hash(devInstallerBytes(), QCryptographicHash::Sha256).toHex());
            // 64 characters is the length of a SHA-256 in hex, so the digest has the right form
            // and fails only on comparison.
            if (kind == UpdateManifestKind::badDigest)
                digest = QString(64, QLatin1Char('0'));
            // Leaves the whole "platforms" key out rather than sending it empty.
            if (kind != UpdateManifestKind::noPlatform) {
                const QJsonObject windows{{QStringLiteral("url"), url},
                                          {QStringLiteral("sha256"), digest},
                                          {QStringLiteral("size"), devInstallerBytes().size()}};
                manifest.insert(QStringLiteral("platforms"), QJsonObject{{QStringLiteral("windows-x64"), windows}});
            }
            return FakeResponse::json(manifest);
        });
    // Registered for every kind, including those whose manifest does not lead here.
    backend.on(QStringLiteral("GET"), kInstallerPath,
               FakeResponse::text(200, devInstallerBytes(), "application/octet-stream"));
}

} // namespace solmek::test
