/*
 * Checks calendar event records, their placing on days, the time chip, the events client and the
 * calendar page against a fake backend. JSON built by small helpers is served as the answer to
 * /events, and a test then either awaits the service directly or opens a Window and waits for its
 * page to finish loading. Log lines are captured as they are written, so some tests read them as
 * evidence of what happened inside. The page and the chip take their time from injected clocks,
 * and the process must run under Europe/London, because expected days and labels are local ones.
 * State is reset before each test function and each data row, so no test relies on an earlier one.
 */
#include "calendar_routes.h"
#include "config/env_config.h"
#include "fake_audio.h"
#include "fake_backend.h"
#include "features/calendar/calendar_event_card.h"
#include "features/calendar/calendar_page.h"
#include "features/calendar/calendar_section.h"
#include "features/voice/speech_control_button.h"
#include "features/voice/speech_page.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/elegant_calendar_widget_cells.h"
#include "models/json_record_error.h"
#include "models/tracked_event.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/records/event_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"
#include "utils/calendar_event_index.h"
#include "utils/calendar_utils.h"
#include "utils/event_type_utils.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Every message logged since init() last cleared the list, debug lines included. Tests match
// against it, so the wording of those log lines is part of what they check.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_lines.append(message);
    // Debug lines are kept for the tests but not printed; warnings and worse also go on to the
    // earlier handler, so the runner still reports them. The null check covers a message that
    // arrives before the install call has returned and set g_previous.
    if (type != QtDebugMsg && g_previous)
        g_previous(type, context, message);
}

// The smallest record that parses. The date goes in as written, so callers can pass a local time,
// a zoned one or a bare day. An empty type leaves the key out altogether, which the record reads
// as special.
QJsonObject eventJson(const QString &id, const QString &title, const QString &date, const QString &type = {})
{
    QJsonObject e{{u"id"_s, id},
                  {u"userId"_s, u"u1"_s},
                  {u"title"_s, title},
                  {u"date"_s, date},
                  {u"createdAt"_s, u"2026-01-01T00:00:00Z"_s},
                  {u"updatedAt"_s, u"2026-01-02T00:00:00Z"_s}};
    if (!type.isEmpty())
        e.insert(u"type"_s, type);
    return e;
}

// Builds a record without going through JSON, for tests of placing and labels. The title doubles
// as the id, so give events in one list different titles.
TrackedEvent trackedEvent(const QString &title, const QDateTime &date, EventType type = EventType::event)
{
    TrackedEvent e;
    e.id = title;
    e.title = title;
    e.date = date;
    e.type = type;
    return e;
}

// The envelope of a successful answer: a status of "success" with the list under data.items. The
// items are not checked here, so a test can slip in malformed ones.
FakeResponse eventsReply(const QJsonArray &items)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
}

QStringList titles(const QList<CalendarEventCard *> &cards)
{
    QStringList out;
    for (const CalendarEventCard *card : cards)
        out << card->titleLabel()->text();
    return out;
}

// Clicks as a user would, so the button must be on screen. QVERIFY returns from this helper only:
// after a failed check the test is marked failed, but the calling function still runs on.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A Wednesday afternoon in local time. Fixtures dated 2026-03-18 count as today because of it, so
// moving it means changing their dates and the expected texts as well.
const QDateTime kNow(QDate(2026, 3, 18), QTime(14, 30));

// The calendar page under a router, with a fixed clock and a voice page over a fake microphone.
struct Window {
    // Members are destroyed in reverse order, so the router goes before the host it was built with
    // and whose layout holds its navigator. Keep the host first.
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    QTemporaryDir temp;
    SpeechService *speech = nullptr;
    int speechPagesMade = 0;

    Window()
    {
        speech = new SpeechService(std::make_unique<FakeCapture>(), std::make_unique<FakeClipPlayer>(),
                                   SpeechTimings{600, 300, 200}, temp.path(), &host);
        host.resize(1100, 1400);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The lambdas capture this, so the Window has to stay where it was built for as long as
        // its router lives.
        config.routes = {RouteDefinition::page(u"/calendar"_s, [this](const RouterState &) -> QWidget * {
            auto *page = new CalendarPage;
            // Set before the page is handed to the router, so that its first choice of today comes
            // from kNow and not from the real date.
            page->setClock([] { return kNow; });
            page->setSpeechPageFactory([this]() -> QWidget * {
                // Counted so that a test can tell that one press made exactly one voice page.
                ++speechPagesMade;
                return new SpeechPage(*speech);
            });
            return page;
        })};
        config.initialLocation = u"/calendar"_s;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        // Needed because press() refuses a button that is not visible.
        host.show();
    }

