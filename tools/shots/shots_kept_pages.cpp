// The sources page (all, one provider, empty, error, the cadence and stop dialogs) and the
// scheduled check-ins page (content, empty, error), fed by an in-process fake backend through
// the real client.
#include "shot_layout.h"
#include "shot_registry.h"

#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/input_streams/input_stream_card.h"
#include "features/input_streams/input_stream_dialogs.h"
#include "features/input_streams/input_streams_page.h"
#include "features/routines/routine_card.h"
#include "features/routines/routines_page.h"
#include "kit/glyph_button.h"
#include "platform/overlay_host.h"
#include "shot_backend.h"
#include "test_env.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeRequest;
using test::FakeResponse;

FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

QJsonArray streams()
{
    return QJsonDocument::fromJson(R"([
      {"id":"s1","provider":"news","source":"Riverside restaurants","kind":"POLL","status":"ACTIVE",
       "cadenceMinutes":60,"name":"Local food news",
       "description":"What the papers say about restaurants by the river.",
       "subjectId":"subj-old-town","subject":{"name":"Old Town"},"tags":["press","local"]},
      {"id":"s2","provider":"instagram","source":"riversidekitchen","kind":"POLL","status":"ACTIVE",
       "cadenceMinutes":90,"displayName":"Our Instagram"},
      {"id":"s3","provider":"webhook_generic","source":"reviews","kind":"WEBHOOK","status":"ACTIVE",
       "name":"Review site alerts","config":{"webhookMode":"AGGREGATED"}},
      {"id":"s4","provider":"twitter","source":"riversidekitchen","kind":"POLL","status":"PAUSED",
       "cadenceMinutes":1440},
      {"id":"s5","provider":"youtube","source":"Mill Street Small Plates","kind":"POLL","status":"FAILED",
       "cadenceMinutes":720,"lastError":"The channel could not be found; it may have been renamed."},
      {"id":"s6","provider":"rtsp_camera","source":"terrace","kind":"PUSH","status":"ACTIVE",
       "name":"Terrace camera"}
    ])")
        .array();
}

QJsonArray routines()
{
    const auto ago = [](qint64 minutes) {
        return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODateWithMs);
    };
    QJsonArray out = QJsonDocument::fromJson(R"([
      {"id":"r1","name":"Morning numbers check-in","status":"SCHEDULED","cronExpression":"0 7 * * *",
       "description":"Pull the overnight takings and bookings and flag anything odd."},
      {"id":"r2","name":"Review replies sweep","status":"SCHEDULED","intervalMinutes":180},
      {"id":"r3","name":"Weekday bookings brief","status":"SCHEDULED","cronExpression":"30 9 * * 1-5"},
      {"id":"r4","name":"Weekly menu performance","status":"PAUSED","cronExpression":"0 8 * * MON"},
      {"id":"r5","name":"Supplier price check","status":"SCHEDULED","intervalMinutes":720,
       "lastErrorMessage":"Supplier portal timed out"},
      {"id":"r6","name":"Competitor price watch","status":"SCHEDULED","intervalMinutes":1440},
      {"id":"r7","name":"Spring launch countdown","status":"COMPLETED","cronExpression":"0 10 * * *"}
    ])")
                         .array();
    const qint64 minutes[] = {180, 40, 60 * 26, 60 * 24 * 8, 60 * 12, -1, 60 * 24 * 30};
    for (int i = 0; i < out.size(); ++i) {
        if (minutes[i] < 0)
            continue;
        QJsonObject r = out.at(i).toObject();
        r.insert(u"lastFiredAt"_s, ago(minutes[i]));
        out[i] = r;
    }
    return out;
}

enum class Served { content, empty, error };

