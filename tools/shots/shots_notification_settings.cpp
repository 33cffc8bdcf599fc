// Notification settings shots: the devbackend's preferences (wide and narrow), a failed load,
// a save under way, quiet hours on, and the time picker over the page.
#include "shot_layout.h"
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/settings/notification_settings_cards.h"
#include "features/settings/notification_settings_parts.h"
#include "features/settings/notifications_settings_page.h"
#include "notification_preferences_routes.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

using notification_settings::CategoryCard;

// Each value fixes how the preferences routes behave: `kept` uses the installed routes as they
// are, `failing` answers the GET with a 500, and `holding` installs the same routes but holds back
// the PUT so that a save stays open.
enum class Server { kept, failing, holding };

// A backend of its own for each picture: what one shot saves never shows in another.
void pointAtNewBackend(Server kind)
{
    // Owned by the application, not by the window or the page, so it outlives the picture and can
    // still take a late request.
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    if (kind == Server::failing) {
        backend->on(u"GET"_s, u"/user/notification-preferences"_s,
                    FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
    } else {
        solmek::test::installNotificationPreferencesRoutes(*backend);
        if (kind == Server::holding)
            backend->holdBack(u"PUT"_s, u"/user/notification-preferences"_s);
    }
    EnvConfig::setAllBaseUrlsForTesting(backend->origin());
}

// Runs `act` on the page once its preferences are shown.
void whenLoaded(NotificationsSettingsPage *page, std::function<void(NotificationsSettingsPage *)> act)
{
    // A child of the page: if the page goes first, the timer goes with it and `act` never runs on
    // a dead page.
    auto *poll = new QTimer(page);
    poll->setInterval(25);
    QObject::connect(poll, &QTimer::timeout, page, [page, poll, act] {
        if (page->isLoading())
            return;
        // Deferred, because this lambda runs inside the timer's own signal; a direct delete would
        // destroy the sender and the captures in use.
        poll->deleteLater();
        act(page);
    });
    poll->start();
}

QWidget *settingsPage(QWidget *window, QSize size, Server kind,
                      std::function<void(NotificationsSettingsPage *)> act = {})
{
    window->setFixedSize(size);
    pointAtNewBackend(kind);
    // Times in an English clock while the page is shown (the test machine's C locale writes seconds).
    const QLocale before;
    // `before` has to be taken ahead of this call, since a default-constructed QLocale copies
    // whatever default is set at that moment.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    auto *page = new NotificationsSettingsPage(solmek::test::services());
    // The lambda holds its own copy of the old locale, as the local is long gone when the page is
    // destroyed. With qApp as context, the restore does not depend on the window.
    QObject::connect(page, &QObject::destroyed, qApp, [before] { QLocale::setDefault(before); });
    if (act)
        whenLoaded(page, act);
    return new ShotPageFrame(page, true);
}

void enableQuietHours(NotificationsSettingsPage *page)
{
    // A click flips the switch, so this turns quiet hours on only from an off state. Without a
    // card it does nothing.
    if (auto *card = page->quietHoursCard())
        card->enabledSwitch()->click();
}

const QSize kWide(1100, 1500);
const QSize kNarrow(600, 1400);

} // namespace

SOLMEK_SHOT(
    "notification-settings", [](QWidget *w) { return settingsPage(w, kWide, Server::kept); }, kWide, 800);
SOLMEK_SHOT(
    "notification-settings-narrow", [](QWidget *w) { return settingsPage(w, kNarrow, Server::kept); }, kNarrow, 800);
SOLMEK_SHOT(
    "notification-settings-error", [](QWidget *w) { return settingsPage(w, QSize(1100, 700), Server::failing); },
    QSize(1100, 700), 800);
SOLMEK_SHOT(
    "notification-settings-saving",
    [](QWidget *w) {
        // The click waits for the load, and its PUT is held back, so the page stays in the middle
        // of saving.
        return settingsPage(w, kWide, Server::holding, [](NotificationsSettingsPage *page) {
            if (CategoryCard *card = page->categoryCard(u"approvals"_s))
                card->emailRow()->toggle()->click();
        });
    },
    kWide, 1200);
SOLMEK_SHOT(
    "notification-settings-quiet-hours",
    [](QWidget *w) { return settingsPage(w, kWide, Server::kept, enableQuietHours); }, kWide, 1400);
SOLMEK_SHOT(
    "notification-settings-time-picker",
    [](QWidget *w) {
        return settingsPage(w, QSize(1100, 900), Server::kept, [](NotificationsSettingsPage *page) {
            enableQuietHours(page);
            QPointer<NotificationsSettingsPage> guard(page);
            // The field is clicked 100 ms after the switch, which lets the page react first. The
            // card is looked up again at that point instead of being kept from before the wait.
            QTimer::singleShot(100, page, [guard] {
                if (guard && guard->quietHoursCard())
                    guard->quietHoursCard()->fromField()->box()->click();
            });
        });
    },
    QSize(1100, 900), 1400);

} // namespace solmek::shots
