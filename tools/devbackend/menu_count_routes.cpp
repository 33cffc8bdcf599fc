/*
 * Answers the menu's counts by sending GET requests back into the same backend and counting the
 * rows in the answers. Each table entry is built into a request, passed to answerHere, unwrapped
 * and reduced to a number, with zero where no number can be found. Input streams are grouped by
 * provider in a separate step. Nothing is kept between requests, so every request repeats all the
 * reads.
 */
#include "menu_count_routes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// What a page reads for its count: the path and the query it sends.
struct CountedList {
    // The name of the count in the answer. It need not match the path: "team" is read from
    // "/teams/members".
    const char *key;
    const char *path;
    const char *query;
};

// The page limit does not cap a count when the answer carries a numeric total, because countOf
// prefers that over the number of rows.
const CountedList kCounted[] = {
    {"goals", "/goals", ""},
    {"tasks", "/tasks", ""},
    {"notes", "/notes", "page=1&limit=100"},
    {"team", "/teams/members", "page=1&limit=100"},
    {"routines", "/routines", ""},
    {"decisions", "/decisions", "page=1&limit=100"},
    {"projects", "/projects", ""},
    {"competitors", "/competitors", ""},
};

// The fixed counts of the menus no page of this backend lists in full.
QJsonObject fixedCounts()
{
    return {{u"playbooks"_s, 8},           {u"operatesSubjects"_s, 3},  {u"sequences"_s, 3},
            {u"notificationsUnread"_s, 3}, {u"broadcastsPending"_s, 1}, {u"documents"_s, 27},
            {u"contacts"_s, 1280},         {u"supporters"_s, 0},        {u"leaders"_s, 0}};
}

// Fills the parsed query and the raw target from the same text so the two agree. The question mark
// is added only for a non-empty query: "/goals" stays bare, while notes becomes
// "/notes?page=1&limit=100".
FakeRequest readOf(const FakeRequest &asked, const QString &path, const QString &query)
{
    FakeRequest read;
    read.method = u"GET"_s;
    read.path = path;
    read.query = QUrlQuery(query);
    read.target = (query.isEmpty() ? path : path + u'?' + query).toUtf8();
    read.httpVersion = asked.httpVersion;
    // The same account as the menu's own request.
    read.headers = asked.headers;
    return read;
}

// Removes at most one "data" envelope, so {"data": [1, 2]} yields the array. A null "data" leaves
// the outer object in place. A status outside 200 to 299 yields null and an unreadable body yields
// an empty object, and countOf finds no number in either.
QJsonValue payloadOf(const FakeResponse &response)
{
    if (response.status < 200 || response.status >= 300)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    if (value.isObject() && value.toObject().contains(u"data"_s) && !value.toObject().value(u"data"_s).isNull())
        value = value.toObject().value(u"data"_s);
    return value;
}

// The rows of a list answer: its pagination's total where it gives one, else the first list in it.
std::optional<int> countOf(const QJsonValue &payload)
{
    if (payload.isArray())
        return int(payload.toArray().size());
    if (!payload.isObject())
        return std::nullopt;
    const QJsonObject object = payload.toObject();
    // A missing or non-object pagination turns into an empty object here, so the check fails and
    // the next source is tried.
    const QJsonValue total = object.value(u"pagination"_s).toObject().value(u"total"_s);
    if (total.isDouble())
        return total.toInt();
    if (object.value(u"total"_s).isDouble())
        return object.value(u"total"_s).toInt();
    // QJsonObject iterates in key order, not in the order of the text: {"rows": [1, 2, 3],
    // "items": [1]} counts as 1.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isArray())
            return int(it.value().toArray().size());
    }
    return std::nullopt;
}

} // namespace

void installMenuCountRoutes(FakeBackend &backend)
{
    backend.on(u"GET"_s, u"/dashboard/menu-counts"_s, [&backend](const FakeRequest &asked) {
        // The fixed counts go in first, so a table entry with the same key would replace its fixed
        // value.
        QJsonObject counts = fixedCounts();
        for (const CountedList &list : kCounted) {
            const FakeResponse answer =
                backend.answerHere(readOf(asked, QString::fromLatin1(list.path), QString::fromLatin1(list.query)));
            counts.insert(QString::fromLatin1(list.key), countOf(payloadOf(answer)).value_or(0));
        }
        // The sources page lists the active and paused ones of a provider.
        const FakeResponse streams =
            backend.answerHere(readOf(asked, u"/bios/input-streams"_s, u"status=ACTIVE,PAUSED&limit=100&offset=0"_s));
        QJsonObject byProvider;
        // Only rows in this one answer are counted, whatever total it gives. A failed read has no
        // items and leaves the object empty.
        for (const QJsonValue &stream : payloadOf(streams).toObject().value(u"items"_s).toArray()) {
            const QString provider = stream.toObject().value(u"provider"_s).toString();
            // A provider seen for the first time reads as 0, so providers a, b, a end as {"a": 2,
            // "b": 1}. Streams without a provider are left out.
            if (!provider.isEmpty())
                byProvider.insert(provider, byProvider.value(provider).toInt() + 1);
        }
        counts.insert(u"inputStreamsByProvider"_s, byProvider);
        return FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, counts}});
    });
}

} // namespace solmek::test
