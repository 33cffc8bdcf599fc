/*
 * Opens the insights sheet of a social post in a real window, against a fake backend that serves a
 * fixture, and reads back its tiles, title and state. Most widget tests go the same way: build an
 * input, open the sheet, wait for the answer or the slide to end, then compare texts or geometry.
 * The parser and the metric naming are called directly, from tables of input and expected text.
 * Backend and signed-in session are shared by the whole class, while the request log is emptied
 * before each run, so call counts hold for a single row.
 */
#include "debug_lines.h"
#include "fake_backend.h"
#include "features/social/post_insights_frame.h"
#include "features/social/post_insights_sheet.h"
#include "kit/glyph_button.h"
#include "models/post_insights.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "social_routes.h"
#include "test_env.h"
#include "test_events.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// "Name=value" of each metric, in order.
QString written(const PostInsightMetrics &metrics)
{
    // The order of the metrics goes into the text, so one string comparison checks names, values
    // and order together. An empty list gives an empty string, which equals the QString() of the
    // rows that expect no metric.
    QStringList out;
    for (const PostInsightMetric &m : metrics)
        out << m.name + u'=' + QString::number(m.value);
    return out.join(u';');
}

// A tile's accessible name holds label and shortened value, as in "Likes: 1.5K", so comparing the
// names also covers the number format and the order of the tiles. No tiles give an empty string.
QString namesOf(const QList<QWidget *> &tiles)
{
    QStringList out;
    for (const QWidget *tile : tiles)
        out << tile->accessibleName();
    return out.join(u'|');
}

// The order matters: sourceAndContent_data() picks its expected call by index, 0 for Facebook, 1
// for Instagram and 2 for LinkedIn. insightCalls() adds up over the whole list.
const QStringList kInsightCalls{u"/facebook/get-post-insights"_s, u"/instagram/get-post-insights"_s,
                                u"/linkedin/post-analytics"_s};

// A window with its overlay, in which the sheet opens.
struct Window {
    QWidget host;

    // The default width of 1000 lies above the 840 at which the sheet becomes a side panel, so
    // tests that need the bottom sheet pass a narrower size.
    explicit Window(QSize size = QSize(1000, 800))
    {
        host.resize(size);
        OverlayHost::install(&host);
        host.show();
    }
    // Gives null without an overlay, and also when the top entry is missing or is another kind of
    // widget. Tests rely on that to see that the sheet has gone.
    PostInsightsFrame *frame() const
    {
        OverlayHost *overlay = OverlayHost::of(&host);
        return overlay ? qobject_cast<PostInsightsFrame *>(overlay->topEntry()) : nullptr;
    }
    // The frame is looked up right after show(), with no event loop in between, so the sheet must
    // be on the overlay by the time show() returns. Callers check the result for null before using
    // it.
    PostInsightsSheet *open(PostInsightsInput input)
    {
        PostInsightsSheet::show(&host, std::move(input));
        return frame() ? frame()->sheet() : nullptr;
    }
};

// The counts 48, 3 and 5 are what the tests expect as "Likes: 48|Comments: 3|Shares: 5"; changing
// them here breaks those comparisons. Without an account and metrics the sheet has nothing but
// these counts to show.
PostInsightsInput input(const QString &platform, std::optional<QString> account, const QString &post,
                        std::optional<QJsonObject> metrics = std::nullopt)
{
    PostInsightsInput in;
    in.platform = platform;
    in.platformUserId = std::move(account);
    in.postId = post;
    in.postText = u"Fresh sourdough is out of the oven."_s;
    in.metrics = std::move(metrics);
    in.likeCount = 48;
    in.commentCount = 3;
    in.shareCount = 5;
    return in;
}

