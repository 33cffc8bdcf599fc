/*
 * Runs the page of connected accounts inside a real router against a fake backend, and checks its
 * cards, platform filter, column count, navigation and its empty, error and loading states.
 * Opening a Window loads the page, which sends the request for the accounts, so each test sets up
 * the backend's answer first and creates the Window after. From there the tests tap cards, the
 * filter's menu or "Retry" and read the result from the page or the router's location. The number
 * of requests received shows which actions reload and which are local.
 */
#include "fake_backend.h"
#include "features/social/account_card.h"
#include "features/social/your_activity_page.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "test_env.h"
#include "test_events.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The id on the platform differs from the account's own, so the two cannot be mistaken for each
// other: "p1" gets "p1-ext". An empty name or status leaves its key out altogether, which is how a
// test obtains an account without one.
QJsonObject account(const QString &id, const QString &platform, const QString &name, const QString &status = QString())
{
    QJsonObject a{{u"id"_s, id}, {u"platform"_s, platform}, {u"platformUserId"_s, id + u"-ext"_s}};
    if (!name.isEmpty())
        a.insert(u"displayName"_s, name);
    if (!status.isEmpty())
        a.insert(u"accountStatus"_s, status);
    return a;
}

// Wraps the accounts in the success envelope the page reads, under data and then accounts. An
// empty array is still a success and leads to the empty view.
FakeResponse accountsAnswer(const QJsonArray &accounts)
{
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"accounts"_s, accounts}}}});
}

// Gives the names in the order of the cards, so a comparison checks order and wording at once.
QStringList labelsOf(const QList<AccountCard *> &cards)
{
    QStringList out;
    for (const AccountCard *card : cards)
        out << card->accessibleName();
    return out;
}

// A window with a router over the activity page and a stand-in for an account's page.
struct Window {
    // Declared before the router, so the router is destroyed first, while the host whose address
    // it was given still exists.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(QSize size = QSize(1100, 900))
    {
        host.resize(size);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/your-activity"_s,
                                  [](const RouterState &) -> QWidget * { return new YourActivityPage; }),
            RouteDefinition::page(u"/your-activity/:platform/:platformUserId"_s,
                                  [](const RouterState &) -> QWidget * { return new QLabel(u"account"_s); }),
        };
        // The activity page is the first location, so creating a Window is enough to send the
        // request. Routes and holds on the backend have to be in place by then.
        config.initialLocation = u"/your-activity"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    YourActivityPage *page() const
    {
        QWidget *current = router->currentPage();
        if (auto *p = qobject_cast<YourActivityPage *>(current))
            return p;
        return current ? current->findChild<YourActivityPage *>() : nullptr;
    }
    OverlayEntry *top() const
    {
        OverlayHost *overlay = OverlayHost::of(&host);
        return overlay ? overlay->topEntry() : nullptr;
    }
    // The platform menu's entries, as the pill opens it (closed again after).
    QStringList menu()
    {
        QStringList out;
        QTest::mouseClick(page()->controls()->filterButtons().at(0), Qt::LeftButton);
        QList<ElegantPopupMenuRow *> rows;
        // The condition also fills rows: it is asked again until the top overlay entry has menu
        // rows and keeps those it found. If none appear in time the list comes back empty, and the
        // caller's comparison fails.
        if (!QTest::qWaitFor(
                [&] { return !(rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).isEmpty(); }))
            return out;
        // A chosen platform is marked by a star, as in "LinkedIn*", so order and choice can be
        // compared in one list.
        for (ElegantPopupMenuRow *r : rows)
            out << r->item().label + (r->item().selected ? u"*"_s : QString());
        // The menu has to be closed, or the next tap would meet the overlay instead of the page.
        top()->finish();
        drainEvents();
        return out;
    }
    // Taps the platform `label` in the pill's menu.
    bool choose(const QString &label)
    {
        // A menu from an earlier call may still be closing, and a tap now would not reach the
        // pill.
        if (!QTest::qWaitFor([&] { return !top(); }))
            return false;
        QTest::mouseClick(page()->controls()->filterButtons().at(0), Qt::LeftButton);
        QList<ElegantPopupMenuRow *> rows;
        if (!QTest::qWaitFor(
                [&] { return !(rows = top() ? top()->findChildren<ElegantPopupMenuRow *>() : rows).isEmpty(); }))
            return false;
        for (ElegantPopupMenuRow *r : rows) {
            if (r->item().label == label) {
                QTest::mouseClick(r, Qt::LeftButton);
                // The top entry is asked for anew, because the tap on the row may have closed the
                // menu by itself.
                if (OverlayEntry *entry = top())
                    entry->finish();
                drainEvents();
                // Leaves the loop at once: the remaining rows belong to the menu that has just
                // been closed.
                return true;
            }
        }
        // No row has this label. The menu stays open, and the false result fails the caller's
        // check.
        return false;
    }
};

} // namespace

class YourActivityPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Counts the loads since init() emptied the record. The star takes in the user id that follows
    // in the path.
    int loads() const { return int(m_backend.requestsTo(u"GET"_s, u"/sm-accounts*"_s).size()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void init()
    {
        // The backend itself is started once for the run, but each test answers this request in
        // its own way, so the routes of the one before have to go.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        clearTestFiles();
        SessionContext session;
        // Set before any Window exists, because the page asks for the accounts of the signed-in
        // user: "u1" becomes /sm-accounts/u1.
        session.userId = u"u1"_s;
        AuthService::instance().setSessionContextForTesting(session);
    }

    // The accounts as cards in the server's order, each pill as its status reads.
    void showsTheAccounts()
    {
        // Written out by hand, since it has a username but neither display name nor status. Its
        // card is therefore labelled "clips" and its pill reads "UNKNOWN".
        QJsonObject tiktok{{u"id"_s, u"t1"_s}, {u"platform"_s, u"TIKTOK"_s}, {u"username"_s, u"clips"_s}};
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s,
                     accountsAnswer({account(u"p1"_s, u"FACEBOOK"_s, u"Shop"_s, u"ACTIVE"_s),
                                     account(u"ig1"_s, u"instagram"_s, u"@shop"_s, u"active"_s),
                                     account(u"li1"_s, u"LINKEDIN"_s, {}, u"SUSPENDED"_s), tiktok}));
        Window w;
        QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::content);
        // first() needs a recorded request. The wait for the content above guarantees one.
        const FakeRequest sent = m_backend.requestsTo(u"GET"_s, u"/sm-accounts*"_s).first();
        QCOMPARE(sent.path, u"/sm-accounts/u1"_s);
        QCOMPARE(sent.queryValue(u"category"_s), u"SOCIAL"_s);
        // The name falls back from display name to username to the platform as sent, hence
        // "LINKEDIN, LinkedIn". The second part is the platform's usual spelling, or the raw text
        // for one the page has no name for, as with TIKTOK.
        QCOMPARE(labelsOf(w.page()->cards()), (QStringList{u"Shop, Facebook"_s, u"@shop, Instagram"_s,
                                                           u"LINKEDIN, LinkedIn"_s, u"clips, TIKTOK"_s}));
        QCOMPARE(w.page()->subtitleText()->text(), u"4 connected accounts"_s);
        const QList<AccountCard *> cards = w.page()->cards();
        QStringList pills;
        for (AccountCard *card : cards)
            pills << card->statusPill()->text() + (card->isActive() ? u"+"_s : QString());
        // The plus marks a card that counts as active. The test for it ignores case, while the
        // pill keeps the server's spelling, so both "ACTIVE" and "active" have one.
        QCOMPARE(pills, (QStringList{u"ACTIVE+"_s, u"active+"_s, u"SUSPENDED"_s, u"UNKNOWN"_s}));
        QCOMPARE(cards.last()->findChild<AssetIcon *>()->asset(), u"assets/icons/account.svg"_s);
        QCOMPARE(cards.at(1)->findChild<AssetIcon *>()->asset(), u"assets/icons/instagram.svg"_s);
        // Each card is a button to assistive technology, Press first.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cards.first());
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
    }

    // The filter's order, its label and the subtitle as platforms are chosen in its menu.
    void filtersByPlatform_data()
    {
        QTest::addColumn<QStringList>("platforms");
        QTest::addColumn<QStringList>("choose");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("cards");
        // The menu lists the platforms that have accounts first and the rest after, each group by
        // name: Instagram and YouTube, then Facebook, LinkedIn and Twitter / X. TikTok is not
        // offered, yet its card counts among the three.
        QTest::newRow("nothing chosen") << QStringList{u"YOUTUBE"_s, u"INSTAGRAM"_s, u"TIKTOK"_s} << QStringList()
                                        << QStringList{u"Instagram"_s, u"YouTube"_s, u"Facebook"_s, u"LinkedIn"_s,
                                                       u"Twitter / X"_s}
                                        << u"All platforms"_s << u"3 connected accounts"_s << 3;
        // Choosing LinkedIn stars it where it stands; it does not move up, since the order depends
        // on the accounts and not on the choice.
        QTest::newRow("a platform without accounts")
            << QStringList{u"INSTAGRAM"_s, u"YOUTUBE"_s} << QStringList{u"LinkedIn"_s}
            << QStringList{u"Instagram"_s, u"YouTube"_s, u"Facebook"_s, u"LinkedIn*"_s, u"Twitter / X"_s}
            << u"LinkedIn"_s << u"0 LinkedIn accounts"_s << 0;
        // One chosen platform gives its name to the pill and the subtitle, two give "2 platforms"
        // and "2 accounts". The TikTok and Twitter cards leave the grid.
        QTest::newRow("two platforms; lower case matches; others leave")
            << QStringList{u"facebook"_s, u"INSTAGRAM"_s, u"TIKTOK"_s, u"TWITTER"_s}
            << QStringList{u"Facebook"_s, u"Instagram"_s}
            << QStringList{u"Facebook*"_s, u"Instagram*"_s, u"Twitter / X"_s, u"LinkedIn"_s, u"YouTube"_s}
            << u"2 platforms"_s << u"2 accounts"_s << 2;
        QTest::newRow("chosen twice is chosen no more")
            << QStringList{u"TWITTER"_s, u"FACEBOOK"_s} << QStringList{u"Twitter / X"_s, u"Twitter / X"_s}
            << QStringList{u"Facebook"_s, u"Twitter / X"_s, u"Instagram"_s, u"LinkedIn"_s, u"YouTube"_s}
            << u"All platforms"_s << u"2 connected accounts"_s << 2;
    }
    void filtersByPlatform()
    {
        QFETCH(QStringList, platforms);
        QFETCH(QStringList, choose);
        QFETCH(QStringList, menu);
        QFETCH(QString, label);
        QFETCH(QString, subtitle);
        QFETCH(int, cards);
        QJsonArray accounts;
        // The id is made from the platform, so "YOUTUBE" becomes "youtube1", and the name is the
        // platform as given. The case of the platform itself is left alone, because one row tests
        // it.
        for (const QString &platform : platforms)
            accounts.append(account(platform.toLower() + u"1"_s, platform, platform));
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer(accounts));
        Window w;
        QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::content);
        // Each choice opens the menu afresh, so a label listed twice is switched on and off again.
        for (const QString &c : choose)
            QVERIFY2(w.choose(c), qPrintable(c));
        QCOMPARE(w.menu(), menu);
        QCOMPARE(w.page()->controls()->filterButtons().at(0)->text(), label);
        QCOMPARE(w.page()->subtitleText()->text(), subtitle);
        QCOMPARE(w.page()->cards().size(), cards);
        // An empty grid under a filter is still the grid, not the empty view.
        QCOMPARE(w.page()->shown(), YourActivityPage::Shown::content);
        // The choice is only local.
        QCOMPARE(loads(), 1);
    }

    // Three columns above 900 px of grid, two above 500, else one.
    void gridColumns_data()
    {
        // The rows sit on both sides of each limit: 900 and 500 themselves still belong to the
        // smaller number of columns.
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("901") << 901 << 3;
        QTest::newRow("900") << 900 << 2;
        QTest::newRow("501") << 501 << 2;
        QTest::newRow("500") << 500 << 1;
    }
    void gridColumns()
    {
        QFETCH(int, gridWidth);
        QFETCH(int, columns);
        QJsonArray accounts;
        // Four accounts are one more than the widest layout has columns, so each layout has its
        // first row full.
        for (int i = 0; i < 4; ++i)
            accounts.append(account(u"a"_s + QString::number(i), u"FACEBOOK"_s, u"Page "_s + QString::number(i)));
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer(accounts));
        Window w;
        QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::content);
        // The window grows or shrinks until the grid itself is that wide.
        for (int i = 0; i < 5 && w.page()->gridArea()->width() != gridWidth; ++i) {
            // Resizes the window by what the grid lacks: with a grid of 1,000 px and 900 wanted it
            // shrinks by 100. The space around the grid may change with the width, so a few rounds
            // are allowed and the check after the loop confirms the result.
            w.host.resize(w.host.width() + gridWidth - w.page()->gridArea()->width(), w.host.height());
            drainEvents();
        }
        QCOMPARE(w.page()->gridArea()->width(), gridWidth);
        QTRY_COMPARE(w.page()->columns(), columns);
        QSet<int> lefts;
        for (AccountCard *card : w.page()->cards()) {
            // Cards in one column share their left edge, so the number of different edges is the
            // number of columns. With three columns the fourth card starts where the first does.
            lefts.insert(card->x());
            QCOMPARE(card->height(), 80);
        }
        QTRY_COMPARE(int(lefts.size()), columns);
    }

    // A tap opens the account's page by its platform in lower case and its id on the platform,
    // else its own id, each as one encoded segment.
    void tapOpensTheAccount_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("location");
        QTest::newRow("platform id with a blank")
            << QJsonObject{{u"id"_s, u"a1"_s}, {u"platform"_s, u"FACEBOOK"_s}, {u"platformUserId"_s, u"p 1"_s}}
            << u"/your-activity/facebook/p%201"_s;
        QTest::newRow("no platform id") << QJsonObject{{u"id"_s, u"a2"_s}, {u"platform"_s, u"instagram"_s}}
                                        << u"/your-activity/instagram/a2"_s;
        // Unencoded, the slashes would split this id into several segments and the question mark
        // would begin a query. As %2F and %3F they stay within the one segment that the route
        // matches.
        QTest::newRow("an id that would reach elsewhere")
            << QJsonObject{{u"id"_s, u"a3"_s}, {u"platform"_s, u"Facebook"_s}, {u"platformUserId"_s, u"x/../y?z"_s}}
            << u"/your-activity/facebook/x%2F..%2Fy%3Fz"_s;
    }
    void tapOpensTheAccount()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, location);
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer({json}));
        Window w;
        QTRY_COMPARE(w.page()->cards().size(), 1);
        QTest::mouseClick(w.page()->cards().first(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), location);
        // Back shows the grid as it was, without a reload.
        w.router->pop();
        // page() is null while the account's page is showing, so this waits until the router is
        // back at the grid.
        QTRY_VERIFY(w.page());
        QCOMPARE(w.page()->cards().size(), 1);
        QCOMPARE(loads(), 1);
    }

    // No accounts: the empty view alone. A failure: its text and "Retry", which loads once
    // however often it is pressed, and the chosen platforms stay.
    void emptyFailedAndRetried()
    {
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer({}));
        {
            // This window lives in its own block, so its page is gone before the routes change and
            // cannot add to the calls counted below.
            Window w;
            QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::empty);
            QVERIFY(w.page()->findChild<ElidedText *>(u"yourActivityEmptyText"_s)->isVisible());
            QVERIFY(!w.page()->subtitleText()->isVisible());
            QVERIFY(!w.page()->controls()->isVisible());
        }
        m_backend.clearRoutes();
        // The answers go by turn: the first load succeeds, the second fails with a 500, and the
        // retry, as the third, succeeds again.
        int calls = 0;
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, [&calls](const FakeRequest &) {
            ++calls;
            if (calls == 2)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return accountsAnswer(
                {account(u"p1"_s, u"FACEBOOK"_s, u"Shop"_s), account(u"i1"_s, u"INSTAGRAM"_s, u"Gram"_s)});
        });
        Window w;
        QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::content);
        // Chosen before the failure, so the last line can show that the filter outlives both the
        // error and the retry.
        QVERIFY(w.choose(u"Facebook"_s));
        // A pull reloads; this one fails.
        QWheelEvent pull(QPointF(20, 20), w.page()->scrollArea()->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                         QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Three notches in a row still start a single load. Another one would push the final count
        // of calls past 3.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendEvent(w.page()->scrollArea()->viewport(), &pull);
        QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::error);
        QVERIFY(w.page()->findChild<ElidedText *>(u"yourActivityErrorText"_s)->isVisible());
        QCOMPARE(w.page()->findChild<ElidedText *>(u"yourActivityErrorText"_s)->text(), u"Failed to load accounts"_s);
        QCOMPARE(w.page()->retryButton()->text(), u"Retry"_s);

        // Keeps the answer back, so the loading state can be seen and a second request would be
        // caught waiting beside the first.
        const int hold = m_backend.holdBack(u"GET"_s, u"/sm-accounts*"_s);
        QTest::mouseClick(w.page()->retryButton(), Qt::LeftButton);
        QCOMPARE(w.page()->shown(), YourActivityPage::Shown::skeleton);
        // The second press goes through click(), which needs no mouse position, because by now the
        // skeleton is showing instead of the error view.
        w.page()->retryButton()->click();
        QVERIFY(m_backend.waitForHeld(1));
        // Allows time for a second request to arrive; without it the count of one might simply
        // have been taken too early.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(m_backend.heldCount(), 1);
        m_backend.release(hold);
        QTRY_COMPARE(w.page()->shown(), YourActivityPage::Shown::content);
        QCOMPARE(calls, 3);
        // Two accounts arrive and the filter leaves one. The wording does not change for a single
        // account.
        QCOMPARE(w.page()->subtitleText()->text(), u"1 Facebook accounts"_s);
    }

    // An answer after the page has gone touches nothing.
    void aLateAnswerIsDropped()
    {
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer({account(u"p1"_s, u"FACEBOOK"_s, u"Shop"_s)}));
        // The hold must be in place before the window is created, since the request goes out with
        // the page.
        const int hold = m_backend.holdBack(u"GET"_s, u"/sm-accounts*"_s);
        {
            // The end of this block destroys the page while its request is still waiting for an
            // answer.
            Window w;
            QVERIFY(m_backend.waitForHeld(1));
            QCOMPARE(w.page()->shown(), YourActivityPage::Shown::skeleton);
        }
        m_backend.release(hold);
        // Lets the released answer arrive and be handled with the page already gone. Nothing is
        // compared afterwards: the test passes by getting through this without a crash.
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
    }
};

QTEST_MAIN(YourActivityPageTest)
#include "tst_your_activity_page.moc"
