#include "services/records/tracking_service.h"

#include "app/record_feeds.h"
#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("TrackingService");

void debugLine(const QString &text) { qDebug().noquote() << QStringLiteral("[TrackingService] ") + text; }

// The run-time kind of a JSON value, as the debug lines name it.
QString kindOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: return QStringLiteral("object");
    case QJsonValue::Array: return QStringLiteral("array");
    case QJsonValue::String: return QStringLiteral("string");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::Bool: return QStringLiteral("bool");
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("undefined");
}

QString compact(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("null");
}

// Every element of `array` as an item; one that is not an object fails the read.
QList<QJsonObject> itemsOf(const QJsonArray &array)
{
    QList<QJsonObject> items;
    items.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            throw JsonRecordError(QStringLiteral("tracked item is not an object: ") + kindOf(element));
        items.append(element.toObject());
    }
    return items;
}

// The items under `key`: none when absent or null, an array's elements, else a failure.
QList<QJsonObject> listUnder(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonRecordError(QStringLiteral("\"") + key + QStringLiteral("\" is not a list: ") + kindOf(value));
    return itemsOf(value.toArray());
}

// Everything in one page: page and limit as asked, nothing before or after it.
PaginatedResponse<QJsonObject> onePage(QList<QJsonObject> items, const PaginationParams &params)
{
    PaginatedResponse<QJsonObject> page;
    page.items = std::move(items);
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    page.pagination.total = int(page.items.size());
    page.pagination.totalPages = 1;
    page.pagination.hasNext = false;
    page.pagination.hasPrevious = false;
    return page;
}

PaginatedResponse<QJsonObject> pagedFrom(const QJsonObject &data)
{
    debugLine(QStringLiteral("Processing paginated response"));
    debugLine(QStringLiteral("Data keys: ") + data.keys().join(QStringLiteral(", ")));
    const auto yesNo = [&](const char *key) {
        return data.contains(QLatin1String(key)) ? QStringLiteral("true") : QStringLiteral("false");
    };
    debugLine(QStringLiteral("Has items: ") + yesNo("items") + QStringLiteral(", has pagination: ") +
              yesNo("pagination"));
    const QJsonValue items = data.value(QLatin1String("items"));
    const QJsonArray array = items.toArray();
    debugLine(QStringLiteral("Items type: ") + kindOf(items) + QStringLiteral(", count: ") +
              QString::number(items.isArray() ? array.size() : 0));
    if (items.isArray() && !array.isEmpty())
        debugLine(QStringLiteral("First item: ") + compact(array.first()));
    const QJsonValue pagination = data.value(QLatin1String("pagination"));
    debugLine(QStringLiteral("Pagination: ") + compact(pagination));

    QList<QJsonObject> read = listUnder(data, QStringLiteral("items"));
    if (!pagination.isUndefined() && !pagination.isNull() && !pagination.isObject())
        throw JsonRecordError(QStringLiteral("\"pagination\" is not a map: ") + kindOf(pagination));
    PaginatedResponse<QJsonObject> page =
        PaginatedResponse<QJsonObject>::fromJson(data, [](const QJsonValue &item) { return item.toObject(); });
    page.items = std::move(read);
    return page;
}

PaginatedResponse<QJsonObject> readShape(const QJsonValue &body, const QString &type, const PaginationParams &params)
{
    if (body.isObject()) {
        const QJsonObject object = body.toObject();
        const QJsonValue data = object.value(QLatin1String("data"));
        if (data.isObject())
            return pagedFrom(data.toObject());
        debugLine(QStringLiteral("Processing legacy wrapped response"));
        return onePage(TrackingService::extractItems(object, type), params);
    }
    if (body.isArray()) {
        debugLine(QStringLiteral("Processing legacy list response"));
        return onePage(itemsOf(body.toArray()), params);
    }
    debugLine(QStringLiteral("No valid tracking data found"));
    PaginatedResponse<QJsonObject> empty = onePage({}, params);
    empty.pagination.totalPages = 0;
    return empty;
}

// One encoded segment; a blank id or a dot segment is refused before anything is sent.
QString segmentOf(const QString &id)
{
    const std::optional<QString> segment = id.trimmed().isEmpty() ? std::nullopt : entityIdPathSegment(id);
    if (!segment)
        throw std::invalid_argument("Invalid tracker id: \"" + id.toStdString() + '"');
    return *segment;
}

DioBody jsonBody(const OrderedJson &body)
{
    return DioBody::bytes(body.toByteArray(), QStringLiteral("application/json"));
}

} // namespace

TrackingService::TrackingService(DioClient &http, RecordFeed<QJsonObject> *feed) : m_requests(http, kTag), m_feed(feed)
{
}

const QStringList &TrackingService::types()
{
    static const QStringList all{QStringLiteral("news"),     QStringLiteral("twitter"),   QStringLiteral("youtube"),
                                 QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("reddit")};
    return all;
}

