// An account's page over the devbackend's Page "Shop" and its Instagram account, each at 1280
// and 800 wide: the Page, the Instagram account, a platform without a page, both halves
// failed, the skeleton of both, a Page without posts, and a post opened on its comments.
#include "shot_backend.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/social/account_detail_page.h"
#include "features/social/post_card.h"
#include "features/social/social_post_list.h"
#include "social_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

FakeBackend *fixtureBackend()
{
    static FakeBackend *held = nullptr;
    // Has to be read before pointedBackend(), which fills `held`. Read after it, this would be
    // false on the first call too and the routes would not be installed.
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        const auto fixture =
            test::SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        // If the fixture does not load, the backend stays up without routes and the shots go on
        // with only this warning.
        if (!fixture)
            qWarning("shots: %s", qPrintable(error));
        else
            fixture->installRoutes(*b);
    }
    return b;
}

// Refuses the two reads with different statuses, 401 for the profile and 503 for the posts, so
// each half of the page has a failure of its own to show.
FakeBackend *failingBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/facebook/get-user-profile"_s,
              FakeResponse::json(401, QJsonObject{{u"message"_s, u"The Page's access has expired"_s}}));
        b->on(u"GET"_s, u"/facebook/get-user-posts"_s,
              FakeResponse::json(503, QJsonObject{{u"message"_s, u"Unavailable"_s}}));
    }
    return b;
}

// Both answers wait 20 seconds, far beyond the 600 ms the skeleton shots settle for, so the
// picture is taken while the reads are still out.
FakeBackend *slowBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/facebook/get-user-profile"_s, FakeResponse::json(QJsonObject{}).withDelay(20000));
        b->on(u"GET"_s, u"/facebook/get-user-posts"_s, FakeResponse::json(QJsonObject{}).withDelay(20000));
    }
    return b;
}

// The profile carries a name and the posts are an empty array: both reads succeed, and the page
// has an account but nothing to list.
FakeBackend *emptyBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/facebook/get-user-profile"_s,
              FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, u"acme"_s}}}}));
        b->on(u"GET"_s, u"/facebook/get-user-posts"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray{}}}));
    }
    return b;
}

QWidget *page(QWidget *window, int width, const QString &platform, const QString &id, bool openFirstPost = false)
{
    window->resize(width, 900);
    auto *page = new AccountDetailPage(platform, id);
    if (openFirstPost) {
        // The post cards arrive some time after the page is built, so a timer looks for them every
        // 50 ms. It is a child of the page and stops with it. If no card comes, it goes on polling
        // and nothing is clicked.
        QPointer<AccountDetailPage> guard(page);
        auto *timer = new QTimer(page);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, page, [guard, timer] {
            if (!guard || guard->postList()->cards().isEmpty())
                return;
            // Stopped before the click, so a later tick cannot click the card a second time.
            timer->stop();
            PostCard *card = guard->postList()->cards().first();
            // The point lies one space4 in from the card's right and top edges, not at its centre,
            // where mouseClick() would press by default.
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - AppTheme::space4, AppTheme::space4));
        });
        timer->start();
    }
    return page;
}

} // namespace

// Each state at 1280 and 800 wide.
struct AccountShot {
    const char *name;
    // Only the address is kept at registration. The backend starts when the shot runs, not during
    // static initialisation.
    FakeBackend *(*backend)();
    const char *platform;
    const char *id;
    bool openFirstPost;
    int settle;
};

// The lambda runs once as this constant is initialised. Its seven rows at two widths register
// fourteen shots, such as account-detail-facebook-1280 and account-detail-facebook-800.
const bool kAccountShots = [] {
    const AccountShot shots[] = {
        {"account-detail-facebook", &fixtureBackend, "facebook", "p1", false, 1200},
        {"account-detail-instagram", &fixtureBackend, "instagram", "ig1", false, 2400},
        {"account-detail-unsupported", &fixtureBackend, "youtube", "yt-shop", false, 300},
        {"account-detail-errors", &failingBackend, "facebook", "p1", false, 900},
        {"account-detail-skeleton", &slowBackend, "facebook", "p1", false, 600},
        {"account-detail-no-posts", &emptyBackend, "facebook", "p1", false, 900},
        {"account-detail-comments", &fixtureBackend, "facebook", "p1", true, 1800},
    };
    // The factory below copies its row, because this array is gone by the time a shot runs. The
    // copied char pointers stay valid since they point at string literals.
    for (const AccountShot &shot : shots) {
        for (const int width : {1280, 800}) {
            ShotRegistry::add(Shot(
                QString::fromLatin1(shot.name) + u'-' + QString::number(width),
                [shot, width](QWidget *w) {
                    // Comes before the page is built, so that its first reads already go to this
                    // shot's backend.
                    shot.backend();
                    return page(w, width, QString::fromLatin1(shot.platform), QString::fromLatin1(shot.id),
                                shot.openFirstPost);
                },
                QSize(width, 900), shot.settle));
        }
    }
    return true;
}();

} // namespace solmek::shots