void serve(Served served)
{
    FakeBackend *b = backend();
    b->clearRoutes();
    if (served == Served::error) {
        b->on(u"GET"_s, u"/bios/input-streams"_s,
              FakeResponse::json(503, QJsonObject{{u"message"_s, u"The sources service is resting."_s}}));
        b->on(u"GET"_s, u"/routines"_s,
              FakeResponse::json(503, QJsonObject{{u"message"_s, u"The check-ins service is resting."_s}}));
        return;
    }
    const bool empty = served == Served::empty;
    b->on(u"GET"_s, u"/bios/input-streams"_s, [empty](const FakeRequest &r) {
        const QString provider = r.queryValue(u"provider"_s);
        QJsonArray items;
        for (const QJsonValue &s : empty ? QJsonArray() : streams()) {
            if (provider.isEmpty() || s.toObject().value(u"provider"_s).toString() == provider)
                items.append(s);
        }
        return FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
    });
    b->on(u"GET"_s, u"/routines"_s, FakeResponse::json(QJsonObject{{u"data"_s, empty ? QJsonArray() : routines()}}));
}

enum class Dialog { none, cadence, stop, details, menu };

QWidget *sources(Served served, const std::optional<QString> &provider = std::nullopt, Dialog dialog = Dialog::none)
{
    serve(served);
    auto *page = new InputStreamsPage(provider);
    auto *frame = new ShotPageFrame(page, true);
    QPointer<InputStreamsPage> guard(page);
    if (dialog == Dialog::details || dialog == Dialog::menu) {
        QTimer::singleShot(500, page, [guard, dialog] {
            if (!guard || guard->cards().isEmpty())
                return;
            InputStreamCard *first = guard->cards().constFirst();
            if (dialog == Dialog::menu)
                first->manageButton()->click();
            else
                first->activate();
        });
    } else if (dialog != Dialog::none) {
        QTimer::singleShot(500, page, [guard, dialog] {
            if (!guard)
                return;
            if (dialog == Dialog::cadence)
                runDetached(askStreamCadence(guard, 360), guard.data(), u"shots"_s);
            else
                runDetached(confirmStopWatching(guard, u"Local food news"_s), guard.data(), u"shots"_s);
        });
    }
    return frame;
}

QWidget *checkIns(Served served, bool menu = false)
{
    serve(served);
    auto *page = new RoutinesPage;
    auto *frame = new ShotPageFrame(page, true);
    if (menu) {
        QPointer<RoutinesPage> guard(page);
        QTimer::singleShot(500, page, [guard] {
            if (guard && !guard->cards().isEmpty())
                guard->cards().constFirst()->manageButton()->click();
        });
    }
    return frame;
}

const QSize pageSize(1100, 900);
constexpr int settleMs = 1200;

} // namespace

SOLMEK_SHOT(
    "sources-list", [](QWidget *) { return sources(Served::content); }, pageSize, settleMs);
SOLMEK_SHOT(
    "sources-provider", [](QWidget *) { return sources(Served::content, u"instagram"_s); }, pageSize, settleMs);
SOLMEK_SHOT(
    "sources-details", [](QWidget *) { return sources(Served::content, std::nullopt, Dialog::details); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "sources-empty", [](QWidget *) { return sources(Served::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "sources-error", [](QWidget *) { return sources(Served::error); }, pageSize, settleMs);
SOLMEK_SHOT(
    "sources-cadence-dialog", [](QWidget *) { return sources(Served::content, std::nullopt, Dialog::cadence); },
    pageSize, settleMs);
SOLMEK_SHOT(
    "sources-stop-dialog", [](QWidget *) { return sources(Served::content, std::nullopt, Dialog::stop); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "sources-menu", [](QWidget *) { return sources(Served::content, std::nullopt, Dialog::menu); }, pageSize, settleMs);
SOLMEK_SHOT(
    "check-ins-menu", [](QWidget *) { return checkIns(Served::content, true); }, pageSize, settleMs);
SOLMEK_SHOT(
    "check-ins-list", [](QWidget *) { return checkIns(Served::content); }, pageSize, settleMs);
SOLMEK_SHOT(
    "check-ins-empty", [](QWidget *) { return checkIns(Served::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "check-ins-error", [](QWidget *) { return checkIns(Served::error); }, pageSize, settleMs);

} // namespace solmek::shots

#endif
