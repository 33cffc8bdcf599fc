// Ad spend page shots: the skeleton of the first load, the figures (wide and narrow), nothing
// running, a failed load and a campaign's menu, over the devbackend's ads fixtures.
#include "shot_backend.h"
#include "shot_registry.h"

#include "ads_routes.h"
#include "features/ads/ads_page.h"
#include "features/ads/campaigns_section.h"
#include "test_tokens.h"
#include "view_models/ads_view_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// One backend for each kind of answer, null until a shot first asks for it and then kept, so shots
// of the same kind share it and its routes.
FakeBackend *g_figures = nullptr;
FakeBackend *g_empty = nullptr;
FakeBackend *g_failing = nullptr;
FakeBackend *g_slow = nullptr;

FakeResponse envelope(const QJsonArray &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

// Picks the backend by kind and leaves the client pointed at it. In each branch the first
// pointedBackend() call creates the backend, the routes are added once, and the last call points
// the hosts at it again for later shots. A kind that matches none of the three names gets the slow
// backend; "slow" itself arrives that way.
FakeBackend *backendFor(const QString &kind)
{
    if (kind == u"figures") {
        if (!g_figures) {
            pointedBackend(g_figures);
            test::installAdsRoutes(*g_figures);
        }
        return pointedBackend(g_figures);
    }
    if (kind == u"empty") {
        if (!g_empty) {
            pointedBackend(g_empty);
            // Both reads succeed with an empty list, which sets this state apart from the failing
            // one, where both answer 500.
            g_empty->on(u"POST"_s, u"/ads-analytics/stats"_s, envelope({}));
            g_empty->on(u"POST"_s, u"/ads-analytics/daily"_s, envelope({}));
        }
        return pointedBackend(g_empty);
    }
    if (kind == u"failing") {
        if (!g_failing) {
            pointedBackend(g_failing);
            g_failing->on(u"POST"_s, u"/ads-analytics/stats"_s, FakeResponse::json(500, QJsonObject{}));
            g_failing->on(u"POST"_s, u"/ads-analytics/daily"_s, FakeResponse::json(500, QJsonObject{}));
        }
        return pointedBackend(g_failing);
    }
    if (!g_slow) {
        pointedBackend(g_slow);
        FakeResponse late = envelope({});
        // A minute is far longer than the 400 ms the loading shot settles for, so the first load
        // is still out when the picture is taken.
        late.delayMs = 60'000;
        g_slow->on(u"POST"_s, u"/ads-analytics/stats"_s, late);
        g_slow->on(u"POST"_s, u"/ads-analytics/daily"_s, late);
    }
    return pointedBackend(g_slow);
}

// A page over a model of its own, so no earlier picture's figures show.
AdsPage *page(QWidget *window, const QString &kind)
{
    // The hosts and the tokens are set before the model and the page exist, so that no read can
    // start against another shot's backend.
    backendFor(kind);
    test::storeTokens(u"access"_s, u"refresh"_s, test::anHourFromNow());
    // The window owns the model; the page is only handed a reference to it.
    auto *ads = new AdsViewModel(window);
    return new AdsPage(*ads);
}

} // namespace

SOLMEK_SHOT(
    "ads-page-loading", [](QWidget *window) -> QWidget * { return page(window, u"slow"_s); }, QSize(1280, 900), 400);
SOLMEK_SHOT(
    "ads-page", [](QWidget *window) -> QWidget * { return page(window, u"figures"_s); }, QSize(1280, 1100), 1200);
SOLMEK_SHOT(
    "ads-page-narrow", [](QWidget *window) -> QWidget * { return page(window, u"figures"_s); }, QSize(800, 1100), 1200);
SOLMEK_SHOT(
    "ads-page-empty", [](QWidget *window) -> QWidget * { return page(window, u"empty"_s); }, QSize(1280, 900), 900);
SOLMEK_SHOT(
    "ads-page-error", [](QWidget *window) -> QWidget * { return page(window, u"failing"_s); }, QSize(1280, 900), 900);
// The first row's menu, opened once the figures are in.
SOLMEK_SHOT(
    "ads-page-menu",
    [](QWidget *window) -> QWidget * {
        AdsPage *shown = page(window, u"figures"_s);
        // With the page as context, the call is dropped if the page goes first. Opening at 1000 ms
        // of the 1400 ms settle time leaves the figures a second to arrive and the menu about 400
        // ms to appear.
        QTimer::singleShot(1000, shown, [shown] {
            CampaignsTable *table = shown->campaignsSection()->table();
            // If the table, its first row or the kebab is not there, the menu stays closed and the
            // picture shows the page alone.
            ElegantTableRow *row = table ? table->rowWidget(0) : nullptr;
            if (auto *kebab = row ? row->findChild<CampaignActionsKebab *>() : nullptr)
                kebab->openMenu();
        });
        return shown;
    },
    QSize(1280, 1100), 1400);

} // namespace solmek::shots
