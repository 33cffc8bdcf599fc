/*
 * Keeps the brand word in file-level state, filled once by initialize(), and derives names, paths
 * and links from it. Until then the word is empty, and only effectiveBrand() falls back to the
 * build's brand.
 */
#include "config/brand_config.h"

#include "build_config.h"

#include <QDebug>

namespace solmek {

namespace {
QString g_brand;
bool g_initialized = false;
} // namespace

void BrandConfig::initialize()
{
    if (g_initialized) {
        qDebug().noquote() << QStringLiteral("[BrandConfig] Already initialized with brand: ") + g_brand;
        return;
    }
    g_brand = QString::fromLatin1(buildBrand).toLower();
    g_initialized = true;
    qDebug().noquote() << QStringLiteral("[BrandConfig] Initialized with brand: ") + g_brand;
}

bool BrandConfig::isInitialized() { return g_initialized; }
QString BrandConfig::brand() { return g_brand; }
QString BrandConfig::effectiveBrand() { return g_brand.isEmpty() ? QString::fromLatin1(buildBrand) : g_brand; }

QString BrandConfig::appName()
{
    // Needs no case folding, because initialize() stored the word in lower case.
    return g_brand == QLatin1String("solmek") ? QStringLiteral("Solmek Ivra") : QStringLiteral("Velsaron");
}

// Ignores case. An unknown word gives "Solmek Ivra" here, while storeLink gives the Velsaron link
// for it.
QString BrandConfig::displayNameFor(const QString &brand)
{
    return brand.toLower() == QLatin1String("velsaron") ? QStringLiteral("Velsaron") : QStringLiteral("Solmek Ivra");
}

QString BrandConfig::storeLink(const QString &brand)
{
    return brand.toLower() == QLatin1String("solmek") ? QStringLiteral(SOLMEK_BUILD_STORE_LINK_SOLMEK)
                                                      : QStringLiteral(SOLMEK_BUILD_STORE_LINK_VELSARON);
}

// With the brand "solmek", asset("logo.png") gives "assets/solmek/logo.png" and the callback
// scheme is "solmek-auth".
QString BrandConfig::assetPath() { return QStringLiteral("assets/") + g_brand; }
QString BrandConfig::asset(const QString &name) { return assetPath() + QLatin1Char('/') + name; }
QString BrandConfig::callbackUrlScheme() { return g_brand + QStringLiteral("-auth"); }
QString BrandConfig::supportWhatsAppNumber() { return QStringLiteral(SOLMEK_BUILD_SUPPORT_WHATSAPP); }

QString BrandConfig::dossierCopyEmail() { return QStringLiteral(SOLMEK_BUILD_DOSSIER_COPY_EMAIL); }

void BrandConfig::resetForTesting()
{
    g_brand.clear();
    g_initialized = false;
}

} // namespace solmek
