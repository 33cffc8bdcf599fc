// The drawer and the avatar: entries by permission, a route opened after the drawer closed,
// web links only through the host, sign-out from both; who the avatar says is signed in.
#include "shell_chrome_fixture.h"

#include "app/service_locator.h"
#include "kit/toast_queue.h"
#include "models/session_context.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "shell/app_drawer.h"
#include "shell/user_avatar_slot.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps the drawer's own order, so comparing the result checks the order of the entries as well as
// their presence.
QStringList entryLabels(const AppDrawer &drawer)
{
    QStringList out;
    for (AppDrawerEntry *entry : drawer.entries())
        out << entry->text();
    return out;
}

// The optional name keeps "no name" apart from a blank one, two inputs the avatar rows test
// separately.
std::optional<User> user(const std::optional<QString> &name, const QString &email)
{
    User u;
    u.id = u"U1"_s;
    u.name = name;
    u.email = email;
    return u;
}

} // namespace

// Each case starts from resetShellState with an emptied recording host installed, so the URLs in
// m_host come from that case alone.
class DrawerAndAvatarTest : public QObject {
    Q_OBJECT

    RecordingUiHost m_host;

private Q_SLOTS:
    void init()
    {
        resetShellState();
        m_host.clear();
        UiHost::setInstance(&m_host);
    }
    // Leaves no pointer to m_host, or to a host local to a case, installed once the case is over.
    void cleanup() { UiHost::setInstance(nullptr); }

