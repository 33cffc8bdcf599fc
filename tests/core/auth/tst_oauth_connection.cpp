/*
 * Exercises the linking of outside accounts against a fake backend and a UI host that records
 * browser sessions and toasts. Most network tests register an answer on m_backend, set how the
 * browser window ends on m_host, wait for the coroutine and then compare its result with what the
 * two recorded. Further tables cover the mapping of names to providers, the choice of where an
 * assistant link may lead, and the guard that runs before an X sign-in. All slots share the
 * backend, host and global hooks, so init resets state before each row and cleanup removes hooks
 * and presenter after it.
 */
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/oauth_connect_target.h"
#include "services/auth/oauth_connection_service.h"
#include "services/auth/oauth_link_check_service.h"
#include "services/auth/x_link_hijack_guard.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse ends as an empty object, because the null document is not an array and
// its object() is empty. Only empty input gives a null value.
QJsonValue parsed(const QByteArray &json)
{
    if (json.isEmpty())
        return QJsonValue();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// Chooses the response by the first byte: { or [ is sent as JSON, other text goes out as raw bytes
// still labelled application/json. The bare string "connections" needs that last path, as parsed
// would turn it into {}.
FakeResponse answer(int status, const QByteArray &json)
{
    if (json.isEmpty())
        return FakeResponse::empty(status);
    if (!json.startsWith('{') && !json.startsWith('['))
        return FakeResponse::text(status, json, "application/json");
    return FakeResponse::json(status, parsed(json));
}

// Flattens a result to one comparable line. QMap iterates in key order, so expected texts list
// accountId, message, provider, status in that order.
QString resultText(const QMap<QString, QString> &result)
{
    QStringList out;
    for (auto it = result.cbegin(); it != result.cend(); ++it)
        out << it.key() + u"="_s + it.value();
    return out.join(u'|');
}

// Keeps the order of the list, so comparing the outcome also checks order and length.
QStringList providersOf(const QList<OAuthConnection> &connections)
{
    QStringList out;
    for (const OAuthConnection &c : connections)
        out << c.provider + (c.connected ? u":on"_s : u":off"_s);
    return out;
}

// A platform whose X app captures the sign-in link; the check ends when the gate opens.
struct CapturingLinks : OAuthLinkCheckService::Hooks {
    bool opens = false;
    int openCalls = 0;
    Gate gate;
    // Suspends until the gate emits opened, which gives a test time to act while the check is
    // under way. It waits for a new emission, so the gate must open after this point is reached.
    QCoro::Task<bool> willHijackTwitterOAuth() override
    {
        co_await qCoro(&gate, &Gate::opened);
        co_return true;
    }
    // Counts its calls so that a test can prove the settings were left alone.
    QCoro::Task<bool> openXLinkSettings() override
    {
        ++openCalls;
        co_return opens;
    }
};

} // namespace

// The helpers stand above the slots section because Qt Test would run an argument-free private
// slot as a test.
class OAuthConnectionTest : public QObject {
    Q_OBJECT

    QString origin() const { return m_backend.origin(); }

    // Sets the reply to the first request of a connect, so it has to be called before the connect
    // starts.
    void initiateAnswers(const QByteArray &json, int status = 200)
    {
        m_backend.on(u"POST"_s, u"/oauth/initiate-connection"_s, answer(status, json));
    }

private Q_SLOTS:
    // Runs once before the other slots. If it fails, Qt Test skips them, so no test runs without a
    // backend and a session.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }

    // Runs before each row, not just each function. Requests, toasts or browser sessions left from
    // an earlier row would spoil the counts, and the token is renewed so that it does not expire
    // during a row.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // Runs after a failed row too. The hooks are a pointer to a local object and the presenter's
    // lambdas capture a local counter by reference, so neither may stay installed once the test
    // that set them is over.
    void cleanup()
    {
        OAuthLinkCheckService::setHooks(nullptr);
        XLinkHijackGuard::setPresenter({});
    }

    // ---- connect ----

