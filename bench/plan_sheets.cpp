// The plan sheets page, with the sheets and the goal names served by a local backend.
//
// BM_PlanSheetsFirstPaint: from the page made to the end of the window's first frame that shows
// the sheets (the frame the window paints on its own update request, not a grab). 10 sheets of
// 30 rows should take well under 200 ms. The loop waits on events, never on sleeps. Besides the
// wall time: the UI thread's CPU time over the same span (cpu_ms), the rows built by then
// (rows_built) and the time until every row of every sheet is built (all_rows_ms).
//
// BM_PlanSheetsEditOneNumber: one number edited: its pencil pressed and the frame painted, the
// field typed into and Enter, and that frame painted. Only the row is rebuilt (others_rebuilt
// counts any other row whose view was replaced), so the time, under 16 ms, should not grow with
// the sheets around it.
//
// The measured spans run in functions of their own, so that callgrind can count them alone:
// valgrind --tool=callgrind --toggle-collect='*FrameWatch::wait*' (first frame),
// '*waitOnEvents*' (the rest of the rows) or '*editOnce*' (an edit).
#include "bench_process.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 30;

QString typeOf(int index)
{
    static const QStringList types{u"threshold"_s, u"text"_s, u"choice"_s, u"ladder"_s, u"routine"_s, u"binding"_s};
    return types.at(index % types.size());
}

QString keyOf(int index) { return u"%1-%2"_s.arg(typeOf(index)).arg(index); }

QJsonObject row(int sheet, int index)
{
    const QString type = typeOf(index);
    const QString key = keyOf(index);
    QJsonValue value;
    QJsonObject o{{u"key"_s, key}, {u"type"_s, type}, {u"label"_s, u"Row %1 of plan %2"_s.arg(index).arg(sheet)}};
    if (type == u"threshold")
        value = 40 + index;
    else if (type == u"choice")
        value = u"Email"_s;
    else if (type == u"ladder")
        o.insert(u"params"_s, QJsonObject{{u"steps"_s, QJsonArray{u"day 1: a friendly note"_s, u"day 4: a call"_s}}});
    else if (type == u"routine")
        value = u"weekly|Tuesday|carousel"_s;
    else if (type == u"binding")
        value = u"Sheets"_s;
    else
        value = u"Reply within a day to every wholesale enquiry from a cafe"_s;
    o.insert(u"value"_s, value);
    o.insert(u"editableKeys"_s, QJsonArray{u"value"_s});
    return o;
}

QByteArray sheets(int count, int rows)
{
    QJsonArray list;
    for (int s = 0; s < count; ++s) {
        QJsonArray r;
        for (int i = 0; i < rows; ++i)
            r.append(row(s, i));
        list.append(QJsonObject{{u"sheetId"_s, u"sheet-%1"_s.arg(s)},
                                {u"template"_s, s % 2 ? u"content-plan"_s : u"generic"_s},
                                {u"title"_s, u"Plan %1"_s.arg(s)},
                                {u"goalIds"_s, QJsonArray{u"g%1"_s.arg(s)}},
                                {u"rows"_s, r},
                                {u"questions"_s, QJsonArray{}}});
    }
    return QJsonDocument(QJsonObject{{u"data"_s, QJsonObject{{u"sheets"_s, list}, {u"status"_s, u"ready"_s}}}})
        .toJson(QJsonDocument::Compact);
}

QByteArray goals(int count)
{
    QJsonArray list;
    for (int s = 0; s < count; ++s)
        list.append(QJsonObject{{u"id"_s, u"g%1"_s.arg(s)}, {u"name"_s, u"Goal number %1"_s.arg(s)}});
    return QJsonDocument(QJsonObject{{u"data"_s, list}}).toJson(QJsonDocument::Compact);
}

// The sheets, their goal names and the progress served; false when no port was free.
bool serve(test::FakeBackend &backend, int count)
{
    if (!backend.listen())
        return false;
    backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s,
               test::FakeResponse::text(200, sheets(count, kRows), "application/json"));
    backend.on(u"GET"_s, u"/goals"_s, test::FakeResponse::text(200, goals(count), "application/json"));
    backend.on(u"GET"_s, u"/onboarding/state"_s,
               test::FakeResponse::text(200, R"({"progress":{"completed":6,"total":9}})", "application/json"));
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    return true;
}

