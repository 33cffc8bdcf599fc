#pragma once

#include "fake_backend.h"

#include <QString>

#include <memory>
#include <optional>

namespace solmek::test {

// How the auth host answers the app-store connectors' key checks and provisioning.
struct StoreConnectorSwitches {
    enum class KeyCheck {
        apps,           // App Store Connect: two apps ("Shop" with id 111, an unnamed one); Play: the app's name
        none,           // no apps / an answer without "app"
        notFound,       // 404, as a backend without the route
        notImplemented, // 501
        forbidden,      // 403, as a service account without access
    };
    KeyCheck keyCheck = KeyCheck::apps;
    bool provisionFails = false; // both provisioning calls answer 502 with an "error"

    // "apps", "none", "404", "501", "403"; none for another text.
    static std::optional<KeyCheck> keyCheckFromName(const QString &name);
};

// POST "/oauth/asc-key-setup", "/oauth/asc-provision", "/oauth/play-key-setup" and
// "/oauth/play-provision" on the auth host. A key check with a missing field, a private key
// without its PKCS #8 marker lines or a JSON key that is no service account is refused with
// "ok" false and an "error"; provisioning takes only the connection the check handed out
// ("c1" for App Store Connect, "c2" for Play) with at least one app. The switches are read at
// each request, so a test may change them between calls.
std::shared_ptr<StoreConnectorSwitches> installStoreConnectorRoutes(FakeBackend &backend,
                                                                    StoreConnectorSwitches initial = {});

} // namespace solmek::test
