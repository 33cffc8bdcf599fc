/*
 * Holds lists of news feeds and social trackers in memory and answers requests to read, add and
 * delete them. The lists sit in one TrackingStore, keyed by type and shared by the handlers, so an
 * added item appears in the next read and a deleted one is gone. The reads differ in shape from
 * type to type, while the adds and deletes of the social networks are registered in loops over one
 * small table. Additions go to the front of a list, so they show on its first page.
 */
#include "tracking_routes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

struct TrackingStore {
    QHash<QString, QList<QJsonObject>> items; // by type
    // One counter for all types, so new ids are unique across them: a feed added first is
    // "feed-new-1" and a tracker added next is "twitter-new-2".
    int nextId = 1;

    // Removes the first item with this id and tells whether there was one, which the handlers turn
    // into success or 404. An unknown type gets an empty list through operator[] and so returns
    // false.
    bool remove(const QString &type, const QString &id)
    {
        QList<QJsonObject> &list = items[type];
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).value(u"id"_s).toString() == id) {
                list.removeAt(i);
                return true;
            }
        }
        return false;
    }
};

FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

QJsonArray arrayOf(const QList<QJsonObject> &items)
{
    QJsonArray out;
    for (const QJsonObject &item : items)
        out.append(item);
    return out;
}

// The page asked for, in the paged form.
FakeResponse paged(const QList<QJsonObject> &items, const FakeRequest &r, bool withPagination = true)
{
    // Text that is not a number converts to 0, which is raised to page 1, as are negative values.
    const int page = qMax(1, r.queryValue(u"page"_s).toInt());
    // An empty limit means 20, but text that is not a number becomes 0 and is raised to 1; "500"
    // is cut to 100. The limit is thus never 0, which the division below needs.
    const int limit = qBound(1, r.queryValue(u"limit"_s).isEmpty() ? 20 : r.queryValue(u"limit"_s).toInt(), 100);
    const int total = int(items.size());
    // Rounds up: 45 items at 20 a page give (45 + 19) / 20 = 3 pages. An empty list still counts
    // as one page.
    const int pages = qMax(1, (total + limit - 1) / limit);
    // Page 3 of those 45 takes mid(40, 20) and gets the last 5. A page past the end gives an empty
    // list, not an error.
    QJsonObject data{{u"items"_s, arrayOf(items.mid((page - 1) * limit, limit))}};
    // Without this block the items are still cut to the limit, but the answer does not say that
    // there are more.
    if (withPagination) {
        data.insert(u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                 {u"limit"_s, limit},
                                                 {u"total"_s, total},
                                                 {u"totalPages"_s, pages},
                                                 {u"hasNext"_s, page < pages},
                                                 {u"hasPrevious"_s, page > 1}});
    }
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// 45 feeds are 5 outlets times 9 topics. As 5 and 9 have no common factor, each pairing comes up
// exactly once, and at the default limit they fill two pages and a part of a third.
QList<QJsonObject> newsSeeds()
{
    const char *outlets[] = {"Harbour Gazette", "Valley Courier", "Market Street Times", "Baker's Weekly",
                             "Coastline Daily"};
    const char *topics[] = {"Food and drink", "Local business", "Retail",  "Events", "City council",
                            "Weather",        "Markets",        "Tourism", "Jobs"};
    // Indexed like the outlets, so a language belongs to an outlet. The empty one leaves
    // "feedLanguage" out for the fifth.
    const char *languages[] = {"en", "en", "es", "fr", ""};
    QList<QJsonObject> out;
    for (int i = 0; i < 45; ++i) {
        const QString outlet = QString::fromUtf8(outlets[i % 5]);
        const QString topic = QString::fromUtf8(topics[i % 9]);
        // The number i + 1 makes both the id and the address unique. Every fourth feed is "atom",
        // starting with "feed-4".
        QJsonObject feed{{u"id"_s, u"feed-%1"_s.arg(i + 1)},
                         {u"feedName"_s, outlet + u" — "_s + topic},
                         {u"feedUrl"_s, u"https://news.example.com/%1/%2/rss.xml"_s.arg(i % 5).arg(i + 1)},
                         {u"feedType"_s, i % 4 == 3 ? u"atom"_s : u"rss"_s}};
        if (*languages[i % 5])
            feed.insert(u"feedLanguage"_s, QString::fromUtf8(languages[i % 5]));
        out.append(feed);
    }
    return out;
}

