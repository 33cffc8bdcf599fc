// Calendar shots: the page on a month with dots and "+" counts and today's cards, a picked day,
// the empty, loading and failed states, and one event card; all on a fixed clock.
#include "shot_registry.h"

#include "calendar_routes.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/calendar/calendar_event_card.h"
#include "features/calendar/calendar_page.h"
#include "features/calendar/calendar_section.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/elegant_calendar_widget_cells.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// The one "now" of these shots. The page's clock, the seeded events and the single card all take
// it, so the pictures do not change with the day they are made.
const QDateTime kNow(QDate(2026, 3, 18), QTime(14, 30));

enum class Answer { events, empty, failed, slow };

// Keeps one backend per Answer, made on first use and owned by qApp, so that the states do not
// share routes.
FakeBackend &backendFor(Answer answer)
{
    static QMap<int, FakeBackend *> backends;
    if (FakeBackend *b = backends.value(int(answer)))
        return *b;
    auto *backend = new FakeBackend(qApp);
    if (!backend->listen())
        qWarning("shots: the fake backend does not listen");
    switch (answer) {
    // The events are laid out around the fixed date, the same day the page takes for today. If the
    // two drifted apart, today's cards would be missing.
    case Answer::events: solmek::test::installCalendarRoutes(*backend, u"demo-user-1"_s, kNow.date()); break;
    case Answer::empty:
        backend->on(u"GET"_s, u"/events"_s,
                    FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                   {u"data"_s, QJsonObject{{u"items"_s, QJsonArray()}}}}));
        break;
    case Answer::failed:
        backend->on(u"GET"_s, u"/events"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"unavailable"_s}}));
        break;
    case Answer::slow: {
        FakeResponse never = FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        // With a delay of 60000 ms the answer comes long after the picture, which keeps the page
        // loading. The short body is not read in that time.
        never.delayMs = 60000;
        backend->on(u"GET"_s, u"/events"_s, never);
        break;
    }
    }
    backends.insert(int(answer), backend);
    return *backend;
}

// Builds the page on one backend and, when a day is given, clicks it once the events are there.
// The base URLs go back after 700 ms, so the page has to send its requests before then.
CalendarPage *page(QWidget *window, Answer answer, std::optional<QDate> pick = std::nullopt)
{
    EnvConfig::setAllBaseUrlsForTesting(backendFor(answer).origin());
    QTimer::singleShot(700, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(1100, 1500);
    auto *calendar = new CalendarPage;
    // The clock has to be in place before the page works out which day is today, so it is set
    // straight after construction.
    calendar->setClock([] { return kNow; });
    if (pick) {
        QPointer<CalendarPage> guard(calendar);
        // The click waits for eventsLoaded, so the day's events are there to be listed. The date
        // is copied into the lambda because the parameter is gone by the time the signal comes.
        // The day must have a cell in the month on view; 19 March does, as the clock stands in
        // March.
        QObject::connect(calendar, &CalendarPage::eventsLoaded, calendar, [guard, day = *pick] {
            if (guard && guard->section())
                guard->section()->calendar()->dayCell(day)->click();
        });
    }
    return calendar;
}

// The event starts at 14:05 on the fixed day, 25 minutes before the fixed 14:30, so the card shows
// a meeting whose start has just passed.
TrackedEvent cardEvent()
{
    TrackedEvent e;
    e.id = u"ev-card"_s;
    e.title = u"Supplier call with Northgate Mills"_s;
    e.description = u"Flour prices for the next quarter and the delivery schedule."_s;
    e.type = EventType::meeting;
    e.date = QDateTime(kNow.date(), QTime(14, 5));
    return e;
}

} // namespace

SOLMEK_SHOT(
    "calendar-month", [](QWidget *window) { return page(window, Answer::events); }, QSize(1100, 1500), 900);
SOLMEK_SHOT(
    "calendar-day", [](QWidget *window) { return page(window, Answer::events, kNow.date().addDays(1)); },
    QSize(1100, 1700), 900);
SOLMEK_SHOT(
    "calendar-empty", [](QWidget *window) { return page(window, Answer::empty); }, QSize(1100, 1200), 900);
SOLMEK_SHOT(
    "calendar-failed", [](QWidget *window) { return page(window, Answer::failed); }, QSize(1100, 900), 900);
SOLMEK_SHOT(
    "calendar-loading", [](QWidget *window) { return page(window, Answer::slow); }, QSize(1100, 900), 300);
// The card needs neither page nor backend: it gets its event and the fixed clock directly. Its
// width is held at 620 in a picture 680 wide, so it does not stretch to the edges.
SOLMEK_SHOT(
    "calendar-event-card",
    [](QWidget *) -> QWidget * {
        auto *card = new CalendarEventCard(cardEvent(), [] { return kNow; }, {});
        card->setFixedWidth(620);
        return card;
    },
    QSize(680, 220));

} // namespace solmek::shots
