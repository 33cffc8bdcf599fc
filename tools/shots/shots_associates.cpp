// The associates page: its skeleton; the Bot tab with the devbackend's card, after "Refresh
// Card" (a QR picture as a data address), without a card, loading, and after a generate that
// failed; the Supporters tab with the devbackend's supporters, the "Pending" chip, none, a
// failed load, loading, and the question before a supporter is removed.
#include "shot_backend.h"
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/supporters/associate_supporter_card.h"
#include "features/supporters/associates_page.h"
#include "features/supporters/bot_tab.h"
#include "features/supporters/supporters_tab.h"
#include "kit/elegant_button_clean.h"
#include "supporter_routes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// `reissue` serves the devbackend's family too, on its own: its card changes with each refresh.
enum class Serve { supporters, reissue, none, failing, slow };

// One slot for each `Serve` value, indexed by the enum's number: `slow` is 4, the last slot. A new
// enumerator needs a larger array, or `pointAt` would index past its end. Slots start null and are
// filled on first use.
FakeBackend *g_backends[5] = {};

// Wraps `data` in the envelope the faked routes answer with: a `status` of "success" beside the
// payload.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

void pointAt(Serve serve)
{
    // A reference to the slot, not a copy of the pointer, so that the backend made by
    // `pointedBackend` is kept for later shots.
    FakeBackend *&held = g_backends[int(serve)];
    // Must be read before `pointedBackend`, which fills an empty slot. Read after it, `fresh`
    // would be false even the first time and no routes would be installed.
    const bool fresh = !held;
    FakeBackend *backend = pointedBackend(held);
    // A backend seen before is only pointed at again. Its routes are already there, and so is any
    // state that earlier shots left in it.
    if (!fresh)
        return;
    const FakeResponse failed = FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}});
    switch (serve) {
    case Serve::supporters:
    // Same routes as `supporters` but in a slot of its own, so a refreshed card does not show up
    // in the shots that expect the first one.
    case Serve::reissue: test::installSupporterRoutes(*backend); break;
    case Serve::none:
        // A successful answer with no items and no next page, so the list is empty rather than
        // failed. The card route below does answer with an error, which leaves the Bot tab without
        // a card.
        backend->on(u"GET"_s, u"/supporters"_s,
                    success(QJsonObject{{u"items"_s, QJsonArray()},
                                        {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"hasNext"_s, false}}}}));
        backend->on(u"GET"_s, u"/supporters/card"_s, failed);
        break;
    case Serve::failing:
        backend->on(u"GET"_s, u"/supporters"_s,
                    FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s},
                                                        {u"message"_s, u"The supporter service is down"_s}}));
        backend->on(u"GET"_s, u"/supporters/card"_s, FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
        // Used once "Generate Card" is pressed: the card read has failed by then, and this makes
        // the generate fail as well.
        backend->on(u"POST"_s, u"/supporters/generate-card"_s, failed);
        break;
    case Serve::slow:
        test::installSupporterRoutes(*backend);
        // The full routes go in first, then these two reads are held back, so both tabs stay
        // waiting for their data.
        backend->holdBack(u"GET"_s, u"/supporters"_s);
        backend->holdBack(u"GET"_s, u"/supporters/card"_s);
        break;
    }
}

// The page on `serve`; `then` runs on it `afterMs` after it was made (past its pause).
QWidget *page(Serve serve, std::function<void(AssociatesPage *)> then = {}, int afterMs = 800)
{
    // Has to come before the page is made, so that its first requests go to the chosen backend.
    pointAt(serve);
    auto *shown = new AssociatesPage(solmek::test::services());
    if (then) {
        QPointer<AssociatesPage> guard(shown);
        // `shown` is the timer's context object, so Qt drops the call if the page is destroyed
        // first. The wait lets the page load before `then` looks for its controls.
        QTimer::singleShot(afterMs, shown, [guard, then] {
            if (guard)
                then(guard);
        });
    }
    return new ShotPageFrame(shown, true);
}

