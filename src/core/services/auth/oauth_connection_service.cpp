#include "services/auth/oauth_connection_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "platform/ui_host.h"
#include "services/http/dio_client.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace solmek {

namespace {

QString textAt(const QJsonObject &body, const QString &key)
{
    QJsonValue v = body.value(key);
    if (!v.isString() || v.toString().isEmpty())
        v = body.value(QStringLiteral("data")).toObject().value(key);
    return v.isString() ? v.toString() : QString();
}

} // namespace

OAuthConnectionService &OAuthConnectionService::instance()
{
    static OAuthConnectionService service;
    return service;
}

QCoro::Task<QMap<QString, QString>> OAuthConnectionService::connect(const QString &provider,
                                                                    const std::optional<QString> &product)
{
    const QString brand = BrandConfig::effectiveBrand();
    QJsonObject body{{QStringLiteral("provider"), provider},
                     {QStringLiteral("origin"), QStringLiteral("APP")},
                     {QStringLiteral("brand"), brand}};
    if (product)
        body.insert(QStringLiteral("product"), *product);
    const DioResponse response = co_await DioClient::instance().post(
        DioClient::url(QStringLiteral("/oauth/initiate-connection"), MicroserviceHost::auth), body);
    const QJsonObject answer = response.data.toObject();
    const QString connectionToken = textAt(answer, QStringLiteral("connectionToken"));
    const QString redirectUrl = textAt(answer, QStringLiteral("redirectUrl"));
    if (connectionToken.isEmpty() || redirectUrl.isEmpty())
        throw OAuthConnectionError(QStringLiteral("Failed to get connection token"));

    UiHost *host = UiHost::instance();
    if (!host)
        throw OAuthConnectionError(QStringLiteral("No window to open the sign-in in"));
    const QString address = EnvConfig::authBaseUrl() + redirectUrl +
                            (redirectUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
                            QStringLiteral("origin=APP&brand=") + brand;
    const QUrl callback = co_await host->authenticateInBrowser(QUrl(address), BrandConfig::callbackUrlScheme());

    QMap<QString, QString> result;
    const QUrlQuery query(callback);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        result.insert(item.first, item.second);
    if (!result.contains(QStringLiteral("status")))
        result.insert(QStringLiteral("status"), QStringLiteral("error"));
    if (!result.contains(QStringLiteral("message")))
        result.insert(QStringLiteral("message"), QStringLiteral("Unknown result"));
    if (!result.contains(QStringLiteral("provider")))
        result.insert(QStringLiteral("provider"), provider);
    co_return result;
}

} // namespace solmek
