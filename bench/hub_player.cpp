// The command hub while its digest plays and while it rests. A playing tick moves the player
// strip's times and bar: it should repaint that strip alone, well under a millisecond. A
// hub that has loaded and plays nothing should wake nothing: no timer and no repaint in 5 s.
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/home/ccc_page.h"
#include "features/home/ccc_parts.h"
#include "test_env.h"
#include "theme/app_fonts.h"
#include "utils/role_based_navigation.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// Counts the paints of a widget and the timer and repaint events of the whole application.
class EventCounter : public QObject {
public:
    // Paint events that went to any object other than watched; while watched is null, every paint
    // counts.
    int paints = 0;
    int wakeups = 0;
    QObject *watched = nullptr;

protected:
    // Installed on the application object, the filter sees events for all objects of the main
    // thread. Returning false lets each event go on to its receiver, so counting changes nothing.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object != watched)
            ++paints;
        // Qt posts an UpdateRequest to have a window's pending updates drawn, so several update()
        // calls merged into one request count once.
        if (event->type() == QEvent::Timer || event->type() == QEvent::UpdateRequest)
            ++wakeups;
        return false;
    }
};

void BM_PlayingTick(benchmark::State &state)
{
    QWidget window;
    window.resize(420, 200);
    auto *column = new QVBoxLayout(&window);
    auto *row = new home::DigestPlayerRow(&window);
    column->addWidget(new home::DigestHeader(u"Afternoon Brief"_s, u"Your early morning digest"_s, &window));
    column->addWidget(row);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    home::DigestPlayerView view;
    view.live = true;
    view.playing = true;
    // Just over an hour: 3665000 ms is 1 h 1 min 5 s.
    view.durationMs = 3665000;
    EventCounter others;
    // The filter compares pointers, so paints of the row's own child widgets, if it has any, count
    // as others too.
    others.watched = row;
    // Installed only after the wait for the window to be exposed, to leave the paints of showing
    // it out of the count.
    qApp->installEventFilter(&others);
    for (auto _ : state) {
        // Steps 50 ms and wraps before reaching the duration: after 3664950 comes 0, so the
        // position stays in range however many iterations run.
        view.positionMs = (view.positionMs + 50) % view.durationMs;
        row->setView(view);
        // repaint() draws at once, inside the iteration. This loop runs no event loop, so an
        // update() alone would only queue the drawing and leave it unmeasured.
        row->repaint();
    }
    qApp->removeEventFilter(&others);
    // The total over all iterations, not a figure per tick.
    state.counters["other_paints"] = others.paints;
}
BENCHMARK(BM_PlayingTick)->Unit(benchmark::kMicrosecond);

void BM_IdleHubWakeups(benchmark::State &state)
{
    test::FakeBackend backend;
    (void)test::startWithFakeBackend(backend);
    // Wraps a payload in the envelope that three of the four reads below are answered with; the
    // digest read gets success false and no data.
    const auto success = [](const QJsonValue &data) {
        return test::FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
    };
    backend.on(u"GET"_s, u"/conversations"_s, success(QJsonObject{{u"items"_s, QJsonArray{}}}));
    backend.on(u"GET"_s, u"/digest/latest"_s, test::FakeResponse::json(QJsonObject{{u"success"_s, false}}));
    backend.on(u"GET"_s, u"/user/social-media-accounts"_s, success(QJsonArray{}));
    backend.on(u"GET"_s, u"/sm-audit/latest"_s, success(QJsonValue::Null));
    for (auto _ : state) {
        QWidget window;
        RootScope scope;
        // The property carries a plain QObject pointer, so the window does not own the scope. It
        // is set before the page is added to the window.
        window.setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&scope));
        window.resize(420, 900);
        auto *layout = new QVBoxLayout(&window);
        auto *page = new CCCPage;
        layout->addWidget(page);
        window.show();
        (void)QTest::qWaitFor(
            [&] {
                // All four reads must be over before counting starts. The result of the wait is
                // dropped, so after 5 s the run goes on even if one is still loading.
                return !page->isLoadingConversations() && !page->isLoadingAudit() && !page->isLoadingDigest() &&
                       page->hasLoadedPlatforms();
            },
            5000);
        QTest::qWait(300); // deferred deletes and the first paints
        EventCounter counter;
        qApp->installEventFilter(&counter);
        QElapsedTimer clock;
        clock.start();
        // Ends by checking a clock, because a QTimer's own timeout would pass through the filter
        // and be counted as a wake-up.
        while (clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        qApp->removeEventFilter(&counter);
        state.counters["wakeups_in_5s"] = counter.wakeups;
    }
}
BENCHMARK(BM_IdleHubWakeups)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::ensureLoaded();
    // Runs after QApplication has taken the arguments it knows out of argc and argv, so the
    // library parses what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
