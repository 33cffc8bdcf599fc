// The widget-free helpers of list rows and the calendar's day logic.
#include "models/json_record_error.h"
#include "models/tracked_event.h"
#include "utils/calendar_utils.h"
#include "utils/competitor_handles.h"
#include "utils/event_type_utils.h"
#include "utils/format_utils.h"
#include "utils/string_extension.h"

#include <QJsonDocument>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

// A _data slot fills a table, and QtTest runs the slot of the same name once per row, fetching the
// columns by name; a column has to keep the same name and type in both halves. Slots without a
// table run once. Helpers that depend on the current time are given kNow instead of reading the
// clock, so the expected texts hold on any day.
class TestFormatting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void relativeTime_data();
    void relativeTime();
    void relativeTimeNullAndFuture();
    void count_data();
    void count();
    void countWithNoun_data();
    void countWithNoun();
    void currency_data();
    void currency();
    void chatListTime_data();
    void chatListTime();
    void sameDayForEventType_data();
    void sameDayForEventType();
    void sameDayIgnoresTime();
    void trackedEventParsing_data();
    void trackedEventParsing();
    void indicatorColoursAreOpaque();
    void badgeInitials_data();
    void badgeInitials();
};

// Midday on a fixed date, in local time. Rows that need an age are written as offsets from it.
static const QDateTime kNow(QDate(2026, 3, 15), QTime(12, 0, 0));

// The rows stand on both sides of the unit changes. Ages are cut, not rounded: 3599 s holds 59
// full minutes and gives 59m, and 23 h 59 min gives 23h.
void TestFormatting::relativeTime_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    const qint64 day = 86400;
    QTest::newRow("0 s") << qint64(0) << "0s ago";
    QTest::newRow("59 s") << qint64(59) << "59s ago";
    QTest::newRow("60 s") << qint64(60) << "1m ago";
    QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago";
    QTest::newRow("1 h") << qint64(3600) << "1h ago";
    QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
    QTest::newRow("1 day") << day << "1d ago";
    QTest::newRow("29 days") << 29 * day << "29d ago";
    QTest::newRow("30 days") << 30 * day << "1mo ago";
    // A month counts as 30 days and a year as 365, so the last days before a year read as twelve
    // months: 364 / 30 = 12, remainder 4.
    QTest::newRow("364 days") << 364 * day << "12mo ago";
    QTest::newRow("365 days") << 365 * day << "1y ago";
    QTest::newRow("400 days") << 400 * day << "1y ago";
    QTest::newRow("730 days") << 730 * day << "2y ago";
}

void TestFormatting::relativeTime()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, expected);
    QCOMPARE(formatRelativeTime(kNow.addSecs(-secondsAgo), kNow), expected);
}

// A missing time and an invalid QDateTime are treated alike: neither may be turned into an age.
void TestFormatting::relativeTimeNullAndFuture()
{
    QCOMPARE(formatRelativeTime(std::nullopt, kNow), QStringLiteral("Never"));
    QCOMPARE(formatRelativeTime(QDateTime(), kNow), QStringLiteral("Never"));
    // A time ahead of the clock is not shown as a negative age.
    QCOMPARE(formatRelativeTime(kNow.addSecs(90), kNow), QStringLiteral("0s ago"));
}

void TestFormatting::count_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "0";
    // -1500 stays written out in full, although its magnitude is above 1000.
    QTest::newRow("negative") << qint64(-1500) << "-1500";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1.0K";
    QTest::newRow("15430") << qint64(15430) << "15.4K";
    // The unit is picked before rounding. 999999 is below a million, so it is divided by 1000, and
    // 999.999 rounded to one decimal becomes 1000.0 with the K kept.
    QTest::newRow("999999 stays in K") << qint64(999999) << "1000.0K";
    QTest::newRow("1000000") << qint64(1000000) << "1.0M";
    QTest::newRow("2560000") << qint64(2560000) << "2.6M";
}

void TestFormatting::count()
{
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    QCOMPARE(formatCount(n), expected);
}

void TestFormatting::countWithNoun_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << qint64(1) << u"1 permission"_s;
    QTest::newRow("none") << qint64(0) << u"0 permissions"_s;
    QTest::newRow("two") << qint64(2) << u"2 permissions"_s;
    QTest::newRow("eleven") << qint64(11) << u"11 permissions"_s;
    // Minus one takes the singular as plus one does, while zero takes the plural, so comparing the
    // count with 1 alone would not be enough.
    QTest::newRow("minus one") << qint64(-1) << u"-1 permission"_s;
}

