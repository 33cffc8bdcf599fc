// Brand kit shots: the list of the devbackend's kits, empty and failed; the editor of a new kit,
// of a filled kit, and of a new kit with its logo and fonts uploading.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/profile/brand_kit_editor.h"
#include "features/profile/brand_kit_page.h"
#include "features/profile/brand_kit_rows.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "onboarding_plan_routes.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QCheckBox>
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

enum class Data { kits, empty, failing };

// Gives one backend for each Data value, made on first use and then reused, so its origin stays
// the same from shot to shot. The map holds plain pointers; the backends belong to qApp and live
// as long as it does.
FakeBackend &kitsBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    // The three cases differ in what the kit list answers: the shared demo routes, a success with
    // an empty array, or a 503 whose body carries a message.
    switch (data) {
    case Data::kits: solmek::test::installOnboardingPlanRoutes(*backend); break;
    case Data::empty:
        backend->on(u"GET"_s, u"/brand-kits"_s,
                    FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonArray()}}));
        break;
    case Data::failing:
        backend->on(u"GET"_s, u"/brand-kits"_s,
                    FakeResponse::json(503, QJsonObject{{u"message"_s, u"The kits are being moved."_s}}));
        break;
    }
    backends.insert(int(data), backend);
    return *backend;
}

// Sends the app's base URLs to the chosen backend and takes them back after 2.5 seconds, but only
// if they still point there. When "brand-kit-empty" starts one second after "brand-kit", the first
// timer finds another origin and leaves it alone. The test is startsWith, so a path after the
// origin does no harm.
void pointAt(Data data)
{
    const QString origin = kitsBackend(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [origin] {
        if (EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

enum class Then { nothing, openNew, expandFirst, upload };

// Finds a descendant by object name and type, at any depth. The result is null when nothing
// matches, so callers check it before they click.
template <typename T>
T *named(QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// Builds the page against one backend and then drives it with timers. The base URLs are set first,
// so that a request sent while the page is built already goes to the fake backend.
BrandKitPage *kitPage(QWidget *window, Data data, Then then)
{
    pointAt(data);
    window->resize(1200, 1000);
    auto *page = new BrandKitPage(test::services());
    QPointer<BrandKitPage> guard(page);
    if (then == Then::nothing)
        return page;
    // The 600 ms leave time for the list's answer and the widgets that follow from it. The timer
    // has the page as its context, so it does not fire once the page is gone.
    QTimer::singleShot(600, page, [guard, then] {
        if (!guard)
            return;
        // findChild returns the first header it meets, so one kit is opened and the rest stay
        // closed.
        if (then == Then::expandFirst) {
            if (auto *header = named<QAbstractButton>(guard, u"kitCardHeader"_s))
                header->click();
            return;
        }
        // openNew and upload share this click; upload then goes on to change the new kit's state.
        if (auto *add = named<QAbstractButton>(guard, u"addBrandKitButton"_s))
            add->click();
        if (then != Then::upload)
            return;
        // A logo and a font batch on their way, as the page marks them while their uploads run.
        QTimer::singleShot(200, guard, [guard] {
            // The state and the editor are both looked up under the key of the unsaved kit. This
            // step runs about 800 ms after the page was made, 600 and then 200, and does nothing
            // if the click has not produced both.
            const std::shared_ptr<KitEditorState> state = guard ? guard->editorState(BrandKitPage::newKey) : nullptr;
            BrandKitEditor *editor = guard ? guard->editorView(BrandKitPage::newKey) : nullptr;
            if (!state || !editor)
                return;
            state->fontLicenseAttested = true;
            state->busy.insert(u"logo"_s, true);
            state->busy.insert(u"font"_s, true);
            // The flags were written straight into the state, without passing through the editor,
            // so it has to be told to show them.
            editor->refresh();
        });
    });
    return page;
}

} // namespace

SOLMEK_SHOT(
    "brand-kit", [](QWidget *w) { return kitPage(w, Data::kits, Then::nothing); }, QSize(1200, 1000), 1000);
SOLMEK_SHOT(
    "brand-kit-empty", [](QWidget *w) { return kitPage(w, Data::empty, Then::nothing); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "brand-kit-error", [](QWidget *w) { return kitPage(w, Data::failing, Then::nothing); }, QSize(1200, 900), 1000);
SOLMEK_SHOT(
    "brand-kit-editor-new", [](QWidget *w) { return kitPage(w, Data::empty, Then::openNew); }, QSize(1200, 1400), 1200);
SOLMEK_SHOT(
    "brand-kit-editor-filled", [](QWidget *w) { return kitPage(w, Data::kits, Then::expandFirst); }, QSize(1200, 1500),
    1200);
SOLMEK_SHOT(
    "brand-kit-editor-uploading", [](QWidget *w) { return kitPage(w, Data::empty, Then::upload); }, QSize(1200, 1400),
    1600);

} // namespace solmek::shots
