/*
 * Turns goal calls into requests on the shared HTTP client and reads goals out of the JSON that
 * comes back; no state is kept between calls. Calls on a single goal first make a path segment of
 * the id and end without a request when there is none. Failures part in two: getGoal and
 * deleteGoal log them and answer nothing or false, while updateGoal and both listings log and
 * rethrow, so their callers have to catch.
 */
#include "services/records/goal_service.h"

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
    // Trimming serves this test alone: an id such as " 7 " goes on to entityIdPathSegment with its
    // blanks.
    if (id.trimmed().isEmpty())
        return std::nullopt;
    return entityIdPathSegment(id);
}

std::optional<Goal> goalOf(const DioResponse &response)
{
    // toObject() gives an empty object for any other kind of value, so this lookup is harmless
    // before the check on the next line. The check also sends an array or null under "data" to
    // nothing.
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!response.data.isObject() || !data.isObject())
        return std::nullopt;
    return Goal::fromJson(data.toObject());
}

void logFailure(const QString &what, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[GoalService] ") + what + QString::fromUtf8(error.what());
}

} // namespace

QCoro::Task<std::optional<Goal>> GoalService::getGoal(const QObject *owner, QString id)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    try {
        auto request =
            DioClient::instance().get(QStringLiteral("/goals/") + *segment, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const std::optional<Goal> goal = goalOf(response);
        co_return goal;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("getGoal(") + id + QStringLiteral(") failed: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Goal>> GoalService::updateGoal(QString id, QJsonObject changes)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    try {
        // No owner is given, so closing the page that asked does not cancel a change already under
        // way.
        auto request = DioClient::instance().patch(QStringLiteral("/goals/") + *segment, changes,
                                                   DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const std::optional<Goal> goal = goalOf(response);
        co_return goal;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("updateGoal(") + id + QStringLiteral(") failed: "), error);
        // Because failures are thrown, an empty answer means that the id gave no segment or that
        // the reply held no goal; the second may follow a change the server did make.
        throw;
    }
}

QCoro::Task<bool> GoalService::deleteGoal(QString id)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return false;
    try {
        auto request =
            DioClient::instance().del(QStringLiteral("/goals/") + *segment, {}, DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        // A reply that is not a JSON object counts as false even though the request itself went
        // through.
        if (!response.data.isObject())
            co_return false;
        const QJsonObject body = response.data.toObject();
        // Either sign is enough. toBool(false) accepts only a JSON true, so {"success": 1} and
        // {"success": "true"} both give false.
        co_return body.value(QLatin1String("status")).toString() == u"success" ||
            body.value(QLatin1String("success")).toBool(false);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("deleteGoal(") + id + QStringLiteral(") failed: "), error);
    }
    co_return false;
}

QCoro::Task<QList<Goal>> GoalService::listGoals(const QObject *owner, std::optional<int> take)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    // The number is sent as given, zero and negative values included; leaving it out leaves the
    // count to the server.
    if (take)
        options.queryParameters.append({QStringLiteral("take"), QString::number(*take)});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/goals"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
        QJsonArray list;
        if (!response.data.isObject()) {
            // nothing
        } else if (data.isArray()) {
            // Three shapes are read: "data" as the list itself, {"items": [...]} and {"goals":
            // [...]}. When a map holds both, "items" wins, even as an empty list; when neither is
            // a list, toArray() gives an empty one.
            list = data.toArray();
        } else if (data.isObject()) {
            const QJsonObject map = data.toObject();
            const QJsonValue items = map.value(QLatin1String("items"));
            list = items.isArray() ? items.toArray() : map.value(QLatin1String("goals")).toArray();
        }
        QList<Goal> goals;
        // Entries that are not objects are passed over, so [{...}, 5, {...}] gives at most two
        // goals. An object that Goal::fromJson refuses is different: its exception ends the whole
        // listing.
        for (const QJsonValue &goal : std::as_const(list)) {
            if (goal.isObject())
                goals.append(Goal::fromJson(goal.toObject()));
        }
        co_return goals;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("listGoals failed: "), error);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Goal>> GoalService::listGoalsPaginated(const QObject *owner, PaginationParams params)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/goals"), options);
        const DioResponse response = co_await std::move(request);
        // The reader throws for an item that is not an object, which tells
        // PaginatedResponse::fromJson that it cannot be read; listGoals passes over such items
        // itself.
        co_return PaginatedResponse<Goal>::fromJson(
            PaginatedResponse<Goal>::extractData(response.data), [](const QJsonValue &item) {
                if (!item.isObject())
                    throw JsonRecordError(QStringLiteral("Goal: not an object"));
                return Goal::fromJson(item.toObject());
            });
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("listGoalsPaginated failed: "), error);
        throw;
    }
}

} // namespace solmek
