// A post's media viewers: opening and closing the carousel of five large pictures 50 times
// should leave the resident memory within 5 MB of where it began (only the shown page and its
// neighbours hold pictures, decoded at the screen's size); 20 openings of the video dialog should
// leave no player alive.
#include "bench_process.h"
#include "fake_backend.h"
#include "features/social/post_media_dialogs.h"
#include "features/social/post_picture.h"
#include "platform/audio_player.h"
#include "platform/media_player_factory.h"
#include "platform/overlay_host.h"
#include "platform/video_player_controller.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace solmek;

namespace {

// A flat fill is enough, since the cost being exercised is that of 2400 by 1800 pixels once
// decoded. The seed turns the hue by 60 degrees, so seeds 0 to 4 give hues 0, 60, 120, 180 and
// 240; seed 6 would repeat hue 0.
QByteArray largePicture(int seed)
{
    QImage image(2400, 1800, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(seed * 60 % 360, 120, 220));
    // Ends painting before the image is encoded, while the painter would otherwise still be active
    // on it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_CarouselOpenClose(benchmark::State &state)
{
    test::FakeBackend backend;
    backend.listen();
    QStringList pictures;
    for (int i = 0; i < 5; ++i) {
        const QString path = QStringLiteral("/pictures/%1.png").arg(i);
        backend.on(QStringLiteral("GET"), path, test::FakeResponse::text(200, largePicture(i), "image/png"));
        pictures << backend.origin() + path;
    }
    QWidget window;
    window.resize(1000, 800);
    OverlayHost::install(&window);
    window.show();
    const auto openAndClose = [&](int index) {
        ImageCarouselDialog *carousel = ImageCarouselDialog::show(&window, pictures, index);
        // A missing page, `none` and `loading` keep the wait going; any other state ends it.
        // Closing sooner could leave the picture undecoded and its memory out of the measurement.
        bench::waitFor([&] {
            PostPicture *page = carousel->pageAt(index);
            return page && page->state() != PostPicture::State::loading && page->state() != PostPicture::State::none;
        });
        carousel->finish();
        bench::settle();
    };
    // A first round fills the shared cache and the loaders.
    for (int i = 0; i < 5; ++i)
        openAndClose(i);
    for (auto _ : state) {
        // Read after the warm-up round, so what the first openings keep for good is not counted as
        // growth.
        const double base = bench::rssKb();
        for (int i = 0; i < 50; ++i)
            openAndClose(i % 5);
        // The difference is signed: it goes below zero if the process ends the 50 openings, ten
        // per picture, smaller than it began.
        state.counters["rss_growth_kb"] = bench::rssKb() - base;
    }
}
// The counter is assigned, not summed, so a second iteration would overwrite the first one's
// growth.
BENCHMARK(BM_CarouselOpenClose)->Iterations(1)->Unit(benchmark::kMillisecond);

// Stands in for a real player: `alive` rises in the constructor and falls in the destructor, and
// `initialize` reports readiness synchronously, with no media loaded.
class CountedVideo : public VideoPlayerController {
public:
    CountedVideo() { ++alive; }
    ~CountedVideo() override { --alive; }
    void initialize() override { Q_EMIT initialized(); }
    void play() override {}
    void pause() override {}
    void seek(qint64) override {}
    bool isPlaying() const override { return false; }
    qint64 positionMs() const override { return 0; }
    qint64 durationMs() const override { return 61'000; }
    static inline int alive = 0;
};

class CountedPlayers : public MediaPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> createAudioPlayer() override { return nullptr; }
    // Ignores the address, so this controller never fetches the video; the caller owns the result.
    std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &) override
    {
        return std::make_unique<CountedVideo>();
    }
};

void BM_VideoDialogOpenings(benchmark::State &state)
{
    CountedPlayers players;
    MediaPlayerFactory::setInstance(&players);
    QWidget window;
    window.resize(1000, 800);
    OverlayHost::install(&window);
    window.show();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            VideoPlayerDialog *dialog = VideoPlayerDialog::show(&window, QStringLiteral("https://cdn.example/v.mp4"));
            bench::settle();
            dialog->finish();
            bench::settle();
        }
        // Read after the last close has settled: 0 when every controller was destroyed, 20 if each
        // opening left one behind.
        state.counters["players_alive"] = CountedVideo::alive;
    }
    // The factory is a local registered by address, so it is unregistered before it goes out of
    // scope.
    MediaPlayerFactory::setInstance(nullptr);
}
BENCHMARK(BM_VideoDialogOpenings)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
