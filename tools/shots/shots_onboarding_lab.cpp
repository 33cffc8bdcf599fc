// The onboarding lab: chips 1-3 and 7 for the default persona, the agency and the café in both
// modes, the persona popup, chip 9 for three personas, the session canvas
// demo in each state, and both fixtures of the strategy card gallery. The page is driven through its own controls.
#include "shot_hosts.h"
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_lab/lab_page_controls.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "features/onboarding_lab/strategy_card_gallery_page.h"
#include "kit/elegant_popup_menu_row.h"

#include <QAbstractButton>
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

// The page on chip `step`, for persona `id` (empty: the default), fresh or reonboarding.
QWidget *labPage(QWidget *window, const QString &id, bool fresh, int step)
{
    auto *page = new OnboardingLabPage;
    QPointer<OnboardingLabPage> guard(page);
    QTimer::singleShot(0, page, [guard, window, id, fresh, step] {
        if (fresh)
            guard->modeToggle()->segment(OnboardingMode::fresh)->click();
        guard->stepPicker()->chips().at(step)->click();
        if (id.isEmpty())
            return;
        guard->personaPill()->click();
        QTimer::singleShot(0, guard, [window, id] {
            for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
                if (row->item().value.toString() == id)
                    row->click();
            }
        });
    });
    return page;
}

// What the session canvas demo's backend answers.
enum class Demo { idle, opening, noGoal, open };
Demo g_demo = Demo::idle;

FakeBackend &demoBackend()
{
    static FakeBackend *backend = nullptr;
    if (backend)
        return *backend;
    backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    backend->on(u"GET"_s, u"/goals"_s, [](const FakeRequest &) {
        QJsonArray goals;
        if (g_demo != Demo::noGoal)
            goals.append(QJsonObject{{u"id"_s, u"g-1"_s}, {u"name"_s, u"Grow the pipeline"_s}});
        FakeResponse answer = FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, goals}});
        if (g_demo == Demo::opening)
            answer.withDelay(60000);
        return answer;
    });
    backend->on(u"POST"_s, u"/setup/sessions"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"conversationId"_s, u"c-42"_s}}}});
    });
    return *backend;
}

// The lab on chip 11, "Open session" pressed unless idle.
QWidget *demoPage(QWidget *window, Demo demo)
{
    g_demo = demo;
    EnvConfig::setAllBaseUrlsForTesting(demoBackend().origin());
    QWidget *page = labPage(window, {}, false, 10);
    // The hosts point here as long as the page lives: a request waits for the credential store
    // first and only then reads where it goes.
    resetHostsWhenGone(page, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    if (demo != Demo::idle) {
        QPointer<QWidget> guard(page);
        QTimer::singleShot(50, qApp, [guard] {
            if (auto *open = guard ? guard->findChild<QAbstractButton *>(u"demoOpen"_s) : nullptr)
                open->click();
        });
    }
    return page;
}

// The strategy card gallery on fixture `index`, chosen through its chip.
QWidget *galleryPage(int index)
{
    auto *page = new StrategyCardGalleryPage;
    if (index > 0)
        QTimer::singleShot(0, page, [page, index] { page->chips().at(index)->click(); });
    return page;
}

QWidget *popupPage(QWidget *window)
{
    auto *page = labPage(window, {}, false, 0);
    QTimer::singleShot(50, page, [page] { static_cast<OnboardingLabPage *>(page)->personaPill()->click(); });
    return page;
}

constexpr int kSettle = 700;

} // namespace

// lab-<persona>-step<chip>-<back|fresh>, one each.
const bool kLabShots = [] {
    struct Step {
        int index;
        int height;
    };
    const QList<std::pair<QString, QString>> personas = {
        {u"founder"_s, QString()}, {u"agency"_s, u"agency"_s}, {u"restaurant"_s, u"restaurant"_s}};
    for (const auto &[name, id] : personas) {
        for (const Step step : {Step{0, 1000}, Step{1, 1200}, Step{2, 1500}, Step{6, 1100}}) {
            for (bool fresh : {false, true}) {
                const QString shot =
                    u"lab-%1-step%2-%3"_s.arg(name).arg(step.index + 1).arg(fresh ? u"fresh"_s : u"back"_s);
                ShotRegistry::add(Shot(
                    shot, [id = id, fresh, index = step.index](QWidget *w) { return labPage(w, id, fresh, index); },
                    QSize(1100, step.height), kSettle));
            }
        }
    }
    return true;
}();

SOLMEK_SHOT("lab-persona-popup", popupPage, QSize(1100, 800), kSettle);

SOLMEK_SHOT(
    "lab-strategy-card-cohort", [](QWidget *) { return galleryPage(0); }, QSize(1100, 1500), kSettle);
SOLMEK_SHOT(
    "lab-strategy-card-cross-channel", [](QWidget *) { return galleryPage(1); }, QSize(1100, 1900), kSettle);

SOLMEK_SHOT(
    "lab-demo-idle", [](QWidget *w) { return demoPage(w, Demo::idle); }, QSize(1100, 900), kSettle);
SOLMEK_SHOT(
    "lab-demo-opening", [](QWidget *w) { return demoPage(w, Demo::opening); }, QSize(1100, 900), kSettle);
SOLMEK_SHOT(
    "lab-demo-error", [](QWidget *w) { return demoPage(w, Demo::noGoal); }, QSize(1100, 900), kSettle);
SOLMEK_SHOT(
    "lab-demo-open", [](QWidget *w) { return demoPage(w, Demo::open); }, QSize(1100, 1300), kSettle);

// The ratify step, long: the whole card in one picture.
SOLMEK_SHOT(
    "lab-founder-step9", [](QWidget *w) { return labPage(w, {}, false, 8); }, QSize(1100, 2800), kSettle);
SOLMEK_SHOT(
    "lab-saas-step9", [](QWidget *w) { return labPage(w, u"saas"_s, false, 8); }, QSize(1100, 2800), kSettle);
SOLMEK_SHOT(
    "lab-restaurant-step9", [](QWidget *w) { return labPage(w, u"restaurant"_s, false, 8); }, QSize(1100, 2800),
    kSettle);

} // namespace solmek::shots
