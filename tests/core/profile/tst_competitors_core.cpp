/*
 * Runs the competitor service against a fake backend and checks the platform rules and handle
 * cleaning beside it. A service test puts an answer on a route, waits for the service's coroutine,
 * then compares the result and, where it matters, the request the backend recorded. Sign-in
 * happens once before the first test, while routes and requests are emptied before each one, so no
 * test leans on another's traffic. The platform and handle tests call plain functions and need no
 * route.
 */
#include "app/core_services.h"
#include "app/record_feeds.h"
#include "fake_backend.h"
#include "models/competitor.h"
#include "recording_ui_host.h"
#include "services/records/competitor_service.h"
#include "test_env.h"
#include "utils/competitor_handles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Hands back a reference into the list of competitorPlatformRules(), so it relies on that list
// outliving the call.
const CompetitorPlatformRule &specOf(const QString &platform)
{
    for (const CompetitorPlatformRule &rule : competitorPlatformRules()) {
        if (rule.platform == platform)
            return rule;
    }
    // Ends the whole test program, so a misspelled platform in a data row stops the run instead of
    // failing one row. It also means no value has to be returned here.
    qFatal("no rule");
}

// Text that is not a JSON object parses to an empty one without complaint, so a typo in a row's
// raw string would be served as {}.
FakeResponse body(const QByteArray &json) { return FakeResponse::json(QJsonDocument::fromJson(json).object()); }

} // namespace

