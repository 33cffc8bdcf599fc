/*
 * Reads tracked competitors and adds or removes single channels, turning each reply into a plain
 * value. The public calls build a request and hand it to the shared request helper together with a
 * failure text and one of the local functions that judge or parse the reply. An unusable id ends a
 * call before a request is built. After a confirmed removal the feed, when there is one, is told
 * which account went; adding publishes nothing, so a caller who shows the list has to read it
 * again.
 */
#include "services/records/competitor_service.h"

#include "app/record_feeds.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("CompetitorService");

// A 2xx reply alone is not enough: the body must be an object whose "status" is exactly "success".
// A missing or non-string status reads as an empty string and fails.
bool isSuccess(const DioResponse &response)
{
    return response.data.isObject() && response.data.toObject().value(QLatin1String("status")).toString() == u"success";
}

// Blank ids and dot segments never reach a path.
std::optional<QString> segmentOf(const QString &id)
{
    // Trimming serves the test only; the segment is built from the id as given.
    if (id.trimmed().isEmpty())
        return std::nullopt;
    return entityIdPathSegment(id);
}

// A missing "data" or "items" converts to an empty object or array along the chain, so it gives an
// empty list, the same as a refused reply.
QList<CompetitorPerson> personsOf(const DioResponse &response)
{
    QList<CompetitorPerson> persons;
    if (!isSuccess(response))
        return persons;
    const QJsonArray items =
        response.data.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("items")).toArray();
    for (const QJsonValue &item : items) {
        if (item.isObject())
            persons.append(CompetitorPerson::fromJson(item.toObject()));
    }
    return persons;
}

// Nothing comes back both for a refused reply and for a success whose "data" is not an object.
std::optional<CompetitorDetail> detailOf(const DioResponse &response)
{
    if (!isSuccess(response))
        return std::nullopt;
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        return std::nullopt;
    return CompetitorDetail::fromJson(data.toObject());
}

} // namespace

CompetitorService::CompetitorService() : CompetitorService(DioClient::instance()) {}

// The feed is a borrowed pointer that may be null; when given, it must stay alive as long as
// removals can finish.
CompetitorService::CompetitorService(DioClient &client, RecordFeed<Competitor> *feed)
    : m_requests(client, kTag), m_feed(feed)
{
}

QCoro::Task<QList<CompetitorPerson>> CompetitorService::getCompetitorPersons(const QObject *owner)
{
    auto request = m_requests.send<QList<CompetitorPerson>>(RecordRequests::read(owner, QStringLiteral("/competitors")),
                                                            QStringLiteral("Failed to fetch competitors"), &personsOf);
    const std::optional<QList<CompetitorPerson>> persons = co_await std::move(request);
    // A failed read becomes an empty list here, so callers cannot tell it from having no
    // competitors.
    QList<CompetitorPerson> out = persons.value_or(QList<CompetitorPerson>());
    co_return out;
}

// One person with three accounts gives three rows, next to each other. A failed read gives no
// rows.
QCoro::Task<QList<Competitor>> CompetitorService::getCompetitors(const QObject *owner)
{
    auto request = getCompetitorPersons(owner);
    const QList<CompetitorPerson> persons = co_await std::move(request);
    QList<Competitor> rows;
    for (const CompetitorPerson &person : persons)
        rows.append(person.toFlatRows());
    co_return rows;
}

QCoro::Task<std::optional<CompetitorDetail>> CompetitorService::getCompetitorDetail(const QObject *owner,
                                                                                    QString competitorUserId)
{
    const std::optional<QString> segment = segmentOf(competitorUserId);
    if (!segment)
        co_return std::nullopt;
    auto request = m_requests.send<CompetitorDetail>(
        RecordRequests::read(owner, QStringLiteral("/competitors/person/") + *segment),
        QStringLiteral("Failed to fetch competitor detail"), &detailOf);
    const std::optional<CompetitorDetail> detail = co_await std::move(request);
    co_return detail;
}

// The id is taken by value because it is needed again after the request has been awaited.
QCoro::Task<bool> CompetitorService::removeCompetitor(QString accountId)
{
    const std::optional<QString> segment = segmentOf(accountId);
    if (!segment)
        co_return false;
    auto request = m_requests.sendAccepted(
        RecordRequests::write(QStringLiteral("DELETE"), QStringLiteral("/competitors/") + *segment),
        QStringLiteral("Failed to remove competitor"), &isSuccess);
    const bool removed = co_await std::move(request);
    // Publishing waits for the confirmation, so a refused or failed delete leaves the subscribers'
    // rows alone. The feed gets the plain id, not the encoded segment.
    if (removed && m_feed)
        m_feed->publishRemoved(accountId);
    co_return removed;
}

QCoro::Task<bool> CompetitorService::addCompetitor(QString platform, QString handle, std::optional<QString> label)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("platform"), platform).insert(QStringLiteral("handle"), handle);
    // An absent label and an empty one send the same body, without the key.
    if (label && !label->isEmpty())
        body.insert(QStringLiteral("label"), *label);
    auto request = m_requests.sendAccepted(
        RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/competitors"),
                              DioBody::bytes(body.toByteArray(), QStringLiteral("application/json"))),
        QStringLiteral("Failed to add competitor"), &isSuccess);
    const bool added = co_await std::move(request);
    co_return added;
}

} // namespace solmek
