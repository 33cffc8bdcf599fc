// The floor demonstration pages: the zone pages polling a loopback metrics server on a clock the
// test moves, and the shed page from its fixed table.
#include "config/env_config.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/home/farm_shed_detail_page.h"
#include "features/home/floor_columns_body.h"
#include "features/home/restaurant_floor_detail_page.h"
#include "features/home/retail_floor_detail_page.h"
#include "kit/elegant_stat_tile.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_tone.h"
#include "kit/glyph_button.h"
#include "kit/live_camera_tile.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "test_events.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QScrollArea>
#include <QTcpServer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeResponse;

namespace {

// Builds the JSON a metrics server would send. The zone object is present even when empty, while
// "last_updated" is left out unless a value is passed, so the default exercises an answer without
// a timestamp. Taking QJsonValue lets a test send fractions or huge numbers such as 69.9 or 1e12.
QJsonObject metricsBody(QJsonValue humans, QJsonValue score, QJsonValue alerts, QJsonObject zones = {},
                        QJsonValue updated = QJsonValue::Undefined)
{
    QJsonObject body{
        {u"metrics"_s,
         QJsonObject{{u"total_humans"_s, humans}, {u"avg_human_activity_score"_s, score}, {u"alert_count"_s, alerts}}},
        {u"zone_occupancy"_s, zones}};
    if (!updated.isUndefined())
        body.insert(u"last_updated"_s, updated);
    return body;
}

// Reads the text the tiles really show, in the page's tile order: people, activity score, alerts.
// The expected lists in the tests depend on that order.
QStringList statValues(const FloorZoneDetailPage *page)
{
    QStringList out;
    for (ElegantStatTile *tile : page->statTiles())
        out << tile->valueLabel()->text();
    return out;
}

// Same order as statValues(), so entry 0 is the tone of the people tile and entry 2 that of the
// alerts tile.
QList<ElegantTone> statTones(const FloorZoneDetailPage *page)
{
    QList<ElegantTone> out;
    for (ElegantStatTile *tile : page->statTiles())
        out << tile->tone();
    return out;
}

// Gives the count labels in the page's own zone order, with zones missing from the answer read as
// "0". Both zone pages tested here yield four entries.
QStringList zoneCounts(const FloorZoneDetailPage *page)
{
    QStringList out;
    for (ElegantSurfaceLabel *label : page->zoneCounts())
        out << label->text();
    return out;
}

} // namespace

// Lets ElegantTone be a column type in the test tables and be read back with QFETCH. The macro
// specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(solmek::ElegantTone)

class FloorPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_metrics;
    // Handed to each zone page, so it must outlive them: it is declared before m_window and is
    // therefore destroyed after it. It is not reset between tests, so its time carries on from one
    // to the next; expected times must be worked out from nowMs().
    FakePollClock m_clock;
    // Owns the open page through Qt's parent-child tree. Resetting it is how the tests close a
    // page.
    std::unique_ptr<QWidget> m_window;

    // Replaces the configured demonstration host with loopback. Tests that compare literal
    // addresses pass fixed ports instead of the backend's own.
    void pointAt(int metricsPort, int cameraPort = 8501)
    {
        EnvConfig::setDemoFloorHostForTesting(DemoFloorHost::make(u"127.0.0.1"_s, metricsPort, cameraPort));
    }
    // Swaps the metrics answer for the polls that follow. Only the routes are cleared, so the
    // request count goes on across calls, which badAnswersKeepWhatIsShown() needs when it expects
    // a total of three.
    void answer(const FakeResponse &response)
    {
        m_metrics.clearRoutes();
        m_metrics.on(u"GET"_s, u"/api/metrics"_s, response);
    }
    // Counts metrics requests that reached the backend since init() cleared the log. The cast
    // gives QCOMPARE the same type as the plain int it is compared with.
    int metricsRequests() const { return int(m_metrics.requestsTo(u"GET"_s, u"/api/metrics"_s).size()); }

    template <typename Page = RestaurantFloorDetailPage>
    Page *open(const QString &zone = u"main-dining"_s, int width = 1200)
    {
        // Any window from an earlier call is destroyed here along with its page, so at most one
        // page is open at a time.
        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        // Without margins the page fills the window's width, so the width argument is the page's
        // own width.
        m_window->layout()->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(m_window.get());
        Page *page = nullptr;
        // Zone pages take the clock, the shed page only its id. The branch not taken is never
        // instantiated, so Page needs just the one matching constructor.
        if constexpr (std::is_base_of_v<FloorZoneDetailPage, Page>)
            page = new Page(zone, m_clock);
        else
            page = new Page(zone);
        // The layout makes the window the page's parent, which is why nothing deletes the page by
        // hand.
        m_window->layout()->addWidget(page);
        m_window->resize(width, 900);
        m_window->show();
        return page;
    }
    // Opens the page and waits for its first poll to end.
    RestaurantFloorDetailPage *openPolled(const FakeResponse &response)
    {
        // The answer must be in place before the page opens, because the first poll starts on
        // opening and not on a clock tick.
        answer(response);
        // Counting from here keeps the wait right even if requests were already logged in the same
        // test.
        const int before = metricsRequests();
        auto *page = open();
        // The QTRY macros leave with a bare return on failure, which would not compile in a
        // function returning a pointer, so each sits in its own void lambda. A failure is recorded
        // but leaves only the lambda.
        [&] { QTRY_COMPARE(metricsRequests(), before + 1); }();
        // The request reaching the server does not mean its answer was handled; this second wait
        // covers the time until the page is done with it.
        [&] { QTRY_VERIFY(!page->isFetching()); }();
        return page;
    }
    // Sets the width inside the body's margins to `inner`.
    void setInnerWidth(FloorColumnsBody *body, int inner)
    {
        // Each pass resizes the window by the gap that is still left: if a 1300 px window leaves
        // 1240 px inside, asking for 880 gives 1300 + 880 - 1240 = 940. It is repeated, at most
        // six times, because the space around the contents may itself change with the width.
        for (int i = 0; i < 6 && body->contentsRect().width() != inner; ++i) {
            m_window->resize(m_window->width() + inner - body->contentsRect().width(), m_window->height());
            test::drainEvents();
        }
        // A failure here returns from this helper only; the calling test carries on, with the
        // failure recorded.
        QCOMPARE(body->contentsRect().width(), inner);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set once, before any page is opened, so it holds for the camera tiles of the whole run.
        LiveCameraTile::setWebEngineEnabled(false);
        // The backend listens for the whole run, and init() reads its port again for each test.
        QVERIFY(m_metrics.listen());
    }
    void init()
    {
        // Runs before each test and each data row, so request counts start from zero and no route
        // is left over from the row before.
        m_metrics.clearRoutes();
        m_metrics.clearRequests();
        pointAt(m_metrics.port());
    }
    void cleanup()
    {
        // The page goes first, so toasts and settings are reset when nothing is left on screen
        // that could use them.
        m_window.reset();
        ToastQueue::instance()->clear();
        EnvConfig::resetForTesting();
    }

    // What a good answer shows: the tiles with their tones, the camera caption and tone.
    void metricsShowWithTones_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<ElegantTone>>("tones");
        QTest::addColumn<ElegantTone>("camera");
        using T = ElegantTone;
        // Fractions are cut, not rounded: 69.9 shows as 69 and stays below the success tone, where
        // rounding would give 70. With no alerts the camera takes the tone of the score, here
        // info.
        QTest::newRow("score 69.9") << metricsBody(4, 69.9, 0) << QStringList{u"4"_s, u"69"_s, u"0"_s}
                                    << QList<T>{T::success, T::info, T::success} << T::info;
        // 70 is the first score with the success tone; compare the row above.
        QTest::newRow("score 70") << metricsBody(4, 70, 0) << QStringList{u"4"_s, u"70"_s, u"0"_s}
                                  << QList<T>{T::success, T::success, T::success} << T::success;
        // Nobody on the floor is neutral, not a warning, and zero alerts still count as success.
        QTest::newRow("score 29") << metricsBody(0, 29, 0) << QStringList{u"0"_s, u"29"_s, u"0"_s}
                                  << QList<T>{T::neutral, T::neutral, T::success} << T::neutral;
        // Once there is an alert, the camera takes the alert tile's tone instead of the score's: a
        // score of 80 alone would give success.
        QTest::newRow("one alert") << metricsBody(3, 80, 1) << QStringList{u"3"_s, u"80"_s, u"1"_s}
                                   << QList<T>{T::success, T::success, T::warning} << T::warning;
        // 2.9 alerts are cut to 2, and two are already critical.
        QTest::newRow("two alerts") << metricsBody(3, 80, 2.9) << QStringList{u"3"_s, u"80"_s, u"2"_s}
                                    << QList<T>{T::success, T::success, T::critical} << T::critical;
        // Values outside the int range are held at its limits, since converting such a double
        // straight to int is undefined in C++. The huge negative score then counts as low, hence
        // neutral.
        QTest::newRow("beyond the int range")
            << metricsBody(1e12, -1e12, 0) << QStringList{u"2147483647"_s, u"-2147483648"_s, u"0"_s}
            << QList<T>{T::success, T::neutral, T::success} << T::neutral;
    }
    void metricsShowWithTones()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, values);
        QFETCH(QList<ElegantTone>, tones);
        QFETCH(ElegantTone, camera);
        auto *page = openPolled(FakeResponse::json(200, body));
        QCOMPARE(statValues(page), values);
        QCOMPARE(statTones(page), tones);
        QCOMPARE(page->cameraTile()->accentColor(), elegantToneColor(camera));
        // These bodies carry no "last_updated" and the clock has not moved since the poll, so the
        // age is zero.
        QCOMPARE(page->cameraTile()->title(), u"Dining room · live · updated 0s ago"_s);
        QCOMPARE(page->statTiles().at(0)->accessibleName(), u"People on floor: "_s + values.at(0));
        // The request is bare: none of the application's headers.
        const auto request = m_metrics.lastRequest();
        QVERIFY(request);
        QVERIFY(!request->hasHeader(u"Authorization"_s));
        QVERIFY(!request->hasHeader(u"X-Brand"_s));
        QVERIFY(!request->hasHeader(u"x-client-type"_s));
    }

    // Answers that are not a good reading leave the page as it was: zeros and " · connecting…"
    // before the first good one, the last numbers after it.
    void badAnswersKeepWhatIsShown_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is a well-formed reading with 9 people, so only the status can be the reason to
        // reject it. If it were accepted, the people tile would show 9.
        QTest::newRow("201") << 201 << QByteArray(R"({"metrics":{"total_humans":9}})");
        QTest::newRow("204") << 204 << QByteArray();
        QTest::newRow("500") << 500 << QByteArray(R"({"metrics":{"total_humans":9}})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>nope</html>");
        // Valid JSON, but the top level is not an object.
        QTest::newRow("a list") << 200 << QByteArray("[1,2]");
        // One wrong zone value rejects the whole answer, including the valid headcount of 9;
        // nothing is taken over in part.
        QTest::newRow("zone value not a number")
            << 200 << QByteArray(R"({"metrics":{"total_humans":9},"zone_occupancy":{"Lounge Zone":"3"}})");
        // A number written as a string is not converted.
        QTest::newRow("count not a number") << 200 << QByteArray(R"({"metrics":{"total_humans":"9"}})");
    }
    void badAnswersKeepWhatIsShown()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto *page = openPolled(FakeResponse::text(status, body, "application/json"));
        // First half: the bad answer is the first one, so there is no reading to fall back on and
        // the starting state must remain.
        QVERIFY(!page->metrics());
        QCOMPARE(statValues(page), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(statTones(page),
                 (QList<ElegantTone>{ElegantTone::neutral, ElegantTone::neutral, ElegantTone::success}));
        QCOMPARE(page->cameraTile()->title(), u"Dining room · connecting…"_s);

        // Second half: a good reading comes first, then the same bad answer again, to show that
        // the numbers are neither replaced nor set back to zero.
        answer(FakeResponse::json(200, metricsBody(5, 50, 0, {{u"Lounge Zone"_s, 2}})));
        // Moving the clock by one interval fires one tick, which starts the second poll.
        m_clock.advance(FloorZoneDetailPage::pollIntervalMs);
        QTRY_VERIFY(page->metrics());
        QTRY_VERIFY(!page->isFetching());
        answer(FakeResponse::text(status, body, "application/json"));
        m_clock.advance(FloorZoneDetailPage::pollIntervalMs);
        // Three requests: the bad one on opening, the good one and the bad one again. Waiting for
        // the third makes sure the checks below do not run before the bad answer was asked for.
        QTRY_COMPARE(metricsRequests(), 3);
        QTRY_VERIFY(!page->isFetching());
        QCOMPARE(statValues(page), (QStringList{u"5"_s, u"50"_s, u"0"_s}));
        // The lounge is the third of the four zones on this page, so its 2 stands at index 2.
        QCOMPARE(zoneCounts(page), (QStringList{u"0"_s, u"0"_s, u"2"_s, u"0"_s}));
    }

    // Zones in the page's order; a name the page does not list is not shown; counts of 1 and
    // more in the primary colour, zeros muted.
    void zonesInPageOrder()
    {
        // Rooftop is sent with a count of 5 but has no place in the page's list; Lounge is there
        // and lands at index 2.
        auto *page =
            openPolled(FakeResponse::json(200, metricsBody(8, 50, 0, {{u"Lounge Zone"_s, 3}, {u"Rooftop Zone"_s, 5}})));
        QCOMPARE(zoneCounts(page), (QStringList{u"0"_s, u"0"_s, u"3"_s, u"0"_s}));
        QCOMPARE(page->zoneCounts().at(2)->textColor(), AppTheme::txtPrimary(page));
        QVERIFY(page->zoneCounts().at(0)->textColor() != AppTheme::txtPrimary(page));
        // Searches the labels of the whole page, not just the counts, so the unknown zone's name
        // may not turn up elsewhere either.
        const auto labels = page->findChildren<ElegantSurfaceLabel *>();
        QVERIFY(std::none_of(labels.cbegin(), labels.cend(),
                             [](const ElegantSurfaceLabel *l) { return l->text().contains(u"Rooftop"_s); }));
    }

    // The shop page lists the same zones in its own order under its own headcount label.
    void retailPageHasItsOwnOrder()
    {
        // openPolled() creates only the restaurant page, so the answer, the opening and the wait
        // are done separately here. Entry comes first and Seating last in the shop's order, which
        // gives 4, 0, 0, 1.
        answer(FakeResponse::json(200, metricsBody(7, 10, 0, {{u"Entry Zone"_s, 4}, {u"Seating Zone"_s, 1}})));
        auto *page = open<RetailFloorDetailPage>(u"shop-floor"_s);
        QTRY_VERIFY(page->metrics());
        QCOMPARE(zoneCounts(page), (QStringList{u"4"_s, u"0"_s, u"0"_s, u"1"_s}));
        QCOMPARE(page->statTiles().at(0)->labelLabel()->text(), u"Footfall"_s);
        QVERIFY(page->cameraUrl().contains(u"video=demo4"_s));
        QCOMPARE(page->screenContext()->buildSnapshot()->source, u"retail_floor.detail"_s);
    }

    // The age of "last_updated" against the clock, in the caption right after the poll.
    void agesInCaption_data()
    {
        QTest::addColumn<qint64>("offsetSeconds"); // of now
        QTest::addColumn<QString>("age");
        QTest::newRow("59 s") << qint64(-59) << u"59s ago"_s;
        QTest::newRow("60 s") << qint64(-60) << u"1m ago"_s;
        QTest::newRow("3599 s") << qint64(-3599) << u"59m ago"_s;
        QTest::newRow("3600 s") << qint64(-3600) << u"1h ago"_s;
        // The distance is taken without its sign and cut to whole minutes: 90 s ahead reads as 1m,
        // not as a negative age.
        QTest::newRow("in the future") << qint64(90) << u"1m ago"_s;
        // An offset of 0 does not mean "now" in this table; it marks the row that sends text
        // instead of a time.
        QTest::newRow("does not parse") << qint64(0) << u"0s ago"_s;
    }
    void agesInCaption()
    {
        QFETCH(qint64, offsetSeconds);
        QFETCH(QString, age);
        // The stamp is built from the test's clock, not the system's, so the age is exact however
        // long the test takes.
        const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs(), Qt::UTC).addSecs(offsetSeconds);
        // "yesterday" cannot be parsed as a time, and the page then shows an age of zero instead
        // of rejecting the reading.
        const QJsonValue updated =
            offsetSeconds == 0 ? QJsonValue(u"yesterday"_s) : QJsonValue(stamp.toString(Qt::ISODate));
        auto *page = openPolled(FakeResponse::json(200, metricsBody(1, 1, 0, {}, updated)));
        QCOMPARE(page->cameraTile()->title(), u"Dining room · live · updated "_s + age);
    }

    // The envelope of the screen context, before and after the first good poll.
    void envelopeBeforeAndAfterFirstPoll()
    {
        // The delay leaves time to take a snapshot before the first answer arrives.
        answer(FakeResponse::json(200, metricsBody(6, 40, 1)).withDelay(300));
        auto *page = open();
        const auto before = page->screenContext()->buildSnapshot();
        QVERIFY(before);
        const QJsonObject envelope = before->modules.at(0).envelope;
        // The whole object is compared, so this also proves that no live values are present before
        // the first good poll, not even as zeros.
        QCOMPARE(envelope, (QJsonObject{{u"id"_s, u"main-dining"_s},
                                        {u"title"_s, u"Main dining room"_s},
                                        {u"label"_s, u"Dining room"_s}}));
        QCOMPARE(before->source, u"restaurant_floor.detail"_s);
        QCOMPARE(before->modules.at(0).title, u"This floor zone"_s);
        QCOMPARE(before->targetEntityId, std::optional(u"main-dining"_s));
        QTRY_VERIFY(page->metrics());
        const QJsonObject after = page->screenContext()->buildSnapshot()->modules.at(0).envelope;
        // The live values join the envelope only with a reading, and come from the answer's
        // headcount and alert count.
        QCOMPARE(after.value(u"liveHeadcount"_s), QJsonValue(6));
        QCOMPARE(after.value(u"liveAlertCount"_s), QJsonValue(1));
    }

    // An id not in the table: the fallback, with metrics still shown.
    void unknownZoneFallsBack()
    {
        answer(FakeResponse::json(200, metricsBody(2, 50, 0)));
        auto *page = open(u"patio"_s);
        QCOMPARE(page->config().title, u"Floor"_s);
        QCOMPARE(page->config().observations, QStringList{u"No data available for this camera."_s});
        QVERIFY(page->config().advisories.isEmpty());
        // The dash is the fallback's label. An unknown zone still polls and goes live like a known
        // one.
        QTRY_COMPARE(page->cameraTile()->title(), u"— · live · updated 0s ago"_s);
    }

    // Widths inside the margins: stacked below 880, two columns from 880, and the camera
    // expanded at 1200 spans the width with stats and advice side by side.
    void layoutByWidth()
    {
        answer(FakeResponse::json(200, metricsBody(1, 1, 0)));
        auto *page = open(u"main-dining"_s, 1300);
        FloorColumnsBody *body = page->columns();
        // One pixel below the limit, so together with 880 further down this pins the exact width
        // where the layout changes.
        setInnerWidth(body, 879);
        QCOMPARE(body->mode(), FloorColumnsBody::Mode::stacked);
        // The mode is already known at this point, but the blocks' positions are read only after
        // pending layout events have run.
        test::drainEvents();
        QVERIFY(page->statsBlock()->y() > page->cameraTile()->geometry().bottom());
        QVERIFY(page->adviceBlock()->y() > page->statsBlock()->geometry().bottom());

        // At 880 px the camera gets (880 - 20) * 3 / 5 = 516 px, which leaves 344 px for the
        // advice; the check allows one pixel for rounding.
        setInnerWidth(body, 880);
        QCOMPARE(body->mode(), FloorColumnsBody::Mode::columns);
        test::drainEvents();
        QVERIFY(page->adviceBlock()->x() > page->cameraTile()->geometry().right());
        QCOMPARE(page->adviceBlock()->y(), page->cameraTile()->y());
        // Three fifths and two fifths, 20 px apart.
        QVERIFY(qAbs(page->cameraTile()->width() - (880 - 20) * 3 / 5) <= 1);

        // The width is set before the click, so the change to cameraAbove comes from expanding the
        // camera and not from the resize.
        setInnerWidth(body, 1200);
        QTest::mouseClick(page->cameraTile()->expandButton(), Qt::LeftButton);
        QVERIFY(page->isCameraExpanded());
        QCOMPARE(page->cameraTile()->expandButton()->accessibleName(), u"Collapse"_s);
        QCOMPARE(body->mode(), FloorColumnsBody::Mode::cameraAbove);
        test::drainEvents();
        QCOMPARE(page->cameraTile()->width(), 1200);
        QCOMPARE(page->statsBlock()->y(), page->adviceBlock()->y());
        QVERIFY(page->statsBlock()->y() > page->cameraTile()->geometry().bottom());
        QCOMPARE(page->statsBlock()->width(), page->adviceBlock()->width());
    }

    // The 30 s poll: a tick while a poll runs is skipped; over an hour at most 121 requests;
    // none once the page is closed.
    void pollsEveryThirtySecondsAndStopsOnClose()
    {
        answer(FakeResponse::json(200, metricsBody(1, 1, 0)));
        auto *page = open();
        QTRY_COMPARE(metricsRequests(), 1);
        QTRY_VERIFY(!page->isFetching());
        // 120 ticks of 30 s make one hour. Waiting for each poll to end matters, because a tick
        // that finds one running is skipped and the total would fall short.
        for (int tick = 0; tick < 120; ++tick) {
            m_clock.advance(FloorZoneDetailPage::pollIntervalMs);
            QTRY_VERIFY(!page->isFetching());
        }
        // One request on opening plus one for each of the 120 ticks.
        QCOMPARE(metricsRequests(), 121);
        m_window.reset();
        // Another hour passes with the page gone; a timer that survived it would fire here and
        // raise the count.
        m_clock.advance(3600 * 1000);
        test::drainEvents();
        QCOMPARE(metricsRequests(), 121);
        // The page must also give its timers back to the clock, not merely ignore their ticks.
        QCOMPARE(m_clock.liveTimers(), 0);
    }
    void tickWhilePollRunsIsSkipped()
    {
        // The server holds its answer far longer than the poll's time limit, so this poll can end
        // only by being aborted.
        answer(FakeResponse::json(200, metricsBody(1, 1, 0)).withDelay(60000));
        auto *page = open();
        QTRY_COMPARE(metricsRequests(), 1);
        QVERIFY(page->isFetching());
        // Moved on without the event loop: the limit's abort waits, so every tick finds the poll running.
        m_clock.advance(3 * FloorZoneDetailPage::pollIntervalMs);
        QCOMPARE(metricsRequests(), 1);
        // The 4 s limit ends the poll; the next tick polls again.
        QTRY_VERIFY(!page->isFetching());
        // An aborted poll counts as a bad answer: no reading is stored.
        QVERIFY(!page->metrics());
        m_clock.advance(FloorZoneDetailPage::pollIntervalMs);
        QTRY_COMPARE(metricsRequests(), 2);
    }

    // A closed port, or no host set, or a host that is no IPv4 address: zeros, " · connecting…"
    // and, without a host, nothing sent and "Feed unreachable".
    void unreachableOrMissingHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("closedPort");
        QTest::newRow("closed port") << u"127.0.0.1"_s << true;
        QTest::newRow("no host") << QString() << false;
        QTest::newRow("a name, not an address") << u"localhost"_s << false;
        QTest::newRow("out of range") << u"127.0.0.256"_s << false;
    }
    void unreachableOrMissingHost()
    {
        QFETCH(QString, host);
        QFETCH(bool, closedPort);
        int port = 0;
        // The system hands out a free port, and the probe stops listening at the end of this
        // block. What remains is a port number with nobody behind it, so the connection fails at
        // once.
        if (closedPort) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        // The other rows use ordinary ports, so the host text is the only thing that can make the
        // setting invalid.
        EnvConfig::setDemoFloorHostForTesting(closedPort ? DemoFloorHost::make(host, port, 8501)
                                                         : DemoFloorHost::make(host, 8502, 8501));
        // An empty host, a name and an octet of 256 each give no host at all, while the closed
        // port is a valid setting that merely cannot be reached.
        QCOMPARE(EnvConfig::demoFloorHost().has_value(), closedPort);
        auto *page = open();
        QTRY_VERIFY(!page->isFetching());
        // A further tick after the failed or empty first poll must change nothing either.
        m_clock.advance(FloorZoneDetailPage::pollIntervalMs);
        QTRY_VERIFY(!page->isFetching());
        QVERIFY(!page->metrics());
        QCOMPARE(statValues(page), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(zoneCounts(page), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(page->cameraTile()->title(), u"Dining room · connecting…"_s);
        // With the closed port there is still a host, so the camera has an address; without a host
        // there is nothing to load or to copy.
        if (!closedPort) {
            QVERIFY(page->cameraUrl().isEmpty());
            QVERIFY(page->cameraTile()->hasError());
            QVERIFY(!page->cameraTile()->copyButton()->isEnabled());
        }
        QCOMPARE(metricsRequests(), 0);
    }

    // Production builds have no demonstration host, whatever the build's setting.
    void noHostOutsideLocalBuilds()
    {
        // Drops the host that init() set, so the result depends on the environment and not on the
        // test's own setting.
        EnvConfig::resetForTesting();
        EnvConfig::setEnvironmentForTesting(Environment::production);
        QVERIFY(!EnvConfig::demoFloorHost());
    }

    // The camera tile loads plain HTTP only from the demonstration host's camera port, and a
    // feed there may not lead its main frame anywhere else.
    void cameraAddressRules_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<bool>("navigate"); // from the demonstration feed
        QTest::newRow("the camera page") << u"http://127.0.0.1:8501/?video=demo3"_s << true << true;
        // Right host, wrong port: the metrics server must not be shown as a camera page.
        QTest::newRow("the metrics port") << u"http://127.0.0.1:8502/"_s << false << false;
        QTest::newRow("another host") << u"http://127.0.0.2:8501/"_s << false << false;
        // Host and port match here, so the user name alone is the reason for the refusal.
        QTest::newRow("with user info") << u"http://me@127.0.0.1:8501/"_s << false << false;
        // HTTPS may be embedded from another host, yet the demonstration feed may not navigate
        // there: the two rules are separate.
        QTest::newRow("https elsewhere") << u"https://cams.example.com/"_s << true << false;
    }
    void cameraAddressRules()
    {
        QFETCH(QString, url);
        QFETCH(bool, embed);
        QFETCH(bool, navigate);
        // Fixed ports replace the backend's, so that the literal addresses in the table match the
        // host.
        pointAt(8502, 8501);
        QCOMPARE(LiveCameraTile::isAllowedEmbedUrl(QUrl(url)), embed);
        QCOMPARE(LiveCameraTile::acceptsMainFrameNavigation(QUrl(u"http://127.0.0.1:8501/?video=demo3"_s), QUrl(url)),
                 navigate);
        // With no host set, the exception for plain HTTP is gone, so even the camera page from the
        // first row is refused and just the HTTPS row passes.
        EnvConfig::setDemoFloorHostForTesting(std::nullopt);
        QCOMPARE(LiveCameraTile::isAllowedEmbedUrl(QUrl(url)), url.startsWith(u"https"_s));
    }

    // ---- the shed page ----

    void unknownShedFallsBack()
    {
        auto *page = open<FarmShedDetailPage>(u"site-9-shed-z"_s);
        QCOMPARE(page->config().title, u"Unknown shed"_s);
        const auto tiles = page->statTiles();
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles.at(0)->value(), u"0"_s);
        QCOMPARE(tiles.at(0)->tone(), u"neutral"_s);
        // No mortality figure is shown as a dash, but its tone is success, the same as for a low
        // count.
        QCOMPARE(tiles.at(1)->value(), u"—"_s);
        QCOMPARE(tiles.at(1)->tone(), u"success"_s);
        QCOMPARE(tiles.at(2)->value(), u"0"_s);
        QCOMPARE(tiles.at(2)->tone(), u"success"_s);
        QCOMPARE(tiles.at(2)->accessibleName(), u"Active alerts: 0"_s);
        QVERIFY(!page->alertsSection());
        QCOMPARE(page->advisoryCount(), 0);
        QCOMPARE(page->cameraCard()->title(), u"— · —"_s);
        // The colour of the neutral tone, which shedToneColours() shows to be the same as the
        // warning colour.
        QCOMPARE(page->cameraCard()->accentColor(), QColor::fromRgba(0xFFD97548));
        QVERIFY(page->cameraUrl().contains(u"video=demo1"_s));
    }

    void knownShedsKeepTheirIdsAndTitles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("A") << u"site-1-shed-a"_s << u"Shed A — Site 1"_s;
        QTest::newRow("B") << u"site-1-shed-b"_s << u"Shed B — Site 1"_s;
        QTest::newRow("C") << u"site-1-shed-c"_s << u"Shed C — Site 1"_s;
        QTest::newRow("D") << u"site-2-shed-d"_s << u"Shed D — Site 2"_s;
        QTest::newRow("E") << u"site-2-shed-e"_s << u"Shed E — Site 2"_s;
    }
    void knownShedsKeepTheirIdsAndTitles()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        const ShedConfig config = ShedConfig::forId(id);
        QCOMPARE(config.title, title);
        // The count is a field of its own beside the list of alerts; this keeps the two in step
        // for each shed in the table.
        QCOMPARE(config.activeAlertCount, int(config.alerts.size()));
        auto *page = open<FarmShedDetailPage>(id);
        // The section exists exactly when the shed has alerts; without any, the pointer is null.
        QCOMPARE(bool(page->alertsSection()), !config.alerts.isEmpty());
        QCOMPARE(page->advisoryCount(), int(config.advisories.size()));
    }

    // The tone rules of the three counters and of the status colour.
    void shedToneRules_data()
    {
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<int>("mortality"); // -1: none recorded
        QTest::addColumn<QStringList>("tones");
        // An empty shed with an alert turns the people counter to warning as well; the next rows
        // show it neutral when either the alert is missing or someone is there.
        QTest::newRow("0 people, 1 alert") << 0 << 1 << 0 << QStringList{u"warning"_s, u"success"_s, u"warning"_s};
        QTest::newRow("0 people, no alert") << 0 << 0 << 0 << QStringList{u"neutral"_s, u"success"_s, u"success"_s};
        QTest::newRow("people and 3 alerts") << 2 << 3 << 0 << QStringList{u"neutral"_s, u"success"_s, u"critical"_s};
        QTest::newRow("mortality 2") << 1 << 0 << 2 << QStringList{u"neutral"_s, u"success"_s, u"success"_s};
        // Three deaths are the first warning, as the row with 2 is still success; 5 is critical.
        QTest::newRow("mortality 3") << 1 << 0 << 3 << QStringList{u"neutral"_s, u"warning"_s, u"success"_s};
        QTest::newRow("mortality 5") << 1 << 0 << 5 << QStringList{u"neutral"_s, u"critical"_s, u"success"_s};
    }
    void shedToneRules()
    {
        QFETCH(int, people);
        QFETCH(int, alerts);
        QFETCH(int, mortality);
        QFETCH(QStringList, tones);
        // Starts from the fallback configuration and sets just the three fields the rules read.
        // The rules are a static function, so no page has to be opened.
        ShedConfig config = ShedConfig::forId(u"none"_s);
        config.peopleInShed = people;
        config.activeAlertCount = alerts;
        config.mortality24h = mortality < 0 ? std::nullopt : std::optional(mortality);
        QCOMPARE(FarmShedDetailPage::statTones(config), tones);
    }
    void shedToneColours_data()
    {
        QTest::addColumn<QString>("tone");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("critical") << u"critical"_s << 0xFFFF5A5Au;
        QTest::newRow("warning") << u"warning"_s << 0xFFD97548u;
        QTest::newRow("success") << u"success"_s << 0xFF2D8B3Du;
        QTest::newRow("info") << u"info"_s << 0xFF0078D4u;
        // Neutral shares the warning colour, and a word that is no known tone falls back to it
        // too.
        QTest::newRow("neutral") << u"neutral"_s << 0xFFD97548u;
        QTest::newRow("unknown word") << u"urgent"_s << 0xFFD97548u;
    }
    void shedToneColours()
    {
        QFETCH(QString, tone);
        QFETCH(quint32, argb);
        QCOMPARE(FarmShedDetailPage::toneColor(tone).rgba(), argb);
    }

    // The camera card: a failed feed shows "Feed unreachable" without the spinner and stays
    // failed; the copy puts the address on the clipboard, the toast only while the page is open.
    void shedCameraCardStates()
    {
        // A fixed camera port, so the address on the clipboard can be checked literally at the
        // end.
        pointAt(8502, 8501);
        auto *page = open<FarmShedDetailPage>(u"site-1-shed-a"_s);
        LiveCameraTile *card = page->cameraCard();
        QVERIFY(card->isLoading());
        QVERIFY(card->spinner()->isVisible());
        QVERIFY(card->webView());
        // The load events are called directly, so the test does not depend on a real page failing
        // to load.
        card->handleLoadError();
        QVERIFY(card->hasError());
        QVERIFY(!card->spinner()->isVisible());
        QVERIFY(card->errorView()->isVisible());
        QVERIFY(!card->webView());
        // A stop event can still arrive after the error. It must not bring the card back from its
        // failed state.
        card->handleLoadStopped();
        QVERIFY(card->hasError());
        QVERIFY(!card->spinner()->isVisible());
        // Nothing offers a reload or an expand.
        QVERIFY(!card->reloadButton() && !card->errorReloadButton() && !card->expandButton());

        QTest::mouseClick(card->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), page->cameraUrl());
        // The clipboard is filled during the click, but the toast may need the event loop, hence
        // the waiting comparison.
        QTRY_COMPARE(ToastQueue::instance()->items().size(), qsizetype(1));
        QCOMPARE(ToastQueue::instance()->items().at(0)->title, u"Camera embed URL copied"_s);
        // Both the toasts and the clipboard are emptied, so what is found below can come only from
        // the second click.
        ToastQueue::instance()->clear();

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page->cameraCard()->copyButton(), Qt::LeftButton);
        // The page is destroyed before the event loop runs again, so a toast still pending from
        // the click loses its page.
        m_window.reset();
        // Gives such a pending toast the chance to appear; without this the empty queue would
        // prove nothing.
        test::drainEvents();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"http://127.0.0.1:8501/"_s));
        QVERIFY(ToastQueue::instance()->items().isEmpty());
    }
};

// Entry point for a caller that runs the tests, in place of a main() here. It returns the result
// of qExec, which is zero when everything passed.
int runFloorPagesTest(int argc, char *argv[])
{
    FloorPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_floor_pages.moc"
