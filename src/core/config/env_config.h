#pragma once

#include <QString>

#include <optional>

namespace solmek {

// Declaration order matters: environmentName reads the position.
enum class Environment { local, development, production };

// The plain-HTTP host of the floor demonstration pages: metrics on one port, camera pages on
// another. It exists only in local builds and only as a valid IPv4 address.
struct DemoFloorHost {
    QString address;
    int metricsPort = 8502;
    int cameraPort = 8501;

    // An IPv4 address in dotted form and two ports in range; anything else is no host.
    static std::optional<DemoFloorHost> make(const QString &address, int metricsPort, int cameraPort);
    QString metricsUrl() const;
    // The camera page of a demonstration video ("/?video=<id>&mode=video_only").
    QString cameraUrl(const QString &videoId) const;
};

// Where the client talks to. Fixed in the build; tests may point it elsewhere.
class EnvConfig {
public:
    static Environment environment();
    static bool isLocal();
    static bool isDevelopment();
    static bool isProduction();
    static QString environmentName();

    static QString apiBaseUrl();
    static QString authBaseUrl();
    static QString smBaseUrl();
    static QString aiBaseUrl();

    static constexpr int apiPort = 9999;
    static constexpr int authPort = 9998;
    static constexpr int smPort = 9997;
    static constexpr int aiPort = 9996;

    // The downloads host of the update manifest (a build setting); locally the devbackend on
    // downloadsPort. Tests send it with the rest to their one origin.
    static QString downloadsBaseUrl();
    static constexpr int downloadsPort = 9995;

    // The floor demonstration host; none outside local builds or when the setting is empty or bad.
    static std::optional<DemoFloorHost> demoFloorHost();

    // Test-only: change the environment, or send all four hosts to one origin
    // (an empty origin removes the override).
    static void setEnvironmentForTesting(Environment environment);
    static void setAllBaseUrlsForTesting(const QString &origin);
    // The social-media host alone at `origin` (empty: as the others), so a test tells it apart.
    static void setSmBaseUrlForTesting(const QString &origin);
    static void resetForTesting();
    // Test-only: the demonstration host, whatever the build (none: no host).
    static void setDemoFloorHostForTesting(std::optional<DemoFloorHost> host);

private:
    static QString resolveUrl(int port, const QString &productionUrl);
};

} // namespace solmek