void TestFormatting::countWithNoun()
{
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    // The namespace has to be spelled out: inside the class the bare name finds this slot, which
    // takes no arguments and hides the free function.
    QCOMPARE(solmek::countWithNoun(count, u"permission"_s, u"permissions"_s), expected);
}

// Codes are matched without regard to case. One without a symbol of its own comes back in
// capitals, as sek gives SEK.
void TestFormatting::currency_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("USD") << u"USD"_s << u"$"_s;
    QTest::newRow("eur lower case") << u"eur"_s << QString(QChar(0x20AC));
    QTest::newRow("GBP") << u"GBP"_s << QString(QChar(0x00A3));
    QTest::newRow("CAD") << u"CAD"_s << u"C$"_s;
    QTest::newRow("JPY and CNY share") << u"CNY"_s << QString(QChar(0x00A5));
    QTest::newRow("MXN is a dollar") << u"MXN"_s << u"$"_s;
    QTest::newRow("CHF") << u"chf"_s << u"CHF"_s;
    QTest::newRow("HKD") << u"HKD"_s << u"HK$"_s;
    // Two Arabic letters with a full stop between them, so a caller cannot count on a symbol being
    // one character long.
    QTest::newRow("AED three characters") << u"AED"_s << QString::fromUtf16(u"\u062F.\u0625");
    QTest::newRow("SAR one character") << u"SAR"_s << QString(QChar(0xFDFC));
    QTest::newRow("unknown upper-cased") << u"sek"_s << u"SEK"_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestFormatting::currency()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(currencySymbol(code), expected);
}

// Unlike formatRelativeTime, this text never counts seconds: less than a minute ago, or a time
// ahead of kNow, is "Just now".
void TestFormatting::chatListTime_data()
{
    QTest::addColumn<QDateTime>("updatedAt");
    QTest::addColumn<QString>("expected");
    QTest::newRow("future") << kNow.addSecs(3600) << "Just now";
    QTest::newRow("59 s") << kNow.addSecs(-59) << "Just now";
    QTest::newRow("1 min") << kNow.addSecs(-60) << "1m ago";
    QTest::newRow("5 h") << kNow.addSecs(-5 * 3600 - 10) << "5h ago";
    QTest::newRow("6 days") << kNow.addDays(-6) << "6d ago";
    // Somewhere between six and ten days the age gives way to day and month, with the day padded
    // to two digits.
    QTest::newRow("10 days, 5 March") << QDateTime(QDate(2026, 3, 5), QTime(12, 0)) << "05 Mar";
    QTest::newRow("no year") << QDateTime(QDate(2024, 12, 24), QTime(9, 0)) << "24 Dec";
}

void TestFormatting::chatListTime()
{
    QFETCH(QDateTime, updatedAt);
    QFETCH(QString, expected);
    QCOMPARE(chatListTimeText(updatedAt, kNow), expected);
}

void TestFormatting::sameDayForEventType_data()
{
    QTest::addColumn<QDate>("eventDate");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expected");
    // Religious and patriotic events recur yearly: month and day decide, and the event's own year
    // may lie before or after the day asked about.
    QTest::newRow("religious earlier year")
        << QDate(2019, 4, 10) << QDate(2026, 4, 10) << int(EventType::religious) << true;
    QTest::newRow("patriotic later year")
        << QDate(2030, 7, 4) << QDate(2026, 7, 4) << int(EventType::patriotic) << true;
    QTest::newRow("religious other day") << QDate(2019, 4, 10) << QDate(2026, 4, 11) << int(EventType::religious)
                                         << false;
    // A meeting belongs to one date, so the same day and month a year later does not match.
    QTest::newRow("meeting other year") << QDate(2025, 4, 10) << QDate(2026, 4, 10) << int(EventType::meeting) << false;
    QTest::newRow("meeting same day") << QDate(2026, 4, 10) << QDate(2026, 4, 10) << int(EventType::meeting) << true;
    // 2026 has no 29 February, and the yearly event is not moved on to 1 March.
    QTest::newRow("leap day yearly in a common year")
        << QDate(2024, 2, 29) << QDate(2026, 3, 1) << int(EventType::religious) << false;
}

void TestFormatting::sameDayForEventType()
{
    QFETCH(QDate, eventDate);
    QFETCH(QDate, day);
    QFETCH(int, type);
    QFETCH(bool, expected);
    QCOMPARE(CalendarUtils::isSameDayForEventType(eventDate, day, EventType(type)), expected);
}

void TestFormatting::sameDayIgnoresTime()
{
    QVERIFY(CalendarUtils::isSameDay(QDateTime(QDate(2026, 3, 7), QTime(0, 0)),
                                     QDateTime(QDate(2026, 3, 7), QTime(23, 59))));
    QVERIFY(!CalendarUtils::isSameDay(QDateTime(QDate(2026, 3, 7), QTime(23, 59)),
                                      QDateTime(QDate(2026, 3, 8), QTime(0, 0))));
    // Two invalid dates are equal under QDate's own ==, yet they do not count as the same day
    // here.
    QVERIFY(!CalendarUtils::isSameDay(QDate(), QDate()));
}

