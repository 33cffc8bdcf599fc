// One keystroke in the template list's search at 500, 2,000 and 8,000 templates: the filter
// over the keys read once a load and the rows rebuilt in view (the paint after it is not
// counted). The filter is one pass over the templates, so the time should grow about linearly;
// at 2,000 it stays under 3 ms.
#include "fake_backend.h"
#include "features/messaging/email_templates_page.h"
#include "kit/elegant_list_controls.h"
#include "kit/page_search_field.h"
#include "platform/overlay_host.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;

namespace {

struct Fixture {
    FakeBackend backend;
    std::unique_ptr<QWidget> window;
    EmailTemplatesPage *page = nullptr;

    explicit Fixture(int count)
    {
        QJsonArray items;
        for (int i = 0; i < count; ++i)
            items.append(QJsonObject{
                {QStringLiteral("id"), QStringLiteral("t-%1").arg(i)},
                {QStringLiteral("templateName"), QStringLiteral("template-%1-spring-menu").arg(i)},
                {QStringLiteral("status"), QStringLiteral("APPROVED")},
                {QStringLiteral("content"),
                 QJsonObject{{QStringLiteral("subject"), QStringLiteral("Your order %1 is on its way").arg(i)}}},
                {QStringLiteral("createdAt"), QStringLiteral("2026-03-01T09:00:00.000Z")}});
        backend.setRecording(false);
        backend.on(
            QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
            FakeResponse::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                           {QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), items}}}}));
        startWithFakeBackend(backend);
        window = std::make_unique<QWidget>();
        window->resize(1200, 900);
        OverlayHost::install(window.get());
        page = new EmailTemplatesPage(window.get());
        page->setGeometry(0, 0, 1200, 900);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        QElapsedTimer t;
        t.start();
        while (page->isLoading() && t.elapsed() < 60'000)
            settle();
        settle();
    }

    static void settle()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_TemplateSearchKeystroke(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    QLineEdit *search = fixture.page->controls()->searchField()->lineEdit();
    search->setFocus();
    int n = 0;
    for (auto _ : state) {
        // Type one more character, or take the last one back: each keystroke is a new query.
        const QString text = ++n % 2 ? QStringLiteral("order 1") : QStringLiteral("order ");
        QElapsedTimer clock;
        clock.start();
        search->setText(text);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // The frame after it is drawn outside the measure: painting is the same at any count.
        QPixmap frame = fixture.page->grab();
        benchmark::DoNotOptimize(frame);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["templates"] = double(fixture.page->templates().size());
    state.counters["shown"] = double(fixture.page->displayedTemplates().size());
}

} // namespace

BENCHMARK(BM_TemplateSearchKeystroke)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
