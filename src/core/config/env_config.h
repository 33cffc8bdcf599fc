#pragma once

#include <QString>

namespace solmek {

// Declaration order matters: environmentName reads the position.
enum class Environment { local, development, production };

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

    // Test-only: change the environment, or send all four hosts to one origin
    // (an empty origin removes the override).
    static void setEnvironmentForTesting(Environment environment);
    static void setAllBaseUrlsForTesting(const QString &origin);
    static void resetForTesting();

private:
    static QString resolveUrl(int port, const QString &productionUrl);
};

} // namespace solmek
