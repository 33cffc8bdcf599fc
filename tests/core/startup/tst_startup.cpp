/*
 * Exercises what a start of the program relies on: a JSON cache kept in preferences, the parsing
 * of wire records, the registration of widget modules, and small root models and services.
 * Hand-written fetches and orchestrators replace the network and the widget cache, so a case
 * decides when work ends and whether it fails. Cache cases start a fetch, change the stored state
 * or the fake clock, let the fetch end, wait until no fetch is pending and then read the
 * preferences directly. Clock, preferences, service locator and module state are shared by the
 * whole process, so cases clear or reset them before relying on them. An expected log message has
 * to be announced before the call that writes it.
 */
#include "app/app_modules.h"
#include "app/core_services.h"
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "models/account_not_provisioned_exception.h"
#include "models/brand_mismatch_exception.h"
#include "models/content_processing_status.h"
#include "models/content_type.h"
#include "models/conversation_source.h"
#include "models/json_record_error.h"
#include "models/message_direction.h"
#include "models/message_type.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "models/status.h"
#include "models/user.h"
#include "platform/preferences.h"
#include "providers/generic_list_widget_provider.h"
#include "providers/theme_provider.h"
#include "providers/zoom_provider.h"
#include "services/app/app_version.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/http/connectivity_service.h"
#include "services/http/data_cache.h"
#include "services/logging/console_log_service.h"
#include "test_async.h"
#include "test_env.h"
#include "view_models/dashboard_config_view_model.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using namespace solmek;
using solmek::test::failureText;
using namespace std::chrono_literals;

namespace {

// A fetch the test completes by hand, so a clear can land while it runs.
struct ManualFetch {
    // Polled by the running coroutine. Set it after value, because value is read as soon as the
    // loop sees the flag.
    bool finished = false;
    QJsonValue value;
    // Raised before the first suspension, so a test can tell right after getOrFetch returns
    // whether the fetch has started.
    int calls = 0;

    // The coroutine reaches this object through the closure, not through its own frame. Both the
    // returned Fetch and this object must therefore live until the coroutine has ended.
    DataCache::Fetch fetch()
    {
        return [this]() -> QCoro::Task<QJsonValue> {
            ++calls;
            // The flag is tested before the first sleep, so a fetch that is already finished
            // answers without suspending. Otherwise the answer comes up to about 5 ms after the
            // flag is set, and only while an event loop runs.
            while (!finished)
                co_await QCoro::sleepFor(5ms);
            co_return value;
        };
    }
};

// Answers without ever suspending, so the fetch is over by the time its call returns. The counter
// is optional; when given, it must outlive the fetch.
DataCache::Fetch constantFetch(QJsonValue value, int *calls = nullptr)
{
    return [value, calls]() -> QCoro::Task<QJsonValue> {
        if (calls)
            ++*calls;
        co_return value;
    };
}

// Like constantFetch it never suspends, but it ends with an exception held in the task, which
// surfaces when the task is awaited.
DataCache::Fetch failingFetch(int *calls = nullptr)
{
    return [calls]() -> QCoro::Task<QJsonValue> {
        if (calls)
            ++*calls;
        throw std::runtime_error("backend down");
        // Never reached, yet needed: the co_return is what makes this lambda a coroutine. Without
        // it the exception would leave the call itself instead of being stored in the returned
        // task.
        co_return QJsonValue();
    };
}

// A background refresh may still be running after getOrFetch has answered. This turns the event
// loop until the pending count is 0, so stored values should be compared after it, not before.
void waitForIdleFetches() { QTRY_COMPARE(DataCache::pendingFetchCountForTesting(), 0); }

// Returns the raw JSON text, so a stored string still has its quotes: the value new reads back as
// "new" with them. A missing entry gives an empty string, which is why checks for removal use
// Preferences::contains instead.
QString storedText(const QString &key)
{
    return Preferences::getString(key + QStringLiteral("_data")).value_or(QString());
}

class FailingOrchestrator : public WidgetOrchestrator {
protected:
    QCoro::Task<void> openCache() override
    {
        // The pause keeps the attempt running after initialize() has returned its task. That
        // leaves room for a waiter or a second initialize() call to join before the failure.
        co_await QCoro::sleepFor(20ms);
        throw std::runtime_error("widget cache unavailable");
    }
};

// Reads no feed: the registration test only looks at the providers and the scope.
class FeedlessOrchestrator : public WidgetOrchestrator {
protected:
    void fetchInBackground(bool full) override { Q_UNUSED(full); }
};

} // namespace

// Qt Test runs each private slot as a case, once per row when a slot of the same name ending in
// _data exists. initTestCase runs once at the start, init before each case and each row.
class StartupTest : public QObject {
    Q_OBJECT
private:
    // The fake time in seconds. Cases move it forward and nothing sets it back, so a case compares
    // against m_now or a copy it took, not against a fixed number.
    qint64 m_now = 1'700'000'000;

private Q_SLOTS:
    void initTestCase()
    {
        test::useTestPaths();
        // The cache stamps and ages its entries with this clock, so a case passes a lifetime by
        // adding to m_now instead of sleeping. The lambda refers to this object, which lives for
        // the whole run.
        DataCache::setClockForTesting([this] { return m_now; });
    }
    // Cases share keys such as "profile", and some expect a preference to be absent, so each one
    // depends on starting from cleared files.
    void init() { test::clearTestFiles(); }

    // ---- JSON cache ----------------------------------------------------------------

