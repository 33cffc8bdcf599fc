// The two entry pages of onboarding: the welcome (new, returning, connecting, failed save,
// loading, narrow) and the persona pick (choosing, a role for oneself, a business, a failed
// save, narrow), over answers of a fake backend in this process.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding/onboarding_choice_tile.h"
#include "features/onboarding/onboarding_persona_pick_page.h"
#include "features/onboarding/onboarding_welcome_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "services/http/data_cache.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

using AccountType = OnboardingPersonaPickPage::AccountType;

// Picks the answer to the profile read. `none` is a user with a name but no introduction,
// `returning` has both, `loading` waits a minute for an answer and `failed` gets a 500.
enum class Profile { none, returning, loading, failed };
Profile g_profile = Profile::none;
// The providers reported as connected, read again for each request; welcome() replaces the list
// before it builds its page.
QStringList g_connected;
constexpr int kNeverMs = 60000;
// The pause between scripted steps, in milliseconds. pick() chains three of them, so its steps
// fall at about 150, 300 and 450 ms; welcome() waits for two, 300 ms, before its single step.
constexpr int kActMs = 150;

// One backend for all the shots here, built on first use and owned by the application. Its
// handlers read the globals at request time, so a shot changes the answers by setting those and
// not by adding routes.
FakeBackend &backend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/user/profile"_s, [](const FakeRequest &) {
        if (g_profile == Profile::loading)
            return FakeResponse::json(QJsonObject{}).withDelay(kNeverMs);
        if (g_profile == Profile::failed)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Profile store unavailable"_s}});
        if (g_profile == Profile::none)
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, u"Maya Okafor"_s}}}});
        return FakeResponse::json(QJsonObject{
            {u"data"_s, QJsonObject{{u"name"_s, u"Maya Okafor"_s},
                                    {u"introduction"_s,
                                     u"Maya Okafor - I run Harbour Bakery in Leith with two shops and a wholesale "
                                     u"round to twelve cafes. Orders come in by WhatsApp and email."_s}}}});
    });
    backend->on(u"GET"_s, u"/oauth/connections"_s, [](const FakeRequest &) {
        QJsonArray list;
        for (const QString &p : g_connected)
            list.append(QJsonObject{{u"provider"_s, p}, {u"connected"_s, true}});
        return FakeResponse::json(QJsonObject{{u"data"_s, list}});
    });
    // The answer is held for a minute, so a connection started by a click stays in its connecting
    // state for the picture.
    backend->on(u"POST"_s, u"/oauth/initiate-connection"_s,
                [](const FakeRequest &) { return FakeResponse::json(QJsonObject{}).withDelay(kNeverMs); });
    backend->on(u"PUT"_s, u"/user/profile"_s, [](const FakeRequest &) { return FakeResponse::json(QJsonObject{}); });
    // The profile write above succeeds and this one always fails, so a save that needs both gets
    // only halfway.
    backend->on(u"PUT"_s, u"/onboarding/step/introduction"_s, [](const FakeRequest &) {
        return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Introduction store unavailable"_s}});
    });
    return *backend;
}

