// Post shots over the devbackend's social host (its pictures): a comment tile at rest, replying,
// sending and hidden; a post card with its text alone, one picture, five pictures, a video and
// expanded with its comments; the carousel of five pictures.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/social/comment_tile.h"
#include "features/social/post_card.h"
#include "features/social/post_media_dialogs.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "social_routes.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;

// Gives the backend for the shots below and installs the social fixture's routes on the first call
// only, so a caller may call it as often as it likes.
FakeBackend *fixtureBackend()
{
    static FakeBackend *held = nullptr;
    // Read before pointedBackend is called, since that call can set the pointer; read afterwards,
    // the first call would look like a later one and the routes would be left out.
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        // A fixture that fails to load gives a warning and not a stop: the backend is still
        // returned, without the social routes, and the shots go on.
        const auto fixture =
            test::SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        if (fixture)
            fixture->installRoutes(*b);
        else
            qWarning("shots: %s", qPrintable(error));
    }
    return b;
}

// The name goes in without folder or extension: "shop-bread" becomes the origin followed by
// /media/social/shop-bread.png.
QString picture(const QString &name) { return fixtureBackend()->origin() + u"/media/social/"_s + name + u".png"_s; }

// Counted back from now, so a tile shows the same age whenever the shots run; 80 minutes is -4800
// seconds.
QDateTime minutesAgo(int minutes) { return QDateTime::currentDateTime().addSecs(-60LL * minutes); }

// A reply that is never answered: the tile stays sending.
CommentTile::ReplyAction pendingReply(QObject *holder)
{
    // The task waits for the holder's destroyed signal, so it ends with the widget and not before.
    // The capture is read before the wait; code added after it must not touch the holder, which is
    // then going away.
    return [holder](QString) -> QCoro::Task<void> { co_await qCoro(holder, &QObject::destroyed); };
}

CommentTile::ReplyAction answeredReply()
{
    // The co_return makes the lambda a coroutine, one that finishes without waiting for anything.
    return [](QString) -> QCoro::Task<void> { co_return; };
}

enum class TileState { idle, replying, busy, hidden };

// Builds one tile in a holder of its own and drives it to the state through its own buttons; idle
// and hidden differ only in the comment they are given.
QWidget *tile(TileState state)
{
    fixtureBackend();
    CommentTile::Comment comment{u"Aiko Tanaka"_s, u"Saving one for me please! Is the plum jam back this week?"_s,
                                 minutesAgo(80), 2, false};
    if (state == TileState::hidden)
        comment = {u"promo-bot"_s, u"Buy cheap followers at …"_s, minutesAgo(40), 0, true};
    auto *holder = new QWidget;
    holder->setMinimumWidth(460);
    auto *column = new QVBoxLayout(holder);
    // Only busy gets the reply that stays open, tied to the holder that is also the tile's parent;
    // the other states get one that finishes at once.
    auto *t = new CommentTile(
        comment, state == TileState::busy ? pendingReply(holder) : answeredReply(), [] {}, [] {}, nullptr, nullptr,
        holder);
    column->addWidget(t);
    // Busy passes through replying: the reply is opened, the text filled in, and only then is Send
    // clicked, so there is something to send.
    if (state == TileState::replying || state == TileState::busy) {
        t->replyButton()->click();
        t->replyField()->setText(u"Put aside for you, Aiko."_s);
        if (state == TileState::busy)
            t->sendButton()->click();
    }
    return holder;
}

enum class CardKind { textOnly, oneImage, grid, video, expanded };

