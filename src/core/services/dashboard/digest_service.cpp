/*
 * Names the brief that is current at a given moment and asks the api host for the address of a
 * digest's audio. The local hour picks a type, and that type is the key into one static table that
 * supplies the display name. For audio, the id must first become a single path segment; only then
 * is the POST sent, and its answer is checked level by level down to the address's scheme before
 * the caller gets it.
 */
#include "services/dashboard/digest_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_request_options.h"
#include "services/http/dio_response.h"
#include "utils/link_classifier.h"

#include <QJsonObject>
#include <QObject>

#include <stdexcept>

namespace solmek {

QString DigestService::getCurrentDigestType(const QDateTime &now)
{
    // The conversion comes first, so a UTC `now` gives the same brief as the local time it stands
    // for. Only whole hours count: 09:59 has hour 9 and is still EARLY_MORNING, 10:00 is
    // LATE_MORNING.
    const int hour = now.toLocalTime().time().hour();
    if (hour >= 6 && hour <= 9)
        return QStringLiteral("EARLY_MORNING");
    if (hour >= 10 && hour <= 13)
        return QStringLiteral("LATE_MORNING");
    if (hour >= 14 && hour <= 19)
        return QStringLiteral("AFTERNOON");
    // Covers 20 to 23 and also 0 to 5: at 03:00 the evening brief of the day before is still the
    // current one.
    return QStringLiteral("EVENING");
}

const QList<DigestService::BriefType> &DigestService::briefTypes()
{
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // callers. The windows of the last three overlap, as each starts at 06:00.
    static const QList<BriefType> types{
        {QStringLiteral("EARLY_MORNING"), QStringLiteral("Early Morning Brief"), QStringLiteral("20:00"),
         QStringLiteral("06:00"), true,
         QStringLiteral("Your overnight update covering events from 8PM yesterday to 6AM today")},
        {QStringLiteral("LATE_MORNING"), QStringLiteral("Late Morning Brief"), QStringLiteral("06:00"),
         QStringLiteral("10:00"), false, QStringLiteral("Your morning catchup from 6AM to 10AM")},
        {QStringLiteral("AFTERNOON"), QStringLiteral("Afternoon Brief"), QStringLiteral("06:00"),
         QStringLiteral("14:00"), false, QStringLiteral("Your midday summary from 6AM to 2PM")},
        {QStringLiteral("EVENING"), QStringLiteral("Evening Brief"), QStringLiteral("06:00"), QStringLiteral("20:00"),
         false, QStringLiteral("Your daily wrap-up from 6AM to 8PM")}};
    return types;
}

QString DigestService::digestName(const QString &digestType)
{
    for (const BriefType &brief : briefTypes()) {
        if (brief.type == digestType)
            return brief.name;
    }
    return QStringLiteral("Daily Brief");
}

QString DigestService::getCurrentDigestName(const QDateTime &now) { return digestName(getCurrentDigestType(now)); }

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
    // toObject() yields an empty object for any other JSON type, so a missing or misshapen level
    // ends as an undefined value that the next check turns into an exception.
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