    // The window opens on the auth host only; anything else fails before it opens.
    void connectStartUrl_data()
    {
        QTest::addColumn<QString>("redirectUrl");
        QTest::addColumn<QString>("startPath"); // empty: fails, no window

        // The service adds its own parameters to the server's path, with & when a query is already
        // there and with ? when there is none. The connection token stays as the server wrote it.
        QTest::newRow("with a query") << u"/oauth/connect/start?connectionToken=t1"_s
                                      << u"/oauth/connect/start?connectionToken=t1&origin=APP&brand=solmek"_s;
        QTest::newRow("without a query") << u"/oauth/connect/start"_s
                                         << u"/oauth/connect/start?origin=APP&brand=solmek"_s;
        // A leading slash alone does not keep the address on the auth host: resolved against the
        // origin, this would lead to evil.example.
        QTest::newRow("protocol-relative") << u"//evil.example/start"_s << QString();
        // Joined straight to the origin, this would turn the origin into user info and make
        // evil.example the host.
        QTest::newRow("@-prefixed") << u"@evil.example/start"_s << QString();
        QTest::newRow("another host") << u"https://evil.example/start"_s << QString();
        QTest::newRow("no leading slash") << u"oauth/connect/start"_s << QString();
        // The escaped literal reads /\evil.example/start. Browsers treat a backslash in web
        // addresses as a slash, which makes this another spelling of the protocol-relative row.
        QTest::newRow("backslash") << u"/\\evil.example/start"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void connectStartUrl()
    {
        QFETCH(QString, redirectUrl);
        QFETCH(QString, startPath);
        // Building the body through QJsonObject escapes the backslash row properly; pasting the
        // value into JSON text would not.
        initiateAnswers(QJsonDocument(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, redirectUrl}})
                            .toJson(QJsonDocument::Compact));
        // Set for the rejected addresses as well, so a window opened by mistake would end in
        // success and show up as a missing failure.
        m_host.browserCallback = QUrl(u"solmek-auth://cb?status=success"_s);

        const std::optional<QString> failure =
            failureText(OAuthConnectionService::connect(u"google"_s, u"google_youtube"_s));

