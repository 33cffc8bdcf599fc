// The self-update's installer: 200 MB downloaded to disk and hashed, with the process's resident
// memory watched on every progress report (it should grow by well under 20 MB: the file is
// streamed, never held), and the service's hash pass timed against a bare pass of
// QCryptographicHash over the same file (at most 1.3 times as long).
#include "bench_process.h"
#include "config/env_config.h"
#include "services/app/app_version.h"
#include "services/app/update_rules.h"
#include "services/app/update_service.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace solmek;
using solmek::bench::rssKb;

namespace {

// Measures an update download from a local server in the same process, and the hash pass over a
// file of the same size. block() generates the installer's bytes from an index, and the expected
// digest, the served download and the file on disk are all made from it, so they agree without a
// stored copy. One shared fixture starts the server and points the app's configuration at it
// before either benchmark uses the service. The server and the service share one thread and run by
// turns of its event loop.
constexpr qint64 kInstallerBytes = 200LL * 1024 * 1024;
// The installer size must stay a multiple of this, as only whole blocks are produced: 200 MiB is
// exactly 800 blocks. A remainder would send more bytes than Content-Length announces.
constexpr qint64 kBlockBytes = 256 * 1024;
// Checked before a block is added, so the queue can pass it by almost one block. The server's
// queue counts in the resident memory measured here, which is why it is kept small.
constexpr qint64 kMaxQueuedBytes = 1024 * 1024;

// One block of the generated installer: its bytes depend on the block's index, so the file is
// not one block repeated.
QByteArray block(qint64 index)
{
    QByteArray bytes(kBlockBytes, Qt::Uninitialized);
    // Unsigned arithmetic wraps at 32 bits by definition, so a given index yields the same bytes
    // on each call. Block 0 starts from x = 1; its first step gives 1103527590, whose top byte is
    // 65.
    quint32 x = quint32(index) * 2654435761u + 1;
    for (qint64 i = 0; i < kBlockBytes; ++i) {
        // The top byte is taken because the low bits of such a sequence repeat after short
        // periods.
        x = x * 1103515245u + 12345u;
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

// Hashes block by block, so the whole installer is never in memory. The result is lowercase hex,
// the form the hash benchmark compares with as a string.
QString generatedDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 i = 0; i * kBlockBytes < kInstallerBytes; ++i)
        hash.addData(block(i));
    return QString::fromLatin1(hash.result().toHex());
}

// A small HTTP/1.1 server that streams the installer block by block, writing only while little
// is queued, so neither side holds the file in memory.
class StreamingHost : public QObject {
public:
    explicit StreamingHost(QString digest) : m_digest(std::move(digest))
    {
        // No port is named, so the system picks a free one; origin() is meaningful only after this
        // call.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }

private:
    void serve(QTcpSocket *socket)
    {
        // The server is the socket's parent and would otherwise keep closed sockets until it is
        // destroyed itself.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces. Peeking leaves an incomplete one in the buffer, to
            // be looked at again on the next readyRead; it is consumed only once the blank line
            // after the headers is there.
            const QByteArray request = socket->peek(socket->bytesAvailable());
            if (!request.contains("\r\n\r\n"))
                return;
            socket->readAll();
            if (request.startsWith("GET /solmek/latest.json"))
                answerManifest(socket);
            else
                streamInstaller(socket);
        });
    }

