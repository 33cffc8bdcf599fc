#include "services/records/competitor_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>
#include <QJsonArray>

namespace solmek {

CompetitorService::CompetitorService() : m_client(&DioClient::instance()) {}

CompetitorService::CompetitorService(DioClient &client) : m_client(&client) {}

QCoro::Task<QList<Competitor>> CompetitorService::getCompetitors(const QObject *owner)
{
    QList<Competitor> rows;
    try {
        auto request = m_client->get(QStringLiteral("/competitors"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (body.value(QStringLiteral("status")).toString() != u"success")
            co_return rows;
        const QJsonArray items = body.value(QStringLiteral("data")).toObject().value(QStringLiteral("items")).toArray();
        for (const QJsonValue &item : items) {
            if (item.isObject())
                rows.append(Competitor::rowsOfPerson(item.toObject()));
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[CompetitorService] Failed to fetch competitors: ") + failureMessage(e);
        rows.clear();
    }
    co_return rows;
}

} // namespace solmek
