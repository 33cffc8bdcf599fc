// The floor demonstration pages: a zone page wide, narrow, with the camera expanded and still
// connecting, over metrics from a fake demonstration host; the shed page of a known and an
// unknown shed.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/home/farm_shed_detail_page.h"
#include "features/home/restaurant_floor_detail_page.h"
#include "features/home/retail_floor_detail_page.h"
#include "kit/glyph_button.h"
#include "kit/live_camera_tile.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

FakeBackend &metricsHost()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    // Owned by the application object, which must exist before the first call. Later calls return
    // the same host, so its port stays the same for all the shots.
    backend = new FakeBackend(qApp);
    // A failure to listen is just logged: the pages are still made, but without metrics.
    if (!backend->listen())
        qWarning("shots: the fake demonstration host does not listen");
    // A handler rather than a fixed answer, so last_updated is 12 seconds old at each request
    // instead of ageing while the page is up. The zones add up to the total: 9 + 3 + 0 + 2 = 14.
    // Keep the two in step when changing either.
    backend->on(u"GET"_s, u"/api/metrics"_s, [](const test::FakeRequest &) {
        const QJsonObject body{
            {u"metrics"_s,
             QJsonObject{{u"total_humans"_s, 14}, {u"avg_human_activity_score"_s, 72.4}, {u"alert_count"_s, 1}}},
            {u"zone_occupancy"_s,
             QJsonObject{{u"Seating Zone"_s, 9}, {u"Service Zone"_s, 3}, {u"Lounge Zone"_s, 0}, {u"Entry Zone"_s, 2}}},
            {u"last_updated"_s, QDateTime::currentDateTimeUtc().addSecs(-12).toString(Qt::ISODate)}};
        return FakeResponse::json(200, body);
    });
    return *backend;
}

// The demonstration host is set while the page loads and shows; a page made without it stays
// connecting.
template <typename Make>
QWidget *withHost(bool host, Make make)
{
    LiveCameraTile::setWebEngineEnabled(false);
    if (host)
        EnvConfig::setDemoFloorHostForTesting(DemoFloorHost::make(u"127.0.0.1"_s, metricsHost().port(), 8501));
    else
        EnvConfig::setDemoFloorHostForTesting(std::nullopt);
    // Both settings above come first, so they already hold while the page is being constructed.
    QWidget *page = make();
    // The override outlasts this function, because the page goes on using the host after it is
    // returned. The timer hangs on the application, so the reset happens even if the page is gone
    // by then.
    QTimer::singleShot(2000, qApp, [] { EnvConfig::resetForTesting(); });
    return page;
}

QWidget *zone(bool host, bool expanded, bool retail = false)
{
    return withHost(host, [expanded, retail]() -> QWidget * {
        // The cast gives the two branches a common type; without it the conditional would have two
        // unrelated pointer types and not compile.
        FloorZoneDetailPage *page = retail
                                        ? static_cast<FloorZoneDetailPage *>(new RetailFloorDetailPage(u"shop-floor"_s))
                                        : new RestaurantFloorDetailPage(u"main-dining"_s);
        if (expanded)
            QTimer::singleShot(0, page, [page] { page->cameraTile()->expandButton()->click(); });
        return page;
    });
}

// The host is set for known and unknown sheds alike, so the id decides which of the two pages
// appears.
QWidget *shedPage(const QString &id)
{
    return withHost(true, [id] { return new FarmShedDetailPage(id); });
}

} // namespace

SOLMEK_SHOT(
    "floor-zone-wide", [](QWidget *) { return zone(true, false); }, QSize(1400, 1100), 600);
SOLMEK_SHOT(
    "floor-zone-narrow", [](QWidget *) { return zone(true, false, true); }, QSize(640, 1500), 600);
SOLMEK_SHOT(
    "floor-zone-expanded", [](QWidget *) { return zone(true, true); }, QSize(1400, 1400), 600);
SOLMEK_SHOT(
    "floor-zone-connecting", [](QWidget *) { return zone(false, false); }, QSize(1400, 1100), 300);
SOLMEK_SHOT(
    "farm-shed-known", [](QWidget *) { return shedPage(u"site-2-shed-d"_s); }, QSize(1400, 1100), 300);
SOLMEK_SHOT(
    "farm-shed-unknown", [](QWidget *) { return shedPage(u"site-9-shed-z"_s); }, QSize(800, 1300), 300);

} // namespace solmek::shots
