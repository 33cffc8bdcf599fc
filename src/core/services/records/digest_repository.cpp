#include "services/records/digest_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>

#include <chrono>
#include <stdexcept>

namespace solmek {

namespace {

bool succeeded(const QJsonObject &body) { return body.value(QStringLiteral("success")) == QJsonValue(true); }

} // namespace

QCoro::Task<std::optional<Digest>> DigestRepository::getLatestDigest(const QObject *owner)
{
    try {
        auto request = DioClient::instance().get(QStringLiteral("/digest/latest"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        const QJsonValue data = body.value(QStringLiteral("data"));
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

QCoro::Task<std::optional<QJsonObject>> DigestRepository::generateAudio(const QObject *owner, QString id)
{
    try {
        const std::optional<QString> segment = entityIdPathSegment(id);
        if (!segment || id.trimmed().isEmpty())
            throw std::invalid_argument("not a digest id");
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.receiveTimeout = std::chrono::seconds(30);
        const DioBody none;
        auto request =
            DioClient::instance().post(QStringLiteral("/digest/") + *segment + QStringLiteral("/audio"), none, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!succeeded(body))
            co_return std::nullopt;
        const QJsonValue data = body.value(QStringLiteral("data"));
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
