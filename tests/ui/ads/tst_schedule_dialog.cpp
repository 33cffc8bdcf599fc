/*
 * Drives the start and end date dialog by clicking its fields and buttons, with a fake day picker
 * supplying the dates and a fixed clock supplying today. pick() sets the picker's answer and then
 * clicks a field, so the tests can read both the bounds the dialog asked for and the dates it
 * kept. Saves go through the ads view model to the fake backend, where puts() and sentSchedule()
 * take the request apart. The fakes and the toast queue last for the whole suite and are emptied
 * before each case. Where both dates are picked, the start comes first, because a later start can
 * clear the end.
 */
#include "ads_schedule_fixture.h"
#include "fake_backend.h"
#include "features/ads/schedule_dialog.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "time_zone.h"

#include <QJsonObject>

using namespace solmek;
using namespace solmek::test::ads;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Noon of a fixed day, so the bounds do not move under a test.
const QDate kToday(2025, 6, 15);
// Handed to the dialog as its clock, so "today" is 15 June 2025 whenever the suite runs.
QDateTime fixedNow() { return QDateTime(kToday, QTime(12, 0)); }

using OptionalDate = std::optional<QDate>;

} // namespace

// Lets data columns hold an optional date. OptionalDate is only an alias of this type, so columns
// and fetches written with the alias are covered too.
Q_DECLARE_METATYPE(std::optional<QDate>)