// The sheets are on the page, with the goal names beside the first title, and laid out: the
// column has the height it asks for (a column squeezed into its old height is a frame nobody
// should count).
bool sheetsShown(const OnboardingPlanSheetPage *page)
{
    if (!page || page->isLoading())
        return false;
    QWidget *first = page->card(u"sheet-0"_s);
    if (!first || !first->isVisible() || !first->findChild<QWidget *>(u"titleGoalChips"_s))
        return false;
    const QWidget *column = page->frame()->content();
    return column->height() >= column->heightForWidth(column->width());
}

// Rows of every sheet that have their view built.
int rowsBuilt(const OnboardingPlanSheetPage *page, int count)
{
    int built = 0;
    for (int s = 0; s < count; ++s) {
        for (int i = 0; i < kRows; ++i) {
            RowEditAffordance *editor = page->rowEditor(u"sheet-%1"_s.arg(s), keyOf(i));
            if (editor && editor->content())
                ++built;
        }
    }
    return built;
}

// The cards built reach the bottom of the view, or every card is built: nothing the first frame
// shows is still to come.
bool viewFilled(const OnboardingPlanSheetPage *page, int count)
{
    if (rowsBuilt(page, count) == count * kRows)
        return true;
    const auto *scroll = page->findChild<QScrollArea *>();
    if (!scroll)
        return false;
    int bottom = 0;
    for (int s = 0; s < count; ++s) {
        const QWidget *card = page->card(u"sheet-%1"_s.arg(s));
        if (card && card->isVisible())
            bottom = std::max(bottom, card->mapTo(scroll->viewport(), QPoint(0, card->height())).y());
    }
    return bottom >= scroll->viewport()->height();
}

// Runs events as they come, sleeping only until the next one, until `done` holds or `ms` pass.
Q_NEVER_INLINE bool waitOnEvents(const std::function<bool()> &done, int ms = 10'000)
{
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&late] { late = true; });
    guard.start(ms);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Watches a window's frames: the update request it paints on, handled here so that the end of
// its painting is known. `ready` says whether a frame counts; the first that does ends the wait.
class FrameWatch : public QObject {
public:
    FrameWatch(std::function<bool()> ready) : m_ready(std::move(ready)) { qApp->installEventFilter(this); }
    ~FrameWatch() override { qApp->removeEventFilter(this); }

    void watch(QWidget *window) { m_window = window; }
    // Runs the event loop until a counted frame has been painted or `ms` pass; whether one was.
    Q_NEVER_INLINE bool wait(int ms = 10'000)
    {
        m_framed = false;
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        if (!m_framed)
            loop.exec();
        m_loop = nullptr;
        return m_framed;
    }
    qint64 endWallNs = 0;
    qint64 endCpuNs = 0;
    // Paint events the counted frames delivered.
    int painted = 0;
    QElapsedTimer *clock = nullptr;
    // Run at the end of the counted frame, outside its time.
    std::function<void()> afterFrame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_inside && event->type() == QEvent::Paint)
            ++painted;
        if (m_inside || watched != m_window || event->type() != QEvent::UpdateRequest || m_framed || !m_ready())
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        endCpuNs = bench::threadCpuNs();
        endWallNs = clock ? clock->nsecsElapsed() : 0;
        m_framed = true;
        if (afterFrame)
            afterFrame();
        if (m_loop)
            m_loop->quit();
        return true;
    }

private:
    std::function<bool()> m_ready;
    QPointer<QWidget> m_window;
    QEventLoop *m_loop = nullptr;
    bool m_inside = false;
    bool m_framed = false;
};

