// Opening a CSV and an XLSX into their buffers, and editing and saving the CSV, at 10,000 and
// 100,000 rows; one 10 MB workbook besides. The cost per row should stay flat as rows grow.
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "test_workbook.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace solmek;

namespace {

// Bytes of the heap in use; what a buffer holds is the growth while it lives.
double heapBytes()
{
#ifdef __GLIBC__
    return double(mallinfo2().uordblks) + double(mallinfo2().hblkhd);
#else
    return 0;
#endif
}

const char *const kNames[] = {"Asha Rao", "Ravi Menon", "Meera Iyer", "Kabir Shah", "Lena Fischer", "Tomás Ruiz"};
const char *const kCities[] = {"Pune", "Kochi", "Chennai, TN", "Ahmedabad", "Berlin", "Valencia"};

// Eight columns of a sales ledger: names, a city that sometimes needs quotes, amounts, dates.
QByteArray makeCsv(int rows)
{
    QRandomGenerator random(7);
    QByteArray csv = "id,customer,city,amount,currency,date,status,note\n";
    csv.reserve(qsizetype(rows) * 72);
    for (int i = 0; i < rows; ++i) {
        const QByteArray city = kCities[random.bounded(6)];
        csv += QByteArray::number(100000 + i) + ',' + kNames[random.bounded(6)] + ',' +
               (city.contains(',') ? '"' + city + '"' : city) + ',' +
               QByteArray::number(random.bounded(1000000) / 100.0, 'f', 2) + ",INR,2026-" +
               QByteArray::number(1 + random.bounded(12)) + '-' + QByteArray::number(1 + random.bounded(28)) + ',' +
               (random.bounded(3) == 0 ? "paid" : "open") + ',' +
               (random.bounded(10) == 0 ? QByteArray("\"said \"\"call me\"\"\"") : QByteArray()) + '\n';
    }
    return csv;
}

// Ten columns a row: shared-string names and cities, numbers, date serials, booleans.
QByteArray makeXlsx(int rows)
{
    QRandomGenerator random(11);
    QStringList shared;
    for (int i = 0; i < 5000; ++i)
        shared.append(QStringLiteral("%1 #%2").arg(QString::fromUtf8(kNames[i % 6])).arg(i));
    QByteArray body;
    body.reserve(qsizetype(rows) * 420);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        body += "<row r=\"" + n + "\">";
        body += "<c r=\"A" + n + "\"><v>" + n + "</v></c>";
        body += "<c r=\"B" + n + "\" t=\"s\"><v>" + QByteArray::number(random.bounded(5000)) + "</v></c>";
        body += "<c r=\"C" + n + "\" t=\"s\"><v>" + QByteArray::number(random.bounded(5000)) + "</v></c>";
        body += "<c r=\"D" + n + "\"><v>" + QByteArray::number(random.bounded(100000000) / 100.0, 'f', 2) + "</v></c>";
        body += "<c r=\"E" + n + "\" s=\"3\"><v>" + QByteArray::number(44000 + random.bounded(2000)) + "</v></c>";
        body += "<c r=\"F" + n + "\" t=\"b\"><v>" + QByteArray::number(random.bounded(2)) + "</v></c>";
        body += "<c r=\"G" + n + "\"><v>" + QByteArray::number(random.generateDouble() * 1000, 'g', 12) + "</v></c>";
        body += "<c r=\"H" + n + "\"><v>" + QByteArray::number(random.bounded(1000000)) + "</v></c>";
        body += "<c r=\"I" + n + "\" t=\"inlineStr\"><is><t>ref-" + QByteArray::number(random.generate(), 36) +
                "</t></is></c>";
        body += "<c r=\"J" + n + "\"><f>D" + n + "*2</f><v>" + QByteArray::number(random.bounded(1000)) + "</v></c>";
        body += "</row>";
    }
    return test::workbook({{QStringLiteral("Ledger"), body}}, shared);
}

template <typename Open>
void measureOpen(benchmark::State &state, const QByteArray &bytes, Open open)
{
    double heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = heapBytes();
        state.ResumeTiming();
        auto buffer = open(bytes);
        benchmark::DoNotOptimize(buffer.get());
        state.PauseTiming();
        heap += heapBytes() - before;
        buffer.reset();
        state.ResumeTiming();
    }
    const double rows = double(state.range(0));
    state.counters["rows"] = rows;
    state.counters["input_mb"] = double(bytes.size()) / 1e6;
    state.counters["heap_mb"] = benchmark::Counter(heap / 1e6, benchmark::Counter::kAvgIterations);
    // Seconds per row, shown as a time per row.
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CsvOpen(benchmark::State &state)
{
    const QByteArray csv = makeCsv(int(state.range(0)));
    measureOpen(state, csv, [](const QByteArray &bytes) { return CsvBuffer::fromBytes(bytes); });
}

// A hundred cell edits, a row inserted in the middle and one deleted, then the save's bytes.
void BM_CsvEditAndSerialize(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const auto buffer = CsvBuffer::fromBytes(makeCsv(rows));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 100; ++k)
            buffer->setCellById(buffer->rowIdAt((k * 997) % rows), 3, QString::number(round * 100 + k));
        const CsvRow added = buffer->insertRow(rows / 2, {QStringLiteral("new")});
        buffer->deleteRowById(added.id);
        const QByteArray bytes = buffer->serialize();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["rows"] = double(rows);
    state.counters["per_row"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_XlsxOpen(benchmark::State &state)
{
    const QByteArray xlsx = makeXlsx(int(state.range(0)));
    measureOpen(state, xlsx, [](const QByteArray &bytes) { return XlsxBuffer::fromBytes(bytes); });
}

} // namespace

BENCHMARK(BM_CsvOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvEditAndSerialize)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// 10,000 and 100,000 rows, then as many as make a workbook of about 10 MB.
BENCHMARK(BM_XlsxOpen)->Arg(10000)->Arg(100000)->Arg(125000)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
