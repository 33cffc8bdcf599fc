/*
 * Tests the connection settings service against a local fake backend: how records read from JSON,
 * which requests go out and how failures come back. initTestCase signs in once, and init then
 * gives each row empty routes, an empty request log, fresh tokens and the backend's address. A
 * request test registers its routes first, runs the coroutine to its end and afterwards looks at
 * the recorded requests and, for reads by connection, at the toasts and log lines. The surface
 * lookup is tested here too and needs no request. The program's main starts the class through
 * runConnectionSettingsServiceTest.
 */
#include "config/env_config.h"
#include "config/vendor_tracking_surfaces.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "models/connection_stream_settings.h"
#include "recording_ui_host.h"
#include "services/records/connection_settings_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that is not a JSON object comes back as an empty object, and such a read would show
// defaults instead of an error. Rows must therefore hold well-formed objects.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// Makes a surface list printable for QCOMPARE: "bills" that is on by default becomes "bills+",
// while "banking" that is off stays as it is.
QStringList keysOf(const QList<TrackingSurface> &surfaces)
{
    QStringList out;
    for (const TrackingSurface &s : surfaces)
        out << s.key + (s.onByDefault ? u"+"_s : QString());
    return out;
}

} // namespace

class ConnectionSettingsServiceTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

private Q_SLOTS:
    // Signs in once for the whole class. If this check fails, QtTest runs none of the tests, as
    // they would have no session.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    // Runs before each row. The backend and the host outlive a row, so routes, requests and toasts
    // left by the last one have to go, and the tokens get a new hour so that no row starts with an
    // expired session.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- the record ----

    // Empty string: the read fails.
    void recordFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // The ten places are id, kind, provider, source, schemaTag, webhookMode, window, cadence,
        // status and surfaces, as recordFromJson joins them. An empty object thus gives a window
        // of 10 minutes and a cadence of 60.
        const QString defaults = u"|WEBHOOK||||AGGREGATED|10|60|ACTIVE|"_s;
        QTest::newRow("empty: defaults") << QByteArray("{}") << defaults;
        QTest::newRow("nulls: defaults")
            << QByteArray(R"({"id":null,"kind":null,"cadenceMinutes":null,"watchedSurfaces":null})") << defaults;
        QTest::newRow("all given")
            << QByteArray(R"({"id":"s1","kind":"POLL","provider":"zoho","source":"books","schemaTag":"v2",)"
                          R"("webhookMode":"REALTIME","aggregationWindowMinutes":15,"cadenceMinutes":240,)"
                          R"("status":"FAILED","watchedSurfaces":["invoices","bills"]})")
            << u"s1|POLL|zoho|books|v2|REALTIME|15|240|FAILED|invoices,bills"_s;
        // Cut towards zero and not rounded: 90.7 gives 90 and -2.9 gives -2. The negative window
        // is kept, so the read does not check its range.
        QTest::newRow("fraction dropped") << QByteArray(R"({"cadenceMinutes":90.7,"aggregationWindowMinutes":-2.9})")
                                          << u"|WEBHOOK||||AGGREGATED|-2|90|ACTIVE|"_s;
        // Items of the wrong type are passed over one by one, and a value that is no list counts
        // as none. A wrong type in a single-valued field, as in the last rows, fails the whole
        // read.
        QTest::newRow("surfaces: only texts") << QByteArray(R"({"watchedSurfaces":["invoices",3,null,"bills"]})")
                                              << u"|WEBHOOK||||AGGREGATED|10|60|ACTIVE|invoices,bills"_s;
        QTest::newRow("surfaces: not a list") << QByteArray(R"({"watchedSurfaces":"invoices"})") << defaults;
        QTest::newRow("other kind kept") << QByteArray(R"({"kind":"MANUAL"})")
                                         << u"|MANUAL||||AGGREGATED|10|60|ACTIVE|"_s;
        QTest::newRow("window as text") << QByteArray(R"({"aggregationWindowMinutes":"15"})") << QString();
        QTest::newRow("cadence as bool") << QByteArray(R"({"cadenceMinutes":true})") << QString();
        QTest::newRow("id as number") << QByteArray(R"({"id":7})") << QString();
        QTest::newRow("status as object") << QByteArray(R"({"status":{}})") << QString();
    }
    // A successful read joins ten fields and so holds at least nine bars, which can never equal
    // the empty text that marks a failure. One column can therefore carry both outcomes: the try
    // branch refuses an empty expectation, the catch branch refuses a filled one.
    void recordFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        try {
            const ConnectionStreamSettings s = ConnectionStreamSettings::fromJson(object(json));
            QVERIFY2(!expected.isEmpty(), "the read should have failed");
            QCOMPARE(QStringList({s.id, s.kind, s.provider, s.source, s.schemaTag, s.webhookMode,
                                  QString::number(s.aggregationWindowMinutes), QString::number(s.cadenceMinutes),
                                  s.status, s.watchedSurfaces.join(u',')})
                         .join(u'|'),
                     expected);
        } catch (const std::exception &) {
            QVERIFY2(expected.isEmpty(), "the read failed");
        }
    }

    // Kinds are matched by exact case, and a kind may be neither webhook nor poll, as "poll" and
    // "MANUAL" show. Code must not take "not webhook" to mean poll.
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("webhook");
        QTest::addColumn<bool>("poll");
        QTest::newRow("WEBHOOK") << u"WEBHOOK"_s << true << false;
        QTest::newRow("PUSH") << u"PUSH"_s << true << false;
        QTest::newRow("POLL") << u"POLL"_s << false << true;
        QTest::newRow("CLOCK") << u"CLOCK"_s << false << true;
        QTest::newRow("poll, lower case") << u"poll"_s << false << false;
        QTest::newRow("MANUAL") << u"MANUAL"_s << false << false;
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, webhook);
        QFETCH(bool, poll);
        ConnectionStreamSettings s;
        s.kind = kind;
        QCOMPARE(s.isWebhookKind(), webhook);
        QCOMPARE(s.isPollKind(), poll);
    }

    // Identity and health travel unchanged; only what is given changes.
    void copyWithKeepsWhatIsNotGiven()
    {
        const ConnectionStreamSettings s = ConnectionStreamSettings::fromJson(
            object(R"({"id":"s1","kind":"POLL","provider":"zoho","status":"FAILED","watchedSurfaces":["a"]})"));
        // The window is passed as nullopt and stays at its default of 10, while the cadence
        // becomes 15. The surfaces are not passed at all and stay as read.
        const ConnectionStreamSettings c = s.copyWith(u"REALTIME"_s, std::nullopt, 15);
        QCOMPARE(c.webhookMode, u"REALTIME"_s);
        QCOMPARE(c.cadenceMinutes, 15);
        QCOMPARE(c.aggregationWindowMinutes, 10);
        QCOMPARE(c.watchedSurfaces, QStringList{u"a"_s});
        QCOMPARE(c.id, u"s1"_s);
        QCOMPARE(c.status, u"FAILED"_s);
        // The record had no webhookMode and so began as AGGREGATED; the copy's REALTIME is what
        // turns this off.
        QVERIFY(!c.isAggregated());
    }

    void attachedWidget_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("outcome"); // empty: the read fails
        QTest::addColumn<bool>("isNew");
        QTest::newRow("no outcome") << QByteArray(R"({"subjectId":"sub1","subjectCreated":true})") << u"created"_s
                                    << true;
        QTest::newRow("attached") << QByteArray(R"({"outcome":"attached"})") << u"attached"_s << true;
        QTest::newRow("cloned") << QByteArray(R"({"outcome":"cloned"})") << u"cloned"_s << true;
        // The one outcome in the table that is not new; created, attached and cloned all count as
        // new.
        QTest::newRow("exists") << QByteArray(R"({"outcome":"exists"})") << u"exists"_s << false;
        // In the two failing rows isNew is just a filler, as the catch branch does not look at it.
        QTest::newRow("created flag as text") << QByteArray(R"({"subjectCreated":"yes"})") << QString() << false;
        QTest::newRow("outcome as number") << QByteArray(R"({"outcome":1})") << QString() << false;
    }
    void attachedWidget()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, outcome);
        QFETCH(bool, isNew);
        try {
            const AttachedWidget w = AttachedWidget::fromJson(object(json));
            QVERIFY(!outcome.isEmpty());
            QCOMPARE(w.outcome, outcome);
            QCOMPARE(w.isNew(), isNew);
        } catch (const std::exception &) {
            QVERIFY(outcome.isEmpty());
        }
    }

    // ---- reads ----

    // A missing stream is none and silent; any other failure is logged (status and size only)
    // and passed on.
    void fetchEndings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // the stream's id, "none", or "fails"
        QTest::addColumn<bool>("logged");
        QTest::addColumn<QString>("toast"); // the client's status toast, if any
        const QString serverError = u"Server error. Please try again later."_s;
        QTest::newRow("record") << 200 << QByteArray(R"({"id":"s1"})") << u"s1"_s << false << QString();
        // A list in place of a record reads as no stream here, whereas patch treats the same shape
        // as a failure.
        QTest::newRow("a list") << 200 << QByteArray(R"([{"id":"s1"}])") << u"none"_s << false << QString();
        QTest::newRow("no body") << 204 << QByteArray() << u"none"_s << false << QString();
        // Not watching yet is an answer: no "Resource not found." toast.
        QTest::newRow("404") << 404 << QByteArray(R"({"error":"not found"})") << u"none"_s << false << QString();
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"secret detail"})") << u"fails"_s << true << serverError;
        // The status decides: a 500 whose text says 404 is still a failure.
        QTest::newRow("500 mentioning 404")
            << 500 << QByteArray(R"({"message":"upstream 404"})") << u"fails"_s << true << serverError;
        // The request itself went well and only the record cannot be read, so the failure is
        // logged but the client raises no toast.
        QTest::newRow("window as text") << 200 << QByteArray(R"({"aggregationWindowMinutes":"15"})") << u"fails"_s
                                        << true << QString();
    }
    // Answers one fetch with the row's status and body, then checks the result, the toasts, the
    // log and the request in turn. The route is the same in each row, so the answer alone decides
    // the ending.
    void fetchEndings()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(bool, logged);
        QFETCH(QString, toast);
        m_backend.on(u"GET"_s, u"/bios/input-streams/by-connection"_s,
                     body.isEmpty() ? FakeResponse::empty(status)
                                    : FakeResponse::text(status, body, "application/json"));
        DebugLines debug(u"[ConnectionSettingsService]"_s);
        std::optional<ConnectionStreamSettings> stream;
        // The closure is a temporary that lives to the end of this full expression, and the
        // coroutine reaches stream through it. The task therefore has to finish inside failureOf
        // and must not be stored and awaited later.
        const std::exception_ptr failure = failureOf([&]() -> QCoro::Task<void> {
            auto fetching = ConnectionSettingsService::fetchByConnectionId(u"conn/1"_s);
            stream = co_await std::move(fetching);
        }());
        // The failure is tested first because stream is empty after a failed fetch as well, which
        // would otherwise read as "none".
        QCOMPARE(failure ? u"fails"_s : stream ? stream->id : u"none"_s, expected);
        QCOMPARE(m_host.toasts.size(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty())
            QCOMPARE(m_host.toasts[0].title, toast);
        QCOMPARE(debug.captured.size(), logged ? 1 : 0);
        if (logged) {
            QVERIFY(debug.captured[0].startsWith(u"[ConnectionSettingsService] fetchByConnectionId error: "_s));
            // The rows' bodies say "secret detail" and "upstream 404", so a log line that quoted a
            // body is caught by these two checks.
            QVERIFY(!debug.captured[0].contains(u"secret"_s));
            QVERIFY(!debug.captured[0].contains(u"upstream"_s));
        }
        // The id is a query parameter, never part of the path.
        const auto sent = m_backend.requestsTo(u"GET"_s, u"/bios/input-streams/by-connection"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].queryValue(u"connectionId"_s), u"conn/1"_s);
    }

    void fetchByProductQuery_data()
    {
        QTest::addColumn<std::optional<QString>>("product");
        QTest::addColumn<QString>("query");
        QTest::newRow("no product") << std::optional<QString>() << u"provider=zoho"_s;
        // An empty product is left out of the query just like an absent one, so no bare "product="
        // goes out.
        QTest::newRow("empty product") << std::optional<QString>(QString()) << u"provider=zoho"_s;
        QTest::newRow("product") << std::optional<QString>(u"zoho_books"_s) << u"provider=zoho&product=zoho_books"_s;
    }
    void fetchByProductQuery()
    {
        QFETCH(std::optional<QString>, product);
        QFETCH(QString, query);
        m_backend.on(u"GET"_s, u"/bios/input-streams/by-product"_s, FakeResponse::json(QJsonObject{{u"id"_s, u"p"_s}}));
        // The arguments are product, then provider, while the query names the provider first. The
        // query is compared as text, so that order counts.
        const auto stream = QCoro::waitFor(ConnectionSettingsService::fetchByProduct(product, u"zoho"_s));
        QCOMPARE(stream ? stream->id : QString(), u"p"_s);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/bios/input-streams/by-product"_s)[0].query.toString(), query);
    }

    // ---- writes ----

    // Every editable value goes out, in this order, even when nothing changed; the id is one
    // path segment.
    void patchSendsTheWholeState()
    {
        // "*": the id arrives decoded, "/" and all.
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/*"_s, [](const FakeRequest &request) {
            // Echoes the body with the decoded id added, so that saved can be compared with what
            // was passed to patch.
            QJsonObject stored = request.jsonObject();
            stored.insert(u"id"_s, request.param(u"*"_s));
            return FakeResponse::json(stored);
        });
        const ConnectionStreamSettings saved = QCoro::waitFor(ConnectionSettingsService::patch(
            u"s/1"_s, u"AGGREGATED"_s, 10, 60, u"ACTIVE"_s, {u"invoices"_s, u"bills"_s}));
        const auto sent = m_backend.requestsTo(u"PATCH"_s, u"/bios/input-streams/*"_s);
        QCOMPARE(sent.size(), 1);
        // The raw target shows the slash of s/1 as %2F, while the handler above saw it decoded.
        QCOMPARE(sent[0].target, QByteArray("/bios/input-streams/s%2F1"));
        QCOMPARE(sent[0].body,
                 QByteArray(R"({"webhookMode":"AGGREGATED","aggregationWindowMinutes":10,)"
                            R"("cadenceMinutes":60,"status":"ACTIVE","watchedSurfaces":["invoices","bills"]})"));
        QCOMPARE(saved.id, u"s/1"_s);
        QCOMPARE(saved.watchedSurfaces, (QStringList{u"invoices"_s, u"bills"_s}));
    }

    void writeFailures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // text the failure holds
        QTest::newRow("patch: a list") << u"patch"_s << 200 << QByteArray("[]") << u"Unexpected PATCH response shape"_s;
        QTest::newRow("patch: 500") << u"patch"_s << 500 << QByteArray("{}") << u"500"_s;
        QTest::newRow("attach: a list") << u"attach"_s << 200 << QByteArray("[1]")
                                        << u"Unexpected attach-widget response shape"_s;
        QTest::newRow("attach: 404") << u"attach"_s << 404 << QByteArray("{}") << u"404"_s;
        // In the three rows with an empty id the backend would answer 200, so the failure has to
        // come from a check before sending. writeFailures confirms that by finding no request.
        QTest::newRow("patch: empty id") << u"patch-empty"_s << 200 << QByteArray("{}") << u"empty"_s;
        QTest::newRow("attach: empty id") << u"attach-empty"_s << 200 << QByteArray("{}") << u"empty"_s;
        QTest::newRow("sync: empty id") << u"sync-empty"_s << 200 << QByteArray("{}") << u"empty"_s;
        QTest::newRow("sync: 500") << u"sync"_s << 500 << QByteArray("{}") << u"500"_s;
    }
    // The start of call picks the operation, and the ending "-empty" picks an empty id in place of
    // s1. One catch-all route answers whatever is sent, so a row needs no path of its own.
    void writeFailures()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_backend.on(u"*"_s, u"/*"_s, FakeResponse::text(status, body, "application/json"));
        const QString id = call.endsWith(u"-empty"_s) ? QString() : u"s1"_s;
        std::optional<QString> text;
        if (call.startsWith(u"patch"_s))
            text = failureText(ConnectionSettingsService::patch(id, u"REALTIME"_s, 1, 5, u"ACTIVE"_s, {}));
        else if (call.startsWith(u"attach"_s))
            text = failureText(ConnectionSettingsService::attachWidget(id, u"Zoho Books"_s));
        else
            text = failureText(ConnectionSettingsService::syncNow(id));
        QVERIFY(text);
        QVERIFY2(text->contains(failure, Qt::CaseInsensitive), qPrintable(*text));
        if (call.endsWith(u"-empty"_s))
            QVERIFY(m_backend.requests().isEmpty());
    }

    void attachAndSync_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("isNew");
        QTest::newRow("created") << u"created"_s << true;
        QTest::newRow("exists") << u"exists"_s << false;
        QTest::newRow("cloned") << u"cloned"_s << true;
    }
    void attachAndSync()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, isNew);
        m_backend.on(u"POST"_s, u"/bios/input-streams/:id/attach-widget"_s,
                     FakeResponse::json(QJsonObject{{u"outcome"_s, outcome}, {u"widgetInstanceId"_s, u"w1"_s}}));
        m_backend.on(u"POST"_s, u"/connections/*"_s, FakeResponse::json(QJsonObject{}));
        const AttachedWidget attached =
            QCoro::waitFor(ConnectionSettingsService::attachWidget(u"s1"_s, u"Zoho Books"_s));
        QCOMPARE(attached.isNew(), isNew);
        QCOMPARE(attached.widgetInstanceId, std::optional<QString>(u"w1"_s));
        const auto attach = m_backend.requestsTo(u"POST"_s, u"/bios/input-streams/:id/attach-widget"_s);
        QCOMPARE(attach.size(), 1);
        QCOMPARE(attach[0].jsonObject(), (QJsonObject{{u"subjectName"_s, u"Zoho Books"_s}}));

        // failureText gives a text only when the task fails, so nullopt means that the sync ended
        // without an error.
        QCOMPARE(failureText(ConnectionSettingsService::syncNow(u"c/1"_s)), std::nullopt);
        const auto sync = m_backend.requestsTo(u"POST"_s, u"/connections/*"_s);
        QCOMPARE(sync.size(), 1);
        QCOMPARE(sync[0].target, QByteArray("/connections/c%2F1/sync-now"));
        // The sync sends no body at all, unlike attach, which sends the subject's name.
        QVERIFY(sync[0].body.isEmpty());
    }

    // ---- the surface catalogue ----

    void trackingSurfaces_data()
    {
        // A product with a list of its own is served from it. An empty product, or one without a
        // list, falls back to the provider, as x_unknown with twitter does, and when the provider
        // has none either the result is an empty list and not an error.
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QStringList>("keys"); // "+" marks on by default
        QTest::newRow("product") << u"zoho_books"_s << u"zoho"_s
                                 << QStringList{u"invoices+"_s, u"bills+"_s, u"expenses"_s, u"banking"_s};
        QTest::newRow("unknown product, provider without") << u"google_youtube"_s << u"google"_s << QStringList();
        QTest::newRow("empty product, provider")
            << QString() << u"razorpay"_s
            << QStringList{u"payments+"_s, u"refunds+"_s, u"disputes+"_s, u"settlements"_s};
        QTest::newRow("unknown product, provider with")
            << u"x_unknown"_s << u"twitter"_s << QStringList{u"mentions+"_s, u"dms+"_s, u"new_followers"_s};
        QTest::newRow("nothing") << QString() << QString() << QStringList();
    }
    void trackingSurfaces()
    {
        QFETCH(QString, product);
        QFETCH(QString, provider);
        QFETCH(QStringList, keys);
        QCOMPARE(keysOf(trackingSurfacesFor(product, provider)), keys);
    }

    // Two pairs of products must offer equal surfaces. The size check at the end keeps the first
    // pair from passing as two empty lists, which is what an unknown key gives.
    void sharedSurfaceLists()
    {
        QCOMPARE(trackingSurfacesFor(u"microsoft_calendar"_s, {}),
                 trackingSurfacesFor(u"google_workspace_calendar"_s, {}));
        QCOMPARE(trackingSurfacesFor(u"microsoft_contacts"_s, {}),
                 trackingSurfacesFor(u"google_workspace_contacts"_s, {}));
        QCOMPARE(trackingSurfacesFor(u"microsoft_calendar"_s, {}).size(), 3);
    }
};

int runConnectionSettingsServiceTest(int argc, char *argv[])
{
    ConnectionSettingsServiceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connection_settings_service.moc"
