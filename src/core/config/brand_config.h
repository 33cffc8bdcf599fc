#pragma once

#include <QString>

namespace solmek {

// Which brand this build presents. The brand entry fixes it once at start-up.
class BrandConfig {
public:
    static void initialize();
    static bool isInitialized();
    static QString brand();
    // The brand, or buildBrand while none is set (before initialize(), in tests).
    static QString effectiveBrand();

    static QString appName();
    static QString displayNameFor(const QString &brand);
    static QString storeLink(const QString &brand);
    static QString assetPath();
    static QString asset(const QString &name);
    static QString callbackUrlScheme();
    static QString supportWhatsAppNumber();
    // The fixed copy recipient of every manual mentions dossier e-mail.
    static QString dossierCopyEmail();

    // The brand word of this build; the only other brand known is "velsaron".
    static constexpr const char *buildBrand = "solmek";

    static void resetForTesting();
};

} // namespace solmek
