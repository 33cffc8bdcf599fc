// Direct-message thread shots: a WhatsApp, an Instagram and a Messenger thread with their reply
// drafts over the bound floating composer; the WhatsApp draft dimmed by typed text; a Messenger
// thread without a recipient (read-only, the composer stays the assistant's); an empty thread
// and one whose messages fail to load.
#include "shot_backend.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/messaging/conversation_messages_page.h"
#include "messaging_routes.h"
#include "pending_action_routes.h"
#include "services/chat/floating_composer_session.h"
#include "shell/floating_composer_host.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeRequest;
using test::FakeResponse;

// Registers shots of single message threads, each a page with the floating composer below it. A
// Thread record says which conversation to open, and threadPage puts the page and the composer
// host on one shared session, through which the two work together. The fake backend is made once,
// from the messaging fixture with its pending drafts, plus one thread that answers with an error.
// It has to be pointed at before the page is made.
FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        QString error;
        const auto fixture =
            test::MessagingFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/messaging.json"), &error);
        if (!fixture) {
            // Without the fixture the drafts and the failing thread get no routes either; the
            // warning names the reason.
            qWarning("shots: %s", qPrintable(error));
            return b;
        }
        fixture->installRoutes(*b);
        // The drafts come from the same fixture as the threads, so they belong to conversations
        // that exist there.
        test::PendingActionsFixture::installRoutes(*b, fixture->pendingDrafts());
        // This thread id is the one that `failing` opens; the route makes its messages alone fail.
        b->on(u"GET"_s, u"/social-messaging/conversations/fb-thread-down/messages"_s,
              FakeResponse::json(503, QJsonObject{{u"message"_s, u"Meta is not answering"_s}}));
    }
    return b;
}

// What a thread page needs to open a conversation. The optional fields differ between platforms,
// and an unset one is passed on as unset, not as an empty string.
struct Thread {
    QString platform;
    QString id;
    QString pageId;
    // Unset on a Messenger thread, this makes the page read-only.
    std::optional<QString> recipientId;
    std::optional<QString> igAccountId;
    std::optional<QString> name;
};

// The page over the floating composer, both on a session of the shot's own.
QWidget *threadPage(QWidget *window, const Thread &t, const std::optional<QString> &typed = std::nullopt)
{
    // Runs first, so the app is already pointed at the fake backend when the page starts asking.
    backend();
    window->resize(1000, 820);
    auto *frame = new QWidget;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A child of the frame, so it lives as long as the page and the host that use it, and no state
    // leaks from one shot into the next.
    auto *session = new FloatingComposerSession(frame);
    auto *page = new ConversationMessagesPage(test::services(), t.id, t.platform, t.pageId, t.recipientId,
                                              t.igAccountId, t.name);
    page->setSessionForTesting(session);
    column->addWidget(page, 1);
    auto *host = new FloatingComposerHost({});
    // Must be the same session as the page's, or the composer would not be bound to this thread.
    host->setSessionForTesting(session);
    column->addWidget(host);
    // The text is set 400 ms in, after the thread has had time to bring up its draft. It is copied
    // first, because `typed` is a reference that no longer holds when the timer fires.
    if (typed) {
        QPointer<FloatingComposerSession> guard(session);
        const QString text = *typed;
        QTimer::singleShot(400, frame, [guard, text] {
            if (guard)
                guard->setDraft(text);
        });
    }
    return frame;
}

// The id is a phone number and no recipient is set, yet this is not the read-only case.
const Thread whatsapp{u"whatsapp"_s, u"+919812300011"_s, u"self"_s, std::nullopt, std::nullopt, u"Priya Raman"_s};
const Thread instagram{u"instagram"_s,     u"ig-thread-marco"_s,      u"fb-page-riverside"_s,
                       u"ig-user-marco"_s, u"ig-riverside-kitchen"_s, u"marco.eats"_s};
const Thread messenger{u"facebook"_s,       u"fb-thread-olivia"_s, u"fb-page-riverside"_s,
                       u"fb-user-olivia"_s, std::nullopt,          u"Olivia Brandt"_s};
// The same conversation as `messenger` with the recipient taken away, so the two pictures differ
// only through that.
const Thread readOnly{u"facebook"_s, u"fb-thread-olivia"_s, u"fb-page-riverside"_s,
                      std::nullopt,  std::nullopt,          u"Olivia Brandt"_s};
const Thread empty{u"facebook"_s,     u"fb-thread-noah"_s, u"fb-page-riverside"_s,
                   u"fb-user-noah"_s, std::nullopt,        u"Noah Fischer"_s};
// Has no name either, so the page must do without one while its messages fail.
const Thread failing{u"facebook"_s,  u"fb-thread-down"_s, u"fb-page-riverside"_s,
                     u"fb-user-x"_s, std::nullopt,        std::nullopt};

} // namespace

SOLMEK_SHOT(
    "messaging-thread-whatsapp", [](QWidget *w) { return threadPage(w, whatsapp); }, QSize(1000, 820), 900);
SOLMEK_SHOT(
    "messaging-thread-instagram", [](QWidget *w) { return threadPage(w, instagram); }, QSize(1000, 820), 900);
SOLMEK_SHOT(
    "messaging-thread-messenger", [](QWidget *w) { return threadPage(w, messenger); }, QSize(1000, 820), 900);
// Registered with 1600 where the other threads have 900, because the text is typed only after 400
// ms.
SOLMEK_SHOT(
    "messaging-thread-dimmed", [](QWidget *w) { return threadPage(w, whatsapp, u"Yes, vegan is no problem at all"_s); },
    QSize(1000, 820), 1600);
SOLMEK_SHOT(
    "messaging-thread-readonly", [](QWidget *w) { return threadPage(w, readOnly); }, QSize(1000, 820), 900);
SOLMEK_SHOT(
    "messaging-thread-empty", [](QWidget *w) { return threadPage(w, empty); }, QSize(1000, 820), 900);
SOLMEK_SHOT(
    "messaging-thread-failed", [](QWidget *w) { return threadPage(w, failing); }, QSize(760, 600), 900);

} // namespace solmek::shots
