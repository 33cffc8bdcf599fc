/*
 * Checks the groundwork of the program: service addresses, brand texts, the settings file, the
 * secret store, detached coroutines and the log file. Test paths and brand are set up once, and
 * the test files are cleared before each slot, so the log tests start without a log file.
 * Coroutines are run to their end with QCoro::waitFor, or by turning the event loop where nothing
 * awaits them. Environment, brand and message handler belong to the whole process, so the slots
 * that change them put them back.
 */
#include "config/brand_config.h"
#include "config/env_config.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"
#include "services/logging/file_logger.h"
#include "test_async.h"
#include "test_env.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <thread>

using namespace solmek;

namespace {

// A Qt message handler is a plain function and cannot capture, so it reaches its list through this
// pointer. The list is a local of the running slot; outside the recording the pointer is null.
QStringList *g_debugLines = nullptr;

void recordDebugLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (g_debugLines)
        g_debugLines->append(message);
}

// Ends when the timer fires: with a failure, or with a value.
QCoro::Task<int> endOnTimer(QTimer *timer, bool *ended, bool fail)
{
    // The task holds bare pointers to the timer and the flag, so both must outlive it.
    co_await qCoro(timer, &QTimer::timeout);
    *ended = true;
    // The flag is set before the throw, so a failing task ends the test's wait just as a
    // succeeding one does.
    if (fail)
        throw std::runtime_error("boom");
    co_return 1;
}

} // namespace

class FoundationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        test::useTestPaths();
        BrandConfig::initialize();
    }
    // QtTest calls this before every test slot, and again before each row of a table.
    void init() { test::clearTestFiles(); }

    void environmentUrls()
    {
        EnvConfig::setEnvironmentForTesting(Environment::production);
        QCOMPARE(EnvConfig::environmentName(), QStringLiteral("PROD"));
        QVERIFY(EnvConfig::apiBaseUrl().startsWith(QStringLiteral("https://")));
        QVERIFY(!EnvConfig::apiBaseUrl().endsWith(QLatin1Char('/')));

        // Both environments share the same local ports. The loop ends on local, which the name
        // check after it relies on.
        for (auto env : {Environment::development, Environment::local}) {
            EnvConfig::setEnvironmentForTesting(env);
            QCOMPARE(EnvConfig::apiBaseUrl(), QStringLiteral("http://localhost:9999"));
            QCOMPARE(EnvConfig::authBaseUrl(), QStringLiteral("http://localhost:9998"));
            QCOMPARE(EnvConfig::smBaseUrl(), QStringLiteral("http://localhost:9997"));
            QCOMPARE(EnvConfig::aiBaseUrl(), QStringLiteral("http://localhost:9996"));
        }
        QCOMPARE(EnvConfig::environmentName(), QStringLiteral("LOCAL"));
        // The slash at the end is dropped, so the address reads back without it.
        EnvConfig::setAllBaseUrlsForTesting(QStringLiteral("http://127.0.0.1:1234/"));
        QCOMPARE(EnvConfig::aiBaseUrl(), QStringLiteral("http://127.0.0.1:1234"));
        // The override is static and would otherwise reach the slots that run later.
        EnvConfig::resetForTesting();
    }

    void brand()
    {
        // The brand is already set by initTestCase, so this second call is expected to log just
        // this line. ignoreMessage also fails the test if the line does not come.
        QTest::ignoreMessage(QtDebugMsg, "[BrandConfig] Already initialized with brand: solmek");
        BrandConfig::initialize();
        QCOMPARE(BrandConfig::brand(), QStringLiteral("solmek"));
        QCOMPARE(BrandConfig::appName(), QStringLiteral("Solmek Ivra"));
        QCOMPARE(BrandConfig::callbackUrlScheme(), QStringLiteral("solmek-auth"));
        QCOMPARE(BrandConfig::assetPath(), QStringLiteral("assets/solmek"));
        QCOMPARE(BrandConfig::asset(QStringLiteral("monogram.svg")), QStringLiteral("assets/solmek/monogram.svg"));
        // The lookup ignores case, and without a brand code the running brand's own name is given.
        QCOMPARE(BrandConfig::displayNameFor(QStringLiteral("VELSARON")), QStringLiteral("Velsaron"));
        QCOMPARE(BrandConfig::displayNameFor(QString()), QStringLiteral("Solmek Ivra"));
        QCOMPARE(BrandConfig::storeLink(QStringLiteral("SolMek")), BrandConfig::storeLink(QStringLiteral("solmek")));
        QVERIFY(BrandConfig::storeLink(QStringLiteral("other")) != BrandConfig::storeLink(QStringLiteral("solmek")));
        // Before start-up fixes the brand, the build's own brand stands in.
        BrandConfig::resetForTesting();
        QCOMPARE(BrandConfig::effectiveBrand(), QStringLiteral("solmek"));
        // Later slots need the brand set again after the reset.
        BrandConfig::initialize();
        QCOMPARE(BrandConfig::effectiveBrand(), QStringLiteral("solmek"));
    }

    void preferencesFileIdentity()
    {
        Preferences::setValue(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        Preferences::sync();
        const QString file = Preferences::settings().fileName();
        // Folder and file name are pinned because settings already saved would not be found under
        // another path.
        QVERIFY2(file.endsWith(QStringLiteral("/solmek/solmek.ini")), qPrintable(file));
        QSettings outside(file, QSettings::IniFormat);
        // Opened by path alone, the file must hold the value under the bare key, with no group in
        // front.
        QCOMPARE(outside.value(QStringLiteral("theme_mode")).toString(), QStringLiteral("dark"));
    }

    void secureStoreRoundTrip()
    {
        // Clears what an earlier run may have left. A key that is not there reads back as an empty
        // optional, not as an empty string.
        QCoro::waitFor(SecureStore::remove(QStringLiteral("access_token")));
        QCOMPARE(QCoro::waitFor(SecureStore::read(QStringLiteral("access_token"))), std::optional<QString>());
        QCoro::waitFor(SecureStore::write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        QCOMPARE(QCoro::waitFor(SecureStore::read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("tok-1")));
        QCoro::waitFor(SecureStore::remove(QStringLiteral("access_token")));
        QCOMPARE(QCoro::waitFor(SecureStore::read(QStringLiteral("access_token"))), std::optional<QString>());
    }

    // The keyring library keeps one connection per process, bound to the thread that opened it:
    // a store that ran its jobs on each caller's thread would hang the second thread's calls.
    void secureStoreServesEveryThread()
    {
        const QString key = QStringLiteral("thread_check");
        std::optional<QString> seenThere;
        QThread *other = QThread::create([&] {
            QCoro::waitFor(SecureStore::write(key, QStringLiteral("from-there")));
            seenThere = QCoro::waitFor(SecureStore::read(key));
        });
        other->start();
        // The time limit turns a hang into a failed check. Once wait() succeeds, seenThere can be
        // read without a lock and the thread object deleted; destroying a QThread that still runs
        // would abort the program.
        QVERIFY(other->wait(QDeadlineTimer(std::chrono::seconds(20))));
        delete other;
        QCOMPARE(seenThere, std::optional<QString>(QStringLiteral("from-there")));
        // The value written on the other thread must be visible here, and the store must still
        // take writes from this thread afterwards.
        QCOMPARE(QCoro::waitFor(SecureStore::read(key)), std::optional<QString>(QStringLiteral("from-there")));
        QCoro::waitFor(SecureStore::write(key, QStringLiteral("from-here")));
        QCOMPARE(QCoro::waitFor(SecureStore::read(key)), std::optional<QString>(QStringLiteral("from-here")));
        QCoro::waitFor(SecureStore::remove(key));
        QCOMPARE(QCoro::waitFor(SecureStore::read(key)), std::optional<QString>());
    }

    // A detached task's failure is a tagged line, unless the context it was started for is gone.
    void detachedTaskFailure_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("context"); // 0 none, 1 alive, 2 destroyed before the end
        QTest::addColumn<bool>("logged");
        QTest::newRow("failure without context") << true << 0 << true;
        QTest::newRow("failure, context alive") << true << 1 << true;
        QTest::newRow("failure after the context died") << true << 2 << false;
        QTest::newRow("success") << false << 1 << false;
    }
    void detachedTaskFailure()
    {
        QFETCH(bool, fails);
        QFETCH(int, context);
        QFETCH(bool, logged);
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(0);
        bool ended = false;
        auto owner = std::make_unique<QObject>();
        runDetached(endOnTimer(&timer, &ended, fails), context == 0 ? nullptr : owner.get(), QStringLiteral("Probe"));
        // The task is still waiting for the timer, so the context dies before the task ends.
        if (context == 2)
            owner.reset();

        QStringList lines;
        g_debugLines = &lines;
        const QtMessageHandler previous = qInstallMessageHandler(recordDebugLine);
        // Started only now, when the handler is in place, so the failure line cannot be missed.
        timer.start();
        // The failure is caught and logged in the same resumption that ends the task.
        const bool done = QTest::qWaitFor([&] { return ended; }, 5000);
        // Put back before the checks, because a failed QVERIFY leaves the slot at once and the
        // handler would keep pointing at a dead list.
        qInstallMessageHandler(previous);
        g_debugLines = nullptr;
        QVERIFY(done);
        QCOMPARE(lines.contains(QStringLiteral("[Probe] Detached task failed: boom")), logged);
    }

    void logLineFormat()
    {
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 8));
        // Milliseconds are padded to three digits: 8 becomes .008.
        QCOMPARE(FileLogger::formatLine(t, QStringLiteral("hello")), QStringLiteral("[2026-03-04T05:06:07.008] hello"));

        QVERIFY(!QFile::exists(FileLogger::logFilePath()));
        QCoro::waitFor(FileLogger::log(QStringLiteral("[APP_START] one")));
        QCoro::waitFor(FileLogger::log(QStringLiteral("two\nlines")));
        QVERIFY(FileLogger::logFilePath().endsWith(QStringLiteral("/http_logs.txt")));
        QFile f(FileLogger::logFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Two calls give four pieces: the first message, "two", "lines", and an empty piece after
        // the closing newline. The stamp is written once per message, so "lines" stands without
        // one.
        QCOMPARE(lines.size(), 4);
        static const QRegularExpression stamp(QStringLiteral(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\] )"));
        QVERIFY(stamp.match(lines[0]).hasMatch());
        QVERIFY(lines[0].endsWith(QStringLiteral("[APP_START] one")));
        QVERIFY(lines[1].endsWith(QStringLiteral("two")));
        QCOMPARE(lines[2], QStringLiteral("lines"));
        QCOMPARE(lines[3], QString());
    }

    // Lines from the UI thread and from a worker, detached and awaited, all reach the file, each
    // thread's in the order it logged them; a failing write reaches the caller that waits.
    void logWriterKeepsOrderAndLines()
    {
        constexpr int count = 2000;
        std::thread worker([] {
            for (int i = 0; i < count; ++i)
                FileLogger::logDetached(QStringLiteral("worker %1").arg(i));
        });
        for (int i = 0; i < count; ++i)
            FileLogger::logDetached(QStringLiteral("ui %1").arg(i));
        // Awaiting this line covers the UI lines queued before it, but the worker may still be
        // logging.
        QCoro::waitFor(FileLogger::log(QStringLiteral("ui last")));
        // The join comes before the flush, so that all the worker's lines have been handed over
        // when the flush begins.
        worker.join();
        QVERIFY(FileLogger::flush());

        QFile f(FileLogger::logFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // 2 * 2000 numbered lines and "ui last" make 4001.
        QCOMPARE(lines.size(), 2 * count + 1);
        int nextUi = 0;
        int nextWorker = 0;
        bool lastSeen = false;
        // The two threads may interleave in any way, so each has its own counter and must show its
        // numbers without a gap or a swap.
        for (const QString &line : lines) {
            // Cuts off the stamp, whose closing bracket and blank are the first such pair in the
            // line.
            const QString message = line.mid(line.indexOf(QStringLiteral("] ")) + 2);
            // Has to be tested before the "ui " prefix, which this message carries too. By now all
            // 2000 numbered UI lines must have passed.
            if (message == QStringLiteral("ui last")) {
                QCOMPARE(nextUi, count);
                lastSeen = true;
            } else if (message.startsWith(QStringLiteral("ui ")))
                QCOMPARE(message, QStringLiteral("ui %1").arg(nextUi++));
            else
                QCOMPARE(message, QStringLiteral("worker %1").arg(nextWorker++));
        }
        QVERIFY(lastSeen);
        QCOMPARE(nextWorker, count);

        // A folder where the file should be: the awaited line fails with the reason.
        f.close();
        // The file has to go first, since a folder cannot be made under a name that is taken.
        QVERIFY(QFile::remove(FileLogger::logFilePath()));
        QVERIFY(QDir().mkpath(FileLogger::logFilePath()));
        const auto failure = test::failureText(FileLogger::log(QStringLiteral("lost")));
        // Removed before the checks, so that a failed one does not leave the folder in the log
        // file's place.
        QVERIFY(QDir(FileLogger::logFilePath()).removeRecursively());
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(QStringLiteral("Cannot open log file: ")), qPrintable(*failure));
    }
};

QTEST_GUILESS_MAIN(FoundationTest)
#include "tst_foundation.moc"
