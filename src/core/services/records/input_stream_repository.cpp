/*
 * Lists input streams and changes their status or cadence over the shared HTTP client. Pausing,
 * resuming and archiving are patchStream with one fixed status, so the id check, the request, the
 * logging and the rule for success live in one place. listStreams logs a failure and rethrows it,
 * while patchStream turns it into false; only the log then tells a bad id from a failed request.
 */
#include "services/records/input_stream_repository.h"

#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace solmek {

namespace {

void log(const QString &line) { qDebug().noquote() << line; }

InputStreamListResult readList(const QJsonValue &answer)
{
    InputStreamListResult result;
    const QJsonObject body = answer.toObject();
    const QJsonValue data = body.value(QLatin1String("data"));
    if (body.value(QLatin1String("status")).toString() != u"ok" || !data.isObject())
        return result;
    // Entries that are not objects are left out, and a missing "items" reads as an empty list.
    for (const QJsonValue &item : data.toObject().value(QLatin1String("items")).toArray()) {
        if (item.isObject())
            result.rows.append(InputStreamRow::fromJson(item.toObject()));
    }
    // Without a total, the rows kept are counted: three items of which one is a string give 2. A
    // total that is given stands even when it exceeds the rows, as with 250 streams and a page of
    // 100. Any other type, the string "12" included, throws, and listStreams passes that on.
    const QJsonValue total = data.toObject().value(QLatin1String("total"));
    if (total.isUndefined() || total.isNull())
        result.total = int(result.rows.size());
    else if (total.isDouble())
        result.total = int(total.toDouble());
    else
        throw JsonRecordError(QStringLiteral("InputStreamListResult: \"total\" is not a number"));
    return result;
}

} // namespace

QCoro::Task<InputStreamListResult> InputStreamRepository::listStreams(const QObject *owner,
                                                                      std::optional<QString> provider)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    // The filter names two statuses and leaves out the archived one that archiveStream sets.
    options.queryParameters.append({QStringLiteral("status"), QStringLiteral("ACTIVE,PAUSED")});
    // One page: the page lists every stream at once and a workspace keeps far fewer.
    options.queryParameters.append({QStringLiteral("limit"), QStringLiteral("100")});
    options.queryParameters.append({QStringLiteral("offset"), QStringLiteral("0")});
    // An empty provider counts as none, so no blank filter is sent.
    if (provider && !provider->isEmpty())
        options.queryParameters.append({QStringLiteral("provider"), *provider});
    try {
        auto request = DioClient::instance().get(QStringLiteral("/bios/input-streams"), options);
        const DioResponse response = co_await std::move(request);
        co_return readList(response.data);
    } catch (const std::exception &e) {
        log(QStringLiteral("[InputStreamRepository] list failed: ") + failureMessage(e));
        throw;
    }
}

QCoro::Task<bool> InputStreamRepository::patchStream(QString id, std::optional<InputStreamRowStatus> status,
                                                     std::optional<int> cadenceMinutes)
{
    // Tested before the id, so a call without changes is true even for an id that could not stand
    // in a path.
    if (!status && !cadenceMinutes)
        co_return true;
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment) {
        log(QStringLiteral("[InputStreamRepository] patch ") + id + QStringLiteral(" failed: invalid stream id"));
        co_return false;
    }
    // The body is written as text to keep the keys in the order of insertion, "status" first; a
    // QJsonObject would sort them and put "cadenceMinutes" ahead. A value that was not given
    // leaves its key out, so the body never carries a null for it.
    OrderedJson json = OrderedJson::object();
    if (status)
        json.insert(QStringLiteral("status"), toWire(*status));
    if (cadenceMinutes)
        json.insert(QStringLiteral("cadenceMinutes"), *cadenceMinutes);
    const DioBody body = DioBody::text(QString::fromUtf8(json.toByteArray()), QStringLiteral("application/json"));
    // No owner: the change goes on when the page that asked for it is closed.
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        auto request = DioClient::instance().patch(QStringLiteral("/bios/input-streams/") + *segment, body, options);
        const DioResponse response = co_await std::move(request);
        // A 204 without a body is as much a success as a 200.
        co_return response.statusCode >= 200 && response.statusCode <= 299;
    } catch (const std::exception &e) {
        log(QStringLiteral("[InputStreamRepository] patch ") + id + QStringLiteral(" failed: ") + failureMessage(e));
    }
    co_return false;
}

// The cadence is left unset, so the body holds the status alone.
QCoro::Task<bool> InputStreamRepository::pauseStream(QString id)
{
    auto request = patchStream(std::move(id), InputStreamRowStatus::paused);
    const bool done = co_await std::move(request);
    co_return done;
}

QCoro::Task<bool> InputStreamRepository::resumeStream(QString id)
{
    auto request = patchStream(std::move(id), InputStreamRowStatus::active);
    const bool done = co_await std::move(request);
    co_return done;
}

// Passes on patchStream's answer, so false also covers an id that cannot stand in a path.
QCoro::Task<bool> InputStreamRepository::archiveStream(QString id)
{
    auto request = patchStream(std::move(id), InputStreamRowStatus::archived);
    const bool done = co_await std::move(request);
    co_return done;
}

} // namespace solmek