    void answerManifest(QTcpSocket *socket)
    {
        // Version 9.0.0 is above the 1.0.0 the fixture reports, so the check has an update to
        // offer. The download path does not match the manifest's, so a request for it gets the
        // installer.
        const QJsonObject windows{{QStringLiteral("url"), origin() + QStringLiteral("/dl/bench.exe")},
                                  {QStringLiteral("sha256"), m_digest}};
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("version"), QStringLiteral("9.0.0")},
                                                          {QStringLiteral("platforms"),
                                                           QJsonObject{{QStringLiteral("windows-x64"), windows}}}})
                                    .toJson(QJsonDocument::Compact);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    void streamInstaller(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n"
                      "Content-Length: " +
                      QByteArray::number(kInstallerBytes) + "\r\n\r\n");
        // Shared, because the lambda is copied into the connection and goes on counting after this
        // function returns.
        auto next = std::make_shared<qint64>(0);
        const auto pump = [socket, next] {
            // The first call queues the headers and four blocks, which brings the queue to the
            // limit; each bytesWritten then tops it up. The connection closes only when block 800
            // has been queued and the queue is empty.
            while (socket->bytesToWrite() < kMaxQueuedBytes && *next * kBlockBytes < kInstallerBytes)
                socket->write(block((*next)++));
            if (*next * kBlockBytes >= kInstallerBytes && socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

    QTcpServer m_server;
    QString m_digest;
};

struct Fixture {
    QTemporaryDir tmp;
    // Member order matters: the digest is computed before the host that takes it.
    QString digest = generatedDigest();
    std::unique_ptr<StreamingHost> host = std::make_unique<StreamingHost>(digest);

    Fixture()
    {
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        EnvConfig::setEnvironmentForTesting(Environment::local);
        // The address holds the port, so the host must already be listening.
        EnvConfig::setAllBaseUrlsForTesting(host->origin());
        AppVersion::setPackageInfoSourceForTesting([] {
            return AppVersion::PackageInfo{QStringLiteral("1.0.0"), QStringLiteral("1")};
        });
        QCoro::waitFor(AppVersion::initialize());
    }
};

// Built on the first call, which comes from inside a benchmark, when main has created the
// application object. Both benchmarks share it, so the 200 MiB digest is computed once.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_InstallerDownload(benchmark::State &state)
{
    fixture();
    double growthKb = 0;
    bool ready = true;
    for (auto _ : state) {
        UpdateService service;
        QCoro::waitFor(service.checkForUpdate());
        // Read after the check, so memory the check itself takes is not counted as download
        // growth.
        const double before = rssKb();
        double peak = before;
        QObject::connect(&service, &UpdateService::progressChanged, &service,
                         [&peak] { peak = std::max(peak, rssKb()); });
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(service.startDownloadAndPrepare());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // One more reading after the download, for growth since the last progress report. The
        // counter keeps the worst iteration, not an average.
        peak = std::max(peak, rssKb());
        growthKb = std::max(growthKb, peak - before);
        ready = ready && service.progress().phase == UpdatePhase::readyToInstall;
        // Clears the finished installer so the next iteration does not start with it on disk;
        // rmdir removes the folder only if it is empty.
        if (const auto path = service.preparedInstallerPath()) {
            QFile::remove(*path);
            QDir().rmdir(QFileInfo(*path).absolutePath());
        }
    }
    if (!ready)
        state.SkipWithError("the download did not verify");
    state.counters["rss_growth_mb"] = growthKb / 1024.0;
    state.SetBytesProcessed(state.iterations() * kInstallerBytes);
}

// The service's hash pass against Qt's own pass over the same file, from a warm page cache.
void BM_InstallerHash(benchmark::State &state)
{
    Fixture &f = fixture();
    // The inner scope closes the file, and so flushes it, before the first pass reads it.
    const QString path = f.tmp.filePath(QStringLiteral("hash.bin"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (qint64 i = 0; i * kBlockBytes < kInstallerBytes; ++i)
            file.write(block(i));
    }
    double serviceNs = 0;
    double bareNs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<QString> digest = sha256HexOfFile(path);
        const qint64 passNs = clock.nsecsElapsed();
        serviceNs += double(passNs);
        state.SetIterationTime(double(passNs) / 1e9);
        // An empty optional also compares unequal, so a file that could not be hashed is reported
        // here too.
        if (digest != f.digest)
            state.SkipWithError("wrong digest");

        // The bare pass has its own total and is left out of the iteration time; opening the file
        // is part of it.
        clock.restart();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QCryptographicHash bare(QCryptographicHash::Sha256);
        bare.addData(&file);
        benchmark::DoNotOptimize(bare.result());
        bareNs += double(clock.nsecsElapsed());
    }
    QFile::remove(path);
    state.counters["service_ms"] = benchmark::Counter(serviceNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["bare_qt_ms"] = benchmark::Counter(bareNs / 1e6, benchmark::Counter::kAvgIterations);
    // A ratio of totals over the same iterations: 390 ms against 300 ms gives 1.3, the most
    // allowed.
    state.counters["ratio"] = bareNs > 0 ? serviceNs / bareNs : 0;
}

} // namespace

BENCHMARK(BM_InstallerDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InstallerHash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, as the sockets and the coroutine waits need its event
    // loop. No widgets are used, so the core application is enough.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
