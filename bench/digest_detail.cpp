// A brief's page. The first screen of a 100 KB brief should be laid out and painted in well
// under 50 ms (the rest is laid out afterwards, a step at a time); a player tick should cost
// the same for a 1 KB and a 100 KB brief, since it repaints the player card alone and never
// lays the markdown out again.
#include "fake_backend.h"
#include "fake_digest_audio_player.h"
#include "features/chat/api.h"
#include "features/chat/markdown/markdown_section_view.h"
#include "features/reports/digest_detail_page.h"
#include "features/reports/digest_player_card.h"
#include "platform/poll_clock.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// A brief of about `bytes` bytes: headed sections of bullets with bold words and links.
QString briefOf(int bytes)
{
    QString text;
    int section = 0;
    while (text.size() < bytes) {
        text += u"## Section %1\n\nThe paneer supplier moved his price **up 6 %** this week; see "
                u"[the order](/tasks/t-%1) before Friday.\n\n- Two new reviews, both five stars\n- The Saturday "
                u"booking list is full\n- Basmati is down to four sacks\n\n"_s.arg(++section);
    }
    return text;
}

test::FakeBackend &backend()
{
    static test::FakeBackend *b = [] {
        auto *made = new test::FakeBackend;
        (void)test::startWithFakeBackend(*made);
        return made;
    }();
    return *b;
}

// Layout and resize events that reach the markdown view or anything inside it.
class RelayoutCounter : public QObject {
public:
    explicit RelayoutCounter(QWidget *root) : m_root(root) {}
    int relayouts = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const bool inside =
            object->isWidgetType() && (object == m_root || m_root->isAncestorOf(static_cast<QWidget *>(object)));
        if (inside && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
            ++relayouts;
        if (inside && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *m_root;
};

struct Shown {
    QWidget window;
    DigestDetailPage *page = nullptr;
    QPointer<test::FakeDigestAudioPlayer> player;

    explicit Shown(int bytes)
    {
        backend().clearRoutes();
        backend().on(u"GET"_s, u"/digest/latest"_s,
                     test::FakeResponse::json(
                         QJsonObject{{u"success"_s, true},
                                     {u"data"_s, QJsonObject{{u"id"_s, u"d1"_s},
                                                             {u"digestType"_s, u"EVENING"_s},
                                                             {u"content"_s, briefOf(bytes)},
                                                             {u"audioUrl"_s, u"https://m.test/a.wav"_s},
                                                             {u"createdAt"_s, u"2026-03-10T20:00:00Z"_s}}}}));
        window.resize(1100, 900);
        auto *layout = new QVBoxLayout(&window);
        page = new DigestDetailPage(std::nullopt, PollClock::system(), [this](QObject *parent) -> DigestAudioPlayer * {
            player = new test::FakeDigestAudioPlayer(parent);
            return player;
        });
        layout->addWidget(page);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        (void)QTest::qWaitFor([&] { return page->shown() != DigestDetailPage::Shown::skeleton; }, 5000);
    }
};

// The brief as its page holds it: in a scroll area, in a column at the page's width.
struct BriefColumn {
    QScrollArea area;
    UnifiedMarkdownWidget *markdown = nullptr;

    explicit BriefColumn(const QString &text)
    {
        area.resize(900, 900);
        area.setFrameShape(QFrame::NoFrame);
        area.setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(16, 16, 16, 16);
        markdown = new UnifiedMarkdownWidget(text, MarkdownWidgetVariant::digest, {}, column);
        layout->addWidget(markdown);
        layout->addStretch(1);
        area.setWidget(column);
        markdown->renderNow();
    }

    // What the first frame does: the layout, then the paint of what is in view.
    void paint()
    {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        area.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }

    MarkdownSectionView *section() const { return markdown->findChild<MarkdownSectionView *>(); }
};

// From the text to its first screen painted: parsed, laid out as far as it shows and painted.
void BM_BriefLayoutAndPaint(benchmark::State &state)
{
    const QString text = briefOf(int(state.range(0)));
    for (auto _ : state) {
        BriefColumn brief(text);
        brief.paint();
    }
    state.SetLabel(std::to_string(state.range(0) / 1024) + " KB");
}
BENCHMARK(BM_BriefLayoutAndPaint)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMillisecond);

// The rest of a long brief is laid out while the event loop runs, a step at a time: the whole
// of it, and the longest step (what a keystroke or a scroll may wait for meanwhile).
void BM_BriefLaidOutWhole(benchmark::State &state)
{
    const QString text = briefOf(int(state.range(0)));
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto brief = std::make_unique<BriefColumn>(text);
        brief->area.show();
        brief->paint();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        while (!brief->section()->isLaidOut() && clock.elapsed() < 10'000) {
            // The processor time of each wake of the event loop (its waits between steps left out).
            const std::clock_t before = std::clock();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            longest = std::max(longest, 1000.0 * double(std::clock() - before) / CLOCKS_PER_SEC);
            ++steps;
        }
        state.PauseTiming();
        brief.reset();
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(state.range(0) / 1024) + " KB");
}
BENCHMARK(BM_BriefLaidOutWhole)->Arg(100 * 1024)->Unit(benchmark::kMillisecond);

void BM_PlayerTick(benchmark::State &state)
{
    Shown shown(int(state.range(0)));
    shown.page->markdown()->renderNow();
    QTest::qWait(200);
    QTest::mouseClick(shown.page->playerCard()->button(), Qt::LeftButton);
    shown.player->reportDuration(3'600'000);
    // Whatever the first showing of a long brief left to lay out is done before the ticks.
    QTest::qWait(1500);
    // A first tick may still paint what the first showing left dirty.
    for (int i = 1; i <= 3; ++i) {
        shown.player->reportPosition(i * 250);
        QCoreApplication::sendPostedEvents();
    }
    RelayoutCounter counter(shown.page->markdown());
    qApp->installEventFilter(&counter);
    qint64 position = 1000;
    for (auto _ : state) {
        position = (position + 250) % 3'600'000;
        shown.player->reportPosition(position);
        // The tick's paint, as the next frame would do it.
        QCoreApplication::sendPostedEvents();
    }
    qApp->removeEventFilter(&counter);
    state.counters["markdown_relayouts"] = counter.relayouts;
    state.counters["markdown_paints"] = counter.paints;
    state.SetLabel(std::to_string(state.range(0) / 1024) + " KB");
}
BENCHMARK(BM_PlayerTick)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::ensureLoaded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
