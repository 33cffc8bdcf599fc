// The resident memory a brand kit file upload adds, against the file's size: the file is streamed
// from disk, so the growth stays flat however large the file.
#include "app/core_services.h"
#include "bench_process.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "repositories/brand_kit_repository.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace solmek;
using namespace solmek::test;

namespace {

// A server that drops what it is sent and answers every request with one uploaded file's id.
class SinkServer : public QTcpServer {
public:
    SinkServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Each connection has its own state, shared by the two handlers and deleted when
                // the socket disconnects. The socket itself goes through deleteLater() because it
                // is still emitting the signal at that moment.
                auto *state = new ConnectionState;
                connect(socket, &QTcpSocket::readyRead, socket, [socket, state] { read(socket, *state); });
                connect(socket, &QTcpSocket::disconnected, socket, [socket, state] {
                    delete state;
                    socket->deleteLater();
                });
            }
        });
        // No port is given, so the system picks a free one, which serverPort() reports.
        listen(QHostAddress::LocalHost);
    }

private:
    struct ConnectionState {
        QByteArray head;
        qint64 remaining = -1; // body bytes still to come; -1 while the head is read
    };
    // Alternates between gathering a request's head and counting down its body. A request may be
    // spread over many calls, so the progress is kept in `s`.
    static void read(QTcpSocket *socket, ConnectionState &s)
    {
        while (socket->bytesAvailable() > 0) {
            if (s.remaining < 0) {
                s.head += socket->read(4096);
                const qsizetype end = s.head.indexOf("\r\n\r\n");
                // The head is not complete yet: what has come stays in s.head, and reading goes on
                // here or at the next readyRead.
                if (end < 0)
                    continue;
                qint64 length = 0;
                for (const QByteArray &line : s.head.left(end).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // The last read may have taken the start of the body along with the head. With
                // 4096 bytes held, the blank line at 196 and a length of 5000, 3896 body bytes are
                // already here and 1104 remain.
                s.remaining = length - (s.head.size() - end - 4);
                s.head.clear();
            } else {
                // The bytes are dropped as they are read. The server shares the process with the
                // upload, so a body kept here would show up in the measured memory.
                s.remaining -= socket->read(1 << 16).size();
            }
            if (s.remaining == 0) {
                const QByteArray body = R"({"data":{"successful":[{"id":"f1"}]}})";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Back to reading a head, so that the same connection can carry another request.
                s.remaining = -1;
            }
        }
    }
};

// Resident memory the upload adds over its run (sampled every 5 ms); the file is `range(0)` MB.
void BM_BrandKitUploadMemory(benchmark::State &state)
{
    FakeBackend unused;
    startWithFakeBackend(unused);
    SinkServer sink;
    // Set after startWithFakeBackend(), so that the sink's address is the one in force for the
    // upload.
    EnvConfig::setAllBaseUrlsForTesting(QStringLiteral("http://127.0.0.1:%1").arg(sink.serverPort()));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("deck.pptx")));
    file.open(QIODevice::WriteOnly);
    // The file is written from one 1 MB block, so preparing 200 MB never needs that much memory.
    const QByteArray chunk(1 << 20, 'x');
    for (qint64 i = 0; i < state.range(0); ++i)
        file.write(chunk);
    file.close();
    double growth = 0;
    for (auto _ : state) {
        // Clears deferred deletes left from the pass before, so they do not blur the starting
        // figure.
        bench::settle();
        const double before = bench::rssKb();
        double peak = before;
        QTimer sampler;
        // The timer fires from the event loop that waitFor() runs below, so samples are taken
        // during the upload.
        QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, bench::rssKb()); });
        sampler.start(5);
        auto upload = services().brandKits().uploadFile(
            QStringLiteral("deck.pptx"), file.fileName(),
            QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation"));
        benchmark::DoNotOptimize(QCoro::waitFor(std::move(upload)));
        sampler.stop();
        // One more sample for growth since the last tick, or for an upload shorter than 5 ms.
        peak = std::max(peak, bench::rssKb());
        // Keeps the worst pass, not the mean. The samples are in KiB: a rise from 102,400 to
        // 107,520 counts as 5.
        growth = std::max(growth, (peak - before) / 1024.0);
    }
    state.counters["file_mb"] = double(state.range(0));
    state.counters["rss_growth_mb"] = growth;
}

} // namespace

// The larger file is ten times the smaller one, so an upload that held the file in memory would
// stand out.
BENCHMARK(BM_BrandKitUploadMemory)->Arg(20)->Arg(200)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