void BM_PlanSheetsFirstPaint(benchmark::State &state)
{
    const int count = int(state.range(0));
    test::FakeBackend backend;
    if (!serve(backend, count)) {
        state.SkipWithError("no backend");
        return;
    }
    double cpuMs = 0;
    double built = 0;
    double allRowsMs = 0;
    double allRowsCpuMs = 0;
    double painted = 0;
    double filled = 0;
    for (auto _ : state) {
        OnboardingPlanSheetPage *page = nullptr;
        FrameWatch frames([&page] { return sheetsShown(page); });
        QElapsedTimer clock;
        frames.clock = &clock;
        int builtAtFrame = 0;
        bool filledAtFrame = false;
        frames.afterFrame = [&] {
            builtAtFrame = rowsBuilt(page, count);
            filledAtFrame = viewFilled(page, count);
        };
        const qint64 cpuStart = bench::threadCpuNs();
        clock.start();
        auto window = std::make_unique<QWidget>();
        window->resize(1100, 1400);
        frames.watch(window.get());
        page = new OnboardingPlanSheetPage(u"/onboarding/plan-sheets"_s, window.get());
        page->setGeometry(0, 0, 1100, 1400);
        window->show();
        if (!frames.wait()) {
            state.SkipWithError("the sheets were not painted");
            break;
        }
        state.SetIterationTime(double(frames.endWallNs) / 1e9);
        cpuMs += double(frames.endCpuNs - cpuStart) / 1e6;
        built += builtAtFrame;
        filled += filledAtFrame ? 1 : 0;
        painted += frames.painted;
        // The rows further down, built after the first frame.
        if (!waitOnEvents([&] { return rowsBuilt(page, count) == count * kRows; })) {
            state.SkipWithError("not every row was built");
            break;
        }
        allRowsMs += double(clock.nsecsElapsed()) / 1e6;
        allRowsCpuMs += double(bench::threadCpuNs() - cpuStart) / 1e6;
        window.reset();
        bench::settle();
        backend.clearRequests();
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["rows_built"] = built / n;
    state.counters["all_rows_ms"] = allRowsMs / n;
    state.counters["all_rows_cpu_ms"] = allRowsCpuMs / n;
    state.counters["widgets_painted"] = painted / n;
    state.counters["view_filled"] = filled / n;
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

// The row views of every sheet but the edited row's, to tell afterwards which were replaced.
QList<QPointer<QWidget>> otherViews(const OnboardingPlanSheetPage *page, int count, const RowEditAffordance *edited)
{
    QList<QPointer<QWidget>> out;
    for (int s = 0; s < count; ++s) {
        QWidget *card = page->card(u"sheet-%1"_s.arg(s));
        if (!card)
            continue;
        for (RowEditAffordance *editor : card->findChildren<RowEditAffordance *>()) {
            if (editor != edited)
                out << editor->content();
        }
    }
    return out;
}

// The pencil pressed and its frame painted, then 55 typed, Enter and that frame painted; what
// went wrong, if anything.
Q_NEVER_INLINE const char *editOnce(QAbstractButton *pencil, const RowEditAffordance *editor, FrameWatch &frames)
{
    pencil->click();
    if (!frames.wait())
        return "no frame after the pencil";
    auto *field = editor->findChild<QLineEdit *>();
    if (!field)
        return "no field";
    field->setText(u"55"_s);
    QTest::keyClick(field, Qt::Key_Return);
    if (!frames.wait())
        return "no frame after Enter";
    return nullptr;
}

void BM_PlanSheetsEditOneNumber(benchmark::State &state)
{
    const int count = int(state.range(0));
    test::FakeBackend backend;
    if (!serve(backend, count)) {
        state.SkipWithError("no backend");
        return;
    }
    QWidget window;
    window.resize(1100, 1400);
    auto *page = new OnboardingPlanSheetPage(u"/onboarding/plan-sheets"_s, &window);
    page->setGeometry(0, 0, 1100, 1400);
    window.show();
    const bool loaded = bench::waitFor([&] { return sheetsShown(page) && rowsBuilt(page, count) == count * kRows; });
    RowEditAffordance *editor = loaded ? page->rowEditor(u"sheet-0"_s, u"threshold-0"_s) : nullptr;
    if (!editor) {
        state.SkipWithError("the sheets did not load");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    bench::settle();
    FrameWatch frames([] { return true; });
    frames.watch(&window);
    QElapsedTimer clock;
    frames.clock = &clock;
    double cpuMs = 0;
    int others = 0;
    for (auto _ : state) {
        auto *pencil = editor->findChild<QAbstractButton *>(u"editNumberButton"_s);
        if (!pencil) {
            state.SkipWithError("no pencil");
            break;
        }
        const QList<QPointer<QWidget>> before = otherViews(page, count, editor);
        const qint64 cpuStart = bench::threadCpuNs();
        clock.start();
        if (const char *error = editOnce(pencil, editor, frames)) {
            state.SkipWithError(error);
            break;
        }
        state.SetIterationTime(double(frames.endWallNs) / 1e9);
        cpuMs += double(frames.endCpuNs - cpuStart) / 1e6;
        bench::settle();
        for (const QPointer<QWidget> &view : before)
            others += view ? 0 : 1;
    }
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["others_rebuilt"] = double(others);
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

} // namespace

BENCHMARK(BM_PlanSheetsEditOneNumber)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(50)->UseManualTime();
BENCHMARK(BM_PlanSheetsFirstPaint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