QWidget *card(CardKind kind)
{
    fixtureBackend();
    PostCard::Post post;
    post.timestamp = minutesAgo(95);
    post.likeCount = 1840;
    post.commentCount = 3;
    post.shareCount = 5;
    // Stays null for every kind but expanded, which is the only one to hand the card a list of
    // comments.
    QWidget *comments = nullptr;
    switch (kind) {
    case CardKind::textOnly:
        post.text = u"We're closed on Monday for the holiday, and back on Tuesday with the first sourdough of "
                    u"the week, the plum jam restocked and a new single-origin coffee from the hills. Come early: "
                    u"the first twenty loaves come with a jar of jam."_s;
        // Overrides the 5 set above, so that one card is seen with no shares.
        post.shareCount = 0;
        break;
    case CardKind::oneImage:
        post.text = u"Fresh sourdough is out of the oven."_s;
        post.imageUrl = picture(u"shop-bread"_s);
        break;
    case CardKind::grid:
        post.text = u"Saturday tasting: three new single-origin coffees, 10 am to noon."_s;
        // Several pictures go into the imageUrls list, while a single one goes into imageUrl.
        for (const QString &name : {u"coffee-1"_s, u"coffee-2"_s, u"coffee-3"_s, u"coffee-4"_s, u"coffee-5"_s})
            post.imageUrls << picture(name);
        break;
    case CardKind::video:
        post.text = u"How we roast: a minute of the morning batch."_s;
        post.isVideo = true;
        // The video card carries a still picture as well as the address of the video.
        post.imageUrl = picture(u"shop-roast"_s);
        post.videoUrl = fixtureBackend()->origin() + u"/media/social/shop-roast.mp4"_s;
        break;
    case CardKind::expanded: {
        post.text = u"Three jams, one winner. Which is yours?"_s;
        post.imageUrls = {picture(u"shop-jam"_s), picture(u"shop-jam-2"_s)};
        comments = new QWidget;
        auto *list = new QVBoxLayout(comments);
        list->setContentsMargins(0, 0, 0, 0);
        list->addWidget(new CommentTile(
            {u"Carla Mendes"_s, u"The fig one, every time."_s, minutesAgo(60), 4, false}, answeredReply(), [] {},
            [] {}));
        // The shop's own comment gets an empty reply action, unlike the two around it; the third
        // has its last flag set, as the hidden tile does.
        list->addWidget(new CommentTile(
            {u"Shop"_s, u"Good choice, Carla."_s, minutesAgo(50), 0, false}, {}, [] {}, [] {}));
        list->addWidget(new CommentTile(
            {u"spam.account"_s, u"Follow me for free giveaways"_s, minutesAgo(30), 0, true}, answeredReply(), [] {},
            [] {}));
        break;
    }
    }
    auto *holder = new QWidget;
    holder->setMinimumWidth(520);
    auto *column = new QVBoxLayout(holder);
    column->addWidget(new PostCard(
        post, kind == CardKind::expanded, [] {}, [] {}, comments));
    // The stretch takes the spare height, so the card keeps to the top and is not pulled to fill
    // the shot.
    column->addStretch(1);
    return holder;
}

// The carousel of five pictures over the window, at the fourth.
QWidget *carousel(QWidget *window)
{
    fixtureBackend();
    window->resize(900, 700);
    QStringList pictures;
    for (const QString &name : {u"coffee-1"_s, u"coffee-2"_s, u"coffee-3"_s, u"coffee-4"_s, u"coffee-5"_s})
        pictures << picture(name);
    // The index counts from zero, so 3 opens on coffee-4. The dialog is shown over the window
    // itself, which leaves no widget to return.
    ImageCarouselDialog::show(window, pictures, 3);
    return nullptr;
}

} // namespace

// Passed directly, since carousel already takes the window; the other shots need a lambda to fix
// their state or kind.
SOLMEK_SHOT("social-post-carousel", &carousel, QSize(900, 700), 900);
// An empty QSize sets no size of its own for the comment tiles; the holder's minimum width of 460
// still applies.
SOLMEK_SHOT(
    "social-comment-idle", [](QWidget *) { return tile(TileState::idle); }, QSize(), 300);
SOLMEK_SHOT(
    "social-comment-replying", [](QWidget *) { return tile(TileState::replying); }, QSize(), 300);
SOLMEK_SHOT(
    "social-comment-busy", [](QWidget *) { return tile(TileState::busy); }, QSize(), 300);
SOLMEK_SHOT(
    "social-comment-hidden", [](QWidget *) { return tile(TileState::hidden); }, QSize(), 300);
SOLMEK_SHOT(
    "social-post-text", [](QWidget *) { return card(CardKind::textOnly); }, QSize(560, 260), 300);
// The shots with pictures are registered with 900 and not 300, because the pictures have to arrive
// from the backend first.
SOLMEK_SHOT(
    "social-post-image", [](QWidget *) { return card(CardKind::oneImage); }, QSize(560, 400), 900);
SOLMEK_SHOT(
    "social-post-grid", [](QWidget *) { return card(CardKind::grid); }, QSize(560, 420), 900);
SOLMEK_SHOT(
    "social-post-video", [](QWidget *) { return card(CardKind::video); }, QSize(560, 400), 900);
SOLMEK_SHOT(
    "social-post-expanded", [](QWidget *) { return card(CardKind::expanded); }, QSize(560, 720), 900);

} // namespace solmek::shots
