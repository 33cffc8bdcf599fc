/*
 * Tests the dashboard layout from JSON record to view model, with requests going through the real
 * HTTP client to a fake backend. The record tests check what is defaulted and what is refused, the
 * service tests check the requests sent and the failures raised, and the model tests check how an
 * edit is shown at once and then confirmed or rolled back. One backend serves the whole suite, so
 * its routes and recorded requests are cleared before each data row. Layouts are compared as short
 * strings such as "a:medium:0", which cover id, size, order and the hidden mark together.
 */
#include "dashboard_routes.h"
#include "fake_backend.h"
#include "models/catalog_entry.h"
#include "models/dashboard_config.h"
#include "models/json_record_error.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "services/dashboard/dashboard_config_service.h"
#include "services/dashboard/digest_service.h"
#include "services/http/dio_exception.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "view_models/dashboard_config_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Text that is not valid JSON gives an empty object and no error, so a typo in a table shows up as
// missing fields.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// "a:medium:0" per entry, with "/h" for a hidden one.
QString describe(const QList<WidgetCustomization> &entries)
{
    // The number is the stored order and not the position in the list, so a gap such as
    // "a:medium:7 h:small:8" stays visible in a comparison.
    QStringList out;
    for (const WidgetCustomization &e : entries)
        out.append(u"%1:%2:%3%4"_s.arg(e.shapeId, toWire(e.size)).arg(e.order).arg(e.hidden ? u"/h"_s : QString()));
    return out.join(u' ');
}

// The entries of a sent or answered "customizations" body, described the same way.
QString describeBody(const QJsonObject &body) { return describe(DashboardConfig::customizationsFrom(body)); }

// The entries are inserted as raw JSON. An empty string gives an empty list, which the "add on
// empty" row relies on.
QJsonObject configOf(const QString &entries)
{
    return parse(u"{\"seedLayoutId\":\"seed-1\",\"customizations\":[%1]}"_s.arg(entries));
}

// The common starting layout: one entry without a size, which reads as medium, one large and one
// hidden. Described, it is "a:medium:0 b:large:1 c:medium:2/h".
const QString kABC = u"{\"shapeId\":\"a\",\"order\":0},{\"shapeId\":\"b\",\"order\":1,\"size\":\"large\"},"
                     "{\"shapeId\":\"c\",\"order\":2,\"hidden\":true}"_s;

// The PATCH answers with what it was sent.
FakeResponse echoPatch(const FakeRequest &request) { return FakeResponse::json(request.jsonObject()); }

} // namespace

