/*
 * Walks through the reviews list and the page of a single review by clicking their controls, then
 * checks the requests that reached a fake backend, the router's location and the toasts. Each test
 * sets its routes first, builds a window with the root models, an overlay and a router, and waits
 * for the page's first load before touching it. Routes, request log and toast queue outlive a test
 * and are emptied before the next one. Held-back answers let the paging test fix the order in
 * which answers arrive.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/social/review_detail_page.h"
#include "features/social/review_filter_chip.h"
#include "features/social/review_row.h"
#include "features/social/reviews_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "models/team_member_permissions.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "review_routes.h"
#include "test_env.h"
#include "test_records.h"
#include "test_widgets.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Reads the queue that the whole process shares, so the titles are not tied to a window. init()
// empties it; otherwise a "Reply posted" of an earlier test would satisfy a later check.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Clicks the menu entry with exactly this label and tells whether it was found. The menu appears
// some time after the click that opens it, hence the polling for up to three seconds. Callers have
// to check the result, as a missing entry is no failure by itself.
bool chooseFromMenu(QWidget *window, const QString &label)
{
    ElegantPopupMenuRow *row = nullptr;
    const auto find = [&] {
        // Searches the whole window, since the menu's rows need not be children of the chip that
        // opened it. Hidden rows are passed over, so one that is not on screen does not get the
        // click.
        for (ElegantPopupMenuRow *r : window->findChildren<ElegantPopupMenuRow *>()) {
            if (r->isVisible() && r->item().label == label)
                row = r;
        }
        return row != nullptr;
    };
    if (!QTest::qWaitFor(find, 3000))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

// The id is the part that tells reviews apart; the other fields have fixed or default values, so
// tests about paging can tell by the id alone which answer a row came from.
QJsonObject reviewJson(const QString &id, int rating = 4, const QString &subject = u"Main Street branch"_s)
{
    return QJsonObject{{u"reviewId"_s, id},           {u"provider"_s, u"google_business_profile"_s},
                       {u"subjectName"_s, subject},   {u"rating"_s, rating},
                       {u"body"_s, u"Good coffee"_s}, {u"authorName"_s, u"Ana"_s}};
}

// Numbers the ids from 0: prefix "a" and count 3 give a0, a1 and a2. Different prefixes keep the
// ids of different pages distinct.
QJsonArray reviewsNamed(const QString &prefix, int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(reviewJson(prefix + QString::number(i)));
    return items;
}

// An empty cursor is sent as JSON null, which marks the last page, and not as an empty text.
FakeResponse pageOf(const QJsonArray &items, const QString &next = {})
{
    return FakeResponse::json(
        QJsonObject{{u"items"_s, items}, {u"nextCursor"_s, next.isEmpty() ? QJsonValue() : QJsonValue(next)}});
}

// A window with the root models, an overlay host and a router over the reviews pages.
struct Window {
    // Members are destroyed in reverse order: the router goes first, then the root models, and the
    // host widget last.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location = u"/reviews"_s, QSize size = QSize(1100, 900))
    {
        host.resize(size);
        // The models are attached to the host before the router exists, so they are in place by
        // the time it builds a page for the initial location.
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // Two routes, with the detail page taking provider and id from the path. A location given
        // to the constructor opens either page directly, and in that case there is no list behind
        // it to go back to.
        config.routes = {
            RouteDefinition::page(u"/reviews"_s,
                                  [](const RouterState &) -> QWidget * { return new ReviewsPage(test::services()); }),
            RouteDefinition::page(u"/reviews/:provider/:reviewId"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new ReviewDetailPage(test::services(), s.pathParameter(u"provider"_s),
                                                                  s.pathParameter(u"reviewId"_s));
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Null while no page is there or the current one is of another type, which lets the open
    // functions poll until the wanted page has arrived.
    template <typename P>
    P *current() const
    {
        return qobject_cast<P *>(router->currentPage());
    }
};

} // namespace

// The reviews list and a review's page, driven through their controls against the fake backend.
class ReviewsPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Reads of the list, counted by the tests to see whether a step asked the server again. Reads
    // of a single review are looked up under their own path.
    QList<FakeRequest> listReads() const { return m_backend.requestsTo(u"GET"_s, u"/reviews"_s); }

    // The wait macros leave the enclosing function with a plain return when they fail, which a
    // function returning a pointer does not allow. They therefore sit in a lambda without a
    // result. After a failure the test is marked as failed, but the caller still goes on with the
    // pointer, which may be null.
    ReviewsPage *openList(Window &w)
    {
        ReviewsPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<ReviewsPage>()));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Waits in the same way as openList(), but for the record to stop loading. That state also
    // ends on a failure, so tests that need the draft wait for its editor as well.
    ReviewDetailPage *openDetail(Window &w)
    {
        ReviewDetailPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<ReviewDetailPage>()));
            QTRY_VERIFY(page->model().state() != RecordModelBase::State::loading);
        }();
        return page;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global pointer to the UI host, so that it does not outlast m_ui, which ends with
    // the test object.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // The routes are cleared too, because tests install different ones: an earlier test's failing
    // or paging route would otherwise answer here.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // The list follows the scope's subject: another subject reloads it with that id, none without.
    void theListFollowsTheScope()
    {
        test::installReviewRoutes(m_backend);
        Window w;
        ReviewsPage *list = openList(w);
        QCOMPARE(listReads().size(), 1);
        // Runs the event loop until the change of scope is finished. The reload it sets off may
        // still be on its way, so the read is waited for separately.
        QCoro::waitFor(w.scope.scopeContext().setCurrent(u"sub-whitefield"_s));
        QTRY_COMPARE(listReads().size(), 2);
        QCOMPARE(listReads().last().queryValue(u"subjectId"_s), u"sub-whitefield"_s);
        // The rows are looked at after the reload has ended; before that they could still be those
        // of the former scope.
        QTRY_COMPARE(list->model().state(), ListModelBase::State::loaded);
        for (const Review &r : list->model().rows())
            QCOMPARE(r.subjectName, u"Whitefield branch"_s);
        QCoro::waitFor(w.scope.scopeContext().setCurrent(std::nullopt));
        QTRY_COMPARE(listReads().size(), 3);
        // Without a subject the parameter has to be left out altogether, which an empty value
        // would not satisfy.
        QVERIFY(!listReads().last().query.hasQueryItem(u"subjectId"_s));
    }

    // From the list to a posted reply: the first page, a rating filter on and off, the row's
    // page, a new draft, and the post that goes back without reading the list again.
    void walkFromListToPostedReply()
    {
        test::installReviewRoutes(m_backend);
        Window w;
        ReviewsPage *list = openList(w);
        QCOMPARE(listReads().size(), 1);
        // The full query is compared, so a parameter added to the default view, or a different
        // order of them, shows up here.
        QCOMPARE(listReads().first().query.toString(QUrl::FullyDecoded), u"state=drafted&limit=20"_s);
        ReviewRow *first = nullptr;
        // The rows may be built later than the model is loaded, so the first one is picked up
        // inside the polled condition.
        QTRY_VERIFY(!list->rows().isEmpty() && (first = list->rows().first()));
        QCOMPARE(first->starText(), u"2★"_s);
        QCOMPARE(first->titleText()->text(), u"Main Street branch"_s);
        QVERIFY(first->replyChip());
        QCOMPARE(first->replyChip()->label(), u"Reply drafted"_s);

        QTest::mouseClick(list->ratingChip(), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"3-star"_s));
        QTRY_COMPARE(listReads().size(), 2);
        QCOMPARE(listReads().last().queryValue(u"rating"_s), u"3"_s);
        QCOMPARE(listReads().last().queryValue(u"state"_s), u"drafted"_s);
        QCOMPARE(list->ratingChip()->label(), u"3-star"_s);
        QTest::mouseClick(list->ratingChip(), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Any rating"_s));
        QTRY_COMPARE(listReads().size(), 3);
        // "Any rating" removes the parameter and reads the list a third time, while the state
        // filter has stayed in force beside the rating.
        QVERIFY(!listReads().last().query.hasQueryItem(u"rating"_s));
        // The current state again sends nothing.
        QTest::mouseClick(list->stateChip(), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Drafted"_s));
        // The steps that follow click on the list again, so the menu has to be gone first.
        QTRY_VERIFY(w.host.findChildren<ElegantPopupMenuRow *>().isEmpty());
        QCOMPARE(listReads().size(), 3);

        // The id holds a space on purpose. In the router's location it must be escaped as r%201,
        // while the backend sees the plain "r 1", so escaping twice or not at all would be
        // noticed.
        QTRY_VERIFY(!list->rows().isEmpty() && list->rows().first()->review().reviewId == u"r 1"_s);
        QTest::mouseClick(list->rows().first(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/reviews/google_business_profile/r%201"_s);
        ReviewDetailPage *detail = openDetail(w);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/reviews/:provider/:id"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/reviews/:provider/:id"_s).first().path,
                 u"/reviews/google_business_profile/r 1"_s);
        QCOMPARE(detail->title(), u"Main Street branch"_s);
        QVERIFY(detail->draftEditor() && detail->regenerateButton());

        // Kept for comparison, as the new draft's wording is not fixed here, just that it differs.
        const QString before = detail->draftEditor()->toPlainText();
        QTest::mouseClick(detail->regenerateButton(), Qt::LeftButton);
        // Regenerating posts an empty object and then reads the review again. The second read
        // brings the new draft, which makes two reads of this review in all.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/reviews/:provider/:id"_s).size(), 2);
        const QList<FakeRequest> regenerated =
            m_backend.requestsTo(u"POST"_s, u"/pending-actions/pa-review-1/regenerate-draft"_s);
        QCOMPARE(regenerated.size(), 1);
        QCOMPARE(regenerated.first().jsonObject(), QJsonObject());
        // The editor is fetched anew on each poll, because the reload may have put another one in
        // its place. Approving has to wait until its button is enabled again, or the click would
        // do nothing.
        QTRY_VERIFY(detail->draftEditor() && detail->draftEditor()->toPlainText() != before);
        QTRY_VERIFY(detail->approveButton() && detail->approveButton()->isEnabled());

        // Taken right before approving, so that the comparison at the end covers just the way back
        // to the list.
        const int readsBefore = int(listReads().size());
        // Read before the click, since the detail page is left once the reply is posted. The
        // request has to carry exactly this text.
        const QString posted = detail->draftEditor()->toPlainText();
        QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/reviews"_s);
        const QList<FakeRequest> approved = m_backend.requestsTo(u"POST"_s, u"/pending-actions/pa-review-1/approve"_s);
        QCOMPARE(approved.size(), 1);
        QCOMPARE(approved.first().jsonObject(), (QJsonObject{{u"draftText"_s, posted}}));
        QVERIFY(toastTitles().contains(u"Reply posted"_s));
        QCOMPARE(int(listReads().size()), readsBefore);
    }

    // Opened directly, an emptied editor still posts its empty text, and with nothing to go
    // back to the page stays with every control disabled.
    void emptiedEditorStillPosts()
    {
        test::installReviewRoutes(m_backend);
        Window w(u"/reviews/google_business_profile/r%201"_s);
        ReviewDetailPage *detail = openDetail(w);
        QTRY_VERIFY(detail->draftEditor());
        QTextEdit *editor = detail->draftEditor();
        editor->setFocus();
        // Emptied with the keyboard, Ctrl+A and Delete, so the change takes the same path as a
        // user's typing.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->toPlainText(), QString());
        QTest::mouseClick(detail->approveButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Reply posted"_s));
        const QList<FakeRequest> approved = m_backend.requestsTo(u"POST"_s, u"/pending-actions/pa-review-1/approve"_s);
        QCOMPARE(approved.size(), 1);
        // The key has to be there with an empty text. Leaving it out would be a different request,
        // one that does not say the draft was emptied.
        QCOMPARE(approved.first().jsonObject(), (QJsonObject{{u"draftText"_s, QString()}}));
        // The page was opened by its address, so there is no list to return to. The same page
        // object stays, and its disabled controls keep a reply that is already posted from being
        // sent again.
        QCOMPARE(w.current<ReviewDetailPage>(), detail);
        QVERIFY(!detail->approveButton()->isEnabled());
        QVERIFY(!detail->regenerateButton()->isEnabled());
        QVERIFY(!detail->skipButton()->isEnabled());
        QVERIFY(!editor->isEnabled());
    }

    void failedAnswersSayWhy_data()
    {
        // The button is found by its visible text, and the verb is the last part of the request's
        // path. The two can differ: "Skip" posts to "reject".
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("toast");
        QTest::newRow("approve") << u"Approve & post"_s << u"approve"_s << u"Could not post the reply"_s;
        QTest::newRow("skip") << u"Skip"_s << u"reject"_s << u"Could not skip"_s;
        QTest::newRow("regenerate") << u"Regenerate"_s << u"regenerate-draft"_s << u"Could not regenerate"_s;
    }
    void failedAnswersSayWhy()
    {
        QFETCH(QString, button);
        QFETCH(QString, verb);
        QFETCH(QString, toast);
        // Added before the usual review routes, which answer the same paths with success; the
        // route added first has to win for the failure to be seen. The rest of the page still
        // loads normally.
        m_backend.on(u"POST"_s, u"/pending-actions/:id/"_s + verb,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        test::installReviewRoutes(m_backend);
        Window w(u"/reviews/google_business_profile/r%201"_s);
        ReviewDetailPage *detail = openDetail(w);
        QTRY_VERIFY(detail->draftEditor());
        // A text that no answer contains. It shows that a failed action, regenerating included,
        // neither reloads the draft nor throws away what the user wrote.
        detail->draftEditor()->setPlainText(u"My own words"_s);
        QAbstractButton *pressed = nullptr;
        for (auto *b : detail->findChildren<QAbstractButton *>()) {
            if (b->text() == button)
                pressed = b;
        }
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(toast));
        // The button has to come back after the failure, so that the user can try again without
        // reopening the page.
        QTRY_VERIFY(pressed->isEnabled());
        QCOMPARE(detail->draftEditor()->toPlainText(), u"My own words"_s);
        QCOMPARE(w.current<ReviewDetailPage>(), detail);
    }

    // A member without "reviews_manage" reads the draft in a disabled editor, with no buttons.
    void viewOnlyWithoutPermission()
    {
        test::installReviewRoutes(m_backend);
        Window w(u"/reviews/google_business_profile/r%201"_s);
        // The membership grants "team_view" and nothing else, so the right to manage reviews is
        // absent rather than set to false.
        SessionTeamMembership member = test::teamMembership(TeamMemberPermissions::fromJson({{u"team_view"_s, true}}));
        // The team is set before the page is waited for, so the checks below see it with the
        // member's rights already in force.
        QCoro::waitFor(w.scope.teamContext().setCurrentTeam(member.leaderId, member));
        ReviewDetailPage *detail = openDetail(w);
        QTRY_VERIFY(detail->draftEditor());
        QVERIFY(!detail->draftEditor()->isEnabled());
        QVERIFY(!detail->draftEditor()->toPlainText().isEmpty());
        QVERIFY(!detail->approveButton());
        QVERIFY(detail->findChild<QWidget *>(u"reviewViewOnly"_s));
        // Leaves the team again while the window and its models still exist.
        QCoro::waitFor(w.scope.teamContext().clearAndNavigateToPersonal());
    }

    // A window taller than a page asks for the next one by itself; a cursor the server repeats
    // ends the paging there.
    void tallWindowFillsItselfUntilACursorRepeats()
    {
        // The cursors run in a circle: the first page names c1, c1 leads to c2, and c2 names c1
        // again. A list that followed it would fetch the b and c pages without end.
        m_backend.on(u"GET"_s, u"/reviews"_s, [](const FakeRequest &r) {
            const QString cursor = r.queryValue(u"cursor"_s);
            if (cursor.isEmpty())
                return pageOf(reviewsNamed(u"a"_s, 3), u"c1"_s);
            if (cursor == u"c1"_s)
                return pageOf(reviewsNamed(u"b"_s, 3), u"c2"_s);
            return pageOf(reviewsNamed(u"c"_s, 3), u"c1"_s); // back to a cursor already asked with
        });
        // At a height of 2400 three rows do not fill the view, so the list asks for more without
        // being scrolled.
        Window w(u"/reviews"_s, QSize(1100, 2400));
        ReviewsPage *list = openList(w);
        // Three pages of three rows make 9. After the third answer c1 is known as already used, so
        // hasMore() turns false and a fourth read is not sent.
        QTRY_COMPARE(list->model().count(), 9);
        QTRY_VERIFY(!list->model().hasMore());
        const QList<FakeRequest> reads = listReads();
        QCOMPARE(reads.size(), 3);
        QCOMPARE(reads.at(1).queryValue(u"cursor"_s), u"c1"_s);
        QCOMPARE(reads.at(2).queryValue(u"cursor"_s), u"c2"_s);
    }

    // A filter changed while a further page is out: that page's answer never joins the list.
    void filterChangeDropsTheOlderPage()
    {
        // The prefixes name the source of a row: "d" for the first page, "old" for the further
        // page under the first filter, "rep" for the list after the change.
        m_backend.on(u"GET"_s, u"/reviews"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"state"_s) == u"replied"_s)
                return pageOf(reviewsNamed(u"rep"_s, 2));
            if (r.queryValue(u"cursor"_s).isEmpty())
                return pageOf(reviewsNamed(u"d"_s, 3), u"c1"_s);
            return pageOf(reviewsNamed(u"old"_s, 3));
        });
        // The first read is held as well, because the second hold has to be in place before the
        // next page is asked for. waitForHeld() makes sure the first read has arrived, so that it
        // falls under this hold and not under the second.
        const int hold = m_backend.holdBack(u"GET"_s, u"/reviews"_s);
        Window w(u"/reviews"_s, QSize(1100, 2400));
        QVERIFY(m_backend.waitForHeld(1));
        m_backend.release(hold);
        // Held from here: the next page the tall view asks for once the first one is in.
        const int second = m_backend.holdBack(u"GET"_s, u"/reviews"_s);
        ReviewsPage *list = openList(w);
        // Three rows are the first page alone; the read for the second one reaches the backend but
        // stays unanswered.
        QCOMPARE(list->model().count(), 3);
        QTRY_COMPARE(listReads().size(), 2);
        QTest::mouseClick(list->stateChip(), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Replied"_s));
        // The read with the new filter is out before the hold is lifted, so the older page's
        // answer comes in when the list already stands for "replied".
        QTRY_COMPARE(listReads().size(), 3);
        m_backend.release(second);
        QTRY_COMPARE(list->model().state(), ListModelBase::State::loaded);
        // Two rows are the replied reviews alone. Had the late page been appended, there would be
        // 5, and the check of the ids would name the row that does not belong.
        QTRY_COMPARE(list->model().count(), 2);
        for (const Review &r : list->model().rows())
            QVERIFY2(r.reviewId.startsWith(u"rep"_s), qPrintable(r.reviewId));
        QCOMPARE(list->stateChip()->label(), u"Replied"_s);
    }
};

QTEST_MAIN(ReviewsPagesTest)
#include "tst_reviews_pages.moc"