// The schedule dialog driven through its fields and buttons; its change goes through the ads
// view model to the fake backend.
class ScheduleDialogTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // Records each request it gets and returns the preset answer, so one pick shows both what the
    // dialog asked and how it took the reply.
    FakeDayPicker m_picker;

    QList<FakeRequest> puts() const { return m_backend.requestsTo(u"PUT"_s, u"/ads-management/campaigns/*"_s); }

    ScheduleDialog *open(DialogWindow &w, const AdCampaignMetrics &c)
    {
        // The clock is passed as a function, not as a value, so the dialog can ask it for the time
        // whenever it needs to.
        return w.push(new ScheduleDialog(w.scope.ads(), c, &m_picker, fixedNow));
    }
    // Picks `day` in the field as a person would: a tap on its box, the picker's answer.
    void pick(ScheduleDateField *field, const OptionalDate &day)
    {
        // Must come before the click, which is what makes the dialog ask the picker. An empty
        // answer stands for a cancelled pick.
        m_picker.answer = day;
        QTest::mouseClick(field->box(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A body without a schedule gives an empty object, which fails the comparison with any row's
    // expected dates.
    static QJsonObject sentSchedule(const FakeRequest &r) { return r.jsonObject().value(u"schedule"_s).toObject(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Clears the global pointer before m_ui is destroyed with this object; main runs further
    // suites afterwards in the same process.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before every data row too, so requests, answers and toasts of one row cannot satisfy or
    // spoil the checks of the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_picker.requests.clear();
        m_picker.answer.reset();
        ToastQueue::instance()->clear();
    }

    // What each picker offers: the start from a year back to five years on; the end from the
    // start (or today) on, beginning at the end, else the start, else today.
    void pickerBounds_data()
    {
        QTest::addColumn<OptionalDate>("start");
        QTest::addColumn<OptionalDate>("end");
        QTest::addColumn<bool>("pickEnd");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("help");
        const QDate yearBack(2024, 6, 15);
        // 5 × 365 = 1825 days after 15 June 2025. 29 February 2028 lies between, so this is the
        // 14th and not the 15th.
        const QDate fiveYearsOn(2030, 6, 14);
        const QDate july(2025, 7, 1);
        const QDate august(2025, 8, 1);
        QTest::newRow("start: today, a year back")
            << OptionalDate() << OptionalDate() << false << yearBack << kToday << fiveYearsOn << u"Pick a start date"_s;
        // A chosen start moves only the day the picker opens on; both bounds stay tied to today.
        QTest::newRow("start: the chosen start") << OptionalDate(july) << OptionalDate() << false << yearBack << july
                                                 << fiveYearsOn << u"Pick a start date"_s;
        QTest::newRow("end: from today") << OptionalDate() << OptionalDate() << true << kToday << kToday << fiveYearsOn
                                         << u"Pick an end date"_s;
        // With no end chosen, the start serves as both the lower bound and the opening day, so 1
        // July appears twice.
        QTest::newRow("end: floored at the start")
            << OptionalDate(july) << OptionalDate() << true << july << july << fiveYearsOn << u"Pick an end date"_s;
        // A chosen end changes the opening day to 1 August, while the lower bound stays at the
        // start, 1 July.
        QTest::newRow("end: the chosen end") << OptionalDate(july) << OptionalDate(august) << true << july << august
                                             << fiveYearsOn << u"Pick an end date"_s;
        // An end picked before the start (the pickers themselves never offer one) still begins
        // at the start.
        QTest::newRow("end: an earlier end begins at the start")
            << OptionalDate(july) << OptionalDate(QDate(2025, 6, 20)) << true << july << july << fiveYearsOn
            << u"Pick an end date"_s;
    }
    void pickerBounds()
    {
        QFETCH(OptionalDate, start);
        QFETCH(OptionalDate, end);
        QFETCH(bool, pickEnd);
        DialogWindow w;
        ScheduleDialog *dialog = open(w, campaign(u"meta"_s));
        // The start goes first: picking a start later than an existing end clears that end, which
        // would undo the row with the earlier end.
        if (start)
            pick(dialog->startField(), start);
        if (end)
            pick(dialog->endField(), end);
        // The pick under test is cancelled on purpose: the picker records the bounds it was
        // offered, and the dialog's dates stay as the row set them.
        pick(pickEnd ? dialog->endField() : dialog->startField(), std::nullopt);
        QVERIFY(!m_picker.requests.isEmpty());
        // The set-up picks left requests of their own, so only the last one belongs to the pick
        // under test.
        const DayPickRequest r = m_picker.requests.constLast();
        QTEST(r.firstDate, "first");
        QTEST(r.initialDate, "initial");
        QTEST(r.lastDate, "last");
        QTEST(r.helpText, "help");
        // A cancelled pick changes nothing.
        QCOMPARE(dialog->startDay(), start);
    }

    void aStartPastTheEndClearsTheEnd()
    {
        DialogWindow w;
        ScheduleDialog *dialog = open(w, campaign(u"meta"_s));
        pick(dialog->startField(), QDate(2025, 7, 1));
        pick(dialog->endField(), QDate(2025, 7, 10));
        QCOMPARE(dialog->endField()->shownText(), u"Jul 10, 2025"_s);
        QVERIFY(dialog->endField()->clearButton()->isVisible());
        // 20 July is past the end of 10 July, so the dialog drops the end instead of keeping a
        // reversed range or refusing the new start.
        pick(dialog->startField(), QDate(2025, 7, 20));
        QCOMPARE(dialog->startField()->shownText(), u"Jul 20, 2025"_s);
        QCOMPARE(dialog->endDay(), OptionalDate());
        QCOMPARE(dialog->endField()->shownText(), u"Pick a date"_s);
        // The clear control shows only while its field has a date, so it must vanish with the end
        // date.
        QVERIFY(!dialog->endField()->clearButton()->isVisible());
        // The clear control empties its date.
        QTest::mouseClick(dialog->startField()->clearButton(), Qt::LeftButton);
        QCOMPARE(dialog->startDay(), OptionalDate());
        QCOMPARE(dialog->startField()->shownText(), u"Pick a date"_s);
    }

    void checksKeepTheFields_data()
    {
        QTest::addColumn<OptionalDate>("start");
        QTest::addColumn<OptionalDate>("end");
        QTest::addColumn<QString>("error");
        QTest::newRow("no date") << OptionalDate() << OptionalDate() << u"Pick a start, an end, or both."_s;
        // The end is one day before the start. The same day for both is allowed, as a row of the
        // saving test shows.
        QTest::newRow("end before start") << OptionalDate(QDate(2025, 7, 2)) << OptionalDate(QDate(2025, 7, 1))
                                          << u"End date must be after the start date."_s;
    }
    void checksKeepTheFields()
    {
        QFETCH(OptionalDate, start);
        QFETCH(OptionalDate, end);
        QFETCH(QString, error);
        DialogWindow w;
        ScheduleDialog *dialog = open(w, campaign(u"meta"_s));
        // In this order the reversed pair survives until Save. Picked the other way round, the
        // start of 2 July would clear the end of 1 July and another case would be tested.
        if (start)
            pick(dialog->startField(), start);
        if (end)
            pick(dialog->endField(), end);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // Checked right after the click: the refusal comes from the dialog's own check, with no
        // request and no wait.
        QCOMPARE(dialog->errorText(), std::optional<QString>(error));
        QVERIFY(test::shownTexts(dialog).contains(error));
        QCOMPARE(dialog->startDay(), start);
        QCOMPARE(dialog->endDay(), end);
        QCOMPARE(w.top(), dialog);
        // Leaves time for a stray request to arrive, so that the empty list means none was sent.
        QTest::qWait(50);
        QVERIFY(puts().isEmpty());
        // Picking again clears the message.
        pick(dialog->endField(), QDate(2025, 9, 1));
        QCOMPARE(dialog->errorText(), std::optional<QString>());
    }

    // The sentence of each outcome; only the dates given travel, as local calendar days.
    void savedScheduleIsToldInPlainWords_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<OptionalDate>("start");
        QTest::addColumn<OptionalDate>("end");
        QTest::addColumn<QByteArray>("answer");
        // Holds the whole schedule object. A date that was not given must have no key at all; a
        // null or empty value in its place would fail the comparison.
        QTest::addColumn<QJsonObject>("sent");
        QTest::addColumn<QString>("toast");
        const QDate march5(2025, 3, 5);
        const QDate april30(2025, 4, 30);
        const QByteArray ok = R"({"success":true})";
        QTest::newRow("only an end") << u"meta"_s << OptionalDate() << OptionalDate(april30) << ok
                                     << QJsonObject{{u"endDate"_s, u"2025-04-30"_s}}
                                     << u"Schedule updated on Meta — ending Apr 30, 2025."_s;
        QTest::newRow("only a start") << u"google"_s << OptionalDate(march5) << OptionalDate() << ok
                                      << QJsonObject{{u"startDate"_s, u"2025-03-05"_s}}
                                      << u"Schedule updated on Google — starting Mar 5, 2025."_s;
        QTest::newRow("both, the same day passes")
            << u"linkedin"_s << OptionalDate(march5) << OptionalDate(march5) << ok
            << QJsonObject{{u"startDate"_s, u"2025-03-05"_s}, {u"endDate"_s, u"2025-03-05"_s}}
            << u"Schedule updated on LinkedIn — running Mar 5, 2025 → Mar 5, 2025."_s;
        QTest::newRow("both") << u"linkedin"_s << OptionalDate(march5) << OptionalDate(april30) << ok
                              << QJsonObject{{u"startDate"_s, u"2025-03-05"_s}, {u"endDate"_s, u"2025-04-30"_s}}
                              << u"Schedule updated on LinkedIn — running Mar 5, 2025 → Apr 30, 2025."_s;
        // Only the sentence falls back to Meta. The request must still carry "tiktok", which the
        // platform check in the test compares.
        QTest::newRow("an unknown platform reads Meta, sent as it is")
            << u"tiktok"_s << OptionalDate(march5) << OptionalDate() << ok
            << QJsonObject{{u"startDate"_s, u"2025-03-05"_s}} << u"Schedule updated on Meta — starting Mar 5, 2025."_s;
        QTest::newRow("refused without advice: the fallback")
            << u"meta"_s << OptionalDate(march5) << OptionalDate() << QByteArray(R"({"success":false})")
            << QJsonObject{{u"startDate"_s, u"2025-03-05"_s}}
            << u"Couldn't change the schedule. Try again in a moment."_s;
    }
    void savedScheduleIsToldInPlainWords()
    {
        QFETCH(QString, platform);
        QFETCH(OptionalDate, start);
        QFETCH(OptionalDate, end);
        QFETCH(QByteArray, answer);
        m_backend.on(u"PUT"_s, u"/ads-management/campaigns/*"_s,
                     FakeResponse::text(200, answer, "application/json").withDelay(100));
        // Declared after the route is set, so the backend can already answer whatever the dialog
        // sends.
        DialogWindow w;
        // The dialog may be gone once it has closed, and the QPointer makes that visible as null
        // in the wait below.
        QPointer<ScheduleDialog> dialog = open(w, campaign(platform));
        if (start)
            pick(dialog->startField(), start);
        if (end)
            pick(dialog->endField(), end);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // One change at a time: busy, Save and Cancel take no second press.
        QVERIFY(dialog->isSaving());
        QCOMPARE(dialog->saveButton()->accessibleDescription(), u"Busy"_s);
        QVERIFY(!dialog->cancelButton()->isEnabled());
        QVERIFY(!dialog->startField()->box()->isEnabled());
        // The save is still waiting for its delayed answer, so this press must be ignored. A
        // second request would break the count of one below.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        QFETCH(QString, toast);
        QTRY_COMPARE(toastTitles(), QStringList{toast});
        // The expected variant follows from the row's answer body: the text "true" occurs only in
        // the accepting one.
        QCOMPARE(ToastQueue::instance()->items().constFirst()->variant,
                 answer.contains("true") ? ToastVariant::success : ToastVariant::error);
        const QList<FakeRequest> sent = puts();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.constFirst().path, u"/ads-management/campaigns/c 1/x"_s);
        // The raw target must keep the id "c 1/x" as a single path segment: the space as %20 and
        // the slash as %2F. The decoded path above cannot show this, since a bare slash would look
        // the same there.
        QCOMPARE(sent.constFirst().target.contains("c%201%2Fx"), true);
        QCOMPARE(sent.constFirst().jsonObject().value(u"platform"_s).toString(), platform);
        QCOMPARE(sent.constFirst().jsonObject().value(u"adAccountId"_s).toString(), u"act_1"_s);
        QTEST(sentSchedule(sent.constFirst()), "sent");
    }

    void aMissingAccountSendsNothing()
    {
        DialogWindow w;
        QPointer<ScheduleDialog> dialog = open(w, campaign(u"meta"_s, u"Spring sale"_s, u""_s));
        // A valid date gets the save past the dialog's own checks, so that the missing account is
        // what stops it.
        pick(dialog->startField(), QDate(2025, 7, 1));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        QCOMPARE(toastTitles(),
                 QStringList{u"I can't change the schedule — the ad account context didn't come through."_s});
        QTest::qWait(50);
        QVERIFY(puts().isEmpty());
    }

    // Closed by a tap outside while saving: the change goes on, and its outcome is still told.
    void closedWhileSavingStillTells()
    {
        // The answer comes 150 ms later, so the tap below lands while the save is still running.
        m_backend.on(u"PUT"_s, u"/ads-management/campaigns/*"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}).withDelay(150));
        DialogWindow w;
        QPointer<ScheduleDialog> dialog = open(w, campaign(u"meta"_s));
        pick(dialog->startField(), QDate(2025, 7, 1));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The point is in the dialog widget's own coordinates, close to its top left corner. That
        // counts as outside, so the widget reaches beyond the panel it shows.
        QTest::mouseClick(dialog.data(), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(!dialog || dialog->isFinished());
        // Retried, because the dialog can be gone before the request reaches the backend.
        QTRY_COMPARE(puts().size(), 1);
        QTRY_COMPARE(toastTitles(), QStringList{u"Schedule updated on Meta — starting Jul 1, 2025."_s});
    }

    // The days sent are the local days picked, east and west of UTC.
    void sentDatesAreLocalDays_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("New York") << QByteArray("America/New_York");
        // Midnight of 9 March in Kolkata is 18:30 UTC on 8 March, so a conversion to UTC on the
        // way would send the day before.
        QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata");
    }
    void sentDatesAreLocalDays()
    {
        QFETCH(QByteArray, zone);
        m_backend.on(u"PUT"_s, u"/ads-management/campaigns/*"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        // The window and dialog are created inside the zone, so building the dialog, picking and
        // sending all happen under the same local time.
        test::inZone(zone.constData(), [&] {
            DialogWindow w;
            QPointer<ScheduleDialog> dialog = open(w, campaign(u"meta"_s));
            // The spring and autumn clock changes of New York.
            pick(dialog->startField(), QDate(2025, 3, 9));
            pick(dialog->endField(), QDate(2025, 11, 2));
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            QTRY_COMPARE(puts().size(), 1);
            QCOMPARE(sentSchedule(puts().constFirst()),
                     (QJsonObject{{u"startDate"_s, u"2025-03-09"_s}, {u"endDate"_s, u"2025-11-02"_s}}));
            // Waits inside the lambda, so the save ends before the DialogWindow goes out of scope.
            QTRY_VERIFY(!dialog || dialog->isFinished());
        });
    }
};

int runScheduleDialogTest(int argc, char *argv[])
{
    // The texts expected by the rows, such as "Apr 30, 2025", use US English month names and
    // order.
    LocaleScope english(QStringLiteral("en_US"));
    ScheduleDialogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_schedule_dialog.moc"
