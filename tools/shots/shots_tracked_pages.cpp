// A tracked profile: its list card and page header on each platform, a long description opened
// (card and header), and the tracked page of a Facebook Page and an Instagram account over the
// devbackend's public posts, a page without posts and one whose posts fail, at 1280 and 800.
#include "shot_backend.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/profile/social_profile_card.h"
#include "features/profile/tracked_page_detail_page.h"
#include "social_routes.h"
#include "theme/app_theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// Profile cards and tracked pages are registered as shots by two lambdas that run during static
// initialisation. They only store names, sizes and factories; widgets and backends are created
// later, when a factory is called. Card shots get their data from profileOf() and need no backend.
// Page shots first obtain a fake backend, then hand its origin and a matching item to the page.
// Each backend is kept in a function-local static, so its routes are installed on the first call
// only.
const QString kLongBio =
    u"Family bakery on the corner of Mill Street since 1987. Sourdough, rye and seasonal buns, baked "
    "before dawn every day but Monday.\nOrders for the weekend close on Thursday at noon; ask us about "
    "wholesale for cafés and small shops. We post the day's bake each morning."_s;

FakeBackend *fixtureBackend()
{
    static FakeBackend *held = nullptr;
    // This is read before the call below, since nothing else here can set the pointer. Read
    // afterwards, it would miss the first call and the routes would never be installed.
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        const auto fixture =
            test::SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        // A fixture that fails to load gives only a warning. The backend is still returned,
        // without these routes, and later calls do not try again once the pointer is set.
        if (!fixture)
            qWarning("shots: %s", qPrintable(error));
        else
            fixture->installRoutes(*b);
    }
    return b;
}

// It has its own static pointer, so its empty answer never mixes with the fixture routes. Only the
// Facebook posts route is defined, so a shot of another platform would need a further route here.
FakeBackend *emptyBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first)
        b->on(u"GET"_s, u"/facebook/get-user-posts"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
    return b;
}

// The keys follow each platform's own naming: the text is bio for Instagram and description
// elsewhere, and the handle is username or screen_name. Twitter and Reddit have fixed texts, so
// longBio has no effect on them.
QJsonObject profileOf(SocialPlatform platform, bool longBio)
{
    const QString bio = longBio ? kLongBio : u"Sourdough, rye and seasonal buns on Mill Street."_s;
    switch (platform) {
    case SocialPlatform::facebook:
        return {{u"name"_s, u"Hearth & Crumb"_s},
                {u"url"_s, u"https://www.facebook.com/hearthandcrumb"_s},
                {u"followerCount"_s, 1500},
                {u"likeCount"_s, 1200},
                {u"description"_s, bio}};
    case SocialPlatform::instagram:
        return {{u"username"_s, u"hearthandcrumb"_s},
                {u"name"_s, u"Hearth & Crumb"_s},
                {u"followerCount"_s, 8420},
                {u"postCount"_s, 312},
                {u"bio"_s, bio}};
    case SocialPlatform::twitter:
        // The follower count is zero, which shows how the card treats a present but empty figure.
        return {{u"name"_s, u"Mill Street Market"_s},
                {u"screen_name"_s, u"millstreetmkt"_s},
                {u"followerCount"_s, 0},
                {u"description"_s, u"Farmers' market every Saturday, 8 am to 1 pm."_s}};
    case SocialPlatform::youtube:
        // The subscriber count is a string here but a number for Reddit, so the card has to read
        // both forms.
        return {{u"title"_s, u"Bread School"_s}, {u"subscriberCount"_s, u"48200"_s}, {u"description"_s, bio}};
    case SocialPlatform::reddit:
        return {{u"name"_s, u"r/Breadit"_s},
                {u"subscriberCount"_s, 912000},
                {u"description"_s, u"A place to share your bakes and ask for help."_s}};
    }
    // This is reached only for a platform without a case. Leaving out a default lets the compiler
    // warn when the enum grows.
    return {};
}

