// Broadcast and pipeline shots: "My Broadcasts" and "Broadcast Requests" with the devbackend's
// data, one broadcast with its posts and pictures, and the pipeline in its four states.
#include "shot_registry.h"

#include "broadcast_routes.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/broadcasts/broadcast_activity_page.h"
#include "features/broadcasts/broadcast_notifications_page.h"
#include "features/broadcasts/broadcast_saga_detail_page.h"
#include "features/contacts/pipeline_page.h"
#include "kit/virtual_row_viewport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

enum class Data { full, emptyPipeline, slowPipeline };

// Gives a UTC time in ISO form that many minutes before now. Ages on the pages therefore stay the
// same from run to run: 95 minutes is 5700 seconds back, whatever the date. A fixed date would
// grow older with each run.
QString ago(qint64 minutes) { return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate); }

// Builds the pending requests from a small table. The ages run from 4 minutes to 15000, which is
// 10 days and 10 hours, so recent and old times both appear.
QJsonArray requests()
{
    struct R {
        const char *platform;
        const char *action;
        const char *campaign;
        const char *text;
        qint64 minutes;
    };
    static const R rows[] = {
        {"instagram", "publish", "Spring menu launch", "Spring is here: rhubarb danishes and wild-garlic focaccia.", 4},
        {"twitter", "retweet", "Policy week", "Our statement on the new transit plan, please share.", 95},
        {"facebook", "share", "Rally invite", "Join us at the river square on Saturday, doors at six.", 600},
        {"linkedin", "share", "Charity 5k", "Our team is running the river 5k for the food bank.", 3000},
        {"youtube", "publish", "", "Sixty seconds of our cheese and wine night.", 15000},
    };
    QJsonArray out;
    int n = 0;
    for (const R &r : rows) {
        // The counter goes up before it is used, so the ids run from post-request-1 to
        // post-request-5 in the table's order.
        QJsonObject o{{u"id"_s, u"post-request-"_s + QString::number(++n)},
                      {u"platform"_s, QString::fromUtf8(r.platform)},
                      {u"action"_s, QString::fromUtf8(r.action)},
                      {u"createdAt"_s, ago(r.minutes)},
                      {u"content"_s, QJsonObject{{u"text"_s, QString::fromUtf8(r.text)}}}};
        // An empty campaign is left out of the object instead of being sent as an empty string.
        // The YouTube row is the one without it.
        if (*r.campaign)
            o.insert(u"campaignName"_s, QString::fromUtf8(r.campaign));
        out.append(o);
    }
    return out;
}

// Answers which subjects the user operates. The sales desk, marked by its sector in the metadata,
// is left out for the empty pipeline, where the Riverside branch is the sole entry.
QJsonObject subjectsAnswer(bool withSales)
{
    QJsonArray list{QJsonObject{{u"id"_s, u"sub-riverside"_s}, {u"name"_s, u"Riverside branch"_s}}};
    if (withSales)
        list.append(QJsonObject{{u"id"_s, u"sub-sales-desk"_s},
                                {u"name"_s, u"Sales desk"_s},
                                {u"metadata"_s, QJsonObject{{u"sector"_s, u"Sales"_s}}}});
    return QJsonObject{{u"success"_s, true}, {u"data"_s, list}};
}

// Keeps one backend per Data value for the life of qApp. The broadcast and pipeline routes are the
// same for the three; the subjects answer and the slow route make the difference.
FakeBackend &backendFor(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/user/operates-subjects"_s,
                FakeResponse::json(subjectsAnswer(data != Data::emptyPipeline)));
    if (data == Data::slowPipeline) {
        FakeResponse slow = FakeResponse::json(QJsonObject{{u"rows"_s, QJsonArray()}});
        // A minute is far longer than the shot needs, so the pipeline is caught while it still
        // waits for its observations.
        slow.delayMs = 60'000;
        backend->on(u"GET"_s, u"/dashboard/widget-observations"_s, slow);
    }
    backend->on(u"GET"_s, u"/broadcast/pending-actions"_s,
                FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, requests()}}));
    solmek::test::installBroadcastRoutes(*backend);
    solmek::test::installPipelineRoutes(*backend);
    backends.insert(int(data), backend);
    return *backend;
}

// The reset after three seconds compares origins first, so a timer left over from an earlier shot
// does not cut off a later one that uses another backend.
void pointAt(Data data)
{
    const QString origin = backendFor(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(3000, qApp, [origin] {
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *activity(QWidget *window)
{
    pointAt(Data::full);
    window->resize(1200, 1000);
    return new BroadcastActivityPage;
}

QWidget *requestsPage(QWidget *window)
{
    pointAt(Data::full);
    window->resize(1200, 1000);
    return new BroadcastNotificationsPage;
}

// Opens one broadcast by its id. For the scrolled shot, a timer moves the list once the posts have
// had time to load.
QWidget *saga(QWidget *window, bool scrolled)
{
    pointAt(Data::full);
    window->resize(1200, 1000);
    auto *page = new BroadcastSagaDetailPage(u"sg-1"_s, std::nullopt);
    if (scrolled) {
        QPointer<BroadcastSagaDetailPage> guard(page);
        // The 800 ms give the rows time to exist and get their heights; before that there is
        // little to scroll. The target is 760 pixels below the top of row 2, so a row starting at
        // 900 gives 1660. The scroll bar cuts a value beyond its range down to its maximum, so a
        // shorter list simply ends at the bottom.
        QTimer::singleShot(800, page, [guard] {
            // Past the first post's pictures, to its live link and the next posts.
            if (guard)
                guard->list()->verticalScrollBar()->setValue(guard->list()->rowTop(2) + 760);
        });
    }
    return page;
}

QWidget *pipeline(QWidget *window, Data data)
{
    pointAt(data);
    window->resize(1200, 1000);
    return new PipelinePage;
}

// Shows the error state by giving the page a loader that fails, so no failing route is needed.
QWidget *failingPipeline(QWidget *window)
{
    pointAt(Data::full);
    window->resize(1200, 900);
    // The co_return after the throw is not reached, but it makes the lambda a coroutine. The
    // exception is then kept in the task and comes out where the page awaits it. Without that line
    // the throw would leave the call itself, before there is a task to await.
    return new PipelinePage([](const QObject *) -> QCoro::Task<PipelineData> {
        throw std::runtime_error("The observation store did not answer in time.");
        co_return PipelineData();
    });
}

} // namespace

// Builders that take just the window are passed by name. Those with a further argument are wrapped
// in a lambda that fixes it.
SOLMEK_SHOT("broadcasts-activity", activity, QSize(1200, 1000), 1200);
SOLMEK_SHOT("broadcasts-requests", requestsPage, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "broadcast-saga", [](QWidget *w) { return saga(w, false); }, QSize(1200, 1000), 1500);
SOLMEK_SHOT(
    "broadcast-saga-posts", [](QWidget *w) { return saga(w, true); }, QSize(1200, 1000), 2200);
SOLMEK_SHOT(
    "pipeline", [](QWidget *w) { return pipeline(w, Data::full); }, QSize(1200, 1000), 1200);
SOLMEK_SHOT(
    "pipeline-empty", [](QWidget *w) { return pipeline(w, Data::emptyPipeline); }, QSize(1200, 900), 1200);
SOLMEK_SHOT(
    "pipeline-loading", [](QWidget *w) { return pipeline(w, Data::slowPipeline); }, QSize(1200, 900), 800);
SOLMEK_SHOT("pipeline-error", failingPipeline, QSize(1200, 900), 1000);

} // namespace solmek::shots
