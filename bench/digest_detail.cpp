// A brief's page. The first screen of a 100 KB brief should be laid out and painted in well
// under 50 ms (the rest is laid out afterwards, a step at a time); a player tick should cost
// the same for a 1 KB and a 100 KB brief, since it repaints the player card alone and never
// lays the markdown out again.
//
// BM_HistoryAppendPage: one more page of 20 briefs appended to the history, with 1 or 79 pages
// already loaded: the list is moved to its end, the page asks for the next page, and the span
// runs in the UI thread's CPU time from the client holding the whole answer to the list moved on
// to the new briefs: the answer read, the briefs grouped by day, the rows added, the cards that
// come into view built (and the request for the page after, which that scroll starts). Page 80
// costs what page 2 does (target: under 4 ms). The same span on the wall clock (wall_ms), the
// round trip before it (answer_ms) and the paint after it (paint_ms) are counted apart.
#include "bench_process.h"
#include "fake_backend.h"
#include "fake_digest_audio_player.h"
#include "fake_poll_clock.h"
#include "features/chat/api.h"
#include "features/chat/markdown/markdown_section_view.h"
#include "features/reports/digest_detail_page.h"
#include "features/reports/digest_player_card.h"
#include "features/reports/digest_style.h"
#include "features/reports/digests_list_page.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "services/http/dio_client.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimeZone>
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
// of it, and the longest step (what a keystroke or a scroll may wait for meanwhile; target:
// 8 ms at 100 and 250 KB).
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
BENCHMARK(BM_BriefLaidOutWhole)->Arg(100 * 1024)->Arg(250 * 1024)->Unit(benchmark::kMillisecond);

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

// Page `page` of a history that goes back without end: 20 briefs, four hours apart, so a page
// covers three or four days and a day may run across two pages.
QJsonObject historyPage(int page)
{
    const QDateTime newest(QDate(2026, 3, 10), QTime(20, 0), QTimeZone::utc());
    static const QStringList types{u"EVENING"_s, u"AFTERNOON"_s, u"LATE_MORNING"_s, u"EARLY_MORNING"_s};
    QJsonArray items;
    for (int i = 0; i < 20; ++i) {
        const int n = (page - 1) * 20 + i;
        items.append(
            QJsonObject{{u"id"_s, u"dg-%1"_s.arg(n)},
                        {u"digestType"_s, types.at(n % 4)},
                        {u"content"_s,
                         u"## Brief %1\n\nTwo new reviews came in overnight, both five stars, and the Saturday booking "
                         u"list is full. **Stock**: basmati is down to four sacks."_s.arg(n)},
                        {u"audioUrl"_s, n % 3 ? QJsonValue() : QJsonValue(u"https://m.test/%1.wav"_s.arg(n))},
                        {u"createdAt"_s, newest.addSecs(-4 * 3600 * qint64(n)).toString(Qt::ISODate)}});
    }
    return {{u"success"_s, true},
            {u"data"_s, QJsonObject{{u"digests"_s, items},
                                    {u"pagination"_s, QJsonObject{{u"page"_s, page}, {u"totalPages"_s, 1000}}}}}};
}

void BM_HistoryAppendPage(benchmark::State &state)
{
    const int before = int(state.range(0));
    backend().clearRoutes();
    backend().setRecording(false);
    // Made once a page: the backend's own work stays out of the span.
    auto answers = std::make_shared<QHash<int, test::FakeResponse>>();
    backend().on(u"GET"_s, u"/digest/history"_s, [answers](const test::FakeRequest &r) {
        const int n = r.queryValue(u"page"_s).toInt();
        if (!answers->contains(n))
            answers->insert(n, test::FakeResponse::json(historyPage(n)));
        return answers->value(n);
    });
    test::FakePollClock clock(QDateTime(QDate(2026, 3, 10), QTime(21, 0), QTimeZone::utc()).toMSecsSinceEpoch());
    QWidget window;
    window.resize(1100, 1000);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new DigestsListPage(clock);
    layout->addWidget(page);
    window.show();
    const ListModel<Digest> &model = page->model();
    ListModelBase *base = page->frame()->model();
    VirtualRowViewport *list = page->frame()->viewport();
    const auto loaded = [&](int want) {
        return bench::waitFor([&] { return model.count() == want && base->state() == ListModelBase::State::loaded; });
    };
    loaded(20);
    while (base->page() < before) {
        const int want = model.count() + 20;
        base->loadMore();
        loaded(want);
    }
    bench::settle();
    double answerMs = 0;
    double paintMs = 0;
    double wallMs = 0;
    int built = 0;
    int builtInSpan = 0;
    QElapsedTimer timer;
    bool armed = false;
    qint64 answeredAt = 0;
    qint64 answeredCpu = 0;
    // The span starts as the client holds the whole answer.
    QObject::connect(&DioClient::instance().dio(), &QNetworkAccessManager::finished, page, [&] {
        if (!armed)
            return;
        armed = false;
        answeredAt = timer.nsecsElapsed();
        answeredCpu = bench::threadCpuNs();
    });
    QObject::connect(list, &VirtualRowViewport::rowBuilt, page, [&] { ++built; });
    for (auto _ : state) {
        const int first = model.count();
        // No paint within the span: it comes with the grab below, counted apart.
        window.setUpdatesEnabled(false);
        armed = true;
        const int builtBefore = built;
        timer.start();
        // At the end of the list the page asks for the next page itself, as a person's scroll
        // makes it.
        list->scrollToEnd();
        if (base->state() == ListModelBase::State::loaded)
            base->loadMore();
        loaded(first + 20);
        // The person scrolls on to the new briefs.
        list->scrollToRow(first);
        // The UI thread's own work: on a shared machine the wall clock also counts the waits
        // for a core (wall_ms).
        state.SetIterationTime(double(bench::threadCpuNs() - answeredCpu) / 1e9);
        wallMs += double(timer.nsecsElapsed() - answeredAt) / 1e6;
        answerMs += double(answeredAt) / 1e6;
        builtInSpan += built - builtBefore;
        window.setUpdatesEnabled(true);
        QElapsedTimer paint;
        paint.start();
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
        paintMs += double(paint.nsecsElapsed()) / 1e6;
        // The next page the scroll asked for arrives outside the span.
        loaded(first + 40);
        bench::settle();
    }
    state.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
    state.counters["cards_built"] = benchmark::Counter(builtInSpan, benchmark::Counter::kAvgIterations);
    state.counters["pages_before"] = before;
    state.counters["rows"] = model.count();
    state.counters["days"] = double(page->groupLabels().size());
}
BENCHMARK(BM_HistoryAppendPage)->Arg(1)->Arg(79)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
