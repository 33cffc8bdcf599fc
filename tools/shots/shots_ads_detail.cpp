// Campaign page shots over the devbackend's ads fixtures: the skeleton of the first load, a
// running campaign in full, one not found, one without a trend, the banner of an account that
// did not answer, and an audience opened on its ads.
#include "shot_backend.h"
#include "shot_registry.h"

#include "ads_routes.h"
#include "features/ads/ad_detail_page.h"
#include "features/ads/ad_sets_section.h"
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

FakeBackend *g_fixtures = nullptr;
FakeBackend *g_stalled = nullptr;

const QString kSpringSale = u"120210000000012"_s;

void point(bool stalled)
{
    if (stalled) {
        if (!g_stalled) {
            pointedBackend(g_stalled);
            FakeResponse late = FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonArray{}}});
            late.delayMs = 60'000;
            g_stalled->on(u"POST"_s, u"/ads-analytics/stats"_s, late);
            g_stalled->on(u"POST"_s, u"/ads-analytics/daily"_s, late);
        }
        pointedBackend(g_stalled);
    } else {
        if (!g_fixtures) {
            pointedBackend(g_fixtures);
            test::installAdsRoutes(*g_fixtures);
        }
        pointedBackend(g_fixtures);
    }
    test::storeTokens(u"access"_s, u"refresh"_s, test::anHourFromNow());
}

AdCampaignMetrics handedOver(const QString &platform, const QString &id, const QString &name)
{
    AdCampaignMetrics c;
    c.id = id;
    c.name = name;
    c.platform = platform;
    c.status = CampaignStatus::active;
    c.objective = u"SEARCH"_s;
    c.adAccountId = u"123-456-7890"_s;
    c.metrics.impressions = 22400;
    c.metrics.clicks = 2015;
    c.metrics.ctr = 9.0;
    c.metrics.spend = 986.4;
    c.metrics.cpc = 0.49;
    c.metrics.cpm = 44.04;
    c.metrics.currency = u"CHF"_s;
    return c;
}

AdDetailPage *page(QWidget *window, const QString &platform, const QString &id,
                   const std::optional<AdCampaignMetrics> &campaign = std::nullopt, bool stalled = false)
{
    point(stalled);
    auto *ads = new AdsViewModel(window);
    return new AdDetailPage(*ads, platform, id, campaign);
}

} // namespace

SOLMEK_SHOT(
    "ads-detail-loading",
    [](QWidget *window) -> QWidget * { return page(window, u"meta"_s, kSpringSale, std::nullopt, true); },
    QSize(1100, 900), 400);
SOLMEK_SHOT(
    "ads-detail", [](QWidget *window) -> QWidget * { return page(window, u"meta"_s, kSpringSale); }, QSize(1100, 1500),
    1500);
SOLMEK_SHOT(
    "ads-detail-not-found", [](QWidget *window) -> QWidget * { return page(window, u"meta"_s, u"gone"_s); },
    QSize(1100, 700), 1200);
// Handed over before any figures were loaded: no day rows for the trend.
SOLMEK_SHOT(
    "ads-detail-no-trend",
    [](QWidget *window) -> QWidget * {
        return page(window, u"google"_s, u"gc-18800201"_s,
                    handedOver(u"google"_s, u"gc-18800201"_s, u"Brand — Old Town Kitchen"_s));
    },
    QSize(1100, 1300), 1200);
// Google's second account answers an error: the banner over the audiences that did come.
SOLMEK_SHOT(
    "ads-detail-banner", [](QWidget *window) -> QWidget * { return page(window, u"google"_s, u"gc-18800201"_s); },
    QSize(1100, 1500), 1500);
SOLMEK_SHOT(
    "ads-detail-expanded",
    [](QWidget *window) -> QWidget * {
        AdDetailPage *shown = page(window, u"meta"_s, kSpringSale);
        QTimer::singleShot(1000, shown, [shown] {
            if (shown->adSets() && !shown->adSets()->rows().isEmpty())
                shown->adSets()->rows().first()->header()->click();
        });
        return shown;
    },
    QSize(1100, 1900), 1800);

} // namespace solmek::shots
