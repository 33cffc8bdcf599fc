// The leader's supporters: loading, the devbackend's 120 supporters, a search, a tag filter,
// none at all, a failed load, a supporter's sheet and the tag dialog over it; the leaders the
// user supports (the devbackend's four, none, a failed load) and the edit page of a support at
// each level, saving, and asking before a withdrawal; the link entry and the join page of a
// card: its leader, none, the pledge confirmed or refused, a card not found; the leader's own
// card: shown, none, failed, loading and the question before it is replaced.
#include "shot_backend.h"
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/supporters/edit_support_page.h"
#include "features/supporters/my_leaders_page.h"
#include "features/supporters/my_supporters_page_v2.h"
#include "features/supporters/solmek_card_page.h"
#include "features/supporters/support_join_page.h"
#include "features/supporters/support_url_entry_page.h"
#include "features/supporters/supporter_card.h"
#include "features/supporters/supporter_sheet.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/page_search_field.h"
#include "supporter_routes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

enum class Serve { supporters, none, failing, slow };

FakeBackend *g_backends[4] = {};

FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

void pointAt(Serve serve)
{
    FakeBackend *&held = g_backends[int(serve)];
    const bool fresh = !held;
    FakeBackend *backend = pointedBackend(held);
    if (fresh) {
        switch (serve) {
        case Serve::supporters: test::installSupporterRoutes(*backend); break;
        case Serve::none:
            backend->on(u"GET"_s, u"/supporters"_s,
                        success(QJsonObject{{u"items"_s, QJsonArray()},
                                            {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"hasNext"_s, false}}}}));
            backend->on(u"GET"_s, u"/supporters/tags"_s, success(QJsonObject{{u"tags"_s, QJsonArray()}}));
            backend->on(u"GET"_s, u"/supporters/my-leaders"_s, success(QJsonArray()));
            backend->on(u"GET"_s, u"/supporters/card"_s, FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}}));
            break;
        case Serve::failing:
            backend->on(u"GET"_s, u"/supporters"_s, FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
            backend->on(u"GET"_s, u"/supporters/my-leaders"_s,
                        FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
            backend->on(u"GET"_s, u"/supporters/tags"_s, success(QJsonObject{{u"tags"_s, QJsonArray()}}));
            backend->on(u"GET"_s, u"/supporters/card"_s,
                        FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}}));
            break;
        case Serve::slow:
            test::installSupporterRoutes(*backend);
            backend->holdBack(u"GET"_s, u"/supporters"_s);
            backend->holdBack(u"PUT"_s, u"/supporters/:id/relationship"_s);
            backend->holdBack(u"GET"_s, u"/supporters/card"_s);
            break;
        }
    }
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = EnvConfig::apiBaseUrl();
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl() == origin)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

// After the first page came: `then` acts on the page (types, filters, opens a card).
QWidget *page(Serve serve, std::function<void(MySupportersPageV2 *)> then = {})
{
    pointAt(serve);
    auto *shown = new MySupportersPageV2(solmek::test::services());
    if (then) {
        QPointer<MySupportersPageV2> guard(shown);
        QTimer::singleShot(500, shown, [guard, then] {
            if (guard)
                then(guard);
        });
    }
    return new ShotPageFrame(shown, true);
}

// Opens the tag filter and picks `tag` in it; the menu stays open over the list it filters.
void chooseTag(MySupportersPageV2 *page, const QString &tag)
{
    page->controls()->openFilter(1);
    QPointer<MySupportersPageV2> guard(page);
    QTimer::singleShot(200, page, [guard, tag] {
        if (!guard)
            return;
        for (ElegantPopupMenuRow *row : guard->window()->findChildren<ElegantPopupMenuRow *>()) {
            if (row->item().label == tag)
                row->click();
        }
    });
}

