/*
 * Drives browser sign-in and in-place account connection through a real web engine window, with a
 * FakeBackend answering as the server, then puts camera tiles on the same engine. A typical test
 * installs routes, runs a coroutine with QCoro::waitFor, which keeps the event loop turning until
 * the flow ends, and then checks stored tokens, recorded requests and open windows. Callback
 * addresses that leak to the desktop are caught by a UrlRecorder, so an empty m_os.urls means the
 * callback stayed in the window. The backend, the recorder and the AuthService singleton are
 * shared by the tests, and init() resets them before each one.
 */
#include "config/env_config.h"
#include "demo_account_routes.h"
#include "fake_backend.h"
#include "features/home/farm_shed_detail_page.h"
#include "features/home/restaurant_floor_detail_page.h"
#include "features/home/retail_floor_detail_page.h"
#include "kit/live_camera_tile.h"
#include "platform/preferences.h"
#include "platform/web_auth_session.h"
#include "platform/web_engine.h"
#include "services/auth/auth_service.h"
#include "services/auth/oauth_connect_target.h"
#include "services/auth/oauth_connection_service.h"
#include "services/auth/token_store.h"
#include "test_env.h"
#include "test_tokens.h"
#include "url_recorder.h"
#include "widget_ui_host.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <unistd.h>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Goes by the class name in the meta-object, so the test needs no link to the web engine's types.
// Subclasses match too, and null gives false.
bool isWebView(const QObject *object) { return object && object->inherits("QWebEngineView"); }

// Finds a sign-in window from outside, as the session does not hand it out: a visible top-level
// dialog with a web view somewhere below it. Other dialogs are passed over, and nullptr means that
// none is open.
QDialog *openSignInWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog || !dialog->isVisible())
            continue;
        const auto children = dialog->findChildren<QWidget *>();
        if (std::any_of(children.cbegin(), children.cend(), isWebView))
            return dialog;
    }
    return nullptr;
}

