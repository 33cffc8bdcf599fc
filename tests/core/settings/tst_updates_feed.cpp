/*
 * Checks how a social update is read from JSON and how the content client fetches pages, answers
 * from its cache and looks up single posts. The tests put routes on one shared FakeBackend, block
 * on the client's coroutines, then compare the records, often flattened to text by line(), with
 * what a row expects, along with the requests the backend recorded. init() resets routes, recorded
 * requests, test files, base URLs and tokens before each test row, so request counts begin at
 * zero. The last test swaps the hand-written answers for the devbackend's feed routes and walks
 * through their pages.
 */
#include "app/core_services.h"
#include "config/env_config.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "models/social_update.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "services/records/content_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "updates_feed_routes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// An array or text that does not parse gives an empty object here, so a typo in a row shows up as
// missing fields and not as a parse error.
QJsonObject parse(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// The fields of a record that a table compares, in one line.
QString line(const SocialUpdate &u)
{
    // An absent score, source or image prints as "-", while a text that is present but empty
    // prints as nothing, so the two stay apart in a comparison.
    QStringList parts{u.id,
                      u.title,
                      u.story,
                      toWire(u.contentType),
                      u.formattedDate(),
                      u.relevanceScore ? QString::number(*u.relevanceScore) : u"-"_s,
                      u.source.value_or(u"-"_s),
                      u.imageUrl.value_or(u"-"_s)};
    // The expected strings list these keys in sorted order, not in the order of the JSON text. A
    // record without metadata ends in a bare "meta:".
    QStringList meta = u.metadata ? u.metadata->keys() : QStringList();
    parts << u"meta:"_s + meta.join(u',');
    return parts.join(u'|');
}

// Blocks until the task is done. A wrapper coroutine awaits it and writes the answer through a
// pointer to the local `out`, which stays valid because waitFor() does not return before the
// wrapper has finished.
template <typename T>
std::optional<T> run(QCoro::Task<std::optional<T>> task)
{
    std::optional<T> out;
    // The task and the pointer go in as parameters, which are moved or copied into the coroutine's
    // frame. Captures would live in the lambda object, a temporary that is gone before waitFor()
    // runs.
    auto wrapped = [](QCoro::Task<std::optional<T>> t, std::optional<T> *into) -> QCoro::Task<void> {
        *into = co_await std::move(t);
    }(std::move(task), &out);
    QCoro::waitFor(std::move(wrapped));
    return out;
}

} // namespace

// The feed's record, the content client's pages, cache and single posts against the fake
// backend, and the devbackend's feed.
class UpdatesFeedTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // One backend and one host serve the whole class, since the services are started once in
    // initTestCase().
    RecordingUiHost m_host;

    // Builds a new client for each call, over the shared HTTP service. The temporary lives until
    // the end of the full expression, so run(content().fetchContent(...)) keeps it alive while it
    // blocks. The cache does not hang on this object: freshEntryAnswersAtOnce() gets its second
    // answer through another instance.
    ContentService content() { return ContentService(services().http()); }

