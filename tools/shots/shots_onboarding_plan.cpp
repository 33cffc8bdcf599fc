// The plan sheets page: its sheets, the skeleton while they are written, no goals, a failed read,
// every sheet approved, and defaults with nothing to plan, over answers of a fake backend in this
// process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// One value stands for one state of the page. The plan-sheets route switches on it when a request
// comes in; loaded and approved share the same ready answer and differ only in the flag handed to
// sheets().
enum class Mode { loaded, generating, noGoals, failed, approved, degradedEmpty };
// Written by page() and read inside the route handler at request time, so one backend with fixed
// routes can answer differently from shot to shot.
Mode g_mode = Mode::loaded;

// Builds one row of a sheet; only its value is listed as editable. A row whose content lives in
// params, such as the reminders ladder, passes a null value.
QJsonObject row(const QString &key, const QString &type, const QString &label, const QJsonValue &value,
                const QJsonValue &params = {})
{
    QJsonObject o{{u"key"_s, key},
                  {u"type"_s, type},
                  {u"label"_s, label},
                  {u"value"_s, value},
                  {u"editableKeys"_s, QJsonArray{u"value"_s}}};
    if (!params.isUndefined())
        o.insert(u"params"_s, params);
    return o;
}

// Both sheets are built in full for either flag, so the approved shot differs from the loaded one
// only in the approval keys.
QJsonArray sheets(bool approved)
{
    // This sheet mixes the row types threshold, ladder, choice, binding and routine, and adds two
    // questions that already have answers. Its goal id has to match an id in the /goals answer.
    // The ladder's params are keyed by step number, with three parts split by bars: step 2 is 10,
    // email and firm.
    QJsonObject cafes{
        {u"sheetId"_s, u"sheet-wholesale"_s},
        {u"title"_s, u"Wholesale cafe outreach"_s},
        {u"goalIds"_s, QJsonArray{u"g-cafes"_s}},
        {u"rows"_s, QJsonArray{row(u"min-order"_s, u"threshold"_s, u"Flag orders above (EUR)"_s, 400),
                               row(u"reminders"_s, u"ladder"_s, u"Unpaid invoice reminders"_s, QJsonValue(),
                                   QJsonObject{{u"1"_s, u"3|email|polite"_s},
                                               {u"2"_s, u"10|email|firm"_s},
                                               {u"3"_s, u"21|WhatsApp|urgent"_s}}),
                               row(u"channel"_s, u"choice"_s, u"Where the first message goes"_s, u"email"_s),
                               row(u"crm"_s, u"binding"_s, u"Where leads are kept"_s, u"HubSpot or a shared sheet"_s),
                               row(u"signature"_s, u"binding"_s, u"Signed as"_s, u"Marta at Hearth Clay"_s),
                               row(u"follow-up"_s, u"routine"_s, u"Follow-up rhythm"_s, u"every Tuesday morning"_s)}},
        {u"questions"_s, QJsonArray{QJsonObject{{u"key"_s, u"samples"_s},
                                                {u"label"_s, u"Send free sample plates to new cafes?"_s},
                                                {u"options"_s, QJsonArray{u"Yes"_s, u"Only on request"_s, u"No"_s}},
                                                {u"answer"_s, u"Only on request"_s}},
                                    QJsonObject{{u"key"_s, u"budget"_s},
                                                {u"label"_s, u"Monthly budget for cafe outreach"_s},
                                                {u"kind"_s, u"budget"_s},
                                                {u"answer"_s, u"yes:2500"_s}}}},
    };
    // Unlike the cafe sheet, this one names a template and has no questions. Its first row puts a
    // goal id after the bar, so g-cafes must exist among the goals here too.
    QJsonObject content{
        {u"sheetId"_s, u"sheet-content"_s},
        {u"template"_s, u"content-plan"_s},
        {u"title"_s, u"Spring plates launch content"_s},
        {u"goalIds"_s, QJsonArray{u"g-plates"_s}},
        {u"rows"_s, QJsonArray{row(u"pillar-1"_s, u"text"_s, u"Pillar"_s, u"Behind the kiln|g-cafes"_s),
                               row(u"posts"_s, u"routine"_s, u"Posting rhythm"_s,
                                   u"weekly|Monday and Thursday|Reels and a carousel"_s),
                               row(u"voice"_s, u"text"_s, u"Voice"_s, u"Warm, plain-spoken, a little dry"_s)}},
    };
    // Without approval the two keys are left out rather than sent as false. The objects are
    // changed before the return, because the array holds them by value.
    if (approved) {
        content.insert(u"approved"_s, true);
        content.insert(u"approvedAt"_s, u"2025-03-05T10:00:00Z"_s);
        cafes.insert(u"approved"_s, true);
        cafes.insert(u"approvedAt"_s, u"2025-03-06T09:00:00Z"_s);
    }
    return {content, cafes};
}

