/*
 * Answers two demonstration endpoints: people counts computed from the clock, and a placeholder
 * camera page. Nothing is stored between requests. The metrics handler passes the current second
 * to metricsAt, which derives the whole reply from it, while the camera page depends only on the
 * video query value.
 */
#include "demo_floor_routes.h"

#include "fake_backend.h"

#include <QDateTime>
#include <QJsonArray>

namespace solmek::test {

QJsonObject DemoFloorFixture::metricsAt(qint64 tick)
{
    // Slow waves, so each poll shows somewhat different numbers.
    const int phase = int(tick / 30 % 12);
    // The phase advances every 30 seconds and repeats after 360; folding it makes the wave move by
    // one step even at the wrap. At tick 150 phase and wave are both 5: seating 11, service 4,
    // lounge 2, entry 1, total 18, and the cycle's only alert.
    const int wave = phase < 6 ? phase : 12 - phase;
    const int seating = 6 + wave;
    const int service = 2 + wave / 2;
    const int lounge = wave % 3;
    const int entry = 1 + (phase % 4 == 0 ? 2 : 0);
    return QJsonObject{
        {QStringLiteral("metrics"), QJsonObject{{QStringLiteral("total_humans"), seating + service + lounge + entry},
                                                {QStringLiteral("avg_human_activity_score"), 40.5 + wave * 6.2},
                                                {QStringLiteral("alert_count"), phase == 5 ? 1 : 0}}},
        {QStringLiteral("zone_occupancy"), QJsonObject{{QStringLiteral("Seating Zone"), seating},
                                                       {QStringLiteral("Service Zone"), service},
                                                       {QStringLiteral("Lounge Zone"), lounge},
                                                       {QStringLiteral("Entry Zone"), entry}}},
        {QStringLiteral("last_updated"), QDateTime::fromSecsSinceEpoch(tick, Qt::UTC).toString(Qt::ISODate)},
    };
}

void DemoFloorFixture::installMetricsRoutes(FakeBackend &backend)
{
    backend.on(QStringLiteral("GET"), QStringLiteral("/api/metrics"), [](const FakeRequest &) {
        return FakeResponse::json(200, metricsAt(QDateTime::currentSecsSinceEpoch()));
    });
}

void DemoFloorFixture::installCameraRoutes(FakeBackend &backend)
{
    backend.on(QStringLiteral("GET"), QStringLiteral("/"), [](const FakeRequest &request) {
        // Escaped because the value goes into the markup, where arg fills both %1 markers; the
        // percent sign in the style survives since no digit follows it.
        const QString video = request.queryValue(QStringLiteral("video")).toHtmlEscaped();
        const QByteArray page =
            QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Camera %1</title>"
                           "<style>html,body{margin:0;height:100%;background:#1b1b1b;color:#ddd;"
                           "font:14px sans-serif;display:flex;align-items:center;justify-content:center}"
                           "</style></head><body><p id=\"feed\">Demonstration camera %1</p></body></html>")
                .arg(video)
                .toUtf8();
        return FakeResponse::text(200, page, "text/html");
    });
}

} // namespace solmek::test
