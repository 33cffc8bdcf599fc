// Skills page shots: the devbackend's catalogue in its groups, loading, empty and failed.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/profile/what_i_make_page.h"
#include "skill_routes.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Each value has its own server in skillsBackend(), keyed by the value cast to int.
enum class Data { skills, loading, empty, failing };

// Builds the server for a state on first use and returns the stored one afterwards. Each state is
// made purely by how GET /skills is answered, so the page under the shots runs its ordinary
// loading code.
FakeBackend &skillsBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    switch (data) {
    case Data::skills: solmek::test::installSkillRoutes(*backend); break;
    // The reply is held back for 60 seconds, so the page is still waiting for it when the shot is
    // taken.
    case Data::loading:
        backend->on(u"GET"_s, u"/skills"_s,
                    FakeResponse::json(QJsonObject{{u"data"_s, QJsonArray()}}).withDelay(60000));
        break;
    case Data::empty:
        backend->on(u"GET"_s, u"/skills"_s,
                    FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}}));
        break;
    // The 503 carries a message in its body, which gives the page a server text to work with as
    // well as a status.
    case Data::failing:
        backend->on(u"GET"_s, u"/skills"_s,
                    FakeResponse::json(503, QJsonObject{{u"message"_s, u"The catalogue is being updated."_s}}));
        break;
    }
    backends.insert(int(data), backend);
    return *backend;
}

// Points the app at the server for the state, then builds the page, in that order so that its
// first request goes there.
WhatIMakePage *skillsPage(QWidget *window, Data data)
{
    const QString origin = skillsBackend(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [origin] {
        // Clears the URLs only if they still point at this shot's server. If the empty shot starts
        // 1 s after the skills shot, the first timer finds the empty server's origin at 2.5 s and
        // leaves it in place.
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(1200, 1000);
    return new WhatIMakePage;
}

} // namespace

SOLMEK_SHOT(
    "what-i-make", [](QWidget *w) { return skillsPage(w, Data::skills); }, QSize(1200, 1800), 1000);
SOLMEK_SHOT(
    "what-i-make-loading", [](QWidget *w) { return skillsPage(w, Data::loading); }, QSize(1200, 900), 600);
SOLMEK_SHOT(
    "what-i-make-empty", [](QWidget *w) { return skillsPage(w, Data::empty); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "what-i-make-error", [](QWidget *w) { return skillsPage(w, Data::failing); }, QSize(1200, 900), 1000);

} // namespace solmek::shots