// Delivers the event at once, so the caller sees its effect on the next line. The global position
// is worked out from where the target stands at that moment: once a drag has moved the panel, the
// same local point maps to another global one.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local)
{
    // On release the button is already up, so it is named as the cause of the event but no longer
    // among the held ones. Press and move carry it as held, without which a move would be no drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class PostInsightsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Adds up the requests to all three insights paths, so a call sent to the wrong network counts
    // too and not just the expected one.
    int insightCalls() const
    {
        int n = 0;
        for (const QString &path : kInsightCalls)
            n += int(m_backend.requestsTo(u"*"_s, path).size());
        return n;
    }

private Q_SLOTS:
    // A failed check here keeps the test functions from running, since they need both the session
    // and the fixture's routes. The loader's own error text becomes the failure message.
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        QString error;
        const std::optional<SocialFixture> fixture =
            SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
    }
    // Runs before each data row as well as each plain test. The routes stay, as they are installed
    // once; without emptying the log, insightCalls() would also count the requests of earlier
    // rows.
    void init() { m_backend.clearRequests(); }

    // ---- where the insights come from, and what the sheet shows of them ----

    void sourceAndContent_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("account"); // empty: none
        QTest::addColumn<QString>("post");
        QTest::addColumn<QByteArray>("metrics"); // empty: none
        QTest::addColumn<QString>("call");       // the insights call sent; empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tiles");
        const QByteArray tweet =
            R"({"retweet_count":5,"reply_count":2,"like_count":10,"quote_count":0,"impression_count":1234,"bookmark_count":1})";
        // An object's figures come in the order its keys sort (a JSON object keeps no other).
        QTest::newRow("local metrics, no fetch even with an account")
            << u"twitter"_s << u"x-shop"_s << u"t1"_s << tweet << QString() << u"Public Metrics"_s
            << u"Bookmarks: 1|Impressions: 1.2K|Likes: 10|Replies: 2|Retweets: 5"_s;
        // The platform is written in upper case here, in lower or mixed case in other rows, so the
        // choice of network must not depend on case. Tiles keep the order of the answer's list,
        // unlike the flat forms, which come sorted by key.
        QTest::newRow("facebook account: the list form")
            << u"FACEBOOK"_s << u"p1"_s << u"p1_post1"_s << QByteArray() << kInsightCalls.at(0) << u"Performance"_s
            << u"Views: 2.3K|Reach: 2.0K|Clicks: 37|Reactions: 48|Engaged Users: 141"_s;
        QTest::newRow("facebook video: watch time in seconds, a zero dropped")
            << u"facebook"_s << u"p1"_s << u"p1_post3"_s << QByteArray() << kInsightCalls.at(0) << u"Performance"_s
            << u"Views: 980|Video Views: 512|Unique Viewers: 430|Avg Watch Time: 13s|Reactions: 22"_s;
        QTest::newRow("instagram account: flat under insights")
            << u"Instagram"_s << u"ig1"_s << u"ig1_m3"_s << QByteArray() << kInsightCalls.at(1) << u"Performance"_s
            << u"Impressions: 1.7K|Likes: 97|Reach: 1.5K|Saves: 14|Shares: 3"_s;
        QTest::newRow("linkedin account: flat") << u"linkedin"_s << u"li-shop"_s << u"urn:li:share:7001"_s
                                                << QByteArray() << kInsightCalls.at(2) << u"Performance"_s
                                                << u"Clicks: 24|Comments: 4|Impressions: 860|Reach: 702|"
                                                   u"Reactions: 31|Reshares: 2"_s;
        // An account alone does not lead to a call: for this network the figures would have to
        // come with the input. Without them there is neither a title nor a tile.
        QTest::newRow("x with an account: nothing to fetch")
            << u"TWITTER"_s << u"x-shop"_s << u"t2"_s << QByteArray() << QString() << QString() << QString();
        QTest::newRow("neither metrics nor account: the counts alone")
            << u"facebook"_s << QString() << u"pub_fb1"_s << QByteArray() << QString() << QString() << QString();
        // The text "{}" is not an empty byte array, so the sheet gets an object without members
        // rather than no object. Both must end the same way, with no title.
        QTest::newRow("empty local metrics count as none")
            << u"youtube"_s << QString() << u"v1"_s << QByteArray("{}") << QString() << QString() << QString();
        // Differs from the row above in that the object has members: it counts as local metrics
        // and gets the title, but texts such as "120" are not read as numbers. A title without
        // tiles is the no-data state.
        QTest::newRow("text counts give no metric")
            << u"youtube"_s << QString() << u"v2"_s << QByteArray(R"({"viewCount":"120","likeCount":"4"})") << QString()
            << u"Public Metrics"_s << QString();
    }
    void sourceAndContent()
    {
        QFETCH(QString, platform);
        QFETCH(QString, account);
        QFETCH(QString, post);
        QFETCH(QByteArray, metrics);
        QFETCH(QString, call);
        QFETCH(QString, title);
        QFETCH(QString, tiles);
        Window w;
        std::optional<QJsonObject> local;
        // An empty column means no metrics at all, which is kept apart from an object that is
        // there but empty.
        if (!metrics.isEmpty())
            local = QJsonDocument::fromJson(metrics).object();
        PostInsightsSheet *sheet =
            w.open(input(platform, account.isEmpty() ? std::nullopt : std::optional(account), post, local));
        QVERIFY(sheet);
        // Checked before any waiting: the counts come with the input and must stand there while
        // the insights are still loading.
        QCOMPARE(namesOf(sheet->engagementTiles()), u"Likes: 48|Comments: 3|Shares: 5"_s);
        // The loading state has to be there as soon as the sheet is open, before the event loop
        // runs, and only then does the test wait for it to end. Rows without a call must not pass
        // through it.
        if (!call.isEmpty()) {
            QCOMPARE(sheet->shown(), PostInsightsSheet::Shown::loading);
            QVERIFY(sheet->findChild<QWidget *>(u"postInsightsLoading"_s));
            QTRY_VERIFY(sheet->shown() != PostInsightsSheet::Shown::loading);
        }
        // Lets the network come to rest before counting. Otherwise a row that expects no call
        // could pass merely because an unwanted one had not yet reached the backend.
        QVERIFY(settleNetwork(m_backend));
        // One call in total and, below, one at the expected path together mean that no other
        // insights path was asked.
        QCOMPARE(insightCalls(), call.isEmpty() ? 0 : 1);
        if (!call.isEmpty())
            QCOMPARE(m_backend.requestsTo(u"*"_s, call).size(), 1);
        QVERIFY(!sheet->findChild<QWidget *>(u"postInsightsLoading"_s));
        QCOMPARE(sheet->metricsTitle(), title);
        QCOMPARE(namesOf(sheet->insightTiles()), tiles);
        // Derived from the two expected texts: "Public Metrics" with no tiles means no data, while
        // an empty title means there was no source to read and so no message either.
        const bool noData = !title.isEmpty() && tiles.isEmpty();
        QCOMPARE(sheet->shown() == PostInsightsSheet::Shown::noData, noData);
        QCOMPARE(bool(sheet->findChild<QWidget *>(u"postInsightsNoData"_s)), noData);
    }

    // A share count of 0 leaves two tiles; counts are written short.
    void engagementRow()
    {
        Window w;
        // Zero is treated differently by count: "Comments: 0" stays, the share tile goes. 1500 is
        // written as 1.5K, and an empty post text leaves out its widget instead of showing a blank
        // one.
        PostInsightsInput in = input(u"facebook"_s, std::nullopt, u"pub_fb2"_s);
        in.likeCount = 1500;
        in.commentCount = 0;
        in.shareCount = 0;
        in.postText = QString();
        PostInsightsSheet *sheet = w.open(in);
        QVERIFY(sheet);
        QCOMPARE(namesOf(sheet->engagementTiles()), u"Likes: 1.5K|Comments: 0"_s);
        QVERIFY(!sheet->findChild<QWidget *>(u"postInsightsText"_s));
        QCOMPARE(sheet->shown(), PostInsightsSheet::Shown::countsOnly);
    }

    // ---- the parse ----

    void facebookParse_data()
    {
        QTest::addColumn<QByteArray>("insights");
        QTest::addColumn<QString>("metrics");
        // Just the first element of "values" is read, so 7 is taken and 99 ignored.
        QTest::newRow("values[0].value") << QByteArray(R"({"data":[{"name":"post_clicks","values":[{"value":7},
                                                       {"value":99}]}]})")
                                         << u"Clicks=7"_s;
        // 3 and 2.9 cut to 2 make 5. The text "4" adds nothing; read as a number it would bring
        // the sum to 9.
        QTest::newRow("an object summed, members truncated")
            << QByteArray(R"({"data":[{"name":"post_reactions_by_type_total","values":[{"value":
                          {"like":3,"love":2.9,"wow":"4"}}]}]})")
            << u"Reactions=5"_s;
        QTest::newRow("an object summing to 0 dropped")
            << QByteArray(R"({"data":[{"name":"post_reactions_by_type_total","values":[{"value":{"like":0}}]}]})")
            << QString();
        // 12500 ms are 12.5 s and become 13, where rounding to the even neighbour would give 12.
        // Other metrics are cut instead of rounded, so 12.9 views become 12.
        QTest::newRow("watch time ms to s, halves away from zero")
            << QByteArray(R"({"data":[{"name":"total_video_avg_time_watched","values":[{"value":12500}]},
                          {"name":"total_video_views","values":[{"value":12.9}]}]})")
            << u"Avg Watch Time=13;Video Views=12"_s;
        // 400 ms round to 0 s, and a zero is dropped after the conversion, not just when it stands
        // in the answer.
        QTest::newRow("watch time under half a second dropped")
            << QByteArray(R"({"data":[{"name":"total_video_avg_time_watched","values":[{"value":400}]}]})")
            << QString();
        QTest::newRow("0.4 dropped") << QByteArray(R"({"data":[{"name":"post_clicks","values":[{"value":0.4}]}]})")
                                     << QString();
        // Each of the first five elements fails in its own way and is skipped alone: the parse
        // goes on and still finds "e", whose unknown key gets its name by a capital first letter.
        QTest::newRow("null, no values, a text or an element that is no object")
            << QByteArray(R"({"data":[{"name":"a","values":[{"value":null}]},{"name":"b","values":[]},
                          {"name":"c"},{"name":"d","values":[{"value":"5"}]},7,{"name":"e","values":[{"value":2}]}]})")
            << u"E=2"_s;
        // Both post_media_view and views are labelled "Views". The later 9 replaces the 5, but in
        // the slot the label took first, so it stays ahead of Clicks.
        QTest::newRow("one label twice: the first place, the later value")
            << QByteArray(R"({"data":[{"name":"post_media_view","values":[{"value":5}]},
                          {"name":"post_clicks","values":[{"value":1}]},{"name":"views","values":[{"value":9}]}]})")
            << u"Views=9;Clicks=1"_s;
        QTest::newRow("data not a list") << QByteArray(R"({"data":{"post_clicks":4}})") << QString();
        QTest::newRow("no data") << QByteArray(R"({"post_clicks":4})") << QString();
    }
    void facebookParse()
    {
        QFETCH(QByteArray, insights);
        QFETCH(QString, metrics);
        QCOMPARE(written(parsePostInsights(u"Facebook"_s, QJsonDocument::fromJson(insights).object())), metrics);
    }

    // One object runs through several networks. Of its members -1 and 0 are dropped, the text and
    // the null are skipped, 2.9 becomes 2, and 0.5 is kept as 0: here the check for more than zero
    // comes before the cut, whereas the Facebook parse drops a 0.4 that is cut to 0.
    void flatParse_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("insights");
        QTest::addColumn<QString>("metrics");
        const QByteArray flat = R"({"reach":-1,"saved":0,"views":2.9,"clicks":0.5,"reshares":"3","likes":null})";
        QTest::newRow("instagram under insights")
            << u"INSTAGRAM"_s << QByteArray(R"({"insights":)" + flat + "}") << u"Clicks=0;Views=2"_s;
        // The same members that give two metrics for LinkedIn give none here, because for
        // Instagram they must lie under "insights".
        QTest::newRow("instagram: the top level is not read") << u"instagram"_s << flat << QString();
        QTest::newRow("linkedin") << u"LinkedIn"_s << flat << u"Clicks=0;Views=2"_s;
        QTest::newRow("twitter") << u"twitter"_s << flat << u"Clicks=0;Views=2"_s;
        QTest::newRow("youtube") << u"YouTube"_s << flat << u"Clicks=0;Views=2"_s;
        QTest::newRow("another network") << u"tiktok"_s << flat << QString();
        QTest::newRow("instagram: insights not an object")
            << u"instagram"_s << QByteArray(R"({"insights":[1]})") << QString();
    }
    void flatParse()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, insights);
        QFETCH(QString, metrics);
        QCOMPARE(written(parsePostInsights(platform, QJsonDocument::fromJson(insights).object())), metrics);
    }

    // Fixed names come before the rules: post_total_media_view_unique is plain "Reach", although
    // its ending would otherwise add "(Unique)".
    void names_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("table") << u"post_total_media_view_unique"_s << u"Reach"_s;
        QTest::newRow("table, camel case") << u"membersReached"_s << u"Reach"_s;
        QTest::newRow("post_ removed") << u"post_engaged_users"_s << u"Engaged Users"_s;
        // "post_" is cut out of the middle and leaves "recount". That fixes the order of the
        // steps: were the "_count" ending removed first, "repost" would remain and the name would
        // be "Repost".
        QTest::newRow("post_ removed anywhere") << u"repost_count"_s << u"Recount"_s;
        QTest::newRow("total_video_ removed") << u"total_video_ad_break_earnings"_s << u"Ad Break Earnings"_s;
        // Two parts go here, the prefix and the "_count" ending, which leaves "replay".
        QTest::newRow("blue_reels_ removed") << u"blue_reels_replay_count"_s << u"Replay"_s;
        QTest::newRow("_unique") << u"post_impressions_unique"_s << u"Impressions (Unique)"_s;
        QTest::newRow("_by_type_total") << u"post_video_likes_by_type_total"_s << u"Video Likes Breakdown"_s;
        QTest::newRow("double underscore, one blank") << u"link__clicks"_s << u"Link Clicks"_s;
        // Words are split at underscores, not at capitals, so an unknown camel case key just gets
        // its first letter raised.
        QTest::newRow("unknown key") << u"shareRate"_s << u"ShareRate"_s;
    }
    void names()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QCOMPARE(formatPostMetricName(key), name);
    }

    // ---- failures and closing ----

    void aFailingCallSaysSo()
    {
        // Set up before the sheet opens, so that the line written when the call fails is not
        // missed.
        DebugLines lines(u"[PostInsights]"_s);
        Window w;
        PostInsightsSheet *sheet = w.open(input(u"facebook"_s, u"p1"_s, u"p1_post4"_s));
        QVERIFY(sheet);
        QTRY_COMPARE(sheet->shown(), PostInsightsSheet::Shown::error);
        auto *error = sheet->findChild<QWidget *>(u"postInsightsError"_s);
        QVERIFY(error && error->isVisible());
        QCOMPARE(sheet->errorText(), std::optional(u"Could not load insights"_s));
        // A failure takes the title with it but leaves the counts, which do not depend on the
        // call.
        QCOMPARE(sheet->metricsTitle(), QString());
        QCOMPARE(namesOf(sheet->engagementTiles()), u"Likes: 48|Comments: 3|Shares: 5"_s);
        QVERIFY(lines.has(u"[PostInsights] Fetch error: "_s));
    }

    // The sheet owns its request: closed during the call, the call ends with it, and its answer
    // arriving later touches nothing.
    void closingDuringTheCallEndsIt()
    {
        // The filter is wider than in the test above, because lines of two sources matter here:
        // the client's cancel line must come, and one from the sheet must not.
        DebugLines lines(u"["_s);
        // Held before the sheet opens, so the answer cannot arrive before the click on the close
        // button.
        const int hold = m_backend.holdBack(u"GET"_s, u"/facebook/get-post-insights"_s);
        Window w;
        QPointer<PostInsightsSheet> sheet = w.open(input(u"facebook"_s, u"p1"_s, u"p1_post1"_s));
        QVERIFY(sheet);
        // The request must have reached the backend before closing; otherwise the test might close
        // a sheet whose call had not gone out yet.
        QVERIFY(m_backend.waitForHeld(1));
        QPointer<PostInsightsFrame> frame = w.frame();
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QVERIFY(frame->isClosing());
        // Both pointers turn null when their widgets are destroyed, which happens some time after
        // closing starts. The answer is released after that, so it arrives with no sheet left to
        // take it.
        QTRY_VERIFY(!frame && !sheet);
        QTRY_VERIFY(lines.has(u"[DioClient] CANCELLED"_s));
        m_backend.release(hold);
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
        QVERIFY(!lines.has(u"[PostInsights]"_s));
        QVERIFY(!w.frame());
    }

    // ---- how it is presented ----

    void presentation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("closeBy");
        // 839 and 840 lie on either side of the width at which the bottom sheet gives way to the
        // side panel.
        QTest::newRow("839: a sheet, closed by its button") << 839 << false << u"button"_s;
        QTest::newRow("839: a sheet, closed by the barrier") << 839 << false << u"barrier"_s;
        QTest::newRow("840: the panel, closed by the barrier") << 840 << true << u"barrier"_s;
        QTest::newRow("840: the panel, closed by Escape") << 840 << true << u"escape"_s;
    }
    void presentation()
    {
        QFETCH(int, width);
        QFETCH(bool, panel);
        QFETCH(QString, closeBy);
        Window w(QSize(width, 800));
        QVERIFY(w.open(input(u"facebook"_s, std::nullopt, u"pub_fb1"_s)));
        QPointer<PostInsightsFrame> frame = w.frame();
        QCOMPARE(frame->mode(), panel ? PostInsightsFrame::Mode::panel : PostInsightsFrame::Mode::sheet);
        QCOMPARE(frame->sheet()->closeButton()->accessibleName(), u"Close insights"_s);
        // The geometry is compared after the slide has ended, as the panel is still on its way
        // before that.
        QTRY_COMPARE(frame->slideProgress(), 1.0);
        // The side panel is 380 wide at full height. The bottom sheet opens at 60 % of the height:
        // 480 of 800, so its top is at 320.
        const QRect expected = panel ? QRect(width - 380, 0, 380, 800) : QRect(0, 320, width, 480);
        QCOMPARE(frame->panel()->geometry(), expected);
        // The point (10, 10) hits the barrier in both modes: the sheet starts at y = 320, and the
        // panel of an 840 wide window at x = 460.
        if (closeBy == u"button"_s)
            QTest::mouseClick(frame->sheet()->closeButton(), Qt::LeftButton);
        else if (closeBy == u"barrier"_s)
            QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::keyClick(frame, Qt::Key_Escape);
        QVERIFY(frame->isClosing());
        // It leaves the way it came.
        QTRY_VERIFY(frame && frame->slideProgress() < 1.0);
        // The side panel leaves to the right and the sheet downwards, so each has to be beyond its
        // resting edge by now.
        if (panel)
            QVERIFY(frame->panel()->x() > width - 380);
        else
            QVERIFY(frame->panel()->y() > 320);
        QTRY_VERIFY(!frame);
    }

    // The bottom sheet follows a drag between 30 % and 85 % of the window, and a drag past the
    // least height closes it.
    void theSheetFollowsADrag()
    {
        // With a height of 1000, ten pixels of drag are 1 % of extent. The sheet opens at 0.6, so
        // 100 pixels up give 0.7 and put its top at 300.
        Window w(QSize(600, 1000));
        QVERIFY(w.open(input(u"facebook"_s, std::nullopt, u"pub_fb1"_s)));
        QPointer<PostInsightsFrame> frame = w.frame();
        QTRY_COMPARE(frame->slideProgress(), 1.0);
        QWidget *panel = frame->panel();
        // Close to the panel's top edge and relative to the panel, so the same point grabs it
        // again wherever the last drag left it.
        const QPoint grab(300, 5);
        sendMouse(panel, QEvent::MouseButtonPress, grab);
        sendMouse(panel, QEvent::MouseMove, grab + QPoint(0, -100));
        sendMouse(panel, QEvent::MouseButtonRelease, grab + QPoint(0, -100));
        QCOMPARE(frame->extent(), 0.7);
        QCOMPARE(frame->panel()->geometry(), QRect(0, 300, 600, 700));
        // 600 pixels up from 0.7 would give 1.3, which is held at 0.85.
        sendMouse(panel, QEvent::MouseButtonPress, grab);
        sendMouse(panel, QEvent::MouseMove, grab + QPoint(0, -600));
        sendMouse(panel, QEvent::MouseButtonRelease, grab + QPoint(0, -600));
        QCOMPARE(frame->extent(), 0.85);
        // 600 pixels down from 0.85 would give 0.25, which is held at 0.3. This drag began above
        // the least height and therefore does not close the sheet.
        sendMouse(panel, QEvent::MouseButtonPress, grab);
        sendMouse(panel, QEvent::MouseMove, grab + QPoint(0, 600));
        sendMouse(panel, QEvent::MouseButtonRelease, grab + QPoint(0, 600));
        QCOMPARE(frame->extent(), 0.3);
        QVERIFY(!frame->isClosing()); // stopped at its least height, not past it
        // This drag starts at the least height already, and going 150 pixels further down closes
        // the sheet.
        sendMouse(panel, QEvent::MouseButtonPress, grab);
        sendMouse(panel, QEvent::MouseMove, grab + QPoint(0, 150));
        sendMouse(panel, QEvent::MouseButtonRelease, grab + QPoint(0, 150));
        QVERIFY(frame->isClosing());
        QTRY_VERIFY(!frame);
    }
};

QTEST_MAIN(PostInsightsTest)
#include "tst_post_insights.moc"
