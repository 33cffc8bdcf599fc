// The month grid over a load of events: building the index once, and one month shown and
// painted (the 42 cells read the index). 50, 500 and 5,000 events over two years: a month
// paint should stay under 8 ms and flat in the event count.
#include "kit/elegant_calendar_widget.h"
#include "utils/calendar_event_index.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

using namespace solmek;

namespace {

QList<TrackedEvent> makeEvents(int n)
{
    const QDate start(2025, 4, 1);
    QList<TrackedEvent> events;
    events.reserve(n);
    for (int i = 0; i < n; ++i) {
        TrackedEvent e;
        e.id = QStringLiteral("e%1").arg(i);
        e.title = QStringLiteral("Event %1").arg(i);
        e.type = EventType(i % 14);
        e.date = QDateTime(start.addDays((i * 7919) % 730), QTime(8 + i % 10, (i % 4) * 15));
        events.append(e);
    }
    return events;
}

void BM_BuildIndex(benchmark::State &state)
{
    const QList<TrackedEvent> events = makeEvents(int(state.range(0)));
    for (auto _ : state) {
        CalendarEventIndex index(events);
        benchmark::DoNotOptimize(index.countFor(QDate(2026, 3, 18)));
    }
}

void BM_MonthPaint(benchmark::State &state)
{
    const QList<TrackedEvent> events = makeEvents(int(state.range(0)));
    ElegantCalendarWidget calendar(QDateTime(QDate(2026, 3, 18), QTime(0, 0)), events, {}, {});
    calendar.resize(720, calendar.heightForWidth(720));
    QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
    bool next = true;
    for (auto _ : state) {
        // Another month each time, so the cells are configured afresh before the paint.
        next ? calendar.goNext() : calendar.goPrevious();
        next = !next;
        image.fill(Qt::transparent);
        calendar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_BuildIndex)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthPaint)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