void openFirst(MySupportersPageV2 *page, bool dialog)
{
    const QList<SupporterCard *> cards = page->cards();
    // The first supporter with tags, a message or skills shows the sheet's parts.
    SupporterCard *chosen = cards.value(0);
    for (SupporterCard *card : cards) {
        if (!card->row().tags.isEmpty() && card->row().message) {
            chosen = card;
            break;
        }
    }
    if (!chosen)
        return;
    chosen->click();
    if (!dialog)
        return;
    QPointer<MySupportersPageV2> guard(page);
    QTimer::singleShot(300, page, [guard] {
        if (guard && guard->sheet())
            guard->sheet()->addButton()->click();
    });
    // Typed into the dialog: the leader's tags holding it show as suggestions.
    QTimer::singleShot(700, page, [guard] {
        if (!guard)
            return;
        for (QLineEdit *field : guard->window()->findChildren<QLineEdit *>()) {
            if (field->accessibleName() == u"Tag name"_s)
                field->setText(u"o"_s);
        }
    });
}

QWidget *leaders(Serve serve)
{
    pointAt(serve);
    return new ShotPageFrame(new MyLeadersPage(solmek::test::services()), true);
}

enum class Press { none, save, withdraw };

// The edit page of Chidi Okafor's support at `category`; `press` is pressed once it shows
// (a save whose answer never comes, or the withdrawal's question).
QWidget *editSupport(const QString &category, Press press = Press::none)
{
    pointAt(Serve::slow);
    auto *shown = new EditSupportPage(solmek::test::services(), u"leader-okafor"_s, u"Chidi Okafor"_s, category);
    if (press != Press::none) {
        QPointer<EditSupportPage> guard(shown);
        QTimer::singleShot(300, shown, [guard, press] {
            if (guard)
                (press == Press::save ? guard->saveButton() : guard->withdrawButton())->click();
        });
    }
    return new ShotPageFrame(shown, true);
}

// The link entry page, empty or after `typed` was looked up.
QWidget *linkEntry(const QString &typed = {})
{
    pointAt(Serve::supporters);
    auto *shown = new SupportUrlEntryPage;
    if (!typed.isEmpty()) {
        shown->linkField()->setText(typed);
        QPointer<SupportUrlEntryPage> guard(shown);
        QTimer::singleShot(200, shown, [guard] {
            if (guard)
                guard->continueButton()->click();
        });
    }
    return shown;
}

// The join page of a devbackend card; `pledge` presses "Pledge My Support" once it shows.
QWidget *join(const QString &cardId, bool pledge = false)
{
    pointAt(Serve::supporters);
    auto *shown = new SupportJoinPage(cardId);
    if (pledge) {
        QPointer<SupportJoinPage> guard(shown);
        QTimer::singleShot(400, shown, [guard] {
            if (guard && guard->pledgeButton())
                guard->pledgeButton()->click();
        });
    }
    return shown;
}

// The card page; `regenerate` presses "Regenerate Card" once the card shows.
QWidget *solmekCard(Serve serve, bool regenerate = false)
{
    pointAt(serve);
    auto *shown = new SolmekCardPage;
    if (regenerate) {
        QPointer<SolmekCardPage> guard(shown);
        QTimer::singleShot(500, shown, [guard] {
            if (!guard)
                return;
            for (QAbstractButton *button : guard->findChildren<QAbstractButton *>()) {
                if (button->accessibleName() == u"Regenerate Card"_s)
                    button->click();
            }
        });
    }
    return new ShotPageFrame(shown, true);
}

const QSize pageSize(1100, 900);

} // namespace

SOLMEK_SHOT(
    "support-entry", [](QWidget *) { return linkEntry(); }, QSize(900, 700), 300);
SOLMEK_SHOT(
    "support-entry-not-found", [](QWidget *) { return linkEntry(u"solmek.app/support/zz99"_s); }, QSize(900, 700), 900);

SOLMEK_SHOT(
    "support-join", [](QWidget *) { return join(u"card-marta"_s); }, QSize(900, 700), 600);
