#pragma once

#include "fake_backend.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace solmek::test {

// What the downloads host's update manifest says, relative to the running version.
enum class UpdateManifestKind {
    current,    // the running version: no update
    newer,      // a newer version with a matching installer
    forced,     // a newer version that is also the minimum
    http,       // a newer version whose installer is on plain http elsewhere (no descriptor)
    badDigest,  // a newer version whose digest does not match the installer
    wrongType,  // "version" as a number: the check fails
    noPlatform, // a newer version without "platforms"
};

// "current", "newer", "forced", "http", "bad-digest", "wrong-type", "no-platform"; none otherwise.
std::optional<UpdateManifestKind> updateManifestKindFromName(const QString &name);

// The small stand-in installer the manifest names.
QByteArray devInstallerBytes();

// The downloads host: GET "/solmek/latest.json" (the manifest of `kind`; "newer" is the running
// version with its patch number raised) and GET "/solmek/downloads/SolmekSetup.exe".
void installUpdateRoutes(FakeBackend &backend, UpdateManifestKind kind, const QString &runningVersion);

} // namespace solmek::test