    void drawerEntriesFollowPermissions_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("guarded"); // of Office, Goals, Content: those shown
        QTest::newRow("own workspace") << false << QStringList() << QStringList{u"Office"_s, u"Goals"_s, u"Content"_s};
        QTest::newRow("member without") << true << QStringList{u"task_view"_s} << QStringList();
        QTest::newRow("member with goals and content")
            << true << QStringList{u"goals_view"_s, u"content_management"_s, u"office_access"_s}
            << QStringList{u"Goals"_s, u"Content"_s}; // "/office" has no member entry
    }
    void drawerEntriesFollowPermissions()
    {
        QFETCH(bool, member);
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, guarded);
        // Declared before the window, so the scope is destroyed after the widgets that look it up.
        RootScope scope;
        QWidget window;
        holdRootScope(&window, &scope);
        // Without this branch the session stays in the user's own workspace, as resetShellState
        // left it.
        if (member) {
            QJsonObject flags;
            // A permission the row doesn't name is left out of the record, not written as false.
            for (const QString &key : permissions)
                flags.insert(key, true);
            const SessionTeamMembership membership =
                SessionTeamMembership::fromJson(membershipJson(u"L1"_s, u"Alpha"_s, flags));
            QCoro::waitFor(scope.teamContext().setCurrentTeam(membership.leaderId, membership));
        }
        // A stack object with a parent: declared after the window, it is destroyed first and so is
        // not deleted a second time by it. The entries are read without showing the drawer.
        AppDrawer drawer({}, &window);
        // The guarded entries belong between Updates and Profile. With goals and content the full
        // list is Home, Updates, Goals, Content, then the six fixed entries from Profile to
        // Logout: ten in all.
        QStringList expected = {u"Home"_s, u"Updates"_s};
        expected << guarded;
        expected << QStringList{u"Profile"_s,      u"Contact us"_s, u"Privacy Policy"_s,
                                u"Terms of Use"_s, u"About"_s,      u"Logout"_s};
        QCOMPARE(entryLabels(drawer), expected);
    }

    // The drawer closes first; the page changes about 200 ms later.
    void routeOpensAfterTheDrawerCloses()
    {
        ShellWindow w({u"/tasks"_s, u"/updates"_s}, u"/tasks"_s);
        int closed = 0;
        auto *drawer = new AppDrawer([&closed] { ++closed; }, w.router->currentPage());
        drawer->show();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(drawer->entry(u"Updates"_s), Qt::LeftButton);
        // Neither check waits: the callback must have run within the click, while the router still
        // shows the old page.
        QCOMPARE(closed, 1);
        QCOMPARE(w.router->location(), u"/tasks"_s);
        QTRY_COMPARE(w.router->location(), u"/updates"_s);
        // Only a lower bound, since a busy machine may take longer; the 20 ms allow for a timer
        // that fires slightly early. The clock started before the click, so the measured time
        // can't fall short of the real delay.
        QVERIFY(clock.elapsed() >= AppDrawer::routeDelayMs - 20);
    }

    // Only the brand's site, only through the host; a link the host cannot open gets the toast.
    void webLinksOpenThroughTheHost()
    {
        RootScope scope;
        QWidget window;
        holdRootScope(&window, &scope);
        AppDrawer drawer({}, &window);
        QTest::mouseClick(drawer.entry(u"Terms of Use"_s), Qt::LeftButton);
        // Comparing the whole list also shows that the click opened one link and no more.
        QCOMPARE(m_host.openedUrls, (QList<QUrl>{QUrl(AppDrawer::websiteBase() + u"/terms"_s)}));

        // Records the URL like its base but reports failure, which is what leads the drawer to the
        // toast.
        struct RefusingHost : RecordingUiHost {
            bool openExternalUrl(const QUrl &url) override
            {
                openedUrls.append(url);
                return false;
            }
        } refusing;
        UiHost::setInstance(&refusing);
        OverlayHost::install(&window);
        // The queue is a process-wide singleton; emptied here, it can only hold a toast raised
        // after this point.
        ToastQueue::instance()->clear();
        QTest::mouseClick(drawer.entry(u"About"_s), Qt::LeftButton);
        QCOMPARE(refusing.openedUrls.size(), 1);
        QVERIFY(!ToastQueue::instance()->items().isEmpty());
        QCOMPARE(ToastQueue::instance()->items().last()->title, u"Could not open link"_s);
        ToastQueue::instance()->clear();
        // The refusing host is a local, so the longer-lived one goes back in before it is
        // destroyed.
        UiHost::setInstance(&m_host);
    }

    // Both ways out must end alike, on the login page with no current user, so one body runs for
    // the two of them.
    void signOutGoesToLogin_data()
    {
        QTest::addColumn<bool>("fromDrawer");
        QTest::newRow("drawer") << true;
        QTest::newRow("avatar") << false;
    }
    void signOutGoesToLogin()
    {
        QFETCH(bool, fromDrawer);
        // Gives the last check its meaning: there has to be a user for sign-out to remove.
        signInAs(u"Ann Lee"_s, u"ann@example.com"_s);
        shellBackend().on(u"POST"_s, u"/auth/logout"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        ShellWindow w({u"/tasks"_s}, u"/tasks"_s);
        OverlayHost::install(w.window.get());
        if (fromDrawer) {
            auto *drawer = new AppDrawer({}, w.router->currentPage());
            drawer->show();
            QTest::mouseClick(drawer->entry(u"Logout"_s), Qt::LeftButton);
        } else {
            auto *avatar = w.window->findChild<UserAvatarSlot *>();
            QVERIFY(avatar);
            auto *popover = qobject_cast<UserAvatarPopover *>(avatar->openPopover());
            QVERIFY(popover);
            QTest::mouseClick(popover->signOutButton(), Qt::LeftButton);
        }
        // Signing out finishes later, so the location is polled. The user check after it does not
        // wait: by the time the login page is reached, the user must already be gone.
        QTRY_COMPARE(w.router->location(), u"/login"_s);
        QVERIFY(!ServiceLocator::instance().authService().hasCurrentUser());
    }

    // Initials are the upper-cased first characters of the first and last words. A missing or
    // blank name falls back to the e-mail, and without either the avatar shows "?" and "Account".
    void whoIsSignedIn_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name"); // null: no name
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("display");
        QTest::newRow("two words") << true << "ann lee"
                                   << "a@x.test"
                                   << "AL"
                                   << "ann lee";
        // A single word gives one initial, not the same letter twice; blanks around the name are
        // trimmed from the display text.
        QTest::newRow("one word, blanks") << true << "  ann  "
                                          << "a@x.test"
                                          << "A"
                                          << "ann";
        // The words in between are skipped: M from Mary and V from Vries.
        QTest::newRow("four words") << true << "Mary Ann de Vries"
                                    << ""
                                    << "MV"
                                    << "Mary Ann de Vries";
        // Any run of whitespace separates words for the initials, but the display name keeps its
        // inner whitespace unchanged.
        QTest::newRow("tabs and line breaks") << true << "Mary\t\tAnn \n de\r\nVries"
                                              << ""
                                              << "MV"
                                              << "Mary\t\tAnn \n de\r\nVries";
        // A first character of more than one UTF-16 unit is taken whole.
        QTest::newRow("accents") << true << u"émile zoë"_s << "" << u"ÉZ"_s << u"émile zoë"_s;
        // The letter and its combining mark are two code points but one character, so the mark has
        // to survive both the cut and the upper-casing.
        QTest::newRow("combining accent")
            << true << u"e\u0301mile o\u0308rn"_s << "" << u"E\u0301O\u0308"_s << u"e\u0301mile o\u0308rn"_s;
        // The flag is two code points, four UTF-16 units; taking one unit or even one code point
        // would break it.
        QTest::newRow("emoji") << true << u"😀 sam 🇳🇱"_s << "" << u"😀🇳🇱"_s << u"😀 sam 🇳🇱"_s;
        QTest::newRow("emoji e-mail") << true << QString() << u"🎈@x.test"_s << u"🎈"_s << u"🎈@x.test"_s;
        QTest::newRow("no name") << true << QString() << "zed@x.test"
                                 << "Z"
                                 << "zed@x.test";
        // A name of blanks only counts as no name, so both the initial and the display text come
        // from the e-mail.
        QTest::newRow("blank name") << true << "   "
                                    << "zed@x.test"
                                    << "Z"
                                    << "zed@x.test";
        QTest::newRow("neither") << true << QString() << ""
                                 << "?"
                                 << "Account";
        // Unlike the row above, there is no user at all, yet the outcome is the same.
        QTest::newRow("nobody") << false << QString() << ""
                                << "?"
                                << "Account";
    }
    void whoIsSignedIn()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, initials);
        QFETCH(QString, display);
        // A null name column becomes an unset name; a row that isn't signed in yields no user,
        // whatever its other columns hold.
        const std::optional<User> u =
            signedIn ? user(name.isNull() ? std::nullopt : std::optional<QString>(name), email) : std::nullopt;
        QCOMPARE(UserAvatarSlot::resolveInitials(u), initials);
        QCOMPARE(UserAvatarSlot::resolveDisplayName(u), display);
        QCOMPARE(UserAvatarSlot::resolveEmail(u), signedIn ? email : QString());
    }

    // Without an e-mail the popover holds only the name above the divider.
    void popoverWithoutEmail()
    {
        ServiceLocator::instance().authService().setCurrentUserForTesting(user(u"Ann Lee"_s, QString()));
        OverlayWindow window;
        auto *avatar = new UserAvatarSlot(&window.widget);
        avatar->show();
        // Assistive technology gets the person's name, not the initials drawn on the avatar.
        QCOMPARE(avatar->accessibleName(), u"Ann Lee"_s);
        QTest::mouseClick(avatar, Qt::LeftButton);
        auto *popover = qobject_cast<UserAvatarPopover *>(window.top());
        QVERIFY(popover);
        QCOMPARE(popover->findChild<QLabel *>(u"popoverName"_s)->text(), u"Ann Lee"_s);
        // The label must not exist at all; an empty one would still take up room in the layout.
        QVERIFY(!popover->findChild<QLabel *>(u"popoverEmail"_s));
        popover->dismissFromBarrier();
        // Polled because the overlay entry may outlast the call that dismisses it.
        QTRY_COMPARE(window.entryCount(), 0);
    }
};

// The class is declared only in this source file, so main creates it through this function.
std::unique_ptr<QObject> makeDrawerAndAvatarTest() { return std::make_unique<DrawerAndAvatarTest>(); }

#include "tst_drawer_and_avatar.moc"
