/*
 * Checks how notification preference records are read from JSON and written back, and how the
 * repository turns HTTP answers into those records or a failure text. A table-driven test takes
 * its rows from the method with the same name plus _data and runs once per row. Repository calls
 * go through the services' HTTP client to one fake backend, so initTestCase has to start the
 * services first, and init clears routes and recorded requests before a test registers its own.
 * The last test reads, saves and reads again against the devbackend's routes, which keep state
 * between requests.
 */
#include "app/core_services.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "models/json_record_error.h"
#include "models/notification_prefs.h"
#include "notification_preferences_routes.h"
#include "recording_ui_host.h"
#include "services/records/notification_preferences_repository.h"
#include "test_async.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Text that does not parse, or whose top level is an array, gives an empty object here. A typing
// error in a row's JSON therefore reads like "{}" and shows up as unexpected defaults.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// QJsonObject keeps its keys sorted, so the text does not depend on the order in which toJson
// inserts them. Expected texts must list their keys alphabetically, nested objects included.
QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

const QString kPath = u"/user/notification-preferences"_s;

} // namespace

// The preference records as the wire gives them, and the repository against the fake backend:
// the envelope, the three failure texts and the debug lines, the patch as sent, and the
// devbackend's routes.
class NotificationPreferencesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // A new repository per call, on the HTTP client of the shared services. It is usable once
    // initTestCase has started them.
    NotificationPreferencesRepository repository()
    {
        return NotificationPreferencesRepository(test::services().http());
    }

