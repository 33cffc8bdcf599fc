#include "services/records/supporter_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "services/http/record_requests.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>

#include <stdexcept>

namespace solmek {

using supporter::EnrichedSupporter;
using supporter::SupporterRelationship;
using supporter::VelsaronCard;

namespace {

void log(const char *line, const std::exception &error)
{
    qDebug().noquote() << QLatin1String(line) + QString::fromUtf8(error.what());
}

// The id as sent, as one encoded segment; one that cannot stand in a path is refused unsent.
QString segment(const QString &id)
{
    const std::optional<QString> out = entityIdPathSegment(id);
    if (!out)
        throw std::invalid_argument("the id cannot stand in a path");
    return *out;
}

// "data" of a success envelope; none for any other answer.
std::optional<QJsonValue> successData(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    if (object.value(QLatin1String("status")).toString() != QLatin1String("success"))
        return std::nullopt;
    return object.value(QLatin1String("data"));
}

QJsonObject objectOf(const QJsonValue &data, const char *record)
{
    if (!data.isObject())
        throw JsonRecordError(QString::fromLatin1(record) + QStringLiteral(": \"data\" is not an object"));
    return data.toObject();
}

// Sends `options`; a success envelope's "data" goes through `read`, any other answer gives
// `empty`. A failure is logged with `line` and passed on.
template <typename T, typename Read>
QCoro::Task<T> call(DioClient &http, DioRequestOptions options, const char *line, T empty, Read read)
{
    try {
        auto request = http.fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        const std::optional<QJsonValue> data = successData(response.data);
        if (!data)
            co_return empty;
        T out = read(*data);
        co_return out;
    } catch (const std::exception &error) {
        log(line, error);
        throw;
    }
}

QCoro::Task<std::optional<VelsaronCard>> cardCall(DioClient &http, DioRequestOptions options, const char *line)
{
    return call<std::optional<VelsaronCard>>(http, std::move(options), line, std::nullopt,
                                             [](const QJsonValue &data) -> std::optional<VelsaronCard> {
                                                 return VelsaronCard::fromJson(objectOf(data, "VelsaronCard"));
                                             });
}

std::optional<SupporterRelationship> readRelationship(const QJsonValue &data)
{
    return SupporterRelationship::fromJson(objectOf(data, "SupporterRelationship"));
}

QJsonObject tagsBody(const QStringList &supporterIds, const QStringList &tags)
{
    return {{QStringLiteral("supporterIds"), QJsonArray::fromStringList(supporterIds)},
            {QStringLiteral("tags"), QJsonArray::fromStringList(tags)}};
}

// `prefix` + the id as one segment + `suffix`; an id that cannot stand in a path is logged with
// `line` and refused, like any failure of the call.
QString idPath(const char *line, const QString &prefix, const QString &id, const QString &suffix = {})
{
    try {
        return prefix + segment(id) + suffix;
    } catch (const std::invalid_argument &error) {
        log(line, error);
        throw;
    }
}

} // namespace

SupporterRepository::SupporterRepository() : m_http(&DioClient::instance()) {}

QCoro::Task<std::optional<VelsaronCard>> SupporterRepository::getVelsaronCard(const QObject *owner)
{
    auto task = cardCall(*m_http, RecordRequests::read(owner, QStringLiteral("/supporters/card")),
                         "[SupporterRepository] Failed to get Velsaron Card: ");
    const std::optional<VelsaronCard> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<VelsaronCard>> SupporterRepository::generateVelsaronCard()
{
    auto task =
        cardCall(*m_http, RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/supporters/generate-card")),
                 "[SupporterRepository] Failed to generate Velsaron Card: ");
    const std::optional<VelsaronCard> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<VelsaronCard>> SupporterRepository::getVelsaronCardById(const QObject *owner, QString cardId)
{
    const char *line = "[SupporterRepository] Failed to get Velsaron Card by ID: ";
    const QString path = idPath(line, QStringLiteral("/supporters/card/"), cardId);
    auto task = cardCall(*m_http, RecordRequests::read(owner, path), line);
    const std::optional<VelsaronCard> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<VelsaronCard>> SupporterRepository::getVelsaronCardBySlug(const QObject *owner, QString slug)
{
    const char *line = "[SupporterRepository] Failed to get Velsaron Card by slug: ";
    const QString path = idPath(line, QStringLiteral("/supporters/by-slug/"), slug);
    auto task = cardCall(*m_http, RecordRequests::read(owner, path), line);
    const std::optional<VelsaronCard> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<PaginatedResponse<EnrichedSupporter>>
SupporterRepository::getSupporters(const QObject *owner, PaginationParams params,
                                   std::optional<supporter::SupportLevel> supportLevel, std::optional<QStringList> tags)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/supporters"));
    options.queryParameters = {{QStringLiteral("page"), QString::number(params.page)},
                               {QStringLiteral("limit"), QString::number(params.limit)}};
    if (supportLevel)
        options.queryParameters.append({QStringLiteral("supportLevel"), toWire(*supportLevel)});
    if (tags && !tags->isEmpty())
        options.queryParameters.append({QStringLiteral("tags"), tags->join(u',')});
    auto task = call<PaginatedResponse<EnrichedSupporter>>(
        *m_http, std::move(options),
        "[SupporterRepository] Failed to get supporters: ", emptyPage<EnrichedSupporter>(params),
        [](const QJsonValue &data) {
            return PaginatedResponse<EnrichedSupporter>::fromJson(
                objectOf(data, "supporters page"), [](const QJsonValue &item) {
                    if (!item.isObject())
                        throw JsonRecordError(QStringLiteral("EnrichedSupporter: an item is not an object"));
                    return EnrichedSupporter::fromJson(item.toObject());
                });
        });
    const PaginatedResponse<EnrichedSupporter> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<QStringList> SupporterRepository::getAllTags(const QObject *owner)
{
    auto task = call<QStringList>(*m_http, RecordRequests::read(owner, QStringLiteral("/supporters/tags")),
                                  "[SupporterRepository] Failed to get all tags: ", {}, [](const QJsonValue &data) {
                                      QStringList out;
                                      const QJsonValue tags = data.toObject().value(QLatin1String("tags"));
                                      if (tags.isUndefined() || tags.isNull())
                                          return out;
                                      if (!tags.isArray())
                                          throw JsonRecordError(QStringLiteral("tags: not a list"));
                                      for (const QJsonValue &tag : tags.toArray()) {
                                          if (!tag.isString())
                                              throw JsonRecordError(QStringLiteral("tags: an element is not text"));
                                          out << tag.toString();
                                      }
                                      return out;
                                  });
    const QStringList out = co_await std::move(task);
    co_return out;
}

QCoro::Task<QList<QJsonObject>> SupporterRepository::getMyLeaders(const QObject *owner)
{
    auto task = call<QList<QJsonObject>>(
        *m_http, RecordRequests::read(owner, QStringLiteral("/supporters/my-leaders")),
        "[SupporterRepository] Failed to get my leaders: ", {}, [](const QJsonValue &data) {
            QJsonArray list;
            if (data.isArray())
                list = data.toArray();
            else if (data.isObject() && data.toObject().value(QLatin1String("leaders")).isArray())
                list = data.toObject().value(QLatin1String("leaders")).toArray();
            // An element that is no object is handed on as an empty one; the page reading it fails.
            QList<QJsonObject> out;
            for (const QJsonValue &entry : list)
                out << entry.toObject();
            return out;
        });
    const QList<QJsonObject> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<QJsonObject>> SupporterRepository::updateSupporterStatus(QString relationshipId)
{
    const char *line = "[SupporterRepository] Failed to update supporter status: ";
    const QString path = idPath(line, QStringLiteral("/supporters/"), relationshipId, QStringLiteral("/status"));
    auto task = call<std::optional<QJsonObject>>(
        *m_http, RecordRequests::write(QStringLiteral("PUT"), path, supporter::UpdateSupporterStatusRequest{}.toJson()),
        line, std::nullopt, [](const QJsonValue &data) -> std::optional<QJsonObject> {
            if (data.isNull() || data.isUndefined())
                return std::nullopt;
            return objectOf(data, "status change");
        });
    const std::optional<QJsonObject> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<SupporterRelationship>> SupporterRepository::updateSupporterRelationship(QString leaderId,
                                                                                                   QJsonObject updates)
{
    const char *line = "[SupporterRepository] Failed to update supporter relationship: ";
    const QString path = idPath(line, QStringLiteral("/supporters/"), leaderId, QStringLiteral("/relationship"));
    auto task = call<std::optional<SupporterRelationship>>(
        *m_http, RecordRequests::write(QStringLiteral("PUT"), path, updates), line, std::nullopt, &readRelationship);
    const std::optional<SupporterRelationship> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<SupporterRelationship>> SupporterRepository::withdrawSupport(QString leaderId)
{
    const char *line = "[SupporterRepository] Failed to withdraw support: ";
    const QString path = idPath(line, QStringLiteral("/supporters/"), leaderId, QStringLiteral("/relationship"));
    auto task = call<std::optional<SupporterRelationship>>(
        *m_http, RecordRequests::write(QStringLiteral("DELETE"), path), line, std::nullopt, &readRelationship);
    const std::optional<SupporterRelationship> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<std::optional<SupporterRelationship>>
SupporterRepository::confirmSupport(supporter::ConfirmSupportRequest request)
{
    auto task = call<std::optional<SupporterRelationship>>(
        *m_http, RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/supporters/confirm"), request.toJson()),
        "[SupporterRepository] Failed to confirm support: ", std::nullopt, &readRelationship);
    const std::optional<SupporterRelationship> out = co_await std::move(task);
    co_return out;
}

QCoro::Task<bool> SupporterRepository::addTags(QStringList supporterIds, QStringList tags)
{
    auto task =
        call<bool>(*m_http,
                   RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/supporters/tags/add"),
                                         tagsBody(supporterIds, tags)),
                   "[SupporterRepository] Failed to add tags: ", false, [](const QJsonValue &) { return true; });
    const bool out = co_await std::move(task);
    co_return out;
}

QCoro::Task<bool> SupporterRepository::removeTags(QStringList supporterIds, QStringList tags)
{
    auto task =
        call<bool>(*m_http,
                   RecordRequests::write(QStringLiteral("POST"), QStringLiteral("/supporters/tags/remove"),
                                         tagsBody(supporterIds, tags)),
                   "[SupporterRepository] Failed to remove tags: ", false, [](const QJsonValue &) { return true; });
    const bool out = co_await std::move(task);
    co_return out;
}

// ---- SupporterService ----

QCoro::Task<std::optional<VelsaronCard>> SupporterService::generateVelsaronCard()
{
    try {
        auto task = m_repository.generateVelsaronCard();
        const std::optional<VelsaronCard> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[SupporterService] Failed to generate Velsaron Card: ", error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VelsaronCard>> SupporterService::getVelsaronCard(const QObject *owner)
{
    try {
        auto task = m_repository.getVelsaronCard(owner);
        const std::optional<VelsaronCard> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[SupporterService] Failed to get Velsaron Card: ", error);
    }
    co_return std::nullopt;
}

QCoro::Task<PaginatedResponse<EnrichedSupporter>> SupporterService::getSupporters(const QObject *owner)
{
    try {
        auto task = m_repository.getSupporters(owner);
        const PaginatedResponse<EnrichedSupporter> out = co_await std::move(task);
        co_return out;
    } catch (const std::exception &error) {
        log("[SupporterService] Failed to get supporters: ", error);
        throw;
    }
}

QCoro::Task<bool> SupporterService::updateSupporterStatus(QString relationshipId)
{
    if (relationshipId.trimmed().isEmpty()) {
        qDebug().noquote() << QStringLiteral("[SupporterService] Supporter ID cannot be empty");
        co_return false;
    }
    try {
        auto task = m_repository.updateSupporterStatus(relationshipId);
        const std::optional<QJsonObject> data = co_await std::move(task);
        co_return data.has_value();
    } catch (const std::exception &error) {
        log("[SupporterService] Failed to update supporter status: ", error);
    }
    co_return false;
}

QCoro::Task<bool> SupporterService::terminateSupporter(QString relationshipId)
{
    auto task = updateSupporterStatus(relationshipId);
    const bool out = co_await std::move(task);
    co_return out;
}

} // namespace solmek
