#include "services/records/decision_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

QString decisionStatusWireText(DecisionStatus status)
{
    switch (status) {
    case DecisionStatus::ACTIVE: return QStringLiteral("ACTIVE");
    case DecisionStatus::PAUSED: return QStringLiteral("PAUSED");
    case DecisionStatus::COMPLETED: return QStringLiteral("COMPLETED");
    case DecisionStatus::ARCHIVED: return QStringLiteral("ARCHIVED");
    }
    return QStringLiteral("ACTIVE");
}

} // namespace

QCoro::Task<std::optional<Decision>> DecisionRepository::getDecision(const QObject *owner, QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        co_return std::nullopt;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/decisions/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (body.value(QLatin1String("status")).toString() != u"success")
            co_return std::nullopt;
        co_return Decision::fromJson(body.value(QLatin1String("data")).toObject());
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[DecisionRepository] Failed to fetch decision ") + id +
                                    QStringLiteral(": ") + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<PaginatedResponse<Decision>> DecisionRepository::getDecisions(const QObject *owner, PaginationParams params,
                                                                          std::optional<DecisionStatus> status)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    if (status)
        options.queryParameters.append({QStringLiteral("status"), decisionStatusWireText(*status)});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/decisions"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!response.data.isObject() || body.value(QLatin1String("status")).toString() != u"success") {
            PaginatedResponse<Decision> empty;
            empty.pagination.page = params.page;
            empty.pagination.limit = params.limit;
            co_return empty;
        }
        co_return PaginatedResponse<Decision>::fromJson(
            PaginatedResponse<Decision>::extractData(body), [](const QJsonValue &item) {
                if (!item.isObject())
                    throw JsonRecordError(QStringLiteral("Decision: not an object"));
                return Decision::fromJson(item.toObject());
            });
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[DecisionRepository] Failed to fetch decisions: ") +
                                    QString::fromUtf8(error.what());
        throw;
    }
}

} // namespace solmek