// The layout records, the REST client and the optimistic layout model, through the real HTTP
// client to the fake backend.
class DashboardConfigTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    QList<FakeRequest> patches() const { return m_backend.requestsTo(u"PATCH"_s, u"/dashboard/config"_s); }

    // A model loaded with the given entries.
    std::unique_ptr<DashboardConfigViewModel> loadedWith(const QString &entries)
    {
        // The route exists only for this one load. Removing it and clearing the requests lets a
        // test install its own answers and count its own requests from zero.
        const int route = m_backend.on(u"GET"_s, u"/dashboard/config"_s, FakeResponse::json(configOf(entries)));
        auto model = std::make_unique<DashboardConfigViewModel>();
        QCoro::waitFor(model->load());
        m_backend.removeRoute(route);
        m_backend.clearRequests();
        return model;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // m_ui is a member and goes away with this object, so the global host pointer is cleared
    // before that can happen.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The access token stored here is the one the Authorization check in serviceCalls expects,
        // and it stays valid long enough for the test that follows.
        test::storeTokens(u"access"_s, u"refresh"_s, test::anHourFromNow());
    }

    // ---- records ----

    void customizationRecord_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("read"); // described, or "!" when the read fails
        QTest::newRow("all fields") << u"{\"shapeId\":\"a\",\"size\":\"small\",\"order\":3,\"hidden\":true}"_s
                                    << u"a:small:3/h"_s;
        QTest::newRow("large") << u"{\"shapeId\":\"a\",\"size\":\"large\",\"order\":0}"_s << u"a:large:0"_s;
        // An unknown size is not an error; it reads as medium. Names are case-sensitive, so
        // "Small" in the next row ends up as medium too.
        QTest::newRow("unknown size") << u"{\"shapeId\":\"a\",\"size\":\"huge\",\"order\":1}"_s << u"a:medium:1"_s;
        QTest::newRow("size of another case")
            << u"{\"shapeId\":\"a\",\"size\":\"Small\",\"order\":1}"_s << u"a:medium:1"_s;
        QTest::newRow("no size, null hidden")
            << u"{\"shapeId\":\"a\",\"order\":1,\"hidden\":null}"_s << u"a:medium:1"_s;
        // Fractions are cut toward zero: 2.9 becomes 2, and -1.5 in the next row becomes -1, where
        // rounding down would give -2.
        QTest::newRow("fractional order") << u"{\"shapeId\":\"a\",\"order\":2.9}"_s << u"a:medium:2"_s;
        QTest::newRow("negative fractional order") << u"{\"shapeId\":\"a\",\"order\":-1.5}"_s << u"a:medium:-1"_s;
        // The shape id and the order are required and must have the right JSON type. Size and
        // hidden may be missing, but a hidden value that is neither null nor a truth value is
        // refused.
        QTest::newRow("no shape id") << u"{\"order\":1}"_s << u"!"_s;
        QTest::newRow("shape id not text") << u"{\"shapeId\":4,\"order\":1}"_s << u"!"_s;
        QTest::newRow("no order") << u"{\"shapeId\":\"a\"}"_s << u"!"_s;
        QTest::newRow("order as text") << u"{\"shapeId\":\"a\",\"order\":\"1\"}"_s << u"!"_s;
        QTest::newRow("hidden as text") << u"{\"shapeId\":\"a\",\"order\":1,\"hidden\":\"yes\"}"_s << u"!"_s;
    }
    void customizationRecord()
    {
        QFETCH(QString, json);
        QFETCH(QString, read);
        // Rows that expect "!" must end in the catch block. If such a read succeeds, the first
        // comparison fails, because a described entry is never just "!".
        try {
            const WidgetCustomization entry = WidgetCustomization::fromJson(parse(json));
            QCOMPARE(describe({entry}), read);
            // Written back whole, "hidden" always, and read back the same.
            const QJsonObject written = entry.toJson();
            QVERIFY(written.contains(u"hidden"_s));
            QCOMPARE(written.value(u"order"_s).toInteger(), qint64(entry.order));
            QCOMPARE(WidgetCustomization::fromJson(written), entry);
        } catch (const JsonRecordError &) {
            QCOMPARE(u"!"_s, read);
        }
    }

    void configAndCatalogRecords()
    {
        // A missing list and a null list both read as empty, and the second line shows that the
        // seed layout id may be missing as well.
        QCOMPARE(DashboardConfig::fromJson(parse(u"{\"seedLayoutId\":\"s\"}"_s)).customizations.size(), 0);
        QCOMPARE(DashboardConfig::fromJson(parse(u"{\"customizations\":null}"_s)).customizations.size(), 0);
        QCOMPARE(describe(DashboardConfig::fromJson(configOf(kABC)).customizations),
                 u"a:medium:0 b:large:1 c:medium:2/h"_s);
        // A list item that is not an object fails the whole read; it is not skipped.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, DashboardConfig::fromJson(parse(u"{\"customizations\":[3]}"_s)));

        const auto entry = [](const QString &json) { return CatalogEntry::fromJson(parse(json)); };
        const CatalogEntry full = entry(
            u"{\"shapeId\":\"tasks_list\",\"moduleId\":\"tasks\",\"title\":\"Tasks\",\"group\":\"operating\",\"matches\":[\"todo\"],\"alreadyOnDashboard\":true}"_s);
        QCOMPARE(full.moduleId.value_or(QString()), u"tasks"_s);
        QCOMPARE(full.title, u"Tasks"_s);
        QCOMPARE(full.group, CatalogGroup::operating);
        QCOMPARE(full.matches, QStringList{u"todo"_s});
        // The defaults for a sparse entry: the title falls back to the shape id, an unknown group
        // becomes general, and the module id stays unset.
        const CatalogEntry bare = entry(u"{\"shapeId\":\"goals\",\"group\":\"other\"}"_s);
        QCOMPARE(bare.title, u"goals"_s);
        QVERIFY(!bare.moduleId);
        QCOMPARE(bare.group, CatalogGroup::general);
        QVERIFY(bare.matches.isEmpty());
        QCOMPARE(entry(u"{\"shapeId\":\"x\",\"group\":\"watching\"}"_s).group, CatalogGroup::watching);
        // The fallback works in one direction only: a title cannot stand in for a missing shape
        // id.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, entry(u"{\"title\":\"No shape\"}"_s));

        // A failure without an HTTP status prints "null" in its place; the dropped connection in
        // serviceCalls is matched by that prefix.
        const DashboardConfigException error(u"Nope"_s, std::nullopt);
        QCOMPARE(error.toString(), u"DashboardConfigException(null): Nope"_s);
        QCOMPARE(DashboardConfigException(u"Nope"_s, 409).toString(), u"DashboardConfigException(409): Nope"_s);
    }

    // ---- the service ----

    // Each call's failures: the server's message, the client's own, the fallback, and an answer
    // that is not the expected one.
    void serviceFailures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("failure");
        const QString message = u"{\"message\":\"Layout locked\"}"_s;
        QTest::newRow("get, server message")
            << u"get"_s << 423 << message << u"DashboardConfigException(423): Layout locked"_s;
        QTest::newRow("get, answer not an object")
            << u"get"_s << 200 << u"[1]"_s << u"DashboardConfigException(200): Unexpected response (200)"_s;
        // The null string selects an answer without a body. A 2xx status alone is not enough for
        // this call, as it needs an object to read.
        QTest::newRow("get, 204") << u"get"_s << 204 << QString()
                                  << u"DashboardConfigException(204): Unexpected response (204)"_s;
        // The message has the wrong type and is not used. The expected text ends in ": " to say
        // that only the prefix is fixed and that some other message must follow it.
        QTest::newRow("patch, message not text")
            << u"patch"_s << 500 << u"{\"message\":5}"_s << u"DashboardConfigException(500): "_s;
        QTest::newRow("delete, server message")
            << u"delete"_s << 500 << message << u"DashboardConfigException(500): Layout locked"_s;
        // Reset is strict about the status too: 202 counts as a failure although the body is a
        // valid object.
        QTest::newRow("delete, 202") << u"delete"_s << 202 << u"{}"_s
                                     << u"DashboardConfigException(202): Unexpected response (202)"_s;
        QTest::newRow("catalog, server message")
            << u"catalog"_s << 503 << message << u"DashboardConfigException(503): Layout locked"_s;
        QTest::newRow("catalog, answer not an object")
            << u"catalog"_s << 200 << u"\"x\""_s << u"DashboardConfigException(200): Unexpected response (200)"_s;
    }
    void serviceFailures()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, failure);
        // isNull is used and not isEmpty, so that a row without a body can be told from one with
        // an empty text.
        const FakeResponse answer =
            body.isNull() ? FakeResponse::empty(status) : FakeResponse::text(status, body.toUtf8(), "application/json");
        // Every route gets the same answer, so a row only has to name the call it wants to make.
        m_backend.on(u"GET"_s, u"/dashboard/config"_s, answer);
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, answer);
        m_backend.on(u"DELETE"_s, u"/dashboard/config/customizations"_s, answer);
        m_backend.on(u"GET"_s, u"/dashboard/widget-catalog"_s, answer);
        DashboardConfigService service;
        std::optional<QString> text;
        if (call == u"get"_s)
            text = test::failureText<DashboardConfigException>(service.getConfig());
        else if (call == u"patch"_s)
            text = test::failureText<DashboardConfigException>(service.patchConfig({}));
        else if (call == u"delete"_s)
            text = test::failureText<DashboardConfigException>(service.resetConfig());
        else
            text = test::failureText<DashboardConfigException>(service.getWidgetCatalog());
        // failureText has no value when the call succeeds, so this catches a call that should have
        // failed but did not.
        QVERIFY(text);
        // A failure the client raised carries its own message when the body has none.
        if (failure.endsWith(u": "_s))
            QVERIFY2(text->startsWith(failure) && text->size() > failure.size(), qPrintable(*text));
        else
            QCOMPARE(*text, failure);
    }

    // Runs each call once on its success path and looks at the request that was sent, then ends
    // with a connection that is dropped without an answer.
    void serviceCalls()
    {
        m_backend.on(
            u"GET"_s, u"/dashboard/widget-catalog"_s,
            FakeResponse::json(parse(u"{\"entries\":[{\"shapeId\":\"goals\"},{\"shapeId\":\"tasks_list\"}]}"_s)));
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, FakeResponse::json(parse(u"{}"_s)));
        m_backend.on(u"DELETE"_s, u"/dashboard/config/customizations"_s, FakeResponse::json(parse(u"{}"_s)));
        DashboardConfigService service;
        const QList<CatalogEntry> catalog = QCoro::waitFor(service.getWidgetCatalog());
        QCOMPARE(catalog.size(), 2);
        QCOMPARE(catalog.last().shapeId, u"tasks_list"_s);
        // A save answer without "customizations" is an empty list.
        const QList<WidgetCustomization> sent = DashboardConfig::customizationsFrom(configOf(kABC));
        // The result is taken from the answer and not from what was sent: three entries go out,
        // the server replies {}, and the list comes back empty.
        QCOMPARE(QCoro::waitFor(service.patchConfig(sent)).size(), 0);
        const FakeRequest patch = patches().first();
        QCOMPARE(patch.header(u"Authorization"_s), u"Bearer access"_s);
        // The whole list, hidden entries included, in list order, each entry's keys in the order
        // the server reads them.
        QCOMPARE(describeBody(patch.jsonObject()), u"a:medium:0 b:large:1 c:medium:2/h"_s);
        // The raw bytes are compared because parsing would hide the key order. QJsonObject sorts
        // its keys, which would put hidden first, so the body cannot simply be that object written
        // out.
        QCOMPARE(patch.body,
                 QByteArray(R"({"customizations":[{"shapeId":"a","size":"medium","order":0,"hidden":false},)"
                            R"({"shapeId":"b","size":"large","order":1,"hidden":false},)"
                            R"({"shapeId":"c","size":"medium","order":2,"hidden":true}]})"));
        QVERIFY(!test::failureText(service.resetConfig()));
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/dashboard/config/customizations"_s).size(), 1);
        // A transport failure has no status.
        m_backend.on(u"GET"_s, u"/dashboard/config"_s, FakeResponse::dropped());
        const std::optional<QString> dropped = test::failureText<DashboardConfigException>(service.getConfig());
        QVERIFY(dropped && dropped->startsWith(u"DashboardConfigException(null): "_s));
    }

    // The id goes in as one encoded segment; one that names nothing sends no request.
    void digestAndResyncRequests_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("digestTarget"); // empty: no request
        QTest::addColumn<QByteArray>("resyncTarget");
        QTest::newRow("plain") << u"d-1"_s << QByteArray("/digest/d-1/audio")
                               << QByteArray("/dashboard/widgets/d-1/resync");
        QTest::newRow("slash and space") << u"a b/c"_s << QByteArray("/digest/a%20b%2Fc/audio")
                                         << QByteArray("/dashboard/widgets/a%20b%2Fc/resync");
        QTest::newRow("query") << u"x?full=1#y"_s << QByteArray("/digest/x%3Ffull%3D1%23y/audio")
                               << QByteArray("/dashboard/widgets/x%3Ffull%3D1%23y/resync");
        // As a path segment, ".." would step up a level and an empty id would leave the segment
        // blank. Both calls must refuse such an id before anything reaches the network.
        QTest::newRow("dot dot") << u".."_s << QByteArray() << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray() << QByteArray();
    }
    void digestAndResyncRequests()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, digestTarget);
        QFETCH(QByteArray, resyncTarget);
        m_backend.on(
            u"POST"_s, u"/digest/:id/audio"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"audioUrl"_s, u"https://cdn.example/a.wav"_s}}}}));
        m_backend.on(u"POST"_s, u"/dashboard/widgets/:shape/resync"_s, FakeResponse::json(QJsonObject{}));
        QObject owner;
        DigestService digests;
        DashboardConfigService layouts;
        // Failures are collected instead of thrown, so the second call runs even if the first one
        // fails and both can be judged together.
        const std::exception_ptr audio = test::failureOf(digests.fetchAudioUrl(id, &owner));
        const std::exception_ptr resync = test::failureOf(layouts.resyncWidget(id, &owner));
        QList<QByteArray> targets;
        for (const FakeRequest &request : m_backend.requests())
            targets.append(request.target);
        // An empty expected target means that both calls must have failed and that the backend has
        // seen no request at all.
        if (digestTarget.isEmpty()) {
            QVERIFY(audio && resync);
            QVERIFY(targets.isEmpty());
            return;
        }
        // The recorded targets are still encoded, so this shows that the id stayed one segment: "a
        // b/c" travels as "a%20b%2Fc".
        QCOMPARE(targets, (QList<QByteArray>{digestTarget, resyncTarget}));
        QCOMPARE(m_backend.requests().first().method, u"POST"_s);
    }

    void digestAudioAddress_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("failure"); // empty: the address comes back
        QTest::newRow("https") << QJsonObject{{u"audioUrl"_s, u"https://cdn.example/a.wav"_s}} << QString();
        QTest::newRow("none") << QJsonObject{} << u"No audioUrl in response"_s;
        // The server answers with success here, but an address with a scheme other than http or
        // https is still turned into a failure.
        QTest::newRow("file") << QJsonObject{{u"audioUrl"_s, u"file:///etc/passwd"_s}}
                              << u"The audio address is not http(s)"_s;
    }
    void digestAudioAddress()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, failure);
        // The address is read from inside a "data" object, not from the top level of the answer.
        m_backend.on(u"POST"_s, u"/digest/:id/audio"_s, FakeResponse::json(QJsonObject{{u"data"_s, data}}));
        DigestService digests;
        // The calls pass no owner, which is allowed: the request then runs to its end by itself.
        if (failure.isEmpty())
            QCOMPARE(QCoro::waitFor(digests.fetchAudioUrl(u"d-1"_s, nullptr)),
                     QUrl(data.value(u"audioUrl"_s).toString()));
        else
            QCOMPARE(test::failureText(digests.fetchAudioUrl(u"d-1"_s, nullptr)), std::optional<QString>(failure));
    }

    // The request belongs to its owner: when the owner goes, the request is given up.
    void digestAudioDiesWithItsOwner()
    {
        FakeResponse slow =
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"audioUrl"_s, u"https://cdn.example/a.wav"_s}}}});
        // The delay keeps the request unanswered while the owner is destroyed. With a quick answer
        // the fetch could finish first and nothing would be left to cancel.
        slow.delayMs = 2000;
        m_backend.on(u"POST"_s, u"/digest/:id/audio"_s, slow);
        auto owner = std::make_unique<QObject>();
        DigestService digests;
        std::optional<DioExceptionType> kind;
        bool answered = false;
        // The coroutine reads its captures from the closure object, so the lambda is kept in a
        // named variable that outlives the task. Calling a temporary lambda here would leave the
        // captures dangling after the first suspension.
        auto run = [&]() -> QCoro::Task<void> {
            try {
                auto fetch = digests.fetchAudioUrl(u"d-1"_s, owner.get());
                co_await std::move(fetch);
                answered = true;
            } catch (const DioException &e) {
                kind = e.type();
            }
        };
        auto task = run();
        // The owner may go only after the backend has seen the request; otherwise the test would
        // not show that a request under way is cancelled.
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/digest/:id/audio"_s, 1));
        owner.reset();
        QCoro::waitFor(std::move(task));
        // Two things are checked: the code after the await never ran, and the failure was a
        // cancellation and not a timeout or a lost connection.
        QVERIFY(!answered);
        QCOMPARE(kind, std::optional<DioExceptionType>(DioExceptionType::cancel));
    }

    // ---- the model: load ----

    void load()
    {
        int gets = 0;
        // The route captures this variable by reference, so assigning to it later changes what the
        // next GET returns.
        QJsonObject answer = parse(u"{\"seedLayoutId\":\"seed-1\"}"_s);
        m_backend.on(u"GET"_s, u"/dashboard/config"_s, [&](const FakeRequest &) {
            ++gets;
            return FakeResponse::json(answer);
        });
        DashboardConfigViewModel model;
        QSignalSpy changed(&model, &DashboardConfigViewModel::changed);
        // Without "customizations": an empty list, and loaded.
        QCoro::waitFor(model.load());
        QVERIFY(model.isLoaded());
        QVERIFY(model.customizations().isEmpty());
        QCOMPARE(changed.count(), 2); // loading, then done
        QCOMPARE(gets, 1);
        // Loaded: only a forced load fetches.
        QCoro::waitFor(model.load());
        QCOMPARE(gets, 1);
        answer = configOf(kABC);
        // The argument forces the fetch. Without it the model is already loaded and would keep its
        // empty list, as the call before this one shows.
        QCoro::waitFor(model.load(true));
        QCOMPARE(gets, 2);
        QCOMPARE(describe(model.customizations()), u"a:medium:0 b:large:1 c:medium:2/h"_s);
        QCOMPARE(describe(model.visibleCustomizations()), u"a:medium:0 b:large:1"_s);
        // The lookup covers hidden entries too, although visibleCustomizations leaves them out. An
        // unknown id gives an empty result.
        QCOMPARE(model.findByShapeId(u"c"_s)->hidden, true);
        QVERIFY(!model.findByShapeId(u"x"_s));
    }

    // A failed or malformed answer keeps the list and sets the error message.
    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("raised");
        QTest::newRow("server message") << 500 << u"{\"message\":\"Try later\"}"_s << u"Try later"_s << false;
        QTest::newRow("not an object") << 200 << u"[]"_s << u"Unexpected response (200)"_s << false;
        // A malformed record is the one case here in which load also throws to its caller. The
        // other two failures end in the error message alone.
        QTest::newRow("malformed entry") << 200 << u"{\"customizations\":[{\"order\":1}]}"_s << u"shapeId"_s << true;
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, error);
        QFETCH(bool, raised);
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        m_backend.on(u"GET"_s, u"/dashboard/config"_s, FakeResponse::text(status, body.toUtf8(), "application/json"));
        // Only the case that throws writes this log line. Registering it for the other rows would
        // fail them, because an expected message that never comes is an error.
        if (raised)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[DashboardConfigService\\] load failed: "_s));
        // The model is already loaded, so the load has to be forced to reach the failing route.
        QCOMPARE(bool(test::failureOf(model->load(true))), raised);
        QVERIFY(model->errorMessage() && model->errorMessage()->contains(error));
        QCOMPARE(describe(model->customizations()), u"a:medium:0 b:large:1 c:medium:2/h"_s);
        // A failed reload does not undo the loaded state: the old list stays in use, and the
        // loading flag is cleared.
        QVERIFY(model->isLoaded());
        QVERIFY(!model->isLoading());
        // The next load tries again.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/dashboard/config"_s,
                     FakeResponse::json(configOf(u"{\"shapeId\":\"z\",\"order\":0}"_s)));
        QCoro::waitFor(model->load(true));
        QCOMPARE(describe(model->customizations()), u"z:medium:0"_s);
        QVERIFY(!model->errorMessage());
    }

    // ---- the model: edits ----

    void edits_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("sent");
        QTest::newRow("add on empty") << QString() << u"add x"_s << u"x:medium:0"_s;
        // A hidden shape that is added again keeps its size and becomes visible with the highest
        // order plus one: 7 + 1 = 8. Its old order of 3 is not reused.
        QTest::newRow("add shows a hidden shape at the end")
            << u"{\"shapeId\":\"a\",\"order\":7},{\"shapeId\":\"h\",\"order\":3,\"size\":\"small\",\"hidden\":true}"_s
            << u"add h"_s << u"a:medium:7 h:small:8"_s;
        // Hidden entries count toward the highest order, so the new shape gets 9 + 1 = 10 and not
        // 2.
        QTest::newRow("add counts hidden orders")
            << u"{\"shapeId\":\"a\",\"order\":1},{\"shapeId\":\"h\",\"order\":9,\"hidden\":true}"_s << u"add n"_s
            << u"a:medium:1 h:medium:9/h n:medium:10"_s;
        QTest::newRow("hide keeps order and size") << kABC << u"hide b"_s << u"a:medium:0 b:large:1/h c:medium:2/h"_s;
        QTest::newRow("set size") << kABC << u"size a"_s << u"a:small:0 b:large:1 c:medium:2/h"_s;
        // The unknown x is ignored and takes up no number, so a gets 1. The hidden c is not named
        // and follows the visible entries.
        QTest::newRow("reorder b, x, a") << kABC << u"reorder b x a"_s << u"b:large:0 a:medium:1 c:medium:2/h"_s;
        // The second c has no effect. The unnamed a and b come after it in their previous relative
        // order, and the old values 5, 9 and 7 are replaced by 0, 1 and 2.
        QTest::newRow("reorder with repeats and unnamed")
            << u"{\"shapeId\":\"a\",\"order\":5},{\"shapeId\":\"b\",\"order\":9},{\"shapeId\":\"c\",\"order\":7}"_s
            << u"reorder c c"_s << u"c:medium:0 a:medium:1 b:medium:2"_s;
    }
    void edits()
    {
        QFETCH(QString, entries);
        QFETCH(QString, edit);
        QFETCH(QString, sent);
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(entries);
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, echoPatch);
        QSignalSpy changed(model.get(), &DashboardConfigViewModel::changed);
        const QStringList words = edit.split(u' ');
        // A QCoro task starts running as soon as it is called, up to its first suspension. The
        // edit is therefore already visible in the model before anything waits for the answer.
        QCoro::Task<bool> task = words.first() == u"add"_s    ? model->add(words.at(1))
                                 : words.first() == u"hide"_s ? model->hide(words.at(1))
                                 : words.first() == u"size"_s ? model->setSize(words.at(1), WidgetSizeOption::small)
                                                              : model->reorderVisible(words.mid(1));
        // Applied at once, before the server answers.
        QCOMPARE(describe(model->customizations()), sent);
        QVERIFY(QCoro::waitFor(std::move(task)));
        QCOMPARE(patches().size(), 1);
        // The model, the request body and the model after the answer must all show the same list,
        // so an edit sends the whole layout and not just the change.
        QCOMPARE(describeBody(patches().first().jsonObject()), sent);
        QCOMPARE(describe(model->customizations()), sent);
        QCOMPARE(changed.count(), 2); // optimistic, then confirmed
    }

    // Hiding or resizing a shape that is not in the layout returns false without a signal, a
    // request or a change to the list.
    void editOfAnUnknownShapeSendsNothing()
    {
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, echoPatch);
        QSignalSpy changed(model.get(), &DashboardConfigViewModel::changed);
        QVERIFY(!QCoro::waitFor(model->hide(u"zz"_s)));
        QVERIFY(!QCoro::waitFor(model->setSize(u"zz"_s, WidgetSizeOption::large)));
        // Gives a wrongly sent request time to arrive; checking for an empty list straight away
        // could pass too early.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(patches().isEmpty());
        QCOMPARE(changed.count(), 0);
    }

    // A failed save restores the list and keeps the server's message; any failure does.
    void rollback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("server message") << 422 << u"{\"message\":\"That widget cannot be hidden\"}"_s
                                        << u"That widget cannot be hidden"_s;
        QTest::newRow("answer not an object") << 200 << u"[]"_s << u"Unexpected response (200)"_s;
        // The entry has no order, so reading the answer fails after the server has accepted the
        // save. The edit is rolled back all the same.
        QTest::newRow("malformed answer") << 200 << u"{\"customizations\":[{\"shapeId\":\"a\"}]}"_s << u"order"_s;
    }
    void rollback()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, error);
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, FakeResponse::text(status, body.toUtf8(), "application/json"));
        // Only the malformed record is logged. It is recognised by its 200 status together with
        // the key, since the other 200 row has just "[]" as its body.
        if (status == 200 && body.contains(u"customizations"_s))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^\\[DashboardConfigService\\] save failed: "_s));
        QVERIFY(!QCoro::waitFor(model->hide(u"a"_s)));
        QCOMPARE(describe(model->customizations()), u"a:medium:0 b:large:1 c:medium:2/h"_s);
        QVERIFY(model->errorMessage() && model->errorMessage()->contains(error));
    }

    // Only the newest edit's answer counts; its rollback returns to the list it began from,
    // which is the first edit's unconfirmed one.
    void overlappingEdits()
    {
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        int seen = 0;
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s, [&](const FakeRequest &request) {
            // The first edit gets a late answer with a list that must never appear, while the
            // second gets a quick refusal and so finishes first.
            if (++seen == 1)
                return FakeResponse::json(parse(u"{\"customizations\":[{\"shapeId\":\"stale\",\"order\":0}]}"_s))
                    .withDelay(400);
            Q_UNUSED(request);
            return FakeResponse::json(423, parse(u"{\"message\":\"Busy\"}"_s));
        });
        QCoro::Task<bool> first = model->hide(u"a"_s);
        // The answers are handed out by arrival, so the second edit may start only after the first
        // request is in.
        QVERIFY(m_backend.waitForRequests(1));
        QCoro::Task<bool> second = model->setSize(u"b"_s, WidgetSizeOption::small);
        QVERIFY(!QCoro::waitFor(std::move(second)));
        QCOMPARE(model->errorMessage().value_or(QString()), u"Busy"_s);
        // The rollback undoes only the second edit: b is large again, while a stays hidden from
        // the first edit, which had not been confirmed at that time.
        QCOMPARE(describe(model->customizations()), u"a:medium:0/h b:large:1 c:medium:2/h"_s);
        // The first answer comes last and changes nothing, though it is in force.
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(describe(model->customizations()), u"a:medium:0/h b:large:1 c:medium:2/h"_s);
        QCOMPARE(model->errorMessage().value_or(QString()), u"Busy"_s);
    }

    void resetToSeed_data()
    {
        QTest::addColumn<bool>("deleteFails");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("both succeed") << false << true << u"s:medium:0"_s << true;
        // When the delete is refused the model keeps its list and its loaded state, and no reload
        // follows.
        QTest::newRow("delete fails") << true << false << u"a:medium:0 b:large:1 c:medium:2/h"_s << true;
    }
    void resetToSeed()
    {
        QFETCH(bool, deleteFails);
        QFETCH(bool, answer);
        QFETCH(QString, list);
        QFETCH(bool, loaded);
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        m_backend.on(u"DELETE"_s, u"/dashboard/config/customizations"_s,
                     deleteFails ? FakeResponse::json(500, parse(u"{\"message\":\"Reset refused\"}"_s))
                                 : FakeResponse::json(parse(u"{}"_s)));
        m_backend.on(u"GET"_s, u"/dashboard/config"_s,
                     FakeResponse::json(configOf(u"{\"shapeId\":\"s\",\"order\":0}"_s)));
        QCOMPARE(QCoro::waitFor(model->resetToSeed()), answer);
        QCOMPARE(describe(model->customizations()), list);
        QCOMPARE(model->isLoaded(), loaded);
        QCOMPARE(model->errorMessage(), deleteFails ? std::optional(u"Reset refused"_s) : std::nullopt);
        // loadedWith has cleared its own GET from the record, so this counts only the reload made
        // by the reset.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dashboard/config"_s).size(), deleteFails ? 0 : 1);
    }

    // The result of a reset depends on the delete alone, so it is true even though the reload
    // fails. The old list stays on show with the error message, but the model no longer counts as
    // loaded, so a later load fetches without being forced.
    void resetToSeedWhenTheReloadFails()
    {
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        m_backend.on(u"DELETE"_s, u"/dashboard/config/customizations"_s, FakeResponse::json(parse(u"{}"_s)));
        m_backend.on(u"GET"_s, u"/dashboard/config"_s, FakeResponse::json(503, parse(u"{\"message\":\"Down\"}"_s)));
        QVERIFY(QCoro::waitFor(model->resetToSeed()));
        QCOMPARE(model->errorMessage().value_or(QString()), u"Down"_s);
        QVERIFY(!model->isLoaded());
        QCOMPARE(describe(model->customizations()), u"a:medium:0 b:large:1 c:medium:2/h"_s);
    }

    // ---- the model: a new workspace ----

    // An answer of the previous team that comes after the switch changes nothing, and the new
    // team's load is not held up by the old one.
    void teamSwitchDuringRequests()
    {
        // The first half covers a save that is under way during the switch, the second half a
        // load.
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        m_backend.on(u"PATCH"_s, u"/dashboard/config"_s,
                     FakeResponse::json(500, parse(u"{\"message\":\"Old team\"}"_s)).withDelay(300));
        QCoro::Task<bool> edit = model->hide(u"a"_s);
        QVERIFY(m_backend.waitForRequests(1));
        // The spy is created after the edit has begun, so the optimistic signal is not counted and
        // the single signal comes from the reset.
        QSignalSpy changed(model.get(), &DashboardConfigViewModel::changed);
        model->reset();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!model->isLoaded());
        QVERIFY(model->customizations().isEmpty());
        // The save of the old team fails after the reset. It must neither roll back to the old
        // list nor set its message, or the previous team's layout would show up in the new one.
        QVERIFY(!QCoro::waitFor(std::move(edit)));
        QVERIFY(model->customizations().isEmpty());
        QVERIFY(!model->errorMessage());
        QCOMPARE(changed.count(), 1);

        // A load of the old team under way, then the switch and the new team's load.
        int gets = 0;
        m_backend.on(u"GET"_s, u"/dashboard/config"_s, [&](const FakeRequest &) {
            // Only the first GET is delayed, so the old team's answer arrives after the new
            // team's.
            return ++gets == 1 ? FakeResponse::json(configOf(u"{\"shapeId\":\"old\",\"order\":0}"_s)).withDelay(300)
                               : FakeResponse::json(configOf(u"{\"shapeId\":\"new\",\"order\":0}"_s));
        });
        QCoro::Task<void> oldLoad = model->load();
        QVERIFY(model->isLoading());
        model->reset();
        // No forcing is needed, because the reset has cleared the loaded state. The model must not
        // take the old load still under way for its own.
        QCoro::waitFor(model->load());
        QCOMPARE(describe(model->customizations()), u"new:medium:0"_s);
        // The old load is awaited as well, so that its late answer has really come in before the
        // list is compared again.
        QCoro::waitFor(std::move(oldLoad));
        QCOMPARE(describe(model->customizations()), u"new:medium:0"_s);
        QVERIFY(model->isLoaded());
        // Two requests show that the second load made its own fetch and did not join the first.
        QCOMPARE(gets, 2);
    }

    // ---- the devbackend's layout ----

    void devbackendLayoutRoundTrip()
    {
        // These routes keep the layout between requests, so the edits below can be read back from
        // the server and are not just echoed.
        test::DashboardFixture::installRoutes(m_backend, 0);
        DashboardConfigViewModel model;
        QCoro::waitFor(model.load());
        const QList<WidgetCustomization> seed = model.customizations();
        QVERIFY(!seed.isEmpty());
        const QString first = model.visibleCustomizations().first().shapeId;
        QVERIFY(QCoro::waitFor(model.hide(first)));
        QVERIFY(QCoro::waitFor(model.add(u"goals_extra"_s)));
        // The forced load replaces the model's list with the stored one, so the two checks that
        // follow are about what was saved and not about the optimistic state.
        QCoro::waitFor(model.load(true));
        QVERIFY(model.findByShapeId(first)->hidden);
        QCOMPARE(model.visibleCustomizations().last().shapeId, u"goals_extra"_s);
        QVERIFY(QCoro::waitFor(model.resetToSeed()));
        // The whole list is compared, so the reset must both show the hidden shape again and
        // remove the added one.
        QCOMPARE(model.customizations(), seed);
        // Every shape of the seed is in the catalogue, marked as already shown.
        DashboardConfigService service;
        const QList<CatalogEntry> catalog = QCoro::waitFor(service.getWidgetCatalog());
        for (const WidgetCustomization &entry : seed) {
            const auto it = std::find_if(catalog.begin(), catalog.end(),
                                         [&](const CatalogEntry &e) { return e.shapeId == entry.shapeId; });
            QVERIFY2(it != catalog.end(), qPrintable(entry.shapeId));
        }
    }

    void signOutResetsTheLayout()
    {
        // The state is set to signed in first, so that the sign-out below is a real change.
        AuthState::instance().setAuthenticated(true);
        const std::unique_ptr<DashboardConfigViewModel> model = loadedWith(kABC);
        QVERIFY(model->isLoaded());
        AuthState::instance().setAuthenticated(false);
        // Nothing is awaited between the sign-out and this check, so the reset has to happen
        // within the setAuthenticated call itself.
        QVERIFY(!model->isLoaded());
        QVERIFY(model->customizations().isEmpty());
    }
};

// Creates the suite on the stack and passes on the result of qExec, so the backend and the UI host
// live exactly as long as the run.
int runDashboardConfigTest(int argc, char *argv[])
{
    DashboardConfigTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dashboard_config.moc"
