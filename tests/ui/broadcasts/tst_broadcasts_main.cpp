/*
 * Starts the broadcast and pipeline UI tests and holds what they share: a signed-in fake backend,
 * a small PNG and a recorder of Qt messages. main() sets the time zone, creates the application
 * and runs the three suites one after another in one process.
 */
#include "broadcasts_backend.h"
#include "test_env.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMutex>

#include <ctime>

int runBroadcastPagesTest(int argc, char *argv[]);
int runBroadcastSagaTest(int argc, char *argv[]);
int runPipelinePageTest(int argc, char *argv[]);

namespace solmek::test {

// Built on the first call and kept until the process ends, so the suites share one sign-in.
BroadcastsBackend &broadcastsBackend()
{
    static BroadcastsBackend *shared = [] {
        auto *b = new BroadcastsBackend;
        b->ready = startSignedInWithFakeBackend(b->backend, b->ui);
        return b;
    }();
    return *shared;
}

QByteArray broadcastsPng()
{
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_mutex);
        g_lines.append(message);
    }
    // g_mutex is not recursive, so the earlier handler is called after the lock is released.
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

DebugLines::DebugLines()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    g_previous = qInstallMessageHandler(keepLine);
}

DebugLines::~DebugLines() { qInstallMessageHandler(g_previous); }

QStringList DebugLines::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

} // namespace solmek::test

int main(int argc, char *argv[])
{
    // Half an hour off UTC: a "Z" date read as local time would land on another day.
    qputenv("TZ", "Asia/Kolkata");
    // Makes the C library take up the new TZ before any date is read.
    tzset();
    QApplication app(argc, argv);
    int status = 0;
    // OR-ing keeps any suite's failure while the later suites still run.
    status |= runBroadcastPagesTest(argc, argv);
    status |= runBroadcastSagaTest(argc, argv);
    status |= runPipelinePageTest(argc, argv);
    return status;
}
