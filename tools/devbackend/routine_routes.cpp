/*
 * Serves a list of routines that its handlers change in place, plus one separate route that keeps
 * no state and just fails. The seeds are dated from the moment of install, and the handlers share
 * them through a captured shared_ptr. The handlers that take an id look it up first and answer 404
 * if it is gone; trigger and PATCH then refuse the kFlaky routine before they change anything.
 */
#include "routine_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Both the seed list and the two failing handlers use this id, so the routine that is listed is
// the one that fails.
const QString kFlaky = u"routine-supplier-prices"_s;

QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The error body has a status of "error", where the successful answers that have a body carry a
// success flag.
FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

struct RoutineStore {
    QList<QJsonObject> routines;

    int indexOf(const QString &id) const
    {
        for (int i = 0; i < routines.size(); ++i) {
            if (routines.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
};

// A routine has either a cron expression or an interval; the other is sent as null, not left out.
// Ages are in minutes, so 60 * 26 is a last run 26 hours ago. A negative age gives a null
// lastFiredAt and a fireCount of 0.
QList<QJsonObject> routineSeeds(const QDateTime &now)
{
    // minutesAgo < 0: never run.
    const auto routine = [&now](const char *id, const char *name, const char *description, const char *status,
                                QJsonValue cron, QJsonValue interval, int minutesAgo) {
        QJsonObject r{{u"id"_s, QString::fromUtf8(id)},
                      {u"name"_s, QString::fromUtf8(name)},
                      {u"description"_s, QString::fromUtf8(description)},
                      {u"status"_s, QString::fromUtf8(status)},
                      {u"cronExpression"_s, cron},
                      {u"intervalMinutes"_s, interval},
                      {u"routineType"_s, u"CHECK_IN"_s},
                      {u"timezone"_s, u"Europe/London"_s},
                      {u"fireCount"_s, minutesAgo < 0 ? 0 : 12}};
        r.insert(u"lastFiredAt"_s, minutesAgo < 0 ? QJsonValue() : QJsonValue(iso(now.addSecs(-60LL * minutesAgo))));
        return r;
    };
    const QJsonValue none;
    QList<QJsonObject> out{
        routine("routine-morning", "Morning numbers check-in",
                "Pull the overnight takings and bookings and flag anything odd.", "SCHEDULED", u"0 7 * * *"_s, none,
                180),
        routine("routine-reviews", "Review replies sweep", "Draft replies to new reviews for you to approve.",
                "SCHEDULED", none, 180, 40),
        routine("routine-weekday-bookings", "Weekday bookings brief", "Who is booked in tonight and what they like.",
                "SCHEDULED", u"30 9 * * 1-5"_s, none, 60 * 26),
        routine("routine-weekly-menu", "Weekly menu performance", "Which dishes sold, which came back.", "PAUSED",
                u"0 8 * * MON"_s, none, 60 * 24 * 8),
        routine("routine-month-start", "Month-start stock count", "Remind the kitchen team to count the stores.",
                "SCHEDULED", u"0 9 1 * *"_s, none, 60 * 24 * 20),
        routine("routine-competitors", "Competitor price watch", "Compare the set menus on Mill Street.", "SCHEDULED",
                none, 1440, -1),
        routine(kFlaky.toUtf8().constData(), "Supplier price check", "Compare this week's supplier prices.",
                "SCHEDULED", none, 720, 60 * 12),
        routine("routine-spring-launch", "Spring launch countdown", "Daily reminders before the spring menu.",
                "COMPLETED", u"0 10 * * *"_s, none, 60 * 24 * 30),
    };
    // Index 6 is the kFlaky entry, so a routine added or moved before it must shift this number
    // too, or the error lands on another routine.
    out[6].insert(u"lastErrorMessage"_s, u"Supplier portal timed out after 30 s"_s);
    return out;
}

} // namespace

void installRoutineRoutes(FakeBackend &backend)
{
    auto store = std::make_shared<RoutineStore>();
    store->routines = routineSeeds(QDateTime::currentDateTimeUtc());

    backend.on(u"GET"_s, u"/routines"_s, [store](const FakeRequest &) {
        QJsonArray items;
        // as_const keeps the loop from detaching the list, which a non-const range-for over a Qt
        // container may do.
        for (const QJsonObject &r : std::as_const(store->routines))
            items.append(r);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, items}});
    });
    backend.on(u"POST"_s, u"/routines/:id/trigger"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Routine not found"_s);
        // Tested after the lookup, so once the flaky routine is deleted its trigger answers 404,
        // no longer 500.
        if (r.param(u"id"_s) == kFlaky)
            return failure(500, u"The supplier portal did not answer"_s);
        // Nothing really runs: the run is recorded as done at once, and clearing the old error
        // makes the next list show a clean routine. The status is not looked at, so a paused
        // routine can be triggered and stays paused.
        store->routines[at].insert(u"lastFiredAt"_s, iso(QDateTime::currentDateTimeUtc()));
        store->routines[at].remove(u"lastErrorMessage"_s);
        return FakeResponse::json(202,
                                  QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonObject{{u"queued"_s, true}}}});
    });
    backend.on(u"PATCH"_s, u"/routines/:id"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Routine not found"_s);
        if (r.param(u"id"_s) == kFlaky)
            return failure(500, u"The routine could not be updated"_s);
        // A missing status or an unreadable value becomes an empty string and gets the 400.
        // COMPLETED is refused as well, so a routine can leave that state here but not enter it.
        const QString status = r.jsonObject().value(u"status"_s).toString();
        if (status != u"PAUSED" && status != u"SCHEDULED")
            return failure(400, u"Unknown status"_s);
        store->routines[at].insert(u"status"_s, status);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, store->routines.at(at)}});
    });
    backend.on(u"DELETE"_s, u"/routines/:id"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        if (at < 0)
            return failure(404, u"Routine not found"_s);
        // The flaky routine gets no special case here and can be removed like the others. Later
        // indexes shift, which is harmless because handlers look the index up on each request.
        store->routines.removeAt(at);
        return FakeResponse::empty(204);
    });
}

void installFailingStreamRoutes(FakeBackend &backend)
{
    backend.on(u"PATCH"_s, u"/bios/input-streams/watch-suppliers-csv"_s, [](const FakeRequest &) {
        return FakeResponse::json(500, QJsonObject{{u"error"_s, u"The upload source is locked"_s}});
    });
}

} // namespace solmek::test
