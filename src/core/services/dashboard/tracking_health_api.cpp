/*
 * Sends the user's answer about a tracker to the server as one request per call, with both paths
 * built by the same helper so that an unusable id stops before the network.
 */
#include "services/dashboard/tracking_health_api.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

QString streamPath(const QString &id, const QString &rest = {})
{
    // The id is checked and turned into a segment here, while `rest` is appended as it stands, so
    // callers pass it with its leading slash.
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw std::invalid_argument("the tracker id cannot stand in a path");
    return QStringLiteral("/bios/input-streams/") + *segment + rest;
}

} // namespace

QCoro::Task<void> TrackingHealthApi::pause(QString trackerId)
{
    // Built before the request exists: an exception from here reaches whoever awaits the task, and
    // nothing has been sent.
    const QString path = streamPath(trackerId);
    const QJsonObject body{{QStringLiteral("status"), QStringLiteral("PAUSED")}};
    auto request = DioClient::instance().patch(path, DioBody(body), DioRequestOptions::forOwner(nullptr));
    const DioResponse answer = co_await std::move(request);
    Q_UNUSED(answer);
}

QCoro::Task<void> TrackingHealthApi::reportBroken(QString trackerId)
{
    const QString path = streamPath(trackerId, QStringLiteral("/report-broken"));
    auto request = DioClient::instance().post(path, DioBody(), DioRequestOptions::forOwner(nullptr));
    const DioResponse answer = co_await std::move(request);
    Q_UNUSED(answer);
}

} // namespace solmek
