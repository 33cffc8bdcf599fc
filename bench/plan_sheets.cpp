// The plan sheets page's first paint: from the page made to its cards painted, with the sheets
// and the goal names served by a local backend. 10 sheets of 30 rows should paint within
// 200 ms, and an edit should rebuild only its own row, under 16 ms whatever the sheets around it.
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

QJsonObject row(int sheet, int index)
{
    static const QStringList types{u"threshold"_s, u"text"_s, u"choice"_s, u"ladder"_s, u"routine"_s, u"binding"_s};
    const QString type = types.at(index % types.size());
    const QString key = u"%1-%2"_s.arg(type).arg(index);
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
               test::FakeResponse::text(200, sheets(count, 30), "application/json"));
    backend.on(u"GET"_s, u"/goals"_s, test::FakeResponse::text(200, goals(count), "application/json"));
    backend.on(u"GET"_s, u"/onboarding/state"_s,
               test::FakeResponse::text(200, R"({"progress":{"completed":6,"total":9}})", "application/json"));
    EnvConfig::setAllBaseUrlsForTesting(backend.origin());
    return true;
}

// Built, with the goal names beside the titles.
bool waitForSheets(OnboardingPlanSheetPage *page, int count)
{
    return QTest::qWaitFor(
        [&] {
            QWidget *last = page->card(u"sheet-%1"_s.arg(count - 1));
            return !page->isLoading() && last && last->findChild<QWidget *>(u"titleGoalChips"_s);
        },
        10000);
}

// A turn of the event loop, as the application's own would take it: posted events, then the
// deletes they left behind (processEvents alone never runs those outside a loop).
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PlanSheetsFirstPaint(benchmark::State &state)
{
    const int count = int(state.range(0));
    test::FakeBackend backend;
    if (!serve(backend, count)) {
        state.SkipWithError("no backend");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1100, 1400);
        auto *page = new OnboardingPlanSheetPage(u"/onboarding/plan-sheets"_s, window.get());
        page->setGeometry(0, 0, 1100, 1400);
        window->show();
        if (!waitForSheets(page, count)) {
            state.SkipWithError("the sheets did not load");
            break;
        }
        // The answers in, the page settles and paints.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
        // Taking the page down is no part of its first paint.
        state.PauseTiming();
        window.reset();
        backend.clearRequests();
        state.ResumeTiming();
    }
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

// One number edited: its pencil pressed, the field typed into and Enter, each step repainted.
// Only the row is rebuilt, so the time should not grow with the sheets around it.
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
    RowEditAffordance *editor = waitForSheets(page, count) ? page->rowEditor(u"sheet-0"_s, u"threshold-0"_s) : nullptr;
    if (!editor) {
        state.SkipWithError("the sheets did not load");
        EnvConfig::setAllBaseUrlsForTesting(QString());
        return;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto *pencil = editor->findChild<QAbstractButton *>(u"editNumberButton"_s);
        if (!pencil) {
            state.SkipWithError("no pencil");
            break;
        }
        pencil->click();
        settle();
        auto *field = editor->findChild<QLineEdit *>();
        if (!field) {
            state.SkipWithError("no field");
            break;
        }
        field->setText(u"55"_s);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        window.repaint();
    }
    EnvConfig::setAllBaseUrlsForTesting(QString());
}

} // namespace

BENCHMARK(BM_PlanSheetsEditOneNumber)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanSheetsFirstPaint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
