// The wake-ups of every route of the route table left idle, signed in and signed out: each
// location, once its reads are answered and its entrance is over, is left alone for five seconds
// (SOLMEK_IDLE_WINDOW_MS sets another window). Counted per location: the dispatcher's wake-ups,
// the timer events with their receivers, the main thread's context switches, and apart from them
// the blinks of the focused field's caret and Qt's own cache trims. The target: 0 wake-ups beyond
// those on every route.
// Offscreen unless QT_QPA_PLATFORM names another platform (xcb on an X display, say).
#include "../tests/ui/route_table/route_table_rows.h"

#include "app/app_modules.h"
#include "app_window.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "theme/app_fonts.h"

#include <benchmark/benchmark.h>

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <typeinfo>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

test::FakeBackend *g_backend = nullptr;

// Context switches of this thread so far: each is a wait of the UI thread, and so a wake-up.
qint64 threadSwitches()
{
    QFile status(u"/proc/thread-self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

bool isFocusedCaret(const QObject *receiver)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !receiver->parent())
        return false;
    const QByteArray type = receiver->metaObject()->className();
    return (type == "QWidgetLineControl" || type == "QWidgetTextControl" || type.endsWith("TextEditControl")) &&
           (receiver->parent() == focus || receiver->parent()->parent() == focus);
}

class WakeCounter : public QObject {
public:
    const QObject *ignored = nullptr;
    int timers = 0;
    int caret = 0;
    int housekeeping = 0; // Qt's font and pixmap caches trimming themselves after heavy drawing
    QHash<QString, int> byReceiver;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || watched == ignored)
            return false;
        if (isFocusedCaret(watched)) {
            ++caret;
            return false;
        }
        const QByteArray type = typeid(*watched).name();
        if (type.contains("QFontCache") || type.contains("QPMCache")) {
            ++housekeeping;
            return false;
        }
        ++timers;
        QString name = QString::fromLatin1(watched->metaObject()->className());
        if (watched->parent())
            name += u" in "_s + QString::fromLatin1(watched->parent()->metaObject()->className());
        ++byReceiver[name];
        return false;
    }
};

bool animating()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QAbstractAnimation *animation : top->findChildren<QAbstractAnimation *>()) {
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        }
    }
    return false;
}

int windowMs()
{
    const int ms = qEnvironmentVariableIntValue("SOLMEK_IDLE_WINDOW_MS");
    return ms > 0 ? ms : 5000;
}

// Counters over every location walked: the routes walked and those that woke, the wake-ups
// beyond the caret's blinks, the blinks, the timer events and the context switches.
void BM_IdleRouteWakeUps(benchmark::State &state)
{
    const bool signedIn = state.range(0) != 0;
    const Environment buildEnvironment = EnvConfig::environment();
    if (signedIn)
        AuthService::instance().setSessionContextForTesting(test::operatorSession());
    else
        AuthService::instance().resetForTesting();
    AuthState::instance().setSignInInProgress(false);
    AuthState::instance().setAuthenticated(signedIn);
    int walkedCount = 0, waking = 0, wakeUps = 0, blinks = 0, timerEvents = 0, trims = 0;
    qint64 switches = 0;
    for (auto _ : state) {
        test::AppWindow app;
        QSet<QString> walked;
        int width = 0;
        for (const RouteRow &r : routeRows()) {
            if (r.width != width) {
                width = r.width;
                app.open(QSize(width, 800));
            }
            EnvConfig::setEnvironmentForTesting(r.location.startsWith(u"/_dev/"_s) ? Environment::development
                                                                                   : buildEnvironment);
            app.router->go(r.location, r.extra);
            const QString landed = app.router->location() + u" @"_s + QString::number(width) +
                                   (r.extra.isValid() ? u" +"_s + QString::fromLatin1(r.extra.typeName()) : QString());
            if (walked.contains(landed))
                continue;
            walked.insert(landed);
            // Its reads, a late one-off and what that reads, then its transitions.
            for (int i = 0; i < 3; ++i)
                test::settleNetwork(*g_backend);
            QTest::qWait(300);
            test::settleNetwork(*g_backend);
            (void)QTest::qWaitFor([] { return !animating(); }, 2000);
            test::drainEvents();

            WakeCounter counter;
            QTimer end;
            end.setSingleShot(true);
            counter.ignored = &end;
            int awake = 0;
            const QMetaObject::Connection woke = QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&awake] { ++awake; });
            qApp->installEventFilter(&counter);
            QEventLoop loop;
            QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
            const qint64 switchesBefore = threadSwitches();
            end.start(windowMs());
            loop.exec();
            const qint64 routeSwitches = threadSwitches() - switchesBefore;
            qApp->removeEventFilter(&counter);
            QObject::disconnect(woke);
            // The loop's start and the ending timer each wake the dispatcher once; a blink twice (its
            // timer, then its repaint), with one sleep between blinks.
            const int beyond = std::max(0, awake - 2 - 2 * counter.caret - counter.housekeeping);
            ++walkedCount;
            wakeUps += beyond;
            blinks += counter.caret;
            timerEvents += counter.timers;
            trims += counter.housekeeping;
            switches += routeSwitches;
            if (beyond > 0 || counter.timers > 0) {
                ++waking;
                std::fprintf(stderr, "%s %s: %d wake-ups, %d caret blinks, %lld context switches\n",
                             signedIn ? "signed in" : "signed out", qPrintable(landed), beyond, counter.caret,
                             routeSwitches);
                for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
                    std::fprintf(stderr, "  timer events for %s: %d\n", qPrintable(it.key()), it.value());
            }
        }
        app.close();
    }
    EnvConfig::setEnvironmentForTesting(buildEnvironment);
    AuthState::instance().setAuthenticated(false);
    state.counters["routes"] = walkedCount;
    state.counters["routes_waking"] = waking;
    state.counters["wake_ups_beyond_caret"] = wakeUps;
    state.counters["caret_blinks"] = blinks;
    state.counters["timer_events"] = timerEvents;
    state.counters["qt_cache_trims"] = trims;
    state.counters["context_switches"] = double(switches);
    state.counters["window_ms"] = windowMs();
}

} // namespace

BENCHMARK(BM_IdleRouteWakeUps)->ArgName("signed_in")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::ensureLoaded();
    test::FakeBackend backend;
    test::RecordingUiHost host;
    if (!test::startSignedInWithFakeBackend(backend, host))
        return 1;
    // What the shell and the common pages read, answered empty; the rest answers 404.
    const QJsonObject emptyList{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
    for (const char *path :
         {"/user/operates-subjects", "/conversations", "/oauth/connections", "/oauth/product-connections"})
        backend.on(u"GET"_s, QString::fromLatin1(path), test::FakeResponse::json(emptyList));
    backend.on(u"GET"_s, u"/dashboard/menu-counts"_s,
               test::FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject()}}));
    // The dashboard's cards come from the providers the deferred start registers.
    if (test::failureOf(AppModules::initialize()))
        return 1;
    backend.setRecording(false);
    g_backend = &backend;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AuthService::instance().resetForTesting();
    test::forgetTokens();
    UiHost::setInstance(nullptr);
    return 0;
}