private Q_SLOTS:
    // A failed check here makes QtTest skip the test functions, so none runs without the signed-in
    // services.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }

    // Runs before each data row too. The count of exactly one PUT in updateSendsThePatch relies on
    // the earlier rows' requests being gone.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // Each record read from `json` and written back; `expected` empty: the read fails.
    void recordsReadAndWrite_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // A missing minRelevanceScore is left out of the written object instead of being written
        // as null or 0.
        QTest::newRow("category defaults")
            << u"category"_s << QByteArray("{}") << u"{\"email\":false,\"inApp\":true,\"push\":true}"_s;
        // The fraction is dropped, not rounded: 7.9 gives 7, where rounding would give 8.
        QTest::newRow("score cut to whole")
            << u"category"_s << QByteArray(R"({"minRelevanceScore":7.9})")
            << u"{\"email\":false,\"inApp\":true,\"minRelevanceScore\":7,\"push\":true}"_s;
        QTest::newRow("null reads as absent")
            << u"category"_s << QByteArray(R"({"push":null})") << u"{\"email\":false,\"inApp\":true,\"push\":true}"_s;
        // A wrong type is not treated like a missing key: the text "7" is not converted, the read
        // throws, and the empty expected text marks that.
        QTest::newRow("score as text fails")
            << u"category"_s << QByteArray(R"({"minRelevanceScore":"7"})") << QString();
        QTest::newRow("switch as text fails") << u"category"_s << QByteArray(R"({"email":"yes"})") << QString();
        // The default start, 1380, is larger than the default end, 420, so code using these values
        // cannot assume that start comes before end.
        QTest::newRow("quiet hours defaults")
            << u"quiet"_s << QByteArray("{}")
            << u"{\"enabled\":false,\"endMinutes\":420,\"startMinutes\":1380,\"suppressedChannels\":[\"push\"]}"_s;
        // The channel list is more lenient than the switches: a text in its place gives the
        // default list and no failure. The start is cut from 1350.5 to 1350.
        QTest::newRow("channels not a list")
            << u"quiet"_s << QByteArray(R"({"suppressedChannels":"email","startMinutes":1350.5})")
            << u"{\"enabled\":false,\"endMinutes\":420,\"startMinutes\":1350,\"suppressedChannels\":[\"push\"]}"_s;
        // An empty list is a value of its own, meaning no channel is suppressed. Replacing it with
        // the default would bring "push" back after the user had removed it.
        QTest::newRow("empty channel list stays empty")
            << u"quiet"_s << QByteArray(R"({"suppressedChannels":[]})")
            << u"{\"enabled\":false,\"endMinutes\":420,\"startMinutes\":1380,\"suppressedChannels\":[]}"_s;
        // The number 3 is dropped without failing the read, and the remaining texts keep their
        // order.
        QTest::newRow("channel list keeps its texts")
            << u"quiet"_s << QByteArray(R"({"suppressedChannels":["email",3,"push"]})")
            << u"{\"enabled\":false,\"endMinutes\":420,\"startMinutes\":1380,\"suppressedChannels\":[\"email\",\"push\"]}"_s;
        QTest::newRow("digest defaults")
            << u"digest"_s << QByteArray("{}")
            << u"{\"emailEnabled\":true,\"eveningHour\":19,\"middayHour\":13,\"morningHour\":8}"_s;
        // Absent nested records are filled with their own defaults, so the written object has its
        // four keys even when the input has none.
        QTest::newRow("prefs defaults")
            << u"prefs"_s << QByteArray("{}")
            << u"{\"categories\":{},\"digest\":{\"emailEnabled\":true,\"eveningHour\":19,\"middayHour\":13,"
               "\"morningHour\":8},\"quietHours\":{\"enabled\":false,\"endMinutes\":420,\"startMinutes\":1380,"
               "\"suppressedChannels\":[\"push\"]},\"version\":1}"_s;
        // Entry "a" is kept and completed with defaults, "b" and "c" are dropped because a number
        // and a null are not objects, and version 2.2 is cut to 2.
        QTest::newRow("categories keep objects only")
            << u"prefs"_s << QByteArray(R"({"version":2.2,"categories":{"a":{"email":true},"b":5,"c":null}})")
            << u"{\"categories\":{\"a\":{\"email\":true,\"inApp\":true,\"push\":true}},\"digest\":{\"emailEnabled\":"
               "true,\"eveningHour\":19,\"middayHour\":13,\"morningHour\":8},\"quietHours\":{\"enabled\":false,"
               "\"endMinutes\":420,\"startMinutes\":1380,\"suppressedChannels\":[\"push\"]},\"version\":2}"_s;
        QTest::newRow("categories not an object") << u"prefs"_s << QByteArray(R"({"categories":[1]})")
                                                  << u"{\"categories\":{},\"digest\":{\"emailEnabled\":true,"
                                                     "\"eveningHour\":19,\"middayHour\":13,\"morningHour\":8},"
                                                     "\"quietHours\":{\"enabled\":false,\"endMinutes\":420,"
                                                     "\"startMinutes\":1380,\"suppressedChannels\":[\"push\"]},"
                                                     "\"version\":1}"_s;
        // Unlike categories, which falls back to an empty map when it has the wrong type,
        // quietHours must be an object if it is present and not null.
        QTest::newRow("quiet hours as text fails") << u"prefs"_s << QByteArray(R"({"quietHours":"off"})") << QString();
        // A category that is not an object is skipped, but one that is an object is read strictly:
        // the number 1 for push throws, and the exception passes through the outer read.
        QTest::newRow("a bad category fails the whole")
            << u"prefs"_s << QByteArray(R"({"categories":{"a":{"push":1}}})") << QString();
    }
    void recordsReadAndWrite()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const QJsonObject in = object(json);
        // Stays empty when fromJson throws, which is how the check below tells a failed read from
        // one that gave an empty object.
        std::optional<QJsonObject> out;
        try {
            if (record == u"category"_s)
                out = CategoryPrefs::fromJson(in).toJson();
            else if (record == u"quiet"_s)
                out = QuietHours::fromJson(in).toJson();
            else if (record == u"digest"_s)
                out = DigestPrefs::fromJson(in).toJson();
            else
                out = NotificationPrefs::fromJson(in).toJson();
        } catch (const JsonRecordError &) {
        }
        if (expected.isEmpty()) {
            QVERIFY2(!out, qPrintable(out ? compact(*out) : QString()));
            return;
        }
        QVERIFY(out);
        QCOMPARE(compact(*out), expected);
    }

    // A catalogue entry's absent keys and a full one.
    void catalogEntryReads()
    {
        const NotificationCategoryCatalogEntry bare = NotificationCategoryCatalogEntry::fromJson({});
        QCOMPARE(bare.key, QString());
        // Absent channels compare equal to a default-built CategoryPrefs, so the struct's member
        // defaults and the defaults used by fromJson must be changed together.
        QCOMPARE(bare.defaultChannels, CategoryPrefs());
        QVERIFY(!bare.defaultMinRelevance);
        QVERIFY(bare.userConfigurable);
        QVERIFY(!bare.breachesQuietHours);
        const NotificationCategoryCatalogEntry full = NotificationCategoryCatalogEntry::fromJson(
            object(R"({"key":"dev","label":"Developments","description":"d","defaultChannels":{"push":false},
                       "defaultMinRelevance":8.4,"userConfigurable":false,"breachesQuietHours":true})"));
        QCOMPARE(full.label, u"Developments"_s);
        QVERIFY(!full.defaultChannels.push);
        // Cut to whole like the category score: 8.4 becomes 8.
        QCOMPARE(full.defaultMinRelevance, std::optional<int>(8));
        QVERIFY(!full.userConfigurable);
        QVERIFY(full.breachesQuietHours);
        // defaultChannels is read as a nested record, so a bare true is refused and not taken as
        // "every channel on".
        QVERIFY_THROWS_EXCEPTION(JsonRecordError,
                                 NotificationCategoryCatalogEntry::fromJson(object(R"({"defaultChannels":true})")));
    }

    // What a read makes of the server's answer: the preferences and catalogue, or the message
    // the page shows, always after the repository's debug line.
    void fetchReadsTheEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        // Compared for rows that succeed; failing rows carry 0 as a filler.
        QTest::addColumn<int>("entries");
        // Taken from the repository's constants, so the rows pin which text is shown in which case
        // and stay valid when the wording changes.
        const QString shape = NotificationPreferencesRepository::unexpectedShape;
        const QString load = NotificationPreferencesRepository::fetchFailed;
        // The catalogue has three elements, but the text and the number are skipped, which leaves
        // one entry.
        QTest::newRow("ok with both") << 200 << QByteArray(R"({"status":"ok","data":{"prefs":{"version":3},
                                                       "catalog":["text",{"key":"dev"},7]}})")
                                      << QString() << 1;
        QTest::newRow("success, empty data")
            << 200 << QByteArray(R"({"status":"success","data":{}})") << QString() << 0;
        // The status is compared case-sensitively: "ok" and "success" pass, "OK" counts as an
        // unexpected shape.
        QTest::newRow("status in upper case") << 200 << QByteArray(R"({"status":"OK","data":{}})") << shape << 0;
        QTest::newRow("data not an object") << 200 << QByteArray(R"({"status":"ok","data":[]})") << shape << 0;
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << shape << 0;
        // The envelope is right here and the record inside is not, so the message is the general
        // load failure and not the one for an unexpected shape.
        QTest::newRow("quiet hours as text")
            << 200 << QByteArray(R"({"status":"ok","data":{"prefs":{"quietHours":"off"}}})") << load << 0;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << load << 0;
    }
    void fetchReadsTheEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(int, entries);
        m_backend.on(u"GET"_s, kPath, FakeResponse::text(status, body, "application/json"));
        // Must exist before the fetch starts, or the debug line would be printed with nothing
        // there to capture it.
        test::DebugLines lines(u"[NotificationPreferencesRepository]"_s);
        NotificationPreferencesRepository repo = repository();
        std::optional<NotificationPreferencesResponse> answer;
        // A coroutine lambda reaches its captures through the closure object. Keeping the closure
        // in a named variable leaves it alive until failureText has run the task to its end.
        const auto read = [&]() -> QCoro::Task<void> {
            auto fetch = repo.fetch(nullptr);
            answer = co_await std::move(fetch);
        };
        const std::optional<QString> thrown = test::failureText<NotificationPreferencesException>(read());
        if (failure.isEmpty()) {
            QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
            QCOMPARE(answer->catalog.size(), entries);
            // A successful read prints no line with the repository's prefix, even when catalogue
            // elements were skipped.
            QVERIFY(lines.captured.isEmpty());
            return;
        }
        QCOMPARE(thrown, std::optional<QString>(failure));
        QVERIFY2(lines.has(u"[NotificationPreferencesRepository] fetch failed: "_s),
                 qPrintable(lines.captured.join(u'\n')));
    }

    // The keys arrive as "z" then "a", so a catalogue sorted by key would fail here. The answer
    // has no prefs, which reads as the defaults.
    void fetchGivesDefaultsAndCatalogueInOrder()
    {
        m_backend.on(u"GET"_s, kPath,
                     FakeResponse::json(QJsonObject{
                         {u"status"_s, u"success"_s},
                         {u"data"_s, QJsonObject{{u"catalog"_s, QJsonArray{QJsonObject{{u"key"_s, u"z"_s}},
                                                                           QJsonObject{{u"key"_s, u"a"_s}}}}}}}));
        NotificationPreferencesRepository repo = repository();
        const NotificationPreferencesResponse answer = QCoro::waitFor(repo.fetch(nullptr));
        QCOMPARE(answer.prefs, NotificationPrefs());
        QCOMPARE(answer.catalog.size(), 2);
        QCOMPARE(answer.catalog.at(0).key, u"z"_s);
        QCOMPARE(answer.catalog.at(1).key, u"a"_s);
    }

    // The patch goes out as given in one PUT; the answer must carry data.prefs.
    void updateSendsThePatch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("stored") << 200 << QByteArray(R"({"status":"success","data":{"prefs":{"version":4}}})")
                                << QString();
        // Stricter than the read: fetch accepts an empty data object and gives defaults, while an
        // update answered without prefs fails, so a caller does not mistake defaults for what was
        // stored.
        QTest::newRow("stored without prefs")
            << 200 << QByteArray(R"({"status":"ok","data":{}})") << NotificationPreferencesRepository::unexpectedShape;
        QTest::newRow("server error") << 500 << QByteArray("{}") << NotificationPreferencesRepository::updateFailed;
    }
    void updateSendsThePatch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_backend.on(u"PUT"_s, kPath, FakeResponse::text(status, body, "application/json"));
        test::DebugLines lines(u"[NotificationPreferencesRepository]"_s);
        // Holds the digest alone. Comparing the whole sent body with it shows that the repository
        // adds no other section.
        const QJsonObject patch{{u"digest"_s, DigestPrefs().toJson()}};
        NotificationPreferencesRepository repo = repository();
        std::optional<NotificationPrefs> answer;
        const auto write = [&]() -> QCoro::Task<void> {
            auto call = repo.update(patch);
            answer = co_await std::move(call);
        };
        const std::optional<QString> thrown = test::failureText<NotificationPreferencesException>(write());
        // Checked before the failure branch, so the rows that fail also prove that the patch went
        // out once and was not retried.
        const QList<test::FakeRequest> sent = m_backend.requestsTo(u"PUT"_s, kPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).jsonObject(), patch);
        if (failure.isEmpty()) {
            QVERIFY(!thrown);
            // The patch has no version, so the 4 can only come from the server's answer.
            QCOMPARE(answer->version, 4);
            return;
        }
        QCOMPARE(thrown, std::optional<QString>(failure));
        QVERIFY(lines.has(u"[NotificationPreferencesRepository] update failed: "_s));
    }

    // The devbackend keeps the preferences for the run: three categories (one not configurable),
    // a save merged by category, and its switch that fails every save.
    void devbackendKeepsWhatIsSaved()
    {
        test::installNotificationPreferencesRoutes(m_backend);
        NotificationPreferencesRepository repo = repository();
        const NotificationPreferencesResponse first = QCoro::waitFor(repo.fetch(nullptr));
        QCOMPARE(first.catalog.size(), 3);
        QCOMPARE(std::count_if(first.catalog.cbegin(), first.catalog.cend(),
                               [](const NotificationCategoryCatalogEntry &e) { return !e.userConfigurable; }),
                 1);
        CategoryPrefs approvals;
        // Email is off by default, so the saved category differs from a default one and the
        // comparison below cannot pass by accident.
        approvals.email = true;
        const QJsonObject patch{{u"categories"_s, QJsonObject{{u"approvals"_s, approvals.toJson()}}}};
        const NotificationPrefs saved = QCoro::waitFor(repo.update(patch));
        QCOMPARE(saved.categories.value(u"approvals"_s), approvals);
        // This category was not in the patch; it would be missing if the save replaced the whole
        // map instead of merging.
        QVERIFY(saved.categories.contains(u"developments"_s));
        QCOMPARE(QCoro::waitFor(repo.fetch(nullptr)).prefs, saved);

        // The routes from the first half are removed before the failing variant is installed, so
        // that the two sets do not compete for the same path.
        m_backend.clearRoutes();
        test::installNotificationPreferencesRoutes(m_backend, true);
        QCOMPARE(test::failureText(repo.update(patch)),
                 std::optional<QString>(NotificationPreferencesRepository::updateFailed));
    }
};

// Guiless gives the tests a QCoreApplication, whose event loop the coroutines and the network
// need, without a display. The moc file is included because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(NotificationPreferencesTest)
#include "tst_notification_preferences.moc"
