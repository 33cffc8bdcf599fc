/*
 * Fetches the latest brief, the history, one brief by id and the audio of a brief through the
 * shared DioClient. The calls follow one path: build the options for the owner, await the answer,
 * check the shape of its JSON and parse it. Exceptions do not leave them; they end as a log line
 * and then nullopt, or a list marked failed for the history. The only state kept here is the audio
 * limit for tests.
 */
#include "services/records/digest_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>

#include <chrono>
#include <stdexcept>

namespace solmek {

namespace {

// Only the JSON value true passes; 1 or "true" does not.
bool succeeded(const QJsonObject &body) { return body.value(QStringLiteral("success")) == QJsonValue(true); }

// Zero means no override. The value is shared by the whole process and stays until it is set
// again.
std::chrono::milliseconds g_audioTimeoutForTesting{0};

// The id as one path segment; an id that names no brief sends nothing.
QString segmentOf(const QString &id)
{
    // Throws instead of returning nothing, so a bad id takes the same logged way out as a failed
    // request. It has to be called inside the caller's try block.
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment || id.trimmed().isEmpty())
        throw std::invalid_argument("not a digest id");
    return *segment;
}

} // namespace

QCoro::Task<std::optional<Digest>> DigestRepository::getLatestDigest(const QObject *owner)
{
    try {
        auto request = DioClient::instance().get(QStringLiteral("/digest/latest"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        // A body that is no object becomes an empty one here, fails succeeded and so gives nothing
        // without an error.
        const QJsonObject body = response.data.toObject();
        const QJsonValue data = body.value(QStringLiteral("data"));
        // Null or absent "data" means there is no brief and is not logged; "data" of another wrong
        // kind is an error and is.
        if (!succeeded(body) || data.isUndefined() || data.isNull())
            co_return std::nullopt;
        if (!data.isObject())
            throw JsonRecordError(QStringLiteral("Digest: \"data\" is not a map"));
        const Digest digest = Digest::fromJson(data.toObject());
        co_return digest;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DigestRepository] Error fetching latest digest: ") + failureMessage(e);
    }
    co_return std::nullopt;
}

QCoro::Task<DigestListResponse> DigestRepository::getDigests(const QObject *owner, int page)
{
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters = {{QStringLiteral("page"), QString::number(page)},
                                   {QStringLiteral("limit"), QString::number(historyPageSize)}};
        auto request = DioClient::instance().get(QStringLiteral("/digest/history"), options);
        const DioResponse response = co_await std::move(request);
        // An empty body passes and is read as an empty object; a list or plain text is refused, as
        // toObject would silently turn it into the same empty object.
        if (!response.data.isNull() && !response.data.isUndefined() && !response.data.isObject())
            throw JsonRecordError(QStringLiteral("DigestListResponse: the body is not a map"));
        const DigestListResponse list = DigestListResponse::fromJson(response.data.toObject());
        co_return list;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DigestRepository] Error fetching digests: ") + failureMessage(e);
    }
    // Reached only after an exception. The `failed` mark lets a caller tell this from a history
    // that is really empty.
    DigestListResponse failed;
    failed.pagination.page = page;
    failed.pagination.totalPages = 0;
    failed.failed = true;
    co_return failed;
}

QCoro::Task<std::optional<Digest>> DigestRepository::getDigest(const QObject *owner, QString id)
{
    try {
        const QString segment = segmentOf(id);
        auto request =
            DioClient::instance().get(QStringLiteral("/digest/") + segment, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        // An empty answer gives nothing and leaves no log line.
        if (response.data.isNull() || response.data.isUndefined())
            co_return std::nullopt;
        if (!response.data.isObject())
            throw JsonRecordError(QStringLiteral("Digest: the body is not a map"));
        const QJsonObject body = response.data.toObject();
        const QJsonValue data = body.value(QStringLiteral("data"));
        // The body itself is the record unless "data" holds something: {"data": {...}} is
        // unwrapped, {"data": null} is read as it stands.
        QJsonObject record = body;
        if (!data.isUndefined() && !data.isNull()) {
            if (!data.isObject())
                throw JsonRecordError(QStringLiteral("Digest: \"data\" is not a map"));
            record = data.toObject();
        }
        const Digest digest = Digest::fromJson(record);
        co_return digest;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DigestRepository] Error fetching digest ") + id + QStringLiteral(": ") +
                                  failureMessage(e);
    }
    co_return std::nullopt;
}

// Affects later generateAudio calls only, since the limit is read when the request is built.
void DigestRepository::setAudioTimeoutForTesting(std::chrono::milliseconds limit) { g_audioTimeoutForTesting = limit; }

QCoro::Task<std::optional<QJsonObject>> DigestRepository::generateAudio(const QObject *owner, QString id)
{
    try {
        const QString segment = segmentOf(id);
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        // An override of 50 ms gives 50 ms; zero or a negative value gives audioTimeout, 30000 ms.
        options.receiveTimeout = g_audioTimeoutForTesting.count() > 0 ? g_audioTimeoutForTesting : audioTimeout;
        const DioBody none;
        auto request =
            DioClient::instance().post(QStringLiteral("/digest/") + segment + QStringLiteral("/audio"), none, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!succeeded(body))
            co_return std::nullopt;
        const QJsonValue data = body.value(QStringLiteral("data"));
        // Unlike in getLatestDigest, missing "data" after a success is an error here and is
        // logged.
        if (!data.isObject())
            throw JsonRecordError(QStringLiteral("generateAudio: \"data\" is not a map"));
        const QJsonObject out = data.toObject();
        co_return out;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DigestRepository] Error generating audio for ") + id +
                                  QStringLiteral(": ") + failureMessage(e);
    }
    co_return std::nullopt;
}

} // namespace solmek
