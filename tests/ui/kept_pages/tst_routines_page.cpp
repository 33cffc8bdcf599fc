/*
 * Drives the check-ins page in a test window against a fake backend that answers by method and
 * path, with the clock held at a fixed time. A typical test registers its routes, opens the page
 * with a listing, picks a menu entry on a card and then checks the recorded requests, the toasts
 * and the cards. The backend, the clock and the toast queue are shared by all the tests, so init()
 * empties routes, requests and toasts before each data row. Routes have to be in place before the
 * request they answer. The wording of schedules is also tested directly, without a page.
 */
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/routines/routine_card.h"
#include "features/routines/routines_page.h"
#include "kept_pages_fixture.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "routine_routes.h"
#include "test_env.h"
#include "utils/cadence_label.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

using namespace solmek;
using namespace solmek::test::kept;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// 2026-03-10 12:00 UTC.
constexpr qint64 kNowMs = 1'773'144'000'000;

// Every row built here carries the cron of 7:00 each day, so tests that use it differ in id, name
// and status. A test that needs another field inserts it into the returned object.
QJsonObject routine(const QString &id, const QString &name, const QString &status = u"SCHEDULED"_s)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}, {u"cronExpression"_s, u"0 7 * * *"_s}};
}

// Wraps the rows as {"data":[...]}, one of the body shapes that bodyShapes() checks. The rows keep
// their order, which searchByNameOnly() relies on when it compares ids.
FakeResponse listing(const QList<QJsonObject> &rows)
{
    QJsonArray items;
    for (const QJsonObject &r : rows)
        items.append(r);
    return FakeResponse::json(QJsonObject{{u"data"_s, items}});
}

// Counts back from kNowMs, the same instant the fake clock starts at, so the ages in the expected
// lines don't depend on when the test runs. With 3 * 3600 it gives 2026-03-10T09:00:00Z, which the
// card words as "3h ago".
QString isoAgo(qint64 seconds)
{
    return QDateTime::fromMSecsSinceEpoch(kNowMs - seconds * 1000, Qt::UTC).toString(Qt::ISODate);
}

} // namespace

