/*
 * Loads the broadcast activity list, the pending requests and single broadcasts. Each load sends
 * its request through one helper, tests the envelope with isAccepted and then takes "data" out of
 * it; the two lists pass through readers that build a page. A refused envelope or a malformed page
 * count throws, while list entries of the wrong kind are dropped. Nothing is caught here, so
 * request failures and format errors reach the caller.
 */
#include "services/records/broadcast_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>

#include <cmath>

namespace solmek {

namespace {

const QString kActivityPath = QStringLiteral("/broadcast/activity");
const QString kRequestsPath = QStringLiteral("/broadcast/pending-actions");
const QString kSagaBase = QStringLiteral("/broadcast/saga/");

QString typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: return QStringLiteral("object");
    case QJsonValue::Array: return QStringLiteral("list");
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::Bool: return QStringLiteral("boolean");
    case QJsonValue::Null: return QStringLiteral("null");
    // Leaves the switch to share the "absent" text below. With no default label, a compiler can
    // warn about a kind that is not handled.
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("absent");
}

// The type name with its article: "an object", "a list".
QString withArticle(const QString &name)
{
    // The empty test must come first, since front() needs at least one character.
    const bool vowel = !name.isEmpty() && QStringLiteral("aeiou").contains(name.front());
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + name;
}

// Entries that are not objects are skipped without an error, so a page can hold fewer items than
// were received: [{}, null, 3] gives one.
QList<QJsonObject> objectsOf(const QJsonArray &list)
{
    QList<QJsonObject> out;
    out.reserve(list.size());
    for (const QJsonValue &entry : list) {
        if (entry.isObject())
            out.append(entry.toObject());
    }
    return out;
}

// The page count of a paged "data" object; absent or null is one page, anything but an
// integer fails the load.
int totalPagesOf(const QJsonObject &data)
{
    // A "pagination" of any kind other than an object also counts as one page; only a bad
    // "totalPages" inside it throws.
    const QJsonValue pagination = data.value(QLatin1String("pagination"));
    if (!pagination.isObject())
        return 1;
    const QJsonValue total = pagination.toObject().value(QLatin1String("totalPages"));
    if (total.isUndefined() || total.isNull())
        return 1;
    // JSON has no integer type of its own, so the value is compared with its floor: 3 and 3.0
    // pass, while 2.5 and the text "3" throw.
    const double value = total.toDouble(std::nan(""));
    if (!total.isDouble() || !std::isfinite(value) || std::floor(value) != value)
        throw BroadcastFormatError("the page count of a broadcast list is no integer");
    // Clamped before the cast because converting a double beyond the range of int is undefined:
    // 5e12 becomes 1000000000. Zero and negative counts pass through as they are.
    return int(qBound(-1.0e9, value, 1.0e9));
}

// The path and query are taken by value, so the coroutine owns them while it is suspended;
// references to a caller's temporaries could dangle by then.
QCoro::Task<DioResponse> getFrom(const QObject *owner, QString path, DioFields query)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.queryParameters = std::move(query);
    auto request = DioClient::instance().get(path, std::move(options));
    DioResponse response = co_await std::move(request);
    co_return response;
}

} // namespace

bool BroadcastService::isAccepted(const QJsonValue &body)
{
    if (!body.isObject())
        return false;
    const QJsonObject object = body.toObject();
    // Either form is enough, so {"status": "error", "success": true} is accepted. The comparison
    // includes the kind: the text "true" or the number 1 under "success" does not count.
    return object.value(QLatin1String("status")) == QJsonValue(QStringLiteral("success")) ||
           object.value(QLatin1String("success")) == QJsonValue(true);
}

BroadcastPage BroadcastService::readActivity(const QJsonValue &data)
{
    BroadcastPage page;
    // A "data" that is no object leaves the page at its defaults instead of failing the load.
    if (!data.isObject())
        return page;
    const QJsonObject object = data.toObject();
    page.items = objectsOf(object.value(QLatin1String("items")).toArray());
    page.totalPages = totalPagesOf(object);
    return page;
}

BroadcastPage BroadcastService::readRequests(const QJsonValue &data)
{
    BroadcastPage page;
    // Requests may also come as a bare list. It has no pagination to read, so `totalPages` keeps
    // its default.
    if (data.isArray()) {
        page.items = objectsOf(data.toArray());
        return page;
    }
    if (!data.isObject())
        return page;
    const QJsonObject object = data.toObject();
    page.items = objectsOf(object.value(QLatin1String("items")).toArray());
    page.totalPages = totalPagesOf(object);
    return page;
}

// Gives none when the id cannot be a single path segment, and leaves it to the caller to treat
// that as an error, as saga() does.
std::optional<QString> BroadcastService::sagaPath(const QString &sagaId)
{
    const std::optional<QString> segment = entityIdPathSegment(sagaId);
    if (!segment)
        return std::nullopt;
    return kSagaBase + *segment;
}

QCoro::Task<BroadcastPage> BroadcastService::activity(const QObject *owner, int page, QString status)
{
    DioFields query{{QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("limit"), QString::number(pageSize)}};
    // `allStatuses` stands for no filter, so the parameter is left out and not sent as a value.
    if (status != allStatuses)
        query.append({QStringLiteral("status"), status});
    auto request = getFrom(owner, kActivityPath, std::move(query));
    const DioResponse response = co_await std::move(request);
    // The shape and the count only: the items carry people's names and posts.
    qDebug().noquote() << QStringLiteral("[BroadcastActivity] Response type: ") + typeName(response.data);
    // Tested before "data" is read; otherwise a refused answer without "data" would look like an
    // empty list.
    if (!isAccepted(response.data))
        throw BroadcastFormatError("the broadcast activity answer is not accepted");
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    BroadcastPage out = readActivity(data);
    qDebug().noquote() << QStringLiteral("[BroadcastActivity] Extracted %1 items from %2 (page %3 of %4)")
                              .arg(out.items.size())
                              .arg(withArticle(typeName(data)))
                              .arg(page)
                              .arg(out.totalPages);
    co_return out;
}

QCoro::Task<BroadcastPage> BroadcastService::requests(const QObject *owner, int page)
{
    DioFields query{{QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("limit"), QString::number(pageSize)}};
    auto request = getFrom(owner, kRequestsPath, std::move(query));
    const DioResponse response = co_await std::move(request);
    if (!isAccepted(response.data))
        throw BroadcastFormatError("the broadcast requests answer is not accepted");
    BroadcastPage out = readRequests(response.data.toObject().value(QLatin1String("data")));
    co_return out;
}

QCoro::Task<std::optional<QJsonObject>> BroadcastService::saga(const QObject *owner, QString sagaId)
{
    const std::optional<QString> path = sagaPath(sagaId);
    // Thrown before any request goes out, and with a type of its own, so a caller can tell an
    // unusable id from an unusable answer.
    if (!path)
        throw std::invalid_argument("the broadcast id cannot stand in a path");
    auto request = getFrom(owner, *path, {});
    const DioResponse response = co_await std::move(request);
    if (!isAccepted(response.data))
        throw BroadcastFormatError("the broadcast answer is not accepted");
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    // Three outcomes: an object is returned, an absent or null "data" gives none, and any other
    // kind, such as a list, throws.
    std::optional<QJsonObject> out;
    if (data.isObject())
        out = data.toObject();
    else if (!data.isUndefined() && !data.isNull())
        throw BroadcastFormatError("the broadcast's data is no object");
    co_return out;
}

} // namespace solmek
