/*
 * Checks how a tracked social page is presented, in two layers. The card tests build a
 * SocialProfileCard from raw platform JSON and read back its normalized fields, figures,
 * description toggle and avatar. The page tests open a TrackedPageDetailPage through PageWindow
 * and compare the posts it shows with the requests it sent: a GET with a url for Facebook, a POST
 * with a handle for Instagram. The page loads on its own once opened, so routes have to be
 * registered before a PageWindow is built, and init() clears routes and recorded requests before
 * each row.
 */
#include "fake_backend.h"
#include "features/profile/profile_avatar.h"
#include "features/profile/social_profile_card.h"
#include "features/profile/tracked_page_detail_page.h"
#include "features/social/post_card.h"
#include "features/social/social_post_list.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/velsaron_card.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse gives an empty object rather than an error, so a typo in a row shows up
// as missing fields.
QJsonObject json(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// Rows must use a platform's wire name: the result is unwrapped with no fallback.
SocialPlatform platformOf(const QString &name) { return fromWire<SocialPlatform>(name).value(); }

// Keeps an absent text apart from an empty one: absent prints "-", empty prints nothing.
QString orDash(const std::optional<QString> &text) { return text ? *text : u"-"_s; }

// Puts the posts directly under "data". An empty id list gives a successful answer without posts,
// which is not the same as a failed call.
FakeResponse postsAnswer(const QStringList &ids)
{
    QJsonArray posts;
    for (const QString &id : ids)
        posts.append(QJsonObject{{u"id"_s, id}, {u"text"_s, u"Post "_s + id}});
    return FakeResponse::json(QJsonObject{{u"data"_s, posts}});
}

// Follows the order of the list, so comparisons check the sequence of posts too.
QStringList shownPostIds(const TrackedPageDetailPage &page)
{
    QStringList ids;
    for (const NormalizedPost &post : page.postList()->normalizedPosts())
        ids << post.id;
    return ids;
}

// A page in a window of its own, shown.
struct PageWindow {
    // The page has no parent and is a window of its own, so this pointer owns it and closes it at
    // the end of the test.
    std::unique_ptr<TrackedPageDetailPage> page;
    PageWindow(const QString &platform, const QJsonObject &data, QSize size = QSize(1000, 900))
        : page(std::make_unique<TrackedPageDetailPage>(platform, data))
    {
        page->resize(size);
        page->show();
    }
    TrackedPageDetailPage *operator->() const { return page.get(); }
    // Imitates pulling down at the top of the page by turning the wheel up. The events are sent
    // directly, not posted, so the page has handled them when this returns and callers can check
    // isLoading() at once.
    void pull() const
    {
        QWidget *viewport = page->scrollArea()->viewport();
        const QPoint at = viewport->rect().center();
        for (int i = 0; i < 4; ++i) {
            // An angle of 120 is one notch of a common mouse wheel, so the loop turns four
            // notches, 480 in all. The pixel delta stays empty, as it does for a wheel without
            // fine scrolling.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
    }
};

// Encodes a tiny picture in memory, so the avatar test has real image data to decode without a
// file on disk.
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The card tests work from JSON alone; the avatar and page tests also need the backend, which is
// started once and shared.
class TrackedPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // ---- the card reads each platform's fields into one shape ----

    void normalizes_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("expected"); // title|subtitle|description|image|extra line

        // A list card prints a numeric count in full, "1500"; the short form "1.5K" belongs to the
        // header, tested further down.
        QTest::newRow("facebook")
            << u"facebook"_s
            << uR"({"name":"Hearth","followerCount":1500,"description":"Bread","profileImageUrl":"https://x/p.png"})"_s
            << u"Hearth|Followers: 1500|Bread|https://x/p.png|-"_s;
        // Reads as title, follower line, empty description, empty image, and "-" for no extra
        // line. A count that is already text is passed on unchanged.
        QTest::newRow("facebook, count as text")
            << u"facebook"_s << uR"({"name":"Hearth","followerCount":"1.5K"})"_s << u"Hearth|Followers: 1.5K|||-"_s;
        QTest::newRow("facebook, a URL only")
            << u"facebook"_s << uR"({"url":"https://www.facebook.com/hearth"})"_s << u"|-|||-"_s;
        // Values of the wrong type are treated as absent, so 42 does not become the title and a
        // null count gives no follower line.
        QTest::newRow("facebook, a name that is no text")
            << u"facebook"_s << uR"({"name":42,"followerCount":null})"_s << u"|-|||-"_s;
        // The handle is always an Instagram card's title here, the subtitle is kept for the name,
        // and so the followers move to the extra line.
        QTest::newRow("instagram, no name")
            << u"instagram"_s << uR"({"username":"hearth","followerCount":320,"bio":"Hi"})"_s
            << u"@hearth|-|Hi||Followers: 320"_s;
        QTest::newRow("instagram, named")
            << u"instagram"_s
            << uR"({"username":"hearth","name":"Hearth & Crumb","profileImageUrl":"https://x/i.png"})"_s
            << u"@hearth|Hearth & Crumb||https://x/i.png|-"_s;
        // An empty name counts as none. The handle then moves up to be the title and is not
        // repeated below it.
        QTest::newRow("twitter, empty name")
            << u"twitter"_s << uR"({"name":"","screen_name":"mill"})"_s << u"@mill|-|||-"_s;
        QTest::newRow("twitter, named")
            << u"twitter"_s
            << uR"({"name":"Mill St","screen_name":"mill","description":"Market","profile_image_url_https":"https://x/t.png"})"_s
            << u"Mill St|@mill|Market|https://x/t.png|-"_s;
        // JSON numbers are doubles, so 48200.0 must print as 48200 without a decimal part.
        QTest::newRow("youtube")
            << u"youtube"_s
            << uR"({"title":"Bread School","subscriberCount":48200.0,"thumbnailUrl":"https://x/y.png"})"_s
            << u"Bread School|Subscribers: 48200||https://x/y.png|-"_s;
        QTest::newRow("reddit") << u"reddit"_s
                                << uR"({"name":"r/Breadit","subscriberCount":"912k","iconImg":"https://x/r.png"})"_s
                                << u"r/Breadit|Subscribers: 912k||https://x/r.png|-"_s;
    }
    void normalizes()
    {
        QFETCH(QString, platform);
        QFETCH(QString, profile);
        QFETCH(QString, expected);
        const SocialProfileCard card(json(profile), platformOf(platform));
        const SocialProfileCard::NormalizedProfile &n = card.normalized();
        // Joined into one string so that a mismatch prints the whole shape at once. This relies on
        // no value in the rows containing the separator.
        QCOMPARE(QStringList({n.title, orDash(n.subtitle), n.description, n.imageUrl, orDash(n.extraLine)}).join(u'|'),
                 expected);
        QVERIFY(n.iconAsset.has_value());
        // The list card shows the same shape.
        QCOMPARE(card.card()->title(), n.title);
        // The label exists only when there is an extra line, so its absence is written as "-" on
        // both sides.
        QCOMPARE(card.extraLineText() ? card.extraLineText()->text() : u"-"_s, orDash(n.extraLine));
    }

    // ---- the header's figures, and the follower line that gives way to them ----

    void headerFigures_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QString>("subtitle"); // "-": hidden

        // The header shortens counts: 1500 becomes 1.5K and 1200 becomes 1.2K. Facebook's post
        // count is ignored, and the follower subtitle is gone because a figure now says the same.
        QTest::newRow("facebook compacted")
            << u"facebook"_s << uR"({"name":"Hearth","followerCount":1500,"likeCount":1200,"postCount":9})"_s
            << QStringList{u"Followers: 1.5K"_s, u"Fans: 1.2K"_s} << u"-"_s;
        // Zero is a real count and keeps its figure, unlike a missing one. Text is not parsed or
        // shortened.
        QTest::newRow("zero stays 0, text stays text")
            << u"facebook"_s << uR"({"followerCount":0,"likeCount":"about 2k"})"_s
            << QStringList{u"Followers: 0"_s, u"Fans: about 2k"_s} << u"-"_s;
        // Instagram shows posts where Facebook shows fans, so the like count of 5 is left out.
        // 8420 is shortened to 8.4K, while 312 is small enough to stay.
        QTest::newRow("instagram posts, no fans")
            << u"instagram"_s
            << uR"({"username":"hearth","name":"Hearth","followerCount":8420,"likeCount":5,"postCount":312})"_s
            << QStringList{u"Followers: 8.4K"_s, u"Posts: 312"_s} << u"Hearth"_s;
        // Only a follower line gives way to the figures. A subtitle with other content, such as
        // the handle, stays.
        QTest::newRow("twitter keeps its handle")
            << u"twitter"_s << uR"({"name":"Mill","screen_name":"mill","followerCount":12})"_s
            << QStringList{u"Followers: 12"_s} << u"@mill"_s;
        // The list card's subscriber line is missing from the header too, so a header for this
        // platform shows neither figure nor subtitle.
        QTest::newRow("youtube subscribers are no figure")
            << u"youtube"_s << uR"({"title":"Bread School","subscriberCount":10})"_s << QStringList{} << u"-"_s;
    }
    void headerFigures()
    {
        QFETCH(QString, platform);
        QFETCH(QString, profile);
        QFETCH(QStringList, figures);
        QFETCH(QString, subtitle);
        SocialProfileCard::Options options;
        options.asHeader = true;
        SocialProfileCard header(json(profile), platformOf(platform), options);
        header.show();
        QStringList read;
        // Reads the figures through the accessibility interface, so the test also proves that a
        // screen reader gets each of them as plain text.
        for (QWidget *view : header.statViews()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::StaticText);
            read << face->text(QAccessible::Name);
        }
        QCOMPARE(read, figures);
        QCOMPARE(header.subtitleText() ? header.subtitleText()->text() : u"-"_s, subtitle);
    }

    // ---- a long description opens behind "more" ----

    void descriptionToggle_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("asHeader");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("toggle");

        // The longest text without a toggle: 120 characters have none, and one more brings it in.
        const QString exact = QString(120, u'a');
        QTest::newRow("card, 120 characters") << u"facebook"_s << false << exact << false;
        QTest::newRow("card, 121 characters") << u"facebook"_s << false << exact + u'a' << true;
        // Only 12 characters, yet the line break alone is enough for a toggle.
        QTest::newRow("card, a line break") << u"instagram"_s << false << u"Bread\nButter"_s << true;
        // A YouTube list card has no toggle even past the limit; the same text in a header does.
        QTest::newRow("youtube card: plain text") << u"youtube"_s << false << exact + u'a' << false;
        QTest::newRow("youtube header opens too") << u"youtube"_s << true << exact + u'a' << true;
        QTest::newRow("header, 120 characters") << u"reddit"_s << true << exact << false;
    }
    void descriptionToggle()
    {
        QFETCH(QString, platform);
        QFETCH(bool, asHeader);
        QFETCH(QString, description);
        QFETCH(bool, toggle);
        // Instagram reads its description from "bio"; under the common key the card would find no
        // text to show.
        const QString key = platform == u"instagram"_s ? u"bio"_s : u"description"_s;
        SocialProfileCard::Options options;
        options.asHeader = asHeader;
        // Both name and title are set because platforms differ in which one they read, and one
        // object has to serve all rows.
        SocialProfileCard card(QJsonObject{{u"name"_s, u"Hearth"_s}, {u"title"_s, u"Hearth"_s}, {key, description}},
                               platformOf(platform), options);
        card.resize(600, card.sizeHint().height());
        card.show();
        // The text lives either in a label of the profile card or in the plain card inside it.
        // Which one exists decides the line limit checked below.
        QVERIFY(card.descriptionText() || card.card()->descriptionText());
        QCOMPARE(card.moreToggle() != nullptr, toggle);
        if (!toggle) {
            if (card.descriptionText())
                QCOMPARE(card.descriptionText()->maxLines(), 6);
            else
                QCOMPARE(card.card()->descriptionText()->maxLines(), VelsaronCard::kDescriptionLines);
            return;
        }
        TextActionButton *more = card.moreToggle();
        // Counts the flips from both ways of pressing, the mouse here and the accessible action
        // further down.
        QSignalSpy flips(&card, &SocialProfileCard::expandedChanged);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(more);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), u"more"_s);
        QVERIFY(face->state().expandable && face->state().collapsed);
        QCOMPARE(face->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QCOMPARE(card.descriptionText()->maxLines(), 6);

        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(card.isExpanded());
        QCOMPARE(more->text(), u"less"_s);
        // Open text reports a maximum of 0 lines in place of 6, which lifts the limit.
        QCOMPARE(card.descriptionText()->maxLines(), 0);
        // The same interface is asked again, so the state it reports has to follow the button and
        // not be fixed when the interface is made.
        QVERIFY(face->state().expanded);

        // Assistive technology presses it too.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Polled, unlike the check after the mouse click, because an accessible press may take
        // effect only when events run.
        QTRY_VERIFY(!card.isExpanded());
        QCOMPARE(more->text(), u"more"_s);
        // Exactly one signal for each press; a press handled twice would leave the state right but
        // the count wrong.
        QCOMPARE(flips.count(), 2);
    }

    // ---- the list card's tap and remove ----

    void cardActions()
    {
        int taps = 0;
        int removals = 0;
        SocialProfileCard::Options options;
        options.onTap = [&] { ++taps; };
        options.onRemove = [&] { ++removals; };
        SocialProfileCard card(json(uR"({"name":"Hearth"})"_s), SocialPlatform::facebook, options);
        card.resize(500, card.sizeHint().height());
        card.show();
        // The geometry checks and clicks below need the window laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        GlyphButton *remove = card.removeButton();
        QVERIFY(remove);
        QCOMPARE(remove->toolTip(), u"Remove"_s);
        QCOMPARE(remove->accessibleName(), u"Remove"_s);
        // QRect::right() is the last pixel inside the rectangle, hence the -1: in a card 500 wide
        // it is 499 less the gap.
        QCOMPARE(remove->geometry().right(), card.width() - 1 - AppTheme::space8);
        QCOMPARE(remove->geometry().top(), AppTheme::space8);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(removals, 1);
        // The button lies on top of the card, so this makes sure its click does not reach the card
        // as a tap as well.
        QCOMPARE(taps, 0);
        // Aims at the middle near the bottom edge, away from the remove button in the top right
        // corner.
        QTest::mouseClick(card.card(), Qt::LeftButton, {}, QPoint(card.width() / 2, card.height() - AppTheme::space4));
        QCOMPARE(taps, 1);

        // Without actions: no remove control, and a tap does nothing.
        SocialProfileCard plain(json(uR"({"name":"Hearth"})"_s), SocialPlatform::twitter);
        QVERIFY(!plain.removeButton());
        QVERIFY(!plain.card()->isInteractive());
    }

    // ---- the avatar: only outside web addresses load; anything else shows the initial ----

    void avatarFallsBack_data()
    {
        QTest::addColumn<QString>("address"); // "@" stands for the fake backend's origin
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("asked");

        // Kept as int so that the enum needs no registration as a test column type.
        const int picture = int(ProfileAvatar::Shown::picture);
        const int letter = int(ProfileAvatar::Shown::letter);
        // The address is not a web address, so no request is made. The lower-case title shows that
        // the initial is turned into a capital, "H".
        QTest::newRow("a file address") << u"file:///etc/passwd"_s << u"hearth"_s << letter << false;
        // With no title there is no initial either, so the icon is the last resort.
        QTest::newRow("no address, no title") << QString() << QString() << int(ProfileAvatar::Shown::icon) << false;
        // No route answers this path, so the request goes out and fails, and the avatar falls back
        // to the letter.
        QTest::newRow("a failed load") << u"@/avatars/missing.png"_s << u"Hearth"_s << letter << true;
        QTest::newRow("a picture") << u"@/avatars/hearth.png"_s << u"Hearth"_s << picture << true;
    }
    void avatarFallsBack()
    {
        QFETCH(QString, address);
        QFETCH(QString, title);
        QFETCH(int, shown);
        QFETCH(bool, asked);
        m_backend.on(u"GET"_s, u"/avatars/hearth.png"_s, FakeResponse::text(200, pngBytes(), "image/png"));
        // The backend's origin is known only at run time. "@/avatars/hearth.png" loses its first
        // character, and the rest, slash included, is put after the origin.
        const QString url = address.startsWith(u'@') ? m_backend.origin() + address.mid(1) : address;
        SocialProfileCard::Options options;
        options.asHeader = true;
        SocialProfileCard card(QJsonObject{{u"name"_s, title}, {u"profileImageUrl"_s, url}}, SocialPlatform::facebook,
                               options);
        card.show();
        ProfileAvatar *avatar = card.avatar();
        // Known as soon as the card is shown, before any answer: whether to ask depends on the
        // address alone.
        QCOMPARE(avatar->requestedPicture(), asked);
        if (asked)
            QTRY_VERIFY(!avatar->isLoading());
        // Rows that expect no request need this wait, or one sent late would go unnoticed.
        QVERIFY(settleNetwork(m_backend));
        QCOMPARE(int(avatar->shown()), shown);
        // The initial is kept even when the picture is shown, so it is ready if needed. An empty
        // title gives an empty initial.
        QCOMPARE(avatar->letter(), title.left(1).toUpper());
        // Requests are recorded by path, without the origin. The row without an address has an
        // empty path, so "/" is looked up and must have no requests.
        const QString path = QUrl(url).path();
        QCOMPARE(m_backend.requestsTo(u"GET"_s, path.isEmpty() ? u"/"_s : path).size(), asked ? 1 : 0);
    }

    // ---- the tracked page: which address each platform reads, and what it sends ----

    void pageReadsItsAddress_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sent"); // "GET ?url" or "POST {handle}"

        // Both addresses are present and differ, so the row shows that url wins over pageUrl.
        QTest::newRow("facebook url before pageUrl")
            << u"facebook"_s << uR"({"name":"Hearth","url":"https://fb.test/a","pageUrl":"https://fb.test/b"})"_s
            << u"Hearth"_s << u"GET https://fb.test/a"_s;
        // Without a name the title is a general one for the platform; the address is not shown in
        // its place.
        QTest::newRow("facebook pageUrl alone") << u"facebook"_s << uR"({"pageUrl":"https://fb.test/b"})"_s
                                                << u"Facebook Page"_s << u"GET https://fb.test/b"_s;
        QTest::newRow("instagram username before handle")
            << u"instagram"_s << uR"({"username":"hearth","handle":"other"})"_s << u"hearth"_s << u"POST hearth"_s;
        // The handle is enough to load posts but does not serve as a title, while a username does,
        // as in the row above.
        QTest::newRow("instagram handle alone, empty name")
            << u"instagram"_s << uR"({"name":"","handle":"other"})"_s << u"Instagram Account"_s << u"POST other"_s;
    }
    void pageReadsItsAddress()
    {
        QFETCH(QString, platform);
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, sent);
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, postsAnswer({u"f1"_s, u"f2"_s}));
        // Nests the posts one level deeper, under data.posts, than postsAnswer() does. The retry
        // test feeds the same call the flat form, so the page has to read both.
        m_backend.on(u"POST"_s, u"/instagram/public-posts"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonObject{{u"posts"_s, QJsonArray{QJsonObject{{u"id"_s, u"i1"_s}}}}}}}));
        PageWindow page(platform, json(item));
        QCOMPARE(page->inputs().title, title);
        QVERIFY(page->profileCard()->isHeader());
        QVERIFY(!page->postList()->hasAuth());
        QTRY_COMPARE(page->postList()->shown(), SocialPostList::Shown::posts);
        QCOMPARE(shownPostIds(*page.page),
                 platform == u"facebook"_s ? QStringList({u"f1"_s, u"f2"_s}) : QStringList({u"i1"_s}));
        const QList<FakeRequest> gets = m_backend.requestsTo(u"GET"_s, u"/facebook/get-user-posts"_s);
        const QList<FakeRequest> posts = m_backend.requestsTo(u"POST"_s, u"/instagram/public-posts"_s);
        // Both routes answer in each row, so the sum proves that a page calls only the one of its
        // platform, and only once.
        QCOMPARE(gets.size() + posts.size(), 1);
        if (!gets.isEmpty()) {
            QCOMPARE(u"GET "_s + gets.first().queryValue(u"url"_s), sent);
            QCOMPARE(gets.first().queryValue(u"userId"_s), QString());
        } else {
            // Skips the five characters of "POST ", so "POST hearth" leaves "hearth". The whole
            // body is compared, so no other field may be sent.
            QCOMPARE(posts.first().jsonObject(), QJsonObject({{u"handle"_s, sent.mid(5)}}));
        }
    }

    // ---- no address, or a failed call: "Could not load posts", and "Retry" loads again ----

    void missingAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("item");
        // An empty url counts the same as a missing one, so no request with an empty address goes
        // out.
        QTest::newRow("facebook without url or pageUrl") << u"facebook"_s << uR"({"name":"Hearth","url":""})"_s;
        QTest::newRow("instagram without username or handle") << u"instagram"_s << uR"({"name":"Hearth"})"_s;
    }
    void missingAddressSendsNothing()
    {
        QFETCH(QString, platform);
        QFETCH(QString, item);
        PageWindow page(platform, json(item));
        // The error state has to come from the page itself, since no route is registered and no
        // call may be made.
        QTRY_COMPARE(page->postList()->shown(), SocialPostList::Shown::error);
        QCOMPARE(page->error(), std::optional<QString>(u"Could not load posts"_s));
        // Only the posts fail; what is already known about the page stays in view.
        QVERIFY(page->profileCard()->isVisible());
        QVERIFY(page->postList()->retryButton());
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(m_backend.requests().isEmpty());
    }

    void aFailedLoadRetries()
    {
        int calls = 0;
        m_backend.on(u"POST"_s, u"/instagram/public-posts"_s, [&calls](const FakeRequest &) {
            // The first call fails and later ones succeed, so the posts can only appear through
            // the retry.
            if (++calls == 1)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return postsAnswer({u"i1"_s});
        });
        PageWindow page(u"instagram"_s, QJsonObject{{u"username"_s, u"hearth"_s}});
        QTRY_COMPARE(page->postList()->shown(), SocialPostList::Shown::error);
        // Fetched after the wait for the error, because the button belongs to that state.
        TextActionButton *retry = page->postList()->retryButton();
        QVERIFY(retry);
        QCOMPARE(page->error(), std::optional<QString>(u"Could not load posts"_s));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->postList()->shown(), SocialPostList::Shown::posts);
        QCOMPARE(calls, 2);
        // A retry that works must also clear the message, not just show posts beside it.
        QVERIFY(!page->error());
        QCOMPARE(shownPostIds(*page.page), QStringList{u"i1"_s});
    }

    // A pull while the posts load: the older answer, landing last, is dropped.
    void anOlderAnswerIsDropped()
    {
        int calls = 0;
        int served = 0;
        connect(&m_backend, &FakeBackend::requestServed, this,
                [&](const QString &, const QString &path, int) { served += path == u"/facebook/get-user-posts"_s; });
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, [&calls](const FakeRequest &) {
            // The counter goes up while the id is chosen, so the delay on the next line already
            // sees the new value. The first answer, "old", is held for 300 ms and overtaken by
            // "new".
            FakeResponse r = postsAnswer({++calls == 1 ? u"old"_s : u"new"_s});
            r.delayMs = calls == 1 ? 300 : 0;
            return r;
        });
        PageWindow page(u"facebook"_s, QJsonObject{{u"url"_s, u"https://fb.test/a"_s}});
        // Pulling before the first request has arrived could swap the two answers.
        QTRY_COMPARE(calls, 1);
        // Starts a second load while the first is still waiting: a pull is not ignored because the
        // page is busy.
        page.pull();
        QVERIFY(page->isLoading());
        QTRY_COMPARE(calls, 2);
        QTRY_COMPARE(shownPostIds(*page.page), QStringList{u"new"_s});
        // The late answer has gone out by now, so the second check of the ids shows that it did
        // not replace the newer posts.
        QTRY_COMPARE(served, 2);
        QVERIFY(settleNetwork(m_backend));
        drainEvents();
        QCOMPARE(shownPostIds(*page.page), QStringList{u"new"_s});
        QVERIFY(!page->isLoading());
        disconnect(&m_backend, &FakeBackend::requestServed, this, nullptr);
    }

    // ---- what the assistant is told ----

    void snapshot_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("item");
        // Compared as text, so the order of the keys matters as well as their values.
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<QString>("target");

        // With no id in the item, the username becomes the id. The bio is not passed on.
        QTest::newRow("instagram, username and followers")
            << u"instagram"_s << uR"({"username":"hearth","followerCount":320,"bio":"Hi"})"_s
            << uR"({"id":"hearth","platform":"instagram","username":"hearth","followerCount":320})"_s << u"hearth"_s;
        // The number 7 becomes the text "7" and is preferred to the handle and url. Keys come out
        // in a fixed order, whatever their order in the item, and null ones are dropped.
        QTest::newRow("every key, nulls left out")
            << u"facebook"_s
            << uR"({"url":"https://fb.test/a","followerCount":null,"handle":"h","username":null,"name":"Hearth","id":7})"_s
            << uR"({"id":"7","platform":"facebook","name":"Hearth","handle":"h","url":"https://fb.test/a"})"_s
            << u"7"_s;
        QTest::newRow("url as the id")
            << u"facebook"_s << uR"({"url":"https://fb.test/a"})"_s
            << uR"({"id":"https://fb.test/a","platform":"facebook","url":"https://fb.test/a"})"_s
            << u"https://fb.test/a"_s;
        // The envelope still carries an id key, with empty text, so its shape does not depend on
        // the item.
        QTest::newRow("no id at all") << u"instagram"_s << uR"({"name":"Hearth"})"_s
                                      << uR"({"id":"","platform":"instagram","name":"Hearth"})"_s << QString();
    }
    void snapshot()
    {
        QFETCH(QString, platform);
        QFETCH(QString, item);
        QFETCH(QString, envelope);
        QFETCH(QString, target);
        // Empty answers are enough: the snapshot is built from the tracked item and is taken
        // without waiting for posts.
        m_backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, postsAnswer({}));
        m_backend.on(u"POST"_s, u"/instagram/public-posts"_s, postsAnswer({}));
        PageWindow page(platform, json(item));
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"tracked_pages.detail"_s);
        QCOMPARE(snapshot->modules.size(), 1);
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.moduleId, u"tracked_pages.detail"_s);
        QCOMPARE(module.title, u"This tracked page"_s);
        QCOMPARE(module.itemCount, 1);
        QCOMPARE(QString::fromUtf8(module.toJson().value(u"envelope"_s).toByteArray()), envelope);
        // An absent target and an empty one compare alike here, which the row without an id relies
        // on.
        QCOMPARE(snapshot->targetEntityId.value_or(QString()), target);
    }
};

// Needs a QApplication that the caller has already made, since the tests create widgets.
int runTrackedPagesTest(int argc, char *argv[])
{
    TrackedPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

// Makes the one application object and returns the test's result, which is 0 when all rows pass.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return runTrackedPagesTest(argc, argv);
}

#include "tst_tracked_pages.moc"
