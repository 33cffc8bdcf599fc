/*
 * Reads, lists, changes and deletes decisions under "/decisions", and tells a shared feed about
 * confirmed writes. Calls that take an id first turn it into a path segment and stop without a
 * request if that fails. Answers are judged by isSuccess and unpacked by decisionOf. Both update
 * calls meet in put, which sends the body and publishes the stored decision, and
 * toggleDecisionStatus chains a read and an update, so it publishes through the same path.
 */
#include "services/records/decision_repository.h"

#include "app/record_feeds.h"
#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DecisionRepository");

// Blank ids and dot segments never reach a path.
std::optional<QString> segmentOf(const QString &id)
{
    // The trim serves this test only; an id with spaces around it is handed on with them.
    if (id.trimmed().isEmpty())
        return std::nullopt;
    return entityIdPathSegment(id);
}

bool isSuccess(const DioResponse &response)
{
    // A missing or non-text "status" reads as an empty string and so is no success; {"status":
    // true} does not count.
    return response.data.isObject() && response.data.toObject().value(QLatin1String("status")).toString() == u"success";
}

// The decision in a success envelope's "data"; a malformed one fails the call.
std::optional<Decision> decisionOf(const DioResponse &response)
{
    // Two outcomes are kept apart: an answer that is no success gives nothing quietly, while a
    // success with missing or malformed "data" throws.
    if (!isSuccess(response))
        return std::nullopt;
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw JsonRecordError(QStringLiteral("Decision: \"data\" is not a map"));
    return Decision::fromJson(data.toObject());
}

// Expects a segment that segmentOf has already encoded, never a raw id.
QString decisionPath(const QString &segment) { return QStringLiteral("/decisions/") + segment; }

} // namespace

// The feed is kept by reference and must outlive the repository.
DecisionRepository::DecisionRepository(DioClient &http, RecordFeed<Decision> &feed)
    : m_requests(http, kTag), m_feed(feed)
{
}

QCoro::Task<std::optional<Decision>> DecisionRepository::getDecision(const QObject *owner, QString id)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    // decisionOf is passed as the reader of the answer, so whatever it throws arises inside send
    // and is reported with this failure text.
    auto request = m_requests.send<Decision>(RecordRequests::read(owner, decisionPath(*segment)),
                                             QStringLiteral("Failed to fetch decision ") + id, &decisionOf);
    const std::optional<Decision> decision = co_await std::move(request);
    co_return decision;
}

QCoro::Task<PaginatedResponse<Decision>> DecisionRepository::getDecisions(const QObject *owner, PaginationParams params,
                                                                          std::optional<DecisionStatus> status)
{
    DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/decisions"));
    options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
    options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
    // Without a status the parameter is left out, not sent empty.
    if (status)
        options.queryParameters.append({QStringLiteral("status"), toWire(*status)});
    try {
        // Uses the plain fetch instead of send, because here the failure has to reach the caller
        // and not turn into an empty result.
        auto request = m_requests.http().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        // Checked before any paging is read. Asking for page 3 with limit 20 and getting no
        // success gives an empty page that still says 3 and 20.
        if (!isSuccess(response)) {
            PaginatedResponse<Decision> empty;
            empty.pagination.page = params.page;
            empty.pagination.limit = params.limit;
            co_return empty;
        }
        co_return PaginatedResponse<Decision>::fromJson(
            PaginatedResponse<Decision>::extractData(response.data.toObject()), [](const QJsonValue &item) {
                // One entry that is not an object fails the whole page; nothing is skipped.
                if (!item.isObject())
                    throw JsonRecordError(QStringLiteral("Decision: not an object"));
                return Decision::fromJson(item.toObject());
            });
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to fetch decisions"), error);
        // A bare throw passes on the same exception with its type intact, so the caller can still
        // tell a request failure from a malformed record.
        throw;
    }
}

// The common end of both updates. `segment` goes into the path, while the raw `id` is only
// appended to `failure`, which therefore has to end in a space: "Failed to update decision " and
// "42".
QCoro::Task<std::optional<Decision>> DecisionRepository::put(QString id, QString segment, OrderedJson body,
                                                             QString failure)
{
    DioRequestOptions options =
        RecordRequests::write(QStringLiteral("PUT"), decisionPath(segment),
                              DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")));
    // Every page that saves a decision tells a failure itself.
    options.failureShownByView();
    auto request = m_requests.send<Decision>(std::move(options), failure + id, &decisionOf);
    const std::optional<Decision> decision = co_await std::move(request);
    // Published only after the server has confirmed, and with the record it sent back, not with
    // the values that were submitted.
    if (decision)
        m_feed.publishUpserted(*decision);
    co_return decision;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecision(QString id, QString condition, QString action,
                                                                        QString description, DecisionStatus status,
                                                                        DecisionPriority priority)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    OrderedJson body = OrderedJson::object();
    // The order of these inserts is the order of the fields on the wire; keep it when adding one.
    body.insert(QStringLiteral("condition"), condition)
        .insert(QStringLiteral("action"), action)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("status"), toWire(status))
        .insert(QStringLiteral("priority"), toWire(priority));
    auto request = put(id, *segment, std::move(body), QStringLiteral("Failed to update decision "));
    const std::optional<Decision> decision = co_await std::move(request);
    co_return decision;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecisionActions(QString id,
                                                                               QList<DecisionAction> actions)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return std::nullopt;
    OrderedJson body = OrderedJson::object();
    // Only "actions" is in this body; the five fields of updateDecision are not sent along.
    body.insert(QStringLiteral("actions"), OrderedJson::arrayOf(actions));
    auto request = put(id, *segment, std::move(body), QStringLiteral("Failed to update actions on "));
    const std::optional<Decision> decision = co_await std::move(request);
    co_return decision;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::toggleDecisionStatus(QString id, DecisionStatus status)
{
    // The read is part of the write: nothing owns it either.
    auto read = getDecision(nullptr, id);
    // A missing decision and a failed read look the same here, and both stop before the write.
    const std::optional<Decision> current = co_await std::move(read);
    if (!current)
        co_return std::nullopt;
    // updateDecision sends all five fields, so the four that do not change are filled from the
    // record just read.
    auto update =
        updateDecision(id, current->condition, current->action, current->description, status, current->priority);
    const std::optional<Decision> updated = co_await std::move(update);
    co_return updated;
}

QCoro::Task<bool> DecisionRepository::deleteDecision(QString id)
{
    const std::optional<QString> segment = segmentOf(id);
    if (!segment)
        co_return false;
    // isSuccess alone judges this answer, so a delete confirmed without any "data" still counts.
    auto request = m_requests.sendAccepted(RecordRequests::write(QStringLiteral("DELETE"), decisionPath(*segment)),
                                           QStringLiteral("Failed to delete decision ") + id, &isSuccess);
    const bool deleted = co_await std::move(request);
    // Listeners get the id as the caller wrote it, not the encoded segment, and only once the
    // delete is confirmed.
    if (deleted)
        m_feed.publishRemoved(id);
    co_return deleted;
}

} // namespace solmek
