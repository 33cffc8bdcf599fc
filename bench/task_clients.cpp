// The task and team clients: a read of the cached task list against its size, the bytes an
// unchanged background refresh writes, and the memory an attachment upload takes against the
// file's size.
#include "app/core_services.h"
#include "bench_process.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/preferences.h"
#include "services/http/data_cache.h"
#include "services/records/task_service.h"
#include "test_env.h"
#include "widget_bench_main.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

using namespace solmek;
using namespace solmek::test;

namespace {

QJsonObject task(int n)
{
    const QString id = QStringLiteral("t%1").arg(n);
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), QStringLiteral("Task %1: book the photographer for the spring menu").arg(n)},
        {QStringLiteral("description"), QStringLiteral("Who to call, what it costs and when it is due.")},
        {QStringLiteral("status"), n % 2 ? QStringLiteral("PENDING") : QStringLiteral("IN_PROGRESS")},
        {QStringLiteral("priority"), QStringLiteral("HIGH")},
        {QStringLiteral("dueDate"), QStringLiteral("2026-03-05T10:00:00.000Z")},
        {QStringLiteral("assignedTo"), QStringLiteral("member-ria")},
        {QStringLiteral("assignedToName"), QStringLiteral("Ria Sen")},
        {QStringLiteral("ownerId"), QStringLiteral("demo-user-1")},
        {QStringLiteral("createdAt"), QStringLiteral("2026-02-01T09:00:00.000Z")},
        {QStringLiteral("updatedAt"), QStringLiteral("2026-02-02T09:00:00.000Z")},
        {QStringLiteral("childCount"), n % 3},
        {QStringLiteral("tags"), QJsonArray{QStringLiteral("kitchen"), QStringLiteral("spring menu")}},
        {QStringLiteral("effectiveTags"), QJsonArray{QStringLiteral("kitchen"), QStringLiteral("spring menu")}},
        {QStringLiteral("dependsOn"), QJsonArray{QJsonObject{{QStringLiteral("dependencyId"), QStringLiteral("d1")},
                                                             {QStringLiteral("id"), QStringLiteral("t0")},
                                                             {QStringLiteral("title"), QStringLiteral("Shortlist")}}}}};
}

// A list of about `bytes` of JSON.
QJsonArray listOf(qint64 bytes)
{
    QJsonArray out;
    // The entry size is measured on one task, and the count is rounded down: at 600 bytes each,
    // 262,144 bytes would give 436 tasks. Asking for less than one task's size gives an empty
    // list.
    const qint64 one = QJsonDocument(task(1)).toJson(QJsonDocument::Compact).size();
    for (int n = 0; n < bytes / one; ++n)
        out.append(task(n));
    return out;
}

struct ListFixture {
    FakeBackend backend;
    // Compact size of the array as built, not the size asked for, and without the "data" wrapper
    // around it; the byte rate of the cached read rests on it.
    qint64 bytes = 0;

