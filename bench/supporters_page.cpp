// The supporters list: search keystrokes over 1,000 loaded supporters (names and e-mails
// lower-cased once per load), and one more page of 20 appended with 20 or 1,000 rows loaded.
#include "bench_process.h"
#include "fake_backend.h"
#include "features/supporters/my_supporters_page_v2.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>

using namespace solmek;
using solmek::bench::settle;
using solmek::bench::waitFor;
using supporter::EnrichedSupporter;

namespace {

// Six first and five last names. makeSupporters moves to the next last name once in three rows, so
// the 30 pairs come up once each before row 30 starts them again. searchKeystroke's terms are
// taken from these names.
const QStringList kFirst{QStringLiteral("Asha"), QStringLiteral("Ben"),   QStringLiteral("Chiara"),
                         QStringLiteral("Dev"),  QStringLiteral("Elena"), QStringLiteral("Farid")};
const QStringList kLast{QStringLiteral("Patel"), QStringLiteral("Okoro"), QStringLiteral("Rossi"),
                        QStringLiteral("Nair"), QStringLiteral("Walsh")};

// `from` is the absolute index of the first row, and ids, names, levels and tags follow from the
// index alone. Pages asked for separately therefore join without repeated ids: makeSupporters(20,
// 40) gives rel-40 to rel-59.
QList<EnrichedSupporter> makeSupporters(int n, int from = 0)
{
    QList<EnrichedSupporter> out;
    out.reserve(n);
    for (int i = from; i < from + n; ++i) {
        EnrichedSupporter row;
        row.id = QStringLiteral("rel-%1").arg(i);
        row.supporterId = QStringLiteral("user-%1").arg(i);
        row.supportLevel = supporter::SupportLevel(i % 3);
        row.status = i % 7 == 0 ? supporter::SupporterStatus::pending : supporter::SupporterStatus::confirmed;
        row.supporter.name = kFirst.at(i % kFirst.size()) + u' ' + kLast.at((i / 3) % kLast.size());
        row.supporter.email =
            row.supporter.name.toLower().replace(u' ', u'.') + QStringLiteral("%1@example.org").arg(i);
        if (i % 4 == 0)
            row.tags = {QStringLiteral("vip")};
        row.createdAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        row.updatedAt = row.createdAt;
        out.append(row);
    }
    return out;
}

// `swapping`: each key swaps the supporters in view for others (every card in view is built
// anew); else the query grows while the same supporters match (only the filter runs).
void searchKeystroke(benchmark::State &state, bool swapping)
{
    MySupportersPageV2 page(solmek::test::services());
    page.resize(1100, 900);
    page.show();
    page.showSupportersForTesting(makeSupporters(int(state.range(0))));
    settle();
    QLineEdit *field = page.searchField()->lineEdit();
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The text must differ from one pass to the next, since QLineEdit sends no textChanged for
        // the same text. Of 1,000 rows, 201 have "okoro" in the name and 167 have "asha", with
        // only the Asha Okoros, such as row 18, in both; "ash" finds the same 167 as "asha". The
        // first pass starts from the empty field.
        const bool odd = i++ % 2;
        if (swapping)
            field->setText(odd ? QStringLiteral("asha") : QStringLiteral("okoro"));
        else
            field->setText(odd ? QStringLiteral("ash") : QStringLiteral("asha"));
        // Counted in the time, so the layout and paint that the new text has queued are part of
        // the keystroke.
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_SupportersSearchKeystroke(benchmark::State &state) { searchKeystroke(state, true); }
void BM_SupportersSearchSameMatches(benchmark::State &state) { searchKeystroke(state, false); }

// One more page appended: from the rows added to the model to the cards in view built (the
// round trip to the fake backend before it counted apart).
void BM_SupportersAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    test::FakeBackend backend;
    backend.setRecording(false);
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters"), [](const test::FakeRequest &r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        const int limit = r.queryValue(QStringLiteral("limit")).toInt();
        QJsonArray items;
        for (const EnrichedSupporter &row : makeSupporters(limit, (page - 1) * limit))
            items.append(row.toJson());
        // hasNext stays true whatever the page, so loadMore can go on for as many passes as the
        // loop makes.
        return test::FakeResponse::json(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                        {QStringLiteral("data"),
                         QJsonObject{{QStringLiteral("items"), items},
                                     {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("page"), page},
                                                                                {QStringLiteral("hasNext"), true}}}}}});
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/supporters/tags"),
               test::FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                                    {QStringLiteral("data"), QJsonObject{}}}));
    // The routes are in place before the page exists, because it loads its first rows without a
    // call to loadMore. The backend is declared first and so outlives the page.
    test::startWithFakeBackend(backend);
    MySupportersPageV2 page(solmek::test::services());
    page.resize(1100, 900);
    page.show();
    ListModelBase *model = page.frame()->model();
    const int perPage = model->pageSize();
    waitFor([&] { return model->count() >= perPage && model->state() == ListModelBase::State::loaded; });
    // Fills the list up to `before`: with pages of 20, no turn for 20 rows and 49 turns for 1,000.
    // Each turn waits for the state as well as the count, so that no loadMore is called during
    // another.
    while (model->count() < before) {
        const int want = model->count() + perPage;
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
    }
    VirtualRowViewport *list = page.frame()->viewport();
    list->scrollToEnd();
    settle();
    double answerMs = 0;
    qint64 appendedAt = 0;
    QElapsedTimer clock;
    // Connected after the filling, since the clock is first started inside the timed loop and a
    // reading before that would mean nothing.
    QObject::connect(model, &ListModelBase::rowsAppended, &page, [&] { appendedAt = clock.nsecsElapsed(); });
    for (auto _ : state) {
        const int want = model->count() + perPage;
        clock.start();
        model->loadMore();
        waitFor([&] { return model->count() == want && model->state() == ListModelBase::State::loaded; });
        list->scrollToEnd();
        QApplication::processEvents();
        // Both figures come from one clock: rows added at 30 ms and cards ready at 42 ms give 12
        // ms of iteration time and 30 ms towards answer_ms.
        state.SetIterationTime(double(clock.nsecsElapsed() - appendedAt) / 1e9);
        answerMs += double(appendedAt) / 1e6;
        settle();
    }
    state.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = model->count();
}

} // namespace

BENCHMARK(BM_SupportersSearchKeystroke)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SupportersSearchSameMatches)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// The fixed count bounds the growth, as each pass leaves its page in the list: with pages of 20,
// ten passes take 20 rows to 220 and 1,000 to 1,200.
BENCHMARK(BM_SupportersAppendPage)->Arg(20)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
