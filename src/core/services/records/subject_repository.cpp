#include "services/records/subject_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << line; }

bool is2xx(int status) { return status >= 200 && status <= 299; }

} // namespace

std::optional<QList<Subject>> SubjectRepository::parseListResponse(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    QJsonValue items;
    if (data.isArray()) {
        items = data;
    } else if (data.isObject()) {
        const QJsonObject map = data.toObject();
        items = map.value(QLatin1String("items"));
        if (items.isUndefined() || items.isNull())
            items = map.value(QLatin1String("subjects"));
        if (items.isUndefined() || items.isNull())
            return std::nullopt;
        if (!items.isArray())
            throw JsonRecordError(QStringLiteral("Subject list: the items are not a list"));
    } else {
        return std::nullopt;
    }
    QList<Subject> subjects;
    for (const QJsonValue &item : items.toArray()) {
        if (item.isObject())
            subjects.append(Subject::fromJsonChecked(item.toObject()));
    }
    return subjects;
}

QCoro::Task<QList<Subject>> SubjectRepository::listSubjects(const QObject *owner)
{
    auto loading = loadSubjects(owner);
    const SubjectListResult result = co_await std::move(loading);
    co_return result.subjects;
}

QCoro::Task<SubjectListResult> SubjectRepository::loadSubjects(const QObject *owner)
{
    SubjectListResult result;
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    DioRequestOptions listOptions = options;
    // One page only; a workspace watches far fewer than this.
    listOptions.queryParameters.append({QStringLiteral("limit"), QStringLiteral("100")});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/subjects"), listOptions);
        const DioResponse response = co_await std::move(request);
        if (std::optional<QList<Subject>> subjects = parseListResponse(response.data)) {
            result.subjects = *subjects;
            co_return result;
        }
    } catch (const DioException &e) {
        const std::optional<int> status = e.statusCode();
        if (status && *status != 404)
            log(QStringLiteral("[SubjectRepository] /subjects failed (") + QString::number(*status) +
                QStringLiteral("): ") + e.message());
    } catch (const std::exception &e) {
        log(QStringLiteral("[SubjectRepository] /subjects unexpected: ") + failureMessage(e));
    }
    try {
        auto request = DioClient::instance().get(QStringLiteral("/user/operates-subjects"), options);
        const DioResponse response = co_await std::move(request);
        if (std::optional<QList<Subject>> subjects = parseListResponse(response.data)) {
            result.subjects = *subjects;
            co_return result;
        }
        result.failure = QStringLiteral("The server's answer could not be read.");
    } catch (const std::exception &e) {
        log(QStringLiteral("[SubjectRepository] operates fallback failed: ") + failureMessage(e));
        result.failure = failureMessage(e);
    }
    co_return result;
}

QCoro::Task<bool> SubjectRepository::stopWatching(QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment) {
        log(QStringLiteral("[SubjectRepository] Invalid subject ID provided"));
        co_return false;
    }
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        auto request = DioClient::instance().del(QStringLiteral("/subjects/") + *segment, {}, options);
        const DioResponse response = co_await std::move(request);
        if (is2xx(response.statusCode))
            co_return true;
        // A completed non-2xx answer says nothing about whether the family exists: no fallback.
        co_return false;
    } catch (const DioException &e) {
        const std::optional<int> status = e.statusCode();
        // Only "no such route here" sends the removal to the operated subjects; after a 500 or
        // a time-out the subject may still be watched, and deleting an operated subject of the
        // same id would remove the wrong thing.
        if (!status || (*status != 404 && *status != 405)) {
            log(QStringLiteral("[SubjectRepository] DELETE /subjects/") + id + QStringLiteral(" failed: ") +
                (status ? QString::number(*status) : e.message()));
            co_return false;
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("[SubjectRepository] DELETE /subjects/") + id + QStringLiteral(" error: ") +
            failureMessage(e));
        co_return false;
    }
    try {
        auto request = DioClient::instance().del(QStringLiteral("/user/operates-subjects/") + *segment, {}, options);
        const DioResponse response = co_await std::move(request);
        co_return is2xx(response.statusCode);
    } catch (const std::exception &e) {
        log(QStringLiteral("[SubjectRepository] operates DELETE fallback failed: ") + failureMessage(e));
    }
    co_return false;
}

QCoro::Task<bool> SubjectRepository::addOperates(std::optional<QString> canonicalId, QString name, QString category)
{
    QJsonObject body;
    if (canonicalId && !canonicalId->isEmpty()) {
        body.insert(QStringLiteral("canonicalId"), *canonicalId);
    } else {
        body.insert(QStringLiteral("name"), name);
        body.insert(QStringLiteral("category"), category);
    }
    try {
        auto request = DioClient::instance().post(QStringLiteral("/user/operates-subjects"), DioBody(body),
                                                  DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        co_return is2xx(response.statusCode);
    } catch (const std::exception &e) {
        log(QStringLiteral("[SubjectRepository] POST /user/operates-subjects failed: ") + failureMessage(e));
    }
    co_return false;
}

} // namespace solmek