// The same profile is shown twice, first as a list card and then as a page header, so the two can
// be compared. The returned column has no parent, which leaves it to the caller to place it.
QWidget *cardsOf(SocialPlatform platform, bool longBio, bool expanded)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space24);
    const QJsonObject profile = profileOf(platform, longBio);
    SocialProfileCard::Options card;
    card.onRemove = [] {};
    // Only these two platforms get a tap handler, and they are also the two with page shots below.
    // The remove handler is set for the list card on every platform, and never for the header.
    if (platform == SocialPlatform::facebook || platform == SocialPlatform::instagram)
        card.onTap = [] {};
    card.expanded = expanded;
    layout->addWidget(new SocialProfileCard(profile, platform, card, column));
    SocialProfileCard::Options header;
    header.asHeader = true;
    header.expanded = expanded;
    layout->addWidget(new SocialProfileCard(profile, platform, header, column));
    layout->addStretch(1);
    return column;
}

// The address becomes the url for Facebook and the username otherwise, so any other platform
// string gets the Instagram form. The origin is used for the Facebook avatar alone, so that the
// image comes from the fake backend.
QJsonObject trackedItem(const QString &platform, const QString &address, const QString &origin)
{
    if (platform == u"facebook"_s)
        return {{u"id"_s, u"trk-fb-1"_s},         {u"profileImageUrl"_s, origin + u"/media/social/hearth-avatar.png"_s},
                {u"name"_s, u"Hearth & Crumb"_s}, {u"url"_s, address},
                {u"followerCount"_s, 1500},       {u"likeCount"_s, 1200},
                {u"description"_s, kLongBio}};
    return {{u"id"_s, u"trk-ig-1"_s},
            {u"username"_s, address},
            {u"name"_s, u"Hearth & Crumb"_s},
            {u"followerCount"_s, 8420},
            {u"postCount"_s, 312},
            {u"bio"_s, u"Sourdough, rye and seasonal buns on Mill Street."_s}};
}

// The backend is held as a function, not as a pointer to a running one. The table is built during
// static initialisation, when it is too early to start a server.
struct PageShot {
    const char *name;
    FakeBackend *(*backend)();
    const char *platform;
    const char *address;
};

} // namespace

// The lambda is called on the spot, and the bool exists only so that its initialisation runs the
// registrations.
const bool kTrackedCardShots = [] {
    const std::pair<const char *, SocialPlatform> platforms[] = {
        {"facebook", SocialPlatform::facebook}, {"instagram", SocialPlatform::instagram},
        {"twitter", SocialPlatform::twitter},   {"youtube", SocialPlatform::youtube},
        {"reddit", SocialPlatform::reddit},
    };
    for (const auto &[name, platform] : platforms) {
        // Before C++20 a lambda could not capture a structured binding, so the platform is first
        // copied into an ordinary variable.
        const SocialPlatform p = platform;
        ShotRegistry::add(Shot(
            u"tracked-card-"_s + QString::fromLatin1(name), [p](QWidget *) { return cardsOf(p, false, false); },
            QSize(640, 520), 300));
    }
    ShotRegistry::add(Shot(
        u"tracked-card-expanded"_s, [](QWidget *) { return cardsOf(SocialPlatform::facebook, true, true); },
        QSize(640, 760), 300));
    ShotRegistry::add(Shot(
        u"tracked-card-collapsed"_s, [](QWidget *) { return cardsOf(SocialPlatform::instagram, true, false); },
        QSize(640, 640), 300));
    return true;
}();

// Four rows at two widths give eight shots, named like tracked-page-empty-800.
const bool kTrackedPageShots = [] {
    const PageShot shots[] = {
        {"tracked-page-facebook", &fixtureBackend, "facebook", "https://www.facebook.com/hearthandcrumb"},
        {"tracked-page-instagram", &fixtureBackend, "instagram", "hearthandcrumb"},
        {"tracked-page-error", &fixtureBackend, "instagram", "closedcorner"},
        {"tracked-page-empty", &emptyBackend, "facebook", "https://www.facebook.com/quietplace"},
    };
    for (const PageShot &shot : shots) {
        for (const int width : {1280, 800}) {
            ShotRegistry::add(Shot(
                QString::fromLatin1(shot.name) + u'-' + QString::number(width),
                [shot, width](QWidget *w) {
                    // The backend comes first: its origin goes into the item, and it has to be up
                    // before the page is constructed.
                    const QString origin = shot.backend()->origin();
                    w->resize(width, 900);
                    const QString platform = QString::fromLatin1(shot.platform);
                    return new TrackedPageDetailPage(platform,
                                                     trackedItem(platform, QString::fromLatin1(shot.address), origin));
                },
                QSize(width, 900), 1500));
        }
    }
    return true;
}();

} // namespace solmek::shots
