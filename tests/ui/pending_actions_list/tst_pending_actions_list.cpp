/*
 * Drives the pending requests list in the application's router against a fake HTTP backend, and
 * checks the requests sent, the model's rows, the cards and what assistive technology reads. Most
 * slots replace the routes, call openAt(), which triggers the first read and waits for it to end,
 * then act and compare the recorded requests. Routes therefore have to be in place before the page
 * opens. Where nothing more may be asked, a slot lets the network settle before it counts. The row
 * projection and date slots need no window, since they call static functions of the page.
 */
#include "app_window.h"
#include "fake_backend.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_action_row_card.h"
#include "features/pending_actions/pending_actions_list_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_empty_state.h"
#include "kit/elided_text.h"
#include "kit/virtual_row_viewport.h"
#include "pending_action_routes.h"
#include "platform/router/page_transitions.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_state.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/glyphs.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using Filter = PendingActionsFilter;

namespace {

// Serves both as the backend path of the list and as the page's location in the router.
const QString kList = u"/pending-actions"_s;

// Created 300 seconds before now, so a card shows "5m ago" whatever the day of the run. An empty
// `id` gives a card that cannot be opened.
QJsonObject action(const QString &id, const QString &type = u"DM_REPLY"_s, const QString &draft = u"On my way"_s)
{
    return QJsonObject{{u"id"_s, id},
                       {u"actionType"_s, type},
                       {u"status"_s, u"PENDING"_s},
                       {u"platform"_s, u"instagram"_s},
                       {u"createdAt"_s, QDateTime::currentDateTimeUtc().addSecs(-300).toString(Qt::ISODate)},
                       {u"payload"_s, QJsonObject{{u"draftText"_s, draft}}}};
}

// A success envelope of `items`; `totalPages` < 0 leaves the pagination out.
FakeResponse page(const QList<QJsonObject> &items, int totalPages = 1)
{
    QJsonArray array;
    for (const QJsonObject &item : items)
        array.append(item);
    QJsonObject data{{u"items"_s, array}};
    // Zero pages would still be written out; only a negative count leaves the key away, which is a
    // case of its own for the page.
    if (totalPages >= 0)
        data.insert(u"pagination"_s, QJsonObject{{u"totalPages"_s, totalPages}});
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Text that is not a JSON object gives an empty object, so rowProjection() checks for that before
// it trusts a row of its table.
QJsonObject parsed(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// Keeps the model's order, so comparisons with it also check the order of the rows.
QStringList idsOf(const PendingActionsListPage *p)
{
    QStringList out;
    for (const QJsonObject &row : p->model()->rows())
        out << row.value(u"id"_s).toString();
    return out;
}

} // namespace

// The pending requests list through the real HTTP client to the fake backend, in the
// application's router.
class PendingActionsListTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    test::AppWindow m_app;

    // A snapshot in order of arrival, counted from the clearing in init(): `at(1)` is the second
    // read of the list in this slot.
    QList<FakeRequest> listRequests() const { return m_backend.requestsTo(u"GET"_s, kList); }

    // The page at `location`, its first page loaded.
    PendingActionsListPage *openAt(const QString &location, QSize size = QSize(1200, 800))
    {
        // The checks sit in a lambda because QVERIFY and QTRY_VERIFY return without a value, which
        // a function returning a pointer does not allow. A failed check leaves only the lambda,
        // and openAt() then returns what it has, possibly null.
        PendingActionsListPage *shown = nullptr;
        [&] {
            QVERIFY(m_app.open(size));
            m_app.router->go(location);
            QTRY_VERIFY((shown = m_app.window->findChild<PendingActionsListPage *>()));
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 1));
            // Waits for the end of loading, not for success, so the slots about failed loads can
            // open the page this way too.
            QTRY_VERIFY(shown->model()->state() != ListModelBase::State::loadingFirstPage);
            // The page at rest, its route's slide over.
            QTRY_VERIFY(!transitionRuns());
        }();
        return shown;
    }
    // Looks the animations up by their object name below the window, so other animations running
    // on the page do not hold openAt() up.
    bool transitionRuns() const
    {
        const auto running =
            m_app.window->findChildren<QAbstractAnimation *>(QLatin1String(PageTransitions::animationName));
        return std::any_of(running.begin(), running.end(),
                           [](const QAbstractAnimation *a) { return a->state() == QAbstractAnimation::Running; });
    }
    static PendingActionRowCard *cardWithTitle(PendingActionsListPage *p, const QString &title)
    {
        for (PendingActionRowCard *card : p->cards()) {
            if (card->content().title == title)
                return card;
        }
        return nullptr;
    }
    // Finds a card through its row: the row is projected to title and subtitle, and the first card
    // showing both is taken. Two rows with the same texts cannot be told apart. Null means the id
    // is not in the model, or no card shows that row at the moment.
    static PendingActionRowCard *cardWithId(PendingActionsListPage *p, const QString &id)
    {
        const int row = p->model()->indexOfKey(id);
        if (row < 0)
            return nullptr;
        const PendingActionsListPage::RowProjection projected =
            PendingActionsListPage::projectActionType(p->model()->rowAt(row));
        for (PendingActionRowCard *card : p->cards()) {
            if (card->content().title == projected.title && card->content().subtitle == projected.subtitle)
                return card;
        }
        return nullptr;
    }
    // Demands a visible and enabled button, so a click cannot go to one that would ignore it.
    static QAbstractButton *buttonLabelled(const QWidget *root, const QString &text)
    {
        for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
            if (b->text() == text && b->isVisible() && b->isEnabled())
                return b;
        }
        return nullptr;
    }
    // Takes the maximum as it is now. When a page is added the range grows, so each further page
    // needs another call.
    static void scrollToEnd(PendingActionsListPage *p)
    {
        QScrollBar *bar = p->frame()->viewport()->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        AuthState::instance().setAuthenticated(true);
    }
    void cleanupTestCase()
    {
        // The window is closed before the UI host is unregistered, so its pages never run without
        // one.
        m_app.close();
        UiHost::setInstance(nullptr);
    }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // Light mode is set again here because a theme slot that fails halfway would leave the
        // next one in dark mode.
        test::setDarkMode(false);
        // The default answer: two actions on a single page, whatever type is asked for. Slots that
        // need other answers clear the routes first.
        m_backend.on(u"GET"_s, kList, page({action(u"pa-1"_s), action(u"pa-2"_s, u"COMMENT_REPLY"_s)}));
    }
    // Closing after each row makes findChild() in the next one find the new page, not a page left
    // over.
    void cleanup() { m_app.close(); }

    // ---- the query ----

    void queryPicksTheChipAndTheType_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("actionType"); // empty: not sent
        QTest::newRow("no query") << kList << u"Everything"_s << QString();
        // The filter is read in several spellings: BudgetShift and budget_shift pick the same
        // chip, as ad_spend and adSpend do below.
        QTest::newRow("BudgetShift") << kList + u"?filter=BudgetShift"_s << u"Budget shifts"_s << u"BUDGET_SHIFT"_s;
        QTest::newRow("budget_shift") << kList + u"?filter=budget_shift"_s << u"Budget shifts"_s << u"BUDGET_SHIFT"_s;
        // A filter may also be named after an area: engagement stands for comment replies and
        // MESSAGING, in capitals, for DM replies.
        QTest::newRow("engagement") << kList + u"?filter=engagement"_s << u"Comment replies"_s << u"COMMENT_REPLY"_s;
        QTest::newRow("MESSAGING") << kList + u"?filter=MESSAGING"_s << u"DM replies"_s << u"DM_REPLY"_s;
        QTest::newRow("ad_spend") << kList + u"?filter=ad_spend"_s << u"Ad spend changes"_s << u"AD_SPEND_CHANGE"_s;
        QTest::newRow("adSpend") << kList + u"?filter=adSpend"_s << u"Ad spend changes"_s << u"AD_SPEND_CHANGE"_s;
        // A filter without a chip falls back to Everything and sends no type. The same goes for an
        // unrelated parameter and for an empty value.
        QTest::newRow("calendar") << kList + u"?filter=calendar"_s << u"Everything"_s << QString();
        QTest::newRow("email") << kList + u"?filter=email"_s << u"Everything"_s << QString();
        QTest::newRow("strategyId") << kList + u"?strategyId=x"_s << u"Everything"_s << QString();
        QTest::newRow("empty") << kList + u"?filter="_s << u"Everything"_s << QString();
    }
    void queryPicksTheChipAndTheType()
    {
        QFETCH(QString, location);
        QFETCH(QString, chip);
        QFETCH(QString, actionType);
        PendingActionsListPage *p = openAt(location);
        // Settling first means a second read would be seen, for instance one for everything
        // followed by one for the filter.
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(listRequests().size(), 1);
        const FakeRequest first = listRequests().first();
        QCOMPARE(first.queryValue(u"page"_s), u"1"_s);
        QCOMPARE(first.queryValue(u"limit"_s), u"20"_s);
        // Presence is checked apart from the value, so an `actionType` sent along empty fails the
        // Everything rows.
        QCOMPARE(first.query.hasQueryItem(u"actionType"_s), !actionType.isEmpty());
        QCOMPARE(first.queryValue(u"actionType"_s), actionType);
        QStringList active;
        for (PendingFilterChip *c : p->chips()) {
            if (c->isActive())
                active << c->text();
        }
        // Comparing with a list of one also fails when two chips are active, or none.
        QCOMPARE(active, QStringList{chip});
        QCOMPARE(p->AppScaffold::inputs().title, u"Pending requests"_s);
        QVERIFY(p->AppScaffold::inputs().showBack);
    }

    // ---- the chips ----

    void chipClickReloadsWithItsType()
    {
        m_backend.clearRoutes();
        // The typed answer is held for 200 ms, which leaves time to see the skeleton after the
        // click. The untyped answer comes at once.
        m_backend.on(u"GET"_s, kList, [](const FakeRequest &r) {
            if (r.queryValue(u"actionType"_s) == u"DM_REPLY"_s)
                return page({action(u"dm-1"_s)}).withDelay(200);
            return page({action(u"all-1"_s, u"GENERIC"_s), action(u"all-2"_s, u"COMMENT_REPLY"_s)});
        });
        PendingActionsListPage *p = openAt(kList);
        QStringList labels;
        for (PendingFilterChip *c : p->chips())
            labels << c->text();
        // The order is part of the check: Everything stands last, although it is the chip chosen
        // without a filter.
        QCOMPARE(labels, (QStringList{u"Comment replies"_s, u"DM replies"_s, u"Ad spend changes"_s, u"Budget shifts"_s,
                                      u"Everything"_s}));
        QTRY_COMPARE(idsOf(p), (QStringList{u"all-1"_s, u"all-2"_s}));

        QTest::mouseClick(p->chipFor(Filter::messaging), Qt::LeftButton);
        // The list empties to the skeleton until the new type's first page is there.
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::skeleton);
        QVERIFY(p->chipFor(Filter::messaging)->isActive());
        QVERIFY(!p->chipFor(Filter::all)->isActive());
        // Waits for two reads in all: the one from opening and the one from the chip.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 2));
        QCOMPARE(listRequests().at(1).queryValue(u"actionType"_s), u"DM_REPLY"_s);
        QCOMPARE(listRequests().at(1).queryValue(u"page"_s), u"1"_s);
        QTRY_COMPARE(idsOf(p), QStringList{u"dm-1"_s});
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::list);

        // The active chip again: nothing.
        QTest::mouseClick(p->chipFor(Filter::messaging), Qt::LeftButton);
        QVERIFY(test::settleNetwork(m_backend));
        // Still two reads, so clicking the active chip neither reloads nor, as the next check
        // shows, empties the list.
        QCOMPARE(listRequests().size(), 2);
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::list);
    }

    // The answer for the former type comes late, after the one for the chip chosen since.
    void anEarlierFiltersAnswerNeverMerges()
    {
        m_backend.clearRoutes();
        // The later question is answered first: the budget shifts come at once, while the
        // unfiltered answer from opening takes 400 ms.
        m_backend.on(u"GET"_s, kList, [](const FakeRequest &r) {
            if (r.queryValue(u"actionType"_s) == u"BUDGET_SHIFT"_s)
                return page({action(u"shift-1"_s, u"BUDGET_SHIFT"_s)});
            return page({action(u"old-1"_s), action(u"old-2"_s)}).withDelay(400);
        });
        // Not opened through openAt(), because that waits for the first page, and here the chip
        // must be clicked while that answer is still out.
        QVERIFY(m_app.open(QSize(1200, 800)));
        m_app.router->go(kList);
        PendingActionsListPage *p = nullptr;
        QTRY_VERIFY((p = m_app.window->findChild<PendingActionsListPage *>()));
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 1));
        int served = 0;
        // Counts the answers the backend has served for the list; adding the comparison adds one
        // for a matching path and zero for others. With the page as context the connection ends
        // with it.
        connect(&m_backend, &FakeBackend::requestServed, p,
                [&](const QString &, const QString &path, int) { served += path == kList; });
        QTest::mouseClick(p->chipFor(Filter::budgetShift), Qt::LeftButton);
        QTRY_COMPARE(idsOf(p), QStringList{u"shift-1"_s});
        // Two served answers mean the late one has gone out too. Only then does the next
        // comparison show that it was dropped; the one before could have passed simply because it
        // had not come yet.
        QTRY_COMPARE(served, 2);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(idsOf(p), QStringList{u"shift-1"_s});
        QCOMPARE(p->cards().size(), 1);
    }

    // ---- paging ----

    void fortyFiveActionsInThreePages()
    {
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, kList, [](const FakeRequest &r) {
            const int n = r.queryValue(u"page"_s).toInt();
            QList<QJsonObject> items;
            // Page n holds the items from (n - 1) * 20 up to n * 20, cut at 45: page 1 is 0 to 19,
            // page 2 is 20 to 39, and page 3 has only the five from 40 to 44.
            for (int i = (n - 1) * 20; i < std::min(45, n * 20); ++i)
                items << action(u"pa-"_s + QString::number(i));
            // A further page takes a moment, so its loading row shows.
            return page(items, 3).withDelay(n > 1 ? 150 : 0);
        });
        PendingActionsListPage *p = openAt(kList);
        VirtualRowViewport *list = p->frame()->viewport();
        QCOMPARE(p->model()->count(), 20);
        QVERIFY(p->model()->hasMore());
        // One pass for each further page: 20 rows become 40, then 45.
        for (int shown : {40, 45}) {
            const int before = p->model()->count();
            scrollToEnd(p);
            // The cards so far and the loading row, until the page is there.
            QCOMPARE(list->rowCount(), before + 1);
            QTRY_COMPARE(p->model()->count(), shown);
            // The rows can be there before the state changes, and the next scroll should start
            // from a model that is no longer loading.
            QTRY_VERIFY(p->model()->state() == ListModelBase::State::loaded);
        }
        QVERIFY(!p->model()->hasMore());
        // Once no page is left the loading row goes, so the rows are just the 45 actions.
        QCOMPARE(list->rowCount(), 45);
        // One more scroll to the end, which must not ask for a fourth page; the recorded page
        // numbers below show it.
        scrollToEnd(p);
        QVERIFY(test::settleNetwork(m_backend));
        QStringList pages;
        for (const FakeRequest &r : listRequests())
            pages << r.queryValue(u"page"_s);
        QCOMPARE(pages, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(idsOf(p).last(), u"pa-44"_s);
    }

    // The devbackend's queue (47 actions, three pages) with its page 2 failing once: the cards of
    // page 1 stay, the list ends in one "Retry", scrolling asks nothing more, and Retry asks page 2.
    void aFailedFurtherPageKeepsTheCardsAndOffersRetry()
    {
        m_backend.clearRoutes();
        test::PendingActionsFixture::ListOptions options;
        // The fixture fails this page one time only, so the same request succeeds when Retry sends
        // it again.
        options.failingPage = 2;
        test::PendingActionsFixture::installRoutes(m_backend, {}, options);
        PendingActionsListPage *p = openAt(kList, QSize(1200, 600));
        QCOMPARE(p->model()->count(), 20);
        scrollToEnd(p);
        // The model is in its error state although it has rows, so the state alone does not decide
        // what the page shows.
        QTRY_COMPARE(p->model()->state(), ListModelBase::State::error);
        QVERIFY(test::settleNetwork(m_backend));
        // With rows already loaded a failure keeps the list on screen. The full error view is for
        // a first page that failed, as the slots on failed loads check.
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::list);
        QCOMPARE(p->model()->count(), 20);
        QTRY_VERIFY(p->frame()->retryMoreButton() && p->frame()->retryMoreButton()->isVisible());
        CleanButton *retry = p->frame()->retryMoreButton();
        QCOMPARE(retry->text(), u"Retry"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(retry)->text(QAccessible::Name), u"Retry"_s);
        // The 20 cards and one row for Retry, which takes the place of the loading row.
        QCOMPARE(p->frame()->viewport()->rowCount(), 21);

        // Scrolling past the end again, and the wheel at the end, ask nothing.
        QScrollBar *bar = p->frame()->viewport()->verticalScrollBar();
        for (int i = 0; i < 3; ++i) {
            // A scroll bar reports nothing when set to the value it already has. Going to the top
            // first makes each move to the end a real scroll, which could have triggered a load.
            bar->setValue(0);
            scrollToEnd(p);
            QWidget *view = p->frame()->viewport()->viewport();
            const QPointF at(view->width() / 2.0, view->height() / 2.0);
            // An angle delta of -120 is one wheel notch down, sent at the middle of the view with
            // no movement left to make.
            QWheelEvent down(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &down);
        }
        QVERIFY(test::settleNetwork(m_backend));
        QStringList pages;
        for (const FakeRequest &r : listRequests())
            pages << r.queryValue(u"page"_s);
        // Page 2 appears once: a failed page is not asked for again by scrolling, which would
        // otherwise repeat the failing request with each move.
        QCOMPARE(pages, (QStringList{u"1"_s, u"2"_s}));
        QCOMPARE(p->model()->count(), 20);

        scrollToEnd(p);
        // The button is looked up again rather than taken from `retry`, because its row was
        // scrolled out of view in the loop and may have been built anew.
        QTRY_VERIFY(p->frame()->retryMoreButton());
        QTest::mouseClick(p->frame()->retryMoreButton(), Qt::LeftButton);
        QTRY_COMPARE(p->model()->count(), 40);
        // The third request is for page 2 again, not page 3, so the failure leaves no gap: 20 rows
        // and the 20 missing ones make 40.
        QCOMPARE(listRequests().at(2).queryValue(u"page"_s), u"2"_s);
        QCOMPARE(p->model()->state(), ListModelBase::State::loaded);
        QVERIFY(!p->frame()->retryMoreButton());
    }

    // A page count that is there but no number fails the load; a null one counts as one page.
    void aPageCountThatIsNoNumberFailsTheLoad_data()
    {
        // The column is a QJsonValue so that a row can hold a text, a boolean, an object or null
        // as it would stand in the answer.
        QTest::addColumn<QJsonValue>("count");
        QTest::addColumn<bool>("fails");
        QTest::newRow("a text") << QJsonValue(u"3"_s) << true;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("an object") << QJsonValue(QJsonObject{{u"n"_s, 3}}) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    }
    void aPageCountThatIsNoNumberFailsTheLoad()
    {
        QFETCH(QJsonValue, count);
        QFETCH(bool, fails);
        m_backend.clearRoutes();
        test::PendingActionsFixture::ListOptions options;
        // The fixture puts this value in place of the page count, while the answer keeps its
        // items.
        options.pageCount = count;
        test::PendingActionsFixture::installRoutes(m_backend, {}, options);
        PendingActionsListPage *p = openAt(kList);
        // The load fails as a whole: the error view comes up although the answer had usable items
        // in it.
        if (fails) {
            QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::error);
            const QStringList texts = test::readTexts(p->frame()->errorView());
            QVERIFY2(texts.contains(u"Failed to load pending actions"_s), qPrintable(texts.join(u"|"_s)));
            return;
        }
        QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::list);
        QCOMPARE(p->model()->count(), 20);
        // One page means nothing more to ask for, even though the fixture's queue is longer than
        // the 20 rows shown.
        QVERIFY(!p->model()->hasMore());
    }

    // A decision on the detail page shows in the list's row at once, without a read of the list.
    void aDecisionShowsInTheRowAtOnce_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("status");
        QTest::newRow("approve") << u"Approve"_s << u"APPROVED"_s;
        QTest::newRow("decline") << u"Decline"_s << u"REJECTED"_s;
    }
    void aDecisionShowsInTheRowAtOnce()
    {
        QFETCH(QString, press);
        QFETCH(QString, status);
        m_backend.clearRoutes();
        test::PendingActionsFixture::installRoutes(m_backend);
        const QString id = u"generic-oat-milk"_s;
        PendingActionsListPage *p = openAt(kList);
        // The action is further down the queue: the pages come as the list is scrolled.
        while (p->model()->indexOfKey(id) < 0 && p->model()->hasMore()) {
            // Each pass must bring new rows. If none come, QTRY_VERIFY ends the slot, so the loop
            // cannot go on forever.
            const int before = p->model()->count();
            scrollToEnd(p);
            QTRY_VERIFY(p->model()->count() > before);
        }
        const int row = p->model()->indexOfKey(id);
        QVERIFY(row >= 0);
        QCOMPARE(p->model()->rowAt(row).value(u"status"_s).toString(), u"PENDING"_s);
        // Taken after the scrolling, since that caused reads of its own. The last check compares
        // with it to show that the decision caused none.
        const int listReads = int(listRequests().size());

        // Pushed over the list, not in place of it, so `p` and its model stay alive and can take
        // the change.
        m_app.router->push(u"/pending-action/"_s + id);
        PendingActionDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = m_app.window->findChild<PendingActionDetailPage *>()) &&
                    detail->shown() == PendingActionDetailPage::Shown::content);
        // The slide must be over before the click, or the button would still be moving.
        QTRY_VERIFY(!transitionRuns());
        QAbstractButton *decide = buttonLabelled(detail, press);
        QVERIFY(decide);
        QTest::mouseClick(decide, Qt::LeftButton);
        // Declining asks first. The dialog's button has the same label as the page's, so it is
        // searched for inside the dialog; clicking the page's button again would send nothing.
        if (status == u"REJECTED"_s) {
            ElegantDialogFrame *confirm = nullptr;
            QTRY_VERIFY((confirm = m_app.window->findChild<ElegantDialogFrame *>()) && confirm->isVisible());
            QAbstractButton *ok = nullptr;
            QTRY_VERIFY((ok = buttonLabelled(confirm, u"Decline"_s)));
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        // Approving posts to `/approve` and declining to `/reject`, both under the action's id.
        const QString path = u"/pending-actions/"_s + id + (status == u"APPROVED"_s ? u"/approve"_s : u"/reject"_s);
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, path).size(), 1);
        // Read while the detail page is still on top, so the row has changed before the user goes
        // back and not because of going back.
        QTRY_COMPARE(p->model()->rowAt(p->model()->indexOfKey(id)).value(u"status"_s).toString(), status);

        QVERIFY(m_app.router->pop());
        QTRY_VERIFY(!m_app.window->findChild<PendingActionDetailPage *>());
        // The row may lie outside the visible part, and cardWithId() can only find a card that
        // exists, so the list is scrolled to it first.
        p->frame()->viewport()->scrollToRow(p->model()->indexOfKey(id));
        PendingActionRowCard *card = nullptr;
        QTRY_VERIFY((card = cardWithId(p, id)));
        QCOMPARE(card->statusBadge()->label(), status);
        // No read of the list since the push, neither after the decision nor on return, so the new
        // status came through the application itself.
        QCOMPARE(listRequests().size(), listReads);
    }

    // The page goes while its answer is still out: the late answer touches nothing.
    void aLateAnswerAfterThePageWentIsDropped()
    {
        m_backend.clearRoutes();
        // Held for 200 ms, so that the window can be closed between the request and its answer.
        m_backend.on(u"GET"_s, kList, page({action(u"pa-1"_s)}).withDelay(200));
        QVERIFY(m_app.open(QSize(1200, 800)));
        m_app.router->go(kList);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 1));
        m_app.close();
        // Longer than the 200 ms the answer is held, so its time passes with the page gone.
        // Nothing is left to compare; a crash in this stretch is what would fail the slot.
        QTest::qWait(300);
        QVERIFY(test::settleNetwork(m_backend));
    }

    void noPaginationIsOnePage()
    {
        m_backend.clearRoutes();
        QList<QJsonObject> items;
        // Twenty items are as many as one request asks for, so a full page alone must not be taken
        // as a sign of more.
        for (int i = 0; i < 20; ++i)
            items << action(u"pa-"_s + QString::number(i));
        m_backend.on(u"GET"_s, kList, page(items, -1));
        PendingActionsListPage *p = openAt(kList, QSize(1200, 500));
        // No extra row for loading, as there is no page count that promises more.
        QCOMPARE(p->frame()->viewport()->rowCount(), 20);
        scrollToEnd(p);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(listRequests().size(), 1);
    }

    // Three notches up past the top: the skeleton, then page 1 again.
    void pullRefreshesFromThePageOne()
    {
        m_backend.clearRoutes();
        // The 150 ms hold keeps the second load out long enough to see the skeleton, and applies
        // to the first load too.
        m_backend.on(u"GET"_s, kList, page({action(u"pa-1"_s)}).withDelay(150));
        PendingActionsListPage *p = openAt(kList);
        QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::list);
        QWidget *viewport = p->frame()->viewport()->viewport();
        // Each event is one notch of 120 upwards, so the number of turns follows the distance the
        // frame asks for.
        for (int i = 0; i < ListPageFrame::pullDistance / 120; ++i) {
            const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        // Checked at once, without polling: the skeleton has to replace the list as soon as the
        // distance is reached, before the new answer.
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::skeleton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 2));
        QCOMPARE(listRequests().at(1).queryValue(u"page"_s), u"1"_s);
        QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::list);
    }

    // ---- states ----

    void emptyState()
    {
        m_backend.clearRoutes();
        // A valid answer with an empty list, which must lead to the empty view and not to the
        // error view.
        m_backend.on(u"GET"_s, kList, page({}));
        PendingActionsListPage *p = openAt(kList);
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::empty);
        auto *empty = qobject_cast<ElegantEmptyState *>(p->frame()->emptyView());
        QVERIFY(empty);
        const QStringList texts = test::readTexts(empty);
        QVERIFY2(texts.contains(u"Nothing waiting on you"_s), qPrintable(texts.join(u"|"_s)));
        QVERIFY2(texts.contains(u"Drafts and approval requests will land here."_s), qPrintable(texts.join(u"|"_s)));
    }

    void failureShowsTheErrorAndTryAgainStartsOver_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        // Only this row fails by its HTTP status. The three others answer 200 and fail by their
        // content.
        QTest::newRow("server error") << 500 << u"{\"message\":\"boom\"}"_s;
        QTest::newRow("no envelope") << 200 << u"{\"status\":\"error\",\"data\":{\"items\":[]}}"_s;
        // The items are there and well formed, but `success` is false, and that alone makes it a
        // failure.
        QTest::newRow("success false") << 200 << u"{\"success\":false,\"data\":{\"items\":[]}}"_s;
        // A bare list is refused even though its entry looks like an action, because the items
        // must come inside an envelope.
        QTest::newRow("a list") << 200 << u"[{\"id\":\"pa-1\"}]"_s;
    }
    void failureShowsTheErrorAndTryAgainStartsOver()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        m_backend.clearRoutes();
        // The body may be a list, which parsed() would turn into an empty object, so it is checked
        // first and passed on as what it is. The returned id is kept to take just this route away
        // later.
        const int failing =
            m_backend.on(u"GET"_s, kList,
                         FakeResponse::json(status, QJsonDocument::fromJson(body.toUtf8()).isArray()
                                                        ? QJsonValue(QJsonDocument::fromJson(body.toUtf8()).array())
                                                        : QJsonValue(parsed(body))));
        PendingActionsListPage *p = openAt(kList);
        QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::error);
        const QStringList texts = test::readTexts(p->frame()->errorView());
        QVERIFY2(texts.contains(u"Failed to load pending actions"_s), qPrintable(texts.join(u"|"_s)));
        PrimaryButton *again = p->frame()->retryButton();
        QCOMPARE(again->text(), u"Try Again"_s);

        // The failing route goes before the new one is added, so the second read can only get the
        // good answer.
        m_backend.removeRoute(failing);
        m_backend.on(u"GET"_s, kList, page({action(u"pa-9"_s)}));
        QTest::mouseClick(again, Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 2));
        QCOMPARE(listRequests().at(1).queryValue(u"page"_s), u"1"_s);
        QTRY_COMPARE(idsOf(p), QStringList{u"pa-9"_s});
        QCOMPARE(p->frame()->shownView(), ListPageFrame::View::list);
    }

    // ---- cards ----

    void rowProjection_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<uint>("icon");
        // Exactly 80 characters, the longest draft shown whole; the rows "draft of 80" and "draft
        // of 81" test both sides of that limit.
        const QString draft80(80, u'a');
        QTest::newRow("comment") << u"{\"actionType\":\"COMMENT_REPLY\",\"payload\":{\"draftText\":\"Thanks!\"}}"_s
                                 << u"Comment reply"_s << u"Thanks!"_s << uint(Glyph::copy);
        // The type is compared without regard to case.
        QTest::newRow("dm, lower case") << u"{\"actionType\":\"dm_reply\",\"payload\":{\"draftText\":\"Hi\"}}"_s
                                        << u"Direct message"_s << u"Hi"_s << uint(Glyph::send);
        // The platform code becomes a name, the amounts keep only the decimals they need ($62.5,
        // not $62.50), and a missing currency reads USD.
        QTest::newRow("ad spend")
            << u"{\"actionType\":\"AD_SPEND_CHANGE\",\"payload\":{\"platform\":\"META\",\"adAccountName\":\"Cafe\","
               "\"currentDailyBudget\":50,\"proposedDailyBudget\":62.5}}"_s
            << u"Ad spend change"_s << u"Meta Ads · Cafe · $50 → $62.5/day USD"_s << uint(Glyph::target);
        // The platform code, unlike the type, is case-sensitive: `meta` is not known, so the title
        // stands in for it. The missing account leaves an empty part between two dots, and an
        // amount given as text is accepted.
        QTest::newRow("ad spend, other platform, currency")
            << u"{\"actionType\":\"AD_SPEND_CHANGE\",\"payload\":{\"platform\":\"meta\",\"currentDailyBudget\":\"10\","
               "\"proposedDailyBudget\":20,\"currency\":\"EUR\"}}"_s
            << u"Ad spend change"_s << u"Ad spend change ·  · $10 → $20/day EUR"_s << uint(Glyph::target);
        // With one amount missing there is no change to describe, so the reason is shown instead.
        QTest::newRow("ad spend without proposed")
            << u"{\"actionType\":\"AD_SPEND_CHANGE\",\"reason\":\"CPA rose 30%\",\"payload\":{\"currentDailyBudget\":50}}"_s
            << u"Ad spend change"_s << u"CPA rose 30%"_s << uint(Glyph::target);
        // Here an empty account name drops out together with its dot, and a single shift takes the
        // singular "ad set".
        QTest::newRow("shift within, one")
            << u"{\"actionType\":\"BUDGET_SHIFT\",\"payload\":{\"platform\":\"META\",\"adAccountName\":\"\","
               "\"kind\":\"within-campaign\",\"withinCampaign\":{\"shifts\":[{}]}}}"_s
            << u"Budget shift"_s << u"Meta Ads · 1 ad set reallocated"_s << uint(Glyph::target);
        // `withinCampaign` is a list where an object is expected, which counts as no shifts: "0 ad
        // sets", in the plural.
        QTest::newRow("shift within, none")
            << u"{\"actionType\":\"BUDGET_SHIFT\",\"payload\":{\"platform\":\"TIKTOK\",\"adAccountName\":\"Shop\","
               "\"kind\":\"within-campaign\",\"withinCampaign\":[]}}"_s
            << u"Budget shift"_s << u"TikTok Ads · Shop · 0 ad sets reallocated"_s << uint(Glyph::target);
        QTest::newRow("shift across")
            << u"{\"actionType\":\"BUDGET_SHIFT\",\"payload\":{\"platform\":\"GOOGLE\",\"kind\":\"cross-campaign\","
               "\"crossCampaign\":{\"from\":{\"currentDailyBudget\":100,\"proposedDailyBudget\":80},"
               "\"to\":{\"currentDailyBudget\":20,\"proposedDailyBudget\":40}}}}"_s
            << u"Budget shift"_s << u"Google Ads · Pull $100 → $80, send to $20 → $40"_s << uint(Glyph::target);
        // With no platform the title takes its place, and with neither side given a fixed text
        // stands for the amounts.
        QTest::newRow("shift across, no sides")
            << u"{\"actionType\":\"BUDGET_SHIFT\",\"payload\":{\"kind\":\"cross-campaign\",\"crossCampaign\":{}}}"_s
            << u"Budget shift"_s << u"Budget shift · Cross-campaign shift"_s << uint(Glyph::target);
        // One missing amount shows as "$?" while the other three are kept, unlike the ad spend
        // row, which then gives up its amounts altogether.
        QTest::newRow("shift across, an amount missing")
            << u"{\"actionType\":\"BUDGET_SHIFT\",\"payload\":{\"platform\":\"LINKEDIN\",\"kind\":\"cross-campaign\","
               "\"crossCampaign\":{\"from\":{\"currentDailyBudget\":100},\"to\":{\"currentDailyBudget\":20,"
               "\"proposedDailyBudget\":40}}}}"_s
            << u"Budget shift"_s << u"LinkedIn Ads · Pull $100 → $?, send to $20 → $40"_s << uint(Glyph::target);
        // Without a kind only the platform's name is left to show.
        QTest::newRow("shift, other kind")
            << u"{\"actionType\":\"BUDGET_SHIFT\",\"payload\":{\"platform\":\"SNAPCHAT\"}}"_s << u"Budget shift"_s
            << u"Snapchat Ads"_s << uint(Glyph::target);
        QTest::newRow("generic") << u"{\"actionType\":\"GENERIC\",\"reason\":\"Archive old drafts\"}"_s
                                 << u"Action requested"_s << u"Archive old drafts"_s << uint(Glyph::circleCheckBig);
        // The condition wins over the description; the next row shows the name being used when
        // there is no condition.
        QTest::newRow("rule, condition")
            << u"{\"actionType\":\"MANDATE_SETUP\",\"payload\":{\"condition\":\"stock < 5\","
               "\"description\":\"d\"}}"_s
            << u"Set up a watching rule"_s << u"stock < 5"_s << uint(Glyph::eye);
        QTest::newRow("rule, name") << u"{\"actionType\":\"DECISION_SETUP\",\"payload\":{\"name\":\"Low stock\"}}"_s
                                    << u"Set up a watching rule"_s << u"Low stock"_s << uint(Glyph::eye);
        QTest::newRow("draft of 80") << u"{\"actionType\":\"DECISION_DRAFT\",\"payload\":{\"draftBody\":\"%1\"}}"_s.arg(
                                            draft80)
                                     << u"Draft ready for your review"_s << draft80 << uint(Glyph::feather);
        // One character over the limit: the first 80 are kept and an ellipsis is added, so the "b"
        // at the end is cut.
        QTest::newRow("draft of 81")
            << u"{\"actionType\":\"DECISION_DRAFT\",\"payload\":{\"draftBody\":\"%1b\"}}"_s.arg(draft80)
            << u"Draft ready for your review"_s << draft80 + u"…"_s << uint(Glyph::feather);
        QTest::newRow("vendor") << u"{\"actionType\":\"VENDOR_RECONNECT\",\"payload\":{\"providerSlug\":\"shopify\"}}"_s
                                << u"Reconnect shopify"_s
                                << u"A Decision is watching this vendor but I can't reach it — tap to re-run the "
                                   "connection from settings."_s
                                << uint(Glyph::plug);
        // A payload that is a number is treated as an empty one, so the title falls back to
        // "vendor".
        QTest::newRow("vendor, no slug") << u"{\"actionType\":\"VENDOR_RECONNECT\",\"payload\":5}"_s
                                         << u"Reconnect vendor"_s
                                         << u"A Decision is watching this vendor but I can't reach it — tap to "
                                            "re-run the connection from settings."_s
                                         << uint(Glyph::plug);
        // The proposed name is taken before the plain name, and the category follows after a dot.
        QTest::newRow("subject") << u"{\"actionType\":\"SUBJECT_SETUP\",\"payload\":{\"proposedName\":\"Ana\","
                                    "\"name\":\"x\",\"category\":\"Supplier\"}}"_s
                                 << u"Add a new subject"_s << u"Ana · Supplier"_s << uint(Glyph::user);
        // An empty category leaves out the dot as well.
        QTest::newRow("subject, name, no category")
            << u"{\"actionType\":\"SUBJECT_SETUP\",\"payload\":{\"name\":\"Bo\",\"category\":\"\"}}"_s
            << u"Add a new subject"_s << u"Bo"_s << uint(Glyph::user);
        QTest::newRow("playbook, tag") << u"{\"actionType\":\"PLAYBOOK_ATTACH\",\"payload\":{\"tag\":\"launch\"}}"_s
                                       << u"Attach a playbook"_s << u"launch"_s << uint(Glyph::fileText);
        // An action with no type counts as a broadcast post, and its caption is shown when there
        // is no text.
        QTest::newRow("no type, caption only") << u"{\"content\":{\"caption\":\"Spring menu\"}}"_s
                                               << u"Broadcast post"_s << u"Spring menu"_s << uint(Glyph::send);
        QTest::newRow("post, text first") << u"{\"actionType\":\"BROADCAST_POST\",\"content\":{\"text\":\"T\","
                                             "\"caption\":\"C\"}}"_s
                                          << u"Broadcast post"_s << u"T"_s << uint(Glyph::send);
        // Content that is a plain string is not used as the text; the subtitle stays empty.
        QTest::newRow("post, plain content") << u"{\"actionType\":\"BROADCAST_POST\",\"content\":\"copy\"}"_s
                                             << u"Broadcast post"_s << QString() << uint(Glyph::send);
        // A type without a projection of its own is shown as a broadcast post, and its payload's
        // draft is not picked up.
        QTest::newRow("review counts as a post")
            << u"{\"actionType\":\"REVIEW_REPLY\",\"payload\":{\"draftText\":\"x\"}}"_s << u"Broadcast post"_s
            << QString() << uint(Glyph::send);
        // The subject is preferred to the snippet, which the next row shows on its own.
        QTest::newRow("e-mail, subject")
            << u"{\"actionType\":\"EMAIL_REPLY\",\"payload\":{\"subject\":\"Invoice 2291\",\"snippet\":\"s\"}}"_s
            << u"Email reply"_s << u"Invoice 2291"_s << uint(Glyph::mail);
        QTest::newRow("e-mail, snippet only")
            << u"{\"actionType\":\"email_reply\",\"payload\":{\"snippet\":\"Could we\"}}"_s << u"Email reply"_s
            << u"Could we"_s << uint(Glyph::mail);
        QTest::newRow("comment, payload no object") << u"{\"actionType\":\"COMMENT_REPLY\",\"payload\":\"x\"}"_s
                                                    << u"Comment reply"_s << QString() << uint(Glyph::copy);
    }
    void rowProjection()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(uint, icon);
        const QJsonObject object = parsed(row);
        // Catches a mistake in the table's JSON, which would otherwise be projected as an action
        // with no type.
        QVERIFY(!object.isEmpty());
        const PendingActionsListPage::RowProjection got = PendingActionsListPage::projectActionType(object);
        QCOMPARE(got.title, title);
        QCOMPARE(got.subtitle, subtitle);
        // The glyph travels through the table as a plain number, which QtTest can store and print
        // without further registration.
        QCOMPARE(uint(got.icon), icon);
    }

    void formatDate_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QString();
        // Text that cannot be read as a date is shown as it came, not dropped.
        QTest::newRow("not a date") << u"yesterday"_s << u"yesterday"_s;
        // Measured against 12:00:00, this is 90 seconds ago; whole minutes are cut, not rounded,
        // so it reads 1m.
        QTest::newRow("90 s") << u"2025-03-20T11:58:30Z"_s << u"1m ago"_s;
        QTest::newRow("59 s") << u"2025-03-20T11:59:01Z"_s << u"Just now"_s;
        // A time one hour ahead gives a negative age, which reads as "Just now" rather than as a
        // negative number.
        QTest::newRow("future") << u"2025-03-20T13:00:00Z"_s << u"Just now"_s;
        // 59 minutes and 30 seconds: rounding would make this an hour, cutting keeps 59m.
        QTest::newRow("59 min") << u"2025-03-20T11:00:30Z"_s << u"59m ago"_s;
        QTest::newRow("3 h") << u"2025-03-20T09:00:00Z"_s << u"3h ago"_s;
        QTest::newRow("26 h") << u"2025-03-19T10:00:00Z"_s << u"1d ago"_s;
        // From the 14th at 13:00 to the 20th at 12:00 is one hour short of six days, so it reads
        // 5d.
        QTest::newRow("6 days") << u"2025-03-14T13:00:00Z"_s << u"5d ago"_s;
        // Older entries show the date as day/month/year without leading zeros.
        QTest::newRow("10 days") << u"2025-03-10T12:00:00Z"_s << u"10/3/2025"_s;
        // 01:30 at +03:00 is 22:30 UTC on the evening before, so the day shown is the 5th and not
        // the 6th.
        QTest::newRow("offset, date in UTC") << u"2025-03-06T01:30:00+03:00"_s << u"5/3/2025"_s;
        // With no zone given nothing is converted, and the same clock time stays on the 6th.
        QTest::newRow("no zone, as written") << u"2025-03-06T01:30:00"_s << u"6/3/2025"_s;
        QTest::newRow("milliseconds") << u"2025-03-20T11:58:30.250Z"_s << u"1m ago"_s;
    }
    void formatDate()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        // A fixed "now" is passed in, so the expected ages do not depend on the clock of the
        // machine.
        const QDateTime now = QDateTime::fromString(u"2025-03-20T12:00:00Z"_s, Qt::ISODate);
        QCOMPARE(PendingActionsListPage::formatDate(createdAt, now), shown);
    }

    void cardShowsItsParts()
    {
        m_backend.clearRoutes();
        // 400 letters are more than two lines can hold, so the elision can be checked.
        QJsonObject row = action(u"pa-1"_s, u"DM_REPLY"_s, QString(400, u'w'));
        // The slash in the id is there for the last check: unless it is encoded, it would split
        // the location into two segments.
        row.insert(u"strategyId"_s, u"st/9"_s);
        QJsonObject plain = action(u"pa-2"_s, u"GENERIC"_s);
        plain.remove(u"platform"_s);
        // A generic action shows its reason, here empty, and not the draft text that action()
        // still puts into the payload. That is why the bare card has no subtitle.
        plain.insert(u"reason"_s, QString());
        m_backend.on(u"GET"_s, kList, page({row, plain}));
        PendingActionsListPage *p = openAt(kList);
        PendingActionRowCard *card = cardWithTitle(p, u"Direct message"_s);
        QVERIFY(card);
        QCOMPARE(card->platformText()->text(), u"INSTAGRAM"_s);
        QCOMPARE(card->subtitleText()->maxLines(), 2);
        QVERIFY(card->subtitleText()->isElided(card->subtitleText()->width()));
        QCOMPARE(card->ageText()->text(), u"5m ago"_s);
        QVERIFY(test::shownTexts(card).contains(u"Direct message"_s));
        auto *badge = card->findChild<ElegantToneChip *>();
        QVERIFY(badge);
        QCOMPARE(badge->label(), u"PENDING"_s);
        QCOMPARE(badge->accessibleName(), u"PENDING"_s);
        QVERIFY(card->strategyChip());
        PendingActionRowCard *bare = cardWithTitle(p, u"Action requested"_s);
        QVERIFY(bare);
        // The optional parts are not created at all when their value is missing, rather than
        // created empty, so null is what a caller has to expect.
        QVERIFY(!bare->platformText());
        QVERIFY(!bare->subtitleText());
        QVERIFY(!bare->strategyChip());

        // The chip opens the strategy, its id as one segment, over the list.
        QTest::mouseClick(card->strategyChip(), Qt::LeftButton);
        // The id `st/9` arrives as `st%2F9`, one segment of the path.
        QTRY_COMPARE(m_app.router->location(), u"/strategies/st%2F9"_s);
    }

    void aCardOpensItsAction_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << u"mouse"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("Space") << u"space"_s;
        QTest::newRow("accessible press") << u"press"_s;
    }
    void aCardOpensItsAction()
    {
        QFETCH(QString, how);
        m_backend.clearRoutes();
        // The space in the id shows whether the location is encoded: `pa 7` has to become
        // `pa%207`.
        m_backend.on(u"GET"_s, kList, page({action(u"pa 7"_s, u"GENERIC"_s)}));
        // The opened page asks for things this slot has no routes for. A 404 answers them, as only
        // the location matters here.
        m_backend.setFallback([](const FakeRequest &) { return FakeResponse::json(404, QJsonObject()); });
        PendingActionsListPage *p = openAt(kList);
        PendingActionRowCard *card = cardWithTitle(p, u"Action requested"_s);
        QVERIFY(card);
        if (how == u"mouse"_s) {
            QTest::mouseClick(card, Qt::LeftButton);
        } else if (how == u"press"_s) {
            QAccessibleInterface *iface = test::accessible(card);
            // Press has to be the first action offered, since that is the one the next line
            // carries out.
            QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            // Key presses go to the card only as far as it takes the focus, so this also covers
            // reaching it from the keyboard.
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, how == u"enter"_s ? Qt::Key_Return : Qt::Key_Space);
        }
        QTRY_COMPARE(m_app.router->location(), u"/pending-action/pa%207"_s);
        // The list stays under it.
        QVERIFY(m_app.window->findChild<PendingActionsListPage *>());
    }

    void aCardWithoutIdOpensNothing()
    {
        m_backend.clearRoutes();
        QJsonObject row = action(QString(), u"GENERIC"_s);
        m_backend.on(u"GET"_s, kList, page({row}));
        PendingActionsListPage *p = openAt(kList);
        PendingActionRowCard *card = cardWithTitle(p, u"Action requested"_s);
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        // After the mouse the keyboard is tried as well, as both could open a location without an
        // id.
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        // Lets queued events run first; a navigation that was merely posted would otherwise go
        // unnoticed.
        test::drainEvents();
        QCOMPARE(m_app.router->location(), kList);
        // Assistive technology must not be offered a press that does nothing: either there are no
        // actions at all, or press is not among them.
        QAccessibleInterface *iface = test::accessible(card);
        QVERIFY(!iface->actionInterface() ||
                !iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // ---- accessibility ----

    void chipsAndCardsReadOut()
    {
        // Opened with a filter, so the checked chip is not the default one.
        PendingActionsListPage *p = openAt(kList + u"?filter=messaging"_s);
        for (PendingFilterChip *chip : p->chips()) {
            QAccessibleInterface *iface = test::accessible(chip);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name), chip->text());
            // The chips read as a radio group, in which only the chip of the current filter is
            // checked.
            QCOMPARE(iface->state().checked, chip == p->chipFor(Filter::messaging));
            QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        // Pressed through assistive technology, a chip switches.
        test::accessible(p->chipFor(Filter::engagement))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(p->chipFor(Filter::engagement)->isActive());
        // The accessible state is asked for again after the press, for the new chip and for the
        // former one, so that neither keeps an old value.
        QVERIFY(test::accessible(p->chipFor(Filter::engagement))->state().checked);
        QVERIFY(!test::accessible(p->chipFor(Filter::messaging))->state().checked);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 2));
        QCOMPARE(listRequests().at(1).queryValue(u"actionType"_s), u"COMMENT_REPLY"_s);

        QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::list);
        // The list view can be up before its cards are built, and the loop below would pass
        // without checking anything if there were none.
        QTRY_VERIFY(!p->cards().isEmpty());
        for (PendingActionRowCard *card : p->cards()) {
            QAccessibleInterface *iface = test::accessible(card);
            QCOMPARE(iface->role(), QAccessible::Button);
            // The name may hold more than the title, so only containment is asked for.
            QVERIFY2(iface->text(QAccessible::Name).contains(card->content().title),
                     qPrintable(iface->text(QAccessible::Name)));
            QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
    }

    void tryAgainIsAButtonThatPresses()
    {
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, kList, FakeResponse::json(503, QJsonObject()));
        PendingActionsListPage *p = openAt(kList);
        QTRY_COMPARE(p->frame()->shownView(), ListPageFrame::View::error);
        QAccessibleInterface *iface = test::accessible(p->frame()->retryButton());
        QCOMPARE(iface->text(QAccessible::Name), u"Try Again"_s);
        QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The route goes on failing, so what counts here is only that the press sent a second
        // request.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, kList, 2));
    }

    // Built light, switched to dark and back while shown: chips and cards read in each mode.
    void readableAfterLiveThemeSwitch()
    {
        m_backend.clearRoutes();
        QJsonObject row = action(u"pa-1"_s);
        // Gives one card a strategy chip, so that this chip is checked for readability too.
        row.insert(u"strategyId"_s, u"st-1"_s);
        m_backend.on(u"GET"_s, kList, page({row, action(u"pa-2"_s, u"AD_SPEND_CHANGE"_s)}));
        PendingActionsListPage *p = openAt(kList);
        QTRY_VERIFY(!p->cards().isEmpty());
        // Collected once before the switches, so the same widgets are checked in each mode and
        // none is replaced by a newly built one.
        QList<QWidget *> painted;
        for (ElidedText *t : p->findChildren<ElidedText *>())
            painted << t;
        for (ElegantToneChip *badge : p->findChildren<ElegantToneChip *>())
            painted << badge;
        // The second light pass matters: it finds colours that stay behind from the dark mode.
        for (const bool dark : {false, true, false}) {
            test::setDarkMode(dark);
            const QStringList failures = test::unreadableTexts(m_app.window.get(), 4.5, painted);
            QVERIFY2(failures.isEmpty(), qPrintable((dark ? u"dark: "_s : u"light: "_s) + failures.join(u"; "_s)));
        }
    }

    // A narrow window: the chips scroll sideways rather than squeeze.
    void chipsScrollWhenNarrow()
    {
        PendingActionsListPage *p = openAt(kList + u"?filter=budget_shift"_s, QSize(380, 700));
        QScrollArea *row = p->filterRow();
        // A range above zero means that the chips are wider together than the row, so there is
        // something to scroll.
        QTRY_VERIFY(row->horizontalScrollBar()->maximum() > 0);
        // Each chip keeps the size it asks for; a layout that squeezed the chips to fit would give
        // them less.
        for (PendingFilterChip *chip : p->chips())
            QCOMPARE(chip->size(), chip->sizeHint());
    }
};

// Supplies main() with a QApplication, which the widgets need before any of them can be created.
QTEST_MAIN(PendingActionsListTest)
#include "tst_pending_actions_list.moc"
