// Two presses of onboarding meta pages. "Add another" on the team invites card with 1 to 200
// rows already there (the row made, laid out and the card repainted): under 16 ms and flat in
// the number of rows, since only the new row is built. A module picker tick among 60 entries
// (the row's check, tint and note follow, the window repainted): under 16 ms, only that row
// changes.
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/team_invites_card.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QScrollArea>
#include <QTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

void BM_InviteRowAdded(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QScrollArea window;
    window.setWidgetResizable(true);
    window.resize(700, 900);
    auto *card = new TeamInvitesCard({});
    window.setWidget(card);
    window.show();
    while (card->rows().size() < rows)
        card->addButton()->click();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        card->addButton()->click();
        card->layout()->activate();
        window.repaint();
        state.PauseTiming();
        // Back to the same count: the last row goes.
        card->rows().last()->removeButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InviteRowAdded)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

QJsonObject catalogue(int count)
{
    const QStringList groups{u"listening"_s, u"presence"_s, u"operational"_s, u"business"_s, u"other"_s};
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        QJsonObject e{{u"id"_s, u"m"_s + QString::number(i)},
                      {u"displayName"_s, u"Capability number %1"_s.arg(i)},
                      {u"userFacingDescription"_s, u"What capability %1 does for the shop."_s.arg(i)},
                      {u"status"_s, i % 7 == 0 ? u"coming-soon"_s : u"shipped"_s},
                      {u"defaultChecked"_s, i % 3 == 0},
                      {u"outcomeGroup"_s, groups.at(i % groups.size())}};
        if (i % 5 == 0) {
            e.insert(u"requiresAssistedSetup"_s, true);
            e.insert(u"assistedCategory"_s, u"crm"_s);
        }
        entries.append(e);
    }
    return {{u"entries"_s, entries}};
}

void BM_PickerToggle(benchmark::State &state)
{
    test::FakeBackend backend;
    if (!backend.listen()) {
        state.SkipWithError("no backend");
        return;
    }
    backend.on(u"POST"_s, u"/onboarding/substep/module-picker/picker/generate"_s,
               test::FakeResponse::json(catalogue(int(state.range(0)))));
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    QScrollArea window;
    window.setWidgetResizable(true);
    window.resize(760, 1200);
    auto *card = new ModulePickerCard({u"module-picker"_s, u"picker"_s, SubstepAnswerType::multiSelect, {}}, {});
    window.setWidget(card);
    window.show();
    if (!QTest::qWaitFor([card] { return !card->isLoading(); }, 10000) || !card->row(u"m5"_s)) {
        state.SkipWithError("the catalogue did not load");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    QCoreApplication::processEvents();
    // An assisted entry: its note shows and hides with the tick.
    ModuleRowCheck *check = card->row(u"m5"_s)->check();
    for (auto _ : state) {
        check->click();
        QCoreApplication::processEvents();
        window.repaint();
    }
    EnvConfig::setAllBaseUrlsForTesting(QString());
}
BENCHMARK(BM_PickerToggle)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
