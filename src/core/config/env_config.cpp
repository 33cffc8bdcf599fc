#include "config/env_config.h"

#include "build_config.h"

namespace solmek {

namespace {

Environment buildEnvironment()
{
    const QString name = QStringLiteral(SOLMEK_BUILD_ENVIRONMENT);
    if (name == QLatin1String("local"))
        return Environment::local;
    if (name == QLatin1String("development"))
        return Environment::development;
    return Environment::production;
}

Environment &currentEnvironment()
{
    static Environment environment = buildEnvironment();
    return environment;
}

QString &overrideOrigin()
{
    static QString origin;
    return origin;
}

} // namespace

Environment EnvConfig::environment() { return currentEnvironment(); }
bool EnvConfig::isLocal() { return environment() == Environment::local; }
bool EnvConfig::isDevelopment() { return environment() == Environment::development; }
bool EnvConfig::isProduction() { return environment() == Environment::production; }

QString EnvConfig::environmentName()
{
    const int position = static_cast<int>(environment());
    if (position >= 2)
        return QStringLiteral("PROD");
    if (position == 1)
        return QStringLiteral("DEV");
    return QStringLiteral("LOCAL");
}

QString EnvConfig::resolveUrl(int port, const QString &productionUrl)
{
    if (!overrideOrigin().isEmpty())
        return overrideOrigin();
    if (isLocal() || isDevelopment())
        return QStringLiteral("http://localhost:") + QString::number(port);
    return productionUrl;
}

QString EnvConfig::apiBaseUrl() { return resolveUrl(apiPort, QStringLiteral(SOLMEK_BUILD_API_BASE_URL)); }
QString EnvConfig::authBaseUrl() { return resolveUrl(authPort, QStringLiteral(SOLMEK_BUILD_AUTH_BASE_URL)); }
QString EnvConfig::smBaseUrl() { return resolveUrl(smPort, QStringLiteral(SOLMEK_BUILD_SM_BASE_URL)); }
QString EnvConfig::aiBaseUrl() { return resolveUrl(aiPort, QStringLiteral(SOLMEK_BUILD_AI_BASE_URL)); }

void EnvConfig::setEnvironmentForTesting(Environment environment) { currentEnvironment() = environment; }

void EnvConfig::setAllBaseUrlsForTesting(const QString &origin)
{
    QString trimmed = origin;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    overrideOrigin() = trimmed;
}

void EnvConfig::resetForTesting()
{
    currentEnvironment() = buildEnvironment();
    overrideOrigin().clear();
}

} // namespace solmek
