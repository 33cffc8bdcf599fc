/*
 * Builds the social feature's comment tiles, post cards, picture carousel and video dialog, drives
 * them with synthetic mouse, key and wheel events, and compares what they then show. Posts,
 * comments and pictures come from a fake backend whose routes are installed once for the run;
 * video goes through a fake player factory, also installed once but reset before each test. A
 * widget under test sits in a Window, which lays it out and carries the overlay host, so a test
 * taps a card and then looks for the dialog in the window's top overlay entry. The time-dependent
 * texts are checked against a fixed clock in a fixed time zone.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/social/comment_tile.h"
#include "features/social/post_card.h"
#include "features/social/post_media_dialogs.h"
#include "features/social/post_picture.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "models/sm_account.h"
#include "platform/audio_player.h"
#include "platform/media_player_factory.h"
#include "platform/overlay_host.h"
#include "platform/video_player_controller.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/records/sm_account_service.h"
#include "social_routes.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "time_zone.h"
#include "utils/role_based_navigation.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// A player that starts as the test says: with a length, or not at all.
class FakeVideo : public VideoPlayerController {
public:
    // The count goes up here and down in the destructor, so a test can tell that the dialog has
    // released its player without keeping a pointer that would dangle afterwards.
    FakeVideo(bool starts, qint64 length) : m_starts(starts), m_length(length) { ++alive; }
    ~FakeVideo() override { --alive; }
    // The outcome is emitted before this call returns. A listener must therefore be connected
    // first, and videoDialog() can compare the dialog's state straight after show() without
    // waiting.
    void initialize() override
    {
        if (m_starts)
            Q_EMIT initialized();
        else
            Q_EMIT initializationFailed(u"no decoder"_s);
    }
    // The flag changes before the signal goes out, so a listener that asks isPlaying() from its
    // slot reads the new value. pause() keeps the same order.
    void play() override
    {
        m_playing = true;
        Q_EMIT playingChanged(true);
    }
    void pause() override
    {
        m_playing = false;
        Q_EMIT playingChanged(false);
    }
    // Position stays at 0 whatever is sought: the tests look at the length and the play button,
    // not at progress.
    void seek(qint64) override {}
    bool isPlaying() const override { return m_playing; }
    qint64 positionMs() const override { return 0; }
    qint64 durationMs() const override { return m_length; }
    // Shared by all players and not reset by init(). The exact 1 that videoDialog() expects thus
    // also requires that earlier tests left no player behind.
    static inline int alive = 0;

private:
    bool m_starts;
    qint64 m_length;
    bool m_playing = false;
};

// Hands out FakeVideo players and records the address asked for with each. The values of starts
// and length are copied into a player as it is made, so a test has to set them before it opens a
// dialog.
class FakePlayers : public MediaPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> createAudioPlayer() override { return nullptr; }
    std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &url) override
    {
        // An empty list proves that no player was requested at all, which is how the test of
        // refused addresses knows that nothing was opened.
        urls << url.toString();
        return std::make_unique<FakeVideo>(starts, length);
    }
    bool starts = true;
    qint64 length = 0;
    QStringList urls;
};

struct Window {
    // The layout and the widgets given to add() become children of this host and are deleted with
    // it, so the pointers a test holds are valid only as long as its Window.
    QWidget host;
    QVBoxLayout *layout;

    explicit Window(int width = 600)
    {
        host.resize(width, 900);
        layout = new QVBoxLayout(&host);
        // Installed before any widget is added, so that a tap on a card already finds a place for
        // its dialog.
        OverlayHost::install(&host);
        host.show();
    }
    // Null means that no dialog is open; tests wait for that after closing one.
    OverlayEntry *top() const
    {
        OverlayHost *overlay = OverlayHost::of(&host);
        return overlay ? overlay->topEntry() : nullptr;
    }
    // Returns the widget under its own type, so a test can create, place and keep it in one
    // expression. Ownership passes to the host through the layout.
    template <typename W>
    W *add(W *widget)
    {
        layout->addWidget(widget);
        // The stretch takes up the spare height below, so the widget is not pulled out to fill the
        // 900 px window. A second add() goes under the first one's stretch.
        layout->addStretch(1);
        drainEvents(); // shown and laid out
        return widget;
    }
};

} // namespace

class SocialPostsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    FakePlayers m_players;

    // The origin is read at each call, so this is for use once the backend has started. For
    // example, "jam-0" gives the origin followed by /media/social/jam-0.png.
    QString picture(const QString &name) const { return m_backend.origin() + u"/media/social/"_s + name + u".png"_s; }

private Q_SLOTS:
    // The backend is started before its routes are added. If a check fails here, Qt Test runs none
    // of the test functions, so they can rely on the sign-in, the fixture and the player factory.
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        QString error;
        // The fixture directory is a macro that must expand to a string literal: the compiler
        // joins it to "/social.json" as two adjacent literals.
        const std::optional<SocialFixture> fixture =
            SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        MediaPlayerFactory::setInstance(&m_players);
    }
    // The factory was given the address of a member of this object, so it is taken out before the
    // object is destroyed.
    void cleanupTestCase() { MediaPlayerFactory::setInstance(nullptr); }
    void init()
    {
        // Assigning in place puts starts, length and urls back to their defaults while the object
        // keeps the address that was handed to setInstance().
        m_players = FakePlayers();
        // Empties the record of requests; the routes stay, since later tests still load posts and
        // pictures through them.
        m_backend.clearRequests();
    }

    // ---- the comment records: only the boolean true hides ----

    void commentFlags_data()
    {
        // The column holds raw JSON text rather than a value, so that the boolean true and the
        // string "true" can be told apart. An empty flag means that the key is left out.
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("the text true") << QByteArray("\"true\"") << false;
        QTest::newRow("1") << QByteArray("1") << false;
        QTest::newRow("absent") << QByteArray() << false;
    }
    void commentFlags()
    {
        QFETCH(QByteArray, flag);
        QFETCH(bool, hidden);
        // Builds a comment with the flag under the given key: key "hidden" and flag 1 give
        // {"id":"c1","hidden":1}. The empty flag needs its own branch, because a key without a
        // value would not parse.
        const auto read = [&](const char *key) {
            const QByteArray json = flag.isEmpty() ? QByteArray(R"({"id":"c1"})")
                                                   : QByteArray(R"({"id":"c1",")") + key + "\":" + flag + "}";
            return QJsonDocument::fromJson(json).object();
        };
        // Each record type accepts two spellings of the key, and every row must read alike under
        // both: hidden and is_hidden for Instagram, is_hidden and isHidden for Facebook.
        QCOMPARE(InstagramComment::fromJson(read("hidden")).hidden, hidden);
        QCOMPARE(InstagramComment::fromJson(read("is_hidden")).hidden, hidden);
        QCOMPARE(FacebookComment::fromJson(read("is_hidden")).isHidden, hidden);
        QCOMPARE(FacebookComment::fromJson(read("isHidden")).isHidden, hidden);
    }

    // The devbackend's Page has what the cards show: posts of none to five pictures, a video
    // with its address and still, a long text, and comments with replies, hidden ones and the
    // Page's own.
    void devbackendPostsCoverTheCards()
    {
        // waitFor() runs an event loop until the coroutine is done, which lets the test stay an
        // ordinary function.
        const QList<FacebookPost> posts = QCoro::waitFor(SMAccountService::getFacebookPosts(nullptr, u"p1"_s));
        QSet<int> pictures;
        bool video = false, longText = false;
        for (const FacebookPost &post : posts) {
            pictures.insert(int(post.imageUrls.size()));
            // One post must be a video with both an address and a still; three posts that share
            // these out between them would not do.
            video = video || (post.isVideo() && post.videoUrl && post.imageUrl);
            longText = longText || post.message.value_or(QString()).size() > 400;
        }
        // The comparison is exact: a post with four pictures added to the fixture would fail here,
        // as would the loss of the last post with one of the listed counts.
        QCOMPARE(pictures, (QSet<int>{0, 1, 2, 3, 5}));
        QVERIFY(video && longText);
        const QList<FacebookComment> comments =
            QCoro::waitFor(SMAccountService::getFacebookComments(nullptr, u"p1"_s, u"p1_post5"_s));
        QVERIFY(std::any_of(comments.begin(), comments.end(), [](const FacebookComment &c) { return c.isHidden; }));
        QVERIFY(std::any_of(comments.begin(), comments.end(),
                            [](const FacebookComment &c) { return c.fromName == u"Shop"_s; }));
        // first() needs a list that is not empty. The two checks above fail on an empty one and
        // leave the test before this line.
        QCOMPARE(comments.first().replies.size(), 2);
    }

    // ---- the comment tile ----

    void aReplyIsSentByTheButtonOnly_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("sent: the box closes empty") << true;
        QTest::newRow("failed: the text stays for another try") << false;
    }
    void aReplyIsSentByTheButtonOnly()
    {
        QFETCH(bool, succeeds);
        Gate gate;
        QStringList sent;
        // Notes the text at once, then waits at the gate, so the tile can be examined while its
        // reply is under way. The failing row throws after the gate, which brings the error to the
        // tile where it awaits the task.
        const auto reply = [&](QString text) -> QCoro::Task<void> {
            sent << text;
            co_await qCoro(&gate, &Gate::opened);
            if (!succeeds)
                throw std::runtime_error("refused");
        };
        // Declared after the gate and the callback, so the window and the tile in it are destroyed
        // before the locals that the callback refers to.
        Window w;
        // The braces hold the author, the text, the time, the likes and the hidden flag. The three
        // callbacks that follow are reply, delete and hide; the last two are left empty here.
        auto *tile =
            w.add(new CommentTile({u"Ben Okafor"_s, u"Is the jam homemade?"_s, std::nullopt, 0, false}, reply, {}, {}));
        QCOMPARE(tile->accessibleName(), u"Ben Okafor: Is the jam homemade?"_s);
        QVERIFY(!tile->replyField()->isVisible());
        QTest::mouseClick(tile->replyButton(), Qt::LeftButton);
        QVERIFY(tile->isReplying());
        QCOMPARE(tile->replyButton()->text(), u"Cancel"_s);
        QVERIFY(tile->replyField()->isVisible());
        QCOMPARE(tile->replyField()->placeholderText(), u"Write a reply..."_s);

        // Blanks send nothing and stay.
        QTest::keyClicks(tile->replyField(), u"   "_s);
        QTest::mouseClick(tile->sendButton(), Qt::LeftButton);
        // Gives anything the click may have queued a chance to run; without it an empty list would
        // prove little.
        drainEvents();
        QVERIFY(sent.isEmpty());
        QCOMPARE(tile->replyField()->text(), u"   "_s);

        // keyClicks() adds to what is in the field, so the blanks of the step before have to go
        // first.
        tile->replyField()->clear();
        QTest::keyClicks(tile->replyField(), u"  Yes, we make it here.  "_s);
        QTest::keyClick(tile->replyField(), Qt::Key_Return);
        drainEvents();
        QVERIFY(sent.isEmpty()); // Enter does not send

        QTest::mouseClick(tile->sendButton(), Qt::LeftButton);
        // The text goes out trimmed while the field keeps it as typed, with its two blanks at
        // either end. No wait is needed, as the callback runs up to the gate within the click.
        QCOMPARE(sent, QStringList{u"Yes, we make it here."_s});
        QVERIFY(tile->isSending());
        // While the gate is shut the field is locked and the commentSending widget shows in place
        // of the send button.
        QVERIFY(!tile->replyField()->isEnabled());
        QVERIFY(!tile->sendButton()->isVisible());
        QVERIFY(tile->findChild<QWidget *>(u"commentSending"_s)->isVisible());
        gate.open();
        QTRY_VERIFY(!tile->isSending());
        // The outcomes mirror each other. After a success the box is closed and empty; after a
        // failure it is still open with the untrimmed text. The field is enabled again in both
        // cases.
        QCOMPARE(tile->isReplying(), !succeeds);
        QCOMPARE(tile->replyField()->text(), succeeds ? QString() : u"  Yes, we make it here.  "_s);
        QCOMPARE(tile->replyField()->isVisible(), !succeeds);
        QVERIFY(tile->replyField()->isEnabled());
    }

    // A reply box closed by "Cancel" keeps the text; a reply (no reply action) has no "Reply";
    // the actions reach the owner.
    void theTileHandsItsActionsToTheList()
    {
        int deletes = 0, toggles = 0;
        Window w;
        auto *tile = w.add(new CommentTile(
            {std::nullopt, u"Buy cheap followers"_s, std::nullopt, 1500, true},
            [](QString) -> QCoro::Task<void> { co_return; }, [&] { ++deletes; }, [&] { ++toggles; }));
        QCOMPARE(tile->avatarText(), u"?"_s);
        // findChild() also finds hidden widgets, so this shows that no author line was created for
        // a comment without a name, not merely that it is out of sight.
        QVERIFY(!tile->findChild<QWidget *>(u"commentAuthor"_s));
        // The count is written in plain digits, neither shortened to 1.5K nor grouped as 1,500.
        QCOMPARE(tile->findChild<ElidedText *>(u"commentLikes"_s)->text(), u"1500"_s);
        QCOMPARE(tile->hideButton()->text(), u"Unhide"_s);
        QTest::mouseClick(tile->replyButton(), Qt::LeftButton);
        QTest::keyClicks(tile->replyField(), u"draft"_s);
        QTest::mouseClick(tile->replyButton(), Qt::LeftButton);
        QVERIFY(!tile->replyField()->isVisible());
        QTest::mouseClick(tile->replyButton(), Qt::LeftButton);
        QCOMPARE(tile->replyField()->text(), u"draft"_s);
        QTest::mouseClick(tile->hideButton(), Qt::LeftButton);
        QTest::mouseClick(tile->deleteButton(), Qt::LeftButton);
        // Compared after both clicks, so a click that also set off the other button's callback
        // would show up as a 2.
        QCOMPARE(toggles, 1);
        QCOMPARE(deletes, 1);

        // With an empty reply callback the tile builds no reply button and replyButton() is null.
        // With 0 likes there is no likes widget either.
        auto *reply = w.add(new CommentTile({u"Shop"_s, u"Put aside for you."_s, std::nullopt, 0, false}, {}, {}, {}));
        QVERIFY(!reply->replyButton());
        QVERIFY(!reply->findChild<QWidget *>(u"commentLikes"_s));
    }

    // Ages count back from the fixed clock in ageTexts(); a negative one lies ahead of it. The 59
    // minute and 30 day rows sit at the upper end of their wording, and one day more turns the age
    // into a date.
    void ageTexts_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << qint64(30) << u"Just now"_s;
        QTest::newRow("in the future") << qint64(-120) << u"Just now"_s;
        QTest::newRow("59 min") << qint64(59 * 60) << u"59m ago"_s;
        QTest::newRow("5 h") << qint64(5 * 3600) << u"5h ago"_s;
        QTest::newRow("3 d") << qint64(3 * 86400) << u"3d ago"_s;
        QTest::newRow("30 d") << qint64(30 * 86400) << u"30d ago"_s;
        // 20:00 UTC less 31 days is already the next morning in Kolkata.
        QTest::newRow("31 d: the local date") << qint64(31 * 86400) << u"2/8/2026"_s;
    }
    void ageTexts()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // Sets the time zone for the body, so the date row does not depend on the zone of the
        // machine that runs the test.
        inZone("Asia/Kolkata", [&] {
            // "Now" is 10 March 2026, 20:00 UTC. The 31 day row gives 7 February, 20:00 UTC, which
            // is 01:30 on 8 February at UTC+5:30, hence 2/8/2026 with the month first. The clock
            // is declared before the window because the widgets are given its address.
            FakePollClock clock(QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC).toMSecsSinceEpoch());
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(clock.nowMs() - secondsAgo * 1000);
            Window w;
            auto *tile =
                w.add(new CommentTile({u"Aiko"_s, u"Saving one"_s, at, 0, false}, {}, {}, {}, nullptr, &clock));
            QCOMPARE(tile->timeText()->text(), text);
            // The card gets the same moment as the tile, so both must word an age alike.
            PostCard::Post post;
            post.timestamp = at;
            auto *card = w.add(new PostCard(post, false, {}, {}, nullptr, &clock));
            QCOMPARE(card->findChild<ElidedText *>(u"postAge"_s)->text(), text);
        });
    }

    // ---- the post card ----

    void mediaGrid_data()
    {
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("lastTile"); // what the last picture shows over it
        QTest::addColumn<QString>("opensAt");  // the counter after a tap on the last picture
        QTest::newRow("none") << 0 << 0 << QString() << QString();
        QTest::newRow("one: 200 high, no counter") << 1 << 200 << QString() << QString();
        QTest::newRow("two: side by side") << 2 << 220 << QString() << u"2 / 2"_s;
        // Five pictures less four tiles leave the +1. The tap opens the picture under that text,
        // the fourth, so the counter reads 4 / 5 and the fifth picture is one page on.
        QTest::newRow("five: four tiles, +1 on the fourth") << 5 << 220 << u"+1"_s << u"4 / 5"_s;
    }
    void mediaGrid()
    {
        QFETCH(int, images);
        QFETCH(int, height);
        QFETCH(QString, lastTile);
        QFETCH(QString, opensAt);
        PostCard::Post post;
        post.text = u"Three jams, one winner."_s;
        for (int i = 0; i < images; ++i)
            post.imageUrls << picture(u"jam-%1"_s.arg(i));
        Window w;
        auto *card = w.add(new PostCard(post, false, {}, {}));
        QCOMPARE(card->images().size(), images);
        // images() keeps every address while pictures() holds just the tiles, at most four. Five
        // addresses give 5 and 4.
        QCOMPARE(card->pictures().size(), std::min(images, 4));
        // A card without pictures has no media block, and last() below must not be called on an
        // empty list.
        if (images == 0) {
            QVERIFY(!card->mediaBlock());
            return;
        }
        QCOMPARE(card->mediaBlock()->height(), height);
        PostPicture *last = card->pictures().last();
        QCOMPARE(last->overlayText(), lastTile);
        // The number comes from the tiles and the total from the addresses: with five pictures the
        // last tile is "Picture 4 of 5".
        QCOMPARE(last->accessibleName(), u"Picture %1 of %2"_s.arg(card->pictures().size()).arg(images));
        // The picture comes over the network from the backend, so its state has to be waited for
        // before the decoded size means anything.
        QTRY_COMPARE(last->state(), PostPicture::State::loaded);
        // Decoded at the size shown, not at the picture's own.
        QCOMPARE(last->decodeSize(), last->size() * last->devicePixelRatioF());
        QTest::mouseClick(last, Qt::LeftButton);
        // The cast gives null both when nothing is open and when some other dialog is, so one
        // check covers the two.
        auto *carousel = qobject_cast<ImageCarouselDialog *>(w.top());
        QVERIFY(carousel);
        // The index counts from 0 and the counter from 1: of two pictures the last has index 1 and
        // reads "2 / 2".
        QCOMPARE(carousel->currentIndex(), card->pictures().size() - 1);
        QCOMPARE(carousel->counterText(), opensAt);
        QTest::mouseClick(carousel->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!w.top());
    }

    // The carousel pages by the arrows and holds pictures only beside the page shown.
    void carouselPaging()
    {
        PostCard::Post post;
        for (int i = 0; i < 5; ++i)
            post.imageUrls << picture(u"album-%1"_s.arg(i));
        Window w;
        auto *card = w.add(new PostCard(post, false, {}, {}));
        QTest::mouseClick(card->pictures().at(1), Qt::LeftButton);
        auto *carousel = qobject_cast<ImageCarouselDialog *>(w.top());
        QVERIFY(carousel);
        QCOMPARE(carousel->counterText(), u"2 / 5"_s);
        // The page shown and its direct neighbours are held: index 1 holds 0 to 2 and index 3
        // holds 2 to 4. Index 4 is the last page and holds just 3 and 4.
        QCOMPARE(carousel->heldPages(), (QList<int>{0, 1, 2}));
        // Ctrl and the wheel zoom the page; a drag then moves it instead of turning it.
        QWidget *stage = carousel->content();
        const QPointF middle(stage->width() / 2.0, stage->height() / 2.0);
        // An angle delta of 120 is one notch of an ordinary wheel, and one notch takes the zoom
        // from 1.0 to 1.25.
        QWheelEvent zoomIn(middle, stage->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(stage, &zoomIn);
        QCOMPARE(carousel->zoom(), 1.25);
        // The held buttons tell a drag from a mere hover, so a move has to name the left one. At
        // the release that button is no longer held, hence NoButton there.
        const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
            QMouseEvent e(type, at, stage->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(stage, &e);
        };
        mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton);
        mouse(QEvent::MouseMove, middle + QPointF(-60, 0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, middle + QPointF(-60, 0), Qt::NoButton);
        QCOMPARE(carousel->counterText(), u"2 / 5"_s);
        // The 60 px drag to the left ends up in full as a pan of -60, with the counter still on
        // the second page.
        QCOMPARE(carousel->pan(), QPointF(-60, 0));
        QTest::keyClick(carousel, Qt::Key_Right);
        QCOMPARE(carousel->zoom(), 1.0); // a new page starts whole
        QTest::keyClick(carousel, Qt::Key_Right);
        QCOMPARE(carousel->counterText(), u"4 / 5"_s);
        QCOMPARE(carousel->heldPages(), (QList<int>{2, 3, 4}));
        QTest::keyClick(carousel, Qt::Key_Right);
        QCOMPARE(carousel->counterText(), u"5 / 5"_s);
        QCOMPARE(carousel->heldPages(), (QList<int>{3, 4}));
        QTRY_COMPARE(carousel->pageAt(4)->state(), PostPicture::State::loaded);
        // A tap anywhere closes it.
        QTest::mouseClick(carousel->content(), Qt::LeftButton, {}, QPoint(40, 300));
        QTRY_VERIFY(!w.top());
    }

    // An address other than http or https shows the placeholder and opens nothing.
    void onlyWebAddressesLoadOrOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << u"file:///etc/hosts"_s;
        QTest::newRow("share") << u"smb://nas/photos/a.png"_s;
        // The scheme alone is not enough: this address is https, but nothing stands where the host
        // belongs.
        QTest::newRow("no host") << u"https:///a.png"_s;
    }
    void onlyWebAddressesLoadOrOpen()
    {
        QFETCH(QString, address);
        Window w(900);
        PostCard::Post image;
        image.imageUrl = address;
        auto *card = w.add(new PostCard(image, false, {}, {}));
        // value(0) gives null for an empty list where at(0) would assert, so a missing picture is
        // reported by the check below.
        PostPicture *only = card->pictures().value(0);
        QVERIFY(only);
        // Compared without waiting: the address is refused before any load begins.
        QCOMPARE(only->state(), PostPicture::State::failed);
        QVERIFY(!only->isTappable());
        QTest::mouseClick(only, Qt::LeftButton);
        PostCard::Post video;
        video.isVideo = true;
        video.videoUrl = address;
        auto *videoCard = w.add(new PostCard(video, false, {}, {}));
        // Unlike the picture, the video's thumbnail is there to be tapped; the refusal comes when
        // the video is to be opened.
        QVERIFY(videoCard->videoThumbnail());
        QTest::mouseClick(videoCard->videoThumbnail(), Qt::LeftButton);
        drainEvents();
        QVERIFY(!w.top());
        QVERIFY(m_players.urls.isEmpty());
        QCOMPARE(only->decodeSize(), QSize()); // never asked for
        // A carousel page of such an address never reads it either.
        auto *carousel = ImageCarouselDialog::show(&w.host, {picture(u"a"_s), address}, 1);
        QVERIFY(carousel);
        // The dialog is opened straight on index 1, the refused address, since a tap on a card
        // would not lead there. The page beside it has an ordinary web address.
        QTRY_COMPARE(carousel->pageAt(1)->state(), PostPicture::State::failed);
        carousel->finish();
    }

    void videoOpensByWidth_data()
    {
        // The two widths lie on either side of the switch: 840 already belongs to the side panel.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inPanel");
        QTest::newRow("839: the player dialog") << 839 << false;
        QTest::newRow("840: the side panel") << 840 << true;
    }
    void videoOpensByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, inPanel);
        // Declared before the window, so it outlives the host, whose property holds a plain
        // pointer to it.
        RootScope scope;
        Window w(width);
        // The scope is found through this property, so it must be set before the tap. It is stored
        // as a QObject pointer because a QVariant is read back by the type it was stored with.
        w.host.setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&scope));
        PostCard::Post post;
        post.isVideo = true;
        post.videoUrl = u"https://cdn.example/roast.mp4"_s;
        auto *card = w.add(new PostCard(post, false, {}, {}));
        QTest::mouseClick(card->videoThumbnail(), Qt::LeftButton);
        if (inPanel) {
            QTRY_VERIFY(scope.artifactPanel().isOpen());
            // get_if() gives null when the panel holds another kind of source. current() is
            // followed only after the panel is known to be open.
            const auto *source = std::get_if<UrlSource>(&scope.artifactPanel().current()->source);
            QVERIFY(source);
            QCOMPARE(source->url, u"https://cdn.example/roast.mp4"_s);
            QVERIFY(!w.top());
        } else {
            QVERIFY(qobject_cast<VideoPlayerDialog *>(w.top()));
            QCOMPARE(m_players.urls, QStringList{u"https://cdn.example/roast.mp4"_s});
            QVERIFY(!scope.artifactPanel().isOpen());
            w.top()->finish();
        }
    }

    void videoDialog_data()
    {
        QTest::addColumn<bool>("starts");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("shown");
        QTest::newRow("59 s") << true << qint64(59'000) << u"00:59"_s;
        // 61 * 60,000 ms are 3,660 s, or 1 h 1 min 0 s. Hours appear without a leading zero,
        // whereas a length below an hour has two-digit minutes, as in 00:59.
        QTest::newRow("61 min") << true << qint64(61 * 60'000) << u"1:01:00"_s;
        QTest::newRow("cannot start") << false << qint64(0) << u"Could not play video"_s;
    }
    void videoDialog()
    {
        QFETCH(bool, starts);
        QFETCH(qint64, length);
        QFETCH(QString, shown);
        m_players.starts = starts;
        m_players.length = length;
        Window w;
        // A QPointer becomes null when the dialog is deleted, which is what the end of the test
        // waits for.
        QPointer<VideoPlayerDialog> dialog = VideoPlayerDialog::show(&w.host, u"https://cdn.example/roast.mp4"_s);
        QVERIFY(dialog);
        QCOMPARE(FakeVideo::alive, 1);
        if (starts) {
            QCOMPARE(dialog->shown(), VideoPlayerDialog::Shown::playing);
            QCOMPARE(dialog->lengthText(), shown);
            // The button is named after what a press will do, not after the state: a dialog that
            // has started playing offers "Pause", and after the click "Play".
            QCOMPARE(dialog->playButton()->accessibleName(), u"Pause"_s);
            QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
            QCOMPARE(dialog->playButton()->accessibleName(), u"Play"_s);
        } else {
            QCOMPARE(dialog->shown(), VideoPlayerDialog::Shown::failed);
            QCOMPARE(dialog->stateText(), shown);
        }
        // The player goes with the dialog.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // The player is gone as soon as the click returns, whereas the deletion of the dialog
        // itself is waited for.
        QCOMPARE(FakeVideo::alive, 0);
        QTRY_VERIFY(!dialog);
    }

    // The card's own parts: "(no text)", three lines until expanded, the comments hint only
    // while collapsed with comments, the insights icon when asked for.
    void cardParts()
    {
        Window w;
        int insights = 0, taps = 0;
        PostCard::Post bare;
        bare.commentCount = 3;
        auto *plain = w.add(new PostCard(
            bare, false, [&] { ++taps; }, [&] { ++insights; }));
        QCOMPARE(plain->textView()->text(), u"(no text)"_s);
        QVERIFY(plain->showsCommentsHint());
        QVERIFY(!plain->findChild<QWidget *>(u"postVideo"_s));
        QTest::mouseClick(plain->insightsButton(), Qt::LeftButton);
        QCOMPARE(insights, 1);
        // A point close to the corner, so that the click lands on the card itself and not on its
        // text or the insights button.
        QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
        // A count of 1 also proves that the earlier click on the insights button did not pass for
        // a tap on the card.
        QCOMPARE(taps, 1);

        PostCard::Post text;
        text.text = QString(u"A long story of the morning bake. "_s).repeated(20);
        text.commentCount = 3;
        text.isVideo = true; // without a picture or an address: no media at all
        auto *collapsed = w.add(new PostCard(text, false, {}, {}));
        QCOMPARE(collapsed->textView()->maxLines(), 3);
        QVERIFY(!collapsed->mediaBlock());
        // An empty insights callback leaves the button out, just as the given one brought it in
        // above.
        QVERIFY(!collapsed->insightsButton());
        // Created without a parent; the card takes it into its own widget tree and so deletes it
        // along with itself.
        auto *comments = new QWidget;
        auto *expanded = w.add(new PostCard(text, true, {}, {}, comments));
        // 0 stands for no limit on the number of lines.
        QCOMPARE(expanded->textView()->maxLines(), 0);
        QVERIFY(!expanded->showsCommentsHint());
        QVERIFY(expanded->isAncestorOf(comments));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file, and it
// comes last because the generated code needs the complete class.
QTEST_MAIN(SocialPostsTest)
#include "tst_social_posts.moc"