SOLMEK_SHOT(
    "support-join-leaderless", [](QWidget *) { return join(u"card-open"_s); }, QSize(900, 700), 600);
SOLMEK_SHOT(
    "support-join-confirmed", [](QWidget *) { return join(u"card-marta"_s, true); }, QSize(900, 700), 1000);
SOLMEK_SHOT(
    "support-join-already", [](QWidget *) { return join(u"card-demo"_s, true); }, QSize(900, 700), 1000);
SOLMEK_SHOT(
    "support-join-not-found", [](QWidget *) { return join(u"card-gone"_s); }, QSize(900, 700), 600);

SOLMEK_SHOT(
    "solmek-card", [](QWidget *) { return solmekCard(Serve::supporters); }, pageSize, 800);
SOLMEK_SHOT(
    "solmek-card-none", [](QWidget *) { return solmekCard(Serve::none); }, pageSize, 800);
SOLMEK_SHOT(
    "solmek-card-error", [](QWidget *) { return solmekCard(Serve::failing); }, pageSize, 800);
SOLMEK_SHOT(
    "solmek-card-loading", [](QWidget *) { return solmekCard(Serve::slow); }, pageSize, 400);
SOLMEK_SHOT(
    "solmek-card-regenerate", [](QWidget *) { return solmekCard(Serve::supporters, true); }, QSize(520, 900), 1100);

SOLMEK_SHOT(
    "leaders-list", [](QWidget *) { return leaders(Serve::supporters); }, pageSize, 1200);
SOLMEK_SHOT(
    "leaders-empty", [](QWidget *) { return leaders(Serve::none); }, pageSize, 800);
SOLMEK_SHOT(
    "leaders-error", [](QWidget *) { return leaders(Serve::failing); }, pageSize, 800);
SOLMEK_SHOT(
    "edit-support-sensitive", [](QWidget *) { return editSupport(u"sensitive"_s); }, pageSize, 400);
SOLMEK_SHOT(
    "edit-support-regular", [](QWidget *) { return editSupport(u"II"_s); }, pageSize, 400);
SOLMEK_SHOT(
    "edit-support-full", [](QWidget *) { return editSupport(u"I"_s); }, pageSize, 400);
SOLMEK_SHOT(
    "edit-support-busy", [](QWidget *) { return editSupport(u"FULL"_s, Press::save); }, pageSize, 800);
SOLMEK_SHOT(
    "edit-support-confirm", [](QWidget *) { return editSupport(u"REGULAR"_s, Press::withdraw); }, pageSize, 900);

SOLMEK_SHOT(
    "supporters-loading", [](QWidget *) { return page(Serve::slow); }, pageSize, 400);
SOLMEK_SHOT(
    "supporters-list", [](QWidget *) { return page(Serve::supporters); }, pageSize, 1000);
SOLMEK_SHOT(
    "supporters-search",
    [](QWidget *) {
        return page(Serve::supporters, [](MySupportersPageV2 *p) { p->searchField()->setText(u"asha"_s); });
    },
    pageSize, 1000);
SOLMEK_SHOT(
    "supporters-filtered",
    [](QWidget *) { return page(Serve::supporters, [](MySupportersPageV2 *p) { chooseTag(p, u"vip"_s); }); }, pageSize,
    1600);
SOLMEK_SHOT(
    "supporters-empty", [](QWidget *) { return page(Serve::none); }, pageSize, 800);
SOLMEK_SHOT(
    "supporters-error", [](QWidget *) { return page(Serve::failing); }, pageSize, 800);
SOLMEK_SHOT(
    "supporters-sheet",
    [](QWidget *) { return page(Serve::supporters, [](MySupportersPageV2 *p) { openFirst(p, false); }); }, pageSize,
    1300);
SOLMEK_SHOT(
    "supporters-tag-dialog",
    [](QWidget *) { return page(Serve::supporters, [](MySupportersPageV2 *p) { openFirst(p, true); }); }, pageSize,
    1500);

} // namespace solmek::shots
