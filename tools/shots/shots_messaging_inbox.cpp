// Inbox shots over the devbackend's accounts (two Pages, one of them slow, an Instagram account
// and the WhatsApp number, 25 threads each): everything, only Instagram, the coming-soon line of
// Twitter and Telegram, an inbox with no threads at all, and accounts that fail to load.
#include "shot_backend.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/messaging/messaging_page.h"
#include "kit/elegant_list_controls.h"
#include "messaging_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// Registers shots of the messaging inbox over three fake backends: one filled from the messaging
// fixture, one with empty lists and one whose accounts request fails. Each backend lives in a
// static pointer, is pointed at again for every shot that uses it and gets its routes only on
// first use. A shot calls its backend function before inbox(), which makes the page. Where
// platforms are to be chosen or the menu opened, a timer waits for the accounts to load and then
// acts once.
FakeBackend *fixtureBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        const auto fixture =
            test::MessagingFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/messaging.json"), &error);
        if (!fixture) {
            // The shot still runs without the fixture, on a backend that has no routes; the
            // warning is what explains the odd picture. The load is not tried again, since the
            // pointer is set by now.
            qWarning("shots: %s", qPrintable(error));
            return b;
        }
        fixture->installRoutes(*b);
    }
    return b;
}

// Wraps data the way a successful answer carries it, next to a status.
FakeResponse envelope(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

FakeBackend *emptyBackend()
{
    static FakeBackend *held = nullptr;
    // Read before pointedBackend sets the pointer; one line later it would always be false and the
    // routes would never be installed.
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/sm-accounts*"_s, envelope(QJsonObject{{u"accounts"_s, QJsonArray{}}}));
        // This list sits one level deeper than the accounts: envelope adds its own data around the
        // data given here.
        b->on(u"GET"_s, u"/whatsapp/messaging/conversations"_s, envelope(QJsonObject{{u"data"_s, QJsonArray{}}}));
    }
    return b;
}

// Only the accounts request is given an answer, a 503, since the failure to load accounts is what
// the shot shows.
FakeBackend *failingBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first)
        b->on(u"GET"_s, u"/sm-accounts*"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"Unavailable"_s}}));
    return b;
}

// The page; `platforms` are chosen once its accounts are in, then the platform menu opened.
QWidget *inbox(QWidget *window, const QStringList &platforms = {}, bool openMenu = false)
{
    window->resize(1100, 860);
    auto *page = new MessagingPage(test::services());
    // A plain inbox needs no timer, and its page is left alone after it is made.
    if (!platforms.isEmpty() || openMenu) {
        QPointer<MessagingPage> guard(page);
        auto *timer = new QTimer(page);
        timer->setInterval(50);
        // Polls every 50 ms, because the accounts arrive at a time that is not known beforehand.
        // The timer is a child of the page, so it ends with it.
        QObject::connect(timer, &QTimer::timeout, page, [guard, timer, platforms, openMenu] {
            if (!guard || guard->accountsLoading())
                return;
            // Stopped before acting, because togglePlatform flips a choice: a second tick would
            // undo the first.
            timer->stop();
            for (const QString &code : platforms)
                guard->togglePlatform(code);
            // Opened last, so the menu comes up with the platforms already chosen.
            if (openMenu)
                guard->controls()->openFilter(0);
        });
        timer->start();
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "messaging-inbox-all",
    [](QWidget *w) {
        fixtureBackend();
        return inbox(w);
    },
    QSize(1100, 860), 3400);
SOLMEK_SHOT(
    "messaging-inbox-instagram",
    [](QWidget *w) {
        fixtureBackend();
        return inbox(w, {u"INSTAGRAM"_s});
    },
    QSize(1100, 860), 1200);
SOLMEK_SHOT(
    "messaging-inbox-coming-soon",
    [](QWidget *w) {
        fixtureBackend();
        return inbox(w, {u"TWITTER"_s, u"TELEGRAM"_s});
    },
    QSize(1100, 700), 1200);
SOLMEK_SHOT(
    "messaging-inbox-empty",
    [](QWidget *w) {
        emptyBackend();
        return inbox(w);
    },
    QSize(1100, 700), 900);
SOLMEK_SHOT(
    "messaging-inbox-error",
    [](QWidget *w) {
        failingBackend();
        return inbox(w);
    },
    QSize(900, 640), 900);
SOLMEK_SHOT(
    "messaging-inbox-platform-menu",
    [](QWidget *w) {
        fixtureBackend();
        return inbox(w, {u"INSTAGRAM"_s}, true);
    },
    QSize(1100, 860), 1400);
SOLMEK_SHOT(
    "messaging-inbox-narrow",
    [](QWidget *w) {
        fixtureBackend();
        return inbox(w);
    },
    QSize(560, 820), 1200);

} // namespace solmek::shots