// Has to run before the page is constructed, as the hosts and the cache both decide where its
// first read ends up.
void pointAtBackend(QWidget *window, QSize size)
{
    EnvConfig::setAllBaseUrlsForTesting(backend().origin());
    QTimer::singleShot(1500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    // The shots share one process, so a profile cached by an earlier one could be shown in place
    // of this shot's own answer.
    DataCache::clear(QStringLiteral("profile"));
    window->resize(size);
}

enum class WelcomeAct { none, connecting, failedSave };

// The globals are set first, then the hosts, then the page is built, so no request can meet the
// previous shot's profile or connections.
QWidget *welcome(QWidget *window, Profile profile, QStringList connected, WelcomeAct act, QSize size)
{
    g_profile = profile;
    g_connected = std::move(connected);
    pointAtBackend(window, size);
    auto *page = new OnboardingWelcomePage;
    QPointer<OnboardingWelcomePage> guard(page);
    if (act != WelcomeAct::none) {
        // The page is the timer's context object, so Qt drops the call if the page is destroyed
        // first; that is why `guard` is used here without a check. The delay leaves time for the
        // profile read to be answered.
        QTimer::singleShot(kActMs * 2, page, [guard, act] {
            if (act == WelcomeAct::connecting) {
                guard->tile(u"linkedin"_s)->click();
                return;
            }
            // The text goes in before the click so that there is an introduction to save.
            guard->introField()->setText(u"Maya Okafor - I bake for cafes."_s);
            guard->continueButton()->click();
        });
    }
    return page;
}

// A script for the persona page in which each stage needs the one before: without a type nothing
// is clicked, and without a role no field is filled and nothing is saved. The shots fill it by
// position, so the order of the members matters; `{self, "founder", {}, "maya.dev"}` leaves the
// name empty and sets the website.
struct PickAct {
    std::optional<AccountType> type;
    QString role;
    QString name;
    QString website;
    bool save = false;
};

// Leaves g_profile and g_connected as they are, since only welcome() sets them.
QWidget *pick(QWidget *window, PickAct act, QSize size)
{
    pointAtBackend(window, size);
    auto *page = new OnboardingPersonaPickPage;
    QPointer<OnboardingPersonaPickPage> guard(page);
    QTimer::singleShot(kActMs, page, [guard, act] {
        if (!act.type)
            return;
        guard->typeTile(*act.type)->click();
        // Each stage starts a new timer instead of going straight on, so the page can react to one
        // click before the next tile is looked up.
        QTimer::singleShot(kActMs, guard, [guard, act] {
            // A role with no tile on the page ends the script quietly, and the picture then shows
            // the page with only the type chosen.
            if (act.role.isEmpty() || !guard->roleTile(act.role))
                return;
            guard->roleTile(act.role)->click();
            QTimer::singleShot(kActMs, guard, [guard, act] {
                // The fields are looked up only now, after the role click, and each is skipped
                // when the page has none or the script gives no text for it.
                if (guard->businessNameField() && !act.name.isEmpty())
                    guard->businessNameField()->setText(act.name);
                if (guard->websiteField() && !act.website.isEmpty())
                    guard->websiteField()->setText(act.website);
                if (act.save && guard->continueButton())
                    guard->continueButton()->click();
            });
        });
    });
    return page;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-welcome", [](QWidget *w) { return welcome(w, Profile::none, {}, WelcomeAct::none, QSize(1100, 900)); },
    QSize(1100, 900), 900);
SOLMEK_SHOT(
    "onboarding-welcome-read-failed",
    [](QWidget *w) { return welcome(w, Profile::failed, {}, WelcomeAct::none, QSize(1100, 900)); }, QSize(1100, 900),
    900);
SOLMEK_SHOT(
    "onboarding-welcome-returning",
    [](QWidget *w) {
        return welcome(w, Profile::returning, {u"twitter"_s, u"linkedin"_s}, WelcomeAct::none, QSize(1100, 900));
    },
    QSize(1100, 900), 900);
// Only twitter is connected, which leaves the linkedin tile free for the scripted click.
SOLMEK_SHOT(
    "onboarding-welcome-connecting",
    [](QWidget *w) { return welcome(w, Profile::returning, {u"twitter"_s}, WelcomeAct::connecting, QSize(1100, 900)); },
    QSize(1100, 900), 1000);
SOLMEK_SHOT(
    "onboarding-welcome-failed-save",
    [](QWidget *w) { return welcome(w, Profile::none, {}, WelcomeAct::failedSave, QSize(1100, 900)); },
    QSize(1100, 900), 1200);
SOLMEK_SHOT(
    "onboarding-welcome-loading",
    [](QWidget *w) { return welcome(w, Profile::loading, {}, WelcomeAct::none, QSize(1100, 700)); }, QSize(1100, 700),
    400);
SOLMEK_SHOT(
    "onboarding-welcome-narrow",
    [](QWidget *w) { return welcome(w, Profile::returning, {u"linkedin"_s}, WelcomeAct::none, QSize(420, 1000)); },
    QSize(420, 1000), 900);

// An empty script: the timer fires, finds no type and leaves the page untouched.
SOLMEK_SHOT(
    "onboarding-persona-pick", [](QWidget *w) { return pick(w, {}, QSize(1100, 700)); }, QSize(1100, 700), 600);
SOLMEK_SHOT(
    "onboarding-persona-pick-self",
    [](QWidget *w) {
        return pick(w, {AccountType::self, u"founder"_s, {}, u"maya.dev"_s}, QSize(1100, 1200));
    },
    QSize(1100, 1200), 1000);
SOLMEK_SHOT(
    "onboarding-persona-pick-business",
    [](QWidget *w) {
        return pick(w, {AccountType::business, u"restaurant-chain"_s, u"Harbour Bakery"_s, {}}, QSize(1100, 1300));
    },
    QSize(1100, 1300), 1000);
// The fifth value is `save`, so this is the one persona shot that also presses the continue
// button.
SOLMEK_SHOT(
    "onboarding-persona-pick-failed-save",
    [](QWidget *w) {
        return pick(w, {AccountType::self, u"freestyle"_s, {}, u"maya.dev"_s, true}, QSize(1100, 1200));
    },
    QSize(1100, 1200), 1400);
// Stops after the role: name and website are empty and nothing is saved, so the business fields
// stay blank.
SOLMEK_SHOT(
    "onboarding-persona-pick-narrow",
    [](QWidget *w) {
        return pick(w, {AccountType::business, u"poultry-farm"_s, {}, {}}, QSize(560, 1500));
    },
    QSize(560, 1500), 1000);

} // namespace solmek::shots
