/*
 * Runs the activity page and an account's page in a routed window against a fake backend, and
 * checks which requests go out, what the page then shows and which toasts are queued. A page test
 * sets the backend's answers first and builds a Window afterwards, because opening a location
 * starts the page's requests. Window looks up the page, the post list, the tiles and the topmost
 * overlay afresh at each call, as reloads can replace them. The backend, the session and the toast
 * queue outlive a single test, so init() resets all three.
 */
#include "fake_backend.h"
#include "features/social/account_card.h"
#include "features/social/account_detail_page.h"
#include "features/social/comment_tile.h"
#include "features/social/post_card.h"
#include "features/social/profile_header.h"
#include "features/social/social_post_list.h"
#include "features/social/your_activity_page.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

FakeResponse data(const QJsonValue &value) { return FakeResponse::json(QJsonObject{{u"data"_s, value}}); }

// Replies nest as "comments" holding "data", and a reply has the same shape as a comment, so
// callers build it with this function too. With no replies the key is left out instead of holding
// an empty list.
QJsonObject fbComment(const QString &id, const QString &name, const QString &message, const QJsonArray &replies = {})
{
    QJsonObject c{{u"id"_s, id}, {u"message"_s, message}, {u"from"_s, QJsonObject{{u"name"_s, name}}}};
    if (!replies.isEmpty())
        c.insert(u"comments"_s, QJsonObject{{u"data"_s, replies}});
    return c;
}

// Comments sit two levels deep, {"data": {"data": [...]}}: the outer level comes from data(), the
// inner one is put around the list here. Posts have the outer level alone.
FakeResponse comments(const QJsonArray &list) { return data(QJsonObject{{u"data"_s, list}}); }

const QJsonArray kPosts{QJsonObject{{u"id"_s, u"post-a"_s}, {u"message"_s, u"Fresh bread"_s}, {u"like_count"_s, 3}},
                        QJsonObject{{u"id"_s, u"post-b"_s}, {u"message"_s, u"Coffee tasting"_s}}};

// The toasts queued, "variant|title|ms".
QStringList toasts()
{
    // One string for each toast lets a test check kind, wording and duration in a single compare,
    // for example "success|Reply sent|2000". A variant other than error is written as "success".
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << (item->variant == ToastVariant::error ? u"error|"_s : u"success|"_s) + item->title + u"|"_s +
                   QString::number(item->durationMs);
    return out;
}

