// Follow-up plans shots: the list with the devbackend's plans, empty, failed and with a row's
// menu open; a plan's page at its steps and at its people.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/sequences/follow_up_plan_detail_page.h"
#include "features/sequences/follow_up_plans_page.h"
#include "features/sequences/sequence_cards.h"
#include "kit/glyph_button.h"
#include "sequence_routes.h"
#include "shell/setup_list_page.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

enum class Data { plans, empty, failing };

// Keeps one backend per Data value, keyed by its integer, and returns the stored one on later
// calls, so routes are installed once. The servers belong to the application object and stay up
// between shots.
FakeBackend &plansBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    switch (data) {
    case Data::plans: solmek::test::installSequenceRoutes(*backend); break;
    case Data::empty:
        // An empty list is still a success: the success flag is true and data is an array with no
        // entries, which sets this answer apart from the 503 below.
        backend->on(u"GET"_s, u"/sequences"_s,
                    FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonArray()}}));
        break;
    case Data::failing:
        backend->on(
            u"GET"_s, u"/sequences"_s,
            FakeResponse::json(503, QJsonObject{{u"message"_s, u"The scheduler is busy; try again in a minute."_s}}));
        break;
    }
    backends.insert(int(data), backend);
    return *backend;
}

// Call this before a page is built, so that its first request already goes to the backend for the
// wanted data.
void pointAt(Data data)
{
    const QString origin = plansBackend(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // Back to the usual hosts once this shot is done, unless a later shot took over.
    QTimer::singleShot(2500, qApp, [origin] {
        // The prefix test still matches when the API base URL has a path after the origin, where a
        // comparison for equality would not.
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

FollowUpPlansPage *plansPage(QWidget *window, Data data, bool menu)
{
    pointAt(data);
    window->resize(1200, 1000);
    auto *page = new FollowUpPlansPage;
    if (menu) {
        QPointer<FollowUpPlansPage> guard(page);
        // The click waits 600 ms for the plans to load. The check for rows comes before first(),
        // which must not be called on an empty list; without rows the shot shows the page with no
        // menu.
        QTimer::singleShot(600, page, [guard] {
            if (guard && !guard->rows().isEmpty())
                guard->rows().first()->manageButton()->click();
        });
    }
    return page;
}

enum class Then { nothing, people, menu };

// Opens one fixed plan and, depending on then, leaves it at the top, opens the first row's menu or
// scrolls down. The two actions wait 700 ms, because neither the rows nor the scroll range exist
// until the plan has loaded.
FollowUpPlanDetailPage *planPage(QWidget *window, Then then)
{
    pointAt(Data::plans);
    window->resize(1200, 1000);
    auto *page = new FollowUpPlanDetailPage(u"seq-prospects"_s);
    if (then == Then::menu) {
        QPointer<FollowUpPlanDetailPage> guard(page);
        QTimer::singleShot(700, page, [guard] {
            if (guard && !guard->rows().isEmpty())
                guard->rows().first()->manageButton()->click();
        });
    }
    if (then == Then::people) {
        QPointer<FollowUpPlanDetailPage> guard(page);
        QTimer::singleShot(700, page, [guard] {
            if (!guard || !guard->refreshArea())
                return;
            // Scrolls to the middle of the range: a maximum of 800 gives 400. If the content fits
            // the window, the maximum is 0 and the page stays at the top. The maximum is read when
            // the timer fires, since it grows with the loaded content.
            QScrollBar *bar = guard->refreshArea()->content()->verticalScrollBar();
            bar->setValue(bar->maximum() / 2);
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "follow-up-plans", [](QWidget *w) { return plansPage(w, Data::plans, false); }, QSize(1200, 1000), 1000);
SOLMEK_SHOT(
    "follow-up-plans-empty", [](QWidget *w) { return plansPage(w, Data::empty, false); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "follow-up-plans-error", [](QWidget *w) { return plansPage(w, Data::failing, false); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "follow-up-plans-menu", [](QWidget *w) { return plansPage(w, Data::plans, true); }, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "follow-up-plan-steps", [](QWidget *w) { return planPage(w, Then::nothing); }, QSize(1200, 1000), 1000);
SOLMEK_SHOT(
    "follow-up-plan-people", [](QWidget *w) { return planPage(w, Then::people); }, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "follow-up-plan-menu", [](QWidget *w) { return planPage(w, Then::menu); }, QSize(1200, 1000), 1200);

} // namespace solmek::shots
