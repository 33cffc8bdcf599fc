#pragma once

#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "services/http/record_requests.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class DioClient;
template <typename T>
class RecordFeed;

// The trackers' client on the API host: the news feeds ("/tracking/news/feeds") and the public
// accounts of five networks ("/tracking/<type>"), held by CoreServices. A tracked item stays the
// JSON object the server sent. Reads die with `owner`; writes belong to the session, and a
// confirmed removal is published on the feed under removalKey(type, id). Ids go out as one
// encoded segment; "", "." and ".." send nothing.
class TrackingService {
public:
    explicit TrackingService(DioClient &http, RecordFeed<QJsonObject> *feed = nullptr);

    // "news", "twitter", "youtube", "facebook", "instagram", "reddit".
    static const QStringList &types();
    // The collection path of `type`; std::invalid_argument "Unknown tracker type: <type>" for
    // any other.
    static QString endpoint(const QString &type);
    // The items of an older wrapped answer: "feeds" for news, "data" for twitter, none otherwise.
    // A list that is not an array, or an element that is not an object, throws.
    static QList<QJsonObject> extractItems(const QJsonObject &response, const QString &type);
    // The text form of "id", else of "_id", else "".
    static QString itemId(const QJsonObject &item);
    // "name", else "screen_name", else "title", else "feedName", else "this item".
    static QString itemName(const QJsonObject &item);
    // What the feed carries for a removed item.
    static QString removalKey(const QString &type, const QString &id) { return type + u'/' + id; }

    // GET the type's path with "page" and "limit": a paged "data" object, an older wrapped
    // object or a bare array, each read as the server sent it; anything else is an empty page.
    // An unknown type, a failed request or a part of the wrong JSON type throws (logged).
    QCoro::Task<PaginatedResponse<QJsonObject>> getTrackedItems(const QObject *owner, PaginationParams params,
                                                                QString type);
    // DELETE: news on the collection with {"id"}, youtube on path/id with {"id"}, the others on
    // path/id. A failed request throws as it came; an id that is not one segment throws before
    // anything is sent.
    QCoro::Task<void> deleteTrackedItem(QString id, QString type);
    // POST the type's body (news: "name", "url", "description"; the networks: their one address
    // key, the address trimmed). True for any 2xx; false on a failure (logged) and for an
    // unknown type, which sends nothing.
    QCoro::Task<bool> addTracker(QString type, QString name, QString url, QString description);

private:
    RecordRequests m_requests;
    RecordFeed<QJsonObject> *m_feed = nullptr;
};

} // namespace solmek
