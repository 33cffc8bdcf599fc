#pragma once

#include <QString>

namespace solmek {

// Which brand this build presents. The brand entry fixes it once at start-up.
class BrandConfig {
public:
    static void initialize();
    static bool isInitialized();
    static QString brand();

    static QString appName();
    static QString displayNameFor(const QString &brand);
    static QString storeLink(const QString &brand);
    static QString assetPath();
    static QString asset(const QString &name);
    static QString callbackUrlScheme();
    static QString supportWhatsAppNumber();

    // The brand word of this build; the only other brand known is "velsaron".
    static constexpr const char *buildBrand = "solmek";

    static void resetForTesting();
};

} // namespace solmek
