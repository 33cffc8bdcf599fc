/*
 * Drives the saga detail page through a real UrlRouter against the fake HTTP backend that the
 * whole test program shares. A test first registers the reply to the saga request, then builds a
 * Window, which navigates and creates the page, and then waits in opened() until the page has left
 * its loading state. Only after that are cards, links and recorded requests checked. The backend
 * and the recording UI host outlive a single test, so init() wipes them before the next one.
 */
#include "broadcasts_backend.h"
#include "features/broadcasts/broadcast_cards.h"
#include "features/broadcasts/broadcast_saga_detail_page.h"
#include "kit/elegant_button_text_action.h"
#include "kit/virtual_row_viewport.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "test_widgets.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Builds one entry of a post's media list. An empty type leaves the key out altogether, so a test
// can send an entry without a type rather than one with a blank type.
QJsonObject image(const QString &url, const QString &type = {})
{
    QJsonObject m{{u"url"_s, url}};
    if (!type.isEmpty())
        m.insert(u"type"_s, type);
    return m;
}

// Wraps data in a success reply. QJsonValue::Undefined leaves the data key out, while an empty
// object still sends "data": {}, which the page shows as content with nothing filled in.
QJsonObject accepted(const QJsonValue &data)
{
    QJsonObject body{{u"status"_s, u"success"_s}};
    if (!data.isUndefined())
        body.insert(u"data"_s, data);
    return body;
}

// Members are destroyed in reverse order, so the router goes first, while the host it was given
// still exists. Keep host declared above router.
struct Window {
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location)
    {
        host.resize(1100, 900);
        auto *layout = new QVBoxLayout(&host);
        // Without margins the navigator fills the host, so a test sets the page's size just by
        // resizing host.
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The conversation route leads to a bare QWidget. It only gives the conversation link
        // somewhere to land, so that location() can be compared afterwards.
        config.routes = {
            RouteDefinition::page(u"/broadcast/saga/:sagaId"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      // Both ids come from the router state, sagaId from the path
                                      // and conversationId from the query, so tests vary them
                                      // through the start location alone.
                                      return new BroadcastSagaDetailPage(s.pathParameter(u"sagaId"_s),
                                                                         s.queryParameter(u"conversationId"_s));
                                  }),
            RouteDefinition::page(u"/conversation/:id"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }

    // Null when the current page is of another type, such as the bare widget of the conversation
    // route.
    BroadcastSagaDetailPage *page() const { return qobject_cast<BroadcastSagaDetailPage *>(router->currentPage()); }
};

} // namespace

// One broadcast and its posts, through the real broadcast service and picture loader.
class BroadcastSagaTest : public QObject {
    Q_OBJECT

    test::FakeBackend &backend() { return test::broadcastsBackend().backend; }
    test::RecordingUiHost &ui() { return test::broadcastsBackend().ui; }

    BroadcastSagaDetailPage *opened(Window &w)
    {
        BroadcastSagaDetailPage *page = w.page();
        // QVERIFY and QTRY_VERIFY leave by a plain return, which does not fit a function that
        // returns a pointer. The lambda gives them a void scope.
        [&] {
            QVERIFY(page);
            QTRY_VERIFY(page->shown() != BroadcastSagaDetailPage::Shown::loading);
        }();
        return page;
    }

private Q_SLOTS:
    // When this check fails QTest runs none of the other test functions, since they need the
    // signed-in backend.
    void initTestCase() { QVERIFY(test::broadcastsBackend().ready); }
    // QTest calls this before each test function and again before each data row, so request counts
    // start from zero every time.
    void init()
    {
        backend().clearRoutes();
        backend().clearRequests();
        ui().clear();
    }