// The scheduled check-ins page through the real routines service to the fake backend, and the
// words it puts a schedule in.
class RoutinesPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    FakePollClock m_clock{kNowMs};

    // The list reads recorded since init(). A size of 1 means just the opening load, so tests use
    // it to show that an action didn't read the list again.
    QList<FakeRequest> lists() const { return m_backend.requestsTo(u"GET"_s, u"/routines"_s); }

    // Shows a new page and waits up to 5 seconds for it to leave loading. The result is null on a
    // timeout; otherwise the page may be in its list, empty or error state, so callers check which
    // one they need. Without an answer the routes the test has already set stay as they are, which
    // failedLoadOffersTryAgain() and devbackendCheckIns() use.
    RoutinesPage *open(PageWindow &w, std::optional<FakeResponse> answer = std::nullopt)
    {
        // The route goes in before the page is created, since the page's first list request must
        // find it.
        if (answer)
            m_backend.on(u"GET"_s, u"/routines"_s, *answer);
        auto *page = w.show(new RoutinesPage(m_clock));
        if (!QTest::qWaitFor([&] { return page->shown() != RoutinesPage::Shown::loading; }, 5000))
            return nullptr;
        return page;
    }
    // Null when no card has the id, which serves both to wait for a card and to see that one has
    // gone. Look the card up again after a change to the list instead of holding on to the
    // pointer.
    static RoutineCard *card(RoutinesPage *page, const QString &id)
    {
        for (RoutineCard *c : page->cards()) {
            if (c->routine().id == id)
                return c;
        }
        return nullptr;
    }
    // Opens the card's menu and picks the entry by its label. A null card gives false, so the
    // result of card() can be passed straight in. The wait for a visible button comes first
    // because a click on a hidden one would open no menu.
    static bool choose(PageWindow &w, RoutineCard *card, const QString &entry)
    {
        if (!card || !QTest::qWaitFor([&] { return card->manageButton()->isVisible(); }, 3000))
            return false;
        QTest::mouseClick(card->manageButton(), Qt::LeftButton);
        return chooseFromMenu(&w.host, entry);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The host is a member of this test object, which ends when runRoutinesPageTest() returns,
    // while main() goes on to another suite in the same process. Resetting the instance keeps a
    // pointer to it from staying behind.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each data row, not just once per test function. Exact checks such
    // as one list read or one toast title would otherwise count what an earlier row left behind.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- a schedule in words ----

    void cadenceInWords_data()
    {
        // Both inputs are optional so that a row can tell an absent value from a blank or zero
        // one. A schedule that can't be put in plain words is expected to read "On a custom
        // schedule", never as an error or an empty string.
        QTest::addColumn<std::optional<QString>>("cron");
        QTest::addColumn<std::optional<int>>("interval");
        QTest::addColumn<QString>("words");
        const auto cron = [](const char *c) { return std::optional<QString>(QString::fromLatin1(c)); };
        const std::optional<QString> noCron;
        const std::optional<int> noInterval;
        // 90 is not a whole number of hours, so it stays in minutes; the valid cron beside it must
        // be ignored.
        QTest::newRow("interval wins over cron")
            << cron("0 7 * * *") << std::optional<int>(90) << u"Every 90 minutes"_s;
        QTest::newRow("every minute") << noCron << std::optional<int>(1) << u"Every minute"_s;
        QTest::newRow("every 15 minutes") << noCron << std::optional<int>(15) << u"Every 15 minutes"_s;
        QTest::newRow("every hour") << noCron << std::optional<int>(60) << u"Every hour"_s;
        // The largest unit that divides evenly is expected: 180 / 60 gives 3 hours, and below
        // 10080 / 1440 gives 7 days. A count of one drops the number, as in "Every hour" for 60.
        QTest::newRow("every 3 hours") << noCron << std::optional<int>(180) << u"Every 3 hours"_s;
        QTest::newRow("every day") << noCron << std::optional<int>(1440) << u"Every day"_s;
        QTest::newRow("every 7 days") << noCron << std::optional<int>(10080) << u"Every 7 days"_s;
        // Zero counts as no interval. With no cron either, the custom wording is left; in the next
        // row the cron takes over.
        QTest::newRow("interval 0 is none") << noCron << std::optional<int>(0) << u"On a custom schedule"_s;
        QTest::newRow("interval 0 yields to cron")
            << cron("0 7 * * *") << std::optional<int>(0) << u"Every day at 7:00 AM"_s;
        QTest::newRow("daily at 7") << cron("0 7 * * *") << noInterval << u"Every day at 7:00 AM"_s;
        QTest::newRow("noon") << cron("0 12 * * *") << noInterval << u"Every day at 12:00 PM"_s;
        // Blanks around the expression must not count as fields: trimmed, it still has five, with
        // minute 30, hour 9 and days 1-5.
        QTest::newRow("weekdays at 9:30") << cron(" 30 9 * * 1-5 ") << noInterval << u"Weekdays at 9:30 AM"_s;
        // "?" for the day of month reads like "*", and day names work in lower case. Hour 18
        // becomes 18 - 12 = 6 PM.
        QTest::newRow("weekdays by name") << cron("30 18 ? * mon-fri") << noInterval << u"Weekdays at 6:30 PM"_s;
        QTest::newRow("mondays at 8") << cron("0 8 * * 1") << noInterval << u"Every Monday at 8:00 AM"_s;
        QTest::newRow("mondays by name") << cron("0 9 * * mon") << noInterval << u"Every Monday at 9:00 AM"_s;
        // Sunday may be written as 7, and hour 0 is 12 AM on the twelve-hour clock, so "5 0" reads
        // as 12:05 AM.
        QTest::newRow("sunday as 7") << cron("5 0 * * 7") << noInterval << u"Every Sunday at 12:05 AM"_s;
        // From here on the cron is out of range, too specific or of the wrong length. Each of
        // these has to fall back whole: wording just the part that was understood, such as the
        // 9:00 of "0 9 1 * *", would tell the user a wrong schedule.
        QTest::newRow("hour 25") << cron("0 25 * * *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("minute 61") << cron("61 7 * * *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("minute below 0") << cron("-5 7 * * *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("every 15 minutes by cron") << cron("*/15 * * * *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("day of month fixed") << cron("0 9 1 * *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("month fixed") << cron("0 9 * 6 *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("day list") << cron("0 9 * * 1,3") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("four fields") << cron("0 9 * *") << noInterval << u"On a custom schedule"_s;
        // A leading seconds field is not accepted. Read as five fields, "0 0 9 * * *" would give
        // midnight in place of 9:00.
        QTest::newRow("six fields") << cron("0 0 9 * * *") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("blank") << cron("   ") << noInterval << u"On a custom schedule"_s;
        QTest::newRow("nothing") << noCron << noInterval << u"On a custom schedule"_s;
    }
    void cadenceInWords()
    {
        QFETCH(std::optional<QString>, cron);
        QFETCH(std::optional<int>, interval);
        QFETCH(QString, words);
        QCOMPARE(cadenceLabel(cron, interval), words);
    }

    // ---- cards ----

    void lineTellsScheduleAndLastRun_data()
    {
        // The JSON holds just the fields that affect the line; the test adds the id and name.
        // Keeping it as text lets a row leave a field out altogether.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("errorLine");
        QTest::newRow("never run") << R"({"cronExpression":"0 7 * * *"})" << u"Every day at 7:00 AM · Not run yet"_s
                                   << false;
        QTest::newRow("three hours ago")
            << QStringLiteral(R"({"cronExpression":"30 9 * * 1-5","lastFiredAt":"%1"})").arg(isoAgo(3 * 3600))
            << u"Weekdays at 9:30 AM · Last run 3h ago"_s << false;
        // The interval of 1440 minutes gives "Every day" with no time of day, although the cron
        // names 7:00. The last run lies 2 * 86400 seconds back, hence "2d ago".
        QTest::newRow("the interval wins")
            << QStringLiteral(R"({"intervalMinutes":1440,"cronExpression":"0 7 * * *","lastFiredAt":"%1"})")
                   .arg(isoAgo(2 * 86400))
            << u"Every day · Last run 2d ago"_s << false;
        // A last run that doesn't parse as a date is treated as no run at all, and the schedule is
        // still shown.
        QTest::newRow("not a date") << R"({"intervalMinutes":60,"lastFiredAt":"yesterday"})"
                                    << u"Every hour · Not run yet"_s << false;
        // 45 * 60 is 2700 seconds, shown as "45m ago". The error adds a second line with fixed
        // wording, so the server's "portal 504" must not reach the user.
        QTest::newRow("an error, not its text")
            << QStringLiteral(R"({"intervalMinutes":60,"lastFiredAt":"%1","lastErrorMessage":"portal 504"})")
                   .arg(isoAgo(45 * 60))
            << u"Every hour · Last run 45m ago"_s << true;
    }
    void lineTellsScheduleAndLastRun()
    {
        QFETCH(QString, json);
        QFETCH(QString, line);
        QFETCH(bool, errorLine);
        QJsonObject row = QJsonDocument::fromJson(json.toUtf8()).object();
        row.insert(u"id"_s, u"r1"_s);
        row.insert(u"name"_s, u"Morning check-in"_s);
        PageWindow w;
        RoutinesPage *page = open(w, listing({row}));
        QVERIFY(page);
        RoutineCard *c = nullptr;
        // The card is looked up repeatedly because it need not be there the moment loading ends.
        // The extra parentheses keep the assignment inside the macro's condition.
        QTRY_VERIFY((c = card(page, u"r1"_s)));
        QCOMPARE(c->scheduleLine()->text(), line);
        // errorLine() is null when there is no error. A mismatch ends the test here, so the text
        // below is not read through a null pointer.
        QCOMPARE(c->errorLine() != nullptr, errorLine);
        if (errorLine)
            QCOMPARE(c->errorLine()->text(), u"Last time it didn't finish. I'll try again on the next run."_s);
    }

    void chipAndMenuPerStatus_data()
    {
        // The status is a QJsonValue so that one row can send something other than a string. The
        // tone travels as an int and is compared as one.
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("scheduled") << QJsonValue(u"SCHEDULED"_s) << u"Active"_s << int(ElegantTone::success)
                                   << QStringList{u"Pause"_s, u"Run now"_s, u"Remove"_s};
        // Case must not matter for a known status. Pause is offered for a scheduled check-in and
        // Resume for a paused one, while the other statuses get neither; "Run now" and "Remove"
        // are in every row, known status or not.
        QTest::newRow("paused, lower case") << QJsonValue(u"paused"_s) << u"Paused"_s << int(ElegantTone::warning)
                                            << QStringList{u"Resume"_s, u"Run now"_s, u"Remove"_s};
        QTest::newRow("completed") << QJsonValue(u"COMPLETED"_s) << u"Done"_s << int(ElegantTone::neutral)
                                   << QStringList{u"Run now"_s, u"Remove"_s};
        QTest::newRow("cancelled") << QJsonValue(u"CANCELLED"_s) << u"Stopped"_s << int(ElegantTone::critical)
                                   << QStringList{u"Run now"_s, u"Remove"_s};
        QTest::newRow("running is unknown") << QJsonValue(u"RUNNING"_s) << u"Unknown"_s << int(ElegantTone::neutral)
                                            << QStringList{u"Run now"_s, u"Remove"_s};
        // A default QJsonValue is JSON null, so the row goes out with "status": null. It must be
        // handled like an unknown word.
        QTest::newRow("missing") << QJsonValue() << u"Unknown"_s << int(ElegantTone::neutral)
                                 << QStringList{u"Run now"_s, u"Remove"_s};
    }
    void chipAndMenuPerStatus()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, chip);
        QFETCH(int, tone);
        QFETCH(QStringList, entries);
        QJsonObject row = routine(u"r1"_s, u"  Morning check-in "_s);
        row.insert(u"status"_s, status);
        PageWindow w;
        RoutinesPage *page = open(w, listing({row}));
        QVERIFY(page);
        RoutineCard *c = nullptr;
        QTRY_VERIFY((c = card(page, u"r1"_s)) && c->manageButton()->isVisible());
        // The name as sent, blanks and all.
        QCOMPARE(c->name()->text(), u"  Morning check-in "_s);
        QCOMPARE(c->chip()->label(), chip);
        QCOMPARE(int(c->chip()->tone()), tone);
        // Screen readers get the name and the chip's label as one text, here "  Morning check-in ,
        // Active" for a scheduled row. The blanks of the name show up before the comma as well.
        QCOMPARE(QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name), u"  Morning check-in , "_s + chip);
        QTest::mouseClick(c->manageButton(), Qt::LeftButton);
        // Compares the whole list, so the order of the entries counts and an extra one fails. The
        // menu may take a moment to open, hence the retry.
        QTRY_COMPARE(menuLabels(&w.host), entries);
        QVERIFY(menuRow(&w.host, u"Remove"_s)->item().destructive);
    }

    void searchByNameOnly_data()
    {
        // "takings" occurs in the description of r2 and in neither name, so a match there would
        // mean that descriptions are searched. A query of blanks filters nothing.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("part of a name, any case") << u"MORN"_s << QStringList{u"r1"_s};
        QTest::newRow("words of a description only") << u"takings"_s << QStringList{};
        QTest::newRow("blanks") << u"  "_s << QStringList{u"r1"_s, u"r2"_s};
    }
    void searchByNameOnly()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        QJsonObject first = routine(u"r1"_s, u"Morning numbers"_s);
        QJsonObject second = routine(u"r2"_s, u"Review sweep"_s);
        second.insert(u"description"_s, u"Takings and reviews"_s);
        PageWindow w;
        RoutinesPage *page = open(w, listing({first, second}));
        QVERIFY(page);
        QLineEdit *field = page->controls()->searchField()->lineEdit();
        QTRY_VERIFY(field->isVisible());
        field->setFocus();
        QTest::keyClicks(field, query);
        // The ids are read straight after the last key with no wait, so the filter has to work as
        // the user types; a delayed one would fail here.
        QStringList ids;
        for (RoutineCard *c : page->cards())
            ids << c->routine().id;
        QCOMPARE(ids, shown);
        QCOMPARE(page->noMatchLine() != nullptr, shown.isEmpty());
        // Filtering changes what is shown below the field, and that must not take the focus away
        // in the middle of typing.
        QVERIFY(field->hasFocus());
    }

    // ---- actions ----

    // An answer that carries the routine (or a removal) shows on its row at once; one that
    // tells nothing (an empty body, a run) has the list read again, its rows in view.
    void actionToastsAndReloads_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("target");
        // A body that is not an object, as for run and remove, means that the test doesn't compare
        // what was sent.
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QJsonObject>("answered");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("chip"); // the row's chip when not read again; empty: the row is gone
        QTest::addColumn<bool>("reads");   // the list is read again
        const QJsonObject none;
        QJsonObject pausedRoutine = routine(u"r1"_s, u"Morning check-in"_s, u"PAUSED"_s);
        QTest::newRow("pause") << u"SCHEDULED"_s << u"Pause"_s << u"PATCH"_s << QByteArray("/routines/r1")
                               << QJsonValue(QJsonObject{{u"status"_s, u"PAUSED"_s}}) << 200 << none << u"Paused"_s
                               << u"I paused \"Morning check-in\"."_s << u"Active"_s << true;
        QTest::newRow("pause, the routine answered")
            << u"SCHEDULED"_s << u"Pause"_s << u"PATCH"_s << QByteArray("/routines/r1")
            << QJsonValue(QJsonObject{{u"status"_s, u"PAUSED"_s}}) << 200 << QJsonObject{{u"data"_s, pausedRoutine}}
            << u"Paused"_s << u"I paused \"Morning check-in\"."_s << u"Paused"_s << false;
        QTest::newRow("resume") << u"PAUSED"_s << u"Resume"_s << u"PATCH"_s << QByteArray("/routines/r1")
                                << QJsonValue(QJsonObject{{u"status"_s, u"SCHEDULED"_s}}) << 200 << none << u"Resumed"_s
                                << u"I resumed \"Morning check-in\"."_s << u"Paused"_s << true;
        QTest::newRow("run now, accepted")
            << u"SCHEDULED"_s << u"Run now"_s << u"POST"_s << QByteArray("/routines/r1/trigger") << QJsonValue() << 202
            << none << u"Running now"_s << u"I ran \"Morning check-in\"."_s << u"Active"_s << true;
        QTest::newRow("remove, no content")
            << u"COMPLETED"_s << u"Remove"_s << u"DELETE"_s << QByteArray("/routines/r1") << QJsonValue() << 204 << none
            << u"Removed"_s << u"I removed \"Morning check-in\"."_s << QString() << false;
    }
    void actionToastsAndReloads()
    {
        QFETCH(QString, status);
        QFETCH(QString, entry);
        QFETCH(QString, method);
        QFETCH(QByteArray, target);
        QFETCH(QJsonValue, body);
        QFETCH(int, answer);
        QFETCH(QJsonObject, answered);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, chip);
        QFETCH(bool, reads);
        const QString path = QString::fromLatin1(target);
        // A 204 has no content, so it gets an empty response instead of a JSON one. The route must
        // exist before the menu entry is chosen below.
        m_backend.on(method, path, answer == 204 ? FakeResponse::empty(204) : FakeResponse::json(answer, answered));
        PageWindow w;
        RoutinesPage *page = open(w, listing({routine(u"r1"_s, u"Morning check-in"_s, status)}));
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"r1"_s), entry));
        // Remove is the one entry that asks first; the DELETE goes out after the dialog's own
        // "Remove" button is clicked.
        if (entry == u"Remove") {
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
            QCOMPARE(dialog->titleText()->text(), u"Remove \"Morning check-in\"?"_s);
            QTest::mouseClick(buttonNamed(dialog, u"Remove"_s), Qt::LeftButton);
        }
        QVERIFY(m_backend.waitForRequestsTo(method, path, 1));
        const FakeRequest sent = m_backend.requestsTo(method, path).constFirst();
        QCOMPARE(sent.target, target);
        if (body.isObject())
            QCOMPARE(sent.jsonObject(), body.toObject());
        QTRY_VERIFY(!toasts().isEmpty());
        QCOMPARE(toasts().constFirst().title, title);
        QCOMPARE(toasts().constFirst().message, message);
        if (reads) {
            // The first read is the opening load and the second follows the action. It is awaited
            // because it comes after the action's answer.
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/routines"_s, 2));
            // The rows stay in view meanwhile: no placeholders.
            QCOMPARE(page->shown(), RoutinesPage::Shown::list);
        } else {
            // The change has to come from the action's answer itself, since the listing route
            // still returns the old row. For a paused answer the chip goes from "Active" to
            // "Paused"; for a removal the card goes.
            QTRY_VERIFY(chip.isEmpty() ? !card(page, u"r1"_s)
                                       : card(page, u"r1"_s) && card(page, u"r1"_s)->chip()->label() == chip);
            if (chip.isEmpty())
                QCOMPARE(page->shown(), RoutinesPage::Shown::empty);
            // Gives an unwanted second read time to arrive; counting at once could pass before it
            // was sent.
            QTest::qWait(150);
            QCOMPARE(lists().size(), 1);
        }
    }

    void failedActionSaysSo_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("pause") << u"SCHEDULED"_s << u"Pause"_s << u"PATCH"_s << u"/routines/r1"_s
                               << u"I couldn't pause that"_s;
        QTest::newRow("resume") << u"PAUSED"_s << u"Resume"_s << u"PATCH"_s << u"/routines/r1"_s
                                << u"I couldn't resume that"_s;
        QTest::newRow("run now") << u"SCHEDULED"_s << u"Run now"_s << u"POST"_s << u"/routines/r1/trigger"_s
                                 << u"I couldn't run that"_s;
        QTest::newRow("remove") << u"SCHEDULED"_s << u"Remove"_s << u"DELETE"_s << u"/routines/r1"_s
                                << u"I couldn't remove that"_s;
    }
    void failedActionSaysSo()
    {
        QFETCH(QString, status);
        QFETCH(QString, entry);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, title);
        // The server's "down" must not show: the message expected below is the same for all four
        // actions, and just the title tells which one failed.
        m_backend.on(method, path, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        PageWindow w;
        RoutinesPage *page = open(w, listing({routine(u"r1"_s, u"Morning check-in"_s, status)}));
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"r1"_s), entry));
        if (entry == u"Remove") {
            ElegantDialogFrame *dialog = nullptr;
            QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
            QTest::mouseClick(buttonNamed(dialog, u"Remove"_s), Qt::LeftButton);
        }
        QTRY_VERIFY(!toasts().isEmpty());
        QCOMPARE(toasts().constFirst().title, title);
        QCOMPARE(toasts().constFirst().message, u"Please try again."_s);
        // A failed action changes nothing on the row, so no second list read is expected. The
        // pause lets a stray one arrive before the count.
        QTest::qWait(100);
        QCOMPARE(lists().size(), 1);
        // The row takes its menu again.
        QTest::mouseClick(card(page, u"r1"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(menuLabels(&w.host).contains(u"Run now"_s));
    }

    // A change outlives the page it was asked from: leaving cuts neither the request nor the
    // toast that tells how it went.
    void changeOutlivesThePage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::newRow("refused") << 500 << u"I couldn't pause that"_s;
        QTest::newRow("done") << 200 << u"Paused"_s;
    }
    void changeOutlivesThePage()
    {
        QFETCH(int, answer);
        QFETCH(QString, title);
        // The delay keeps the answer outstanding while the page is deleted below. Without it the
        // toast could appear before the page goes, and the test would prove nothing.
        m_backend.on(u"PATCH"_s, u"/routines/:id"_s, FakeResponse::json(answer, QJsonObject{}).withDelay(300));
        PageWindow w;
        QPointer<RoutinesPage> page = open(w, listing({routine(u"r1"_s, u"Morning check-in"_s)}));
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"r1"_s), u"Pause"_s));
        // The request must have reached the backend before the page is deleted, so that the
        // deletion falls between request and answer.
        QVERIFY(m_backend.waitForRequestsTo(u"PATCH"_s, u"/routines/:id"_s, 1));
        delete page.data();
        QTRY_VERIFY(toastTitles().contains(title));
    }

    // While a run goes out the row's menu stays shut: a second "Run now" sends nothing.
    void doubleRunNowRunsOnce()
    {
        // The 400 ms delay keeps the first run pending through the second click and the 100 ms
        // wait that follows it.
        m_backend.on(u"POST"_s, u"/routines/:id/trigger"_s,
                     FakeResponse::json(202, QJsonObject{{u"success"_s, true}}).withDelay(400));
        PageWindow w;
        RoutinesPage *page = open(w, listing({routine(u"r1"_s, u"Morning check-in"_s)}));
        QVERIFY(page);
        RoutineCard *c = card(page, u"r1"_s);
        QVERIFY(choose(w, c, u"Run now"_s));
        // The first menu has to be gone before the second click, or the click could land on what
        // lies over the card and the empty menu check would mean nothing.
        QTRY_VERIFY(!w.topEntry());
        QTest::mouseClick(c->manageButton(), Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(menuLabels(&w.host).isEmpty());
        // The second list read shows that the run has been answered. Counting the POSTs after
        // that, with a short wait, also catches one that was merely held back until the first had
        // finished.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/routines"_s, 2));
        QTest::qWait(100);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/routines/:id/trigger"_s).size(), 1);
        QCOMPARE(toastTitles(), QStringList{u"Running now"_s});
    }

    void removeOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QString>("answer");
        // "Keep it" is the label of a dialog button, while "barrier" is a marker for clicking
        // beside the dialog.
        QTest::newRow("keep it") << u"Keep it"_s;
        QTest::newRow("tap outside") << u"barrier"_s;
    }
    void removeOnlyWhenConfirmed()
    {
        QFETCH(QString, answer);
        m_backend.on(u"DELETE"_s, u"/routines/:id"_s, FakeResponse::empty(204));
        PageWindow w;
        RoutinesPage *page = open(w, listing({routine(u"r1"_s, u"Morning check-in"_s)}));
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"r1"_s), u"Remove"_s));
        ElegantDialogFrame *dialog = nullptr;
        QTRY_VERIFY((dialog = w.host.findChild<ElegantDialogFrame *>()));
        // The point (5, 5) is near the top left corner of the top entry, away from the dialog
        // itself.
        if (answer == u"barrier")
            QTest::mouseClick(w.topEntry(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(buttonNamed(dialog, answer), Qt::LeftButton);
        QTRY_VERIFY(!w.topEntry());
        QTest::qWait(100);
        QVERIFY(m_backend.requestsTo(u"DELETE"_s, u"/routines/:id"_s).isEmpty());
        // And the row is free for the next action.
        QTest::mouseClick(card(page, u"r1"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(menuLabels(&w.host).contains(u"Pause"_s));
    }

    // An id goes out as one encoded segment.
    void idIsOneSegment()
    {
        // The wildcard catches the request however the id is encoded, so a wrong target shows up
        // in the comparison below and not as a request that matches no route.
        m_backend.on(u"POST"_s, u"/routines/*"_s, FakeResponse::json(200, QJsonObject{}));
        PageWindow w;
        RoutinesPage *page = open(w, listing({routine(u"a b/c"_s, u"Odd id"_s)}));
        QVERIFY(page);
        QVERIFY(choose(w, card(page, u"a b/c"_s), u"Run now"_s));
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/routines/*"_s, 1));
        // The space becomes %20 and the slash %2F. A bare slash would split the id "a b/c" into
        // two path segments and address something else.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/routines/*"_s).constFirst().target,
                 QByteArray("/routines/a%20b%2Fc/trigger"));
    }

    // ---- loading ----

    void bodyShapes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("count");
        // The 7 is dropped and its neighbours are kept, which leaves 2: one bad element must not
        // lose the list.
        QTest::newRow("data list, non-maps skipped") << R"({"data":[{"id":"r1"},7,{"id":"r2"}]})" << 2;
        QTest::newRow("data items") << R"({"status":"success","data":{"items":[{"id":"r1"}]}})" << 1;
        // A null or absent list counts as an empty one. The page must show its empty state here,
        // not the error state, as the request itself succeeded.
        QTest::newRow("items null") << R"({"data":{"items":null}})" << 0;
        QTest::newRow("no data") << R"({"status":"success"})" << 0;
    }
    void bodyShapes()
    {
        QFETCH(QString, body);
        QFETCH(int, count);
        PageWindow w;
        RoutinesPage *page = open(w, FakeResponse::json(QJsonDocument::fromJson(body.toUtf8()).object()));
        QVERIFY(page);
        QCOMPARE(page->routines().size(), count);
        QCOMPARE(page->shown(), count ? RoutinesPage::Shown::list : RoutinesPage::Shown::empty);
        QCOMPARE(page->controls()->isVisible(), count > 0);
        // The rows in these bodies have an id and no name, which is why the first one carries the
        // stand-by title.
        if (count)
            QCOMPARE(page->routines().constFirst().name, u"Untitled check-in"_s);
        else
            QCOMPARE(page->findChild<ElidedText *>(u"routinesEmptyHeading"_s)->text(), u"No check-ins running yet"_s);
    }

    void failedLoadOffersTryAgain()
    {
        m_backend.on(u"GET"_s, u"/routines"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        PageWindow w;
        // No answer is passed, since a listing would replace the failure set up above.
        RoutinesPage *page = open(w);
        QVERIFY(page);
        QCOMPARE(page->shown(), RoutinesPage::Shown::error);
        QVERIFY(!page->controls()->isVisible());
        QCOMPARE(page->findChild<ElidedText *>(u"routinesErrorHeading"_s)->text(), u"I couldn't load your check-ins"_s);
        // The failing route is removed before the good one is added, so the retry can't meet the
        // 500 again.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/routines"_s, listing({routine(u"r1"_s, u"Morning check-in"_s)}));
        QAbstractButton *retry = nullptr;
        QTRY_VERIFY((retry = buttonNamed(page, u"Try again"_s)));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page->shown(), RoutinesPage::Shown::list);
    }

    // The devbackend's check-ins read as the page shows them; its flaky one fails its run.
    void devbackendCheckIns()
    {
        test::installRoutineRoutes(m_backend);
        PageWindow w;
        RoutinesPage *page = open(w);
        QVERIFY(page);
        QCOMPARE(page->routines().size(), 8);
        // Just the presence of each wording matters, so a set will do: order and repeats play no
        // part.
        QSet<QString> words;
        for (const Routine &r : page->routines())
            words.insert(cadenceLabel(r.cronExpression, r.intervalMinutes));
        QVERIFY(words.contains(u"Every day at 7:00 AM"_s));
        QVERIFY(words.contains(u"Weekdays at 9:30 AM"_s));
        QVERIFY(words.contains(u"Every Monday at 8:00 AM"_s));
        QVERIFY(words.contains(u"On a custom schedule"_s));
        QVERIFY(words.contains(u"Every 3 hours"_s));
        // At least one check-in must have no last run, so that this data also covers the "Not run
        // yet" line.
        QVERIFY(std::any_of(page->routines().cbegin(), page->routines().cend(),
                            [](const Routine &r) { return !r.lastFiredAt; }));
        QVERIFY(choose(w, card(page, u"routine-supplier-prices"_s), u"Run now"_s));
        QTRY_VERIFY(toastTitles().contains(u"I couldn't run that"_s));
        // Clearing the failure toast means that what is seen next belongs to the second run.
        ToastQueue::instance()->clear();
        QVERIFY(choose(w, card(page, u"routine-morning"_s), u"Run now"_s));
        QTRY_VERIFY(toastTitles().contains(u"Running now"_s));
    }
};

// Called from main(), which has already created the QApplication that the widgets need. The result
// is 0 when every test passed. The moc include below is needed because a class with Q_OBJECT is
// defined in a source file.
int runRoutinesPageTest(int argc, char *argv[])
{
    RoutinesPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_routines_page.moc"
