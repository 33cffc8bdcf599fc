// The playbooks page's work per keystroke and per load: 250 to 2,000 rules filed into their kinds,
// and every kind filtered by a search (the page does both in memory; each should stay well under
// 5 ms at 2,000 rules and grow linearly).
#include "features/profile/playbooks_setup_page.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QList>
#include <QString>

using namespace solmek;

namespace {

QList<PlaybookNoteEntry> rules(int count)
{
    static const QStringList tags{QStringLiteral("playbook:permanent"),
                                  QStringLiteral("playbook:business"),
                                  QStringLiteral("playbook:brand-voice"),
                                  QStringLiteral("playbook:preferences"),
                                  QStringLiteral("playbook:temporary"),
                                  QStringLiteral("playbook:seasonal"),
                                  QStringLiteral("idea")};
    const QDateTime start(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    QList<PlaybookNoteEntry> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        PlaybookNoteEntry entry;
        entry.note.id = QStringLiteral("note-") + QString::number(i);
        entry.note.title = QStringLiteral("Rule ") + QString::number(i);
        entry.note.content = QStringLiteral("Never schedule calls with supplier %1 before 11am on a weekday").arg(i);
        entry.note.tags = {tags.at(i % tags.size()), tags.at((i / 7) % tags.size())};
        // Not in order, so the sort has work to do.
        entry.note.updatedAt = start.addSecs(qint64((i * 7919) % count) * 60);
        out.append(entry);
    }
    return out;
}

void BM_GroupRules(benchmark::State &state)
{
    const QList<PlaybookNoteEntry> all = rules(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaybooksSetupPage::group(all));
    state.SetComplexityN(state.range(0));
}

void BM_FilterRulesPerKey(benchmark::State &state)
{
    const PlaybooksSetupPage::Buckets buckets = PlaybooksSetupPage::group(rules(int(state.range(0))));
    const QString search = QStringLiteral("SUPPLIER 1");
    for (auto _ : state) {
        qsizetype shown = 0;
        for (const QString &kind : PlaybooksSetupPage::kinds())
            shown += PlaybooksSetupPage::visibleEntries(buckets, kind, std::nullopt, search).size();
        benchmark::DoNotOptimize(shown);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_GroupRules)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterRulesPerKey)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
