// The menu counts: how an answer is read, when the bus fetches (one request at a time, on the
// first menu and on entity changes), and the badges the columns draw from it.
#include "shell_chrome_fixture.h"

#include "models/json_record_error.h"
#include "models/menu_counts.h"
#include "services/dashboard/menu_counts_bus.h"
#include "shell/menu_count_chip.h"
#include "shell/menu_list_column.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

const QString kCounts = MenuCountsBus::path;

// Counts the requests recorded since resetShellState last cleared them, so each case starts from
// zero.
int countRequests() { return int(shellBackend().requestsTo(u"GET"_s, kCounts).size()); }

// Text that is malformed or not an object gives an empty object, so a typo in a row would read
// like "{}" instead of failing here.
QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Raises the entity-refresh bus once, as a chat event reporting changed goals would.
void entitiesChanged() { EntityRefreshBus::instance()->notifyGoalsChanged(); }

} // namespace

// The bus is a singleton shared by the cases; resetting it in init is what lets each one begin
// with nothing loaded.
class MenuCountsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetShellState(); }

    // Absent and null both read as 0, fractions are cut off, and a value of another type makes the
    // whole read fail.
    void fromJson_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count"); // -1: the read fails
        QTest::newRow("absent") << "{}"
                                << "tasks" << 0;
        QTest::newRow("null") << R"({"tasks": null})"
                              << "tasks" << 0;
        // Cut, not rounded: 3.9 gives 3.
        QTest::newRow("truncated") << R"({"tasks": 3.9})"
                                   << "tasks" << 3;
        // A present 0 is a real answer, so the 5 under mandates is ignored; only a missing or null
        // value lets mandates step in, as the next row shows.
        QTest::newRow("present decisions wins at 0") << R"({"decisions": 0, "mandates": 5})"
                                                     << "decisions" << 0;
        QTest::newRow("null decisions takes mandates") << R"({"decisions": null, "mandates": 5})"
                                                       << "decisions" << 5;
        // Both keys look up the same count, so a menu item may use either.
        QTest::newRow("mandates key is decisions") << R"({"decisions": 4})"
                                                   << "mandates" << 4;
        // The body does carry a 9 here, but a key the record doesn't know reads as 0 and raises no
        // error.
        QTest::newRow("unknown key") << R"({"strategies": 9})"
                                     << "strategies" << 0;
        QTest::newRow("empty key") << R"({"tasks": 2})"
                                   << "" << 0;
        QTest::newRow("large written out") << R"({"contacts": 1234567})"
                                           << "contacts" << 1234567;
        // Text is not converted, even when it holds digits.
        QTest::newRow("text fails") << R"({"notes": "7"})"
                                    << "notes" << -1;
        QTest::newRow("bool fails") << R"({"team": true})"
                                    << "team" << -1;
    }
    void fromJson()
    {
        QFETCH(QString, body);
        QFETCH(QString, key);
        QFETCH(int, count);
        const QJsonObject object = json(body.toUtf8().constData());
        // The exception must come from reading the record itself; the key lookup is never reached
        // in these rows.
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(JsonRecordError, MenuCounts::fromJson(object));
            return;
        }
        QCOMPARE(MenuCounts::fromJson(object).byKey(key), count);
    }

    // The provider map is more lenient than the plain counts: 2.7 becomes 2, while the text "5"
    // and the null are dropped without failing the read.
    void providerMapKeepsNumbersOnly()
    {
        const MenuCounts counts =
            MenuCounts::fromJson(json(R"({"inputStreamsByProvider": {"youtube": 2.7, "news": "5", "email": null}})"));
        QCOMPARE(counts.inputStreamsByProvider, (QMap<QString, int>{{u"youtube"_s, 2}}));
        // A list in place of the map gives an empty map, again without an exception.
        QVERIFY(MenuCounts::fromJson(json(R"({"inputStreamsByProvider": [1, 2]})")).inputStreamsByProvider.isEmpty());
        // Three providers go in and two items come out, because reddit's 0 earns no menu item.
        QCOMPARE(inputStreamMenuItems(MenuCounts::fromJson(json(
                                          R"({"inputStreamsByProvider": {"news": 5, "youtube": 2, "reddit": 0}})")))
                     .size(),
                 2);
    }

    // Only {"status": "ok", "data": {...}} counts; any other shape changes nothing and tells no one.
    void otherShapesChangeNothing_data()
    {
        QTest::addColumn<QString>("body");
        // Other endpoints, such as the subjects route in resetShellState, do answer "success"; for
        // the counts only "ok" is accepted.
        QTest::newRow("status success") << R"({"status": "success", "data": {"tasks": 5}})";
        QTest::newRow("data not a map") << R"({"status": "ok", "data": [1]})";
        QTest::newRow("a list") << R"([{"tasks": 5}])";
    }
    void otherShapesChangeNothing()
    {
        QFETCH(QString, body);
        // Sent as raw text because one of the bodies is a list, which a QJsonObject can't hold.
        shellBackend().on(u"GET"_s, kCounts, FakeResponse::text(200, body.toUtf8(), "application/json"));
        MenuCountsBus &bus = MenuCountsBus::instance();
        QSignalSpy changed(&bus, &MenuCountsBus::changed);
        QCoro::waitFor(bus.refresh());
        QVERIFY(!bus.isLoaded());
        QCOMPARE(bus.counts(), MenuCounts());
        QCOMPARE(changed.count(), 0);
    }

    // A failure keeps the last good counts; a first failure still ends the wait for them.
    void failureKeepsCountsAndEndsTheFirstWait()
    {
        // The signal count tells the story: 1 after the first failure, 2 after the good answer,
        // and still 2 after the unreadable one, which changes nothing.
        MenuCountsBus &bus = MenuCountsBus::instance();
        QSignalSpy changed(&bus, &MenuCountsBus::changed);
        const int failing = shellBackend().on(u"GET"_s, kCounts, FakeResponse::json(500, QJsonObject()));
        QCoro::waitFor(bus.refresh());
        // Loaded here means that the first wait is over, not that counts arrived; the one signal
        // lets listeners stop waiting.
        QVERIFY(bus.isLoaded());
        QCOMPARE(changed.count(), 1);

        // Takes the failing route away so that the good answer registered next is the one served.
        shellBackend().removeRoute(failing);
        shellBackend().on(u"GET"_s, kCounts, countsAnswer(QJsonObject{{u"tasks"_s, 4}}));
        QCoro::waitFor(bus.refresh());
        QCOMPARE(bus.counts().tasks, 4);
        shellBackend().clearRoutes();
        shellBackend().on(u"GET"_s, kCounts, countsAnswer(QJsonObject{{u"tasks"_s, u"many"_s}})); // fails to read
        QCoro::waitFor(bus.refresh());
        QCOMPARE(bus.counts().tasks, 4);
        QCOMPARE(changed.count(), 2);
    }

    // Three columns at once send one request; changes reported while it runs start no second
    // one; the next change with a new signature fetches again, the same signature does not.
    void oneRequestAtATime()
    {
        // The delay holds the request open long enough for three columns and two entity changes to
        // arrive while it runs.
        shellBackend().on(u"GET"_s, kCounts, countsAnswer(QJsonObject{{u"tasks"_s, 2}}).withDelay(300));
        MenuCountsBus &bus = MenuCountsBus::instance();
        {
            // The host is never shown: building the columns is enough to start the fetch. The
            // block ends their life before the next part, which shows that the bus refetches on
            // entity changes with no column left.
            QWidget host;
            auto *layout = new QHBoxLayout(&host);
            layout->addWidget(new SetupMenuColumn());
            layout->addWidget(new MenuListColumn(commandCenterMenuSections()));
            layout->addWidget(new MenuListColumn(MenuListColumn::SectionsSource(&settingsMenuSections)));
            QVERIFY(shellBackend().waitForRequestsTo(u"GET"_s, kCounts, 1));
            QVERIFY(bus.isFetching());
            entitiesChanged();
            entitiesChanged();
            QTRY_VERIFY(bus.isLoaded());
            // Once the bus has loaded, a wrongly queued second request could still be on its way;
            // settling first makes the count of 1 conclusive.
            QVERIFY(settleNetwork(shellBackend()));
            QCOMPARE(countRequests(), 1);
        }
        entitiesChanged();
        QVERIFY(shellBackend().waitForRequestsTo(u"GET"_s, kCounts, 2));
        // The bare signal below must find the bus idle. Sent during a fetch it would be ignored
        // for that reason, and the case would prove nothing about the signature.
        QTRY_VERIFY(!bus.isFetching());
        // Nothing moved since: the same signature fetches nothing.
        Q_EMIT EntityRefreshBus::instance()->changed();
        QVERIFY(settleNetwork(shellBackend()));
        QCOMPARE(countRequests(), 2);
    }

    // The badges show what the bus holds, and follow it when an entity change refetches.
    void columnsShowAndRefreshTheCounts()
    {
        // The route's id is kept so that this answer can be withdrawn before the second one is
        // registered.
        const int first = shellBackend().on(
            u"GET"_s, kCounts,
            countsAnswer(QJsonObject{{u"tasks"_s, 12}, {u"notes"_s, 0}, {u"contacts"_s, -3}, {u"team"_s, 5}}));
        MenuListColumn column(commandCenterMenuSections());
        column.show();
        QTRY_VERIFY(MenuCountsBus::instance().isLoaded());
        QStringList rows = column.rowsForTesting();
        // A row reads "item:Label=count", or just "item:Label" without a badge. contains compares
        // whole strings, so "item:Notes" would not match "item:Notes=0".
        QVERIFY(rows.contains(u"item:Tasks=12"_s));
        QVERIFY(rows.contains(u"item:Notes"_s));    // 0: no badge
        QVERIFY(rows.contains(u"item:Contacts"_s)); // negative: no badge
        QVERIFY(rows.contains(u"item:Team=5"_s));

        shellBackend().removeRoute(first);
        shellBackend().on(u"GET"_s, kCounts, countsAnswer(QJsonObject{{u"tasks"_s, 13}}));
        // Uses subjects where the other cases use goals, so the refetch is seen to follow more
        // than one kind of change.
        EntityRefreshBus::instance()->notifySubjectsChanged();
        QTRY_VERIFY(column.rowsForTesting().contains(u"item:Tasks=13"_s));
        // A new answer replaces the counts as a whole: team is missing from it, so its 5 falls
        // back to 0 and the badge goes. No wait is needed, as the Tasks row already shows that
        // answer.
        QVERIFY(column.rowsForTesting().contains(u"item:Team"_s));
    }

    // Before the counts load the tracking section holds its two fixed items; after, one item per
    // provider with a count, in the fixed order, each with its badge.
    void setupColumnAddsProvidersOnceLoaded()
    {
        // The delay leaves time to read the section before the counts arrive.
        shellBackend().on(u"GET"_s, kCounts,
                          countsAnswer(QJsonObject{{u"inputStreamsByProvider"_s,
                                                    QJsonObject{{u"news"_s, 5}, {u"youtube"_s, 2}, {u"email"_s, 0}}}})
                              .withDelay(200));
        SetupMenuColumn column;
        column.show();
        // Collects the rows after the tracking header up to the next section header, or to the
        // end. Should the header be missing, indexOf gives -1 and the scan starts at row 0.
        auto tracking = [&column] {
            const QStringList rows = column.rowsForTesting();
            const qsizetype start = rows.indexOf(u"section:WHAT I AM TRACKING"_s);
            QStringList out;
            for (qsizetype i = start + 1; i < rows.size() && !rows.at(i).startsWith(u"section:"_s); ++i)
                out << rows.at(i);
            return out;
        };
        QCOMPARE(tracking(), (QStringList{u"item:What you run"_s, u"item:Competitors"_s}));
        QTRY_VERIFY(MenuCountsBus::instance().isLoaded());
        // YouTube comes before News although a QJsonObject sorts its keys and would yield news
        // first, so the order can't come from the answer. The email count of 0 adds no row.
        QCOMPARE(tracking(),
                 (QStringList{u"item:What you run"_s, u"item:Competitors"_s, u"item:YouTube=2"_s, u"item:News=5"_s}));
        for (MenuItemTile *tile : column.tiles()) {
            // The comparison above has already established that this tile exists, so the loop
            // can't pass by finding nothing. The route carries the provider's key, not its label.
            if (tile->item().label == u"YouTube"_s) {
                QCOMPARE(tile->item().route, u"/input-streams?provider=youtube"_s);
                QCOMPARE(tile->findChild<MenuCountChip *>()->text(), u"2"_s);
            }
        }
    }
};

// Hands the test to main as a plain QObject, which is all that qExec needs.
std::unique_ptr<QObject> makeMenuCountsTest() { return std::make_unique<MenuCountsTest>(); }

#include "tst_menu_counts.moc"
