// Social analytics shots: the page loading, with the devbackend's year of figures for each
// range (the chart and the account cards), empty and failed; and the campaigns placeholder.
#include "analytics_routes.h"
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/social/analytics_page.h"
#include "features/social/campaigns_analytics_page.h"
#include "hub_routes.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Starts null and is passed to pointedBackend by each call of analytics(), so the shots here share
// one pointer.
FakeBackend *g_backend = nullptr;

// Picks the answer put ahead of the devbackend's for GET /analytics; figures puts none there, so
// the year of figures answers.
enum class Data { figures, loading, empty, failing };

// The pill is an index into rangePills() and has to be in range; without one the page stays on the
// range it opens with.
QWidget *analytics(QWidget *window, Data data, std::optional<int> pill = std::nullopt)
{
    FakeBackend *backend = pointedBackend(g_backend);
    // The backend is shared between shots and the first route wins, so a route left by an earlier
    // shot, such as the 500, would otherwise answer for this one.
    backend->clearRoutes();
    const auto success = [](const QJsonValue &value) {
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, value}});
    };
    // Loading is a normal success held back by 600000, so the page is still waiting when the
    // picture is taken.
    if (data == Data::loading)
        backend->on(u"GET"_s, u"/analytics"_s, success(QJsonArray{}).withDelay(600000));
    else if (data == Data::empty)
        backend->on(u"GET"_s, u"/analytics"_s, success(QJsonArray{}));
    else if (data == Data::failing)
        backend->on(u"GET"_s, u"/analytics"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
    // The first route of a path answers: the states' own go before the devbackend's year.
    test::installHubRoutes(*backend);
    test::installAnalyticsRoutes(*backend, QDateTime::currentDateTime());
    window->resize(1100, 1500);
    auto *page = new AnalyticsPage(test::services());
    if (pill) {
        QPointer<AnalyticsPage> guard(page);
        // The click waits 300 ms so that the page can come up first. The range shots are
        // registered with 1200 against 900 for the plain figures, which makes up for that wait.
        QTimer::singleShot(300, page, [guard, pill] {
            if (guard)
                guard->rangePills().at(*pill)->click();
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "analytics-figures", [](QWidget *window) { return analytics(window, Data::figures); }, QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "analytics-loading", [](QWidget *window) { return analytics(window, Data::loading); }, QSize(1100, 900), 600);
SOLMEK_SHOT(
    "analytics-empty", [](QWidget *window) { return analytics(window, Data::empty); }, QSize(1100, 900), 900);
SOLMEK_SHOT(
    "analytics-error", [](QWidget *window) { return analytics(window, Data::failing); }, QSize(1100, 900), 900);
SOLMEK_SHOT(
    "analytics-range-1d", [](QWidget *window) { return analytics(window, Data::figures, 0); }, QSize(1100, 1500), 1200);
SOLMEK_SHOT(
    "analytics-range-1w", [](QWidget *window) { return analytics(window, Data::figures, 1); }, QSize(1100, 1500), 1200);
SOLMEK_SHOT(
    "analytics-range-3m", [](QWidget *window) { return analytics(window, Data::figures, 3); }, QSize(1100, 1500), 1200);
SOLMEK_SHOT(
    "analytics-range-1y", [](QWidget *window) { return analytics(window, Data::figures, 4); }, QSize(420, 1500), 1200);
// This page takes no services, so no backend is prepared.
SOLMEK_SHOT(
    "analytics-campaigns", [](QWidget *) { return new CampaignsAnalyticsPage; }, QSize(900, 700));

} // namespace solmek::shots