    // Null whenever the current page is something else, for instance while the voice page is open.
    // Tests that open it keep the calendar pointer they got earlier.
    CalendarPage *page() const { return qobject_cast<CalendarPage *>(router->currentPage()); }
};

} // namespace

// QtTest runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the rows for the test of the same name. Because Q_OBJECT sits in a .cpp file, the
// generated .moc has to be included at the end.
class CalendarTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

    // Clears the old routes first, so a second call within a test replaces the answer, as the
    // retry test does between failure and success. The request log is left alone, so request
    // counts keep adding up across calls.
    void serve(const FakeResponse &response)
    {
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/events"_s, response);
    }

    // Turns the coroutine into a plain call by running the event loop until it answers. An empty
    // result stands for a failed fetch and also for a wait of over five seconds; only the latter
    // prints the warning.
    std::optional<QList<TrackedEvent>> fetch()
    {
        std::optional<QList<TrackedEvent>> out;
        bool done = false;
        QCoro::connect(EventService::getActiveEvents(nullptr), this, [&](std::optional<QList<TrackedEvent>> r) {
            out = std::move(r);
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            qWarning("the fetch did not end");
        return out;
    }

    // Waits for loading to end, not for success: a failed fetch ends it too, so tests look at
    // shown() for the outcome. The result is null if the calendar is not the current page, which
    // is why callers verify it before use.
    static CalendarPage *loaded(Window &w)
    {
        CalendarPage *page = w.page();
        if (page && !QTest::qWaitFor([page] { return !page->isLoading(); }, 5000))
            qWarning("the page did not load");
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The zoned dates and the clock-change rows only mean something in this zone. A failure
        // here makes QtTest skip the tests, so a wrong environment shows up once and not as many
        // odd label mismatches.
        QCOMPARE(qgetenv("TZ"), QByteArray("Europe/London"));
        // After the test runner's own handler, so debug lines reach the test.
        g_previous = qInstallMessageHandler(recordLine);
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
    }
    // Runs before every test function and again before every data row, so each row starts with no
    // routes, no recorded requests and new tokens.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_host.clear();
        clearTestFiles();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
        // Last, so that lines logged by the steps above cannot satisfy a test that searches the
        // log.
        g_lines.clear();
    }

    // ---- the record ----

    void typeTable_data()
    {
        // An undefined wire value means the key is left out of the record. The other columns are
        // the four forms one type takes: the member name, the value written back, the label shown
        // and the indicator colour as ARGB.
        QTest::addColumn<QJsonValue>("wire");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("indicator");
        QTest::newRow("meeting") << QJsonValue(u"MEETING"_s) << u"meeting"_s << u"MEETING"_s << u"Meeting"_s
                                 << 0xFF1E88E5u;
        QTest::newRow("task due") << QJsonValue(u"TASK_DUE"_s) << u"taskDue"_s << u"TASK_DUE"_s << u"Task Due"_s
                                  << 0xFFFFCA28u;
        // Wire values match whatever their case: "content_post" is read as CONTENT_POST and
        // written back in capitals.
        QTest::newRow("lower case wire value") << QJsonValue(u"content_post"_s) << u"contentPost"_s << u"CONTENT_POST"_s
                                               << u"Content Post"_s << 0xFF66BB6Au;
        // Ignoring case is not enough here: "contentPost" lacks the underscore of CONTENT_POST, so
        // it counts as unknown and falls back to special.
        QTest::newRow("member name is not a wire value")
            << QJsonValue(u"contentPost"_s) << u"special"_s << u"SPECIAL"_s << u"Special"_s << 0xFFFFA726u;
        QTest::newRow("unknown") << QJsonValue(u"PICNIC"_s) << u"special"_s << u"SPECIAL"_s << u"Special"_s
                                 << 0xFFFFA726u;
        QTest::newRow("empty") << QJsonValue(u""_s) << u"special"_s << u"SPECIAL"_s << u"Special"_s << 0xFFFFA726u;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << u"special"_s << u"SPECIAL"_s << u"Special"_s
                                << 0xFFFFA726u;
        QTest::newRow("social") << QJsonValue(u"SOCIAL"_s) << u"social"_s << u"SOCIAL"_s << u"Social"_s << 0xFF42A5F5u;
        QTest::newRow("patriotic") << QJsonValue(u"patriotic"_s) << u"patriotic"_s << u"PATRIOTIC"_s << u"Patriotic"_s
                                   << 0xFFEF5350u;
        QTest::newRow("religious") << QJsonValue(u"Religious"_s) << u"religious"_s << u"RELIGIOUS"_s << u"Religious"_s
                                   << 0xFFAB47BCu;
    }
    void typeTable()
    {
        QFETCH(QJsonValue, wire);
        QFETCH(QString, member);
        QFETCH(QString, api);
        QFETCH(QString, label);
        QFETCH(uint, indicator);
        QJsonObject json = eventJson(u"e1"_s, u"Stand-up"_s, u"2026-03-07T09:00:00"_s);
        if (!wire.isUndefined())
            json.insert(u"type"_s, wire);
        const TrackedEvent e = TrackedEvent::fromJson(json);
        QCOMPARE(eventTypeName(e.type), member);
        QCOMPARE(e.toJson().value(u"type"_s).toJsonValue().toString(), api);
        QCOMPARE(EventTypeUtils::label(e.type), label);
        QCOMPARE(EventTypeUtils::getCalendarIndicatorColor(e.type).rgba(), QRgb(indicator));
        // The text form uses the member name and not the wire value, for example "type:
        // EventType.taskDue" for TASK_DUE.
        QVERIFY(e.toString().contains(u"type: EventType."_s + member));
    }

    // Walks the enum's own list of wire values, so a type added there without an icon in the
    // resources fails here, with its wire value as the message.
    void everyTypeHasItsIcon()
    {
        for (EventType type : wireValues<EventType>())
            QVERIFY2(QFile::exists(u":/"_s + EventTypeUtils::iconAsset(type)), qPrintable(toWire(type)));
    }

    // Each row spoils one key of a record that is otherwise valid, so the exception can only come
    // from that key. Undefined removes the key, while Null stays in as an explicit null.
    void recordFailures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: removed
        QTest::newRow("no id") << u"id"_s << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("no title") << u"title"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("title a number") << u"title"_s << QJsonValue(5);
        QTest::newRow("no date") << u"date"_s << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("date not a date") << u"date"_s << QJsonValue(u"next week"_s);
        QTest::newRow("assets text") << u"assets"_s << QJsonValue(u"poster.png"_s);
        // One bad element is enough to reject the whole record; it is not dropped from the list.
        QTest::newRow("assets with a number") << u"assets"_s << QJsonValue(QJsonArray{u"a.png"_s, 3});
        // Unlike an unknown string, which falls back to special, a type that is not a string at
        // all is an error.
        QTest::newRow("type a number") << u"type"_s << QJsonValue(3);
        QTest::newRow("no updatedAt") << u"updatedAt"_s << QJsonValue(QJsonValue::Undefined);
    }
    void recordFailures()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = eventJson(u"e1"_s, u"Stand-up"_s, u"2026-03-07T09:00:00"_s);
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, TrackedEvent::fromJson(json));
    }

    // Covers the defaults as well as the order: source and status are absent from the input and
    // come out as MANUAL and ACTIVE, while an absent description, notes and addedBy are written as
    // null.
    void recordWritesThirteenKeysInOrder()
    {
        QJsonObject json = eventJson(u"e1"_s, u"Stand-up"_s, u"2026-03-07T09:00:00"_s, u"task_due"_s);
        json.insert(u"assets"_s, QJsonArray{u"a.png"_s});
        const TrackedEvent e = TrackedEvent::fromJson(json);
        QCOMPARE(e.source, u"MANUAL"_s);
        QCOMPARE(e.status, u"ACTIVE"_s);
        // Compared as bytes because the key order matters, and a QJsonObject would sort the keys.
        // A local date is written without a designator and a UTC one with Z, both with
        // milliseconds.
        QCOMPARE(e.toJson().toByteArray(),
                 QByteArray(R"({"id":"e1","userId":"u1","title":"Stand-up","description":null,)"
                            R"("date":"2026-03-07T09:00:00.000","type":"TASK_DUE","source":"MANUAL","notes":null,)"
                            R"("assets":["a.png"],"addedBy":null,"status":"ACTIVE",)"
                            R"("createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-02T00:00:00.000Z"})"));
        // Passing through QJsonObject loses the key order but must lose nothing else. It also
        // shows that the nulls just written are accepted on reading.
        QCOMPARE(TrackedEvent::fromJson(e.toJson().toJsonObject()), e);
        QCOMPARE(e.formattedDate(), u"07 Mar"_s);
    }

    // Under Europe/London these instants fall on another local day than their UTC one.
    void zonedDatesPlaceByUtcDay_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDate>("day");
        // 23:30 UTC is 00:30 on 11 June in British Summer Time, yet the event belongs to the 10th.
        QTest::newRow("Z late in a summer evening") << u"2026-06-10T23:30:00Z"_s << QDate(2026, 6, 10);
        QTest::newRow("Z on the spring change") << u"2026-03-29T23:30:00.000Z"_s << QDate(2026, 3, 29);
        // 02:00 at +05:30 is 20:30 UTC on the day before, so the event lands on 2 March although
        // its text says the 3rd.
        QTest::newRow("offset ahead of UTC") << u"2026-03-03T02:00:00+05:30"_s << QDate(2026, 3, 2);
        QTest::newRow("no designator stays local") << u"2026-06-10T23:30:00"_s << QDate(2026, 6, 10);
    }
    void zonedDatesPlaceByUtcDay()
    {
        QFETCH(QString, date);
        QFETCH(QDate, day);
        const TrackedEvent e = TrackedEvent::fromJson(eventJson(u"e1"_s, u"Webinar"_s, date, u"MEETING"_s));
        const CalendarEventIndex index(QList<TrackedEvent>{e});
        QCOMPARE(index.countFor(day), 1);
        // The following day is the likely wrong answer: for the Z rows it is the London day, for
        // the offset row the day written in the text.
        QCOMPARE(index.countFor(day.addDays(1)), 0);
        QCOMPARE(CalendarUtils::getEventsForDate(day, {e}).size(), 1);
    }

    // ---- placing ----

    void yearlyAndDatedPlacement()
    {
        // Patriotic and religious events return each year on their month and day; special events
        // and meetings stay on their one date. The order matters below, where events are named by
        // position: 0 is the leap walk, 2 the festival and 3 the meeting.
        const QList<TrackedEvent> events = {
            trackedEvent(u"leap walk"_s, QDateTime(QDate(2024, 2, 29), QTime(0, 0)), EventType::patriotic),
            trackedEvent(u"fair"_s, QDateTime(QDate(2026, 3, 5), QTime(9, 0)), EventType::special),
            trackedEvent(u"festival"_s, QDateTime(QDate(1990, 8, 15), QTime(0, 0)), EventType::religious),
            trackedEvent(u"same day meeting"_s, QDateTime(QDate(1990, 8, 15), QTime(10, 0)), EventType::meeting),
        };
        const CalendarEventIndex index(events);
        // A yearly event dated 29 February appears only in leap years. In 2025 it must not move to
        // 28 February or 1 March, so the loop looks for it on every day of that year.
        QCOMPARE(index.countFor(QDate(2028, 2, 29)), 1);
        for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1))
            QVERIFY2(!index.indicesFor(d).contains(0), qPrintable(d.toString()));
        QCOMPARE(index.countFor(QDate(2025, 2, 28)) + index.countFor(QDate(2025, 3, 1)), 0);
        QCOMPARE(index.countFor(QDate(2026, 3, 5)), 1);
        QCOMPARE(index.countFor(QDate(2027, 3, 5)), 0);
        // One and not two: the festival returns in 2031, while the meeting dated the same day in
        // 1990 does not.
        QCOMPARE(index.countFor(QDate(2031, 8, 15)), 1);
        // Both kinds on one day come back in list order.
        QCOMPARE(index.indicesFor(QDate(1990, 8, 15)), (QList<qsizetype>{2, 3}));
        // The index agrees with the plain rule on every day of five years.
        for (QDate d(2024, 1, 1); d.year() < 2029; d = d.addDays(1)) {
            // Whole lists are compared, so the order must agree too. The span holds two leap
            // years, 2024 and 2028, and so meets 29 February twice.
            const QList<TrackedEvent> scanned = CalendarUtils::getEventsForDate(d, events);
            QCOMPARE(index.eventsFor(d), scanned);
        }
        QVERIFY(CalendarEventIndex(QList<TrackedEvent>()).eventsFor(QDate(2026, 3, 5)).isEmpty());
    }

    // ---- the time chip, under Europe/London ----

    void timeChip_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("expected");
        const auto local = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
        const QDateTime before = local(2026, 3, 28, 10, 0); // the day before clocks go forward
        QTest::newRow("now") << before << before << u"10:00"_s;
        QTest::newRow("+2 h") << before << before.addSecs(7200) << u"12:00"_s;
        // Ten and a half hours are not the test here, the event's clock time is: midnight today
        // reads "Today" where other times on the same day show the hour.
        QTest::newRow("midnight today") << before << local(2026, 3, 28, 0, 0) << u"Today"_s;
        // Only 22 hours pass between the two, since an hour is lost overnight, but the label goes
        // by the calendar date.
        QTest::newRow("tomorrow 09:00 over the short night") << before << local(2026, 3, 29, 9, 0) << u"Tomorrow"_s;
        QTest::newRow("yesterday") << before << local(2026, 3, 27, 11, 0) << u"Yesterday"_s;
        // Less than three full days ahead, so counting whole elapsed days would give 2. From the
        // 28th to the 31st is three dates, hence "3d".
        QTest::newRow("+3 d") << before << local(2026, 3, 31, 9, 0) << u"3d"_s;
        QTest::newRow("+8 d") << before << local(2026, 4, 5, 9, 0) << u"05 Apr"_s;
        // The short day count is for coming days only; three days back already shows the date.
        QTest::newRow("3 days ago") << before << local(2026, 3, 25, 9, 0) << u"25 Mar"_s;
        const QDateTime spring = local(2026, 3, 29, 0, 30); // 01:00 GMT becomes 02:00 BST
        // Two real hours after 00:30 GMT is 02:30 GMT, which the clock on the wall shows as 03:30.
        QTest::newRow("+2 h across the spring change") << spring << spring.addSecs(7200) << u"03:30"_s;
        // Only an hour and a half ago, but on another date, so the day wins over the time.
        QTest::newRow("yesterday late before the spring change")
            << spring << local(2026, 3, 28, 23, 0) << u"Yesterday"_s;
        const QDateTime autumn = local(2026, 10, 25, 10, 0); // the 25-hour day
        QTest::newRow("autumn now") << autumn << autumn << u"10:00"_s;
        QTest::newRow("autumn +2 h") << autumn << autumn.addSecs(7200) << u"12:00"_s;
        QTest::newRow("autumn tomorrow 09:00") << autumn << local(2026, 10, 26, 9, 0) << u"Tomorrow"_s;
        QTest::newRow("autumn yesterday") << autumn << local(2026, 10, 24, 11, 0) << u"Yesterday"_s;
        QTest::newRow("autumn +3 d") << autumn << local(2026, 10, 28, 9, 0) << u"3d"_s;
        QTest::newRow("autumn +8 d") << autumn << local(2026, 11, 2, 9, 0) << u"02 Nov"_s;
        const QDateTime lateAutumn = local(2026, 10, 24, 23, 30);
        // Ten and a half real hours ahead, because the hour from 01:00 to 02:00 is passed twice
        // that night; the new date alone makes it "Tomorrow".
        QTest::newRow("tomorrow 09:00 over the long night") << lateAutumn << local(2026, 10, 25, 9, 0) << u"Tomorrow"_s;
    }
    void timeChip()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, at);
        QFETCH(QString, expected);
        CalendarEventCard card(trackedEvent(u"Supplier call"_s, at, EventType::meeting), [now] { return now; }, {});
        QCOMPARE(card.timeChipLabel()->text(), expected);
        // The chip's text must also close the card's accessible name, so that what is heard agrees
        // with what is seen.
        QVERIFY(card.accessibleName().endsWith(expected));
    }

    // ---- the events client ----

    void queryIsLimitAllThenActive()
    {
        serve(eventsReply({eventJson(u"e1"_s, u"Stand-up"_s, u"2026-03-07T09:00:00"_s)}));
        const auto events = fetch();
        QVERIFY(events);
        QCOMPARE(events->size(), 1);
        QCOMPARE(m_backend.requests().size(), 1);
        // The target is compared whole, so the order of the two parameters is fixed as well as
        // their values.
        QCOMPARE(m_backend.requests().first().target, QByteArray("/events?limit=all&status=ACTIVE"));
        // QStringList::contains needs the complete line to be equal, so any change to this
        // wording, emoji included, fails the test.
        QVERIFY(g_lines.contains(u"🗓️ [EventService] getActiveEvents called with forceRefresh: true"_s));
        QVERIFY(g_lines.contains(u"🗓️ [EventService] Repository returned 1 events"_s));
    }

    void fetchAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // An empty list and no answer are different results: 0 means the fetch ended with nothing
        // to show, -1 that it failed and returned no list.
        QTest::addColumn<int>("count"); // -1: no answer
        QTest::newRow("error status is an empty list") << 200 << QByteArray(R"({"status":"error"})") << 0;
        QTest::newRow("no body status") << 200 << QByteArray(R"({"data":{"items":[]}})") << 0;
        QTest::newRow("data a list") << 200 << QByteArray(R"({"status":"success","data":[]})") << -1;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})") << -1;
    }
    void fetchAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        // The body is parsed and built again, so a slip in a row's JSON would silently become an
        // empty object instead of an error. Check new rows with care.
        serve(FakeResponse::json(status, QJsonDocument::fromJson(body).object()));
        const auto events = fetch();
        QCOMPARE(events.has_value(), count >= 0);
        if (events)
            QCOMPARE(events->size(), count);
        else
            QVERIFY(std::any_of(g_lines.cbegin(), g_lines.cend(), [](const QString &l) {
                return l.startsWith(u"🗓️ [EventService] Failed to fetch active events: "_s);
            }));
    }

    void badEventIsSkippedOthersShow()
    {
        // Two of the four items cannot become events: one has no title and one is the bare number
        // 7. Each should cost one "Skipped" line, and the two good ones should still appear in
        // order.
        QJsonObject noTitle = eventJson(u"bad"_s, {}, u"2026-03-18T11:00:00"_s);
        noTitle.remove(u"title"_s);
        serve(eventsReply({eventJson(u"e1"_s, u"Morning call"_s, u"2026-03-18T09:00:00"_s, u"MEETING"_s), noTitle,
                           QJsonValue(7), eventJson(u"e3"_s, u"Filing"_s, u"2026-03-18T17:00:00"_s, u"DEADLINE"_s)}));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        QCOMPARE(page->shown(), CalendarPage::Shown::calendar);
        QTRY_COMPARE(titles(page->section()->cards()), (QStringList{u"Morning call"_s, u"Filing"_s}));
        QCOMPARE(std::count_if(g_lines.cbegin(), g_lines.cend(),
                               [](const QString &l) { return l.startsWith(u"[CalendarEventRepository] Skipped"_s); }),
                 2);
    }

    // ---- the page ----

    void failedFetchShowsErrorAndRetryLoads()
    {
        serve(FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        QCOMPARE(page->shown(), CalendarPage::Shown::failed);
        QTRY_VERIFY(page->errorLabel()->isVisible());
        QCOMPARE(page->errorLabel()->text(), u"Failed to load events"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(page->retryButton())->text(QAccessible::Name), u"Retry"_s);

        // Has to come before the press, so that the retry meets the new answer and not the old
        // error.
        serve(eventsReply({eventJson(u"e1"_s, u"Morning call"_s, u"2026-03-18T09:00:00"_s, u"MEETING"_s)}));
        press(page->retryButton());
        QTRY_COMPARE(page->shown(), CalendarPage::Shown::calendar);
        QTRY_COMPARE(titles(page->section()->cards()), QStringList{u"Morning call"_s});
        // The first load and the retry. A third request would mean the page had tried again by
        // itself.
        QCOMPARE(m_backend.requests().size(), 2);
    }

    void emptyCalendarOpensOnToday()
    {
        serve(eventsReply({}));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        CalendarSection *section = page->section();
        QVERIFY(section);
        QCOMPARE(section->headingText(), u"Today's Events"_s);
        QCOMPARE(section->emptyText(), u"No events today"_s);

        // Choosing another day changes both texts: the heading takes the date, and the empty
        // message no longer speaks of today.
        press(section->calendar()->dayCell(QDate(2026, 3, 5)));
        QCOMPARE(section->headingText(), u"Events for March 5, 2026"_s);
        QCOMPARE(section->emptyText(), u"No events scheduled"_s);
    }

    void dayCardsAndGridMarks()
    {
        QJsonArray items;
        // The counter fills the second digit of the hour, so the five meetings run from 10:00 to
        // 14:00 on 10 March.
        for (int i = 0; i < 5; ++i)
            items.append(
                eventJson(u"m%1"_s.arg(i), u"Meeting %1"_s.arg(i), u"2026-03-10T1%1:00:00"_s.arg(i), u"MEETING"_s));
        // Dated in 2019 without a time, to show that a bare day parses and that a religious event
        // returns in 2026.
        items.append(eventJson(u"r1"_s, u"Spring festival"_s, u"2019-03-18"_s, u"RELIGIOUS"_s));
        serve(eventsReply(items));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        CalendarSection *section = page->section();
        // The yearly festival is today's, and marked on today's cell; its chip counts to the
        // year it is dated in.
        QCOMPARE(titles(section->cards()), QStringList{u"Spring festival"_s});
        QCOMPARE(section->cards().first()->timeChipLabel()->text(), u"18 Mar"_s);
        CalendarDayCell *busy = section->calendar()->dayCell(QDate(2026, 3, 10));
        QVERIFY(busy->accessibleName().endsWith(u", 5 events"_s));
        // Five events and "+2": the cell marks three and counts the rest.
        QCOMPARE(busy->overflowText(), u"+2"_s);
        QVERIFY(section->calendar()->dayCell(QDate(2026, 3, 18))->accessibleName().contains(u"1 event"_s));

        press(busy);
        QCOMPARE(section->headingText(), u"Events for March 10, 2026"_s);
        QCOMPARE(section->cards().size(), 5);
        // Title, type label and chip text, joined by commas. The meeting is eight days before
        // kNow, so the chip part is a date.
        QCOMPARE(section->cards().first()->accessibleName(), u"Meeting 0, Meeting, 10 Mar"_s);
        for (CalendarGenerateButton *b : section->cards().first()->generateButtons())
            QVERIFY(b->accessibleName().startsWith(u"Generate "_s));
    }

    // What assistive technology reads: days with their counts, cards by title and time, and
    // the actions, each pressed by its first action.
    void accessibilityWalk()
    {
        QJsonArray items;
        for (int i = 0; i < 2; ++i)
            items.append(
                eventJson(u"m%1"_s.arg(i), u"Meeting %1"_s.arg(i), u"2026-03-18T1%1:05:00"_s.arg(i), u"MEETING"_s));
        serve(eventsReply(items));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        QTRY_VERIFY(page->section()->isVisible());
        // Keyed by name, so where names repeat the last one visited stays. Both cards carry a
        // "Generate Tweet" button, and either will do for the checks below.
        QMap<QString, QAccessibleInterface *> byName;
        QList<QAccessibleInterface *> stack{QAccessible::queryAccessibleInterface(page)};
        // Goes through the whole tree with a list of its own in place of recursion, and passes
        // over children that have no interface.
        while (!stack.isEmpty()) {
            QAccessibleInterface *iface = stack.takeLast();
            if (!iface)
                continue;
            byName.insert(iface->text(QAccessible::Name), iface);
            for (int i = 0; i < iface->childCount(); ++i)
                stack.append(iface->child(i));
        }
        QAccessibleInterface *today = byName.value(u"Wednesday 18 March 2026, today, 2 events"_s);
        QVERIFY(today);
        QCOMPARE(today->role(), QAccessible::Button);
        QVERIFY(today->state().selected);
        // The meetings are earlier on the same day as kNow, so their chips, and with them these
        // names, show the time.
        QVERIFY(byName.contains(u"Meeting 0, Meeting, 10:05"_s));
        QVERIFY(byName.contains(u"Meeting 1, Meeting, 11:05"_s));
        QVERIFY(byName.contains(u"Today's Events"_s));
        QAccessibleInterface *tweet = byName.value(u"Generate Tweet"_s);
        QVERIFY(tweet);
        QCOMPARE(tweet->role(), QAccessible::Button);
        QVERIFY(tweet->actionInterface());
        QCOMPARE(tweet->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    }

    void pullGoesBackToToday()
    {
        serve(eventsReply({}));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        press(page->section()->calendar()->dayCell(QDate(2026, 3, 5)));
        QCOMPARE(page->section()->headingText(), u"Events for March 5, 2026"_s);
        QWidget *viewport = page->scrollArea()->viewport();
        // Three upward wheel steps of 120, sent straight to the viewport while the page stands at
        // its top, make up the pull.
        for (int i = 0; i < 3; ++i) {
            QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        // The second request is the proof that the pull reloaded the page. The calendar was
        // already showing before it, so shown() could not tell.
        QTRY_COMPARE(m_backend.requests().size(), 2);
        QTRY_COMPARE(page->shown(), CalendarPage::Shown::calendar);
        QCOMPARE(page->section()->headingText(), u"Today's Events"_s);
    }

    void generateOpensAndClosesTheVoicePage()
    {
        serve(eventsReply({eventJson(u"e1"_s, u"Constituency rally"_s, u"2026-03-18T14:00:00"_s, u"POLITICAL"_s)}));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        const QList<CalendarGenerateButton *> actions = page->section()->cards().first()->generateButtons();
        QCOMPARE(actions.size(), 4);
        QStringList names;
        for (auto *b : actions)
            names << b->accessibleName();
        QCOMPARE(names, (QStringList{u"Generate Tweet"_s, u"Generate Facebook Post"_s, u"Generate Video"_s,
                                     u"Generate Poster"_s}));
        // The second action in the order just checked, the Facebook post, so the prompt looked for
        // below must be the Facebook one.
        press(actions.at(1));
        QTRY_VERIFY(qobject_cast<SpeechPage *>(w.router->currentPage()));
        QCOMPARE(w.speechPagesMade, 1);
        // The prompt is read from the log. It names the type by its label and the day as "18 Mar",
        // even though the event is today.
        QVERIFY(std::any_of(g_lines.cbegin(), g_lines.cend(), [](const QString &l) {
            return l.contains(u"Write an engaging Facebook post about the Political event: \"Constituency rally\" "
                              u"scheduled for 18 Mar."_s);
        }));
        // Closed with Escape, as a person leaves it whether or not the conversation has started.
        auto *speech = qobject_cast<SpeechPage *>(w.router->currentPage());
        QTest::keyClick(speech, Qt::Key_Escape);
        // Compared with the pointer taken at the start: the calendar page stays alive under the
        // voice page and is not built anew.
        QTRY_COMPARE(w.router->currentPage(), static_cast<QWidget *>(page));
    }

    void snapshotTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("summary");
        // With no events the summary is a sentence of its own, not "0 events"; one event takes the
        // singular.
        QTest::newRow("none") << 0 << u"Nothing on the calendar."_s;
        QTest::newRow("one") << 1 << u"1 event"_s;
        QTest::newRow("two") << 2 << u"2 events"_s;
    }
    void snapshotTexts()
    {
        QFETCH(int, count);
        QFETCH(QString, summary);
        QJsonArray items;
        for (int i = 0; i < count; ++i)
            items.append(eventJson(u"e%1"_s.arg(i), u"Task %1"_s.arg(i), u"2026-03-18T09:00:00"_s, u"TASK_DUE"_s));
        serve(eventsReply(items));
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        const std::optional<ScreenSnapshot> snapshot = page->buildScreenSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"calendar"_s);
        QCOMPARE(snapshot->modules.size(), 1);
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.moduleId, u"calendar.events"_s);
        QCOMPARE(module.title, u"Calendar"_s);
        QCOMPARE(module.itemCount, count);
        QCOMPARE(module.summary.value_or(QString()), summary);
        const QJsonArray events = module.envelope.value(u"events"_s).toArray();
        QCOMPARE(events.size(), count);
        if (count > 0) {
            // The snapshot gives the type by its member name, taskDue, and not as the TASK_DUE
            // that was served, while the status keeps its wire form.
            QCOMPARE(events.first().toObject().value(u"type"_s).toString(), u"taskDue"_s);
            QCOMPARE(events.first().toObject().value(u"status"_s).toString(), u"ACTIVE"_s);
        }
    }

    void devbackendEvents()
    {
        // The fixture is laid out around the same day as the page's clock, so events meant for
        // today and tomorrow fall there whatever the real date. The routes must stand before the
        // Window opens its page.
        installCalendarRoutes(m_backend, u"u1"_s, kNow.date());
        Window w;
        CalendarPage *page = loaded(w);
        QVERIFY(page);
        QCOMPARE(page->shown(), CalendarPage::Shown::calendar);
        // 60 served, the malformed one left out.
        QCOMPARE(calendarFixtureEvents(u"u1"_s, kNow.date()).size(), 60);
        QCOMPARE(page->events().size(), 59);
        QSet<int> types;
        for (const TrackedEvent &e : page->events())
            types.insert(int(e.type));
        // The fixture must go on covering 14 different types; dropping the only event of one of
        // them fails here even if the total is unchanged.
        QCOMPARE(types.size(), 14);
        CalendarSection *section = page->section();
        QVERIFY(section->cards().size() >= 4);
        CalendarDayCell *tomorrow = section->calendar()->dayCell(kNow.date().addDays(1));
        // Tomorrow must hold more events than its cell can mark, so that the overflow text is in
        // use.
        QVERIFY(!tomorrow->overflowText().isEmpty());
    }
};

// Widgets need a QApplication before any of them is made. Declared first, it also outlives the
// test object.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CalendarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calendar.moc"
