#include "services/records/decision_repository.h"

#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

// Blank ids and dot segments never reach a path.
std::optional<QString> segmentOf(const QString &id)
{
    if (id.trimmed().isEmpty())
        return std::nullopt;
    return entityIdPathSegment(id);
}

bool isSuccess(const DioResponse &response)
{
    return response.data.isObject() && response.data.toObject().value(QLatin1String("status")).toString() == u"success";
}

// The decision in a success envelope's "data"; a malformed one fails the call.
std::optional<Decision> decisionOf(const DioResponse &response)
{
    if (!isSuccess(response))
        return std::nullopt;
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw JsonRecordError(QStringLiteral("Decision: \"data\" is not a map"));
    return Decision::fromJson(data.toObject());
}

void logFailure(const QString &what, const QString &id, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[DecisionRepository] ") + what + id + QStringLiteral(": ") +
                              QString::fromUtf8(error.what());
}

// PUT "/decisions/<segment>" with the ordered body; the decision in the answer.
QCoro::Task<std::optional<Decision>> put(const QObject *owner, QString segment, OrderedJson body)
{
    auto request = DioClient::instance().put(QStringLiteral("/decisions/") + segment,
                                             DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")),
                                             DioRequestOptions::forOwner(owner));
    const DioResponse response = co_await std::move(request);
    const std::optional<Decision> decision = decisionOf(response);
    co_return decision;
}

} // namespace

QCoro::Task<std::optional<Decision>> DecisionRepository::getDecision(const QObject *owner, QString id)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/decisions/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const std::optional<Decision> decision = decisionOf(response);
        co_return decision;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch decision "), id, error);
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
        options.queryParameters.append({QStringLiteral("status"), toWire(*status)});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/decisions"), options);
        const DioResponse response = co_await std::move(request);
        if (!isSuccess(response)) {
            PaginatedResponse<Decision> empty;
            empty.pagination.page = params.page;
            empty.pagination.limit = params.limit;
            co_return empty;
        }
        co_return PaginatedResponse<Decision>::fromJson(
            PaginatedResponse<Decision>::extractData(response.data.toObject()), [](const QJsonValue &item) {
                if (!item.isObject())
                    throw JsonRecordError(QStringLiteral("Decision: not an object"));
                return Decision::fromJson(item.toObject());
            });
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[DecisionRepository] Failed to fetch decisions: ") +
                                  QString::fromUtf8(error.what());
        throw;
    }
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecision(const QObject *owner, QString id,
                                                                        QString condition, QString action,
                                                                        QString description, DecisionStatus status,
                                                                        DecisionPriority priority)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("condition"), condition)
        .insert(QStringLiteral("action"), action)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("priority"), toWire(priority));
    try {
        auto request = put(owner, *segment, body);
        const std::optional<Decision> decision = co_await std::move(request);
        co_return decision;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to update decision "), id, error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecisionActions(const QObject *owner, QString id,
                                                                               QList<DecisionAction> actions)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("actions"), OrderedJson::arrayOf(actions));
    try {
        auto request = put(owner, *segment, body);
        const std::optional<Decision> decision = co_await std::move(request);
        co_return decision;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to update actions on "), id, error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::toggleDecisionStatus(const QObject *owner, QString id,
                                                                              DecisionStatus status)
{
    try {
        auto read = getDecision(owner, id);
        const std::optional<Decision> current = co_await std::move(read);
        if (!current)
            co_return std::nullopt;
        auto update = updateDecision(owner, id, current->condition, current->action, current->description, status,
                                     current->priority);
        const std::optional<Decision> updated = co_await std::move(update);
        co_return updated;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to toggle decision status "), id, error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> DecisionRepository::deleteDecision(const QObject *owner, QString id)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return false;
    try {
        auto request =
            DioClient::instance().del(QStringLiteral("/decisions/") + *segment, {}, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        co_return isSuccess(response);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to delete decision "), id, error);
    }
    co_return false;
}

} // namespace solmek