void TestFormatting::trackedEventParsing_data()
{
    // The fields every event carries; each row adds its date and type. An invalid expected
    // date means the read fails.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("type");
    // The fixed part ends in a comma and the closing brace is added here, so rest must hold at
    // least one field and no trailing comma.
    const auto event = [](const char *rest) {
        return QByteArray(R"({"id":"e1","userId":"u1","title":"Stand-up","createdAt":"2026-01-01T00:00:00Z",)"
                          R"("updatedAt":"2026-01-02T00:00:00Z",)") +
               rest + '}';
    };
    QTest::newRow("date and type") << event(R"("date":"2026-03-07T10:30:00","type":"MEETING")") << QDate(2026, 3, 7)
                                   << int(EventType::meeting);
    QTest::newRow("bare date") << event(R"("date":"2026-03-07","type":"TASK_DUE")") << QDate(2026, 3, 7)
                               << int(EventType::taskDue);
    QTest::newRow("type absent is special")
        << event(R"("date":"2026-03-07")") << QDate(2026, 3, 7) << int(EventType::special);
    // An unknown type is read like a missing one instead of failing the read; the date is treated
    // more strictly, as the next rows show.
    QTest::newRow("unknown type is special")
        << event(R"("date":"2026-03-07","type":"PICNIC")") << QDate(2026, 3, 7) << int(EventType::special);
    QTest::newRow("date not text") << event(R"("date":42,"type":"RELIGIOUS")") << QDate() << int(EventType::religious);
    QTest::newRow("date garbage") << event(R"("date":"soon")") << QDate() << int(EventType::special);
}

void TestFormatting::trackedEventParsing()
{
    QFETCH(QByteArray, json);
    QFETCH(QDate, date);
    QFETCH(int, type);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    if (!date.isValid()) {
        QVERIFY_THROWS_EXCEPTION(JsonRecordError, TrackedEvent::fromJson(object));
        // The macro leaves the slot only when its check fails. Without this return a passing row
        // would go on to parse the same object again and throw uncaught.
        return;
    }
    const TrackedEvent e = TrackedEvent::fromJson(object);
    QCOMPARE(e.date.date(), date);
    QCOMPARE(int(e.type), type);
    // Writing the event and reading it back must give an equal one, which ties the field names and
    // formats of toJson to those fromJson accepts.
    QCOMPARE(TrackedEvent::fromJson(e.toJson().toJsonObject()), e);
}

void TestFormatting::indicatorColoursAreOpaque()
{
    // Walks wireValues rather than a hand-written list, so a type added there is checked here too,
    // and a failure prints its wire name.
    for (EventType type : wireValues<EventType>()) {
        const QColor c = EventTypeUtils::getCalendarIndicatorColor(type);
        QVERIFY2(c.isValid() && c.alpha() == 255, qPrintable(toWire(type)));
    }
}

// A badge's letter is a whole character as a reader sees it, never half a surrogate pair.
void TestFormatting::badgeInitials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("twoInitials");
    QTest::newRow("plain") << u"ravi kumar"_s << u"R"_s << u"RK"_s;
    // A single word gives one letter in both columns, and the blanks before it do not count as an
    // empty first word.
    QTest::newRow("leading blanks") << u"  ada"_s << u"A"_s << u"A"_s;
    // Both capitals lie above U+FFFF and take two QChars each, so the two-letter result has size
    // 4. Taking the first QChar would give half a character.
    QTest::newRow("outside the basic plane")
        << u"\U0001D49Cda \U0001D4D1ell"_s << u"\U0001D49C"_s << u"\U0001D49C\U0001D4D1"_s;
    QTest::newRow("emoji") << u"\U0001F600 club"_s << u"\U0001F600"_s << u"\U0001F600C"_s;
    // An e followed by U+0301 is one visible letter in two QChars: the e is upper-cased and its
    // accent stays with it.
    QTest::newRow("combining accent") << u"e\u0301lise"_s << u"E\u0301"_s << u"E\u0301"_s;
    QTest::newRow("blank") << u"   "_s << u"?"_s << u"?"_s;
}

void TestFormatting::badgeInitials()
{
    QFETCH(QString, name);
    QFETCH(QString, initial);
    QFETCH(QString, twoInitials);
    QCOMPARE(StringExtension::initialOf(name), initial);
    QCOMPARE(competitorInitials(name), twoInitials);
}

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
