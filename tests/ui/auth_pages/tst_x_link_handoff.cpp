#include "auth_pages_fixture.h"

using namespace solmek;
using namespace solmek::test::auth_pages;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;
using solmek::test::operatorSession;
using solmek::test::sessionAnswer;
using solmek::test::teamMembership;
using namespace Qt::StringLiterals;

// Sign in with X while X is set to open its links itself: the hand-off sheet, and the initiate
// address of a connect that has no window.
class XLinkHandoffTest : public AuthPagesFixture {
    Q_OBJECT
private Q_SLOTS:
    // ---- the X link hand-off ----

    // Where an X app would capture the sign-in link, the X tile shows the hand-off sheet and
    // starts no sign-in; the button tries the app's setting and says so when it cannot.
    void xSignInWithCapturedLinksShowsSheet_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens"); // the platform could open the setting
        QTest::addColumn<bool>("toast");
        QTest::newRow("tap outside") << "barrier" << false << false;
        QTest::newRow("Escape") << "escape" << false << false;
        QTest::newRow("button, setting not opened") << "click" << false << true;
        QTest::newRow("accessible press, setting opened") << "press" << true << false;
    }
    void xSignInWithCapturedLinksShowsSheet()
    {
        QFETCH(QString, how);
        QFETCH(bool, opens);
        QFETCH(bool, toast);
        struct CapturingLinks : OAuthLinkCheckService::Hooks {
            bool opens = false;
            int openCalls = 0;
            QCoro::Task<bool> willHijackTwitterOAuth() override { co_return true; }
            QCoro::Task<bool> openXLinkSettings() override
            {
                ++openCalls;
                co_return opens;
            }
        } links;
        links.opens = opens;
        OAuthLinkCheckService::setHooks(&links);
        const auto restore = qScopeGuard([] { OAuthLinkCheckService::setHooks(nullptr); });
        openApp();
        LoginScreen *page = login();
        QTest::mouseClick(page->xTile(), Qt::LeftButton);

        OverlayHost *overlays = OverlayHost::of(m_app.window.get());
        QTRY_VERIFY(overlays->topEntry());
        auto *sheet = overlays->topEntry()->findChild<XLinkHandoffSheet *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->titleLabel()->text(), u"X is set to open Twitter links in its own app"_s);
        QCOMPARE(sheet->textLabel()->text(), u"That stops Sign in with X from working. One toggle in X's settings "
                                             u"will fix it for good — only takes a moment."_s);
        // What a screen reader finds on the sheet.
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(overlays->topEntry());
        QVERIFY(findAccessible(root, QAccessible::StaticText, sheet->titleLabel()->text()));
        QVERIFY(findAccessible(root, QAccessible::StaticText, sheet->textLabel()->text()));
        QAccessibleInterface *button = findAccessible(root, QAccessible::Button, u"Open X settings"_s);
        QVERIFY(button);
        QCOMPARE(button->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());

        if (how == u"barrier"_s)
            QTest::mouseClick(overlays->topEntry(), Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == u"escape"_s)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Escape);
        else if (how == u"click"_s)
            QTest::mouseClick(sheet->settingsButton(), Qt::LeftButton);
        else
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        const bool chose = how == u"click"_s || how == u"press"_s;
        QTRY_COMPARE(links.openCalls, chose ? 1 : 0);
        QTRY_VERIFY(!overlays->topEntry());
        QTest::qWait(20);

        QVERIFY(m_host.browserSessions.isEmpty());
        QVERIFY(!page->isLoading());
        // The guard's own toast only: the app behind the page may report a lost connection of its
        // background loads when the machine is busy.
        const QString guardLine = u"warning|Couldn't open X's settings"_s;
        QCOMPARE(m_host.toastLines().count(guardLine), toast ? 1 : 0);
        if (toast) {
            const auto &shown = m_host.toasts[m_host.toastLines().indexOf(guardLine)];
            QCOMPARE(shown.message.value_or(QString()),
                     u"Open Settings → Apps → X → Open by default and turn off 'Open supported links'."_s);
            QCOMPARE(shown.durationMs, 6000);
        }
    }

    // On the desktop nothing captures the link: the X tile goes straight to the sign-in window.
    void xSignInOnDesktopOpensWindow()
    {
        openApp();
        m_host.browserCallback = QUrl(u"solmek-auth://?state=forged"_s);
        LoginScreen *page = login();
        QTest::mouseClick(page->xTile(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(m_host.browserSessions.size(), 1);
        QVERIFY(m_host.browserSessions[0].path().endsWith(u"/oauth/twitter"_s));
        QVERIFY(!OverlayHost::of(m_app.window.get())->topEntry() ||
                !OverlayHost::of(m_app.window.get())->topEntry()->findChild<XLinkHandoffSheet *>());
    }

    // A card's "oauthInitiateUrl" leads only to a page the app has or to the auth host.
    void oauthInitiateUrlLeadsSafely_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("browser");
        QTest::newRow("known path, trimmed") << u"  /tasks "_s << u"/tasks"_s << false;
        QTest::newRow("unknown path") << u"/no-such-page"_s << u"/settings/accounts"_s << false;
        QTest::newRow("auth host") << u"{auth}/oauth/connect/start?x=1"_s << u"/dashboard"_s << true;
        QTest::newRow("another host") << u"https://evil.example/connect"_s << u"/settings/accounts"_s << false;
        QTest::newRow("protocol-relative") << u"//evil.example/connect"_s << u"/settings/accounts"_s << false;
        QTest::newRow("blanks") << u"   "_s << u"/settings/accounts"_s << false;
    }
    void oauthInitiateUrlLeadsSafely()
    {
        QFETCH(QString, value);
        QFETCH(QString, location);
        QFETCH(bool, browser);
        AuthService::instance().setSessionContextForTesting(operatorSession());
        AuthState::instance().setAuthenticated(true);
        openApp(u"/dashboard"_s);
        value.replace(u"{auth}"_s, m_backend.origin());
        openOAuthInitiateUrl(m_app.router->currentPage(), value);
        QCOMPARE(m_app.router->location(), location);
        QCOMPARE(m_host.openedUrls,
                 browser ? QList<QUrl>{QUrl(m_backend.origin() + u"/oauth/connect/start?x=1"_s)} : QList<QUrl>());
    }
};

int runXLinkHandoffTest(int argc, char *argv[])
{
    XLinkHandoffTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_x_link_handoff.moc"