        const auto initiated = m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s);
        QCOMPARE(initiated.size(), 1);
        // The whole object is compared, so an extra field fails as well as a missing one. The
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(initiated[0].jsonObject(), (QJsonObject{{u"provider"_s, u"google"_s},
                                                         {u"origin"_s, u"APP"_s},
                                                         {u"brand"_s, u"solmek"_s},
                                                         {u"product"_s, u"google_youtube"_s}}));
        // A rejected address gives the same error text as a missing token, and no session may have
        // been recorded.
        if (startPath.isEmpty()) {
            QCOMPARE(failure, std::optional<QString>(u"Failed to get connection token"_s));
            QVERIFY(m_host.browserSessions.isEmpty());
            return;
        }
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(m_host.browserSessions, QList<QUrl>{QUrl(origin() + startPath)});
    }

    // Both values at the top level, as text: a copy under "data" or a missing one opens nothing.
    void connectNeedsTokenAndRedirect_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("under data") << QByteArray(R"({"data":{"connectionToken":"t","redirectUrl":"/s"}})");
        QTest::newRow("no redirectUrl") << QByteArray(R"({"connectionToken":"t"})");
        QTest::newRow("no token") << QByteArray(R"({"redirectUrl":"/s"})");
        QTest::newRow("null token") << QByteArray(R"({"connectionToken":null,"redirectUrl":"/s"})");
        // Values are not converted: the number 7 does not count as the token "7".
        QTest::newRow("number token") << QByteArray(R"({"connectionToken":7,"redirectUrl":"/s"})");
        QTest::newRow("list body") << QByteArray(R"([{"connectionToken":"t","redirectUrl":"/s"}])");
        QTest::newRow("no body") << QByteArray();
    }
    void connectNeedsTokenAndRedirect()
    {
        QFETCH(QByteArray, body);
        // An empty body goes out as 204, a success without content, so the failure must come from
        // the missing values and not from the status.
        initiateAnswers(body, body.isEmpty() ? 204 : 200);
        QCOMPARE(failureText(OAuthConnectionService::connect(u"twitter"_s)),
                 std::optional<QString>(u"Failed to get connection token"_s));
        QVERIFY(m_host.browserSessions.isEmpty());
        // Without a product the body names none.
        QVERIFY(
            !m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s)[0].jsonObject().contains(u"product"_s));
    }

    void connectResult_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QString>("expected");
        // The callback leaves gaps that connect fills: the provider is the one passed in and the
        // message is "Unknown result". In the next row a missing status counts as error.
        QTest::newRow("status only") << u"solmek-auth://cb?status=success"_s
                                     << u"message=Unknown result|provider=twitter|status=success"_s;
        QTest::newRow("nothing") << u"solmek-auth://cb"_s << u"message=Unknown result|provider=twitter|status=error"_s;
        // Values are decoded as form data: both + and %20 become a blank, and %2F becomes a slash.
        // A provider in the callback replaces the one passed in, so x2 stands instead of twitter.
        QTest::newRow("all kept, form-decoded")
            << u"solmek-auth://cb?status=error&message=Access+was%20denied&provider=x2&accountId=a%2F1"_s
            << u"accountId=a/1|message=Access was denied|provider=x2|status=error"_s;
        // A message is limited to 200 characters: 300 go in and 200 come back, with no mark for
        // the cut.
        QTest::newRow("long text cut") << u"solmek-auth://cb?status=error&message="_s + QString(300, u'm')
                                       << u"message="_s + QString(200, u'm') + u"|provider=twitter|status=error"_s;
    }
    // Even status=error comes back as a map and not as an exception, so a caller of connect has to
    // read the status.
    void connectResult()
    {
        QFETCH(QString, callback);
        QFETCH(QString, expected);
        initiateAnswers(R"({"connectionToken":"t","redirectUrl":"/oauth/connect/start"})");
        m_host.browserCallback = QUrl(callback);
        QCOMPARE(resultText(QCoro::waitFor(OAuthConnectionService::connect(u"twitter"_s))), expected);
    }

    // What the in-place connect makes of each ending; only a real failure is logged.
    void inPlaceConnectEndings_data()
    {
        QTest::addColumn<int>("initiateStatus");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<QString>("callback");
        QTest::addColumn<InPlaceConnectResult>("expected");
        QTest::newRow("success") << 200 << false << u"solmek-auth://cb?status=success"_s
                                 << InPlaceConnectResult::success;
        QTest::newRow("window closed") << 200 << true << QString() << InPlaceConnectResult::cancelled;
        // connect returns normally here, so runInPlaceConnect must look at the status in the map
        // to arrive at failed.
        QTest::newRow("callback error") << 200 << false << u"solmek-auth://cb?status=error&message=Denied"_s
                                        << InPlaceConnectResult::failed;
        QTest::newRow("initiate 500") << 500 << false << QString() << InPlaceConnectResult::failed;
    }
    void inPlaceConnectEndings()
    {
        QFETCH(int, initiateStatus);
        QFETCH(bool, canceled);
        QFETCH(QString, callback);
        QFETCH(InPlaceConnectResult, expected);
        initiateAnswers(R"({"connectionToken":"t","redirectUrl":"/oauth/connect/start"})", initiateStatus);
        m_host.browserCanceled = canceled;
        m_host.browserCallback = QUrl(callback);
        // The expected message has to be registered before the call. Qt Test fails a row whose
        // registered message never arrives, so this also proves that the failure is logged.
        if (initiateStatus == 500)
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[oauth_connect_launcher\\] connect failed: .*500"_s));
        // "YouTube" resolves to provider google with product google_youtube, and the request body
        // checked below has to carry that product.
        const auto target = resolveOAuthConnectTarget(u"YouTube"_s);
        QVERIFY(target);
        QCOMPARE(QCoro::waitFor(runInPlaceConnect(*target)), expected);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s)[0].jsonObject().value(u"product"_s),
                 QJsonValue(u"google_youtube"_s));
        // The closed window and the denied callback each used one window; a failed initiate must
        // not get that far.
        QCOMPARE(m_host.browserSessions.size(), initiateStatus == 200 ? 1 : 0);
    }

    // The window's cancel is told apart by its text, as every caller reads it.
    void closedWindowSaysCanceled()
    {
        initiateAnswers(R"({"connectionToken":"t","redirectUrl":"/oauth/connect/start"})");
        m_host.browserCanceled = true;
        const std::optional<QString> failure = failureText(OAuthConnectionService::connect(u"reddit"_s));
        QVERIFY(failure);
        // Only the word itself is fixed, in capitals and with one L, because contains is
        // case-sensitive here. The rest of the text may vary, and it is printed when the check
        // fails.
        QVERIFY2(failure->contains(u"CANCELED"_s), qPrintable(*failure));
    }

    // ---- lists ----

    void fetchConnections_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("logged");
        // The second record has the text "true" where a boolean belongs, and it reads as off
        // instead of spoiling the list. A null scope is accepted too.
        const QByteArray two =
            R"([{"provider":"twitter","connected":true,"scope":null,"expiresAt":"2027-01-01T00:00:00Z"},
                                   {"provider":"google","connected":"true"}])";
        const QStringList both{u"twitter:on"_s, u"google:off"_s};
        QTest::newRow("under data") << "{\"data\":" + two + "}" << 200 << both << false;
        QTest::newRow("under connections") << "{\"connections\":" + two + "}" << 200 << both << false;
        // A null "data" is passed over and "connections" is read instead. A "data" of another
        // type, such as {} below, is an error.
        QTest::newRow("data null") << "{\"data\":null,\"connections\":" + two + "}" << 200 << both << false;
        QTest::newRow("a bare list") << two << 200 << both << false;
        // An answer without any list is empty but not a failure, so no log line is expected.
        QTest::newRow("no list") << QByteArray(R"({"status":"success"})") << 200 << QStringList() << false;
        QTest::newRow("data not a list") << QByteArray(R"({"data":{}})") << 200 << QStringList() << true;
        // One bad record empties the whole list: the twitter record is fine on its own, but a
        // numeric scope in the other one discards both.
        QTest::newRow("a bad record") << QByteArray(R"({"data":[{"provider":"twitter"},{"provider":"x","scope":5}]})")
                                      << 200 << QStringList() << true;
        // Dates have to be text; a number is refused and not converted.
        QTest::newRow("a bad date") << QByteArray(R"([{"provider":"x","lastUpdated":1700000000}])") << 200
                                    << QStringList() << true;
        QTest::newRow("a member not an object")
            << QByteArray(R"({"data":[{"provider":"twitter"},"linkedin"]})") << 200 << QStringList() << true;
        QTest::newRow("text body") << QByteArray("\"connections\"") << 200 << QStringList() << false;
        QTest::newRow("server error") << QByteArray(R"({"message":"down"})") << 500 << QStringList() << true;
    }
    // A server error, a malformed record and an answer without a list all come back as an empty
    // list in these rows. The debug line is what tells the failures apart.
    void fetchConnections()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        QFETCH(bool, logged);
        m_backend.on(u"GET"_s, u"/oauth/connections"_s, answer(status, body));
        if (logged)
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[OAuthConnectionService\\] fetchConnections error: "_s));
        QCOMPARE(providersOf(QCoro::waitFor(OAuthConnectionService::fetchConnections())), expected);
    }

    // Covers what is tolerated: a stray string among the accounts is skipped, "connections" that
    // is not a list reads as no accounts, and a missing "connected" reads as false.
    void fetchProductConnections()
    {
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s, FakeResponse::json(parsed(R"({"data":[
            {"product":"google_youtube","provider":"google","label":"YouTube","connected":true,
             "connections":["stray",{"id":"c1","providerAccountId":"UC1"}]},
            {"product":"meta_facebook","connected":true,"accountCount":2,
             "connections":[{"id":"c2","providerAccountId":"104","accountLabel":"Harbour Bakery"},{"id":"c3"}]},
            {"product":"zoho_books","connections":"none"}]})")));
        const QList<ProductConnection> products = QCoro::waitFor(OAuthConnectionService::fetchProductConnections());
        QCOMPARE(products.size(), 3);
        QCOMPARE(products[0].product, u"google_youtube"_s);
        // The count comes from its own field and is not worked out from the list: one account is
        // present, yet the missing field gives 0.
        QCOMPARE(products[0].accountCount, 0);
        QCOMPARE(products[0].connections.size(), 1);
        // Without an accountLabel the display name falls back to providerAccountId; the Harbour
        // Bakery account shows that the label wins when both are there.
        QCOMPARE(products[0].connections[0].displayName(), u"UC1"_s);
        QCOMPARE(products[1].accountCount, 2);
        QCOMPARE(products[1].connections[0].displayName(), u"Harbour Bakery"_s);
        // A missing account id becomes an empty string, while a missing label stays nullopt.
        QCOMPARE(products[1].connections[1], (ProductConnectionAccount{u"c3"_s, QString(), std::nullopt}));
        QVERIFY(!products[2].connected);
        QVERIFY(products[2].connections.isEmpty());
    }

    // Only "data" holds the products; a bad record anywhere empties the list.
    void fetchProductConnectionsEmpty_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("logged");
        // fetchConnections accepts this key but the product list does not. That counts as no
        // products, so nothing is logged.
        QTest::newRow("under connections") << QByteArray(R"({"connections":[{"product":"google_youtube"}]})") << false;
        // An account that is an object with a wrongly typed id rejects the whole answer, whereas a
        // member that is no object is merely skipped.
        QTest::newRow("a bad account") << QByteArray(R"({"data":[{"product":"a","connections":[{"id":5}]}]})") << true;
        // The text "2" is not read as a number.
        QTest::newRow("a bad count") << QByteArray(R"({"data":[{"product":"a","accountCount":"2"}]})") << true;
        QTest::newRow("a bad label") << QByteArray(R"({"data":[{"product":"a","label":{}}]})") << true;
    }
    void fetchProductConnectionsEmpty()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, logged);
        m_backend.on(u"GET"_s, u"/oauth/product-connections"_s, answer(200, body));
        if (logged)
            QTest::ignoreMessage(
                QtDebugMsg, QRegularExpression(u"^\\[OAuthConnectionService\\] fetchProductConnections error: "_s));
        QVERIFY(QCoro::waitFor(OAuthConnectionService::fetchProductConnections()).isEmpty());
    }

    // ---- disconnects ----

    void disconnects_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("target"); // empty: nothing sent
        QTest::addColumn<bool>("expected");
        QTest::newRow("provider") << u"provider"_s << u"twitter"_s << 200 << QByteArray("/oauth/disconnect/twitter")
                                  << true;
        // The fake body says success is false on each 200, yet the result is true: the status
        // decides, not the body.
        QTest::newRow("product, body says no") << u"product"_s << u"google_youtube"_s << 200
                                               << QByteArray("/oauth/disconnect-product/google_youtube") << true;
        // The id has to stay within one path segment. The slash goes out as %2F and the question
        // mark as %3F, so "../c/1?x" can neither move up the path nor begin a query.
        QTest::newRow("connection id as one segment")
            << u"connection"_s << u"../c/1?x"_s << 200 << QByteArray("/oauth/disconnect-connection/..%2Fc%2F1%3Fx")
            << true;
        QTest::newRow("empty id") << u"connection"_s << QString() << 200 << QByteArray() << false;
        // Escaping leaves dots as they are, so a key of just ".." would still mean a step up the
        // path. It is refused before anything is sent, like the empty id.
        QTest::newRow("dot segment") << u"product"_s << u".."_s << 200 << QByteArray() << false;
        QTest::newRow("server error") << u"provider"_s << u"linkedin"_s << 500
                                      << QByteArray("/oauth/disconnect/linkedin") << false;
    }
    void disconnects()
    {
        QFETCH(QString, call);
        QFETCH(QString, key);
        QFETCH(int, status);
        QFETCH(QByteArray, target);
        QFETCH(bool, expected);
        // The wildcard answers any path below /oauth/, so a wrong path shows up in the comparison
        // of targets and not as a missing route.
        m_backend.on(u"POST"_s, u"/oauth/*"_s,
                     status == 200 ? FakeResponse::json(QJsonObject{{u"success"_s, false}})
                                   : FakeResponse::json(status, QJsonObject{{u"message"_s, u"Try later"_s}}));
        const QString operation = call == u"provider"_s  ? u"disconnectProvider"_s
                                  : call == u"product"_s ? u"disconnectProduct"_s
                                                         : u"disconnectConnection"_s;
        // Refused keys are logged like server errors, so the rows that send nothing expect this
        // line as well.
        if (!expected)
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(u"^\\[OAuthConnectionService\\] "_s + operation + u" error: "_s));
        const bool done = call == u"provider"_s  ? QCoro::waitFor(OAuthConnectionService::disconnectProvider(key))
                          : call == u"product"_s ? QCoro::waitFor(OAuthConnectionService::disconnectProduct(key))
                                                 : QCoro::waitFor(OAuthConnectionService::disconnectConnection(key));
        QCOMPARE(done, expected);
        // The requests are counted only after the network has settled, since one sent late would
        // otherwise escape the check that none, or just one, went out.
        QVERIFY(settleNetwork(m_backend));
        const QList<FakeRequest> sent = m_backend.requests();
        if (target.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].target, target);
        QVERIFY(sent[0].body.isEmpty());
        // The shared client tells the person about the failed call.
        QCOMPARE(m_host.toasts.isEmpty(), status == 200);
    }

    // ---- keys and targets ----

    void providerKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("twitter / x") << u"Twitter / X"_s << u"twitter"_s;
        // Both spellings lead to the same key, which keeps its inner capital while the other known
        // names come out in lower case.
        QTest::newRow("community, blank") << u"LinkedIn Community"_s << u"linkedinCommunity"_s;
        QTest::newRow("community, joined") << u"LinkedInCommunity"_s << u"linkedinCommunity"_s;
        QTest::newRow("youtube") << u"YouTube"_s << u"google"_s;
        // whatsapp keeps its own key here, although resolveOAuthConnectTarget sends the same word
        // to facebook. The two mappings are not interchangeable.
        QTest::newRow("whatsapp") << u"WhatsApp"_s << u"whatsapp"_s;
        // A name without an entry is only lower-cased and never refused.
        QTest::newRow("not in the table") << u"Razorpay"_s << u"razorpay"_s;
        // Blanks are kept, so " twitter" does not match the twitter key. resolveOAuthConnectTarget
        // does trim its word.
        QTest::newRow("not trimmed") << u" twitter"_s << u" twitter"_s;
    }
    void providerKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(OAuthConnectionService::providerKey(name), key);
    }

    void resolveTarget_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("provider"); // empty: no target
        QTest::addColumn<QString>("product");
        QTest::newRow("x with blanks") << u" X "_s << u"twitter"_s << QString();
        QTest::newRow("twitter") << u"twitter"_s << u"twitter"_s << QString();
        // Instagram and WhatsApp both connect through facebook and differ only in the product, so
        // the product must travel with the provider.
        QTest::newRow("instagram") << u"Instagram"_s << u"facebook"_s << u"meta_facebook"_s;
        QTest::newRow("whatsapp") << u"whatsapp"_s << u"facebook"_s << u"meta_whatsapp"_s;
        QTest::newRow("youtube") << u"YOUTUBE"_s << u"google"_s << u"google_youtube"_s;
        QTest::newRow("community") << u"LinkedIn Community"_s << u"linkedinCommunity"_s << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("blanks") << u"   "_s << QString() << QString();
        // A word without a target gives nullopt. It is not lower-cased and passed on as
        // providerKey would do.
        QTest::newRow("tiktok") << u"TikTok"_s << QString() << QString();
        QTest::newRow("meta_ads") << u"meta_ads"_s << QString() << QString();
        // zoho_books occurs as a product in the list test above, but being a product id does not
        // make it a word that resolves here.
        QTest::newRow("zoho_books") << u"zoho_books"_s << QString() << QString();
    }
    void resolveTarget()
    {
        QFETCH(QString, word);
        QFETCH(QString, provider);
        QFETCH(QString, product);
        const std::optional<OAuthConnectTarget> target = resolveOAuthConnectTarget(word);
        if (provider.isEmpty()) {
            QCOMPARE(target, std::nullopt);
            return;
        }
        QVERIFY(target);
        QCOMPARE(target->provider, provider);
        QCOMPARE(target->product, product.isEmpty() ? std::nullopt : std::optional<QString>(product));
    }

    // An "oauthInitiateUrl" from the assistant leads only where it is safe to go.
    void initiateDestination_data()
    {
        QTest::addColumn<QString>("value");
        // Stored as int, so the nested enum needs no meta-type declaration to serve as a column.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("where"); // the path, or the address relative to the auth origin
        using Kind = OAuthInitiateDestination::Kind;
        // Outer blanks are trimmed and the query stays part of the route.
        QTest::newRow("path with blanks")
            << u"  /settings/connections?x=1 "_s << int(Kind::inAppRoute) << u"/settings/connections?x=1"_s;
        QTest::newRow("protocol-relative") << u"//evil.example/x"_s << int(Kind::accountsPage) << QString();
        // It begins with a single slash like a proper route, but a path that climbs is refused
        // whole instead of being normalised.
        QTest::newRow("dot segments") << u"/a/../../etc"_s << int(Kind::accountsPage) << QString();
        // The origin is read from the running backend, so the row holds the placeholder {auth} and
        // the test puts the real value in before the call.
        QTest::newRow("auth host") << u"{auth}/oauth/connect/start"_s << int(Kind::browser)
                                   << u"/oauth/connect/start"_s;
        QTest::newRow("another host") << u"https://evil.example/oauth"_s << int(Kind::accountsPage) << QString();
        // What stands before the @ is user info, so the host is evil.example although the text
        // begins like a local address. Comparing only the start of the text would miss this.
        QTest::newRow("user info") << u"http://127.0.0.1@evil.example/x"_s << int(Kind::accountsPage) << QString();
        QTest::newRow("not a url") << u"http://exa mple"_s << int(Kind::accountsPage) << QString();
        QTest::newRow("blanks") << u"   "_s << int(Kind::accountsPage) << QString();
        QTest::newRow("other scheme") << u"javascript:alert(1)"_s << int(Kind::accountsPage) << QString();
    }
    void initiateDestination()
    {
        QFETCH(QString, value);
        QFETCH(int, kind);
        QFETCH(QString, where);
        value.replace(u"{auth}"_s, origin());
        const OAuthInitiateDestination destination = oauthInitiateDestination(value);
        QCOMPARE(int(destination.kind), kind);
        // Each kind uses its own field: a route fills location and a browser target fills url. The
        // accounts page is the fallback with a fixed location, so those rows leave "where" empty.
        switch (destination.kind) {
        case OAuthInitiateDestination::Kind::inAppRoute: QCOMPARE(destination.location, where); break;
        case OAuthInitiateDestination::Kind::browser: QCOMPARE(destination.url, QUrl(origin() + where)); break;
        case OAuthInitiateDestination::Kind::accountsPage:
            QCOMPARE(destination.location, u"/settings/accounts"_s);
            break;
        }
    }

    // ---- the X link guard ----

    // The desktop keeps X links in the browser: every connect proceeds and nothing is shown.
    void guardProceedsOnDesktop_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::newRow("twitter") << u"twitter"_s;
        QTest::newRow("Twitter") << u"Twitter"_s;
        QTest::newRow("linkedin") << u"linkedin"_s;
    }
    void guardProceedsOnDesktop()
    {
        QFETCH(QString, provider);
        int sheets = 0;
        // The presenter would count a sheet if one were asked for; without it the zero below would
        // prove nothing.
        XLinkHijackGuard::setPresenter({[&sheets](const QObject *) -> QCoro::Task<XLinkHandoffChoice> {
                                            ++sheets;
                                            co_return XLinkHandoffChoice::dismissed;
                                        },
                                        [](const QObject *) { return true; }});
        QVERIFY(QCoro::waitFor(XLinkHijackGuard::guardOrProceed(nullptr, provider)));
        QCOMPARE(sheets, 0);
        QVERIFY(m_host.toasts.isEmpty());
    }

    // A screen that went away while the check ran gets no sheet, and the connect stops.
    void guardStopsForAScreenGone()
    {
        CapturingLinks links;
        // The hooks stay installed for the reddit call at the end. If that call asked the check,
        // it would wait for a gate that nothing opens again, so its return shows that the check
        // was skipped.
        OAuthLinkCheckService::setHooks(&links);
        int sheets = 0;
        // The second callback answers true for any screen, so it cannot be what stops the connect.
        // A sheet shown by mistake would choose openSettings, which openCalls is there to reveal.
        XLinkHijackGuard::setPresenter({[&sheets](const QObject *) -> QCoro::Task<XLinkHandoffChoice> {
                                            ++sheets;
                                            co_return XLinkHandoffChoice::openSettings;
                                        },
                                        [](const QObject *) { return true; }});
        auto *screen = new QObject;
        // A QCoro task starts running at once, so the guard has already received the live screen
        // and is waiting at the gate when the next line deletes it.
        auto guarding = XLinkHijackGuard::guardOrProceed(screen, u"twitter"_s);
        delete screen;
        // Opens the gate from the event loop that waitFor runs, when the screen is already gone.
        QTimer::singleShot(0, &links.gate, &Gate::open);
        // A task can be moved but not copied, hence the std::move.
        QVERIFY(!QCoro::waitFor(std::move(guarding)));
        QCOMPARE(sheets, 0);
        QCOMPARE(links.openCalls, 0);
        // Other providers never ask.
        QVERIFY(QCoro::waitFor(XLinkHijackGuard::guardOrProceed(nullptr, u"reddit"_s)));
    }

private:
    // initTestCase starts the backend and host once and init only empties them, so the server is
    // not restarted for each row.
    FakeBackend m_backend;
    RecordingUiHost m_host;
};

// The test object lives on the stack, so its backend and host are destroyed before main carries
// on.
int runOAuthConnectionTest(int argc, char *argv[])
{
    OAuthConnectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oauth_connection.moc"