// Each network names its fields its own way, such as "followers_count", "subscriberCount",
// "followerCount" and "followers". Some seeds lack optional fields: "tw-2" has no name or follower
// count, "fb-2" no description. A type without a branch, here "reddit", gets an empty list.
QList<QJsonObject> socialSeeds(const QString &type)
{
    if (type == u"twitter") {
        return {
            QJsonObject{{u"id"_s, u"tw-1"_s},
                        {u"name"_s, u"Harbour Bakery"_s},
                        {u"screen_name"_s, u"harbourbakery"_s},
                        {u"description"_s, u"Fresh bread on the quay since 1998."_s},
                        {u"followers_count"_s, 4210}},
            QJsonObject{{u"id"_s, u"tw-2"_s},
                        {u"screen_name"_s, u"crumbandco"_s},
                        {u"description"_s, u"Pastries, coffee and the odd opinion."_s}},
        };
    }
    if (type == u"youtube") {
        return {
            QJsonObject{{u"id"_s, u"yt-1"_s},
                        {u"title"_s, u"Baking at Dawn"_s},
                        {u"subscriberCount"_s, 18400},
                        {u"description"_s, u"Weekly videos from a working bakery."_s},
                        {u"channelUrl"_s, u"https://www.youtube.com/@bakingatdawn"_s}},
        };
    }
    if (type == u"facebook") {
        return {
            QJsonObject{{u"id"_s, u"fb-1"_s},
                        {u"name"_s, u"Valley Farmers Market"_s},
                        {u"followerCount"_s, 2300},
                        {u"description"_s, u"Every Saturday, rain or shine."_s},
                        {u"url"_s, u"https://www.facebook.com/valleyfarmersmarket"_s}},
            QJsonObject{{u"id"_s, u"fb-2"_s},
                        {u"name"_s, u"Market Street Traders"_s},
                        {u"followerCount"_s, 870},
                        {u"url"_s, u"https://www.facebook.com/marketstreettraders"_s}},
        };
    }
    if (type == u"instagram") {
        return {
            QJsonObject{{u"id"_s, u"ig-1"_s},
                        {u"username"_s, u"crumb.and.co"_s},
                        {u"name"_s, u"Crumb & Co"_s},
                        {u"bio"_s, u"Sourdough, slowly."_s},
                        {u"followers"_s, 15200}},
            QJsonObject{{u"id"_s, u"ig-2"_s}, {u"username"_s, u"harbour.eats"_s}, {u"followers"_s, 940}},
        };
    }
    return {};
}

// The name a social tracker gets from its address: the last path segment, "@" and "r/" kept.
QString nameFromAddress(const QString &address)
{
    QString path = address.trimmed();
    // Trailing slashes go first, or the last segment would be empty: an address ending in
    // "/r/baking/" gives "baking". The loop also ends when nothing but slashes was sent, leaving
    // an empty name.
    while (path.endsWith(u'/'))
        path.chop(1);
    const int slash = int(path.lastIndexOf(u'/'));
    // With no slash the whole text is the name, so "@crumb" stays "@crumb".
    return slash >= 0 ? path.mid(slash + 1) : path;
}

} // namespace

