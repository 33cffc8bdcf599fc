#include "services/records/analytics_service.h"

#include "services/http/dio_client.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

AnalyticsService::AnalyticsService() : m_client(&DioClient::instance()) {}

AnalyticsService::AnalyticsService(DioClient &client) : m_client(&client) {}

QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms(const QObject *owner)
{
    QSet<QString> out;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters = {{QStringLiteral("category"), QStringLiteral("SOCIAL")}};
        auto request = m_client->get(QStringLiteral("/user/social-media-accounts"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        const bool success = body.value(QStringLiteral("status")).toString() == u"success" ||
                             body.value(QStringLiteral("success")) == QJsonValue(true);
        if (!success)
            co_return out;
        const QJsonValue data = body.value(QStringLiteral("data"));
        const QJsonArray accounts =
            data.isArray() ? data.toArray() : data.toObject().value(QStringLiteral("accounts")).toArray();
        for (const QJsonValue &value : accounts) {
            const QJsonObject account = value.toObject();
            const QJsonValue platform = account.value(QStringLiteral("platform"));
            if (account.value(QStringLiteral("accountStatus")).toString() == u"ACTIVE" && platform.isString())
                out.insert(platform.toString().toLower());
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[AnalyticsService] getConnectedPlatforms failed: ") + failureMessage(e);
        out.clear();
    }
    co_return out;
}

} // namespace solmek
