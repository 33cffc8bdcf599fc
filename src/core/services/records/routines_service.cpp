/*
 * Lists routines and changes them one at a time through the shared DioClient, reading records out
 * of the reply's "data" envelope. The listing hands its owner to the request, while the writes
 * pass nullptr. pause and resume only choose a status for patchStatus; remove and trigger judge
 * the reply mainly by its status code. Failures are logged where the request is made and then
 * rethrown, so a caller of any public method must be ready for an exception.
 */
#include "services/records/routines_service.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << line; }

// Both ends are included: 204 passes, 304 does not.
bool is2xx(int status) { return status >= 200 && status <= 299; }

QList<Routine> parseList(const QJsonValue &body)
{
    QList<Routine> out;
    if (!body.isObject())
        return out;
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    QJsonArray items;
    if (data.isArray()) {
        items = data.toArray();
    } else if (data.isObject()) {
        // A missing or null "items" leaves the list empty, but one of another type, as in {"data":
        // {"items": 5}}, throws, so a malformed answer is not shown as having no routines.
        const QJsonValue inner = data.toObject().value(QLatin1String("items"));
        if (inner.isArray())
            items = inner.toArray();
        else if (!inner.isUndefined() && !inner.isNull())
            throw JsonRecordError(QStringLiteral("Routines: \"items\" is not a list"));
    }
    // as_const keeps the range-for from calling the non-const begin(), which could detach the
    // shared array and copy it.
    for (const QJsonValue &item : std::as_const(items)) {
        if (item.isObject())
            out.append(Routine::fromJson(item.toObject()));
    }
    return out;
}

std::optional<Routine> parseOne(const QJsonValue &body)
{
    // toObject() on a non-map gives an empty map, so reading "data" before the check below is
    // harmless: it comes out undefined.
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    if (!body.isObject() || !data.isObject())
        return std::nullopt;
    return Routine::fromJson(data.toObject());
}

// The id as one path segment; an id that cannot be one is a failure of the call.
QString segmentOf(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    // Callers run this inside their try, so the refusal is logged and rethrown like a failed
    // request, before any request is made.
    if (!segment)
        throw std::invalid_argument("invalid routine id");
    return *segment;
}

} // namespace

QCoro::Task<QList<Routine>> RoutinesService::listRoutines(const QObject *owner)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/routines"), options);
        const DioResponse response = co_await std::move(request);
        // Parsed inside the try so that a record or envelope that throws is logged here as well as
        // a transport failure.
        const QList<Routine> routines = parseList(response.data);
        co_return routines;
    } catch (const std::exception &e) {
        log(QStringLiteral("[RoutinesService] listRoutines failed: ") + failureMessage(e));
        throw;
    }
}

// The id is taken by value because the handler logs it after the co_await; a reference could
// dangle once the caller's string is gone.
QCoro::Task<bool> RoutinesService::remove(QString id)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        auto request = DioClient::instance().del(QStringLiteral("/routines/") + segmentOf(id), {}, options);
        const DioResponse response = co_await std::move(request);
        // A 2xx settles it without looking at the body, so an empty 204 is a success.
        if (is2xx(response.statusCode))
            co_return true;
        const QJsonObject body = response.data.toObject();
        // The comparisons are strict about type: {"success": true} counts here, {"success":
        // "true"} and {"success": 1} do not.
        co_return response.data.isObject() && (body.value(QLatin1String("status")) == QLatin1String("success") ||
                                               body.value(QLatin1String("success")) == QJsonValue(true));
    } catch (const std::exception &e) {
        log(QStringLiteral("[RoutinesService] remove(") + id + QStringLiteral(") failed: ") + failureMessage(e));
        throw;
    }
}

QCoro::Task<bool> RoutinesService::trigger(QString id)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        auto request = DioClient::instance().post(
            QStringLiteral("/routines/") + segmentOf(id) + QStringLiteral("/trigger"), {}, options);
        const DioResponse response = co_await std::move(request);
        // There are three outcomes: true for a 2xx, false for another status that the client
        // returned without throwing, and an exception for the rest.
        co_return is2xx(response.statusCode);
    } catch (const std::exception &e) {
        log(QStringLiteral("[RoutinesService] trigger(") + id + QStringLiteral(") failed: ") + failureMessage(e));
        throw;
    }
}

QCoro::Task<std::optional<Routine>> RoutinesService::pause(QString id)
{
    // No try is needed here: patchStatus logs the failure, under its own name, and the exception
    // passes through the co_await.
    auto request = patchStatus(std::move(id), RoutineStatus::paused);
    const std::optional<Routine> routine = co_await std::move(request);
    co_return routine;
}

QCoro::Task<std::optional<Routine>> RoutinesService::resume(QString id)
{
    // Resuming puts the routine back to scheduled; it does not run it, which is the job of
    // trigger.
    auto request = patchStatus(std::move(id), RoutineStatus::scheduled);
    const std::optional<Routine> routine = co_await std::move(request);
    co_return routine;
}

QCoro::Task<std::optional<Routine>> RoutinesService::patchStatus(QString id, RoutineStatus status)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    const QJsonObject json{{QStringLiteral("status"), toWire(status)}};
    try {
        auto request =
            DioClient::instance().patch(QStringLiteral("/routines/") + segmentOf(id), DioBody::json(json), options);
        const DioResponse response = co_await std::move(request);
        // None means only that the reply held no "data" map. The request itself did not throw, so
        // callers should not read it as a failed change.
        const std::optional<Routine> routine = parseOne(response.data);
        co_return routine;
    } catch (const std::exception &e) {
        log(QStringLiteral("[RoutinesService] patchStatus(") + id + QStringLiteral(") failed: ") + failureMessage(e));
        throw;
    }
}

} // namespace solmek
