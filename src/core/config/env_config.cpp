/*
 * Chooses the environment, the service base URLs and the demo floor host from build constants,
 * with overrides for tests. Each URL getter looks at the overrides first, then at the environment,
 * and uses the build's URL last. The state sits in function-local statics returned by reference,
 * which is how the test setters replace it and resetForTesting() restores it.
 */
#include "config/env_config.h"

#include "build_config.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace solmek {

namespace {

Environment buildEnvironment()
{
    // The match is exact and case-sensitive; any other name, such as "Local", gives production.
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

QString &smOverrideOrigin()
{
    static QString origin;
    return origin;
}

struct DemoFloorOverride {
    // Separates "no override" from "overridden with no host", which an empty optional alone could
    // not tell apart.
    bool active = false;
    std::optional<DemoFloorHost> host;
};

DemoFloorOverride &demoFloorOverride()
{
    static DemoFloorOverride value;
    return value;
}

} // namespace

std::optional<DemoFloorHost> DemoFloorHost::make(const QString &address, int metricsPort, int cameraPort)
{
    // Takes four dotted groups of one to three digits, so host names are refused.
    static const QRegularExpression dotted(QStringLiteral(R"(^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$)"));
    const QRegularExpressionMatch m = dotted.match(address);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
        const int part = m.captured(i).toInt();
        if (part > 255)
            return std::nullopt;
        parts << QString::number(part);
    }
    // Port 0 is refused, which is also what toInt() returns for text that is not a number, so an
    // unusable build port yields no host.
    const auto portOk = [](int port) { return port > 0 && port <= 65535; };
    if (!portOk(metricsPort) || !portOk(cameraPort))
        return std::nullopt;
    return DemoFloorHost{parts.join(QLatin1Char('.')), metricsPort, cameraPort};
}

QString DemoFloorHost::metricsUrl() const
{
    return QStringLiteral("http://%1:%2/api/metrics").arg(address).arg(metricsPort);
}

QString DemoFloorHost::cameraUrl(const QString &videoId) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address);
    url.setPort(cameraPort);
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("video"), videoId);
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("video_only"));
    url.setQuery(query);
    return url.toString();
}

std::optional<DemoFloorHost> EnvConfig::demoFloorHost()
{
    // An active override wins in every environment, even when it holds no host.
    if (demoFloorOverride().active)
        return demoFloorOverride().host;
    if (!isLocal())
        return std::nullopt;
    return DemoFloorHost::make(QStringLiteral(SOLMEK_BUILD_DEMO_FLOOR_HOST),
                               QStringLiteral(SOLMEK_BUILD_DEMO_FLOOR_METRICS_PORT).toInt(),
                               QStringLiteral(SOLMEK_BUILD_DEMO_FLOOR_CAMERA_PORT).toInt());
}

void EnvConfig::setDemoFloorHostForTesting(std::optional<DemoFloorHost> host)
{
    demoFloorOverride() = {true, std::move(host)};
}

Environment EnvConfig::environment() { return currentEnvironment(); }
bool EnvConfig::isLocal() { return environment() == Environment::local; }
bool EnvConfig::isDevelopment() { return environment() == Environment::development; }
bool EnvConfig::isProduction() { return environment() == Environment::production; }

QString EnvConfig::environmentName()
{
    // Uses the enum's numeric value, so the order of its members matters: 1 is DEV, 2 or more is
    // PROD, the rest LOCAL.
    const int position = static_cast<int>(environment());
    if (position >= 2)
        return QStringLiteral("PROD");
    if (position == 1)
        return QStringLiteral("DEV");
    return QStringLiteral("LOCAL");
}

QString EnvConfig::resolveUrl(int port, const QString &productionUrl)
{
    // The override replaces the whole origin and ignores the port, so all services share it while
    // it is set.
    if (!overrideOrigin().isEmpty())
        return overrideOrigin();
    // Development uses localhost here as well, unlike in downloadsBaseUrl().
    if (isLocal() || isDevelopment())
        return QStringLiteral("http://localhost:") + QString::number(port);
    return productionUrl;
}

QString EnvConfig::apiBaseUrl() { return resolveUrl(apiPort, QStringLiteral(SOLMEK_BUILD_API_BASE_URL)); }
QString EnvConfig::authBaseUrl() { return resolveUrl(authPort, QStringLiteral(SOLMEK_BUILD_AUTH_BASE_URL)); }
QString EnvConfig::smBaseUrl()
{
    // The narrower override comes first, so this service can point elsewhere while the others
    // follow the common one.
    if (!smOverrideOrigin().isEmpty())
        return smOverrideOrigin();
    return resolveUrl(smPort, QStringLiteral(SOLMEK_BUILD_SM_BASE_URL));
}
QString EnvConfig::aiBaseUrl() { return resolveUrl(aiPort, QStringLiteral(SOLMEK_BUILD_AI_BASE_URL)); }

// Only the local environment has a downloads host of its own; a development build reads the
// published manifest, which is served over https only.
QString EnvConfig::downloadsBaseUrl()
{
    if (!overrideOrigin().isEmpty())
        return overrideOrigin();
    if (isLocal())
        return QStringLiteral("http://localhost:") + QString::number(downloadsPort);
    return QStringLiteral(SOLMEK_BUILD_DOWNLOADS_BASE_URL);
}

void EnvConfig::setEnvironmentForTesting(Environment environment) { currentEnvironment() = environment; }

void EnvConfig::setAllBaseUrlsForTesting(const QString &origin)
{
    QString trimmed = origin;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    overrideOrigin() = trimmed;
}

void EnvConfig::setSmBaseUrlForTesting(const QString &origin)
{
    QString trimmed = origin;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    smOverrideOrigin() = trimmed;
}

void EnvConfig::resetForTesting()
{
    // Evaluates the build constant again instead of remembering the earlier value. A new override
    // added to this file needs its own line here, or it leaks from one test into the next.
    currentEnvironment() = buildEnvironment();
    overrideOrigin().clear();
    smOverrideOrigin().clear();
    demoFloorOverride() = {};
}

} // namespace solmek