    void cacheLifetimeBoundary_data()
    {
        // The lifetime is an exclusive bound: with 300 s, an entry aged 299 s is answered from the
        // cache and one aged exactly 300 s is not.
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("answeredFromCache");
        QTest::newRow("299 s: fresh") << qint64(299) << true;
        QTest::newRow("300 s: stale") << qint64(300) << false;
    }
    void cacheLifetimeBoundary()
    {
        QFETCH(qint64, age);
        QFETCH(bool, answeredFromCache);
        const QString key = QStringLiteral("team_members_raw");
        // Stores "old" stamped with the current m_now; the next line makes that entry exactly age
        // seconds old.
        QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QStringLiteral("old")), 300));
        m_now += age;

        ManualFetch network;
        network.value = QStringLiteral("new");
        // The task is kept instead of awaited, because the checks below need the moment at which
        // the network has not answered yet.
        auto task = DataCache::getOrFetch(key, network.fetch(), 300);
        QCOMPARE(network.calls, 1); // a background refresh starts from a fresh entry too
        if (answeredFromCache) {
            // Ready although the fetch is still held back, which shows that the answer came from
            // the stored entry.
            QVERIFY(task.isReady());
            QCOMPARE(QCoro::waitFor(std::move(task)), QJsonValue(QStringLiteral("old")));
        } else {
            QVERIFY(!task.isReady()); // the caller waits for the network
        }
        // Needed in both rows: the stale caller is waiting for it, and in the fresh row the
        // background refresh would otherwise keep polling an object that is about to go out of
        // scope.
        network.finished = true;
        // In the fresh row the task was already moved from and awaited above, so it must not be
        // awaited a second time.
        if (!answeredFromCache)
            QCOMPARE(QCoro::waitFor(std::move(task)), QJsonValue(QStringLiteral("new")));
        waitForIdleFetches();
        // Both rows end in the same stored state; they differ in whether the caller had to wait
        // for it.
        QCOMPARE(storedText(key), QStringLiteral("\"new\""));
        QCOMPARE(Preferences::getInt(key + QStringLiteral("_data_time")), std::optional<qint64>(m_now));
    }

    // The entry is 10 s old with a lifetime of 7200 s, so it would be answered from the cache. The
    // last argument, true, makes the caller wait for the fetch and receive 2 instead of 1.
    void cacheForceRefreshWaitsAndRewrites()
    {
        const QString key = QStringLiteral("profile");
        QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QJsonObject{{QStringLiteral("v"), 1}}), 7200));
        m_now += 10;
        int calls = 0;
        const QJsonValue got = QCoro::waitFor(
            DataCache::getOrFetch(key, constantFetch(QJsonObject{{QStringLiteral("v"), 2}}, &calls), 7200, true));
        // One call in total: the forced fetch is not followed by a background refresh of the same
        // key.
        QCOMPARE(calls, 1);
        QCOMPARE(got.toObject().value(QStringLiteral("v")).toInt(), 2);
        QCOMPARE(storedText(key), QStringLiteral("{\"v\":2}"));
        QCOMPARE(Preferences::getInt(key + QStringLiteral("_data_time")), std::optional<qint64>(m_now));
    }

    void cacheFailuresKeepTheEntry()
    {
        const QString key = QStringLiteral("user_prompts");
        QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QJsonArray{1, 2}), 7200));
        // Kept because the clock moves on by 5 s; a refresh that touched the entry would leave the
        // later time behind.
        const qint64 storedAt = m_now;
        m_now += 5;

        // Background failure: cached value answered, entry and time untouched.
        QTest::ignoreMessage(QtDebugMsg, "[DataCache] Background fetch failed: backend down");
        // The failing fetch throws without suspending, so its message can be logged before
        // getOrFetch returns. That is why it is announced first; the case also fails if the
        // message never comes.
        const QJsonValue got = QCoro::waitFor(DataCache::getOrFetch(key, failingFetch(), 7200));
        QCOMPARE(got, QJsonValue(QJsonArray{1, 2}));
        waitForIdleFetches();
        QCOMPARE(storedText(key), QStringLiteral("[1,2]"));
        QCOMPARE(Preferences::getInt(key + QStringLiteral("_data_time")), std::optional<qint64>(storedAt));

        // Foreground failure reaches the caller; the old entry stays.
        QCOMPARE(failureText(DataCache::getOrFetch(key, failingFetch(), 7200, true)), QStringLiteral("backend down"));
        QCOMPARE(storedText(key), QStringLiteral("[1,2]"));
    }

    // An unchanged answer writes nothing back, maps and lists included.
    void cacheBackgroundEqualityRules_data()
    {
        // The second column tells whether the time stamp should move when the refresh brings the
        // same value again.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("same text") << QJsonValue(QStringLiteral("a")) << false;
        QTest::newRow("same number") << QJsonValue(4) << false;
        QTest::newRow("same map") << QJsonValue(QJsonObject{{QStringLiteral("k"), 1}}) << false;
        QTest::newRow("same list") << QJsonValue(QJsonArray{1}) << false;
    }
    // The stored text would look the same with or without a write, so the time stamp is the
    // evidence. An entry stored at time t and refreshed with an equal value at t + 1 must still
    // carry t.
    void cacheBackgroundEqualityRules()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, rewritten);
        const QString key = QStringLiteral("updates_feed");
        QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(value), 300));
        const qint64 storedAt = m_now;
        m_now += 1;
        QCOMPARE(QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(value), 300)), value);
        // The refresh has to be over first; otherwise an unchanged time could just mean that it
        // had not got that far.
        waitForIdleFetches();
        QCOMPARE(Preferences::getInt(key + QStringLiteral("_data_time")),
                 std::optional<qint64>(rewritten ? m_now : storedAt));
    }

    // Entries survive a restart of the process: JSON text with commas, quotes and non-ASCII.
    void cacheEntriesReadBackFromDisk()
    {
        const QJsonValue value =
            QJsonObject{{QStringLiteral("a"), QJsonArray{1, 2}}, {QStringLiteral("b"), QStringLiteral("x, \"y\" é")}};
        QCoro::waitFor(DataCache::getOrFetch(QStringLiteral("profile"), constantFetch(value), 300));
        Preferences::resetForTesting(); // sync and reopen the file
        // The fetch offers 1, not the stored object, so getting the object back shows that it was
        // read from the reopened file.
        QCOMPARE(QCoro::waitFor(DataCache::getOrFetch(QStringLiteral("profile"), constantFetch(1), 300)), value);
        // The background refresh brings 1, which differs from the entry; waiting here keeps its
        // write from landing in the next case.
        waitForIdleFetches();
    }

    void cacheCorruptEntryFailsTheCall()
    {
        // Written directly, past the cache, because getOrFetch stores valid JSON. The current time
        // makes the entry fresh, so the cache tries to decode it.
        Preferences::setValue(QStringLiteral("broken_data"), QStringLiteral("{not json"));
        Preferences::setValue(QStringLiteral("broken_data_time"), m_now);
        // The call fails with DataCacheError although the fetch could have supplied a value: a
        // text that does not decode is reported, not treated as a missing entry.
        const auto failure =
            failureText<DataCacheError>(DataCache::getOrFetch(QStringLiteral("broken"), constantFetch(1), 300));
        QVERIFY(failure && failure->contains(QStringLiteral("does not decode")));
    }

    // A fetch that began before a clear touching its key never writes its value back.
    void cacheClearDuringFetch_data()
    {
        // Three kinds of clear, each with a waiting caller and with a background refresh, make six
        // rows.
        QTest::addColumn<int>("clearKind"); // 0 clear, 1 clearByPrefix, 2 clearAll
        QTest::addColumn<bool>("background");
        for (int kind = 0; kind < 3; ++kind) {
            const char *names[] = {"clear", "clearByPrefix", "clearAll"};
            QTest::addRow("%s, foreground", names[kind]) << kind << false;
            QTest::addRow("%s, background", names[kind]) << kind << true;
        }
    }
    void cacheClearDuringFetch()
    {
        QFETCH(int, clearKind);
        QFETCH(bool, background);
        const QString key = QStringLiteral("all_user_tasks::open");
        // An entry of age 0 turns the next call into a background refresh. Without it the key has
        // no entry, and the same call waits for the network.
        if (background)
            QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QJsonArray{1}), 300));

        ManualFetch network;
        network.value = QJsonArray{2};
        auto task = DataCache::getOrFetch(key, network.fetch(), 300);
        // The fetch must be running before the clear; a fetch begun after it is allowed to store,
        // and the case would then check nothing.
        QCOMPARE(network.calls, 1);
        switch (clearKind) {
        case 0: DataCache::clear(key); break;
        case 1: DataCache::clearByPrefix(QStringLiteral("all_user_tasks::")); break;
        default: DataCache::clearAll(); break;
        }
        // Released only after the clear, so the value arrives for a key whose entry was cleared in
        // the meantime.
        network.finished = true;
        const QJsonValue answered = QCoro::waitFor(std::move(task));
        // The clear does not take the answer from the caller: the background row gets the [1] it
        // was served before the clear, the foreground row the [2] from the network. What is
        // dropped is the write.
        QCOMPARE(answered, background ? QJsonValue(QJsonArray{1}) : QJsonValue(QJsonArray{2}));
        waitForIdleFetches();
        // Value and time are checked separately, since an entry is two preferences and both have
        // to be gone.
        QVERIFY(!Preferences::contains(key + QStringLiteral("_data")));
        QVERIFY(!Preferences::contains(key + QStringLiteral("_data_time")));

        // A fetch that starts after the clear stores as usual.
        QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QJsonArray{3}), 300));
        QCOMPARE(storedText(key), QStringLiteral("[3]"));
    }

    // A refresh begun before a newer value was stored never writes its older value over it;
    // one begun after does.
    void cacheOlderFetchNeverOverwritesANewerValue()
    {
        const QString key = QStringLiteral("all_user_tasks::older");
        QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QJsonArray{1}), 300));
        m_now += 1;
        ManualFetch slow;
        slow.value = QJsonArray{2};
        auto behind = DataCache::getOrFetch(key, slow.fetch(), 300); // fresh: refreshes behind
        // This forced fetch starts later than the slow one but ends first, so [3] is stored while
        // [2] is still on its way.
        QCOMPARE(QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(QJsonArray{3}), 300, true)),
                 QJsonValue(QJsonArray{3}));
        // [2] differs from the stored [3], so the rule about unchanged answers would not hold it
        // back. It is dropped because its fetch began before [3] was stored.
        slow.finished = true;
        // The earlier caller still gets [1], the value that was cached when it asked.
        QCOMPARE(QCoro::waitFor(std::move(behind)), QJsonValue(QJsonArray{1}));
        waitForIdleFetches();
        QCOMPARE(storedText(key), QStringLiteral("[3]"));

        // The counterpart: this fetch begins after [3] was stored, so its [4] replaces it.
        ManualFetch later;
        later.value = QJsonArray{4};
        auto next = DataCache::getOrFetch(key, later.fetch(), 300);
        later.finished = true;
        QCoro::waitFor(std::move(next));
        waitForIdleFetches();
        QCOMPARE(storedText(key), QStringLiteral("[4]"));
    }

    // Guards against dropping too much: neither clear matches the key of the running fetch, so its
    // 7 must be both answered and stored.
    void cacheClearOfAnotherKeyDoesNotStopAFetch()
    {
        ManualFetch network;
        network.value = 7;
        auto task = DataCache::getOrFetch(QStringLiteral("team_tasks_a"), network.fetch(), 300);
        DataCache::clear(QStringLiteral("profile"));
        DataCache::clearByPrefix(QStringLiteral("other_"));
        network.finished = true;
        QCOMPARE(QCoro::waitFor(std::move(task)), QJsonValue(7));
        QCOMPARE(storedText(QStringLiteral("team_tasks_a")), QStringLiteral("7"));
    }

    void cacheClearByPrefix()
    {
        for (const QString &key :
             {QStringLiteral("team_tasks_1"), QStringLiteral("team_tasks_2"), QStringLiteral("team_members_raw")})
            QCoro::waitFor(DataCache::getOrFetch(key, constantFetch(1), 300));
        // Shares the prefix but lacks the "_data" and "_data_time" endings, so clearing by prefix
        // must leave it alone.
        Preferences::setValue(QStringLiteral("team_tasks_note"), QStringLiteral("not a cache entry"));

        // Counts entries here, not preferences: two keys are cleared, which removes four stored
        // values.
        QTest::ignoreMessage(QtDebugMsg, "[DataCache] Cleared 2 entries with prefix \"team_tasks_\"");
        DataCache::clearByPrefix(QStringLiteral("team_tasks_"));
        for (const QString &gone : {QStringLiteral("team_tasks_1_data"), QStringLiteral("team_tasks_1_data_time"),
                                    QStringLiteral("team_tasks_2_data"), QStringLiteral("team_tasks_2_data_time")})
            QVERIFY2(!Preferences::contains(gone), qPrintable(gone));
        // "team_members_raw" begins with "team_" but not with the whole prefix "team_tasks_", so
        // both of its halves stay.
        QVERIFY(Preferences::contains(QStringLiteral("team_members_raw_data")));
        QVERIFY(Preferences::contains(QStringLiteral("team_members_raw_data_time")));
        QVERIFY(Preferences::contains(QStringLiteral("team_tasks_note")));
    }

    void cacheClearAllKeepsUserData()
    {
        QCoro::waitFor(DataCache::getOrFetch(QStringLiteral("profile"), constantFetch(1), 300));
        QCoro::waitFor(DataCache::getOrFetch(QStringLiteral("all_user_tasks::x"), constantFetch(2), 300));
        // This key ends in "_data" just as a cached value does, but it has no "_data_time" beside
        // it. Deleting by that ending alone would lose it.
        Preferences::setValue(QStringLiteral("user_data"), QStringLiteral("{\"id\":\"u1\"}"));
        Preferences::setValue(QStringLiteral("theme_mode"), QStringLiteral("dark"));

        // The number here is of stored preferences: two entries with a value and a time each give
        // 4, unlike the count logged by clearByPrefix.
        QTest::ignoreMessage(QtDebugMsg, "[DataCache] Cleared 4 cache entries");
        DataCache::clearAll();
        QCOMPARE(Preferences::keys().size(), 2);
        QCOMPARE(Preferences::getString(QStringLiteral("user_data")),
                 std::optional<QString>(QStringLiteral("{\"id\":\"u1\"}")));
        QCOMPARE(Preferences::getString(QStringLiteral("theme_mode")), std::optional<QString>(QStringLiteral("dark")));
    }

    // ---- Paging envelope ---------------------------------------------------------------

    void pagingEnvelope_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<bool>("hasPrevious");

        const QJsonArray three{1, 2, 3};
        // A total of 45 at 20 per page needs three pages, the last with 5 items. Page 2 of 3
        // therefore has a page on either side.
        QTest::newRow("flat keys under data")
            << QJsonValue(QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("items"), three},
                                                                           {QStringLiteral("total"), 45},
                                                                           {QStringLiteral("page"), 2},
                                                                           {QStringLiteral("limit"), 20}}}})
            << 3 << 2 << 20 << 45 << 3 << true << true;
        // A top-level list is not taken as the items: the result has no items, and its limit is 0,
        // not the default of 20.
        QTest::newRow("bare list") << QJsonValue(QJsonArray{1, 2}) << 0 << 1 << 0 << 0 << 0 << false << false;
        // With nothing but items, page is 1, limit is 20 and total is the number of items, 3,
        // which fits on one page.
        QTest::newRow("flat keys, defaults")
            << QJsonValue(QJsonObject{{QStringLiteral("items"), three}}) << 3 << 1 << 20 << 3 << 1 << false << false;
        // No page count can be worked out from a limit of 0: totalPages is 0, and hasNext comes
        // out true for page 1.
        QTest::newRow("flat limit 0: no pages")
            << QJsonValue(QJsonObject{{QStringLiteral("items"), three}, {QStringLiteral("limit"), 0}}) << 3 << 1 << 0
            << 3 << 0 << true << false;
        // Page 1 of 1 would give false; a hasNext sent by the server wins over the derived one.
        QTest::newRow("flat hasNext given")
            << QJsonValue(QJsonObject{{QStringLiteral("items"), three}, {QStringLiteral("hasNext"), true}}) << 3 << 1
            << 20 << 3 << 1 << true << false;
        // A nested pagination object is read differently from flat keys. The text "25" is accepted
        // as a number, hasMore supplies hasNext, and the missing total stays 0 instead of becoming
        // the item count 3. hasPrevious is taken as sent, even on page 3.
        QTest::newRow("nested pagination, text limit")
            << QJsonValue(QJsonObject{
                   {QStringLiteral("items"), three},
                   {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("limit"), QStringLiteral("25")},
                                                              {QStringLiteral("page"), 3},
                                                              {QStringLiteral("hasMore"), false},
                                                              {QStringLiteral("hasPrevious"), false}}}})
            << 3 << 3 << 25 << 0 << 0 << false << false;
        // An empty pagination object still selects the nested reading, so the missing limit is 0
        // and not the flat default of 20.
        QTest::newRow("nested pagination, limit absent")
            << QJsonValue(QJsonObject{{QStringLiteral("items"), three}, {QStringLiteral("pagination"), QJsonObject()}})
            << 3 << 1 << 0 << 0 << 0 << false << false;
        // With no items the total is 0, yet totalPages is 1: an empty result counts as one page.
        QTest::newRow("no items, no pagination")
            << QJsonValue(QJsonObject{{QStringLiteral("other"), 1}}) << 0 << 1 << 20 << 0 << 1 << false << false;
    }
    void pagingEnvelope()
    {
        QFETCH(QJsonValue, body);
        // extractData steps into the object under "data" when there is one; bodies without that
        // wrapper go through the same call and keep their own keys.
        const auto page = PaginatedResponse<int>::fromJson(PaginatedResponse<int>::extractData(body),
                                                           [](const QJsonValue &v) { return v.toInt(); });
        QTEST(int(page.items.size()), "items");
        QTEST(page.pagination.page, "page");
        QTEST(page.pagination.limit, "limit");
        QTEST(page.pagination.total, "total");
        QTEST(page.pagination.totalPages, "totalPages");
        QTEST(page.pagination.hasNext, "hasNext");
        QTEST(page.pagination.hasPrevious, "hasPrevious");
    }

    void pagingRecords()
    {
        const auto page = PaginatedResponse<int>::fromJson(
            QJsonObject{{QStringLiteral("items"), QJsonArray{5, 6}},
                        {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("m"), 1}}}},
            [](const QJsonValue &v) { return v.toInt(); });
        QCOMPARE(page.items, (QList<int>{5, 6}));
        QVERIFY(page.isNotEmpty());
        QCOMPARE(page.metadata->value(QStringLiteral("m")).toInt(), 1);
        QCOMPARE(
            page.toString(),
            QStringLiteral(
                "PaginatedResponse<int>(items: 2, pagination: PaginationMeta(page: 1/1, items: 2, hasNext: false))"));

        const PaginationMeta meta = page.pagination;
        // Writing and reading back must give an equal record, so toJson has to use the same keys
        // and types that fromJson expects.
        QCOMPARE(PaginationMeta::fromJson(meta.toJson()), meta);
        QVERIFY(meta.toJson().contains(QStringLiteral("hasNext")));

        const PaginationParams params{2, 25};
        QCOMPARE(params.toQueryParams(), (QMap<QString, QString>{{QStringLiteral("page"), QStringLiteral("2")},
                                                                 {QStringLiteral("limit"), QStringLiteral("25")}}));
        QCOMPARE(params.toString(), QStringLiteral("PaginationParams(page: 2, limit: 25)"));
        QVERIFY(params == (PaginationParams{2, 25}));
        QVERIFY(!(params == (PaginationParams{2, 20})));

        // Reading the record on its own is strict: this text page throws, whereas the response
        // reader above accepts a nested limit given as text.
        QVERIFY_THROWS_EXCEPTION(JsonRecordError,
                                 PaginationMeta::fromJson(QJsonObject{{QStringLiteral("page"), QStringLiteral("2")}}));
    }

    void exceptionTexts()
    {
        QCOMPARE(BrandMismatchException(QStringLiteral("Wrong app"), QStringLiteral("velsaron")).toString(),
                 QStringLiteral("BrandMismatchException: Wrong app (correct brand: velsaron)"));
        QCOMPARE(QString::fromUtf8(AccountNotProvisionedException(QStringLiteral("no account")).what()),
                 QStringLiteral("AccountNotProvisionedException: no account"));
    }

    // ---- Wire enums -----------------------------------------------------------------------

    void wireEnums_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::function<QString(const QString &)>>("roundTrip");
        // An empty expectation stands for a text that no value of the enum has, because a failed
        // lookup gives a null QString and that compares equal to an empty one.
        QTest::addColumn<QString>("expected"); // empty: unknown

        // The argument matters only for its type, taken with decltype. The result hides that type
        // behind std::function, so one column can hold the round trip of several enums.
        const auto via = [](auto tag) {
            using E = decltype(tag);
            return std::function<QString(const QString &)>([](const QString &t) {
                const std::optional<E> v = fromWire<E>(t);
                return v ? toWire(*v) : QString();
            });
        };
        QTest::newRow("Status ACTIVE") << QStringLiteral("ACTIVE") << via(Status{}) << QStringLiteral("ACTIVE");
        QTest::newRow("Status FAILED") << QStringLiteral("FAILED") << via(Status{}) << QStringLiteral("FAILED");
        // Matching is by exact case here; the padded ContentType row below shows that spaces are
        // not trimmed either.
        QTest::newRow("Status lower case") << QStringLiteral("active") << via(Status{}) << QString();
        QTest::newRow("Source NEW_LINKEDIN_POST")
            << QStringLiteral("NEW_LINKEDIN_POST") << via(ConversationSource{}) << QStringLiteral("NEW_LINKEDIN_POST");
        QTest::newRow("Source OTHERS") << QStringLiteral("OTHERS") << via(ConversationSource{})
                                       << QStringLiteral("OTHERS");
        QTest::newRow("Source unknown") << QStringLiteral("NEW_FAX") << via(ConversationSource{}) << QString();
        QTest::newRow("Direction OUTBOUND")
            << QStringLiteral("OUTBOUND") << via(MessageDirection{}) << QStringLiteral("OUTBOUND");
        QTest::newRow("MessageType LOCATION")
            << QStringLiteral("LOCATION") << via(MessageType{}) << QStringLiteral("LOCATION");
        QTest::newRow("MessageType text (lower case)") << QStringLiteral("text") << via(MessageType{}) << QString();
        QTest::newRow("MessageType empty") << QString() << via(MessageType{}) << QString();
        QTest::newRow("ContentType LINK") << QStringLiteral("LINK") << via(ContentType{}) << QStringLiteral("LINK");
        QTest::newRow("ContentType padded") << QStringLiteral(" LINK") << via(ContentType{}) << QString();
        QTest::newRow("Processing FEEDBACK_REVERTED")
            << QStringLiteral("FEEDBACK_REVERTED") << via(ContentProcessingStatus{})
            << QStringLiteral("FEEDBACK_REVERTED");
        QTest::newRow("Processing PROCESSING_FAILED")
            << QStringLiteral("PROCESSING_FAILED") << via(ContentProcessingStatus{})
            << QStringLiteral("PROCESSING_FAILED");
    }
    void wireEnums()
    {
        QFETCH(QString, text);
        QFETCH(std::function<QString(const QString &)>, roundTrip);
        QTEST(roundTrip(text), "expected");
    }

    void wireEnumTables()
    {
        // Every value has its own wire text, in the listed order.
        QCOMPARE(wireValues<Status>().size(), 11);
        QCOMPARE(wireValues<ConversationSource>().size(), 12);
        QCOMPARE(wireValues<ContentProcessingStatus>().size(), 10);
        QCOMPARE(toWire(ConversationSource::newYoutubeVideo), QStringLiteral("NEW_YOUTUBE_VIDEO"));
        // A JSON number or null gives no value instead of an exception, so a caller can supply its
        // own fallback, as fromWireOr does with ContentType::other.
        QCOMPARE(fromWire<Status>(QJsonValue(3)), std::nullopt);
        QCOMPARE(fromWire<Status>(QJsonValue()), std::nullopt);
        QCOMPARE(fromWire<Status>(QJsonValue(QStringLiteral("DRAFT"))), std::optional<Status>(Status::draft));
        QCOMPARE(fromWireOr(QStringLiteral("??"), ContentType::other), ContentType::other);
        // If two values shared a wire text, one of them could not come back as itself, so this
        // also shows that the texts are distinct.
        for (Status s : wireValues<Status>())
            QCOMPARE(fromWire<Status>(toWire(s)), std::optional<Status>(s));
    }

    // ---- User ---------------------------------------------------------------------------------

    void userRoundTrip()
    {
        const QJsonObject wire{{QStringLiteral("id"), QStringLiteral("u1")},
                               {QStringLiteral("email"), QStringLiteral("a@b.c")},
                               {QStringLiteral("name"), QStringLiteral("Ana")},
                               {QStringLiteral("emailVerified"), true},
                               {QStringLiteral("phoneVerified"), QStringLiteral("yes")}, // wrong type: absent
                               {QStringLiteral("onboardingStatus"), QStringLiteral("PENDING")},
                               {QStringLiteral("createdAt"), QStringLiteral("2024-05-01T10:20:30.123Z")}};
        const User user = User::fromJson(wire);
        QCOMPARE(user.name, std::optional<QString>(QStringLiteral("Ana")));
        // An optional field of the wrong type is dropped and the rest of the record is kept; the
        // required id and email are stricter, as the next case shows.
        QCOMPARE(user.phoneVerified, std::nullopt);
        QCOMPARE(user.createdAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 123), Qt::UTC));

        const QJsonObject json = user.toJson();
        // The input had 7 keys, but toJson writes all 12: fields without a value appear as null
        // instead of being left out.
        QCOMPARE(json.size(), 12);
        QVERIFY(json.value(QStringLiteral("phone")).isNull());
        QVERIFY(json.value(QStringLiteral("updatedAt")).isNull());
        const User back = User::fromJson(json);
        QVERIFY(back == user);
        // Compares the instant itself, down to the 123 ms, whatever time zone each side is
        // expressed in.
        QCOMPARE(back.createdAt->toMSecsSinceEpoch(), user.createdAt->toMSecsSinceEpoch());
    }

    void userRequiredFields_data()
    {
        // Missing, of another type and null are the three ways a required text can be unusable,
        // and each must make the whole record fail.
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("no id") << QJsonObject{{QStringLiteral("email"), QStringLiteral("a@b.c")}};
        QTest::newRow("numeric id") << QJsonObject{{QStringLiteral("id"), 5},
                                                   {QStringLiteral("email"), QStringLiteral("a@b.c")}};
        QTest::newRow("null email") << QJsonObject{{QStringLiteral("id"), QStringLiteral("u")},
                                                   {QStringLiteral("email"), QJsonValue()}};
    }
    void userRequiredFields()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, User::fromJson(json));
    }

    // ---- Service locator and modules ---------------------------------------------------------

    void locatorBeforeModules()
    {
        // The locator and AppModules both keep state for the whole process, so both are reset; an
        // orchestrator left by another case would prevent the error expected here.
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        try {
            ServiceLocator::instance().widgetOrchestrator();
            QFAIL("expected an exception");
        } catch (const ServiceLocatorError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
        }
        // Needs no modules: the locator hands out the process-wide instance even right after a
        // reset.
        QCOMPARE(&ServiceLocator::instance().connectivityService(), &ConnectivityService::instance());
    }

    // A failed AppModules::initialize gives the waiters an error instead of leaving them
    // polling forever; a later call tries again and gets the orchestrator.
    void orchestratorAsyncAfterFailure()
    {
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        // Replaces the orchestrator that AppModules would make, so the coming attempt fails once
        // its 20 ms pause is over.
        AppModules::setOrchestratorFactoryForTesting([] { return new FailingOrchestrator(); });

        // Asked for before the attempt starts, so this waiter has to be told of a failure in a
        // call it did not make itself.
        auto waiter = ServiceLocator::instance().widgetOrchestratorAsync();
        QVERIFY(!waiter.isReady());
        QCOMPARE(failureText(AppModules::initialize()), QStringLiteral("widget cache unavailable"));
        QTRY_VERIFY_WITH_TIMEOUT(waiter.isReady(), 2000); // answered, not left polling
        QVERIFY(!AppModules::isInitialized());
        QVERIFY(!ServiceLocator::instance().hasWidgetOrchestrator());
        // The waiter gets the locator's own error type, with the text of the original failure
        // inside, while the caller of initialize() sees that failure's text alone.
        const auto failure = failureText<ServiceLocatorError>(std::move(waiter));
        QVERIFY2(failure && failure->contains(QStringLiteral("widget cache unavailable")),
                 qPrintable(failure.value_or(QString())));

        // Goes back to the regular factory. The next request makes a new attempt by itself; this
        // case does not call initialize() again.
        AppModules::setOrchestratorFactoryForTesting(nullptr);
        WidgetOrchestrator *orchestrator = QCoro::waitFor(ServiceLocator::instance().widgetOrchestratorAsync());
        QVERIFY(orchestrator);
        QCOMPARE(&ServiceLocator::instance().widgetOrchestrator(), orchestrator);
        QVERIFY(AppModules::isInitialized());
        QCOMPARE(orchestrator->providers().size(), 43);
    }

    // Waiters sleep until the services' signal: one pass of the event loop after the
    // orchestrator is stored, or its making failed, every waiter has its answer.
    void orchestratorWaitersWakeOnTheSignal_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("stored") << false;
        QTest::newRow("failed") << true;
    }
    void orchestratorWaitersWakeOnTheSignal()
    {
        QFETCH(bool, fails);
        AppModules::resetForTesting(); // no failed attempt: the waiters wait instead of retrying
        // A local object instead of the locator's, so the case drives the stored and failed
        // outcomes by hand without running AppModules::initialize.
        CoreServices services;
        FeedlessOrchestrator orchestrator;
        auto first = services.widgetOrchestratorAsync();
        auto second = services.widgetOrchestratorAsync();
        // Gives the waiters a turn of the event loop first, to show that they stay pending until
        // one of the two outcomes is reported.
        QCoreApplication::processEvents();
        QVERIFY(!first.isReady());
        QVERIFY(!second.isReady());

        if (fails)
            services.reportWidgetOrchestratorFailure(QStringLiteral("widget cache unavailable"));
        else
            services.setWidgetOrchestrator(&orchestrator);
        QCoreApplication::processEvents(); // delivers the signal; no timer has to fire
        QVERIFY(first.isReady());
        QVERIFY(second.isReady());
        // Tasks can be moved but not copied, so the list holds pointers and each task is moved out
        // when it is awaited.
        for (QCoro::Task<WidgetOrchestrator *> *waiter : {&first, &second}) {
            if (fails)
                QCOMPARE(failureText<ServiceLocatorError>(std::move(*waiter)),
                         QStringLiteral("WidgetOrchestrator initialization failed: widget cache unavailable"));
            else
                QCOMPARE(QCoro::waitFor(std::move(*waiter)), &orchestrator);
        }
    }

    // A call while an attempt runs makes no second orchestrator: it gets that attempt's outcome.
    void initializeWhileRunningSharesTheOutcome()
    {
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        int made = 0;
        // Counts how many orchestrators are made. The lambda refers to a local variable, so the
        // factory is removed at the end of the case.
        AppModules::setOrchestratorFactoryForTesting([&made] {
            ++made;
            return new FailingOrchestrator();
        });
        // Runs as far as the pause in openCache and returns while the attempt is still open; the
        // call on the next line therefore meets a running attempt.
        auto running = AppModules::initialize();
        auto joining = AppModules::initialize();
        QCOMPARE(failureText(std::move(joining)), QStringLiteral("widget cache unavailable"));
        QCOMPARE(failureText(std::move(running)), QStringLiteral("widget cache unavailable"));
        QCOMPARE(made, 1);
        // One attempt failed, though two callers were told: failures are counted per attempt, not
        // per caller.
        QCOMPARE(AppModules::failureCount(), quint64(1));
        AppModules::setOrchestratorFactoryForTesting(nullptr);
    }

    // A signed-out start stores the orchestrator without opening its cache: the first request
    // for cards opens it, and a failing cache fails that request, not the start.
    void modulesWithTheCacheOnFirstUse()
    {
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        AppModules::setOrchestratorFactoryForTesting([] { return new FailingOrchestrator(); });
        CoreServices &services = ServiceLocator::instance().services();
        // The second argument, true, postpones opening the widget cache. With the failing
        // orchestrator this call would otherwise end in an exception.
        QCoro::waitFor(AppModules::initialize(services, true));
        QVERIFY(AppModules::isInitialized());
        WidgetOrchestrator &failing = ServiceLocator::instance().widgetOrchestrator();
        // Two separate states: the modules count as initialized once the orchestrator is stored,
        // the orchestrator itself only after its cache has been opened.
        QVERIFY(!failing.isInitialized());
        QCOMPARE(failing.providers().size(), 43);
        // The request opens the cache before it can answer, so the failure of openCache reaches
        // this caller.
        QCOMPARE(failureText(failing.getAllWidgets({.skipBackgroundFetch = true})),
                 QStringLiteral("widget cache unavailable"));

        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        // This orchestrator keeps the regular openCache and replaces only the background fetch, so
        // the default options below do not start a feed request.
        AppModules::setOrchestratorFactoryForTesting([] { return new FeedlessOrchestrator(); });
        QCoro::waitFor(AppModules::initialize(services, true));
        WidgetOrchestrator &orchestrator = ServiceLocator::instance().widgetOrchestrator();
        QVERIFY(!orchestrator.isInitialized());
        QTest::ignoreMessage(QtDebugMsg, "[WidgetCacheService] ✅ Initialized with 0 cached modules");
        QCoro::waitFor(orchestrator.getAllWidgets());
        QVERIFY(orchestrator.isInitialized());
        AppModules::setOrchestratorFactoryForTesting(nullptr);
    }

    void modulesRegisterFortyThreeOnce()
    {
        ServiceLocator::instance().resetForTesting();
        AppModules::resetForTesting();
        auto early = ServiceLocator::instance().widgetOrchestratorAsync(); // before the modules exist

        QTest::ignoreMessage(QtDebugMsg, "[AppModules] ✅ Registered 43 widget providers");
        QCoro::waitFor(AppModules::initialize());
        WidgetOrchestrator *orchestrator = QCoro::waitFor(std::move(early));
        QCOMPARE(orchestrator, &ServiceLocator::instance().widgetOrchestrator());

        const auto &providers = orchestrator->providers();
        QCOMPARE(providers.size(), 43);
        // The size of the list alone would not reveal a module registered twice; 43 distinct ids
        // do.
        QSet<QString> ids;
        for (int i = 0; i < providers.size(); ++i) {
            ids.insert(providers[i]->moduleId());
            // Providers are kept by falling priority, and equal neighbours are allowed.
            if (i > 0)
                QVERIFY(providers[i - 1]->priority() >= providers[i]->priority());
        }
        QCOMPARE(ids.size(), 43);
        QVERIFY(ids.contains(QStringLiteral("mandate_executions")));
        QVERIFY(ids.contains(QStringLiteral("retail_attendance")));

        // Priority classes of the generic lists: only "news_watch" and "retail_attendance" are medium.
        for (const auto &p : providers) {
            // The list mixes several provider types; the cast picks out the generic ones, whose
            // class is checked, and the others are passed over.
            if (auto *generic = dynamic_cast<GenericListWidgetProvider *>(p.get())) {
                const bool medium = generic->moduleId() == QLatin1String("news_watch") ||
                                    generic->moduleId() == QLatin1String("retail_attendance");
                QCOMPARE(generic->priorityClass(), medium ? WidgetPriorityClass::medium : WidgetPriorityClass::high);
            }
        }

        // A second call after success is a no-op: the same orchestrator stays, and its providers
        // are not registered again.
        QTest::ignoreMessage(QtDebugMsg, "[AppModules] Already initialized, skipping");
        QCoro::waitFor(AppModules::initialize());
        QCOMPARE(&ServiceLocator::instance().widgetOrchestrator(), orchestrator);
        QCOMPARE(orchestrator->providers().size(), 43);

        // A team switch must not replace the orchestrator, so references already held to it remain
        // good.
        QTest::ignoreMessage(QtDebugMsg, "[ServiceLocator] Reset for team switch");
        ServiceLocator::instance().resetForTeamSwitch();
        QCOMPARE(&ServiceLocator::instance().widgetOrchestrator(), orchestrator);
    }

    void orchestratorRegistrationAndScope()
    {
        FeedlessOrchestrator orchestrator;
        const auto provider = [](QString id, int priority) {
            return std::make_shared<GenericListWidgetProvider>(GenericListWidgetProvider::Config{
                std::move(id), priority, QStringLiteral("t"), QStringLiteral("file-text"), QStringLiteral("items")});
        };
        // Registered with priorities 3, 16 and 20 under the ids a, b and a. Had the third replaced
        // the first, a would lead with 20; b leading with 16 shows both the ordering and that the
        // first registration wins.
        orchestrator.registerProvider(provider(QStringLiteral("a"), 3));
        orchestrator.registerProvider(provider(QStringLiteral("b"), 16));
        orchestrator.registerProvider(provider(QStringLiteral("a"), 20)); // same module: ignored
        QCOMPARE(orchestrator.providers().size(), 2);
        QCOMPARE(orchestrator.providers().first()->moduleId(), QStringLiteral("b"));

        // The spy is attached before the first change, since it records only signals sent after it
        // exists.
        QSignalSpy changed(&orchestrator, &WidgetOrchestrator::changed);
        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] Scope change: null → s1");
        QCoro::waitFor(orchestrator.setScope(QStringLiteral("s1")));
        QCoro::waitFor(orchestrator.setScope(QStringLiteral("s1"))); // equal: nothing
        // The listeners hear of it after the next frame.
        QTRY_COMPARE(changed.count(), 1);
        // Two calls with the same scope raise the generation once, from 0 to 1.
        QCOMPARE(orchestrator.generation(), quint64(1));

        // Opens the cache so that the reset below has an initialized state to undo.
        QCoro::waitFor(orchestrator.initialize());
        QTest::ignoreMessage(QtDebugMsg, "[WidgetOrchestrator] Reset for team switch");
        QCoro::waitFor(orchestrator.resetForTeamSwitch());
        QVERIFY(!orchestrator.isInitialized());
        QCOMPARE(orchestrator.scope(), std::nullopt);
        // The reset drops the scope and raises the generation again, which separates work begun
        // for the earlier team from what follows.
        QCOMPARE(orchestrator.generation(), quint64(2));
        // Read at once, without waiting: by the time the reset has completed, no second notice has
        // gone out.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(orchestrator.providers().size(), 2);
    }

    // ---- Root models and small services -----------------------------------------------------

    void themeProviderPreference_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<ThemeMode>("mode");
        // An invalid QVariant means that nothing is stored. This row and the unknown text both end
        // at system, so neither case is an error.
        QTest::newRow("absent") << QVariant() << ThemeMode::system;
        QTest::newRow("light") << QVariant(QStringLiteral("light")) << ThemeMode::light;
        QTest::newRow("dark") << QVariant(QStringLiteral("dark")) << ThemeMode::dark;
        QTest::newRow("system") << QVariant(QStringLiteral("system")) << ThemeMode::system;
        QTest::newRow("unknown") << QVariant(QStringLiteral("sepia")) << ThemeMode::system;
    }
    void themeProviderPreference()
    {
        QFETCH(QVariant, stored);
        // Stored before the provider is constructed, because the mode is read from the preferences
        // at that point.
        if (stored.isValid())
            Preferences::setValue(QStringLiteral("theme_mode"), stored);
        ThemeProvider theme;
        QTEST(theme.themeMode(), "mode");
    }

    void themeProviderSetAndCycle()
    {
        ThemeProvider theme;
        QSignalSpy changed(&theme, &ThemeProvider::changed);
        // With nothing stored the provider starts at system, so this sets the current mode again.
        theme.setThemeMode(ThemeMode::system); // equal: nothing, nothing stored
        QCOMPARE(changed.count(), 0);
        QVERIFY(!Preferences::contains(QStringLiteral("theme_mode")));

        // The cycle starting from system: light, then dark, then back to system. Each step is
        // stored at once under its name.
        const QList<std::pair<ThemeMode, QString>> steps{{ThemeMode::light, QStringLiteral("light")},
                                                         {ThemeMode::dark, QStringLiteral("dark")},
                                                         {ThemeMode::system, QStringLiteral("system")}};
        for (const auto &[mode, name] : steps) {
            theme.cycle();
            QCOMPARE(theme.themeMode(), mode);
            QCOMPARE(Preferences::getString(QStringLiteral("theme_mode")), std::optional<QString>(name));
        }
        QCOMPARE(changed.count(), 3);

        theme.setThemeMode(ThemeMode::dark);
        // A second provider stands for the next start: it finds dark in the preferences, not in
        // the first object.
        ThemeProvider reopened;
        QCOMPARE(reopened.themeMode(), ThemeMode::dark);
    }

    void rootScopeIsLazyAndSmallModelsBehave()
    {
        RootScope scope;
        QCOMPARE(scope.createdCount(), 0);
        // The first access creates the model and raises the count to 1; the second below must
        // return the same object, so references stay valid.
        DashboardConfigViewModel &dashboard = scope.dashboardConfig();
        QCOMPARE(scope.createdCount(), 1);
        QCOMPARE(&scope.dashboardConfig(), &dashboard);
        QSignalSpy changed(&dashboard, &DashboardConfigViewModel::changed);
        // A reset notifies its listeners even when there was nothing loaded to drop.
        dashboard.reset();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!dashboard.isLoaded());
        QVERIFY(dashboard.customizations().isEmpty());

        QCOMPARE(scope.zoom().zoom(), 1.0);
        // Stored after the scope's own zoom was checked, so the default of 1.0 is seen first and a
        // newly made provider then picks up 1.25.
        Preferences::setValue(QStringLiteral("desktop_zoom_v1"), 1.25);
        QCOMPARE(ZoomProvider().zoom(), 1.25);
    }

    void connectivityResults()
    {
        // An empty list counts as disconnected, the same as an explicit "none".
        QVERIFY(ConnectivityService::isDisconnectedFor({}));
        QVERIFY(ConnectivityService::isDisconnectedFor({QStringLiteral("none")}));
        QVERIFY(!ConnectivityService::isDisconnectedFor({QStringLiteral("ethernet")}));
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QCOMPARE(ConnectivityService::resultsFor(R::Online, M::Ethernet), QStringList{QStringLiteral("ethernet")});
        // Reachability decides before the medium: a Wi-Fi adapter without a connection still
        // yields "none".
        QCOMPARE(ConnectivityService::resultsFor(R::Disconnected, M::WiFi), QStringList{QStringLiteral("none")});
        // When the platform can tell neither reachability nor medium, the result counts as
        // connected.
        QVERIFY(!ConnectivityService::isDisconnectedFor(ConnectivityService::resultsFor(R::Unknown, M::Unknown)));
    }

    void appVersionReadsOnce()
    {
        AppVersion::resetForTesting();
        int asked = 0;
        bool fail = true;
        // Fails or answers depending on the flag and counts each question. It refers to local
        // variables, so it is removed before the case ends.
        AppVersion::setPackageInfoSourceForTesting([&] {
            ++asked;
            if (fail)
                throw std::runtime_error("no package info");
            return AppVersion::PackageInfo{QStringLiteral("1.4.2"), QStringLiteral("57")};
        });
        QCOMPARE(AppVersion::displayString(), QString());
        QTest::ignoreMessage(QtDebugMsg, "[AppVersion] init failed: no package info");
        // The failure is logged and not thrown, and it does not count as done: the next
        // initialize() asks again.
        QCoro::waitFor(AppVersion::initialize());
        QCOMPARE(AppVersion::displayString(), QString());
        fail = false;
        QCoro::waitFor(AppVersion::initialize());
        QCOMPARE(AppVersion::displayString(), QStringLiteral("v1.4.2 (57)"));
        QCoro::waitFor(AppVersion::initialize());
        // The failed and the successful read make two; the third initialize() found the version
        // already known and did not ask.
        QCOMPARE(asked, 2);
        // Takes the lambda away while its variables still exist, then forgets the version so that
        // nothing carries over to later cases.
        AppVersion::setPackageInfoSourceForTesting(nullptr);
        AppVersion::resetForTesting();
    }

    void consoleLogKeepsTheLastLines()
    {
        ConsoleLogService &console = ConsoleLogService::instance();
        console.initialize();
        // Capturing set up twice would record the line below twice, and the count of 1 would not
        // hold.
        console.initialize(); // once per process
        // Drops whatever was logged since capturing began, so the counts below start from zero.
        console.clear();
        qDebug().noquote() << QStringLiteral("[Test] first captured line");
        QCOMPARE(console.entries().size(), 1);
        QCOMPARE(console.entries().first().message, QStringLiteral("[Test] first captured line"));
        QVERIFY(console.entries().first().level == LogLevel::info);
        // Five more than fit, on top of the captured line. The oldest go first: that line and the
        // numbers 0 to 4 drop out, leaving 5 up to maxEntries + 4.
        for (int i = 0; i < ConsoleLogService::maxEntries + 5; ++i)
            console.record(QtDebugMsg, QString::number(i));
        const auto entries = console.entries();
        QCOMPARE(entries.size(), ConsoleLogService::maxEntries);
        QCOMPARE(entries.first().message, QStringLiteral("5"));
        QCOMPARE(entries.last().message, QString::number(ConsoleLogService::maxEntries + 4));
    }
};

// Runs with a QCoreApplication: timers, queued signals and the waiting macros get their event loop
// without needing a display.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