// A window with a router over the activity page and an account's page.
struct Window {
    // The order of the two members counts: they are destroyed in reverse, so the router goes
    // first, while the window it was built on still stands.
    QWidget host;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location, QSize size = QSize(1280, 900))
    {
        host.resize(size);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The account page takes its platform and account id from the two path segments, so a test
        // picks both through the location: "/your-activity/facebook/p1" gives "facebook" and "p1".
        config.routes = {
            RouteDefinition::page(u"/your-activity"_s,
                                  [](const RouterState &) -> QWidget * { return new YourActivityPage; }),
            RouteDefinition::page(u"/your-activity/:platform/:platformUserId"_s,
                                  [](const RouterState &state) -> QWidget * {
                                      return new AccountDetailPage(state.pathParameter(u"platform"_s),
                                                                   state.pathParameter(u"platformUserId"_s));
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    template <typename Page>
    Page *page() const
    {
        // The wanted page may be the router's current widget or sit somewhere inside it, so both
        // are tried. The result is null while no page of that type is up.
        QWidget *current = router->currentPage();
        if (auto *p = qobject_cast<Page *>(current))
            return p;
        return current ? current->findChild<Page *>() : nullptr;
    }
    AccountDetailPage *detail() const { return page<AccountDetailPage>(); }
    SocialPostList *list() const { return detail() ? detail()->postList() : nullptr; }
    OverlayEntry *top() const
    {
        OverlayHost *overlay = OverlayHost::of(&host);
        return overlay ? overlay->topEntry() : nullptr;
    }
    // Taps the card of the post `index`, in its padding.
    void tapPost(int index) const
    {
        PostCard *card = list()->cards().at(index);
        // One space4 in from the top right corner lies in the card's padding, so the press reaches
        // the card itself and not a button in the comments of an open post. The same tap therefore
        // opens and closes.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - AppTheme::space4, AppTheme::space4));
    }
    // commentTileIds() and commentTiles() are read as parallel lists: the index of the id is the
    // index of its tile. Null for an unknown id and for a tile not yet visible, so callers wait
    // for a result before they press anything in it.
    CommentTile *tile(const QString &commentId) const
    {
        // Only a tile on screen: a rebuilt section shows on the next turn of the event loop, and a
        // press on a button not laid out yet falls through to the post card and closes the post.
        const int at = list()->commentTileIds().indexOf(commentId);
        CommentTile *found = at < 0 ? nullptr : list()->commentTiles().at(at);
        return found && found->isVisible() ? found : nullptr;
    }
};

} // namespace

class AccountDetailTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    QList<FakeRequest> sent(const QString &method, const QString &path) const
    {
        return m_backend.requestsTo(method, path);
    }
    // Answers the profile and the posts of a page that loads without trouble. Comments are left
    // out, so a test that looks at them adds its own answer.
    void serveFacebook()
    {
        m_backend.on(u"GET"_s, u"/facebook/get-user-profile"_s,
                     data(QJsonObject{{u"name"_s, u"Shop"_s}, {u"followers_count"_s, 1500}, {u"fan_count"_s, 12}}));
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, data(kPosts));
    }
    // Waits for the served answers of `path` to reach `count`, then lets the client read them.
    bool waitServed(const QString &path, int count, const int &served)
    {
        Q_UNUSED(path);
        // served is a reference because the caller's slot counts it up while this waits in the
        // event loop; a copy would never change. The result is false if the count is not reached
        // in time.
        if (!QTest::qWaitFor([&] { return served >= count; }))
            return false;
        return settleNetwork(m_backend);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        // "u1" is the "userId" that moderationWalk() expects in the body of the hide request.
        // Setting it before each test keeps one test from depending on the session another left.
        SessionContext session;
        session.userId = u"u1"_s;
        AuthService::instance().setSessionContextForTesting(session);
    }

    // ---- every post, whatever its source, in one shape ----

    void normalizes_data()
    {
        // In the expected text "-" marks a field with no value at all. An empty string would leave
        // nothing between the bars, so the rows with empty texts also prove that these turn into
        // no value.
        QTest::addColumn<QVariant>("item"); // a JSON value, or "fb:"/"ig:" + a record's JSON
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected"); // id|text|image|video|isVideo|likes|comments|shares|time|metrics

        const auto row = [](const char *name, const QString &json, int position, const QString &expected) {
            QTest::newRow(name) << QVariant(json) << position << expected;
        };
        // The empty "full_picture" counts as no image and does not come out as an empty address.
        row("facebook record",
            uR"(fb:{"id":"f1","message":"Hi","full_picture":"","videoUrl":"https://v/1.mp4", "like_count":2,"comment_count":1,"share_count":4,"created_time":"2026-05-01T10:00:00Z"})"_s,
            0, u"f1|Hi|-|https://v/1.mp4|video|2|1|4|2026-05-01T10:00:00Z|-"_s);
        row("facebook, empty message", uR"(fb:{"id":"f2","message":""})"_s, 0, u"f2|-|-|-|still|0|0|0|-|-"_s);
        // For a reel, "media_url" is the video and the thumbnail is the image; for the type
        // "IMAGE" in the next row the same key gives the image and there is no video.
        row("instagram reel with a thumbnail",
            uR"(ig:{"id":"m1","caption":"Reel","media_type":"REEL","media_url":"https://v/r.mp4", "thumbnail_url":"https://i/t.png","like_count":5,"comments_count":2})"_s,
            0, u"m1|Reel|https://i/t.png|https://v/r.mp4|video|5|2|0|-|-"_s);
        row("instagram image", uR"(ig:{"id":"m2","media_type":"IMAGE","media_url":"https://i/p.png"})"_s, 0,
            u"m2|-|https://i/p.png|-|still|0|0|0|-|-"_s);
        // Without an id the position supplies one: an object at position 2 becomes "scraped_2",
        // and the bare 42 at position 0 in the next row becomes "unknown_0".
        row("map without id", uR"({"text":"Scraped","likes":7})"_s, 2, u"scraped_2|Scraped|-|-|still|7|0|0|-|-"_s);
        row("not a map", u"42"_s, 0, u"unknown_0|-|-|-|still|0|0|0|-|-"_s);
        // Whole JSON numbers are kept and other forms are not: 3 stays 3, while the text "12" and
        // the fraction 1.5 both end as 0.
        row("counts as text count 0", uR"({"id":"s1","likeCount":"12","comments":3,"shares":1.5})"_s, 0,
            u"s1|-|-|-|still|0|3|0|-|-"_s);
        // The key "text" decides because it is present, even though it is empty: the search stops
        // before "caption", and the empty text then counts as none.
        row("empty text wins over the caption", uR"({"id":"s2","text":"","caption":"Later"})"_s, 0,
            u"s2|-|-|-|still|0|0|0|-|-"_s);
        // Read as seconds, 1767225600 is midnight UTC on 1 January 2026; read as milliseconds it
        // would fall in January 1970.
        row("whole-number time is seconds", uR"({"id":"s3","timestamp":1767225600,"displayUrl":"https://i/d.png"})"_s,
            0, u"s3|-|https://i/d.png|-|still|0|0|0|2026-01-01T00:00:00Z|-"_s);
        // A time that is present but cannot be parsed leaves the post without one; the good
        // "created_time" after it is not used in its place.
        row("unparsed time stops the search",
            uR"({"id":"s4","timestamp":"soon","created_time":"2026-01-01T00:00:00Z"})"_s, 0,
            u"s4|-|-|-|still|0|0|0|-|-"_s);
        // Metrics go by another rule than times: a value that is not an object is passed over, so
        // the 7 gives way to "statistics". "postType" alone marks the video here, as no video
        // address is given.
        row("metrics not a map: statistics",
            uR"({"id":"s5","public_metrics":7,"statistics":{"plays":9},"postType":"video"})"_s, 0,
            u"s5|-|-|-|video|0|0|0|-|plays"_s);
        row("public metrics", uR"({"id":"s6","publicMetrics":{"views":3},"videoUrl":"https://v/s.mp4"})"_s, 0,
            u"s6|-|-|https://v/s.mp4|video|0|0|0|-|views"_s);
    }
    void normalizes()
    {
        QFETCH(QVariant, item);
        QFETCH(int, position);
        QFETCH(QString, expected);
        const QString text = item.toString();
        const auto json = [](const QString &s) { return QJsonDocument::fromJson(s.toUtf8()).object(); };
        // QJsonDocument parses an object or an array at the top but no bare value, so text such as
        // 42 is wrapped in brackets below and taken out again as the first element.
        SocialPostItem source = QJsonValue();
        if (text.startsWith(u"fb:"_s))
            source = FacebookPost::fromJson(json(text.mid(3)));
        else if (text.startsWith(u"ig:"_s))
            source = InstagramPost::fromJson(json(text.mid(3)));
        else
            source = QJsonDocument::fromJson(u"["_s.append(text).append(u"]"_s).toUtf8()).array().first();
        const NormalizedPost n = SocialPostList::normalizePost(source, position);
        const auto opt = [](const std::optional<QString> &s) { return s ? *s : u"-"_s; };
        // The time is turned to UTC before it is printed, so the rows hold whatever time zone the
        // machine is set to.
        const QStringList got{n.id,
                              opt(n.text),
                              opt(n.imageUrl),
                              opt(n.videoUrl),
                              n.isVideo ? u"video"_s : u"still"_s,
                              QString::number(n.likeCount),
                              QString::number(n.commentCount),
                              QString::number(n.shareCount),
                              n.timestamp ? n.timestamp->toUTC().toString(Qt::ISODate) : u"-"_s,
                              n.metrics ? n.metrics->keys().join(u","_s) : u"-"_s};
        QCOMPARE(got.join(u"|"_s), expected);
    }

    // ---- the page ----

    // From the activity page to a Page, its comments, a hide and a reply.
    void moderationWalk()
    {
        m_backend.on(u"GET"_s, u"/sm-accounts*"_s,
                     data(QJsonObject{{u"accounts"_s, QJsonArray{QJsonObject{{u"id"_s, u"a1"_s},
                                                                             {u"platform"_s, u"FACEBOOK"_s},
                                                                             {u"platformUserId"_s, u"p1"_s},
                                                                             {u"displayName"_s, u"Shop"_s}}}}}));
        serveFacebook();
        // This answer stays the same through the whole test, whatever is hidden or sent, so the
        // reply that shows up later has to be added by the page itself.
        m_backend.on(
            u"GET"_s, u"/facebook/get-comments"_s,
            comments({fbComment(u"c1"_s, u"Ann"_s, u"Lovely"_s, {fbComment(u"r1"_s, u"Shop"_s, u"Thank you Ann"_s)}),
                      fbComment(u"c2"_s, u"Bo"_s, u"Open Sunday?"_s)}));
        m_backend.on(u"POST"_s, u"/facebook/hide-comment"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        m_backend.on(u"POST"_s, u"/facebook/reply-to-comment"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));

        Window w(u"/your-activity"_s);
        QTRY_VERIFY(w.page<YourActivityPage>() && w.page<YourActivityPage>()->cards().size() == 1);
        QCOMPARE(w.page<YourActivityPage>()->subtitleText()->text(), u"1 connected accounts"_s);
        QTest::mouseClick(w.page<YourActivityPage>()->cards().first(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/your-activity/facebook/p1"_s);
        QTRY_VERIFY(w.detail() && w.detail()->header());
        QCOMPARE(w.detail()->header()->name(), u"Shop"_s);
        const FakeRequest profile = sent(u"GET"_s, u"/facebook/get-user-profile"_s).first();
        QCOMPARE(profile.queryValue(u"pageId"_s), u"p1"_s);
        QCOMPARE(sent(u"GET"_s, u"/facebook/get-user-posts"_s).first().queryValue(u"pageId"_s), u"p1"_s);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::posts);
        QVERIFY(shownTexts(w.list()).contains(u"Recent Posts"_s));

        w.tapPost(0);
        // The tiles form one flat list in which a reply comes right after its comment: r1 belongs
        // to c1 and so stands before c2.
        QTRY_COMPARE(w.list()->commentTileIds(), (QStringList{u"c1"_s, u"r1"_s, u"c2"_s}));
        QCOMPARE(sent(u"GET"_s, u"/facebook/get-comments"_s).first().queryValue(u"postId"_s), u"post-a"_s);
        QVERIFY(w.list()->cards().at(0)->isExpanded());
        QTRY_VERIFY(w.tile(u"r1"_s));
        QVERIFY(!w.tile(u"r1"_s)->replyButton()); // no replies to a reply

        QTest::mouseClick(w.tile(u"c1"_s)->hideButton(), Qt::LeftButton);
        QTRY_COMPARE(sent(u"POST"_s, u"/facebook/hide-comment"_s).size(), 1);
        // The whole body is compared, so an extra field fails the test just as a missing one does.
        QCOMPARE(QJsonDocument::fromJson(sent(u"POST"_s, u"/facebook/hide-comment"_s).first().body).object(),
                 (QJsonObject{
                     {u"userId"_s, u"u1"_s}, {u"pageId"_s, u"p1"_s}, {u"commentId"_s, u"c1"_s}, {u"hidden"_s, true}}));
        QTRY_VERIFY(toasts().contains(u"success|Comment hidden|2000"_s));
        // A hide loads the comments anew, and the tiles may be replaced with them. The tile for
        // the next step is looked up after that load has ended, as a pointer taken earlier could
        // point to a deleted widget.
        QTRY_COMPARE(sent(u"GET"_s, u"/facebook/get-comments"_s).size(), 2);
        QTRY_VERIFY(!w.list()->isLoadingComments() && w.tile(u"c1"_s));

        CommentTile *tile = w.tile(u"c1"_s);
        QTest::mouseClick(tile->replyButton(), Qt::LeftButton);
        QTest::keyClicks(tile->replyField(), u"Thanks!"_s);
        QTest::mouseClick(tile->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(toasts().contains(u"success|Reply sent|2000"_s));
        QCOMPARE(sent(u"POST"_s, u"/facebook/reply-to-comment"_s).first().jsonObject().value(u"message"_s),
                 QJsonValue(u"Thanks!"_s));
        QCOMPARE(w.list()->commentLines().last(), u"You: Thanks!"_s);
        // A comment reload still out shows its ring until it lands.
        QTRY_VERIFY(!w.list()->isLoadingComments() && !w.list()->commentTileIds().isEmpty());
        // The backend's answer holds c1, r1 and c2 and nothing else, so an id starting with
        // "reply_" belongs to the tile made for the reply just sent.
        QVERIFY(w.list()->commentTileIds().last().startsWith(u"reply_"_s));
        // The answered comment's box starts empty again.
        QTRY_VERIFY(w.tile(u"c1"_s));
        QVERIFY(w.tile(u"c1"_s)->replyField()->text().isEmpty());

        // Tapping the open post closes it.
        w.tapPost(0);
        QTRY_VERIFY(!w.list()->expandedPostId());
        QVERIFY(w.list()->commentTiles().isEmpty());
    }

    // "Delete" asks first; cancel sends nothing, a deleted reply leaves its comment too.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("toast");
        const QStringList all{u"c1"_s, u"r1"_s, u"c2"_s};
        // The 200 in this row is never sent, as no delete request goes out. The empty toast text
        // is what tells the test below to expect silence.
        QTest::newRow("cancel") << u"c1"_s << u"Cancel"_s << 200 << all << QString();
        // The backend goes on answering with all three comments, so c1 and its reply r1 disappear
        // only because the page takes them out itself. Deleting r1 in the next row leaves c1 in
        // place.
        QTest::newRow("deleted") << u"c1"_s << u"Delete"_s << 200 << QStringList{u"c2"_s}
                                 << u"success|Comment deleted|2000"_s;
        QTest::newRow("a reply deleted") << u"r1"_s << u"Delete"_s << 200 << QStringList{u"c1"_s, u"c2"_s}
                                         << u"success|Comment deleted|2000"_s;
        QTest::newRow("refused") << u"c2"_s << u"Delete"_s << 500 << all << u"error|Failed to delete comment|3000"_s;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, comment);
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QStringList, after);
        QFETCH(QString, toast);
        serveFacebook();
        m_backend.on(
            u"GET"_s, u"/facebook/get-comments"_s,
            comments({fbComment(u"c1"_s, u"Ann"_s, u"Lovely"_s, {fbComment(u"r1"_s, u"Shop"_s, u"Thank you Ann"_s)}),
                      fbComment(u"c2"_s, u"Bo"_s, u"Open Sunday?"_s)}));
        m_backend.on(u"POST"_s, u"/facebook/delete-comment"_s,
                     FakeResponse::json(status, QJsonObject{{u"message"_s, u"No"_s}}));
        Window w(u"/your-activity/facebook/p1"_s);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::posts);
        w.tapPost(0);
        QTRY_COMPARE(w.list()->commentTileIds().size(), 3);
        QTRY_VERIFY(w.tile(comment));

        QTest::mouseClick(w.tile(comment)->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(w.top());
        QVERIFY(shownTexts(w.top()).join(u"\n"_s).contains(u"Delete comment?"_s));
        // The button is searched for in the topmost overlay and not in the window, so the tile's
        // own delete button cannot be taken for the dialog's.
        QAbstractButton *choice = childWithText(w.top(), answer);
        QVERIFY(choice);
        QTest::mouseClick(choice, Qt::LeftButton);
        if (toast.isEmpty()) {
            QTRY_VERIFY(!w.top());
            // The absence of a delete request means something only after a late one has had time
            // to arrive, so settling comes before the check.
            QVERIFY(settleNetwork(m_backend));
            QVERIFY(sent(u"POST"_s, u"/facebook/delete-comment"_s).isEmpty());
        } else {
            // The toast follows the backend's answer, so once it is there the request has been
            // recorded and first() has an entry to return.
            QTRY_VERIFY(toasts().contains(toast));
            QCOMPARE(sent(u"POST"_s, u"/facebook/delete-comment"_s).first().jsonObject().value(u"commentId"_s),
                     QJsonValue(comment));
        }
        QCOMPARE(w.list()->commentTileIds(), after);
    }

    // A refused reply says why; the box keeps the text for another try.
    void aFailedReplyKeepsTheText()
    {
        m_backend.on(u"GET"_s, u"/facebook/get-user-profile"_s, data(QJsonObject{{u"name"_s, u"Shop"_s}}));
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, data(kPosts));
        m_backend.on(u"GET"_s, u"/facebook/get-comments"_s, comments({fbComment(u"c1"_s, u"Ann"_s, u"Lovely"_s)}));
        m_backend.on(u"POST"_s, u"/facebook/reply-to-comment"_s,
                     FakeResponse::json(400, QJsonObject{{u"message"_s, u"Comment is closed"_s}}));
        Window w(u"/your-activity/facebook/p1"_s);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::posts);
        w.tapPost(1);
        QTRY_VERIFY(w.tile(u"c1"_s));
        // The one pointer serves to the end of the test: a refused reply must leave the tile
        // standing, as both isSending() and the typed text are read from it afterwards.
        CommentTile *tile = w.tile(u"c1"_s);
        QTest::mouseClick(tile->replyButton(), Qt::LeftButton);
        QTest::keyClicks(tile->replyField(), u"Thanks!"_s);
        QTest::mouseClick(tile->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(!tile->isSending());
        QCOMPARE(toasts().size(), 1);
        QCOMPARE(toasts().first(), u"error|Failed to send reply: Comment is closed|3000"_s);
        QCOMPARE(tile->replyField()->text(), u"Thanks!"_s);
        QCOMPARE(w.list()->commentTileIds(), QStringList{u"c1"_s});
    }

    // Comments of a post closed meanwhile never show, whenever they land; a failed read shows
    // "No comments" under the post still open.
    void lateCommentsOfAnotherPostAreDropped()
    {
        serveFacebook();
        int servedA = 0;
        // Answers are counted by path alone, so a served comments request adds to the count
        // whichever post it was for.
        connect(&m_backend, &FakeBackend::requestServed, this, [&](const QString &, const QString &path, int) {
            servedA += path == u"/facebook/get-comments"_s ? 1 : 0;
        });
        m_backend.on(u"GET"_s, u"/facebook/get-comments"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"postId"_s) == u"post-a"_s) {
                // The 300 ms hold the comments of post A back until post B has been opened. Post
                // B's own read gets the 500 below, so "No comments" has to come out of a failure.
                FakeResponse slow = comments({fbComment(u"ca"_s, u"Ann"_s, u"For A"_s)});
                slow.delayMs = 300;
                return slow;
            }
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Down"_s}});
        });
        Window w(u"/your-activity/facebook/p1"_s);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::posts);
        // Collects the tile ids at each change of the list, so that even a brief showing of "ca"
        // is caught; the check of the final state alone would miss it.
        QStringList seen;
        connect(w.list(), &SocialPostList::contentChanged, this, [&] { seen << w.list()->commentTileIds(); });
        w.tapPost(0);
        // The request for post A has to be out before B is tapped, or there would be no late
        // answer to drop.
        QTRY_COMPARE(sent(u"GET"_s, u"/facebook/get-comments"_s).size(), 1);
        w.tapPost(1);
        QTRY_VERIFY(w.list()->commentsSection() && shownTexts(w.list()->commentsSection()).contains(u"No comments"_s));
        // The read of post A ended with its post; B's answer is in.
        QVERIFY(waitServed(u"/facebook/get-comments"_s, 1, servedA));
        drainEvents();
        QCOMPARE(w.list()->expandedPostId(), std::optional<QString>(u"post-b"_s));
        QVERIFY(w.list()->commentTileIds().isEmpty());
        QVERIFY(!seen.contains(u"ca"_s));
        // The slot holds references to local variables, while the backend and this object live on,
        // so the connection has to end before the function returns.
        disconnect(&m_backend, &FakeBackend::requestServed, this, nullptr);
    }

    // A post opens by a click, by Enter or Space once focused, and by the accessible press.
    void aPostOpensByEveryMeans_data()
    {
        QTest::addColumn<QString>("means");
        QTest::newRow("click") << u"click"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("Space") << u"space"_s;
        QTest::newRow("press action") << u"press"_s;
    }
    void aPostOpensByEveryMeans()
    {
        QFETCH(QString, means);
        serveFacebook();
        Window w(u"/your-activity/facebook/p1"_s);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::posts);
        PostCard *card = w.list()->cards().at(0);
        // Read while the post is still closed: the card must offer the press action first and
        // announce that it can expand and is collapsed, whichever means then opens it.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(card);
        QVERIFY(face && face->actionInterface());
        QCOMPARE(face->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QVERIFY(face->state().expandable && face->state().collapsed);
        if (means == u"click"_s) {
            w.tapPost(0);
        } else if (means == u"press"_s) {
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            // Focus can arrive a moment after it is asked for, so the key is sent only once the
            // card has it.
            card->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(card->hasFocus());
            QTest::keyClick(card, means == u"enter"_s ? Qt::Key_Return : Qt::Key_Space);
        }
        QTRY_COMPARE(w.list()->expandedPostId(), std::optional<QString>(u"post-a"_s));
    }

    // A pull while the profile loads: the older answer, landing last, is dropped.
    void anOlderProfileAnswerIsDropped()
    {
        int calls = 0;
        int served = 0;
        connect(&m_backend, &FakeBackend::requestServed, this, [&](const QString &, const QString &path, int) {
            served += path == u"/facebook/get-user-profile"_s ? 1 : 0;
        });
        m_backend.on(u"GET"_s, u"/facebook/get-user-profile"_s, [&calls](const FakeRequest &) {
            // The first call answers "Old" after 300 ms and later ones "New" at once, so the
            // answers land in the reverse order of their requests. calls goes up while the name is
            // chosen, and the delay on the next line reads the new value.
            FakeResponse r = data(QJsonObject{{u"name"_s, ++calls == 1 ? u"Old"_s : u"New"_s}});
            r.delayMs = calls == 1 ? 300 : 0;
            return r;
        });
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, data(kPosts));
        Window w(u"/your-activity/facebook/p1"_s);
        // The first read has to be out before the pull, since the delayed answer goes to whichever
        // request comes first.
        QTRY_COMPARE(calls, 1);
        QScrollArea *scroll = w.detail()->scrollArea();
        const QPoint at = scroll->viewport()->rect().center();
        // The pull is made of four wheel events: 120 is one notch in Qt's units, and a positive y
        // scrolls upwards while the page already stands at its top.
        for (int i = 0; i < 4; ++i) {
            QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &wheel);
        }
        QTRY_COMPARE(calls, 2);
        QTRY_VERIFY(w.detail()->header());
        QCOMPARE(w.detail()->header()->name(), u"New"_s);
        // Two served answers mean that "Old" has come in as well. Only then does the second look
        // at the name prove that it was dropped; the first look could pass with "Old" still on its
        // way.
        QVERIFY(waitServed(u"/facebook/get-user-profile"_s, 2, served));
        drainEvents();
        QCOMPARE(w.detail()->header()->name(), u"New"_s);
        disconnect(&m_backend, &FakeBackend::requestServed, this, nullptr);
    }

    // Only Facebook and Instagram have a page; any other platform sends nothing.
    void otherPlatformsShowThePlaceholder_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::newRow("youtube") << u"/your-activity/youtube/123"_s << u"YouTube details"_s
                                 << u"assets/icons/youtube.svg"_s;
        QTest::newRow("unknown, as given")
            << u"/your-activity/tiktok/9"_s << u"tiktok details"_s << u"assets/icons/activity.svg"_s;
    }
    void otherPlatformsShowThePlaceholder()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        Window w(location);
        QTRY_VERIFY(w.detail());
        QVERIFY(!w.detail()->isSupported());
        QCOMPARE(w.detail()->inputs().title + u" details"_s, title);
        const QStringList texts = shownTexts(w.detail());
        QVERIFY(texts.contains(title));
        QVERIFY(texts.contains(u"Detail view coming soon"_s));
        QCOMPARE(w.detail()->findChild<AssetIcon *>(u"accountPlaceholderIcon"_s)->asset(), icon);
        QVERIFY(settleNetwork(m_backend));
        // Every recorded request has to go to probePath, so a request to a service for one of
        // these platforms fails the test and is named in the message.
        for (const FakeRequest &r : m_backend.requests())
            QVERIFY2(r.path == FakeBackend::probePath, qPrintable(r.path));
    }

    // The header's name and stats as each network gives them.
    void headers_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("stats");
        // Counts are shortened from the thousands on: 999 stays as it is, 1500 becomes "1.5K" and
        // 1000000 becomes "1.0M". A missing count reads 0, and a missing or empty name falls back
        // to a fixed text for the network, unless Instagram gives a username.
        QTest::newRow("facebook, upper case, no name")
            << u"FACEBOOK"_s << QByteArray(R"({"data":{"name":"","followers_count":1500}})") << u"Facebook Page"_s
            << QStringList{u"Followers: 1.5K"_s, u"Fans: 0"_s};
        QTest::newRow("instagram, no name or username")
            << u"instagram"_s << QByteArray(R"({"data":[{"followers_count":999,"media_count":1000000}]})")
            << u"Instagram User"_s << QStringList{u"Followers: 999"_s, u"Following: 0"_s, u"Posts: 1.0M"_s};
        QTest::newRow("instagram username")
            << u"instagram"_s << QByteArray(R"({"data":[{"username":"acme"}]})") << u"acme"_s
            << QStringList{u"Followers: 0"_s, u"Following: 0"_s, u"Posts: 0"_s};
    }
    void headers()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, profile);
        QFETCH(QString, name);
        QFETCH(QStringList, stats);
        // Both networks' addresses serve the same body, and the platform in the location decides
        // which one is asked. The bytes go out as written because "data" is an object for Facebook
        // but a list for Instagram.
        m_backend.on(u"GET"_s, u"/facebook/get-user-profile"_s, FakeResponse::text(200, profile, "application/json"));
        m_backend.on(u"POST"_s, u"/instagram/profiles"_s, FakeResponse::text(200, profile, "application/json"));
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, data(QJsonArray{}));
        m_backend.on(u"POST"_s, u"/instagram/media"_s, data(QJsonObject{{u"data"_s, QJsonArray{}}}));
        Window w(u"/your-activity/"_s + platform + u"/acc-1"_s);
        QTRY_VERIFY(w.detail() && w.detail()->header());
        ProfileHeader *header = w.detail()->header();
        QCOMPARE(header->name(), name);
        QStringList names;
        // The accessible name holds label and number together, so one compare checks both along
        // with the order of the stats.
        for (QWidget *stat : header->statViews())
            names << accessible(stat)->text(QAccessible::Name);
        QCOMPARE(names, stats);
        // The letter follows the name as shown: "acme" gives "A", and a fallback such as "Facebook
        // Page" gives "F".
        QCOMPARE(header->avatarLetter()->text(), name.left(1).toUpper());
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::empty);
        QVERIFY(childWithText<ElegantSurfaceLabel>(w.list(), u"No posts yet"_s));
    }

    // Each half fails on its own and its "Retry" loads only that half again.
    void eachHalfFailsAlone_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        // 100 characters are the longest message still shown after the colon. At 101 the whole
        // message is left out and not shortened, so the text ends at "Could not load profile".
        QTest::newRow("100 characters") << 100 << false;
        QTest::newRow("101 characters") << 101 << true;
    }
    void eachHalfFailsAlone()
    {
        QFETCH(int, length);
        QFETCH(bool, cut);
        const QString message(length, u'x');
        m_backend.on(u"GET"_s, u"/facebook/get-user-profile"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, message}}));
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"Down"_s}}));
        Window w(u"/your-activity/facebook/p1"_s);
        QTRY_COMPARE(w.detail()->profileShown(), AccountDetailPage::ProfileShown::error);
        const QString shown = w.detail()->findChild<ElidedText *>(u"profileErrorText"_s)->text();
        QCOMPARE(shown, cut ? u"Could not load profile"_s : u"Could not load profile: "_s + message);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::error);
        QVERIFY(shownTexts(w.list()).contains(u"Could not load posts"_s));

        // The answers are replaced under the open page while the request log goes on, so the
        // counts below include the failed first reads.
        m_backend.clearRoutes();
        serveFacebook();
        QTest::mouseClick(w.detail()->profileRetryButton(), Qt::LeftButton);
        QTRY_VERIFY(w.detail()->header());
        // Still the one failed read of the posts: the profile's "Retry" must leave the other half
        // alone, error and all.
        QCOMPARE(sent(u"GET"_s, u"/facebook/get-user-posts"_s).size(), 1);
        QCOMPARE(w.list()->shown(), SocialPostList::Shown::error);
        QTest::mouseClick(w.list()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(w.list()->shown(), SocialPostList::Shown::posts);
        // One failed read and one retry make 2; retrying the posts must not have added a third.
        QCOMPARE(sent(u"GET"_s, u"/facebook/get-user-profile"_s).size(), 2);
        QCOMPARE(w.list()->cards().size(), 2);
    }
};

// Supplies main() for a test program separate from the sidebar's, so the two share no state at run
// time.
QTEST_MAIN(AccountDetailTest)
#include "tst_account_detail.moc"
