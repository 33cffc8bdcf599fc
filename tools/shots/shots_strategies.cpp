// Strategies shots: the list under each filter (the devbackend's strategies behind a page of
// hidden setup drafts), empty with and without a goal; a strategy running (its pause under
// way), paused with its menu open, a proposal, a failed load and a missing one.
#include "shot_layout.h"
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/goals/strategies_page.h"
#include "features/goals/strategy_detail_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/glyph_button.h"
#include "strategy_page_fixtures.h"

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

enum class Data { strategies, empty };

FakeBackend &strategiesBackend(Data data)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(data)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    if (data == Data::strategies) {
        // The running strategy's pause stays under way for the picture.
        backend->on(u"POST"_s, u"/strategies/strat-newsletter/pause"_s,
                    FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject()}}).withDelay(120000));
        solmek::test::installStrategyPageRoutes(*backend);
    } else {
        backend->on(u"GET"_s, u"/strategies"_s,
                    FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, QJsonArray()}}}}));
    }
    backends.insert(int(data), backend);
    return *backend;
}

void pointAt(Data data)
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = strategiesBackend(data).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // Back to the usual hosts once this shot is done, unless a later shot took over.
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *list(Data data, std::optional<StrategyStatus> filter, std::optional<QString> goalId = std::nullopt)
{
    pointAt(data);
    auto *page = new StrategiesPage(goalId);
    if (filter)
        page->setFilter(filter);
    return new ShotPageFrame(page);
}

enum class Then { nothing, press, menu, fail };

QWidget *detail(const QString &id, Then then = Then::nothing)
{
    pointAt(Data::strategies);
    auto *page = new StrategyDetailPage(id);
    QPointer<StrategyDetailPage> guard(page);
    if (then == Then::fail)
        page->showLoadErrorForTesting(u"Something went wrong on our side. Try again in a moment."_s);
    if (then == Then::press || then == Then::menu) {
        QTimer::singleShot(400, page, [guard, then] {
            if (!guard)
                return;
            if (then == Then::press && guard->controlButton())
                guard->controlButton()->click();
            if (then == Then::menu) {
                for (auto *b : guard->findChildren<GlyphButton *>(u"strategyActions"_s)) {
                    if (b->isVisible())
                        b->click();
                }
            }
        });
    }
    return new ShotPageFrame(page, then == Then::menu);
}

const QSize pageSize(1100, 900);
const QSize narrowSize(600, 900);
constexpr int settleMs = 900;

} // namespace

SOLMEK_SHOT(
    "strategies-list", [](QWidget *) { return list(Data::strategies, std::nullopt); }, pageSize, 1400);
SOLMEK_SHOT(
    "strategies-running", [](QWidget *) { return list(Data::strategies, StrategyStatus::active); }, pageSize, settleMs);
SOLMEK_SHOT(
    "strategies-drafts", [](QWidget *) { return list(Data::strategies, StrategyStatus::pending); }, pageSize, 1400);
SOLMEK_SHOT(
    "strategies-paused", [](QWidget *) { return list(Data::strategies, StrategyStatus::paused); }, pageSize, settleMs);
SOLMEK_SHOT(
    "strategies-reached", [](QWidget *) { return list(Data::strategies, StrategyStatus::achieved); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "strategies-stopped", [](QWidget *) { return list(Data::strategies, StrategyStatus::abandoned); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "strategies-empty", [](QWidget *) { return list(Data::empty, std::nullopt); }, pageSize, settleMs);
SOLMEK_SHOT(
    "strategies-empty-goal", [](QWidget *) { return list(Data::empty, std::nullopt, u"goal-brunch-spot"_s); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "strategy-detail-running", [](QWidget *) { return detail(u"strat-newsletter"_s, Then::press); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "strategy-detail-paused", [](QWidget *) { return detail(u"strat-cafe-samples"_s, Then::menu); }, narrowSize,
    settleMs);
SOLMEK_SHOT(
    "strategy-detail-proposal", [](QWidget *) { return detail(u"strat-brunch-menu"_s); }, pageSize, settleMs);
SOLMEK_SHOT(
    "strategy-detail-error", [](QWidget *) { return detail(u"strat-newsletter"_s, Then::fail); }, pageSize, settleMs);
SOLMEK_SHOT(
    "strategy-detail-missing", [](QWidget *) { return detail(u"strat-gone"_s); }, pageSize, settleMs);

} // namespace solmek::shots