// Clicks the first visible button whose text is exactly `text`. With no match it does nothing, so
// after a label change the shot would be taken without the press.
void pressNamed(QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // Visibility is false until the window is shown, so this works from a delayed callback but
        // not while the page is being built.
        if (button->isVisible() && button->text() == text) {
            button->click();
            // Stops at once: a click may rebuild the page, and the remaining pointers in the list
            // could then be stale.
            return;
        }
    }
}

void showSupporters(AssociatesPage *p)
{
    if (QAbstractButton *tab = p->tabButton(AssociatesPage::Tab::supporters))
        tab->click();
}

// The Supporters tab, then `then` on it once its list came.
void onSupporters(AssociatesPage *p, std::function<void(SupportersTab *)> then)
{
    showSupporters(p);
    QPointer<AssociatesPage> guard(p);
    // Counts from the tab press, not from the page's start. With the usual 800 ms in `page`,
    // `then` runs about 1300 ms after the page was made, so a shot that uses it must be taken
    // later than that.
    QTimer::singleShot(500, p, [guard, then] {
        if (guard && guard->supportersTab())
            then(guard->supportersTab());
    });
}

const QSize pageSize(1100, 900);

} // namespace

// Same page and backend as `associates-bot-card`; only the last number differs, 200 here against
// 1200 there.
SOLMEK_SHOT(
    "associates-skeleton", [](QWidget *) { return page(Serve::supporters); }, pageSize, 200);
SOLMEK_SHOT(
    "associates-bot-card", [](QWidget *) { return page(Serve::supporters); }, pageSize, 1200);
// The press comes 800 ms after the page is made, when the first card has had time to arrive.
SOLMEK_SHOT(
    "associates-bot-refreshed",
    [](QWidget *) { return page(Serve::reissue, [](AssociatesPage *p) { pressNamed(p, u"Refresh Card"_s); }); },
    pageSize, 1600);
SOLMEK_SHOT(
    "associates-bot-generate", [](QWidget *) { return page(Serve::none); }, pageSize, 1200);
SOLMEK_SHOT(
    "associates-bot-loading", [](QWidget *) { return page(Serve::slow); }, pageSize, 900);
SOLMEK_SHOT(
    "associates-bot-error",
    [](QWidget *) { return page(Serve::failing, [](AssociatesPage *p) { pressNamed(p, u"Generate Card"_s); }); },
    pageSize, 1600);
SOLMEK_SHOT(
    "associates-bot-narrow", [](QWidget *) { return page(Serve::supporters); }, QSize(520, 1100), 1200);

SOLMEK_SHOT(
    "associates-supporters-list", [](QWidget *) { return page(Serve::supporters, &showSupporters); }, pageSize, 1500);
SOLMEK_SHOT(
    "associates-supporters-pending",
    [](QWidget *) {
        return page(Serve::supporters, [](AssociatesPage *p) {
            // Index 2 is the third chip, so this press depends on the order of the chips in the
            // tab.
            onSupporters(p, [](SupportersTab *tab) { tab->chips().value(2)->click(); });
        });
    },
    pageSize, 1800);
SOLMEK_SHOT(
    "associates-supporters-empty", [](QWidget *) { return page(Serve::none, &showSupporters); }, pageSize, 1500);
SOLMEK_SHOT(
    "associates-supporters-error", [](QWidget *) { return page(Serve::failing, &showSupporters); }, pageSize, 1500);
SOLMEK_SHOT(
    "associates-supporters-loading", [](QWidget *) { return page(Serve::slow, &showSupporters); }, pageSize, 1200);
SOLMEK_SHOT(
    "associates-remove-dialog",
    [](QWidget *) {
        return page(Serve::supporters, [](AssociatesPage *p) {
            onSupporters(p, [](SupportersTab *tab) {
                // `first()` must not be called on an empty list, hence the check. The press only
                // opens the question; nothing here answers it, so it stays open for the shot.
                if (!tab->cards().isEmpty())
                    tab->cards().first()->removeButton()->click();
            });
        });
    },
    pageSize, 2000);

} // namespace solmek::shots
