// Post insights shots over the devbackend's social host, as the right-hand panel (a wide
// window) and as the bottom sheet (a narrow one): a tracked post's public metrics, the Page's
// figures of a video, a post whose public counts give no figure, a failed call and one still
// out.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/social/post_insights_sheet.h"
#include "social_routes.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// Points the app at a backend that carries the fixture's routes. The static pointer keeps that
// backend between shots, and routes are installed only on the call that finds the pointer null.
FakeBackend *fixtureBackend()
{
    static FakeBackend *held = nullptr;
    // Has to be read before pointedBackend gets held, as that call is the only one here that can
    // fill it; read afterwards, a new backend could pass for an old one and stay without routes.
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        const auto fixture =
            test::SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        // A fixture that can't be loaded is not fatal: the reason is logged and the shot goes on
        // with a backend that has none of the fixture's routes.
        if (!fixture) {
            qWarning("shots: %s", qPrintable(error));
            return b;
        }
        fixture->installRoutes(*b);
    }
    return b;
}

// Has a static pointer of its own, apart from fixtureBackend's, so the delayed answer never gets
// among the fixture's routes.
FakeBackend *slowBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first)
        b->on(u"GET"_s, u"/facebook/get-post-insights"_s, FakeResponse::json(QJsonObject{}).withDelay(20000));
    return b;
}

enum class Kind { publicMetrics, performance, empty, error, loading };

// Starts from a Facebook post with 22 likes, 4 comments and 1 share; each case then overrides what
// differs. performance and loading keep all three counts, while empty and error only set the
// shares to 0.
PostInsightsInput inputFor(Kind kind)
{
    PostInsightsInput in;
    in.platform = u"facebook"_s;
    in.likeCount = 22;
    in.commentCount = 4;
    in.shareCount = 1;
    switch (kind) {
    case Kind::publicMetrics:
        in.platform = u"twitter"_s;
        in.postId = u"t-1"_s;
        in.postText = u"Our Saturday tasting is back: three new single-origin coffees, 10 am to noon. "
                      u"Bring a friend, the second cup is on us."_s;
        // The three counts set below repeat the figures of this object: 164 likes, 7 replies, 18
        // retweets. Change them together, or the post contradicts itself. quote_count covers a
        // metric that is present but zero.
        in.metrics = QJsonObject{{u"retweet_count"_s, 18},     {u"reply_count"_s, 7},         {u"like_count"_s, 164},
                                 {u"quote_count"_s, 0},        {u"impression_count"_s, 5230}, {u"bookmark_count"_s, 12},
                                 {u"post_engaged_users"_s, 91}};
        in.likeCount = 164;
        in.commentCount = 7;
        in.shareCount = 18;
        break;
    case Kind::performance:
        // The three Facebook cases carry a platformUserId and no metrics; the Twitter and YouTube
        // ones carry metrics and no platformUserId.
        in.platformUserId = u"p1"_s;
        in.postId = u"p1_post3"_s;
        in.postText = u"How we roast: a minute of the morning batch."_s;
        in.contentType = u"video"_s;
        break;
    case Kind::empty:
        in.platform = u"youtube"_s;
        in.postId = u"yt-1"_s;
        in.postText = u"Roasting day, start to finish."_s;
        // These counts are strings, as YouTube's API sends them, unlike the numbers in the Twitter
        // case.
        in.metrics = QJsonObject{{u"viewCount"_s, u"1204"_s}, {u"likeCount"_s, u"88"_s}};
        in.shareCount = 0;
        break;
    case Kind::error:
        in.platformUserId = u"p1"_s;
        in.postId = u"p1_post4"_s;
        in.postText = u"We're closed on Monday for the holiday. See you Tuesday!"_s;
        in.shareCount = 0;
        break;
    case Kind::loading:
        in.platformUserId = u"p1"_s;
        in.postId = u"p1_post1"_s;
        in.postText = u"Fresh sourdough is out of the oven — first twenty loaves come with a jar of plum jam."_s;
        break;
    }
    return in;
}

QWidget *insights(QWidget *window, QSize size, Kind kind)
{
    // The backend is chosen before the sheet is shown, so a request the sheet makes as it opens
    // reaches the right one.
    if (kind == Kind::loading)
        slowBackend();
    else
        fixtureBackend();
    // The window's width picks the panel or the sheet, so it takes its size first.
    window->resize(size);
    PostInsightsSheet::show(window, inputFor(kind));
    // There is no page to hand back: the sheet is shown on the window itself, so callers get null.
    return nullptr;
}

// Each size goes both to insights(), which resizes the window, and to the shot's own size. Keep
// the two alike, since the width decides between panel and sheet.
const QSize kWide(1100, 760);
const QSize kNarrow(560, 900);

} // namespace

SOLMEK_SHOT(
    "post-insights-panel-public", [](QWidget *w) { return insights(w, kWide, Kind::publicMetrics); }, kWide, 600);
// The Facebook shots that show an answer, performance and error, get 900 ms. Loading stays at 600,
// as its answer is not meant to arrive.
SOLMEK_SHOT(
    "post-insights-panel-performance", [](QWidget *w) { return insights(w, kWide, Kind::performance); }, kWide, 900);
SOLMEK_SHOT(
    "post-insights-panel-empty", [](QWidget *w) { return insights(w, kWide, Kind::empty); }, kWide, 600);
SOLMEK_SHOT(
    "post-insights-panel-error", [](QWidget *w) { return insights(w, kWide, Kind::error); }, kWide, 900);
SOLMEK_SHOT(
    "post-insights-panel-loading", [](QWidget *w) { return insights(w, kWide, Kind::loading); }, kWide, 600);
SOLMEK_SHOT(
    "post-insights-sheet-public", [](QWidget *w) { return insights(w, kNarrow, Kind::publicMetrics); }, kNarrow, 600);
SOLMEK_SHOT(
    "post-insights-sheet-performance", [](QWidget *w) { return insights(w, kNarrow, Kind::performance); }, kNarrow,
    900);
SOLMEK_SHOT(
    "post-insights-sheet-empty", [](QWidget *w) { return insights(w, kNarrow, Kind::empty); }, kNarrow, 600);
SOLMEK_SHOT(
    "post-insights-sheet-error", [](QWidget *w) { return insights(w, kNarrow, Kind::error); }, kNarrow, 900);
SOLMEK_SHOT(
    "post-insights-sheet-loading", [](QWidget *w) { return insights(w, kNarrow, Kind::loading); }, kNarrow, 600);

} // namespace solmek::shots
