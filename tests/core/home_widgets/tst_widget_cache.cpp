/*
 * Checks that the widget cache keeps module data for a limited lifetime and dismissals until they
 * are removed, both in one SQLite file. The tests open the service on a file in a temporary
 * folder, change it, destroy it and open it again, which stands for a restart. Time comes from a
 * member that the tests move by hand, so expiry needs no waiting. Some tests go around the service
 * and read or write rows directly through the box store.
 */
#include "platform/local_box_store.h"
#include "services/dashboard/widget_cache_service.h"
#include "test_async.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Local times on one fixed day, so the results do not depend on the date of the run.
QDateTime at(int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2026, 12, 19), QTime(hour, minute, second, ms), Qt::LocalTime);
}

const QJsonObject kData{{u"count"_s, 3}};

} // namespace

// The widget cache on its SQLite boxes, across restarts, on an injected clock.
class WidgetCacheTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The clock lambda captures this rather than a copy of the time, so assigning here also moves
    // time for a cache that is already open.
    QDateTime m_now;

    QString file() const { return m_dir->filePath(u"boxes.sqlite"_s); }
    // Gives a new service on the same file. Destroying one and calling this again shows what was
    // really written to disk.
    std::unique_ptr<WidgetCacheService> open()
    {
        auto service = std::make_unique<WidgetCacheService>(file(), [this] { return m_now; });
        QCoro::waitFor(service->initialize());
        return service;
    }
    // Writes a raw row, as an older or broken build might have left it.
    void writeRaw(const QString &box, const QString &key, const QString &text)
    {
        LocalBoxStore store(file(), {WidgetCacheService::cacheBox, WidgetCacheService::dismissedBox});
        QCoro::waitFor(store.open());
        QCoro::waitFor(store.put(box, key, text));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_now = at(10, 0, 0);
    }

    // Module names match exactly, case included. "Tasks" and "tasks_overdue" miss the five minutes
    // of "tasks" and get ten.
    void lifetimes_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("minutes");
        QTest::newRow("tasks") << u"tasks"_s << 5;
        QTest::newRow("capital T is any other") << u"Tasks"_s << 10;
        QTest::newRow("supporters") << u"supporters"_s << 5;
        QTest::newRow("conversations") << u"conversations"_s << 5;
        QTest::newRow("calendar") << u"calendar"_s << 10;
        QTest::newRow("analytics") << u"analytics"_s << 15;
        QTest::newRow("digest") << u"digest"_s << 30;
        QTest::newRow("prefix is not the module") << u"tasks_overdue"_s << 10;
    }
    void lifetimes()
    {
        QFETCH(QString, module);
        QFETCH(int, minutes);
        QCOMPARE(WidgetCacheService::lifetimeFor(module), std::chrono::minutes(minutes));
        // Kept through a restart: valid to the end of its lifetime, gone a moment later.
        {
            auto cache = open();
            // The time passed in is 9:59 while the clock says 10:00. For tasks the entry must
            // still be valid at 10:05:00.000, so the lifetime counts from the clock at saving and
            // not from the passed time.
            QCoro::waitFor(cache->saveModuleData(module, kData, at(9, 59, 0).toUTC(), u"h1"_s));
        }
        m_now = at(10, 0, 0).addSecs(minutes * 60);
        auto cache = open();
        QCOMPARE(QCoro::waitFor(cache->getModuleHash(module)), std::optional<QString>(u"h1"_s));
        QCOMPARE(QCoro::waitFor(cache->getAllValidModules()).value(module), kData);
        m_now = m_now.addMSecs(1);
        QCOMPARE(QCoro::waitFor(cache->getModuleHash(module)), std::nullopt);
        QVERIFY(QCoro::waitFor(cache->getAllValidModules()).isEmpty());
        cache.reset();
        // At 10:00 the entry would be within its lifetime again, so it would reappear here if its
        // row were still in the file.
        m_now = at(10, 0, 0);
        // The expired entry was deleted from the file, not only hidden.
        QVERIFY(QCoro::waitFor(open()->getAllValidModules()).isEmpty());
    }

    void unreadableRowsAreDropped()
    {
        const QString ok = uR"({"data":{"a":1},"cachedAt":"2026-12-19T10:00:00.000","hash":"","ttlMinutes":5})"_s;
        writeRaw(WidgetCacheService::cacheBox, u"good"_s, ok);
        // Differs from the good row in its fractional ttlMinutes and in having no hash.
        writeRaw(WidgetCacheService::cacheBox, u"fraction"_s,
                 uR"({"data":{},"cachedAt":"2026-12-19T10:00:00.000","ttlMinutes":5.5})"_s);
        writeRaw(WidgetCacheService::cacheBox, u"garbage"_s, u"{not json"_s);
        auto cache = open();
        QCOMPARE(QCoro::waitFor(cache->getModuleHash(u"good"_s)), std::optional<QString>(QString()));
        QCOMPARE(QCoro::waitFor(cache->getModuleHash(u"fraction"_s)), std::nullopt);
        const auto valid = QCoro::waitFor(cache->getAllValidModules());
        QCOMPARE(valid.keys(), QStringList{u"good"_s});
        // The service is gone before the raw store opens the file, so the keys seen below are what
        // it left on disk.
        cache.reset();
        LocalBoxStore store(file(), {WidgetCacheService::cacheBox, WidgetCacheService::dismissedBox});
        QCoro::waitFor(store.open());
        QCOMPARE(store.keys(WidgetCacheService::cacheBox), QStringList{u"good"_s});
    }

    void dismissalsOutliveClearAll()
    {
        {
            auto cache = open();
            QCoro::waitFor(cache->saveModuleData(u"tasks"_s, kData, m_now, u"h"_s));
            QCoro::waitFor(cache->addDismissedWidget(u"tasks"_s, std::nullopt));
            QCoro::waitFor(cache->addDismissedWidget(u"calendar_queue"_s, u"c1"_s));
            QCoro::waitFor(cache->addDismissedWidget(u"reviews"_s, u"r1"_s));
            QCoro::waitFor(cache->removeDismissedWidget(u"reviews"_s));
            QCoro::waitFor(cache->clearAll());
        }
        // Not valid JSON, yet the key still counts as dismissed, with an empty hash. Unreadable
        // rows in the cache box are dropped instead.
        writeRaw(WidgetCacheService::dismissedBox, u"broken"_s, u"[1"_s);
        auto cache = open();
        QVERIFY(QCoro::waitFor(cache->getAllValidModules()).isEmpty());
        const QHash<QString, QString> dismissed = QCoro::waitFor(cache->getDismissedWidgetsWithHashes());
        QCOMPARE(dismissed, (QHash<QString, QString>{
                                {u"tasks"_s, QString()}, {u"calendar_queue"_s, u"c1"_s}, {u"broken"_s, QString()}}));
    }

    void fileIsOwnerOnly()
    {
        auto cache = open();
        QCoro::waitFor(cache->saveModuleData(u"tasks"_s, kData, m_now, u"h"_s));
        const QFileDevice::Permissions permissions = QFileInfo(file()).permissions();
        QVERIFY(permissions & QFileDevice::ReadOwner);
        QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    }

    // QCoro tasks start when called, so the second call meets the first one under way. Awaiting
    // them in reverse order shows that neither depends on who waits first.
    void overlappingInitializeShareOneOpening()
    {
        WidgetCacheService cache(file(), [this] { return m_now; });
        auto first = cache.initialize();
        auto second = cache.initialize();
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QVERIFY(cache.isInitialized());
    }

    void unopenableFileFails()
    {
        QVERIFY(QDir().mkpath(file())); // a folder where the file should be
        WidgetCacheService cache(file(), [this] { return m_now; });
        // The failure must reach the caller through the task, and the service must not report
        // itself as initialized afterwards.
        QVERIFY(test::failureText(cache.initialize()));
        QVERIFY(!cache.isInitialized());
    }
};

int runWidgetCacheTest(int argc, char *argv[])
{
    WidgetCacheTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_widget_cache.moc"
