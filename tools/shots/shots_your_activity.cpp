// Activity page shots over the devbackend's social accounts (the Page "Shop", the Instagram
// account, a suspended LinkedIn account, an X account without a status) and two more: the grid
// at three, two and one columns, the platform menu, the skeleton, no accounts, and a failed load.
#include "shot_backend.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/social/your_activity_page.h"
#include "kit/elegant_list_controls.h"
#include "social_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// Wraps the accounts in the envelope shared by the filled, empty and slow servers: a success
// status with the list under data.accounts.
FakeResponse accountsAnswer(const QJsonArray &accounts)
{
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"accounts"_s, accounts}}}});
}

// Serves the fixture's accounts plus two added here. The static pointer keeps the server between
// shots, so the fixture is read and the route added on the first call only, while pointedBackend()
// runs on each call.
FakeBackend *fixtureBackend()
{
    static FakeBackend *held = nullptr;
    // Read before pointedBackend() receives held, because that call is where held gets its server;
    // read afterwards, it would be false even the first time and no route would be added.
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        // The fixture directory is a string literal supplied as a macro, joined to the file name
        // at compile time.
        const auto fixture =
            test::SocialFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/social.json"), &error);
        // Without the fixture there is nothing to serve, so the reason is logged and the server is
        // returned with no accounts route.
        if (!fixture) {
            qWarning("shots: %s", qPrintable(error));
            return b;
        }
        QJsonArray accounts = fixture->activityAccounts();
        // This account has a long display name and no username, which tests how a card fits its
        // title.
        accounts.append(QJsonObject{{u"id"_s, u"sm-act-5"_s},
                                    {u"platform"_s, u"YOUTUBE"_s},
                                    {u"platformUserId"_s, u"yt-shop"_s},
                                    {u"displayName"_s, u"Shop on the Corner — weekly roasting videos"_s},
                                    {u"accountStatus"_s, u"active"_s}});
        // The reverse case: a username without a display name, and a pending status written in
        // capitals, where the account above has a lower-case one.
        accounts.append(QJsonObject{{u"id"_s, u"sm-act-6"_s},
                                    {u"platform"_s, u"TIKTOK"_s},
                                    {u"username"_s, u"shop.clips"_s},
                                    {u"accountStatus"_s, u"PENDING"_s}});
        // The trailing star lets the route match whatever follows the path, such as a query
        // string.
        b->on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer(accounts));
    }
    return b;
}

// Answers with success and an empty list, so the page shows that there are no accounts and not
// that loading failed.
FakeBackend *emptyBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first)
        b->on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer({}));
    return b;
}

// Has its own static server, so the 503 cannot reach the shots that expect accounts.
FakeBackend *failingBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first)
        b->on(u"GET"_s, u"/sm-accounts*"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"Unavailable"_s}}));
    return b;
}

// The list comes 20 seconds late, so the page is still showing its skeleton when the shot is
// taken. What the list holds does not matter here.
FakeBackend *slowBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first)
        b->on(u"GET"_s, u"/sm-accounts*"_s, accountsAnswer({}).withDelay(20000));
    return b;
}

// The page; with `openMenu`, the platform menu opened once the accounts are in.
QWidget *activity(QWidget *window, QSize size, bool openMenu = false)
{
    window->resize(size);
    auto *page = new YourActivityPage;
    // The menu can only be opened once the accounts are shown, so a timer looks every 50 ms
    // instead of trusting one fixed delay. The timer is a child of the page and goes away with it.
    if (openMenu) {
        QPointer<YourActivityPage> guard(page);
        auto *timer = new QTimer(page);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, page, [guard, timer] {
            // While the page shows anything but content this returns and the timer keeps running,
            // so if the load fails the menu is never opened.
            if (!guard || guard->shown() != YourActivityPage::Shown::content)
                return;
            // Stopped before the menu opens, so that no later tick can open it a second time.
            timer->stop();
            guard->controls()->openFilter(0);
        });
        timer->start();
    }
    return page;
}

} // namespace

// In this and the shots below, the server function is called for its effect of pointing the app at
// that server, so it must come before activity() builds the page. The size is given twice, for the
// window and for the shot, and the two should stay equal.
SOLMEK_SHOT(
    "your-activity-wide",
    [](QWidget *w) {
        fixtureBackend();
        return activity(w, QSize(1320, 760));
    },
    QSize(1320, 760), 1200);
SOLMEK_SHOT(
    "your-activity-medium",
    [](QWidget *w) {
        fixtureBackend();
        return activity(w, QSize(860, 820));
    },
    QSize(860, 820), 1200);
SOLMEK_SHOT(
    "your-activity-narrow",
    [](QWidget *w) {
        fixtureBackend();
        return activity(w, QSize(480, 900));
    },
    QSize(480, 900), 1200);
// Uses the same accounts as the grid shots; the extra argument makes activity() open the first
// filter, index 0, once they are shown.
SOLMEK_SHOT(
    "your-activity-platform-menu",
    [](QWidget *w) {
        fixtureBackend();
        return activity(w, QSize(1100, 760), true);
    },
    QSize(1100, 760), 1400);
SOLMEK_SHOT(
    "your-activity-loading",
    [](QWidget *w) {
        slowBackend();
        return activity(w, QSize(1100, 700));
    },
    QSize(1100, 700), 600);
SOLMEK_SHOT(
    "your-activity-empty",
    [](QWidget *w) {
        emptyBackend();
        return activity(w, QSize(900, 640));
    },
    QSize(900, 640), 900);
SOLMEK_SHOT(
    "your-activity-error",
    [](QWidget *w) {
        failingBackend();
        return activity(w, QSize(900, 640));
    },
    QSize(900, 640), 900);

} // namespace solmek::shots