QString TrackingService::endpoint(const QString &type)
{
    if (type == u"news")
        return QStringLiteral("/tracking/news/feeds");
    if (types().contains(type))
        return QStringLiteral("/tracking/") + type;
    throw std::invalid_argument(QStringLiteral("Unknown tracker type: %1").arg(type).toStdString());
}

QList<QJsonObject> TrackingService::extractItems(const QJsonObject &response, const QString &type)
{
    if (type == u"news")
        return listUnder(response, QStringLiteral("feeds"));
    if (type == u"twitter")
        return listUnder(response, QStringLiteral("data"));
    return {};
}

QString TrackingService::itemId(const QJsonObject &item)
{
    for (const char *key : {"id", "_id"}) {
        const QJsonValue value = item.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        return compact(value);
    }
    return {};
}

QString TrackingService::itemName(const QJsonObject &item)
{
    for (const char *key : {"name", "screen_name", "title", "feedName"}) {
        const QJsonValue value = item.value(QLatin1String(key));
        if (value.isString())
            return value.toString();
        if (!value.isUndefined() && !value.isNull())
            return compact(value);
    }
    return QStringLiteral("this item");
}

QCoro::Task<PaginatedResponse<QJsonObject>> TrackingService::getTrackedItems(const QObject *owner,
                                                                             PaginationParams params, QString type)
{
    debugLine(QStringLiteral("Getting ") + type + QStringLiteral(" items: page=") + QString::number(params.page) +
              QStringLiteral(", limit=") + QString::number(params.limit));
    try {
        DioRequestOptions options = RecordRequests::read(owner, endpoint(type));
        const QMap<QString, QString> query = params.toQueryParams();
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            options.queryParameters.append({it.key(), it.value()});
        auto request = m_requests.http().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        debugLine(QStringLiteral("Response type: ") + kindOf(response.data));
        debugLine(QStringLiteral("🔍 RAW RESPONSE: ") + compact(response.data));
        try {
            PaginatedResponse<QJsonObject> page = readShape(response.data, type, params);
            co_return page;
        } catch (const std::exception &error) {
            debugLine(QStringLiteral("Error parsing tracked items: ") + failureMessage(error));
            // No stack to show in a release build: the step that failed stands for it.
            debugLine(QStringLiteral("Stack trace: TrackingService::getTrackedItems(") + type +
                      QStringLiteral(") reading a ") + kindOf(response.data) + QStringLiteral(" body"));
            throw;
        }
    } catch (const std::exception &error) {
        debugLine(QStringLiteral("Failed to fetch tracked items: ") + failureMessage(error));
        throw;
    }
}

QCoro::Task<void> TrackingService::deleteTrackedItem(QString id, QString type)
{
    debugLine(QStringLiteral("Deleting ") + type + QStringLiteral(" item: ") + id);
    const QString path = endpoint(type);
    const QString segment = segmentOf(id);
    OrderedJson withId = OrderedJson::object();
    withId.insert(QStringLiteral("id"), id);
    DioRequestOptions options;
    if (type == u"news")
        options = RecordRequests::write(QStringLiteral("DELETE"), path, jsonBody(withId));
    else if (type == u"youtube")
        options = RecordRequests::write(QStringLiteral("DELETE"), path + u'/' + segment, jsonBody(withId));
    else
        options = RecordRequests::write(QStringLiteral("DELETE"), path + u'/' + segment);
    auto request = m_requests.http().fetch(std::move(options));
    co_await std::move(request);
    debugLine(QStringLiteral("Successfully deleted ") + type + QStringLiteral(" item: ") + id);
    if (m_feed)
        m_feed->publishRemoved(removalKey(type, id));
}

QCoro::Task<bool> TrackingService::addTracker(QString type, QString name, QString url, QString description)
{
    static const QList<QPair<QString, QString>> addressKeys{
        {QStringLiteral("twitter"), QStringLiteral("username")},
        {QStringLiteral("youtube"), QStringLiteral("channelUrl")},
        {QStringLiteral("facebook"), QStringLiteral("pageUrl")},
        {QStringLiteral("instagram"), QStringLiteral("username")},
        {QStringLiteral("reddit"), QStringLiteral("communityUrl")},
    };
    if (!types().contains(type)) {
        debugLine(QStringLiteral("Failed to add tracker: Unknown tracker type: ") + type);
        co_return false;
    }
    OrderedJson body = OrderedJson::object();
    if (type == u"news") {
        body.insert(QStringLiteral("name"), name.trimmed())
            .insert(QStringLiteral("url"), url.trimmed())
            .insert(QStringLiteral("description"), description.trimmed());
    } else {
        for (const auto &[kind, key] : addressKeys) {
            if (kind == type)
                body.insert(key, url.trimmed());
        }
    }
    auto request =
        m_requests.sendAccepted(RecordRequests::write(QStringLiteral("POST"), endpoint(type), jsonBody(body)),
                                QStringLiteral("Failed to add tracker"), [](const DioResponse &) { return true; });
    const bool added = co_await std::move(request);
    co_return added;
}

} // namespace solmek