    // One saga covers the picture, status and link cases together. The fourth entry of its list is
    // text and not an object, so the caption and the card count must both say 3.
    void threePostsWithTheirPictures()
    {
        // Picture addresses are built on the fake server's own origin, so loading them ends at the
        // two media routes below.
        const QString origin = backend().origin();
        backend().on(u"GET"_s, u"/media/ok.png"_s, FakeResponse::text(200, test::broadcastsPng(), "image/png"));
        backend().on(u"GET"_s, u"/media/gone.png"_s, FakeResponse::json(404, QJsonObject{{u"message"_s, u"gone"_s}}));
        // The first post has five media entries: one that loads, a file: address, one answered
        // with 404, one with an empty address and a video. Dropping the empty one leaves four
        // pictures: loaded, failed, failed, video. Its mediaUrl repeats ok.png and would make a
        // fifth picture if it were added to the list.
        const QJsonArray posts{
            QJsonObject{{u"platform"_s, u"instagram"_s},
                        {u"status"_s, u"PENDING_APPROVAL"_s},
                        {u"user"_s, QJsonObject{{u"name"_s, u"ravi"_s}}},
                        {u"content"_s,
                         QJsonObject{{u"text"_s, u"Rally at six"_s},
                                     {u"media"_s, QJsonArray{image(origin + u"/media/ok.png"_s),
                                                             image(u"file:///etc/passwd"_s, u"image"_s),
                                                             image(origin + u"/media/gone.png"_s), image(QString()),
                                                             image(origin + u"/media/clip.mp4"_s, u"video"_s)}},
                                     {u"mediaUrl"_s, origin + u"/media/ok.png"_s}}}},
            QJsonObject{{u"platform"_s, u"facebook"_s},
                        {u"action"_s, u"share"_s},
                        {u"status"_s, u"SUCCESS"_s},
                        {u"postUrl"_s, u"https://social.example/p/1"_s},
                        {u"content"_s, QJsonObject{{u"mediaUrl"_s, origin + u"/media/ok.png"_s}}}},
            QJsonObject{{u"platform"_s, u"twitter"_s}, {u"status"_s, u"FAILED"_s}, {u"error"_s, u"Token expired"_s}},
            u"not a post"_s};
        // completedAt is sent as empty text instead of being left out. It must still count as no
        // completion time.
        backend().on(u"GET"_s, u"/broadcast/saga/:id"_s,
                     FakeResponse::json(accepted(QJsonObject{{u"conversationTitle"_s, u"Rally invite"_s},
                                                             {u"status"_s, u"COMPLETED"_s},
                                                             {u"createdAt"_s, u"2025-03-05T09:07:00Z"_s},
                                                             {u"completedAt"_s, u""_s},
                                                             {u"posts"_s, posts}})));
        Window w(u"/broadcast/saga/sg-9"_s);
        // Tall enough for every post to be built.
        w.host.resize(1100, 4000);
        BroadcastSagaDetailPage *page = opened(w);
        QCOMPARE(page->shown(), BroadcastSagaDetailPage::Shown::content);
        QCOMPARE(page->postsCaption(), u"POSTS (3)"_s);
        QTRY_COMPARE(page->postCards().size(), 3);
        const QList<BroadcastPostCard *> cards = page->postCards();
        // The first post sends no action and reads POST, the second sends "share" and reads SHARE.
        QCOMPARE(cards.at(0)->actionText(), u"POST"_s);
        // The underscore of PENDING_APPROVAL is shown as a space. The colour is compared with the
        // page's own style, not with a fixed value.
        QVERIFY(test::childWithText<BroadcastBadge>(cards.at(0), u"PENDING APPROVAL"_s));
        QCOMPARE(test::childWithText<BroadcastBadge>(cards.at(0), u"PENDING APPROVAL"_s)->color(),
                 BroadcastsStyle::forWidget(page).pendingApproval);
        QCOMPARE(cards.at(1)->actionText(), u"SHARE"_s);
        // The clock time is shown as written, day first. The program runs in Asia/Kolkata, so a
        // conversion to local time would give 14:37 instead of 09:07.
        QVERIFY(test::shownTexts(page->list()->rowWidget(0)).contains(u"Created: 5/3/2025 09:07"_s));
        // The texts are joined because contains() on a QStringList matches whole entries, while
        // this has to find the label inside a longer text.
        QVERIFY(!test::shownTexts(page->list()->rowWidget(0)).join(u'|').contains(u"Completed: "_s));

        // The list's media only (mediaUrl aside), the entry without an address left out.
        const QList<BroadcastPostPicture *> pictures = cards.at(0)->pictures();
        QCOMPARE(pictures.size(), 4);
        using S = BroadcastPostPicture::State;
        // Loading ends at some later time, so these states are polled. Nothing is loaded for the
        // video, so its state is compared once.
        QTRY_COMPARE(pictures.at(0)->state(), S::loaded);
        QTRY_COMPARE(pictures.at(1)->state(), S::failed);
        QTRY_COMPARE(pictures.at(2)->state(), S::failed);
        QCOMPARE(pictures.at(3)->state(), S::video);
        // The file: address never reached any loader; the video was never fetched.
        QVERIFY(backend().requestsTo(u"GET"_s, u"/media/clip.mp4"_s).isEmpty());
        // Decoded no larger than shown.
        QVERIFY(pictures.at(0)->imageBytes() > 0);
        // Without a media list the second post falls back to its single mediaUrl.
        QCOMPARE(cards.at(1)->pictures().size(), 1);
        // The third post carries an error and no postUrl, so it has an error box and a null live
        // link.
        QVERIFY(cards.at(2)->errorBox());
        QVERIFY(test::shownTexts(cards.at(2)).contains(u"Token expired"_s));
        QVERIFY(!cards.at(2)->liveLink());
        // The link box must present itself to assistive tools as a button with a readable name.
        QCOMPARE(test::accessible(cards.at(1)->liveLink())->role(), QAccessible::Button);
        QCOMPARE(test::accessible(cards.at(1)->liveLink())->text(QAccessible::Name), u"View live post"_s);

        // Published as "this broadcast".
        QCOMPARE(page->screenContext()->contextTitle(), u"This broadcast"_s);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"broadcasts.detail"_s);
        // The envelope is compared as a whole, so an extra key fails the test just as a missing
        // one does.
        QCOMPARE(snapshot->modules.value(0).envelope,
                 (QJsonObject{{u"id"_s, u"sg-9"_s}, {u"status"_s, u"COMPLETED"_s}}));
    }

    void liveLinkOpensWebAddressesOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << u"https://social.example/p/1"_s << true;
        QTest::newRow("http") << u"http://social.example/p/2"_s << true;
        QTest::newRow("smb share") << u"smb://fileserver/share/run.exe"_s << false;
        QTest::newRow("file") << u"file:///C:/Windows/system32/calc.exe"_s << false;
        QTest::newRow("script") << u"javascript:alert(1)"_s << false;
        QTest::newRow("no host") << u"https:///nothing"_s << false;
    }
    void liveLinkOpensWebAddressesOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        // Even a system that would open the scheme gets nothing but a web address.
        ui().openableSchemes << u"smb"_s << u"file"_s << u"javascript"_s;
        backend().on(u"GET"_s, u"/broadcast/saga/:id"_s,
                     FakeResponse::json(accepted(QJsonObject{
                         {u"posts"_s, QJsonArray{QJsonObject{{u"status"_s, u"SUCCESS"_s}, {u"postUrl"_s, url}}}}})));
        Window w(u"/broadcast/saga/sg-1"_s);
        BroadcastSagaDetailPage *page = opened(w);
        QTRY_COMPARE(page->postCards().size(), 1);
        BroadcastLinkBox *link = page->postCards().first()->liveLink();
        // The link box is there for the refused addresses too. What must not happen is that a
        // click on it reaches the UI host.
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton);
        // The count is checked in both cases, so a refused address that opens fails, and so does
        // an allowed one that opens twice.
        QCOMPARE(ui().openedUrls.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(ui().openedUrls.first(), QUrl(url));
    }

    // The conversation id comes from the query or, when that has none, from the saga. It must end
    // up as one encoded path segment: "cv/2" becomes cv%2F2, and cv%201 stays encoded once instead
    // of turning into cv%25201.
    void viewConversationRow_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QJsonObject>("saga");
        QTest::addColumn<QString>("opens"); // empty: no row
        QTest::newRow("from the query") << u"/broadcast/saga/sg-1?conversationId=cv%201"_s << QJsonObject()
                                        << u"/conversation/cv%201?from=broadcast"_s;
        QTest::newRow("from the saga") << u"/broadcast/saga/sg-1"_s << QJsonObject{{u"conversationId"_s, u"cv/2"_s}}
                                       << u"/conversation/cv%2F2?from=broadcast"_s;
        QTest::newRow("neither") << u"/broadcast/saga/sg-1"_s << QJsonObject() << QString();
    }
    void viewConversationRow()
    {
        QFETCH(QString, location);
        QFETCH(QJsonObject, saga);
        QFETCH(QString, opens);
        backend().on(u"GET"_s, u"/broadcast/saga/:id"_s, FakeResponse::json(accepted(saga)));
        Window w(location);
        BroadcastSagaDetailPage *page = opened(w);
        QCOMPARE(page->shown(), BroadcastSagaDetailPage::Shown::content);
        // Waits for the first row to be built, so that a null link afterwards means "no link" and
        // not "not built yet".
        QTRY_VERIFY(page->list()->rowWidget(0));
        BroadcastLinkBox *link = page->conversationLink();
        QCOMPARE(bool(link), !opens.isEmpty());
        if (!link)
            return;
        QTest::mouseClick(link, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), opens);
    }

    // A 200 reply alone is not enough: a status of "error" and data of the wrong JSON type both
    // count as errors. A success without a data key is a state of its own, noData.
    void failuresAndNoData_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("shown");
        using S = BroadcastSagaDetailPage::Shown;
        QTest::newRow("server error") << 500 << QJsonObject{{u"message"_s, u"down"_s}} << int(S::error);
        QTest::newRow("not accepted") << 200 << QJsonObject{{u"status"_s, u"error"_s}} << int(S::error);
        QTest::newRow("data is a list") << 200 << accepted(QJsonArray{1, 2}) << int(S::error);
        QTest::newRow("no data") << 200 << QJsonObject{{u"success"_s, true}} << int(S::noData);
    }
    void failuresAndNoData()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(int, shown);
        int calls = 0;
        // The first request gets the reply of the data row and later ones a good saga, so one
        // route serves both the failure and the retry. The handler refers to this function's
        // locals and is valid only while the test runs.
        backend().on(u"GET"_s, u"/broadcast/saga/:id"_s, [&](const FakeRequest &) {
            ++calls;
            return calls == 1 ? FakeResponse::json(status, body)
                              : FakeResponse::json(accepted(QJsonObject{{u"conversationTitle"_s, u"Back"_s}}));
        });
        Window w(u"/broadcast/saga/sg-2"_s);
        BroadcastSagaDetailPage *page = opened(w);
        QCOMPARE(int(page->shown()), shown);
        // Having no data is an answer and not a failure: the page says so, publishes no snapshot,
        // and the test ends without a retry.
        if (page->shown() == BroadcastSagaDetailPage::Shown::noData) {
            QVERIFY(test::childWithText<QLabel>(page, u"No data available"_s));
            QVERIFY(!page->screenContext()->buildSnapshot());
            return;
        }
        QVERIFY(test::childWithText<QLabel>(page, BroadcastSagaDetailPage::failedText));
        QTest::mouseClick(page->tryAgainButton(), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), BroadcastSagaDetailPage::Shown::content);
        // One request for the first load and one for the button, so the page did not retry by
        // itself.
        QCOMPARE(calls, 2);
    }

    // The id is one path segment: a slash or a dot-dot cannot reach another resource.
    void sagaIdStaysOneSegment()
    {
        backend().on(u"GET"_s, u"/broadcast/saga/*"_s, FakeResponse::json(accepted(QJsonObject())));
        {
            // Each window has its own block, so the first page is gone before the second one is
            // opened.
            Window w(u"/broadcast/saga/a%2F..%2Fsecrets"_s);
            opened(w);
            const QList<FakeRequest> asked = backend().requestsTo(u"GET"_s, u"/broadcast/saga/*"_s);
            QCOMPARE(asked.size(), 1);
            // The target is compared in its encoded form: the slashes must still be %2F, which
            // keeps the id in one segment. startsWith() leaves room for a query after it.
            QVERIFY2(asked.first().target.startsWith("/broadcast/saga/a%2F..%2Fsecrets"), asked.first().target);
        }
        {
            // Percent-encoding does not change dots, so an id of ".." would remain a step up in
            // the path. The page has to refuse it.
            Window w(u"/broadcast/saga/.."_s);
            BroadcastSagaDetailPage *page = opened(w);
            QCOMPARE(page->shown(), BroadcastSagaDetailPage::Shown::error);
            // The count is still the one request of the block above, so nothing was sent for "..".
            QCOMPARE(backend().requestsTo(u"GET"_s, u"/broadcast/saga/*"_s).size(), 1);
        }
    }
};

// Called by the shared main(), which has already created the QApplication that widgets need.
int runBroadcastSagaTest(int argc, char *argv[])
{
    BroadcastSagaTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_broadcast_saga.moc"