void installTrackingRoutes(FakeBackend &backend)
{
    // Shared by the handlers, which outlive this call.
    auto store = std::make_shared<TrackingStore>();
    store->items.insert(u"news"_s, newsSeeds());
    for (const QString &type : {u"twitter"_s, u"youtube"_s, u"facebook"_s, u"instagram"_s, u"reddit"_s})
        store->items.insert(type, socialSeeds(type));

    // The reads, one shape a type.
    backend.on(u"GET"_s, u"/tracking/news/feeds"_s,
               [store](const FakeRequest &r) { return paged(store->items.value(u"news"_s), r); });
    // Not paged: the whole list under "data", with no "status" key.
    backend.on(u"GET"_s, u"/tracking/twitter"_s, [store](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"data"_s, arrayOf(store->items.value(u"twitter"_s))}});
    });
    backend.on(u"GET"_s, u"/tracking/youtube"_s,
               [store](const FakeRequest &r) { return paged(store->items.value(u"youtube"_s), r); });
    // A bare array, without any envelope.
    backend.on(u"GET"_s, u"/tracking/facebook"_s,
               [store](const FakeRequest &) { return FakeResponse::json(arrayOf(store->items.value(u"facebook"_s))); });
    // Cut to a page like the others, but `false` leaves out the "pagination" object.
    backend.on(u"GET"_s, u"/tracking/instagram"_s,
               [store](const FakeRequest &r) { return paged(store->items.value(u"instagram"_s), r, false); });
    backend.on(u"GET"_s, u"/tracking/reddit"_s,
               [store](const FakeRequest &r) { return paged(store->items.value(u"reddit"_s), r); });

    // The adds: the news form's three keys, each network's one address key.
    backend.on(u"POST"_s, u"/tracking/news/feeds"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString url = body.value(u"url"_s).toString().trimmed();
        // Refused before the counter moves, so a failed add uses up no id.
        if (url.isEmpty())
            return failure(400, u"url is required"_s);
        // The body's "name" and "url" are stored under the keys the seeds use, so that old and new
        // feeds read alike. The type is always "rss", whatever the address.
        QJsonObject feed{{u"id"_s, u"feed-new-%1"_s.arg(store->nextId++)},
                         {u"feedName"_s, body.value(u"name"_s).toString()},
                         {u"feedUrl"_s, url},
                         {u"feedType"_s, u"rss"_s}};
        if (const QString description = body.value(u"description"_s).toString(); !description.isEmpty())
            feed.insert(u"description"_s, description);
        store->items[u"news"_s].prepend(feed);
        return FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, feed}});
    });
    // `type` is both the path segment and the key in the store, `key` is the body field that holds
    // the address, and `nameKey` is the field in which this network's items carry their name.
    struct Network {
        QString type;
        QString key;
        QString nameKey;
    };
    const QList<Network> networks{{u"twitter"_s, u"username"_s, u"screen_name"_s},
                                  {u"youtube"_s, u"channelUrl"_s, u"title"_s},
                                  {u"facebook"_s, u"pageUrl"_s, u"name"_s},
                                  {u"instagram"_s, u"username"_s, u"username"_s},
                                  {u"reddit"_s, u"communityUrl"_s, u"name"_s}};
    for (const Network &n : networks) {
        // `n` is captured by value because `networks` is a local that is gone by the time a
        // request comes in.
        backend.on(u"POST"_s, u"/tracking/"_s + n.type, [store, n](const FakeRequest &r) {
            // Every Facebook add fails before the body is read, so that list can only shrink from
            // its seeds.
            if (n.type == u"facebook")
                return failure(503, u"Facebook pages cannot be tracked right now"_s);
            const QString address = r.jsonObject().value(n.key).toString().trimmed();
            if (address.isEmpty())
                return failure(400, n.key + u" is required"_s);
            // Where the address came in as "username" it is stored as "url", because an Instagram
            // item already uses "username" for its name and the two would collide. The other
            // networks keep their own key, such as "channelUrl".
            QJsonObject item{{u"id"_s, u"%1-new-%2"_s.arg(n.type).arg(store->nextId++)},
                             {n.nameKey, nameFromAddress(address)},
                             {n.key == u"username" ? u"url"_s : n.key, address}};
            store->items[n.type].prepend(item);
            return FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, item}});
        });
    }

    // The deletes: news by the body's id on the collection, the others by the path's.
    backend.on(u"DELETE"_s, u"/tracking/news/feeds"_s, [store](const FakeRequest &r) {
        // A body without an id gives an empty string, which matches no item, so it ends in the
        // same 404.
        if (!store->remove(u"news"_s, r.jsonObject().value(u"id"_s).toString()))
            return failure(404, u"Feed not found"_s);
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
    // Facebook is included here, so its seeds can be deleted although adding is refused.
    for (const Network &n : networks) {
        backend.on(u"DELETE"_s, u"/tracking/"_s + n.type + u"/:id"_s, [store, n](const FakeRequest &r) {
            if (!store->remove(n.type, r.param(u"id"_s)))
                return failure(404, u"Tracker not found"_s);
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        });
    }
}

} // namespace solmek::test
