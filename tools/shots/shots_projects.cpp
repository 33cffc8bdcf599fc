// Projects shots: the list with the devbackend's projects, empty, failed and with a row's menu
// open; a project's page in full, with nothing linked, and failed.
#include "shot_layout.h"
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/projects/project_detail_page.h"
#include "features/projects/project_row.h"
#include "features/projects/projects_page.h"
#include "kit/glyph_button.h"
#include "project_routes.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

enum class Data { projects, empty, failing };

// One backend per Data value, made on first use and kept for the later shots. A value seen before
// returns early, so its routes are not installed twice.
FakeBackend &projectsBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    switch (data) {
    case Data::projects: solmek::test::installProjectRoutes(*backend); break;
    case Data::empty:
        backend->on(u"GET"_s, u"/projects"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}));
        break;
    case Data::failing:
        // The wildcard makes the address of a single project fail as well, which the
        // project-detail-error shot relies on; the empty case answers the list alone.
        backend->on(u"GET"_s, u"/projects*"_s,
                    FakeResponse::json(503, QJsonObject{{u"message"_s, u"The projects service is resting"_s}}));
        break;
    }
    backends.insert(int(data), backend);
    return *backend;
}

// Sends the app's requests to the backend for data and plans the way back. Call it before building
// the page. Each call takes the next number: if shot 1 is followed by shot 2 within 2.5 seconds,
// shot 1's timer finds pointed at 2 and leaves the address alone.
void pointAt(Data data)
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = projectsBackend(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // Back to the usual hosts once this shot is done, unless a later shot took over.
    QTimer::singleShot(2500, qApp, [mine, origin] {
        // The number alone can't tell whether other code has changed the address meanwhile, so the
        // origin is compared too. The number in turn covers two shots that share one backend and
        // thus one origin.
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *list(Data data, bool menu = false)
{
    pointAt(data);
    auto *page = new ProjectsPage;
    if (menu) {
        QPointer<ProjectsPage> guard(page);
        // The rows come from the server's answer, so the click waits 400 ms. If none has arrived
        // by then, the list is left without an open menu.
        QTimer::singleShot(400, page, [guard] {
            if (guard && !guard->rows().isEmpty())
                guard->rows().first()->manageButton()->click();
        });
    }
    return new ShotPageFrame(page);
}

QWidget *detail(Data data, const QString &id)
{
    pointAt(data);
    return new ShotPageFrame(new ProjectDetailPage(id));
}

const QSize pageSize(1100, 900);
constexpr int settleMs = 700;

} // namespace

SOLMEK_SHOT(
    "projects-list", [](QWidget *) { return list(Data::projects); }, pageSize, settleMs);
SOLMEK_SHOT(
    "projects-empty", [](QWidget *) { return list(Data::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "projects-error", [](QWidget *) { return list(Data::failing); }, pageSize, settleMs);
// 900 ms instead of settleMs: the menu is clicked open at 400, which leaves 500 for it to show.
SOLMEK_SHOT(
    "projects-menu", [](QWidget *) { return list(Data::projects, true); }, pageSize, 900);
SOLMEK_SHOT(
    "project-detail", [](QWidget *) { return detail(Data::projects, u"proj-spring-menu"_s); }, pageSize, settleMs);
SOLMEK_SHOT(
    "project-detail-no-members", [](QWidget *) { return detail(Data::projects, u"proj-terrace"_s); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "project-detail-error", [](QWidget *) { return detail(Data::failing, u"proj-spring-menu"_s); }, pageSize, settleMs);

} // namespace solmek::shots
