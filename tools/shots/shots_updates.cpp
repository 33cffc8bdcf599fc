// Updates feed shots: the feed of each tab with the devbackend's items, a picked day, a day
// without items, the failure, the day picker, and an item's page.
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/updates/update_detail_page.h"
#include "features/updates/updates_page.h"
#include "updates_feed_routes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;

namespace solmek::shots {
namespace {

// The backend is built by the lambda on the first call and kept in a function static, so all feed
// shots share one listening server and its routes are installed once. It is a child of qApp, which
// deletes it at shutdown. A failed listen only logs a warning; the reference is returned all the
// same.
FakeBackend &feedBackend()
{
    static FakeBackend *backend = [] {
        auto *b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        solmek::test::installUpdatesFeedRoutes(*b);
        return b;
    }();
    return *backend;
}

// Sends the app's base URLs to the feed backend and schedules their reset. Each call takes a
// number, and a timer resets only if its number is still the latest. With calls at 0 s and 1 s,
// the first timer fires at 2.5 s with mine 1 against pointed 2 and does nothing; the second fires
// at 3.5 s and clears the URLs.
void pointAt()
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = feedBackend().origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // The lambda holds its own copies of mine and origin, because both locals are gone when it
    // fires. The origin check leaves the URLs alone if another shot has pointed them elsewhere
    // since.
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

// `then` runs on the page once it has shown its first page.
QWidget *feed(std::function<void(UpdatesPage *)> then = {})
{
    // This has to come before the page is built, so that requests the page makes from its
    // constructor onwards reach the fake backend.
    pointAt();
    auto *page = new UpdatesPage(solmek::test::services());
    // An empty std::function tests false, so a shot without a step gets the page as it first
    // loads.
    if (then) {
        QPointer<UpdatesPage> guard(page);
        QTimer::singleShot(300, page, [guard, then] {
            if (guard)
                then(guard);
        });
    }
    return new ShotPageFrame(page, true);
}

// The update is parsed from literal JSON through fromJson, so this shot needs neither the feed
// backend nor pointAt().
QWidget *detail()
{
    SocialUpdate update = SocialUpdate::fromJson(QJsonObject{
        {u"id"_s, u"twitter-2"_s},
        {u"title"_s, u"Mention of your launch #2"_s},
        {u"story"_s, u"@harbourdesk published an update that concerns you: the launch of the weekend menu. Here "
                     u"is the short version of what was said and who is reacting to it."_s},
        {u"publishedAt"_s, u"2025-03-05T14:07:00Z"_s},
        {u"url"_s, u"https://example.org/twitter/2"_s},
        {u"source"_s, u"@harbourdesk"_s},
        {u"platform"_s, u"twitter"_s},
        {u"relevanceScore"_s, 8},
        {u"relevanceReason"_s, u"It names you directly and is drawing replies."_s},
        {u"engagement"_s, QJsonObject{{u"likes"_s, 42}, {u"shares"_s, 7}}}});
    return new ShotPageFrame(new UpdateDetailPage(solmek::test::services(), update), true);
}

// Below the expanded width the page heads itself, so its actions show beside the title.
const QSize pageSize(820, 900);

} // namespace

SOLMEK_SHOT(
    "updates-feed-all", [](QWidget *) { return feed(); }, pageSize, 900);
// Tabs are chosen by position, from 1 for news to 6 for facebook. If the page's tabs are
// reordered, these numbers must change with them or the shot names will show other feeds.
SOLMEK_SHOT(
    "updates-feed-news", [](QWidget *) { return feed([](UpdatesPage *p) { p->selectTab(1); }); }, pageSize, 1100);
SOLMEK_SHOT(
    "updates-feed-twitter", [](QWidget *) { return feed([](UpdatesPage *p) { p->selectTab(2); }); }, pageSize, 1100);
SOLMEK_SHOT(
    "updates-feed-youtube", [](QWidget *) { return feed([](UpdatesPage *p) { p->selectTab(3); }); }, pageSize, 1100);
SOLMEK_SHOT(
    "updates-feed-instagram", [](QWidget *) { return feed([](UpdatesPage *p) { p->selectTab(4); }); }, pageSize, 1100);
SOLMEK_SHOT(
    "updates-feed-reddit", [](QWidget *) { return feed([](UpdatesPage *p) { p->selectTab(5); }); }, pageSize, 1100);
SOLMEK_SHOT(
    "updates-feed-facebook", [](QWidget *) { return feed([](UpdatesPage *p) { p->selectTab(6); }); }, pageSize, 1100);
// The day is relative to the run: on 10 March it picks 8 March.
SOLMEK_SHOT(
    "updates-feed-day",
    [](QWidget *) { return feed([](UpdatesPage *p) { p->setDay(QDate::currentDate().addDays(-2)); }); }, pageSize,
    1100);
// A fixed date, so unlike the shot above it does not move with the day of the run.
SOLMEK_SHOT(
    "updates-feed-empty-day", [](QWidget *) { return feed([](UpdatesPage *p) { p->setDay(QDate(2021, 1, 4)); }); },
    pageSize, 1100);
// The failure is requested from the page itself; the backend keeps its normal routes, so the other
// feed shots are unaffected.
SOLMEK_SHOT(
    "updates-feed-error", [](QWidget *) { return feed([](UpdatesPage *p) { p->showFailureForTesting(); }); }, pageSize,
    1100);
SOLMEK_SHOT(
    "updates-day-picker", [](QWidget *) { return feed([](UpdatesPage *p) { p->showDatePicker(); }); }, pageSize, 1100);
SOLMEK_SHOT(
    "update-detail", [](QWidget *) { return detail(); }, pageSize, 700);

} // namespace solmek::shots