    // Leaves a filled cache behind: the route must be set, the backend started and the base URL
    // pointed at it before the closing read, which fetches the list. The timed reads then find an
    // entry.
    explicit ListFixture(qint64 size)
    {
        const QJsonArray list = listOf(size);
        bytes = QJsonDocument(list).toJson(QJsonDocument::Compact).size();
        backend.setRecording(false);
        backend.on(QStringLiteral("GET"), QStringLiteral("/tasks"),
                   FakeResponse::json(QJsonObject{{QStringLiteral("data"), list}}));
        startWithFakeBackend(backend);
        clearTestFiles();
        EnvConfig::setAllBaseUrlsForTesting(backend.origin());
        (void)QCoro::waitFor(test::services().tasks().getAllUserTasks(nullptr)); // fills the entry
    }
    // Static, as the count belongs to DataCache and not to a fixture. It turns the event loop
    // instead of sleeping, because the fetches' answers come in through it.
    static void waitForRefresh()
    {
        while (DataCache::pendingFetchCountForTesting() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
};

// Reading a fresh entry: decode and read every task; the refresh behind it is not timed.
void BM_CachedTaskListRead(benchmark::State &state)
{
    ListFixture fixture(state.range(0) * 1024);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto read = test::services().tasks().getAllUserTasks(nullptr);
        const std::optional<QList<Task>> tasks = QCoro::waitFor(std::move(read));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(tasks);
        // Finishes the refresh here, after the time is taken; left running, it would share the
        // event loop with the next timed read, or outlive the fixture's backend.
        ListFixture::waitForRefresh();
    }
    state.counters["json_bytes"] = double(fixture.bytes);
    state.SetBytesProcessed(state.iterations() * fixture.bytes);
}

// What a background refresh that brings the same list writes to the preference store.
void BM_UnchangedRefreshWrites(benchmark::State &state)
{
    ListFixture fixture(state.range(0) * 1024);
    // These names have to be the ones the cache stores under. With other names both readings would
    // be empty before and after, and the counter would stay at 0.
    const QString dataKey = TaskService::allTasksCacheKey + QStringLiteral("_data");
    const QString timeKey = TaskService::allTasksCacheKey + QStringLiteral("_data_time");
    double written = 0;
    for (auto _ : state) {
        const std::optional<QString> before = Preferences::getString(dataKey);
        const std::optional<qint64> beforeTime = Preferences::getInt(timeKey);
        auto read = test::services().tasks().getAllUserTasks(nullptr);
        benchmark::DoNotOptimize(QCoro::waitFor(std::move(read)));
        ListFixture::waitForRefresh();
        // The stored time is compared too, because rewriting the same text leaves the text equal.
        // Either change counts the whole text in UTF-8, so a 2 MB entry with only its time renewed
        // adds 2 MB.
        if (Preferences::getString(dataKey) != before || Preferences::getInt(timeKey) != beforeTime)
            written += double(Preferences::getString(dataKey).value_or(QString()).toUtf8().size());
    }
    state.counters["bytes_written"] = written / double(state.iterations());
}

// A server that drops what it is sent and answers every request with an upload id that also
// reads as an attachment, so nothing on this side of the socket keeps the file.
class SinkServer : public QTcpServer {
public:
    SinkServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Belongs to the connection: made here, shared by both handlers and freed on
                // disconnect, after which no read may use it.
                auto *state = new ConnectionState;
                connect(socket, &QTcpSocket::readyRead, socket, [socket, state] { read(socket, *state); });
                connect(socket, &QTcpSocket::disconnected, socket, [socket, state] {
                    delete state;
                    socket->deleteLater();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }

private:
    struct ConnectionState {
        QByteArray head;
        qint64 remaining = -1; // body bytes still to come; -1 while the head is read
    };
    // Works in two stages, told apart by `remaining`: it gathers the head up to the blank line,
    // then counts the body down and throws it away. A request may arrive in pieces of any size, so
    // the stage is kept in ConnectionState between signals.
    static void read(QTcpSocket *socket, ConnectionState &s)
    {
        while (socket->bytesAvailable() > 0) {
            if (s.remaining < 0) {
                s.head += socket->read(4096);
                const qsizetype end = s.head.indexOf("\r\n\r\n");
                if (end < 0)
                    continue;
                qint64 length = 0;
                // Header names are compared in lower case; 15 is the length of "content-length:",
                // and trimmed() also drops the carriage return left by the split. Without this
                // header the length stays 0.
                for (const QByteArray &line : s.head.left(end).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // Body bytes that came with the head are taken off: length 1,000, the blank line
                // found at 196 and 500 bytes gathered leave 1,000 - (500 - 196 - 4) = 700.
                s.remaining = length - (s.head.size() - end - 4);
                s.head.clear();
            } else {
                s.remaining -= socket->read(1 << 16).size();
            }
            // Checked after either stage, as a short or absent body can be complete along with its
            // head.
            if (s.remaining == 0) {
                const QByteArray body = R"({"data":{"id":"u1","fileName":"big.bin","size":1}})";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\n\r\n" + body);
                s.remaining = -1;
            }
        }
    }
};

// Resident memory the upload adds over its run (sampled every 5 ms), against the file's size.
void BM_UploadMemory(benchmark::State &state)
{
    FakeBackend unused;
    startWithFakeBackend(unused);
    SinkServer sink;
    // Set after startWithFakeBackend, so that the sink's address is the one that stands.
    EnvConfig::setAllBaseUrlsForTesting(QStringLiteral("http://127.0.0.1:%1").arg(sink.serverPort()));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.bin")));
    file.open(QIODevice::WriteOnly);
    const QByteArray chunk(1 << 20, 'x');
    for (qint64 i = 0; i < state.range(0); ++i)
        file.write(chunk);
    file.close();
    double growth = 0;
    for (auto _ : state) {
        bench::settle();
        const double before = bench::rssKb();
        double peak = before;
        QTimer sampler;
        // The timer fires only while waitFor turns the event loop, which also serves the sink on
        // this thread. A peak between turns can slip by, hence the extra reading after the upload.
        QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, bench::rssKb()); });
        sampler.start(5);
        auto upload = test::services().tasks().uploadTaskAttachment(file.fileName(), QStringLiteral("t1"));
        benchmark::DoNotOptimize(QCoro::waitFor(std::move(upload)));
        sampler.stop();
        peak = std::max(peak, bench::rssKb());
        // The largest growth of the passes, not their mean, turned from KiB to MiB: 80,000 to
        // 90,240 is 10.
        growth = std::max(growth, (peak - before) / 1024.0);
    }
    state.counters["file_mb"] = double(state.range(0));
    state.counters["rss_growth_mb"] = growth;
}

} // namespace

BENCHMARK(BM_CachedTaskListRead)->Arg(256)->Arg(1024)->Arg(2048)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedRefreshWrites)->Arg(2048)->Iterations(5)->Unit(benchmark::kMillisecond);
// The second file is ten times the first: growth that stays level means the upload streams the
// file, growth that follows the size means the file is held in memory.
BENCHMARK(BM_UploadMemory)->Arg(10)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return solmek::bench::runWidgetBenchmarks(argc, argv); }
