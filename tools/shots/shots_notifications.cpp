// Notification inbox shots: the devbackend's inbox (read and unread rows of every kind) and
// the empty inbox.
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/settings/notifications_page.h"
#include "notification_routes.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// The first call builds both backends, whichever inbox it asks for, and later calls reuse them.
// The application owns them, so the references stay valid for all the inbox shots.
FakeBackend &inboxBackend(bool empty)
{
    const auto make = [](bool none) {
        auto *b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        if (none)
            b->on(u"GET"_s, u"/push-notification"_s, FakeResponse::json(QJsonArray()));
        else
            solmek::test::installNotificationRoutes(*b);
        return b;
    };
    static FakeBackend *full = make(false);
    static FakeBackend *none = make(true);
    return empty ? *none : *full;
}

void pointAt(FakeBackend &backend)
{
    // Numbers the calls so that only the latest one may undo the override. With calls at 0 s and 1
    // s, the timer at 2.5 s holds 1 while `pointed` is 2 and does nothing; the one at 3.5 s holds
    // 2 and resets.
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = backend.origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [mine, origin] {
        // The counter knows only this function's calls; the origin check also spares a URL that
        // was set from elsewhere in the meantime.
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *inbox(bool empty)
{
    pointAt(inboxBackend(empty));
    return new ShotPageFrame(new NotificationsPage(solmek::test::services()), true);
}

const QSize pageSize(1100, 900);

} // namespace

SOLMEK_SHOT(
    "notifications-inbox", [](QWidget *) { return inbox(false); }, pageSize, 800);
SOLMEK_SHOT(
    "notifications-empty", [](QWidget *) { return inbox(true); }, pageSize, 800);

} // namespace solmek::shots
