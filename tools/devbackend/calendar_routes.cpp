/*
 * Builds a fixed-size set of calendar events around a given day and serves it from one GET route.
 * The events are made once, when the route is installed, and the handler keeps that copy, so they
 * do not move if the backend runs past midnight. Hand-written entries come first, a loop then
 * fills the set up to a fixed count, and one entry without a title is appended last. A request is
 * answered by filtering the copy by status and returning the matches as a single page.
 */
#include "calendar_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace solmek::test {

using namespace Qt::StringLiterals;

namespace {

// Collects events and numbers them in the order they are added, from ev-001. Inserting an entry
// therefore renumbers those after it.
struct Builder {
    QString ownerId;
    QJsonArray out;
    int next = 1;

    // The parameters are all strings, so a swapped type, date or source compiles without
    // complaint. The date goes out as given: a plain day, a local time or a UTC time. An empty
    // description leaves the key out.
    void add(const QString &title, const QString &type, const QString &date, const QString &source,
             const QString &description = {})
    {
        QJsonObject e{{u"id"_s, u"ev-%1"_s.arg(next++, 3, 10, QLatin1Char('0'))},
                      {u"userId"_s, ownerId},
                      {u"title"_s, title},
                      {u"date"_s, date},
                      {u"type"_s, type},
                      {u"source"_s, source},
                      {u"status"_s, u"ACTIVE"_s},
                      {u"assets"_s, QJsonArray()},
                      {u"createdAt"_s, u"2025-11-02T08:15:00.000Z"_s},
                      {u"updatedAt"_s, u"2026-01-10T17:40:00.000Z"_s}};
        if (!description.isEmpty())
            e.insert(u"description"_s, description);
        out.append(e);
    }
};

// Local wall-clock time on a day (no zone designator: the client places it on that day).
QString at(const QDate &day, int hour, int minute = 0)
{
    // The quoted T is copied literally by the Qt format; the rest yields text such as
    // 2026-03-04T09:30:00.
    return QDateTime(day, QTime(hour, minute)).toString(u"yyyy-MM-dd'T'HH:mm:ss"_s);
}

} // namespace