// QtTest runs the private slots as tests and pairs x_data() with x() by name alone: rename both
// together, or the test loses its rows.
class CompetitorsCoreTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Looked up at each call instead of being kept in a member, since members are built before
    // initTestCase() has started the services.
    CompetitorService &service() { return test::services().competitors(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Drops the global host pointer while the test object, and m_ui inside it, still exists.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // QtTest calls this before each data row too, so requests().last() and requests().isEmpty()
    // speak of the current row alone.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    void specsInDialogOrder()
    {
        QStringList platforms;
        QStringList prefixes;
        for (const CompetitorPlatformRule &rule : competitorPlatformRules()) {
            platforms << rule.platform;
            prefixes << rule.prefix;
        }
        // The YouTube and TikTok prefixes end in an at sign, so a handle joined to them must not
        // bring its own.
        QCOMPARE(platforms, (QStringList{u"TWITTER"_s, u"LINKEDIN"_s, u"INSTAGRAM"_s, u"YOUTUBE"_s, u"TIKTOK"_s}));
        QCOMPARE(prefixes, (QStringList{u"https://x.com/"_s, u"https://linkedin.com/"_s, u"https://instagram.com/"_s,
                                        u"https://youtube.com/@"_s, u"https://tiktok.com/@"_s}));
    }

    // "live" is the text while the user types, "submit" the text that is sent. They differ in the
    // trailing slash: "in/name/" stays whole live and becomes "in/name" on submit.
    void normalizer_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("submit");
        QTest::newRow("x address with a query")
            << u"TWITTER"_s << u"https://x.com/orbitco?s=20"_s << u"orbitco"_s << u"orbitco"_s;
        QTest::newRow("former host, www, fragment and slashes")
            << u"TWITTER"_s << u"  HTTP://www.Twitter.com/orbitco/#top"_s << u"orbitco/"_s << u"orbitco"_s;
        QTest::newRow("company path kept")
            << u"LINKEDIN"_s << u"company/orbit"_s << u"company/orbit"_s << u"company/orbit"_s;
        QTest::newRow("linkedin address")
            << u"LINKEDIN"_s << u"https://www.linkedin.com/in/jane-doe/"_s << u"in/jane-doe/"_s << u"in/jane-doe"_s;
        QTest::newRow("linkedin without scheme")
            << u"LINKEDIN"_s << u"linkedin.com/company/orbit"_s << u"company/orbit"_s << u"company/orbit"_s;
        // If the live step cut this slash, nobody could type on from "in/" to "in/name".
        QTest::newRow("person path while typing") << u"LINKEDIN"_s << u"in/"_s << u"in/"_s << u"in"_s;
        QTest::newRow("person path, trailing slash") << u"LINKEDIN"_s << u"in/name/"_s << u"in/name/"_s << u"in/name"_s;
        QTest::newRow("leading at sign") << u"INSTAGRAM"_s << u"@orbit"_s << u"orbit"_s << u"orbit"_s;
        QTest::newRow("at sign inside stays") << u"INSTAGRAM"_s << u"or@bit"_s << u"or@bit"_s << u"or@bit"_s;
        QTest::newRow("question mark typed last") << u"INSTAGRAM"_s << u"orbit?"_s << u"orbit"_s << u"orbit"_s;
        // The "channel/" part is dropped here, while LinkedIn keeps "company/" and "in/" as part
        // of the handle.
        QTest::newRow("youtube channel form")
            << u"YOUTUBE"_s << u"https://youtube.com/channel/UC123"_s << u"UC123"_s << u"UC123"_s;
        QTest::newRow("youtube handle form")
            << u"YOUTUBE"_s << u"https://www.youtube.com/@orbitcreates"_s << u"orbitcreates"_s << u"orbitcreates"_s;
        QTest::newRow("tiktok address") << u"TIKTOK"_s << u"https://www.tiktok.com/@orbitdances?lang=en"_s
                                        << u"orbitdances"_s << u"orbitdances"_s;
        // An address is cut only for its own platform; under TikTok an x.com address comes through
        // both steps unchanged, scheme included.
        QTest::newRow("another network's address stays")
            << u"TIKTOK"_s << u"https://x.com/orbit"_s << u"https://x.com/orbit"_s << u"https://x.com/orbit"_s;
    }
    void normalizer()
    {
        QFETCH(QString, platform);
        QFETCH(QString, raw);
        const CompetitorPlatformRule &rule = specOf(platform);
        QTEST(normalizeCompetitorHandle(rule, raw, HandleStep::live), "live");
        QTEST(normalizeCompetitorHandle(rule, raw, HandleStep::submit), "submit");
    }

    // The reads as the server's answers arrive, the Part's odd shapes among them.
    void personsRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("persons"); // "id:name:account ids"
        QTest::addColumn<int>("rows");
        // The 3, the null and the 7 among the accounts are skipped without failing the read.
        // "rows" counts accounts, not persons: a1 and a2 of the one person p1 make 2.
        QTest::newRow("object, number, null")
            << QByteArray(R"({"status":"success","data":{"items":[{"competitorUserId":"p1","name":"Orbit Co",
               "accounts":[{"id":"a1","platform":"TWITTER","platformHandle":"orbitco"},7,
               {"id":"a2","platform":"linkedin","platformHandle":"company/orbit","label":"Main"}]},3,null]}})")
            << QStringList{u"p1:Orbit Co:a1,a2"_s} << 2;
        // A name that is not text reads as empty, hence "p2::". The person is still listed, but
        // without accounts gives no row to getCompetitors().
        QTest::newRow("person without accounts")
            << QByteArray(R"({"status":"success","data":{"items":[{"competitorUserId":"p2","name":7}]}})")
            << QStringList{u"p2::"_s} << 0;
        QTest::newRow("not a success") << QByteArray(
                                              R"({"status":"error","data":{"items":[{"competitorUserId":"p"}]}})")
                                       << QStringList() << 0;
        QTest::newRow("no items") << QByteArray(R"({"status":"success","data":{}})") << QStringList() << 0;
    }
    void personsRead()
    {
        QFETCH(QByteArray, answer);
        m_backend.on(u"GET"_s, u"/competitors"_s, body(answer));
        // waitFor runs the event loop until the coroutine ends, so the checks below see a finished
        // read.
        const QList<CompetitorPerson> persons = QCoro::waitFor(service().getCompetitorPersons(nullptr));
        QStringList seen;
        for (const CompetitorPerson &p : persons) {
            QStringList ids;
            for (const CompetitorAccount &a : p.accounts)
                ids << a.id;
            seen << p.competitorUserId + u':' + p.name + u':' + ids.join(u',');
        }
        QTEST(seen, "persons");
        // The same answer read flat: one row per account, with the person's id and name repeated
        // on each.
        const QList<Competitor> rows = QCoro::waitFor(service().getCompetitors(nullptr));
        QTEST(int(rows.size()), "rows");
        // Only the first data row yields rows, so the fixed values below belong to it. Its
        // "linkedin" is expected back as "LINKEDIN", and an account without a label gives nullopt,
        // not empty text.
        if (!rows.isEmpty()) {
            QCOMPARE(rows.at(1).competitorUserId, u"p1"_s);
            QCOMPARE(rows.at(1).name, u"Orbit Co"_s);
            QCOMPARE(rows.at(1).handle, u"company/orbit"_s);
            QCOMPARE(persons.first().platforms(), (QStringList{u"TWITTER"_s, u"LINKEDIN"_s}));
            QCOMPARE(persons.first().accounts.at(1).label, std::optional<QString>(u"Main"_s));
            QCOMPARE(persons.first().accounts.at(0).label, std::nullopt);
        }
    }

    void listReadFailsToEmpty()
    {
        m_backend.on(u"GET"_s, u"/competitors"_s, FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
        // A server error must come out as an empty list; an exception leaving waitFor would fail
        // the test.
        QVERIFY(QCoro::waitFor(service().getCompetitorPersons(nullptr)).isEmpty());
    }

    void detailRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("activity");
        // Without activityWindowHours the window is 720. The entry with an unreadable date is kept
        // and the bare 1 dropped, so one activity remains.
        QTest::newRow("defaults") << QByteArray(R"({"status":"success","data":{"competitorUserId":"p1","name":"Orbit",
               "activity":[{"title":"t","createdAt":"yesterday"},1]}})")
                                  << true << 720 << 1;
        // 48.9 becomes 48: the fraction is cut, where rounding would give 49.
        QTest::newRow("fraction cut") << QByteArray(R"({"status":"success","data":{"activityWindowHours":48.9}})")
                                      << true << 48 << 0;
        // The two zeros are fillers; the test returns before it reads them when no detail is
        // found.
        QTest::newRow("data null") << QByteArray(R"({"status":"success","data":null})") << false << 0 << 0;
        QTest::newRow("no success") << QByteArray(R"({"data":{"name":"x"}})") << false << 0 << 0;
    }
    void detailRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, found);
        m_backend.on(u"GET"_s, u"/competitors/person/*"_s, body(answer));
        // The id has a space and a slash on purpose. It must travel as one segment, p%201%2Fx,
        // since a bare slash would start a new one.
        const std::optional<CompetitorDetail> detail =
            QCoro::waitFor(service().getCompetitorDetail(nullptr, u"p 1/x"_s));
        QCOMPARE(m_backend.requests().last().target, QByteArray("/competitors/person/p%201%2Fx"));
        QCOMPARE(detail.has_value(), found);
        if (!detail)
            return;
        QTEST(detail->activityWindowHours, "hours");
        QTEST(int(detail->activity.size()), "activity");
        if (!detail->activity.isEmpty()) {
            // An unreadable date falls back to the start of 1970 in local time, not UTC, because
            // this constructor takes local time.
            QCOMPARE(detail->activity.first().createdAt, QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
            QCOMPARE(detail->person.name, u"Orbit"_s);
        }
    }

    // An empty id would leave the path pointing at the collection, and percent-encoding does not
    // alter dots, so "." and ".." could be resolved away as path steps. These ids have to be
    // stopped before a request is made.
    void refusedIdsSendNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << u"."_s;
        QTest::newRow("dot dot") << u".."_s;
    }
    void refusedIdsSendNothing()
    {
        QFETCH(QString, id);
        QVERIFY(!QCoro::waitFor(service().removeCompetitor(id)));
        QVERIFY(!QCoro::waitFor(service().getCompetitorDetail(nullptr, id)));
        QVERIFY(m_backend.requests().isEmpty());
    }

    void removalIsPublished_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("success") << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("error envelope") << QByteArray(R"({"status":"error"})") << false;
        QTest::newRow("no status") << QByteArray(R"({"ok":true})") << false;
    }
    void removalIsPublished()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, removed);
        m_backend.on(u"DELETE"_s, u"/competitors/*"_s, body(answer));
        // Declared before context and so destroyed after it; the callback writes to this list by
        // reference.
        QStringList published;
        QObject context;
        test::services().feeds().competitors.onRemoved(&context, [&](const QString &id) { published << id; });
        QCOMPARE(QCoro::waitFor(service().removeCompetitor(u"a/1"_s)), removed);
        QCOMPARE(m_backend.requests().last().target, QByteArray("/competitors/a%2F1"));
        // Listeners get the id as the caller gave it, "a/1", not the encoded form in the request.
        // A refused removal publishes nothing, even with HTTP status 200.
        QCOMPARE(published, removed ? QStringList{u"a/1"_s} : QStringList());
    }

    void addSendsItsKeysInOrder_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("label") << std::optional<QString>(u"Main rival"_s)
                               << QByteArray(R"({"platform":"TWITTER","handle":"orbitco","label":"Main rival"})");
        // An empty label counts as none: the key is left out, not sent as "".
        QTest::newRow("empty label") << std::optional<QString>(QString())
                                     << QByteArray(R"({"platform":"TWITTER","handle":"orbitco"})");
        QTest::newRow("none") << std::optional<QString>() << QByteArray(R"({"platform":"TWITTER","handle":"orbitco"})");
    }
    void addSendsItsKeysInOrder()
    {
        QFETCH(std::optional<QString>, label);
        m_backend.on(u"POST"_s, u"/competitors"_s, body(R"({"status":"success"})"));
        QVERIFY(QCoro::waitFor(service().addCompetitor(u"TWITTER"_s, u"orbitco"_s, label)));
        // Compared as bytes, so key order counts. A plain QJsonObject writes its keys sorted, with
        // "handle" first, and would not match.
        QTEST(m_backend.requests().last().body, "sent");
    }

    void addFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        // Status 200 is not enough: the envelope's own status decides as well.
        QTest::newRow("200, error envelope") << 200 << QByteArray(R"({"status":"error"})");
        QTest::newRow("500") << 500 << QByteArray(R"({"status":"error","message":"down"})");
    }
    void addFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        m_backend.on(u"POST"_s, u"/competitors"_s,
                     FakeResponse::json(status, QJsonDocument::fromJson(answer).object()));
        QVERIFY(!QCoro::waitFor(service().addCompetitor(u"TIKTOK"_s, u"orbit"_s)));
    }
};

// Starts a QCoreApplication without a GUI. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CompetitorsCoreTest)
#include "tst_competitors_core.moc"
