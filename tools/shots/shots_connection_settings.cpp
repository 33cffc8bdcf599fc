// The connection settings page in each of its states, fed by an in-process fake backend
// through the real client.
#include "shot_layout.h"
#include "shot_registry.h"

// Only where the tests' support library (and its fake backend) is built.
#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/connections/connection_settings_page.h"
#include "shot_backend.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonObject>

namespace solmek::shots {

namespace {

using test::FakeBackend;
using test::FakeResponse;

// held is static, so a backend that pointedBackend() stores in it is there again for the next
// shot.
FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

// One stream record in which only kind and status vary, so the shots that use it differ by those
// two values and by how the page is opened.
QJsonObject stream(const QString &kind, const QString &status)
{
    return {{QStringLiteral("id"), QStringLiteral("stream-zoho-books")},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("provider"), QStringLiteral("zoho")},
            {QStringLiteral("source"), QStringLiteral("books")},
            {QStringLiteral("webhookMode"), QStringLiteral("AGGREGATED")},
            {QStringLiteral("aggregationWindowMinutes"), 15},
            {QStringLiteral("cadenceMinutes"), 120},
            {QStringLiteral("status"), status},
            {QStringLiteral("watchedSurfaces"), QJsonArray{QStringLiteral("invoices")}}};
}

// Opens the page against a backend that gives the same answer on both lookup routes, so it does
// not matter whether the page asks by connection or by product.
QWidget *pageAnswering(const FakeResponse &answer, bool firstTime = false)
{
    FakeBackend *b = backend();
    // The backend may still carry the routes of an earlier shot, so they are cleared before the
    // new answer goes in.
    b->clearRoutes();
    b->on(QStringLiteral("GET"), QStringLiteral("/bios/input-streams/by-connection"), answer);
    b->on(QStringLiteral("GET"), QStringLiteral("/bios/input-streams/by-product"), answer);
    ConnectionSettingsPage::Inputs inputs;
    inputs.title = QStringLiteral("Zoho Books");
    // A first-time page is given no connection id, just the provider and product keys.
    if (!firstTime)
        inputs.connectionId = QStringLiteral("conn-zoho-books");
    inputs.providerKey = QStringLiteral("zoho");
    inputs.productKey = QStringLiteral("zoho_books");
    inputs.firstTime = firstTime;
    return new ShotPageFrame(new ConnectionSettingsPage(inputs));
}

const QSize pageSize(1100, 1100);
// Time for the page to fetch and draw its answer; the loading shot relies on its own delay being
// far longer.
constexpr int settleMs = 600;

} // namespace

SOLMEK_SHOT(
    "connection-settings",
    [](QWidget *) {
        return pageAnswering(FakeResponse::json(stream(QStringLiteral("WEBHOOK"), QStringLiteral("ACTIVE"))));
    },
    pageSize, settleMs);

SOLMEK_SHOT(
    "connection-settings-failed",
    [](QWidget *) {
        return pageAnswering(FakeResponse::json(stream(QStringLiteral("POLL"), QStringLiteral("FAILED"))));
    },
    pageSize, settleMs);

// Uses the same answer as the first shot: the difference comes from the firstTime flag and the
// absent connection id.
SOLMEK_SHOT(
    "connection-settings-first-time",
    [](QWidget *) {
        return pageAnswering(FakeResponse::json(stream(QStringLiteral("WEBHOOK"), QStringLiteral("ACTIVE"))), true);
    },
    pageSize, settleMs);

// The answer is held back for 30000 ms and the picture is taken after 600, so the request is still
// open at that moment.
SOLMEK_SHOT(
    "connection-settings-loading",
    [](QWidget *) { return pageAnswering(FakeResponse::json(QJsonObject{}).withDelay(30000)); }, QSize(1100, 700),
    settleMs);

SOLMEK_SHOT(
    "connection-settings-error", [](QWidget *) { return pageAnswering(FakeResponse::json(500, QJsonObject{})); },
    QSize(1100, 700), settleMs);

// A 404 stands for a stream that does not exist yet, while the shot above uses a 500 for a real
// failure.
SOLMEK_SHOT(
    "connection-settings-empty", [](QWidget *) { return pageAnswering(FakeResponse::json(404, QJsonObject{})); },
    QSize(1100, 700), settleMs);

} // namespace solmek::shots

#endif