// Whether this process maps a library whose file name contains `name`.
bool mapsLibrary(const char *name)
{
    // Linux lists the files mapped into the process here, one mapping per line, so a plain
    // substring search is enough. If the list cannot be opened, the answer is false.
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

// Qt Test calls initTestCase() once, then init() before every test and every data row, and
// cleanupTestCase() at the end. The check that the engine is not loaded has to sit in
// initTestCase(), because the first web view loads it for the tests that follow.
class WebAuthTest : public QObject {
    Q_OBJECT

    AuthService &auth() { return AuthService::instance(); }

    // Loads the demo account from its fixture, keeps a copy for comparing tokens and the user id,
    // and puts both its auth and its API routes on the one backend. Call it inside a test, since
    // init() removes routes.
    void installDemo()
    {
        const QDir fixtures(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES));
        QString error;
        const auto demo = DemoAccount::load(fixtures.filePath(u"demo_account.json"_s), &error);
        QVERIFY2(demo, qPrintable(error));
        m_demo = *demo;
        m_demo.installRoutes(u"auth"_s, m_backend);
        m_demo.installRoutes(u"api"_s, m_backend);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine is not linked: nothing of it is loaded before the first web view.
        QVERIFY(!WebEngine::isLoaded());
#ifdef Q_OS_LINUX
        // Looks at the process itself as well as the loader's own flag: a library pulled in by
        // ordinary linking would show up here. The list exists on Linux only, hence the condition.
        QVERIFY(!mapsLibrary("libQt6WebEngine"));
        QVERIFY(!mapsLibrary("libQt6Quick"));
#endif
        // Addresses with the app's scheme that are handed to QDesktopServices now land in m_os
        // instead of going to the system. Tests then require that list to be empty.
        QDesktopServices::setUrlHandler(QStringLiteral("solmek-auth"), &m_os, UrlRecorder::slot);
        QVERIFY(startWithFakeBackend(m_backend));
        UiHost::setInstance(&m_host);
    }
    void cleanupTestCase()
    {
        // The host and the URL recorder are members of this object, which is destroyed before the
        // QApplication, so both registrations are withdrawn here.
        UiHost::setInstance(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("solmek-auth"));
    }

    void init()
    {
        clearTestFiles();
        forgetTokens();
        Preferences::setValue(AuthService::credentialResetDoneKey, true);
        auth().resetForTesting();
        // Routes go so that a test can install its own answer for "/oauth/:provider"; requests go
        // so that counts such as "exactly one" concern the current test alone.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_os.urls.clear();
    }

    // The whole browser sign-in in the real window, against the devbackend's sign-in page.
    void signsInThroughWindow()
    {
        installDemo();
        // The call blocks this line but not the event loop, so the window, the page load and the
        // fake backend all make progress until the sign-in has its result.
        QVERIFY(QCoro::waitFor(auth().signInWithProvider(u"microsoft-signin"_s)));

        const auto pages = m_backend.requestsTo(u"GET"_s, u"/oauth/:provider"_s);
        QCOMPARE(pages.size(), 1);
        static const QRegularExpression expected(
            "^/oauth/microsoft-signin\\?origin=mobile&state=[A-Za-z0-9]{32}&brand=solmek"
            u"&successPath=solmek-auth%3A%2F%2F&failPath=solmek-auth%3A%2F%2F$"_s);
        QVERIFY2(expected.match(QString::fromUtf8(pages[0].target)).hasMatch(), pages[0].target.constData());

        QCOMPARE(storedSecret(TokenStore::accessTokenKey), std::optional<QString>(m_demo.accessToken));
        QCOMPARE(storedSecret(TokenStore::refreshTokenKey), std::optional<QString>(m_demo.refreshToken));
        QCOMPARE(auth().currentUser()->id, m_demo.user.value(u"id"_s).toString());
        // The callback was taken inside the window and not passed to the desktop, and the window
        // has closed behind it.
        QVERIFY(m_os.urls.isEmpty());
        QVERIFY(!openSignInWindow());
        QVERIFY(WebEngine::isLoaded());
    }

    void forgedStateStoresNothing_data()
    {
        QTest::addColumn<QString>("stateParam");
        QTest::newRow("wrong") << "&state=forged";
        QTest::newRow("missing") << "";
    }
    void forgedStateStoresNothing()
    {
        QFETCH(QString, stateParam);
        // The page redirects straight to the callback with tokens in it, but with a wrong state or
        // none. Only the state tells this apart from a genuine answer, so the sign-in must fail on
        // that.
        m_backend.on(u"GET"_s, u"/oauth/:provider"_s, [stateParam](const FakeRequest &) {
            return FakeResponse::empty(302).withHeader(
                "Location", (u"solmek-auth://?access_token=evil&refresh_token=evil"_s + stateParam).toUtf8());
        });
        QVERIFY(!QCoro::waitFor(auth().signInWithProvider(u"microsoft-signin"_s)));
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
        // No profile request means that the tokens were turned down before they were used for
        // anything.
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/user/profile"_s).isEmpty());
        QVERIFY(m_os.urls.isEmpty());
    }

    // A page that sends the callback by script or by a link, not by a redirect.
    void callbackByScriptStaysInWindow()
    {
        // The page returns the state it was given, so the callback is a valid one; only the way it
        // is sent differs, by script instead of a 302.
        m_backend.on(u"GET"_s, u"/oauth/:provider"_s, [](const FakeRequest &r) {
            const QByteArray target = "solmek-auth://?state=" + r.queryValue(u"state"_s).toUtf8() + "&isTemporary=true";
            return FakeResponse::text(200, "<html><body><script>location.href='" + target + "';</script></body></html>",
                                      "text/html");
        });
        QVERIFY(QCoro::waitFor(auth().signInWithProvider(u"twitter"_s)));
        // A callback marked isTemporary counts as a success, yet the OAuth state stays pending
        // afterwards.
        QVERIFY(auth().pendingOAuthState());
        QVERIFY(m_os.urls.isEmpty());
    }

    // A frame inside the page cannot end the sign-in, even with the right state.
    void frameCannotEndSignIn()
    {
        // Two callbacks compete with the same valid state. The frame offers tokens straight away,
        // and the page itself sends a temporary callback 300 ms later, so the frame has time to go
        // first.
        m_backend.on(u"GET"_s, u"/oauth/:provider"_s, [](const FakeRequest &r) {
            const QByteArray state = r.queryValue(u"state"_s).toUtf8();
            const QByteArray framed = "solmek-auth://?state=" + state + "&access_token=framed&refresh_token=framed";
            const QByteArray page = "solmek-auth://?state=" + state + "&isTemporary=true";
            return FakeResponse::text(200,
                                      "<html><body><iframe src='" + framed +
                                          "'></iframe><script>setTimeout(function()"
                                          "{location.href='" +
                                          page + "';}, 300);</script></body></html>",
                                      "text/html");
        });
        QVERIFY(QCoro::waitFor(auth().signInWithProvider(u"twitter"_s)));
        // The outcome shows which callback was accepted: a pending state comes from the page's
        // temporary one, while a stored access token would have come from the frame.
        QVERIFY(auth().pendingOAuthState());
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
        QVERIFY(m_os.urls.isEmpty());
    }

    // Closing the window, or Escape wherever its focus is (the page's own view keeps the keys
    // it is given), cancels the sign-in.
    void closingWindowCancels_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("window closed") << false;
        QTest::newRow("Escape") << true;
    }
    void closingWindowCancels()
    {
        QFETCH(bool, escape);
        m_backend.on(u"GET"_s, u"/oauth/:provider"_s,
                     FakeResponse::text(200, "<html><body>Sign in here</body></html>", "text/html"));
        // The window opens while waitFor is blocking, so a timer has to act on it from inside the
        // event loop. Ticks that come before the window is there do nothing, and later ones try
        // again until it has closed.
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [escape] {
            QDialog *window = openSignInWindow();
            if (!window)
                return;
            if (!escape) {
                window->close();
                return;
            }
            // Keys go to the widget that has the focus, if it is in this window. Otherwise the web
            // view's focus proxy is used, the inner widget that takes its keyboard input, then the
            // view itself, and the window only if it has no view.
            QWidget *target = QApplication::focusWidget();
            if (!target || target->window() != window) {
                const auto views = window->findChildren<QWidget *>();
                const auto view = std::find_if(views.cbegin(), views.cend(), isWebView);
                target = view != views.cend() ? (*view)->focusProxy() ? (*view)->focusProxy() : *view : window;
            }
            QTest::keyClick(target, Qt::Key_Escape);
        });
        closer.start();
        QVERIFY(!QCoro::waitFor(auth().signInWithProvider(u"microsoft-signin"_s)));
        QVERIFY(!storedSecret(TokenStore::accessTokenKey));
        QVERIFY(!openSignInWindow());
    }

    void sessionCancelAndReuse()
    {
        // With hold=1 the page never sends a callback, so only cancel() can end that run. Without
        // it the route redirects to the callback at once.
        m_backend.on(u"GET"_s, u"/oauth/:provider"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"hold"_s) == u"1"_s)
                return FakeResponse::text(200, "<html><body>waiting</body></html>", "text/html");
            return FakeResponse::empty(302).withHeader("Location", "solmek-auth://?state=s2");
        });
        WebAuthSession session;
        // Fires while run() is waiting below. Passing the session as context drops the timer if
        // the session is destroyed first.
        QTimer::singleShot(50, &session, [&session] { session.cancel(); });
        QVERIFY(!QCoro::waitFor(session.run(QUrl(m_backend.origin() + u"/oauth/x?hold=1"_s), u"solmek-auth"_s)));
        QVERIFY(!session.isOpen());

        // The same session object runs again, so a cancelled run must leave nothing behind that
        // would end the next one. The callback address comes back whole, with its state "s2".
        const auto second = QCoro::waitFor(session.run(QUrl(m_backend.origin() + u"/oauth/x"_s), u"solmek-auth"_s));
        QVERIFY(second);
        QCOMPARE(QUrlQuery(*second).queryItemValue(u"state"_s), QStringLiteral("s2"));
    }

    // The whole in-place connect in the real window against the devbackend's auth host: the
    // initiate call, the start page's redirect to the brand's scheme and the lists after it.
    // Neither the start address nor the callback reaches the log.
    void connectsThroughWindow()
    {
        QString error;
        // Asking for the backend loads the engine; where that is impossible the test is skipped
        // with the loader's reason.
        if (!WebEngine::backend(&error))
            QSKIP(qPrintable(u"no web engine here: "_s + error));
        installDemo();
        // Tokens are stored directly, with an expiry an hour ahead, so the connection calls have a
        // signed-in account without going through the sign-in window.
        storeTokens(m_demo.accessToken, m_demo.refreshToken, anHourFromNow());
        const QList<ProductConnection> before = QCoro::waitFor(OAuthConnectionService::fetchProductConnections());
        // Gives the number of connections of the product, or -1 when the list lacks the product.
        // The check for at least 0 therefore asks that it is listed, even with nothing connected
        // yet.
        const auto youtube = [](const QList<ProductConnection> &products) {
            const auto it = std::find_if(products.cbegin(), products.cend(),
                                         [](const ProductConnection &p) { return p.product == u"google_youtube"_s; });
            return it == products.cend() ? -1 : int(it->connections.size());
        };
        QVERIFY(youtube(before) >= 0);

        QStringList logged;
        // A Qt message handler is a plain function pointer, so the lambda cannot capture anything;
        // the static pointer leads it to the local list.
        static QStringList *sink = nullptr;
        sink = &logged;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { sink->append(message); });
        // Needed for early returns: a handler left installed would go on writing through sink to a
        // list that no longer exists.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        const auto target = resolveOAuthConnectTarget(u"YouTube"_s);
        QVERIFY(target);
        QCOMPARE(QCoro::waitFor(runInPlaceConnect(*target)), InPlaceConnectResult::success);
        // Capturing stops before the checks, so messages printed by the checks do not get into the
        // list they are reading. The guard later sets the same handler once more, which changes
        // nothing.
        qInstallMessageHandler(previous);

        const auto starts = m_backend.requestsTo(u"GET"_s, u"/oauth/connect/start"_s);
        QCOMPARE(starts.size(), 1);
        // The token in the start address is taken from the recorded request, so the log is
        // searched for the value really used in this run.
        const QString token = starts[0].queryValue(u"connectionToken"_s);
        QVERIFY(!token.isEmpty());
        QCOMPARE(starts[0].queryValue(u"brand"_s), u"solmek"_s);
        // Three things must be absent from every captured line: the connection token, the
        // callback's name and the path of the start page. A failure prints the line at fault.
        for (const QString &line : std::as_const(logged)) {
            QVERIFY2(!line.contains(token) && !line.contains(u"oauth-callback"_s), qPrintable(line));
            QVERIFY2(!line.contains(u"/oauth/connect/start"_s), qPrintable(line));
        }
        QVERIFY(m_os.urls.isEmpty());
        // The result can arrive slightly before the window is gone, so this check polls.
        QTRY_VERIFY(!openSignInWindow());
        // Compared with the count taken before, so the fixture may already hold connections.
        // Disconnecting then removes the product's connections altogether, leaving 0 and not the
        // earlier count.
        QCOMPARE(youtube(QCoro::waitFor(OAuthConnectionService::fetchProductConnections())), youtube(before) + 1);
        QVERIFY(QCoro::waitFor(OAuthConnectionService::disconnectProduct(u"google_youtube"_s)));
        QCOMPARE(youtube(QCoro::waitFor(OAuthConnectionService::fetchProductConnections())), 0);
        // The sign-in route of "/oauth/:provider" does not answer the lists.
        const QList<OAuthConnection> providers = QCoro::waitFor(OAuthConnectionService::fetchConnections());
        QVERIFY(std::any_of(providers.cbegin(), providers.cend(),
                            [](const OAuthConnection &c) { return c.provider == u"twitter"_s && c.connected; }));
    }

    // The window goes only to secure web addresses: a plain-http page elsewhere, a local file
    // or another scheme never opens, and a page cannot lead the window there either.
    void windowKeepsToSecureAddresses_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("http elsewhere") << u"http://example.invalid/start"_s;
        QTest::newRow("file") << u"file:///etc/hostname"_s;
        QTest::newRow("data") << u"data:text/html,<p>hi</p>"_s;
    }
    void windowKeepsToSecureAddresses()
    {
        QFETCH(QString, start);
        WebAuthSession session;
        QVERIFY(!QCoro::waitFor(session.run(QUrl(start), u"solmek-auth"_s)));
        // A reason is given, which marks this as a refusal to open the address and not as a user
        // closing the window.
        QVERIFY(!session.unavailableReason().isEmpty());
        QVERIFY(!openSignInWindow());
    }
    void pageCannotLeadElsewhere()
    {
        // The page first tries to leave for another host over plain http, then after 400 ms asks
        // for its own "/oauth/x?hop=2". That relative address reaches this backend only if the
        // first move was blocked and the page is still in place; the second hop then redirects to
        // the callback with state "back".
        m_backend.on(u"GET"_s, u"/oauth/:provider"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"hop"_s) == u"2"_s)
                return FakeResponse::empty(302).withHeader("Location", "solmek-auth://?state=back");
            return FakeResponse::text(200,
                                      "<html><body><script>location.href='http://example.invalid/x';"
                                      "setTimeout(function(){location.href='/oauth/x?hop=2';}, 400);"
                                      "</script></body></html>",
                                      "text/html");
        });
        WebAuthSession session;
        // Were the page let go, the second hop would never come: the window is closed instead.
        QTimer::singleShot(15000, &session, [&session] { session.cancel(); });
        const auto callback = QCoro::waitFor(session.run(QUrl(m_backend.origin() + u"/oauth/x"_s), u"solmek-auth"_s));
        QVERIFY(callback);
        QCOMPARE(QUrlQuery(*callback).queryItemValue(u"state"_s), u"back"_s);
    }

    // A feed tile on the loaded module: a real web view keyed by its reload, and a feed that
    // cannot be reached ends in the error view with its view dropped.
    void cameraTileOnWebModule()
    {
        QWidget window;
        window.resize(640, 400);
        auto *layout = new QVBoxLayout(&window);
        // The address points at port 1 on loopback, where no camera is expected to answer, so the
        // load fails without any outside network.
        auto *tile = new LiveCameraTile(u"https://127.0.0.1:1/embed/7"_s, u"Front door"_s, QColor(Qt::red));
        layout->addWidget(tile);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A QPointer turns null when its widget is destroyed. It is used below to show that the
        // first view is really deleted after the reload, not just replaced.
        QPointer<QWidget> first = tile->webView();
        QVERIFY(isWebView(first));
        // The name is "camera-", the address and the reload count, so the first view ends in -0
        // and the one after reload() in -1.
        QCOMPARE(first->objectName(), u"camera-https://127.0.0.1:1/embed/7-0"_s);
        QTRY_VERIFY_WITH_TIMEOUT(tile->hasError(), 20000);
        QVERIFY(tile->errorView()->isVisible());
        QVERIFY(!tile->isLoading());
        QVERIFY(!tile->webView());

        // The error is cleared and a new view is there as soon as reload() returns. The address is
        // still unreachable, so the tile must then fail a second time in the same way.
        tile->reload();
        QVERIFY(!tile->hasError());
        QVERIFY(isWebView(tile->webView()));
        QCOMPARE(tile->webView()->objectName(), u"camera-https://127.0.0.1:1/embed/7-1"_s);
        QTRY_VERIFY(!first);
        QTRY_VERIFY_WITH_TIMEOUT(tile->hasError(), 20000);
    }

    // The floor pages on the loaded module against a fake demonstration camera page on
    // loopback: the zone tile and the shed card load it over plain HTTP from that host; a
    // camera page answering with an HTTP error leaves the shed card at "Feed unreachable", no
    // spinner, for good; the page cannot lead its main frame off the host.
    void floorCamerasOnWebModule()
    {
        QString error;
        if (!WebEngine::backend(&error))
            QSKIP(qPrintable(u"no web engine here: "_s + error));
        // Two servers on two ports: one plays the camera host, the other is the place a camera
        // page tries to go to. They are declared before the window, so they outlive the pages that
        // load from them.
        FakeBackend camera;
        FakeBackend elsewhere;
        QVERIFY(camera.listen() && elsewhere.listen());
        elsewhere.on(u"GET"_s, u"/"_s, FakeResponse::text(200, "<html><body>elsewhere</body></html>", "text/html"));
        const QByteArray away =
            "<html><body><script>location.href='" + elsewhere.origin().toUtf8() + "/';</script>away</body></html>";
        // The video parameter picks the behaviour: demo2 answers 500 with a body, demo4 tries to
        // lead its frame to the other server, and any other value is an ordinary page.
        camera.on(u"GET"_s, u"/"_s, [away](const FakeRequest &r) {
            if (r.queryValue(u"video"_s) == u"demo2"_s)
                return FakeResponse::text(500, "<html><body>down</body></html>", "text/html");
            if (r.queryValue(u"video"_s) == u"demo4"_s)
                return FakeResponse::text(200, away, "text/html");
            return FakeResponse::text(200, "<html><body>camera</body></html>", "text/html");
        });
        // Points the demonstration floors at the local camera server and has to be in place before
        // the pages below are made. The guard undoes it even when a check returns early.
        EnvConfig::setDemoFloorHostForTesting(DemoFloorHost::make(u"127.0.0.1"_s, 1, camera.port()));
        const auto reset = qScopeGuard([] { EnvConfig::resetForTesting(); });

        QWidget window;
        window.resize(1200, 900);
        auto *layout = new QVBoxLayout(&window);
        auto *zone = new RestaurantFloorDetailPage(u"main-dining"_s);
        auto *shop = new RetailFloorDetailPage(u"shop-floor"_s);
        auto *shed = new FarmShedDetailPage(u"site-1-shed-a"_s);
        auto *down = new FarmShedDetailPage(u"site-2-shed-d"_s);
        // The pages have different types and a braced list needs one element type, hence the casts
        // to QWidget.
        for (QWidget *page : {static_cast<QWidget *>(zone), static_cast<QWidget *>(shop), static_cast<QWidget *>(shed),
                              static_cast<QWidget *>(down)})
            layout->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(isWebView(zone->cameraTile()->webView()));
        // Loading over plain http must end without an error here, because the address belongs to
        // the configured demonstration host.
        QTRY_VERIFY_WITH_TIMEOUT(!zone->cameraTile()->isLoading(), 20000);
        QVERIFY(!zone->cameraTile()->hasError());
        QTRY_VERIFY_WITH_TIMEOUT(!shed->cameraCard()->isLoading(), 20000);
        QVERIFY(!shed->cameraCard()->hasError());
        QVERIFY(isWebView(shed->cameraCard()->webView()));

        // The server did answer, with status 500 and a readable body, but that must count as a
        // failure: the error view is shown, the spinner is hidden and the web view is dropped.
        QTRY_VERIFY_WITH_TIMEOUT(down->cameraCard()->hasError(), 20000);
        QVERIFY(down->cameraCard()->errorView()->isVisible());
        QVERIFY(!down->cameraCard()->spinner()->isVisible());
        QVERIFY(!down->cameraCard()->webView());

        // The page's hop to another port is refused: that server is never asked.
        QTRY_VERIFY_WITH_TIMEOUT(!shop->cameraTile()->isLoading(), 20000);
        // A request that must not happen cannot be waited for, so the hop gets a full second to
        // reach the other server before its absence is checked.
        QTest::qWait(1000);
        QVERIFY(elsewhere.requestsTo(u"GET"_s, u"/"_s).isEmpty());
        // Four pages give four requests. The count also shows that the failed camera was not asked
        // again and that the blocked hop did not reload its page.
        QCOMPARE(camera.requestsTo(u"GET"_s, u"/"_s).size(), 4);
    }

private:
    // These outlive the single tests, so a test that changes them relies on init() to clear
    // routes, requests and recorded addresses for the next. The demo account stays as last loaded
    // by installDemo().
    FakeBackend m_backend;
    UrlRecorder m_os;
    WidgetUiHost m_host;
    DemoAccount m_demo;
};

// Sets up the process before any test runs. The sandbox variable has to be in the environment
// before the engine starts, because it is read at that point.
int main(int argc, char *argv[])
{
    // The web engine refuses to start as root unless its sandbox is off; only the tests run so.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // The module's directory and the custom schemes are set ahead of the first web view. Neither
    // call may load the engine, since initTestCase() checks that it is still unloaded.
    WebEngine::setModuleDirectory(QStringLiteral(SOLMEK_WEBENGINE_MODULE_DIR));
    WebAuthSession::registerSchemes();
    WebAuthTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_auth.moc"
