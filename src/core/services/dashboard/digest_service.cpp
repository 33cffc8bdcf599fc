#include "services/dashboard/digest_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"
#include "utils/link_classifier.h"

#include <QJsonObject>
#include <QObject>

#include <stdexcept>

namespace solmek {

std::optional<QString> DigestService::audioPath(const QString &digestId)
{
    const std::optional<QString> segment = entityIdPathSegment(digestId);
    if (!segment)
        return std::nullopt;
    return QStringLiteral("/digest/") + *segment + QStringLiteral("/audio");
}

QCoro::Task<QUrl> DigestService::fetchAudioUrl(QString digestId, const QObject *owner)
{
    const std::optional<QString> path = audioPath(digestId);
    if (!path)
        throw std::runtime_error("Not a digest id");
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    const DioBody none;
    auto fetch = DioClient::instance().post(*path, none, options);
    const DioResponse answer = co_await std::move(fetch);
    const QJsonValue url =
        answer.data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("audioUrl"));
    if (!url.isString() || url.toString().isEmpty())
        throw std::runtime_error("No audioUrl in response");
    const QUrl address(url.toString());
    const QString scheme = address.scheme().toLower();
    // The player fetches the address on its own, without the session's token.
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw std::runtime_error("The audio address is not http(s)");
    co_return address;
}

} // namespace solmek