// Made on the first call and reused after that, so the routes are registered once. The parent is
// qApp, which must therefore exist before the first call and which deletes the backend when it
// goes.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    // A failed listen only warns; the routes are still registered and the run goes on.
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 6}, {u"total"_s, 9}}}});
    });
    // These ids are the ones the sheets point to in goalIds, so a change here needs the same
    // change in sheets().
    backend->on(u"GET"_s, u"/goals"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"g-cafes"_s}, {u"name"_s, u"Win three wholesale cafes"_s}},
                                   QJsonObject{{u"id"_s, u"g-plates"_s}, {u"name"_s, u"Sell 600 spring plates"_s}}}}});
    });
    backend->on(u"GET"_s, u"/onboarding/plan-sheets"_s, [](const FakeRequest &) {
        // The states with an answer of their own return from the switch; loaded and approved break
        // out to the shared answer below. With no default case, a compiler that warns about
        // unhandled enumerators can point here when a mode is added.
        switch (g_mode) {
        case Mode::generating:
            // Only the status is sent, with no sheets key, which sets this answer apart from the
            // ready one with an empty list.
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"status"_s, u"generating"_s}}}});
        case Mode::noGoals: return FakeResponse::json(409, QJsonObject{{u"message"_s, u"No committed goals"_s}});
        case Mode::failed: return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Service unavailable"_s}});
        case Mode::degradedEmpty:
            // A successful answer with status ready, an empty list and the degraded flag, so the
            // page sees neither an error nor a pending state.
            return FakeResponse::json(QJsonObject{
                {u"data"_s,
                 QJsonObject{{u"sheets"_s, QJsonArray()}, {u"degraded"_s, true}, {u"status"_s, u"ready"_s}}}});
        case Mode::approved:
        case Mode::loaded: break;
        }
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonObject{{u"sheets"_s, sheets(g_mode == Mode::approved)}, {u"status"_s, u"ready"_s}}}});
    });
    return *backend;
}

// The mode and the base URLs are set before the page is constructed, so a request sent from its
// constructor already reaches the fake backend in the right state.
QWidget *page(QWidget *window, Mode mode)
{
    g_mode = mode;
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    // The timer hangs on qApp and not on the page, so the base URLs are reset even if the page is
    // gone by then.
    QTimer::singleShot(700, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1100, 1800);
    return new OnboardingPlanSheetPage(QStringLiteral("/onboarding/plan-sheets"));
}

} // namespace

// The lambda puts off page(), and with it the backend's need for qApp, until the shot is called
// for.
SOLMEK_SHOT(
    "onboarding-plan-sheets", [](QWidget *w) { return page(w, Mode::loaded); }, QSize(1100, 1900), 800);
SOLMEK_SHOT(
    "onboarding-plan-sheets-generating", [](QWidget *w) { return page(w, Mode::generating); }, QSize(1100, 700), 800);
SOLMEK_SHOT(
    "onboarding-plan-sheets-no-goals", [](QWidget *w) { return page(w, Mode::noGoals); }, QSize(1100, 600), 800);
SOLMEK_SHOT(
    "onboarding-plan-sheets-failed", [](QWidget *w) { return page(w, Mode::failed); }, QSize(1100, 600), 800);
SOLMEK_SHOT(
    "onboarding-plan-sheets-empty", [](QWidget *w) { return page(w, Mode::degradedEmpty); }, QSize(1100, 600), 800);
SOLMEK_SHOT(
    "onboarding-plan-sheets-approved", [](QWidget *w) { return page(w, Mode::approved); }, QSize(1100, 700), 800);

} // namespace solmek::shots
