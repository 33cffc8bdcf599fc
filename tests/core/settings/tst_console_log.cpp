// The in-memory console log: its cap, lines written from other threads through the installed
// message handler, a listener that prints, the masking of credentials, and the inbox's lines.
#include "services/logging/console_log_service.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

QStringList messages()
{
    QStringList out;
    for (const ConsoleLogEntry &e : ConsoleLogService::instance().entries())
        out.append(e.message);
    return out;
}

QStringList startingWith(const QString &prefix)
{
    QStringList out;
    for (const QString &m : messages()) {
        if (m.startsWith(prefix))
            out.append(m);
    }
    return out;
}

} // namespace

class ConsoleLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The lines are read from the store; the test log would only repeat them (from several
        // threads at once).
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        ConsoleLogService::instance().initialize();
        ConsoleLogService::instance().initialize(); // a second call wraps nothing again
    }
    void init()
    {
        QCoreApplication::processEvents(); // nothing told from an earlier case
        ConsoleLogService::instance().clear();
    }

    void keepsTheLastLinesInOrder()
    {
        ConsoleLogService &log = ConsoleLogService::instance();
        for (int i = 0; i < ConsoleLogService::maxEntries + 5; ++i)
            log.record(LogLevel::info, QString::number(i));
        const QStringList kept = messages();
        QCOMPARE(kept.size(), ConsoleLogService::maxEntries);
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(kept.at(i), QString::number(i + 5));
        quint64 first = 0;
        QCOMPARE(log.entries(&first).size(), ConsoleLogService::maxEntries);
        QCOMPARE(log.firstSequence(), first);
    }

    // Every line printed goes in once, at the info level whatever its kind, a null line as "".
    void capturesPrintedLines()
    {
        qDebug().noquote() << u"[Test] plain"_s;
        qWarning().noquote() << u"[Test] warned"_s;
        qt_message_output(QtDebugMsg, QMessageLogContext(), QString());
        const QList<ConsoleLogEntry> lines = ConsoleLogService::instance().entries();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).message, u"[Test] plain"_s);
        QCOMPARE(lines.at(1).message, u"[Test] warned"_s);
        QVERIFY(!lines.at(2).message.isNull());
        QCOMPARE(lines.at(2).message, QString(u""_s));
        for (const ConsoleLogEntry &e : lines)
            QVERIFY(e.level == LogLevel::info);
        QVERIFY(lines.at(0).timestamp.isValid());
        // Local time: the zone's offset now.
        QCOMPARE(lines.at(0).timestamp.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
    }

    // The inbox's lines: prefixed, at their level, told after they are stored; clear tells nobody.
    void inboxLinesAndClear()
    {
        ConsoleLogService &log = ConsoleLogService::instance();
        QSignalSpy told(&log, &ConsoleLogService::entryRecorded);
        log.info(u"loaded"_s);
        log.warn(u"slow"_s);
        log.error(u"failed"_s);
        QCOMPARE(told.size(), 0); // told later, on the event loop
        QTRY_COMPARE(told.size(), 3);
        const QList<ConsoleLogEntry> lines = log.entries();
        QCOMPARE(lines.size(), 3);
        const LogLevel levels[] = {LogLevel::info, LogLevel::warning, LogLevel::error};
        const QStringList texts{u"[Messaging] loaded"_s, u"[Messaging] slow"_s, u"[Messaging] failed"_s};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines.at(i).message, texts.at(i));
            QVERIFY(lines.at(i).level == levels[i]);
            QCOMPARE(told.at(i).at(0).value<ConsoleLogEntry>().message, texts.at(i));
            QCOMPARE(told.at(i).at(1).toULongLong(), log.firstSequence() + quint64(i));
        }
        QCOMPARE(lines.at(1).copyLine(), lines.at(1).timeText() + u" [WRN] [Messaging] slow"_s);
        QVERIFY(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$"_s).match(lines.at(0).timeText()).hasMatch());

        told.clear();
        log.info(u"cleared before it was told"_s);
        log.clear();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 0);
        QVERIFY(log.entries().isEmpty());
        log.info(u"after"_s);
        QTRY_COMPARE(told.size(), 1);
        QCOMPARE(messages(), QStringList{u"[Messaging] after"_s});
    }

    // A listener that prints each line it hears: what it prints is kept, but not told back to it.
    void printingListenerDoesNotFeedItself()
    {
        ConsoleLogService &log = ConsoleLogService::instance();
        int heard = 0;
        QObject guard;
        connect(&log, &ConsoleLogService::entryRecorded, &guard, [&](const ConsoleLogEntry &entry) {
            ++heard;
            qDebug().noquote() << u"[Echo] "_s + entry.message;
        });
        qDebug().noquote() << u"[Test] one line"_s;
        QTRY_COMPARE(heard, 1);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(heard, 1);
        QCOMPARE(messages(), (QStringList{u"[Test] one line"_s, u"[Echo] [Test] one line"_s}));
        // Lines from elsewhere are still told.
        qDebug().noquote() << u"[Test] next line"_s;
        QTRY_COMPARE(heard, 2);
    }

    // Two threads print through the installed handler while this thread reads the store: every
    // line is kept and told, each thread's lines in their order.
    void workerThreadsPrintWhileTheUiReads()
    {
        ConsoleLogService &log = ConsoleLogService::instance();
        constexpr int perThread = 900;
        QStringList heard;
        QObject guard;
        connect(&log, &ConsoleLogService::entryRecorded, &guard,
                [&](const ConsoleLogEntry &entry) { heard.append(entry.message); });
        std::atomic<int> running{2};
        QList<QThread *> workers;
        for (int w = 0; w < 2; ++w) {
            workers.append(QThread::create([w, &running] {
                for (int i = 0; i < perThread; ++i)
                    qDebug().noquote() << u"[Worker%1] %2"_s.arg(w).arg(i);
                running.fetch_sub(1);
            }));
        }
        for (QThread *t : workers)
            t->start();
        qsizetype reads = 0;
        while (running.load() > 0) {
            reads += log.entries().size();
            QCoreApplication::processEvents();
        }
        for (QThread *t : workers) {
            QVERIFY(t->wait(30'000));
            delete t;
        }
        Q_UNUSED(reads);
        QTRY_COMPARE(heard.size(), 2 * perThread);
        for (int w = 0; w < 2; ++w) {
            const QString prefix = u"[Worker%1] "_s.arg(w);
            QStringList expected;
            for (int i = 0; i < perThread; ++i)
                expected.append(prefix + QString::number(i));
            QCOMPARE(startingWith(prefix), expected);
            QStringList told;
            for (const QString &m : std::as_const(heard)) {
                if (m.startsWith(prefix))
                    told.append(m);
            }
            QCOMPARE(told, expected);
        }
    }

    void masksCredentials_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        const QString jwt = u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTEifQ.c2lnbmF0dXJl_-x"_s;
        QTest::newRow("bearer header") << u"Authorization: Bearer abc.def"_s << u"Authorization: Bearer ***"_s;
        QTest::newRow("bearer any case") << u"[DioClient] bearer Zm9v+/== sent"_s << u"[DioClient] bearer *** sent"_s;
        QTest::newRow("bare jwt") << u"[AUTH] token "_s + jwt + u" stored"_s << u"[AUTH] token *** stored"_s;
        QTest::newRow("jwt in a query") << u"GET /ws?t="_s + jwt << u"GET /ws?t=***"_s;
        QTest::newRow("dotted version") << u"[AppVersion] 1.2.3 (45)"_s << u"[AppVersion] 1.2.3 (45)"_s;
        QTest::newRow("url with three dots") << u"GET https://api.staging.example.com/v1.2/items"_s
                                             << u"GET https://api.staging.example.com/v1.2/items"_s;
        QTest::newRow("word bearer alone") << u"[Auth] no bearer"_s << u"[Auth] no bearer"_s;
    }
    void masksCredentials()
    {
        QFETCH(QString, line);
        QFETCH(QString, stored);
        qDebug().noquote() << line;
        ConsoleLogService::instance().warn(line);
        const QList<ConsoleLogEntry> lines = ConsoleLogService::instance().entries();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).message, stored);
        QCOMPARE(lines.at(1).message, u"[Messaging] "_s + stored);
    }
};

QTEST_GUILESS_MAIN(ConsoleLogTest)
#include "tst_console_log.moc"
