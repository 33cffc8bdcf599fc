/*
 * Drives the two broadcast list pages inside a real router and window, against prepared answers
 * from the fake backend that the whole test program shares. A test registers its answers first and
 * then builds a Window, whose router opens the page under test and so starts its loading. From
 * there it waits with the QTRY macros and checks the cards, the model, the router's location and
 * the requests the backend recorded. The JSON helpers shape the answers, and init() empties routes
 * and recorded requests, so request counts begin at zero for every test and data row.
 */
#include "broadcasts_backend.h"
#include "features/broadcasts/broadcast_activity_page.h"
#include "features/broadcasts/broadcast_cards.h"
#include "features/broadcasts/broadcast_notifications_page.h"
#include "features/broadcasts/broadcast_visuals.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Serves both as the backend path and as the page's location in the app. The requests list
// differs: its data comes from kRequests, but its page stands at /broadcast/notifications.
const QString kActivity = u"/broadcast/activity"_s;
const QString kRequests = u"/broadcast/pending-actions"_s;

// Fields in `extra` go in last and replace a default of the same key, so a test can override as
// well as add: `extra` with totalPosts 7 gives 7, not 4. Two tests rely on the defaults
// themselves: the accessible name expects "4 posts", and the log test looks for the invoking
// user's name.
QJsonObject saga(const QString &id, const QString &title, const QString &status, const QJsonObject &extra = {})
{
    QJsonObject s{{u"sagaId"_s, id},
                  {u"conversationTitle"_s, title},
                  {u"status"_s, status},
                  {u"invokingUser"_s, QJsonObject{{u"name"_s, u"Asha Verma"_s}}},
                  {u"totalPosts"_s, 4}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// Numbers start at 1: sagas("p2-", 20) gives ids p2-1 to p2-20. Tests put the page or status asked
// for into the prefix, so an id or title on screen tells which answer it came from.
QJsonArray sagas(const QString &prefix, int count)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(
            saga(prefix + QString::number(i + 1), prefix + u" broadcast "_s + QString::number(i + 1), u"COMPLETED"_s));
    return out;
}

// `totalPages` is how a test tells the list whether more can be asked: with 3, hasMore() holds
// until the third page is in.
QJsonObject paged(const QJsonArray &items, int totalPages)
{
    return QJsonObject{
        {u"status"_s, u"success"_s},
        {u"data"_s, QJsonObject{{u"items"_s, items}, {u"pagination"_s, QJsonObject{{u"totalPages"_s, totalPages}}}}}};
}

// Members are destroyed in reverse order, so the router goes while `host`, the widget it was built
// with, still stands. Keep `host` declared first.
struct Window {
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location)
    {
        // A fixed size, set before anything is laid out, keeps scroll distances and the cards in
        // view independent of a default window size.
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The detail routes have to exist so that a click on a card can lead somewhere. The tests
        // check only the location reached, so an empty widget is enough.
        const auto blank = [](const RouterState &) -> QWidget * { return new QWidget; };
        config.routes = {
            RouteDefinition::page(u"/broadcast/activity"_s,
                                  [](const RouterState &) -> QWidget * { return new BroadcastActivityPage; }),
            RouteDefinition::page(u"/broadcast/notifications"_s,
                                  [](const RouterState &) -> QWidget * { return new BroadcastNotificationsPage; }),
            RouteDefinition::page(u"/broadcast/saga/:sagaId"_s, blank),
            RouteDefinition::page(u"/pending-action/:id"_s, blank),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        // Adding the navigator to the layout makes it a child of `host`, so it is shown and sized
        // together with the window.
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }

    // Null once the router shows a page of another kind, such as the blank detail pages. Tests
    // that click through to one must not use page() afterwards.
    BroadcastListPage *page() const { return qobject_cast<BroadcastListPage *>(router->currentPage()); }
    BroadcastActivityPage *activity() const { return qobject_cast<BroadcastActivityPage *>(router->currentPage()); }

    // Searches the widget tree anew on each call, and a missing menu counts as no rows. That lets
    // chooseStatus() poll it until the menu is there.
    QList<ElegantPopupMenuRow *> menuRows() const
    {
        auto *menu = host.findChild<ElegantPopupMenu *>();
        return menu ? menu->rows() : QList<ElegantPopupMenuRow *>();
    }
    // Opens the status pill and picks `label` from its menu.
    bool chooseStatus(const QString &label)
    {
        // Trouble is reported as false for the caller's QVERIFY. The macro itself leaves its
        // function with a plain return, so it cannot be used in one that returns bool.
        BroadcastActivityPage *page = activity();
        if (!page || page->controls()->filterButtons().isEmpty())
            return false;
        QTest::mouseClick(page->controls()->filterButtons().first(), Qt::LeftButton);
        // The rows may appear only after further events have run, so this waits for them instead
        // of reading them straight after the click.
        if (!QTest::qWaitFor([&] { return !menuRows().isEmpty(); }))
            return false;
        for (ElegantPopupMenuRow *row : menuRows()) {
            // The match is exact, including case. After the click the loop returns at once without
            // touching another row, since a choice may close the menu and delete its rows.
            if (row->item().label == label) {
                QTest::mouseClick(row, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }
};

// Reads the cards the page holds now, not the model's rows; tests with long lists count through
// model()->count() instead. `page` must not be null.
QStringList titles(BroadcastListPage *page)
{
    QStringList out;
    for (BroadcastSagaCard *card : page->sagaCards())
        out << card->title();
    return out;
}

} // namespace

// The two broadcast lists through the real broadcast service.
class BroadcastPagesTest : public QObject {
    Q_OBJECT

    test::FakeBackend &backend() { return test::broadcastsBackend().backend; }
    // Counts only GET requests to this path, so other traffic does not disturb the numbers. Tests
    // take first() as the oldest request and last() as the newest.
    QList<FakeRequest> gets(const QString &path) { return backend().requestsTo(u"GET"_s, path); }

private Q_SLOTS:
    // Reaching for the backend here makes it sign in. If this check fails, Qt Test runs none of
    // the test functions, instead of letting each one time out.
    void initTestCase() { QVERIFY(test::broadcastsBackend().ready); }
    void init()
    {
        // The backend outlives each test. Without this an earlier test's route could answer a
        // later page, and checks such as "exactly 3 requests" would count old ones too.
        backend().clearRoutes();
        backend().clearRequests();
    }

    void envelopes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("accepted");
        // Two items and no "pagination" at all: the rows that use it show that a missing page
        // count is accepted.
        const QJsonObject items{{u"items"_s, sagas(u"a"_s, 2)}};
        QTest::newRow("activity status success")
            << kActivity << QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, items}} << true;
        QTest::newRow("activity success true")
            << kActivity << QJsonObject{{u"success"_s, true}, {u"data"_s, items}} << true;
        QTest::newRow("activity status error") << kActivity << QJsonObject{{u"status"_s, u"error"_s}} << false;
        // The items are good here, but the page count is the text "2" and not a number. A page
        // count of the wrong type turns the whole answer into an error, while a missing one does
        // not.
        QTest::newRow("activity page count of text")
            << kActivity
            << QJsonObject{{u"success"_s, true},
                           {u"data"_s, QJsonObject{{u"items"_s, sagas(u"a"_s, 2)},
                                                   {u"pagination"_s, QJsonObject{{u"totalPages"_s, u"2"_s}}}}}}
            << false;
        // Here "data" is the list itself, with no "items" object around it.
        QTest::newRow("requests as a list")
            << kRequests
            << QJsonObject{{u"success"_s, true},
                           {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"p1"_s}}, QJsonObject{{u"id"_s, u"p2"_s}}}}}
            << true;
        QTest::newRow("requests success false") << kRequests << QJsonObject{{u"success"_s, false}} << false;
    }
    void envelopes()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(bool, accepted);
        // The answer must be registered before the Window is built, because the page starts
        // loading on its own once it is open.
        backend().on(u"GET"_s, path, FakeResponse::json(body));
        Window w(path == kActivity ? u"/broadcast/activity"_s : u"/broadcast/notifications"_s);
        BroadcastListPage *page = w.page();
        QVERIFY(page);
        // Waits only for the end of loading and leaves the outcome to the comparisons below, so a
        // wrong outcome fails at once and shows its value instead of running into a timeout.
        QTRY_VERIFY(page->shown() != BroadcastListPage::Shown::loading);
        if (accepted) {
            QCOMPARE(page->shown(), BroadcastListPage::Shown::list);
            // One sum serves both pages: an activity row gives 2 + 0, the requests row 0 + 2. The
            // cast is there because QCOMPARE wants both sides to have the same type.
            QTRY_COMPARE(int(page->sagaCards().size() + page->requestCards().size()), 2);
            QVERIFY(page->errorView()->isHidden());
        } else {
            QCOMPARE(page->shown(), BroadcastListPage::Shown::error);
            QVERIFY(!page->errorView()->isHidden());
            QVERIFY(page->frame()->isHidden());
            QVERIFY(test::childWithText<QLabel>(page->errorView(), path == kActivity
                                                                       ? u"Failed to load broadcasts"_s
                                                                       : u"Failed to load pending actions"_s));
        }
        // Holds for refused answers too, as the request went out before the answer was judged. The
        // limit of 20 is why the paging tests answer with 20 rows per page.
        const FakeRequest first = gets(path).first();
        QCOMPARE(first.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryValue(u"limit"_s), u"20"_s);
    }

    void eachFilterAsksItsStatus_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("status"); // empty: no "status" sent
        QTest::newRow("in progress") << u"In progress"_s << u"IN_PROGRESS"_s;
        QTest::newRow("completed") << u"Completed"_s << u"COMPLETED"_s;
        QTest::newRow("failed") << u"Failed"_s << u"FAILED"_s;
    }
    void eachFilterAsksItsStatus()
    {
        QFETCH(QString, label);
        QFETCH(QString, status);
        // The answer carries the status it was asked with in its titles: "FAILED broadcast 1" for
        // FAILED, "all broadcast 1" when none was sent. The first title therefore shows which
        // answer is on screen.
        backend().on(u"GET"_s, kActivity, [](const FakeRequest &r) {
            const QString s = r.queryValue(u"status"_s);
            return FakeResponse::json(paged(sagas(s.isEmpty() ? u"all"_s : s, 3), 1));
        });
        Window w(kActivity);
        QTRY_COMPARE(titles(w.page()).size(), 3);
        // hasQueryItem() tells a missing "status" from an empty one; comparing the value with an
        // empty string might not.
        QVERIFY(!gets(kActivity).first().query.hasQueryItem(u"status"_s));
        QVERIFY(w.chooseStatus(label));
        // value(0) gives an empty string for an empty list, so the retries stay harmless while the
        // old cards are gone and the new ones are not there yet.
        QTRY_COMPARE(titles(w.page()).value(0), status + u" broadcast 1"_s);
        const FakeRequest asked = gets(kActivity).last();
        QCOMPARE(asked.queryValue(u"status"_s), status);
        QCOMPARE(asked.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(w.activity()->controls()->filterButtons().first()->text(), label);
        // Back to every status: no "status" at all.
        QVERIFY(w.chooseStatus(u"All statuses"_s));
        QTRY_COMPARE(titles(w.page()).value(0), u"all broadcast 1"_s);
        QVERIFY(!gets(kActivity).last().query.hasQueryItem(u"status"_s));
        // The same choice again asks nothing.
        const qsizetype asks = gets(kActivity).size();
        QVERIFY(w.chooseStatus(u"All statuses"_s));
        // A request that must not happen cannot be waited for. This gives a wrong one 100 ms to
        // show up before the count is compared.
        QTest::qWait(100);
        QCOMPARE(gets(kActivity).size(), asks);
    }

    void pagesAppendUntilTheLast()
    {
        // Three pages of 20 rows, with the page number in the ids: "p1-1" to "p3-20".
        backend().on(u"GET"_s, kActivity, [](const FakeRequest &r) {
            const int page = r.queryValue(u"page"_s).toInt();
            return FakeResponse::json(paged(sagas(u"p"_s + QString::number(page) + u"-"_s, 20), 3));
        });
        Window w(kActivity);
        BroadcastListPage *page = w.page();
        QTRY_COMPARE(page->model()->count(), 20);
        QVERIFY(page->model()->hasMore());
        // Each scroll to the end brings one page, 20 to 40 to 60. The wait inside the loop
        // matters, as the next scroll has to start from a list that already holds the page before.
        for (int expected : {40, 60}) {
            page->frame()->viewport()->scrollToEnd();
            QTRY_COMPARE(page->model()->count(), expected);
        }
        QVERIFY(!page->model()->hasMore());
        // With the last page in, reaching the end again must ask nothing: the count below stays at
        // 3, one request per page.
        page->frame()->viewport()->scrollToEnd();
        QTest::qWait(100);
        QCOMPARE(gets(kActivity).size(), 3);
        QCOMPARE(gets(kActivity).at(2).queryValue(u"page"_s), u"3"_s);
        // Row 59 is the 60th, counted from zero: 20 rows of page 1, 20 of page 2, then the 20th of
        // page 3. It shows that pages are appended in order and none is repeated.
        QCOMPARE(page->model()->rowAt(59).value(u"sagaId"_s).toString(), u"p3-20"_s);
    }

    // A further page of every status that answers after the switch to "Failed" is dropped.
    void latePageOfTheFormerFilterIsDropped()
    {
        backend().on(u"GET"_s, kActivity, [](const FakeRequest &r) {
            const QString status = r.queryValue(u"status"_s);
            if (status == u"FAILED"_s)
                return FakeResponse::json(paged({saga(u"f1"_s, u"Failed one"_s, u"FAILED"_s)}, 1));
            FakeResponse answer = FakeResponse::json(paged(sagas(u"all"_s + r.queryValue(u"page"_s), 20), 3));
            // Only the second page is slow, so the first fills the list at once and the "Failed"
            // answer can overtake the second.
            if (r.queryValue(u"page"_s) == u"2"_s)
                answer.delayMs = 600;
            return answer;
        });
        Window w(kActivity);
        BroadcastListPage *page = w.page();
        QTRY_COMPARE(page->model()->count(), 20);
        page->frame()->viewport()->scrollToEnd();
        // The switch must come while page 2 is under way: already asked for, but not yet answered.
        // Choosing the filter earlier would test nothing, as no late answer would exist.
        QTRY_COMPARE(gets(kActivity).size(), 2);
        QCOMPARE(gets(kActivity).at(1).queryValue(u"page"_s), u"2"_s);
        QVERIFY(w.chooseStatus(u"Failed"_s));
        QTRY_COMPARE(titles(page), QStringList{u"Failed one"_s});
        // Longer than the 600 ms delay, so the late page has had its time to arrive. Were it
        // appended, the model would hold 1 + 20 = 21 rows instead of 1.
        QTest::qWait(900);
        QCOMPARE(page->model()->count(), 1);
        QCOMPARE(titles(page), QStringList{u"Failed one"_s});
    }

    // A further page that fails keeps the cards already there: the list ends in one "Retry",
    // scrolling asks nothing more, and Retry asks that page again.
    void failedFurtherPageKeepsTheListAndOffersRetry()
    {
        int calls = 0;
        backend().on(u"GET"_s, kActivity, [&calls](const FakeRequest &r) {
            ++calls;
            const QString n = r.queryValue(u"page"_s);
            // Call 1 is page 1, call 2 is page 2 and fails, call 3 is the retry of page 2 and
            // succeeds. Testing the page number alone would make the retry fail as well.
            if (n == u"2"_s && calls == 2)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"boom"_s}});
            return FakeResponse::json(paged(sagas(u"p"_s + n + u"-"_s, 20), 2));
        });
        Window w(kActivity);
        BroadcastListPage *page = w.page();
        QTRY_COMPARE(page->model()->count(), 20);
        page->frame()->viewport()->scrollToEnd();
        // The error lives in the model only. The page itself stays on its list, because the full
        // error view is for a load that leaves nothing to show.
        QTRY_COMPARE(page->model()->state(), ListModelBase::State::error);
        QCOMPARE(page->shown(), BroadcastListPage::Shown::list);
        QVERIFY(!page->frame()->isHidden());
        QVERIFY(page->errorView()->isHidden());
        QCOMPARE(page->model()->count(), 20);
        QTRY_VERIFY(page->frame()->retryMoreButton());
        QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
        // Goes to the top first, since a scroll bar already at its end would not change its value
        // and so would not announce a new arrival there.
        bar->setValue(0);
        page->frame()->viewport()->scrollToEnd();
        QVERIFY(test::settleNetwork(backend()));
        // Still page 1 and the failed page 2: scrolling alone does not repeat a page that failed.
        QCOMPARE(gets(kActivity).size(), 2);
        QTest::mouseClick(page->frame()->retryMoreButton(), Qt::LeftButton);
        QTRY_COMPARE(page->model()->count(), 40);
        QCOMPARE(gets(kActivity).last().queryValue(u"page"_s), u"2"_s);
        // The first row is still the first of page 1, so Retry added its 20 rows below the old
        // ones and did not start the list again.
        QCOMPARE(page->model()->rowAt(0).value(u"sagaId"_s).toString(), u"p1-1"_s);
    }

    void cardsShowWhatTheyRead()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // Has no title, status or user, so the card must show its fallbacks for all three. The
        // count of zero failed posts must give no chip. The creation time lies 7260 seconds back,
        // a minute past two hours, which keeps "2h ago" clear of the edge.
        const QJsonObject bare{
            {u"sagaId"_s, u"s1"_s},         {u"totalPosts"_s, 5},
            {u"failedPosts"_s, 0},          {u"completedPosts"_s, 3},
            {u"pendingApprovalPosts"_s, 2}, {u"createdAt"_s, now.addSecs(-2 * 3600 - 60).toString(Qt::ISODate)}};
        const QJsonObject old =
            saga(u"s2"_s, u"Old one"_s, u"IN_PROGRESS"_s, QJsonObject{{u"createdAt"_s, u"2025-03-05T09:07:00Z"_s}});
        const QJsonObject odd =
            saga(u"s3"_s, u"Odd date"_s, u"FAILED"_s, QJsonObject{{u"createdAt"_s, u"last week"_s}});
        QJsonObject data;
        data.insert(u"items"_s, QJsonArray{bare, old, odd});
        QJsonObject body;
        body.insert(u"success"_s, true);
        body.insert(u"data"_s, data);
        backend().on(u"GET"_s, kActivity, FakeResponse::json(body));
        Window w(kActivity);
        QTRY_COMPARE(w.page()->sagaCards().size(), 3);
        const QList<BroadcastSagaCard *> cards = w.page()->sagaCards();
        QCOMPARE(cards.at(0)->title(), u"Untitled Broadcast"_s);
        QCOMPARE(cards.at(0)->status(), u"UNKNOWN"_s);
        QCOMPARE(cards.at(0)->chips(), (QStringList{u"5 posts"_s, u"3 completed"_s, u"2 pending"_s}));
        QCOMPARE(cards.at(0)->dateLine(), u"2h ago"_s);
        // Drawn, and read out part by part in the order they show.
        QCOMPARE(test::treeTexts(cards.at(0)),
                 (QStringList{u"Untitled Broadcast"_s, u"UNKNOWN"_s, u"Unknown User"_s, u"5 posts"_s, u"3 completed"_s,
                              u"2 pending"_s, u"2h ago"_s}));
        // An old date is written day first and without leading zeros: 2025-03-05 becomes 5/3/2025.
        QCOMPARE(cards.at(1)->dateLine(), u"5/3/2025"_s);
        // The underscore of IN_PROGRESS becomes a space in what is drawn and read out.
        QVERIFY(test::treeTexts(cards.at(1)).contains(u"IN PROGRESS"_s));
        // The drawn status badge stands as wide as the badge of the same text elsewhere.
        const auto *inside = cards.at(1)->findChild<BroadcastSagaBody *>();
        QVERIFY(inside);
        QCOMPARE(inside->drawnParts().value(0).rect.size(), BroadcastBadge(u"IN PROGRESS"_s, {}, false).sizeHint());
        // Text that is no date is shown as it came, not dropped or replaced.
        QCOMPARE(cards.at(2)->dateLine(), u"last week"_s);
        // Read out with its status.
        QCOMPARE(test::accessible(cards.at(1))->role(), QAccessible::Button);
        // The "4 posts" comes from the default in saga(). Only the beginning is compared, so parts
        // read out after it may change freely.
        QVERIFY(test::accessible(cards.at(1))->text(QAccessible::Name).startsWith(u"Old one, IN PROGRESS, 4 posts"_s));
    }

    // A card made in one mode paints, after a switch of mode, as a card made in the new one.
    void cardsTakeTheNewModesColours()
    {
        // The creation date is fixed and long past, so both cards show the same date line. A
        // recent one would be shown as an age and could differ between cards built at different
        // moments. The failed posts bring one more coloured part into the comparison.
        const QJsonObject row = saga(u"s1"_s, u"Rally"_s, u"IN_PROGRESS"_s,
                                     QJsonObject{{u"createdAt"_s, u"2025-03-05T09:07:00Z"_s}, {u"failedPosts"_s, 2}});
        const auto picture = [](QWidget &card) {
            card.resize(420, card.heightForWidth(420));
            QImage image(card.size(), QImage::Format_ARGB32);
            // A new QImage holds undefined pixels. Without the fill, spots that the card leaves
            // unpainted could differ between two equal pictures.
            image.fill(Qt::transparent);
            // Without the window's background: what stands around a card is the list's.
            card.render(&image, {}, {}, QWidget::DrawChildren);
            return image;
        };
        AppTheme::applyModeName(u"light"_s);
        BroadcastSagaCard earlier(row, {}, QDateTime::currentDateTime());
        // The picture is thrown away; painting is the point. Whatever the card keeps from its
        // first paint is now kept in light colours, so the later picture shows whether the switch
        // renews it.
        picture(earlier);
        AppTheme::applyModeName(u"dark"_s);
        BroadcastSagaCard fresh(row, {}, QDateTime::currentDateTime());
        // Both pictures are taken in dark mode, and the cards differ only in the mode they were
        // built in.
        const QImage switched = picture(earlier);
        const QImage made = picture(fresh);
        // The mode is shared by the whole program. It is set back before the check because a
        // failing QVERIFY leaves the function at once, and later tests would then run in dark
        // mode.
        AppTheme::applyModeName(u"light"_s);
        QVERIFY(switched == made);
    }

    void cardsOpenTheirPagesByEncodedId()
    {
        backend().on(
            u"GET"_s, kActivity,
            FakeResponse::json(paged(
                {saga(u"sg 1/x"_s, u"Odd id"_s, u"COMPLETED"_s), saga(QString(), u"No id"_s, u"COMPLETED"_s)}, 1)));
        Window w(kActivity);
        QTRY_COMPARE(w.page()->sagaCards().size(), 2);
        // The card without an id comes first, while the list is still open; after the other click
        // the page is gone. A click on it must leave the location as it is.
        QTest::mouseClick(w.page()->sagaCards().at(1), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(w.router->location(), kActivity);
        QTest::mouseClick(w.page()->sagaCards().at(0), Qt::LeftButton);
        // The id "sg 1/x" has to arrive as one path segment, so the space becomes %20 and the
        // slash %2F. A bare slash would make two segments, which ":sagaId" does not match.
        QTRY_COMPARE(w.router->location(), u"/broadcast/saga/sg%201%2Fx"_s);
    }

    void requestCardsPreviewAndOpen()
    {
        // The first request has every field the card reads, the second neither id, status, action
        // nor campaign. They also carry their preview text in different places: "content.caption"
        // and "contentPreview".
        backend().on(
            u"GET"_s, kRequests,
            FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"data"_s,
                 QJsonArray{QJsonObject{{u"id"_s, u"pa/7"_s},
                                        {u"platform"_s, u"twitter"_s},
                                        {u"action"_s, u"retweet"_s},
                                        {u"campaignName"_s, u"Policy week"_s},
                                        {u"status"_s, u"REJECTED"_s},
                                        {u"content"_s, QJsonObject{{u"caption"_s, u"Share this"_s}}}},
                            QJsonObject{{u"platform"_s, u"mastodon"_s}, {u"contentPreview"_s, u"From preview"_s}}}}}));
        Window w(u"/broadcast/notifications"_s);
        QTRY_COMPARE(w.page()->requestCards().size(), 2);
        const QList<BroadcastRequestCard *> cards = w.page()->requestCards();
        // A declined request says so; one without a status is waiting.
        QCOMPARE(cards.at(0)->statusText(), u"REJECTED"_s);
        QCOMPARE(cards.at(0)->findChild<BroadcastBadge *>()->text(), u"REJECTED"_s);
        // The badge shows the status in capitals, while the accessible name has it as an ordinary
        // word.
        QVERIFY(cards.at(0)->accessibleName().contains(u"Rejected"_s));
        QCOMPARE(cards.at(1)->findChild<BroadcastBadge *>()->text(), u"PENDING"_s);
        QCOMPARE(cards.at(0)->platformName(), u"Twitter/X"_s);
        QCOMPARE(cards.at(0)->actionLine(), u"RETWEET • Policy week"_s);
        QCOMPARE(cards.at(0)->preview(), u"Share this"_s);
        QCOMPARE(cards.at(1)->platformName(), u"Mastodon"_s);
        QCOMPARE(cards.at(1)->preview(), u"From preview"_s);
        // As with the broadcasts, the card without an id is clicked first and must lead nowhere.
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(w.router->location(), u"/broadcast/notifications"_s);
        QTest::mouseClick(cards.at(0), Qt::LeftButton);
        // The slash in "pa/7" is encoded here too, so the id fills the single ":id" segment.
        QTRY_COMPARE(w.router->location(), u"/pending-action/pa%2F7"_s);
    }

    // The log says what came and how much, never what the broadcasts hold.
    void logKeepsTypeAndCountOnly()
    {
        backend().on(u"GET"_s, kActivity,
                     FakeResponse::json(paged({saga(u"s1"_s, u"Secret rally at the docks"_s, u"COMPLETED"_s),
                                               saga(u"s2"_s, u"Second"_s, u"FAILED"_s)},
                                              1)));
        // Must be created before the Window, as it catches only lines written while it lives and
        // the page logs during its first load.
        test::DebugLines log;
        Window w(kActivity);
        QTRY_COMPARE(w.page()->sagaCards().size(), 2);
        const QString all = log.lines().join(u'\n');
        // The expected text stops before the total number of pages, so the check does not depend
        // on how that is written. On failure the whole log is printed.
        QVERIFY2(all.contains(u"[BroadcastActivity] Extracted 2 items from an object (page 1 of "_s), qPrintable(all));
        QVERIFY(!all.contains(u"Secret rally"_s));
        // This name is in each broadcast through saga(), so both a title and a person's name are
        // checked for.
        QVERIFY(!all.contains(u"Asha Verma"_s));
    }

    void f5StartsAgainFromPageOne()
    {
        // With a single page in all there is no further page to ask for, so a second request can
        // come only from F5.
        backend().on(u"GET"_s, kActivity, FakeResponse::json(paged(sagas(u"r"_s, 2), 1)));
        Window w(kActivity);
        QTRY_COMPARE(w.page()->sagaCards().size(), 2);
        // The key goes to the scrolling area, so the shortcut has to work while the focus is
        // inside the list.
        w.page()->frame()->viewport()->setFocus();
        QTest::keyClick(w.page()->frame()->viewport(), Qt::Key_F5);
        QTRY_COMPARE(gets(kActivity).size(), 2);
        QCOMPARE(gets(kActivity).last().queryValue(u"page"_s), u"1"_s);
    }
};

// Creates no QApplication, so the caller must have one before the widgets here are built. The
// result is that of qExec(), zero when no test failed.
int runBroadcastPagesTest(int argc, char *argv[])
{
    BroadcastPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_broadcast_pages.moc"