private Q_SLOTS:
    // When this check fails, Qt Test skips the test functions of the class.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

    // Qt Test calls this before each test function and, for those with a table, before each row.
    // The tokens are stored after the wipe of the test files, so the wipe can't take them along.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        clearTestFiles();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    void recordReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // Of the keys that fill a field here, id alone also stays in the metadata, next to the
        // unknown shares; title, story and the others are taken out.
        QTest::newRow("known keys, unknown kept")
            << QByteArray(R"({"id":"p1","title":"T","story":"S","publishedAt":"2025-03-05T14:07:00Z",
                             "contentType":"LINK","relevanceScore":7,"source":"Ledger","image_url":"i.png",
                             "shares":4})")
            << u"p1|T|S|LINK|05 Mar @ 14:07|7|Ledger|i.png|meta:id,shares"_s;
        // The fallback names fill the same fields (content the story, type the content type,
        // createdAt the date), but they stay in the metadata as well. The numeric _id 9 becomes
        // the text "9".
        QTest::newRow("fallback keys read and kept")
            << QByteArray(R"({"_id":9,"content":"C","type":"VIDEO","createdAt":"2025-03-05T14:07:00Z"})")
            << u"9||C|VIDEO|05 Mar @ 14:07|-|-|-|meta:_id,content,createdAt,type"_s;
        // 19:37 at +05:30 is 14:07 in UTC. With no content type given, the record reads as TEXT.
        QTest::newRow("a zone reads in UTC, not local")
            << QByteArray(R"({"id":"z","createdAt":"2025-03-05T19:37:00+05:30"})")
            << u"z|||TEXT|05 Mar @ 14:07|-|-|-|meta:createdAt,id"_s;
        // The score is accepted as text, a content type that is not known falls back to TEXT, and
        // a time without a zone comes out with its hours unchanged.
        QTest::newRow("score text, unknown content type")
            << QByteArray(
                   R"({"id":"s","contentType":"twitter","relevanceScore":"8.25","publishedAt":"2025-03-05T14:07:00"})")
            << u"s|||TEXT|05 Mar @ 14:07|8.25|-|-|meta:id"_s;
        // A score that can't be read is absent, not 0, and the rest of the record still reads.
        QTest::newRow("score that is no number")
            << QByteArray(R"({"id":"h","relevanceScore":"high","publishedAt":"2025-03-05T14:07:00"})")
            << u"h|||TEXT|05 Mar @ 14:07|-|-|-|meta:id"_s;
    }
    void recordReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(line(SocialUpdate::fromJson(parse(json))), expected);
    }

    // No id: the time in milliseconds; a date that is none: now; neither fails the read.
    void recordFallbacks()
    {
        // The clock is read on both sides of the call, so an id made from the current time has to
        // fall between the two values.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const SocialUpdate u = SocialUpdate::fromJson(parse(R"({"title":"x","publishedAt":"soon"})"));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        bool ok = false;
        const qint64 id = u.id.toLongLong(&ok);
        QVERIFY(ok);
        QVERIFY(id >= before && id <= after);
        // The bound leaves a second of slack, so a time cut to whole seconds still passes.
        QVERIFY(u.publishedAt.toMSecsSinceEpoch() >= before - 1000);
        QCOMPARE(u.contentType, ContentType::text);
        // The leniency has an end: a bare number under engagement makes fromJson() throw.
        QVERIFY_THROWS_EXCEPTION(std::exception, SocialUpdate::fromJson(parse(R"({"engagement":3})")));
        // Written and read back, a record is the same; a numeric id goes back as a number.
        const SocialUpdate stored =
            SocialUpdate::fromJson(parse(R"({"id":5,"title":"t","publishedAt":"2025-03-05T14:07:00Z","x":1})"));
        const QJsonObject written = stored.toJson();
        // QJsonValue(5) does not equal the text "5", so this checks the type as well as the value,
        // although the record holds its id as text.
        QCOMPARE(written.value(u"id"_s), QJsonValue(5));
        QCOMPARE(line(SocialUpdate::fromJson(written)), line(stored));
    }

    // The key is built from type, page and page size, with the day added just when there is one:
    // twitter, page 0, 20 a page gives content_twitter_0_20, without a trailing underscore.
    void cacheKeys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("key");
        QTest::newRow("twitter first") << u"twitter"_s << 0 << QString() << u"content_twitter_0_20"_s;
        QTest::newRow("all on a day") << u"all"_s << 2 << u"2025-03-05"_s << u"content_all_2_20_2025-03-05"_s;
    }
    void cacheKeys()
    {
        QFETCH(QString, type);
        QFETCH(int, page);
        QFETCH(QString, day);
        QFETCH(QString, key);
        // ":type" stands for any one segment, so the route serves both rows, and the actual path
        // is checked further down.
        m_backend.on(u"GET"_s, u"/content/:type"_s, FakeResponse::json(QJsonArray{QJsonObject{{u"id"_s, u"a"_s}}}));
        const auto got = run(content().fetchContent(nullptr, type, day, false, page));
        QVERIFY(got);
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/content/:type"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, u"/content/"_s + type);
        QCOMPARE(requests.first().queryValue(u"page"_s), QString::number(page));
        QCOMPARE(requests.first().queryValue(u"limit"_s), u"20"_s);
        // Without a day the parameter is left out altogether, not sent empty.
        QCOMPARE(requests.first().query.hasQueryItem(u"date"_s), !day.isEmpty());
        QCOMPARE(ContentService::cacheKey(type, page, day), key);
        // The page is stored under its key with "_data" added, and it is there as soon as the
        // fetch has returned.
        QVERIFY(Preferences::contains(key + u"_data"_s));
    }

    // A fresh entry answers while the refresh behind it is still out; a forced one waits.
    void freshEntryAnswersAtOnce()
    {
        m_backend.on(u"GET"_s, u"/content/:type"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"title"_s, u"First"_s}}}}}));
        const auto first = run(content().fetchContent(nullptr, u"news"_s));
        QVERIFY(first && first->size() == 1);
        // From here the backend keeps its answer for this route until release(). A second fetch
        // that waited for the network would hang here, so getting an answer at all shows that it
        // came from the cache.
        const int hold = m_backend.holdBack(u"GET"_s, u"/content/:type"_s);
        const auto second = run(content().fetchContent(nullptr, u"news"_s));
        QVERIFY(second);
        QCOMPARE(line(second->first()), line(first->first()));
        QCOMPARE(second->first().platformTag(), u"newspaper"_s);
        m_backend.release(hold);
        // The refresh runs on after the call that started it has returned. Waiting for the count
        // of pending fetches to reach 0 keeps it from running into the next test and makes the
        // request count below final.
        QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0);
        // One request filled the cache, the other is the refresh behind the cached answer.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/content/:type"_s).size(), 2);
    }

    // Where the items stand, and the platform tag each gets.
    void pageShapes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("tags"); // one per record; "none": the page failed
        // The items name no platform, so they take the tag of the feed that was asked for.
        QTest::newRow("data list") << u"twitter"_s << QByteArray(R"({"data":[{"id":"1"},{"id":"2"}]})")
                                   << QStringList{u"twitter"_s, u"twitter"_s};
        // "items" is passed over because it is not a list, and "content" is read in its place. The
        // item's own platform gives the tag, not the feed "all".
        QTest::newRow("items text, content list")
            << u"all"_s << QByteArray(R"({"items":"x","content":[{"id":"1","platform":"linkedin"}]})")
            << QStringList{u"linkedin"_s};
        // This is an empty page that succeeded, which differs from the "none" rows below.
        QTest::newRow("neither list") << u"all"_s << QByteArray(R"({"other":[]})") << QStringList{};
        QTest::newRow("no platform, source or type")
            << u"all"_s << QByteArray(R"([{"id":"1"}])") << QStringList{u"updates"_s};
        // An empty platform counts as absent, and the news feed then gives "newspaper".
        QTest::newRow("news without platform")
            << u"news"_s << QByteArray(R"([{"id":"1","platform":""}])") << QStringList{u"newspaper"_s};
        // One unreadable item fails the whole page; it is not dropped from the list.
        QTest::newRow("an item that is no object") << u"all"_s << QByteArray(R"([3])") << QStringList{u"none"_s};
        QTest::newRow("a source that is no text")
            << u"all"_s << QByteArray(R"([{"source":4}])") << QStringList{u"none"_s};
    }
    void pageShapes()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, tags);
        m_backend.on(u"GET"_s, u"/content/:type"_s, FakeResponse::text(200, body, "application/json"));
        DebugLines lines(u"[ContentService]"_s);
        const auto got = run(content().fetchContent(nullptr, type, {}, true));
        // A failed page comes back as no value plus a log line that names the type, not as an
        // exception.
        if (tags == QStringList{u"none"_s}) {
            QVERIFY(!got);
            QVERIFY(lines.has(u"[ContentService] Failed to fetch "_s + type + u" content: "_s));
            return;
        }
        QVERIFY(got);
        QStringList shown;
        for (const SocialUpdate &u : *got)
            shown << u.platformTag();
        QCOMPARE(shown, tags);
    }

    // The client tells two failures apart: 404 means there is no such post and gives no value,
    // while 500 raises ContentServiceError.
    void postById_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("found") << 200 << u"post:a/b"_s;
        QTest::newRow("404") << 404 << u"none"_s;
        QTest::newRow("500") << 500 << u"failed"_s;
    }
    void postById()
    {
        QFETCH(int, status);
        QFETCH(QString, outcome);
        m_backend.on(u"GET"_s, u"/content/post/*"_s,
                     FakeResponse::json(status, QJsonObject{{u"id"_s, u"a/b"_s}, {u"title"_s, u"T"_s}}));
        SocialUpdateRepository repository(services().http());
        QString got;
        // The catch has to sit inside a coroutine, around the co_await, to fold the three outcomes
        // into one text. run() has no place for that.
        auto task = [](SocialUpdateRepository *r, QString *into) -> QCoro::Task<void> {
            try {
                auto request = r->getPostByPlatformId(nullptr, u"twitter"_s, u"a/b"_s);
                const std::optional<SocialUpdate> post = co_await std::move(request);
                *into = post ? u"post:"_s + post->id : u"none"_s;
            } catch (const ContentServiceError &) {
                *into = u"failed"_s;
            }
        }(&repository, &got);
        QCoro::waitFor(std::move(task));
        QCOMPARE(got, outcome);
        const auto requests = m_backend.requestsTo(u"GET"_s, u"/content/post/*"_s);
        QCOMPARE(requests.size(), 1);
        // The slash in the id goes out as %2F, so it stays inside one path segment, and the
        // platform is sent in upper case. Comparing the raw target keeps the encoding visible.
        QCOMPARE(requests.first().target, QByteArray("/content/post/a%2Fb?platform=TWITTER"));
    }

    // The seven feeds of 65 items over ten days, paged by 20 and narrowed to a day; a post by id.
    void devbackendFeed()
    {
        installUpdatesFeedRoutes(m_backend);
        for (const char *type : {"all", "news", "twitter", "youtube", "instagram", "reddit", "facebook"}) {
            int total = 0;
            QSet<QDate> days;
            for (int page = 0;; ++page) {
                // The forced fetch makes each page come from the backend and not from a stored
                // copy.
                const auto got = run(content().fetchContent(nullptr, QLatin1String(type), {}, true, page));
                QVERIFY(got);
                total += int(got->size());
                for (const SocialUpdate &u : *got) {
                    days.insert(u.publishedAt.toUTC().date());
                    QVERIFY(!u.platformTag().isEmpty());
                }
                // A page shorter than 20 is the last one. 65 items come as 20, 20, 20 and 5, so
                // the loop ends after page 3; a feed of exactly 60 would end on an empty page.
                if (got->size() < 20)
                    break;
            }
            QCOMPARE(total, 65);
            // Ten days that do not begin at midnight UTC touch eleven dates, so both counts pass.
            // The feed's name is the failure message, since the loop has no data rows.
            QVERIFY2(days.size() >= 10 && days.size() <= 11, type);
        }
        // The newest item's day holds only that day's few.
        const auto newest = run(content().fetchContent(nullptr, u"twitter"_s, {}, true));
        QVERIFY(newest && !newest->isEmpty());
        // The day is taken in UTC, as in the count above. Near midnight a local date could name
        // the neighbouring day.
        const QString newestDay = newest->first().publishedAt.toUTC().date().toString(Qt::ISODate);
        const auto day = run(content().fetchContent(nullptr, u"twitter"_s, newestDay, true));
        // An unfiltered first page would hold 20 items, so a smaller one shows that the day was
        // applied.
        QVERIFY(day && !day->isEmpty() && day->size() < 20);
        SocialUpdateRepository repository(services().http());
        const auto post = run(repository.getPostByPlatformId(nullptr, u"twitter"_s, u"twitter-3"_s));
        QVERIFY(post);
        QCOMPARE(post->id, u"twitter-3"_s);
    }
};

// Runs the class with a QCoreApplication: an event loop for network and coroutines, but no
// display. The moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(UpdatesFeedTest)
#include "tst_updates_feed.moc"
