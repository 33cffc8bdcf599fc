/*
 * Calls the operated-subjects endpoint and the constituency catalogue through DioClient and turns
 * the "data" member of the answers into models. The two list reads catch exceptions, log them and
 * return nullopt or an empty list, while adding, renaming and removing let them reach the awaiting
 * caller. Rename and remove build their path with subjectPath, which can refuse an id.
 */
#include "services/scope/scope_service.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

const QString kSubjectsPath = QStringLiteral("/user/operates-subjects");

// The elements of the answer's "data" array that are objects.
QList<QJsonObject> dataObjects(const DioResponse &response)
{
    QList<QJsonObject> out;
    const QJsonValue data = response.data.toObject().value(QStringLiteral("data"));
    // A missing "data", one of another type and an empty array all give the same empty list. A
    // caller that must tell them apart has to check for the array itself.
    if (!data.isArray())
        return out;
    for (const QJsonValue &item : data.toArray()) {
        if (item.isObject())
            out.append(item.toObject());
    }
    return out;
}

// The operation only names the caller in the error text, as in "ScopeService.addOperates:
// malformed response". An answer of {"data": []} throws, while {"data": {}} goes on to
// Subject::fromJson.
Subject subjectFrom(const DioResponse &response, const QString &operation)
{
    const QJsonValue data = response.data.toObject().value(QStringLiteral("data"));
    if (!data.isObject())
        throw ScopeServiceError(QStringLiteral("ScopeService.") + operation + QStringLiteral(": malformed response"));
    return Subject::fromJson(data.toObject());
}

} // namespace

QString ScopeService::subjectPath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw ScopeServiceError(QStringLiteral("ScopeService: invalid subject id"));
    return kSubjectsPath + QLatin1Char('/') + *segment;
}

QCoro::Task<std::optional<QList<Subject>>> ScopeService::fetchOperatesSubjects(const QObject *owner)
{
    QList<Subject> subjects;
    try {
        auto request = DioClient::instance().get(DioClient::url(kSubjectsPath), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        // Without this check dataObjects would turn a malformed answer into an empty list, which
        // callers would read as having no subjects. The error is caught below and becomes nullopt,
        // so it does not leave this method.
        if (!response.data.toObject().value(QStringLiteral("data")).isArray())
            throw ScopeServiceError(QStringLiteral("ScopeService.fetchOperatesSubjects: malformed response"));
        for (const QJsonObject &item : dataObjects(response))
            subjects.append(Subject::fromJson(item));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ScopeService] fetchOperatesSubjects failed: ") + failureMessage(e);
        co_return std::nullopt;
    }
    co_return subjects;
}

QCoro::Task<Subject> ScopeService::addOperates(const QObject *owner, std::optional<QString> canonicalId,
                                               std::optional<QString> category, std::optional<QString> name)
{
    // Category comes before name in the parameters, and both have the same type, so swapped
    // arguments would still compile. An absent value leaves its key out, an empty string is still
    // sent, and with nothing given the body is {}.
    OrderedJson body = OrderedJson::object();
    if (canonicalId)
        body.insert(QStringLiteral("canonicalId"), *canonicalId);
    if (name)
        body.insert(QStringLiteral("name"), *name);
    if (category)
        body.insert(QStringLiteral("category"), *category);
    auto request = DioClient::instance().post(DioClient::url(kSubjectsPath),
                                              DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")),
                                              DioRequestOptions::forOwner(owner));
    const DioResponse response = co_await std::move(request);
    const QString operation = QStringLiteral("addOperates");
    co_return subjectFrom(response, operation);
}

QCoro::Task<Subject> ScopeService::renameOperates(const QObject *owner, QString id, QString name)
{
    // Runs before the request is created, so a refused id throws without anything being sent.
    const QString path = subjectPath(id);
    QJsonObject body;
    body.insert(QStringLiteral("name"), name);
    auto request = DioClient::instance().patch(DioClient::url(path), DioBody(body), DioRequestOptions::forOwner(owner));
    const DioResponse response = co_await std::move(request);
    const QString operation = QStringLiteral("renameOperates");
    co_return subjectFrom(response, operation);
}

QCoro::Task<void> ScopeService::removeOperates(const QObject *owner, QString id)
{
    // An empty id is refused here; joined unchecked, it would aim the DELETE at
    // "/user/operates-subjects/", which names no subject.
    const QString path = subjectPath(id);
    auto request = DioClient::instance().del(DioClient::url(path), DioBody(), DioRequestOptions::forOwner(owner));
    // The answer is not read: the call counts as done unless awaiting it throws.
    co_await std::move(request);
}

QCoro::Task<QList<CanonicalConstituency>> ScopeService::searchConstituencies(const QObject *owner, QString country,
                                                                             std::optional<QString> state,
                                                                             std::optional<QString> level,
                                                                             std::optional<QString> query)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    // The country is always sent, and absent filters leave no trace in the query. Country "IN"
    // with only the query "north" gives country=IN, q=north, limit=50.
    options.queryParameters.append({QStringLiteral("country"), country});
    if (state)
        options.queryParameters.append({QStringLiteral("state"), *state});
    if (level)
        options.queryParameters.append({QStringLiteral("level"), *level});
    if (query)
        options.queryParameters.append({QStringLiteral("q"), *query});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(constituencySearchLimit)});
    QList<CanonicalConstituency> out;
    const QString url = DioClient::url(QStringLiteral("/catalog/constituencies"));
    try {
        auto request = DioClient::instance().get(url, options);
        const DioResponse response = co_await std::move(request);
        // An answer without a "data" array ends as an empty list with no log line, unlike a failed
        // request.
        for (const QJsonObject &item : dataObjects(response))
            out.append(CanonicalConstituency::fromJson(item));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ScopeService] searchConstituencies failed: ") + failureMessage(e);
        // Returns a new list instead of out, so items read before an exception are dropped and the
        // caller does not get a partial result.
        co_return QList<CanonicalConstituency>();
    }
    co_return out;
}

} // namespace solmek