QJsonArray calendarFixtureEvents(const QString &ownerId, const QDate &today)
{
    Builder b{ownerId, {}, 1};
    // Qt numbers Monday 1 and Sunday 7, so a Wednesday goes back 1 - 3 = -2 days and a Sunday goes
    // back 6. The week counted from here holds today on any weekday.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // Days until Tuesday: 1 from a Monday, 6 from a Wednesday, 2 from a Sunday. A Tuesday gives 0,
    // which the next line turns into 7, so the result lies after today without exception.
    const int toTuesday = (2 - today.dayOfWeek() + 7) % 7;
    const QDate nextTuesday = today.addDays(toTuesday == 0 ? 7 : toTuesday);

    // Today: an all-day entry and two meetings that overlap.
    b.add(u"Quarterly filing window"_s, u"DEADLINE"_s, today.toString(Qt::ISODate), u"MANUAL"_s,
          u"VAT return and payroll summary are due by the end of the day."_s);
    // This and the next meeting start half an hour apart, at 10:00 and 10:30. Events carry a start
    // and no end.
    b.add(u"Supplier call with Northgate Mills"_s, u"MEETING"_s, at(today, 10, 0), u"GOOGLE_CALENDAR"_s,
          u"Flour prices for the next quarter and the delivery schedule."_s);
    b.add(u"Volunteer coordinators stand-up"_s, u"MEETING"_s, at(today, 10, 30), u"GOOGLE_CALENDAR"_s);
    b.add(u"Post the weekend opening hours"_s, u"CONTENT_POST"_s, at(today, 16, 0), u"AI_AGENT"_s);
    // Tomorrow: more than three, so the grid shows "+".
    const QDate tomorrow = today.addDays(1);
    b.add(u"Invoice reminder to Harlow & Sons"_s, u"REMINDER"_s, at(tomorrow, 9, 0), u"AI_AGENT"_s);
    b.add(u"Team lunch"_s, u"EVENT"_s, at(tomorrow, 12, 30), u"MANUAL"_s);
    b.add(u"Brief the designer on the poster"_s, u"TASK_DUE"_s, at(tomorrow, 15, 0), u"TASKS"_s);
    b.add(u"Weekly newsletter goes out"_s, u"AUTOMATION"_s, at(tomorrow, 18, 0), u"AUTOMATION"_s);
    // Added after the 18:00 entry although it starts at 17:00, so the order of the list is not the
    // order of the day.
    b.add(u"Reply to the council's consultation"_s, u"POLITICAL"_s, at(tomorrow, 17, 0), u"EMAIL"_s);
    // The rest of this week.
    b.add(u"Ward office open day"_s, u"SOCIAL"_s, at(monday.addDays(4), 11, 0), u"MANUAL"_s,
          u"Tea, questions and a walk round the new community garden."_s);
    // These offsets count from Monday, not from today, so depending on the weekday the entries may
    // be past, today or still to come.
    b.add(u"Blog: five things we learned this season"_s, u"CONTENT"_s, at(monday.addDays(3), 8, 0), u"AI_AGENT"_s);
    b.add(u"Constituency rally"_s, u"POLITICAL"_s, at(monday.addDays(5), 14, 0), u"MANUAL"_s,
          u"Market square; the stage goes up at noon."_s);
    b.add(u"Hit 500 newsletter subscribers"_s, u"MILESTONE"_s, at(monday.addDays(6), 0, 0), u"AI_AGENT"_s);
    // Next Tuesday, the morning the supplier call moved to.
    b.add(u"Supplier call (rescheduled)"_s, u"MEETING"_s, at(nextTuesday, 9, 30), u"GOOGLE_CALENDAR"_s,
          u"Follow-up on the flour contract."_s);
    b.add(u"Tweet the rally photos"_s, u"CONTENT_POST"_s, at(nextTuesday, 11, 0), u"AI_AGENT"_s);
    b.add(u"Insurance renewal"_s, u"DEADLINE"_s, at(nextTuesday, 17, 0), u"EMAIL"_s);
    // A three-day fair.
    const QDate fair = today.addDays(9);
    // The fair is three separate events, 9, 10 and 11 days ahead, tied together by nothing but
    // their numbered titles.
    for (int d = 0; d < 3; ++d)
        b.add(u"Regional trade fair (day %1 of 3)"_s.arg(d + 1), u"EVENT"_s, at(fair.addDays(d), 9, 0), u"MANUAL"_s,
              u"Stand 14B, hall 2."_s);
    // A time in UTC, placed on its UTC day.
    b.add(u"Webinar with the Lisbon partners"_s, u"MEETING"_s,
          QDateTime(today.addDays(2), QTime(23, 30), QTimeZone::utc()).toString(Qt::ISODateWithMs), u"ZOOM"_s);
    // Yearly days, dated in the years they were first kept.
    b.add(u"New Year's Day"_s, u"PATRIOTIC"_s, u"2020-01-01"_s, u"HOLIDAYS"_s);
    b.add(u"Republic Day"_s, u"PATRIOTIC"_s, u"2019-01-26"_s, u"HOLIDAYS"_s);
    b.add(u"Independence Day"_s, u"PATRIOTIC"_s, u"2019-08-15"_s, u"HOLIDAYS"_s);
    // This date exists in leap years alone, so it tests how a yearly repeat is placed in other
    // years.
    b.add(u"Leap-day heritage walk"_s, u"PATRIOTIC"_s, u"2024-02-29"_s, u"MANUAL"_s);
    b.add(u"Spring festival"_s, u"RELIGIOUS"_s, u"2018-03-21"_s, u"HOLIDAYS"_s);
    b.add(u"Harvest festival"_s, u"RELIGIOUS"_s, u"2019-10-02"_s, u"HOLIDAYS"_s);
    b.add(u"Festival of lights"_s, u"RELIGIOUS"_s, u"2021-11-04"_s, u"HOLIDAYS"_s);
    b.add(u"Midwinter festival"_s, u"RELIGIOUS"_s, u"2020-12-25"_s, u"HOLIDAYS"_s);
    // Six years before today to the day, so the yearly entry falls on today. From 29 February,
    // addYears gives 28 February in a common year.
    b.add(u"Shop's founding anniversary"_s, u"RELIGIOUS"_s, at(today.addYears(-6), 0, 0), u"MANUAL"_s);
    // The days are added before the years are taken off, so the anniversary comes three days from
    // now.
    b.add(u"Local heroes remembrance"_s, u"PATRIOTIC"_s, at(today.addDays(3).addYears(-4), 0, 0), u"HOLIDAYS"_s);
    // One-off special days.
    b.add(u"Small Business Saturday"_s, u"SPECIAL"_s, at(today.addDays(20), 0, 0), u"AI_AGENT"_s);
    b.add(u"Town's 150th anniversary"_s, u"SPECIAL"_s, at(today.addDays(-40), 0, 0), u"MANUAL"_s);

    // Spread over the past year and the next one.
    static const char *const kTypes[] = {"EVENT",    "DEADLINE",   "MILESTONE", "REMINDER", "CONTENT_POST", "MEETING",
                                         "TASK_DUE", "AUTOMATION", "POLITICAL", "SOCIAL",   "CONTENT",      "SPECIAL"};
    static const char *const kTitles[] = {
        "Board meeting",         "Stock count",           "Monthly report due",     "Podcast recording",
        "Farmers' market stall", "Grant application due", "Staff training",         "Website refresh goes live",
        "Town hall Q&A",         "Charity quiz night",    "Customer survey closes", "Product photo shoot"};
    static const char *const kSources[] = {"MANUAL", "AI_AGENT", "GOOGLE_CALENDAR", "EMAIL", "TASKS"};
    // Stops at 59 events so that the malformed one below makes 60. With 32 entries written above,
    // it adds 27; an entry added above means one filler fewer, and the total holds up to 59
    // written entries.
    for (int i = 0; b.out.size() < 59; ++i) {
        // Even steps go forward and odd ones back, by 14 to 353 days: step 0 gives +14, step 1
        // gives -37, and step 15 wraps, since 345 % 340 = 5, to -19. The two-week minimum leaves
        // the days nearest today to the entries above.
        const int offset = (i % 2 == 0 ? 1 : -1) * (14 + i * 23 % 340);
        // Titles and types are paired by position and both arrays must keep 12 entries to match
        // the modulo; the sources run on a cycle of 5.
        b.add(QString::fromLatin1(kTitles[i % 12]), QString::fromLatin1(kTypes[i % 12]),
              at(today.addDays(offset), 8 + i % 9, (i % 4) * 15), QString::fromLatin1(kSources[i % 5]));
    }
    // Malformed: no title.
    b.out.append(QJsonObject{{u"id"_s, u"ev-bad"_s},
                             {u"userId"_s, ownerId},
                             {u"date"_s, at(today, 13, 0)},
                             {u"type"_s, u"MEETING"_s},
                             {u"createdAt"_s, u"2025-11-02T08:15:00.000Z"_s},
                             {u"updatedAt"_s, u"2025-11-02T08:15:00.000Z"_s}});
    return b.out;
}

void installCalendarRoutes(FakeBackend &backend, const QString &ownerId, const QDate &today)
{
    const QJsonArray events = calendarFixtureEvents(ownerId, today);
    backend.on(u"GET"_s, u"/events"_s, [events](const FakeRequest &r) {
        const QString status = r.query.queryItemValue(u"status"_s);
        QJsonArray items;
        for (const QJsonValue &e : events) {
            // An event without a status counts as ACTIVE, so the malformed entry also passes that
            // filter.
            if (status.isEmpty() || e.toObject().value(u"status"_s).toString(u"ACTIVE"_s) == status)
                items.append(e);
        }
        // Page and limit in the request are not read: the limit reported is just the number of
        // matches.
        const QJsonObject pagination{
            {u"page"_s, 1},       {u"limit"_s, int(items.size())}, {u"total"_s, int(items.size())},
            {u"totalPages"_s, 1}, {u"hasNext"_s, false},           {u"hasPrevious"_s, false}};
        return FakeResponse::json(QJsonObject{
            {u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}, {u"pagination"_s, pagination}}}});
    });
}

} // namespace solmek::test
