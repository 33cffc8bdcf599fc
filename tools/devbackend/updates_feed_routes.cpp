/*
 * Builds seven feeds of made-up posts once, at installation, and serves them from memory. The
 * items follow from their index by remainder rules, so optional keys come and go in a fixed
 * pattern and only the times depend on when the run began. Both routes share one store: the feed
 * lists are filtered and paged, and an index by id answers single posts. The index is filled last
 * because it is made from the finished lists.
 */
#include "updates_feed_routes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace solmek::test {

namespace {

constexpr int kItemsPerFeed = 65;
constexpr int kDays = 10;

struct FeedKind {
    const char *feed;
    const char *platform; // the item's own platform key; empty: none (the client tags it)
    const char *source;
    const char *subject;
};

// The order matters for the mixed feed, which walks this table in turn. The feed name is both the
// route's type and the prefix of the item ids.
const FeedKind kKinds[] = {
    {"news", "", "City Ledger", "Council budget vote"},
    {"twitter", "twitter", "@harbourdesk", "Mention of your launch"},
    {"youtube", "youtube", "Market Walk TV", "Review of the new menu"},
    {"instagram", "instagram", "@weekendeats", "Story tagging your shop"},
    {"reddit", "reddit", "r/localfood", "Thread about delivery times"},
    {"facebook", "facebook", "Neighbourhood Group", "Post about opening hours"},
};

const char *kReasons[] = {
    "It names you directly and is drawing replies.",
    "A competitor is mentioned next to you.",
    "It touches a goal you set this month.",
    "Customers in your area are discussing it.",
};

// Makes item n of a feed, counting from 0, while the id and title count from 1: item 0 of "news"
// is "news-1". The index alone decides which optional keys it carries.
QJsonObject item(const FeedKind &kind, const QString &feed, int n, const QDateTime &now)
{
    // Ten days, newest first: about six or seven items a day.
    const QDateTime at = now.addSecs(-qint64(n) * (qint64(kDays) * 24 * 3600 / kItemsPerFeed) - 600);
    // Every fifth item from n = 0 is a LINK, and n = 3, 10, 17 and so on have an empty url, so a
    // client meets posts with nothing to open.
    QJsonObject o{
        {QStringLiteral("id"), feed + QLatin1Char('-') + QString::number(n + 1)},
        {QStringLiteral("title"), QString::fromLatin1(kind.subject) + QStringLiteral(" #") + QString::number(n + 1)},
        {QStringLiteral("story"),
         QStringLiteral("%1 published an update that concerns you: %2. Here is the short version of what was said "
                        "and who is reacting to it.")
             .arg(QLatin1String(kind.source), QString::fromLatin1(kind.subject).toLower())},
        {QStringLiteral("publishedAt"), at.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("contentType"), n % 5 == 0 ? QStringLiteral("LINK") : QStringLiteral("TEXT")},
        {QStringLiteral("url"),
         n % 7 == 3 ? QString() : QStringLiteral("https://example.org/%1/%2").arg(feed).arg(n + 1)},
        {QStringLiteral("source"), QString::fromLatin1(kind.source)},
        {QStringLiteral("isFresh"), n < 5},
    };
    // Items 5, 11, 17 and so on carry neither score nor reason. The other scores stay between 4.0
    // and 9.9 and jump about instead of following the age: n = 1 gives 4.7, n = 8 gives 9.6 and n
    // = 10 gives 5.0.
    if (n % 6 != 5) {
        o.insert(QStringLiteral("relevanceScore"), 4.0 + double((n * 7) % 60) / 10.0);
        o.insert(QStringLiteral("relevanceReason"), QString::fromLatin1(kReasons[n % 4]));
    }
    if (*kind.platform)
        o.insert(QStringLiteral("platform"), QString::fromLatin1(kind.platform));
    // Items 1, 5, 9 and so on have engagement; n = 9 gives 21 likes and 0 shares, so a zero count
    // occurs too.
    if (n % 4 == 1)
        o.insert(QStringLiteral("engagement"),
                 QJsonObject{{QStringLiteral("likes"), 12 + n}, {QStringLiteral("shares"), n % 9}});
    return o;
}

// The same items held twice: in feed order for paging and by id for single lookups. Nothing
// changes them after makeStore returns.
struct FeedStore {
    QHash<QString, QList<QJsonObject>> feeds;
    QHash<QString, QJsonObject> byId;
};

std::shared_ptr<FeedStore> makeStore()
{
    auto store = std::make_shared<FeedStore>();
    // One clock reading for all items keeps their spacing exact: 864000 seconds over 65 items is
    // 13292 seconds each. The newest is 10 minutes old and the oldest just under ten days.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const FeedKind &kind : kKinds) {
        const QString feed = QLatin1String(kind.feed);
        for (int n = 0; n < kItemsPerFeed; ++n)
            store->feeds[feed].append(item(kind, feed, n, now));
    }
    // "all" mixes the six, each item its own.
    for (int n = 0; n < kItemsPerFeed; ++n) {
        // Items 0 to 5 take the six kinds in turn and item 6 is news again. Their ids start with
        // "all-", so they do not overwrite those of the single feeds in the index.
        const FeedKind &kind = kKinds[n % std::size(kKinds)];
        QJsonObject o = item(kind, QStringLiteral("all"), n, now);
        // In the mixed feed the client cannot tell a news item by the feed it asked for, so here
        // it gets the key it lacks in its own feed.
        if (!*kind.platform)
            o.insert(QStringLiteral("platform"), QStringLiteral("news"));
        store->feeds[QStringLiteral("all")].append(o);
    }
    for (const QList<QJsonObject> &list : std::as_const(store->feeds)) {
        for (const QJsonObject &o : list)
            store->byId.insert(o.value(QStringLiteral("id")).toString(), o);
    }
    return store;
}

} // namespace

void installUpdatesFeedRoutes(FakeBackend &backend)
{
    auto store = makeStore();
    backend.on(QStringLiteral("GET"), QStringLiteral("/content/post/*"), [store](const FakeRequest &r) {
        const auto found = store->byId.constFind(r.param(QStringLiteral("*")));
        if (found == store->byId.constEnd())
            return FakeResponse::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Post not found")}});
        return FakeResponse::json(*found);
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/content/:type"), [store](const FakeRequest &r) {
        const auto feed = store->feeds.constFind(r.param(QStringLiteral("type")));
        if (feed == store->feeds.constEnd())
            return FakeResponse::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Unknown feed")}});
        // A missing or unreadable number reads as 0, so the page falls back to the first and the
        // limit to 1. A limit of 500 is cut to 100.
        const int page = std::max(0, r.queryValue(QStringLiteral("page")).toInt());
        const int limit = std::clamp(r.queryValue(QStringLiteral("limit")).toInt(), 1, 100);
        const QString day = r.queryValue(QStringLiteral("date"));
        QJsonArray matching;
        for (const QJsonObject &o : *feed) {
            // Compares the start of the ISO text, which is in UTC, so a day here is a UTC day.
            if (!day.isEmpty() && !o.value(QStringLiteral("publishedAt")).toString().startsWith(day))
                continue;
            matching.append(o);
        }
        QJsonArray items;
        // Paging comes after the date filter, so pages count matching items only. With limit 20
        // and no date, page 3 holds the last 5 of 65 and page 4 is an empty array. The index is
        // computed as qsizetype so that a large page number does not overflow an int.
        for (qsizetype i = qsizetype(page) * limit; i < matching.size() && items.size() < limit; ++i)
            items.append(matching.at(i));
        return FakeResponse::json(QJsonObject{{QStringLiteral("data"), items}});
    });
}

} // namespace solmek::test
