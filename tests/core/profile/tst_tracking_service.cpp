/*
 * Checks how the tracking service reads, adds and removes tracked items of each type, and how it
 * picks an item's id and name. Routes come from one path helper, so a test only names the type and
 * the answer. Captured log lines show which parsing branch handled an answer, something the
 * resulting page can't always tell. Tests that expect silence first let the network settle, then
 * count the requests without the probe. Reads and removals report trouble by failing, additions by
 * returning false.
 */
#include "app/core_services.h"
#include "app/record_feeds.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "services/records/tracking_service.h"
#include "test_async.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// JSON written with single quotes, so no raw string reaches moc.
QByteArray j(const char *json) { return QByteArray(json).replace('\'', '"'); }

// Two items whose ids differ in key and kind, the text "a" under id and the number 7 under _id.
// readShapes() relies on both the count and these ids.
const QByteArray kTwo = j("[{'id':'a','name':'One'},{'_id':7,'title':'Two'}]");

// Sends the body as raw text, because the rows also need arrays, bare strings, numbers and nothing
// at all, which a QJsonObject cannot hold.
FakeResponse jsonText(const QByteArray &body)
{
    return body.isEmpty() ? FakeResponse::text(200, QByteArray(), "application/json")
                          : FakeResponse::text(200, body, "application/json");
}

// News lives one level deeper than the other types: "news" gives /tracking/news/feeds, "reddit"
// gives /tracking/reddit.
QString pathOf(const QString &type) { return type == u"news" ? u"/tracking/news/feeds"_s : u"/tracking/"_s + type; }

} // namespace

class TrackingServiceTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Usable only once initTestCase() has started the services.
    TrackingService &service() { return test::services().tracking(); }
    // What reached the backend, the probe of settleNetwork aside.
    int sent() const
    {
        int n = 0;
        for (const FakeRequest &r : m_backend.requests())
            n += r.path == FakeBackend::probePath ? 0 : 1;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each data row as well, so counts and last() never include an earlier row's
    // requests.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // Every read shape for every type: what becomes items, and the page around them.
    void readShapes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<QString>("line");
        // The figures agree with each other: 45 items at 20 a page make 3 pages, so page 2 has a
        // next one. They must come from the answer, as only 2 items are present.
        const QByteArray paged = j("{'status':'success','data':{'items':") + kTwo +
                                 j(",'pagination':{'page':2,'limit':20,'total':45,'totalPages':3,'hasNext':true}}}");
        // Without a pagination block the page is worked out from the items: total 2, one page, no
        // next.
        const QByteArray bare = j("{'data':{'items':") + kTwo + "}}";
        // The rows follow the service's own list, so a type added there is tested at once and must
        // fit pathOf() and the expectations below.
        for (const QString &type : TrackingService::types()) {
            const QByteArray t = type.toUtf8();
            const bool news = type == u"news";
            const bool twitter = type == u"twitter";
            QTest::newRow(t + ": data object")
                << type << paged << 2 << 45 << 3 << true << u"Processing paginated response"_s;
            QTest::newRow(t + ": data object, no pagination")
                << type << bare << 2 << 2 << 1 << false << u"Processing paginated response"_s;
            // The "feeds" key is read for news alone. For reddit the same answer takes the same
            // branch and logs the same line, but gives 0 items on 1 page.
            QTest::newRow(t + ": legacy feeds")
                << type << j("{'feeds':") + kTwo + "}" << (news ? 2 : 0) << (news ? 2 : 0) << 1 << false
                << u"Processing legacy wrapped response"_s;
            // A list under "data" is an older shape that counts only for twitter; an object under
            // the same key is the paginated one.
            QTest::newRow(t + ": legacy data")
                << type << j("{'data':") + kTwo + "}" << (twitter ? 2 : 0) << (twitter ? 2 : 0) << 1 << false
                << u"Processing legacy wrapped response"_s;
            QTest::newRow(t + ": array") << type << kTwo << 2 << 2 << 1 << false
                                         << u"Processing legacy list response"_s;
            // Valid JSON that is neither an object nor an array is no failure but an empty page.
            // It has 0 total pages, where an older shape without items still has 1.
            QTest::newRow(t + ": a string")
                << type << QByteArray(j("'nothing here'")) << 0 << 0 << 0 << false << u"No valid tracking data found"_s;
        }
        QTest::newRow("news: empty body")
            << u"news"_s << QByteArray() << 0 << 0 << 0 << false << u"No valid tracking data found"_s;
        QTest::newRow("reddit: a number")
            << u"reddit"_s << QByteArray("12") << 0 << 0 << 0 << false << u"No valid tracking data found"_s;
    }
    void readShapes()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        m_backend.on(u"GET"_s, pathOf(type), jsonText(body));
        // Created before the call, so that it catches the lines logged while the read runs.
        DebugLines lines(u"[TrackingService]"_s);
        const PaginatedResponse<QJsonObject> page =
            QCoro::waitFor(service().getTrackedItems(nullptr, PaginationParams{2, 20}, type));
        QTEST(int(page.items.size()), "count");
        QTEST(page.pagination.total, "total");
        QTEST(page.pagination.totalPages, "totalPages");
        QTEST(page.pagination.hasNext, "hasNext");
        // Compared as text, so the order of the query matters: limit comes before page, although
        // PaginationParams takes the page first.
        QCOMPARE(m_backend.requests().last().target, (pathOf(type) + u"?limit=20&page=2"_s).toUtf8());
        QVERIFY(lines.has(u"[TrackingService] Getting "_s + type + u" items: page=2, limit=20"_s));
        QVERIFY(lines.has(u"[TrackingService] 🔍 RAW RESPONSE: "_s));
        // On a mismatch the captured lines are printed, which shows the branch that ran instead.
        QVERIFY2(lines.has(u"[TrackingService] "_s + line), qPrintable(lines.captured.join(u'\n')));
        // The numeric id has to come out as the text "7".
        if (page.items.size() == 2) {
            QCOMPARE(TrackingService::itemId(page.items.at(0)), u"a"_s);
            QCOMPARE(TrackingService::itemId(page.items.at(1)), u"7"_s);
        }
        // The older shapes are one page: what was asked for, nothing before or after.
        if (!line.contains(u"paginated"_s)) {
            QCOMPARE(page.pagination.page, 2);
            QCOMPARE(page.pagination.limit, 20);
            QVERIFY(!page.pagination.hasPrevious);
        }
    }

    // A missing key gives an empty page, as readShapes() shows, but a known key holding the wrong
    // kind of value fails the read.
    void readFailures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::newRow("items not a list")
            << u"youtube"_s << QByteArray(j("{'data':{'items':{}}}")) << u"Error parsing tracked items: "_s;
        QTest::newRow("pagination not a map") << u"news"_s << QByteArray(j("{'data':{'items':[],'pagination':[]}}"))
                                              << u"Error parsing tracked items: "_s;
        QTest::newRow("feeds not a list")
            << u"news"_s << QByteArray(j("{'feeds':'x'}")) << u"Error parsing tracked items: "_s;
        // One bad entry fails the whole list; the good item before it is not returned on its own.
        QTest::newRow("an item not an object")
            << u"facebook"_s << QByteArray(j("[{'id':'a'},3]")) << u"Error parsing tracked items: "_s;
        // The empty body is a marker here: the test turns it into a 500 answer instead of serving
        // it.
        QTest::newRow("server error") << u"reddit"_s << QByteArray() << u"Failed to fetch tracked items: "_s;
    }
    void readFailures()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        m_backend.on(u"GET"_s, pathOf(type),
                     body.isEmpty() ? FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}) : jsonText(body));
        DebugLines lines(u"[TrackingService]"_s);
        QVERIFY(failureOf(service().getTrackedItems(nullptr, PaginationParams{1, 20}, type)));
        QVERIFY(lines.has(u"[TrackingService] "_s + line));
        // A parsing error is logged twice, first by its own line and then by this general one. For
        // the server error both checks look for the same line.
        QVERIFY(lines.has(u"[TrackingService] Failed to fetch tracked items: "_s));
    }

    void unknownTypeSendsNothing()
    {
        DebugLines lines(u"[TrackingService]"_s);
        QCOMPARE(failureText(service().getTrackedItems(nullptr, PaginationParams{1, 20}, u"podcasts"_s)),
                 std::optional(u"Unknown tracker type: podcasts"_s));
        QVERIFY(lines.has(u"[TrackingService] Failed to fetch tracked items: Unknown tracker type: podcasts"_s));
        // The same unknown type is answered in two ways: adding returns false, while removing
        // fails and the caller has to handle it.
        QVERIFY(!QCoro::waitFor(service().addTracker(u"podcasts"_s, u"n"_s, u"https://e.com/"_s, {})));
        QVERIFY(failureOf(service().deleteTrackedItem(u"x"_s, u"podcasts"_s)));
        // A request sent without being waited for might not have arrived yet, so counting at once
        // could miss it.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(sent(), 0);
    }

    // Each type's removal request, the id as one encoded segment; a confirmed one is published.
    void deletes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        // News is removed through the collection's own path, with the id in the body and not in
        // the path.
        QTest::newRow("news on the collection")
            << u"news"_s << u"f1"_s << QByteArray("/tracking/news/feeds") << QByteArray(j("{'id':'f1'}"));
        // YouTube carries the id twice, in the path and in the body; the four types below send it
        // in the path with an empty body.
        QTest::newRow("youtube with a body")
            << u"youtube"_s << u"yt1"_s << QByteArray("/tracking/youtube/yt1") << QByteArray(j("{'id':'yt1'}"));
        QTest::newRow("twitter, a/b encoded")
            << u"twitter"_s << u"a/b"_s << QByteArray("/tracking/twitter/a%2Fb") << QByteArray();
        QTest::newRow("facebook") << u"facebook"_s << u"fb 1"_s << QByteArray("/tracking/facebook/fb%201")
                                  << QByteArray();
        QTest::newRow("instagram") << u"instagram"_s << u"ig1"_s << QByteArray("/tracking/instagram/ig1")
                                   << QByteArray();
        QTest::newRow("reddit") << u"reddit"_s << u"r1"_s << QByteArray("/tracking/reddit/r1") << QByteArray();
    }
    void deletes()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        // The star stands for the id segment. News gets none because its path ends at the
        // collection.
        m_backend.on(u"DELETE"_s, pathOf(type) + (type == u"news" ? QString() : u"/*"_s),
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}));
        QStringList published;
        QObject context;
        test::services().feeds().trackedItems.onRemoved(&context, [&](const QString &key) { published << key; });
        QVERIFY(!failureOf(service().deleteTrackedItem(id, type)));
        QCOMPARE(m_backend.requests().size(), 1);
        QCOMPARE(m_backend.requests().last().method, u"DELETE"_s);
        QTEST(m_backend.requests().last().target, "target");
        QTEST(m_backend.requests().last().body, "body");
        // The published key is the type, a slash and the id as given: "twitter/a/b" for the
        // encoded row. The type keeps equal ids of two trackers apart.
        QCOMPARE(published, QStringList{type + u'/' + id});
    }

    void deleteFailureReachesTheCaller()
    {
        m_backend.on(u"DELETE"_s, u"/tracking/reddit/*"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"x"_s}}));
        QStringList published;
        QObject context;
        test::services().feeds().trackedItems.onRemoved(&context, [&](const QString &key) { published << key; });
        QVERIFY(failureOf(service().deleteTrackedItem(u"r1"_s, u"reddit"_s)));
        // Publishing waits for the server's success, so listeners do not drop an item that still
        // exists there.
        QVERIFY(published.isEmpty());
    }

    // Neither the collection nor a path with a dot segment is ever reached by a bad id.
    void refusedIdsSendNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        // One type for each form of removal: id in the body only, in the path only, and in both.
        for (const char *type : {"news", "twitter", "youtube"}) {
            QTest::newRow((QByteArray(type) + ": empty").constData()) << QString::fromLatin1(type) << QString();
            QTest::newRow((QByteArray(type) + ": dot").constData()) << QString::fromLatin1(type) << u"."_s;
            QTest::newRow((QByteArray(type) + ": dot dot").constData()) << QString::fromLatin1(type) << u".."_s;
        }
    }
    void refusedIdsSendNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        // Dots are refused for news as well, though its id never enters the path, so the check
        // does not depend on the type.
        QVERIFY(failureOf(service().deleteTrackedItem(id, type)));
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(sent(), 0);
    }

    // The add form's bodies: news all three, a network its one key; no name for the networks.
    void addBodies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("body");
        // The test passes name, address and description with spaces around them; all three are
        // expected trimmed.
        QTest::newRow("news") << u"news"_s << u" Daily "_s
                              << QByteArray(j("{'name':'Paper','url':'https://e.com/rss.xml','description':'Daily'}"));
        // An absent description is still sent, as an empty string, so the news body keeps its
        // three keys.
        QTest::newRow("news, no description")
            << u"news"_s << QString()
            << QByteArray(j("{'name':'Paper','url':'https://e.com/rss.xml','description':''}"));
        // For the networks both the name and the description "d" are dropped. The address goes out
        // as typed apart from the trimming, even under a key such as username.
        QTest::newRow("twitter") << u"twitter"_s << u"d"_s << QByteArray(j("{'username':'https://e.com/rss.xml'}"));
        QTest::newRow("youtube") << u"youtube"_s << u"d"_s << QByteArray(j("{'channelUrl':'https://e.com/rss.xml'}"));
        QTest::newRow("facebook") << u"facebook"_s << u"d"_s << QByteArray(j("{'pageUrl':'https://e.com/rss.xml'}"));
        QTest::newRow("instagram") << u"instagram"_s << u"d"_s << QByteArray(j("{'username':'https://e.com/rss.xml'}"));
        QTest::newRow("reddit") << u"reddit"_s << u"d"_s << QByteArray(j("{'communityUrl':'https://e.com/rss.xml'}"));
    }
    void addBodies()
    {
        QFETCH(QString, type);
        QFETCH(QString, description);
        // A 201 with an empty object is enough for success; the answer needs no status field.
        m_backend.on(u"POST"_s, pathOf(type), FakeResponse::json(201, QJsonObject{}));
        QVERIFY(QCoro::waitFor(service().addTracker(type, u" Paper "_s, u"  https://e.com/rss.xml "_s, description)));
        QCOMPARE(m_backend.requests().last().target, pathOf(type).toUtf8());
        // A byte comparison, so the news keys must keep the order name, url, description, which a
        // sorted QJsonObject would not give.
        QTEST(m_backend.requests().last().body, "body");
    }

    // A refusal by the server ends as a plain false, without an exception for the form to catch.
    void addFailureIsFalse()
    {
        m_backend.on(u"POST"_s, u"/tracking/youtube"_s, FakeResponse::json(409, QJsonObject{{u"message"_s, u"dup"_s}}));
        QVERIFY(!QCoro::waitFor(service().addTracker(u"youtube"_s, u"n"_s, u"https://y.com/@c"_s, {})));
    }

    void idsAndNames_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // All four keys are present to show which wins: id over _id, and name over title.
        QTest::newRow("id and name") << QByteArray(j("{'id':'a','_id':'b','name':'N','title':'T'}")) << u"a"_s
                                     << u"N"_s;
        QTest::newRow("numeric _id, screen name") << QByteArray(j("{'_id':42,'screen_name':'s'}")) << u"42"_s << u"s"_s;
        // Without id or _id the id is empty text, the same value the removal refuses to send.
        QTest::newRow("title before feedName") << QByteArray(j("{'title':'T','feedName':'F'}")) << QString() << u"T"_s;
        QTest::newRow("feedName") << QByteArray(j("{'feedName':'F'}")) << QString() << u"F"_s;
        // The name is never empty, since a fixed phrase stands in when no key has one; the id has
        // no such fallback.
        QTest::newRow("nothing") << QByteArray("{}") << QString() << u"this item"_s;
    }
    void idsAndNames()
    {
        QFETCH(QByteArray, item);
        // Both helpers are static and work on the object alone, so this test needs neither a route
        // nor the service.
        const QJsonObject object = QJsonDocument::fromJson(item).object();
        QTEST(TrackingService::itemId(object), "id");
        QTEST(TrackingService::itemName(object), "name");
    }
};

// Runs without a GUI; the .moc include below must stay, as the Q_OBJECT class lives in this source
// file.
QTEST_GUILESS_MAIN(TrackingServiceTest)
#include "tst_tracking_service.moc"
