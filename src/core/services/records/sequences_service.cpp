/*
 * Reads and changes plans and their enrollments under basePath. A call turns its ids into path
 * segments, sends the request through the shared DioClient, unwraps the reply with listOf or
 * singleOf, and builds records with fromJson. These steps sit inside one try, so a refused id, a
 * failed request and an unreadable record are all logged and rethrown alike. pause, resume and
 * archive only pick the status that patchStatus sends. Nothing is kept between calls; reads pass
 * on the caller's owner and writes pass nullptr.
 */
#include "services/records/sequences_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[SequencesService] ");

// The trimmed id as one path segment; refused before anything is sent when it cannot be one.
QString segment(const QString &id, const char *what)
{
    // " 42 " goes out as "42". The second argument only names the id in the error, as in
    // "Enrollment ID is not valid".
    const std::optional<QString> out = entityIdPathSegment(id.trimmed());
    if (!out)
        throw std::invalid_argument(std::string(what) + " ID is not valid");
    return *out;
}

// Both PATCH calls, on a plan and on an enrollment, send this same one-key body, so a change here
// reaches both.
DioBody statusBody(const QString &wire) { return DioBody::json(QJsonObject{{QStringLiteral("status"), wire}}); }

void logFailure(const QString &what, const std::exception &e)
{
    qDebug().noquote() << kTag + what + QStringLiteral(" failed: ") + failureMessage(e);
}

} // namespace

QList<QJsonObject> SequencesService::listOf(const QJsonValue &body)
{
    QList<QJsonObject> out;
    if (!body.isObject())
        return out;
    const QJsonValue data = body.toObject().value(QStringLiteral("data"));
    QJsonArray items;
    // Lenient about types: toArray() gives an empty array for anything that is not a list, so
    // {"data": {"items": 5}} reads as no records and raises nothing. With "data" neither a list
    // nor a map, items simply stays empty.
    if (data.isArray())
        items = data.toArray();
    else if (data.isObject())
        items = data.toObject().value(QStringLiteral("items")).toArray();
    // Elements that are not maps are dropped without a log line: [{"id": "a"}, 7] gives one
    // object. as_const avoids detaching the shared array.
    for (const QJsonValue &item : std::as_const(items)) {
        if (item.isObject())
            out.append(item.toObject());
    }
    return out;
}

std::optional<QJsonObject> SequencesService::singleOf(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonValue data = body.toObject().value(QStringLiteral("data"));
    // The explicit optional gives the conditional a type that nullopt converts to; a bare
    // QJsonObject in that arm would not compile.
    return data.isObject() ? std::optional(data.toObject()) : std::nullopt;
}

QCoro::Task<QList<Sequence>> SequencesService::listSequences(const QObject *owner)
{
    try {
        auto request = DioClient::instance().get(basePath, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        // The list is local until the loop ends, so a record that throws discards the ones already
        // read and the caller never sees a partial list.
        QList<Sequence> plans;
        for (const QJsonObject &object : listOf(response.data))
            plans.append(Sequence::fromJson(object));
        co_return plans;
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("listSequences"), e);
        throw;
    }
}

QCoro::Task<std::optional<Sequence>> SequencesService::getSequence(const QObject *owner, QString id)
{
    // Checked ahead of segment(), which would throw for a blank id. So "  " gives none quietly,
    // while ".." still fails with an exception.
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        auto request = DioClient::instance().get(basePath + QLatin1Char('/') + segment(id, "Plan"),
                                                 DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const std::optional<QJsonObject> data = singleOf(response.data);
        // Stays empty when the reply has no "data" map, which the caller cannot tell apart from
        // the blank id above.
        std::optional<Sequence> plan;
        if (data)
            plan = Sequence::fromJson(*data);
        co_return plan;
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("getSequence(") + id + QLatin1Char(')'), e);
        throw;
    }
}

QCoro::Task<QList<SequenceEnrollment>> SequencesService::listEnrollments(const QObject *owner, QString id)
{
    // There is no early return for a blank id here, unlike getSequence: segment() refuses it and
    // the call throws.
    try {
        auto request = DioClient::instance().get(basePath + QLatin1Char('/') + segment(id, "Plan") +
                                                     QStringLiteral("/enrollments"),
                                                 DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        QList<SequenceEnrollment> people;
        for (const QJsonObject &object : listOf(response.data))
            people.append(SequenceEnrollment::fromJson(object));
        co_return people;
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("listEnrollments(") + id + QLatin1Char(')'), e);
        throw;
    }
}

QCoro::Task<std::optional<SequenceEnrollment>> SequencesService::patchEnrollment(QString id, QString enrollmentId,
                                                                                 EnrollmentStatus status)
{
    try {
        // Ids "7" and "12" give "/sequences/7/enrollments/12". The path is built inside the try so
        // that a refusal of either id is logged too.
        const QString path = basePath + QLatin1Char('/') + segment(id, "Plan") + QStringLiteral("/enrollments/") +
                             segment(enrollmentId, "Enrollment");
        // With nullptr as owner the change is not tied to the page that asked for it, so closing
        // that page does not cut it off.
        auto request = DioClient::instance().patch(path, statusBody(enrollmentStatusWire(status)),
                                                   DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const std::optional<QJsonObject> data = singleOf(response.data);
        std::optional<SequenceEnrollment> updated;
        // A reply without a "data" map leaves the result empty although the request did not throw,
        // so none is not a sign that the change failed.
        if (data)
            updated = SequenceEnrollment::fromJson(*data);
        co_return updated;
    } catch (const std::exception &e) {
        // Logs the ids as the caller gave them, untrimmed. They are by-value parameters, so they
        // are still alive here after the suspension.
        logFailure(QStringLiteral("patchEnrollment(") + id + QLatin1Char('/') + enrollmentId + QLatin1Char(')'), e);
        throw;
    }
}

QCoro::Task<std::optional<Sequence>> SequencesService::pause(QString id)
{
    // The id can be moved since it is not used again; patchStatus does the logging, so a failure
    // appears under that name and not as pause.
    auto patch = patchStatus(std::move(id), SequenceStatus::paused);
    const std::optional<Sequence> plan = co_await std::move(patch);
    co_return plan;
}

QCoro::Task<std::optional<Sequence>> SequencesService::resume(QString id)
{
    auto patch = patchStatus(std::move(id), SequenceStatus::active);
    const std::optional<Sequence> plan = co_await std::move(patch);
    co_return plan;
}

QCoro::Task<std::optional<Sequence>> SequencesService::archive(QString id)
{
    // Archiving is a status change like the other two, not a DELETE, and it returns the plan when
    // the reply carries one.
    auto patch = patchStatus(std::move(id), SequenceStatus::archived);
    const std::optional<Sequence> plan = co_await std::move(patch);
    co_return plan;
}

QCoro::Task<std::optional<Sequence>> SequencesService::patchStatus(QString id, SequenceStatus status)
{
    try {
        // Encoding the id is part of building the request, so an invalid one throws before patch()
        // is called.
        auto request =
            DioClient::instance().patch(basePath + QLatin1Char('/') + segment(id, "Plan"),
                                        statusBody(sequenceStatusWire(status)), DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        const std::optional<QJsonObject> data = singleOf(response.data);
        std::optional<Sequence> plan;
        if (data)
            plan = Sequence::fromJson(*data);
        co_return plan;
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("patchStatus(") + id + QLatin1Char(')'), e);
        throw;
    }
}

} // namespace solmek
