/*
 * Lists, reads, deletes and changes the state of strategies over HTTP, with Strategy::fromJson
 * decoding each one. The operations on a single strategy first pass the id through segmentOf and
 * stop without a request when it gives nothing. The five state changes share transition and differ
 * only in the verb at the end of the path. Failures are logged and rethrown, except in
 * getStrategy, which logs them and returns an empty optional.
 */
#include "services/records/strategy_service.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

// Blank ids and dot segments never reach a path.
std::optional<QString> segmentOf(const QString &id)
{
    // Trimming serves the test alone: an id such as " 7 " goes on to entityIdPathSegment with its
    // spaces.
    if (id.trimmed().isEmpty())
        return std::nullopt;
    return entityIdPathSegment(id);
}

std::optional<Strategy> strategyOf(const DioResponse &response)
{
    // Reading "data" before the check does no harm, since toObject gives an empty object for
    // another type. A wrong shape means no strategy; an exception from fromJson still goes up to
    // the caller.
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!response.data.isObject() || !data.isObject())
        return std::nullopt;
    return Strategy::fromJson(data.toObject());
}

void logFailure(const QString &what, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[StrategyService] ") + what + QString::fromUtf8(error.what());
}

QJsonArray listOf(const QJsonValue &value)
{
    // Absent and null count as an empty list, but a value of the wrong type, such as "items":
    // "none", throws and fails the listing.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonRecordError(QStringLiteral("Strategy list: not a list"));
    return value.toArray();
}

} // namespace

QCoro::Task<QList<Strategy>> StrategyService::listStrategies(const QObject *owner, QString status)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    // An empty status means no filter, so the key is left out altogether.
    if (!status.isEmpty())
        options.queryParameters.append({QStringLiteral("status"), status});
    // One request without a page number: nothing further is fetched if the server holds more than
    // it returns here.
    options.queryParameters.append({QStringLiteral("limit"), QStringLiteral("500")});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/strategies"), options);
        const DioResponse response = co_await std::move(request);
        QList<Strategy> strategies;
        if (!response.data.isObject())
            co_return strategies;
        const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
        QJsonArray list;
        // Reads {"data":[…]}, {"data":{"items":[…]}} and {"data":{"strategies":[…]}}. If "data" is
        // missing or of another type, the list stays empty.
        if (data.isArray()) {
            list = data.toArray();
        } else if (data.isObject()) {
            const QJsonObject map = data.toObject();
            const QJsonValue items = map.value(QLatin1String("items"));
            // "items" wins as soon as it is present and not null, even when it is empty;
            // "strategies" beside it is then not read.
            list = listOf(items.isNull() || items.isUndefined() ? map.value(QLatin1String("strategies")) : items);
        }
        // as_const keeps the range loop from detaching the implicitly shared array. An entry that
        // is not an object is skipped, but an object that fromJson rejects fails the whole
        // listing.
        for (const QJsonValue &item : std::as_const(list)) {
            if (item.isObject())
                strategies.append(Strategy::fromJson(item.toObject()));
        }
        co_return strategies;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("listStrategies failed: "), error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Strategy>> StrategyService::listStrategiesPaginated(const QObject *owner,
                                                                                  std::optional<QString> goalId,
                                                                                  PaginationParams params,
                                                                                  std::optional<QString> status)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    // An optional holding "" is treated like one without a value, here and for the goal, so no
    // empty filter is sent.
    if (status && !status->isEmpty())
        options.queryParameters.append({QStringLiteral("status"), *status});
    if (goalId && !goalId->isEmpty())
        options.queryParameters.append({QStringLiteral("goalId"), *goalId});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/strategies"), options);
        const DioResponse response = co_await std::move(request);
        co_return PaginatedResponse<Strategy>::fromJson(
            PaginatedResponse<Strategy>::extractData(response.data), [](const QJsonValue &item) {
                // Stricter than listStrategies: silently dropping an entry would leave the page
                // with fewer items than the server put on it.
                if (!item.isObject())
                    throw JsonRecordError(QStringLiteral("Strategy: not an object"));
                return Strategy::fromJson(item.toObject());
            });
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("listStrategiesPaginated failed: "), error);
        throw;
    }
}

QCoro::Task<std::optional<Strategy>> StrategyService::getStrategy(const QObject *owner, QString id)
{
    // Checked before the try, so an unusable id is neither sent nor logged.
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        const QStringList expansions{QStringLiteral("goals"), QStringLiteral("subjects"), QStringLiteral("playbooks")};
        // Sent as one parameter, "goals,subjects,playbooks", not as three.
        options.queryParameters.append({QStringLiteral("expand"), expansions.join(QLatin1Char(','))});
        auto request = DioClient::instance().get(QStringLiteral("/strategies/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const std::optional<Strategy> strategy = strategyOf(response);
        co_return strategy;
    } catch (const std::exception &error) {
        // Not rethrown: a failed request or decoding ends in the empty optional below, which a
        // caller cannot tell from an answer without a strategy.
        logFailure(QStringLiteral("getStrategy(") + id + QStringLiteral(") failed: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> StrategyService::deleteStrategy(QString id)
{
    // An unusable id is answered with false, while a failed request throws, so callers have to
    // handle both.
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return false;
    try {
        auto request = DioClient::instance().del(QStringLiteral("/strategies/") + *segment, {},
                                                 DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        // The client raises every status outside 2xx, so reaching here is a success.
        if (response.statusCode >= 200 && response.statusCode < 300)
            co_return true;
        const QJsonObject body = response.data.toObject();
        co_return body.value(QLatin1String("status")).toString() == u"success" ||
            body.value(QLatin1String("success")).toBool(false);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("deleteStrategy(") + id + QStringLiteral(") failed: "), error);
        throw;
    }
}

// `verb` goes into the path as it is, so it must already be a plain segment; the callers below
// pass literals. Id "7" with "pause" gives a path like "/strategies/7/pause".
QCoro::Task<std::optional<Strategy>> StrategyService::transition(QString id, QString verb)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    try {
        // The detail page tells every refusal itself.
        DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
        // Has to be set before the options are moved into the request.
        options.failureShownByView();
        auto request = DioClient::instance().post(QStringLiteral("/strategies/") + *segment + QLatin1Char('/') + verb,
                                                  {}, std::move(options));
        const DioResponse response = co_await std::move(request);
        // An answer without a "data" object gives an empty optional although the request
        // succeeded, so an empty result does not prove that nothing changed.
        const std::optional<Strategy> strategy = strategyOf(response);
        co_return strategy;
    } catch (const std::exception &error) {
        // The verb stands in for the method's name: "mark-achieved(7) failed: " comes from
        // markAchieved.
        logFailure(verb + QLatin1Char('(') + id + QStringLiteral(") failed: "), error);
        throw;
    }
}

QCoro::Task<std::optional<Strategy>> StrategyService::activateStrategy(QString id)
{
    // The id is moved into transition's by-value parameter, so the coroutine owns it after this
    // function has returned.
    return transition(std::move(id), QStringLiteral("activate"));
}

QCoro::Task<std::optional<Strategy>> StrategyService::pauseStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("pause"));
}

QCoro::Task<std::optional<Strategy>> StrategyService::resumeStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("resume"));
}

QCoro::Task<std::optional<Strategy>> StrategyService::abandonStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("abandon"));
}

QCoro::Task<std::optional<Strategy>> StrategyService::markAchieved(QString id)
{
    return transition(std::move(id), QStringLiteral("mark-achieved"));
}

} // namespace solmek
