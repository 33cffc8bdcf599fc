// Playbook rules page shots: the devbackend's rules by kind, loading, empty, failed, and one rule
// being edited.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/profile/playbooks_setup_page.h"
#include "kept_records_routes.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Picks both the backend and its routes. rules and editing answer alike, but each value is its own
// cache key, so each gets its own backend.
enum class Data { rules, loading, empty, failing, editing };

FakeResponse notes(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

// Builds one backend per Data value on first use and hands the same one back afterwards. The
// backends hang on qApp, so they outlive the window of a single shot.
FakeBackend &rulesBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    switch (data) {
    case Data::rules:
    case Data::editing: test::installKeptRecordRoutes(*backend, u"user-1"_s); break;
    // The reply is held for 60 seconds while the shot is set to 600 ms, so the page is still
    // waiting when it is taken.
    case Data::loading: backend->on(u"GET"_s, u"/notes"_s, notes({}).withDelay(60000)); break;
    case Data::empty: backend->on(u"GET"_s, u"/notes"_s, notes({})); break;
    case Data::failing:
        backend->on(u"GET"_s, u"/notes"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"Down"_s}}));
        break;
    }
    backends.insert(int(data), backend);
    return *backend;
}

PlaybooksSetupPage *rulesPage(QWidget *window, Data data)
{
    const QString origin = rulesBackend(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // Empties the override after 2.5 seconds, but only while it still holds this origin; if a shot
    // with another backend has set its own address by then, that one stays.
    QTimer::singleShot(2500, qApp, [origin] {
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
    window->resize(1200, 1000);
    // Built after the base URLs are set, so a request made during construction already goes to the
    // fake backend.
    auto *page = new PlaybooksSetupPage(test::services());
    if (data == Data::editing) {
        QPointer<PlaybooksSetupPage> guard(page);
        // Runs at 700 ms, leaving 500 ms of this shot's 1200 for the editor to appear. With no
        // rule text found by then, nothing is sent and the page stays in its plain state.
        QTimer::singleShot(700, page, [guard] {
            QWidget *text = guard ? guard->findChild<QWidget *>(u"playbookRuleText"_s) : nullptr;
            if (!text)
                return;
            // Only the release is sent, with no press before it. The held buttons are NoButton
            // because the left one has just gone up. sendEvent delivers at once, so the event can
            // live on the stack.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), text->mapToGlobal(QPointF(4, 4)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(text, &release);
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "playbooks", [](QWidget *w) { return rulesPage(w, Data::rules); }, QSize(1200, 1800), 1000);
SOLMEK_SHOT(
    "playbooks-loading", [](QWidget *w) { return rulesPage(w, Data::loading); }, QSize(1200, 900), 600);
SOLMEK_SHOT(
    "playbooks-empty", [](QWidget *w) { return rulesPage(w, Data::empty); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "playbooks-error", [](QWidget *w) { return rulesPage(w, Data::failing); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "playbooks-editing", [](QWidget *w) { return rulesPage(w, Data::editing); }, QSize(1200, 1300), 1200);

} // namespace solmek::shots
