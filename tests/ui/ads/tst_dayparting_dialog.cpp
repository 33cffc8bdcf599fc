/*
 * Drives the time-of-day dialog with real mouse clicks and checks what it shows, what it sends and
 * which toast it leaves. Data rows describe a scenario as a list of steps, which run() replays on
 * the window cards, while a fake time picker hands back the answer set just before each click.
 * Saves pass through the ads view model to the fake backend, where puts() reads them back. The
 * backend, host, picker and toast queue are shared by the whole suite, so init() must empty them
 * before each case. The runner at the end fixes the locale, because the expected texts are US
 * English.
 */
#include "ads_schedule_fixture.h"
#include "fake_backend.h"
#include "features/ads/dayparting_dialog.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "recording_ui_host.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace solmek;
using namespace solmek::test::ads;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// One step a person takes in the dialog.
struct Step {
    enum Kind { add, toggle, from, to, remove };
    // With this default a value-initialised Step is a press on "Add", which is the one step that
    // needs no other field.
    Kind kind = add;
    // Counts from 0, while titles and error texts count from 1: window 1 here is "Window 2" on
    // screen.
    int window = 0; // 0-based card
    int day = 0;    // toggle
    QTime time;     // from, to: the picker's answer (invalid: the pick is cancelled)
};

Step addWindow() { return {}; }
Step toggleDay(int window, int day) { return {Step::toggle, window, day, {}}; }
Step pickFrom(int window, QTime time) { return {Step::from, window, 0, time}; }
Step pickTo(int window, QTime time) { return {Step::to, window, 0, time}; }

// Text that does not parse gives an empty array rather than an error, so a typo in a row shows up
// as a mismatch with the windows sent.
QJsonArray windowsJson(const char *json) { return QJsonDocument::fromJson(json).array(); }

// The locale's short time with its narrow no-break space read as a blank.
QString plain(QString text) { return text.replace(QChar(0x202F), QLatin1Char(' ')); }

} // namespace

// Test data columns store their values through Qt's meta-type system, so the step types are
// declared to it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

// The time-of-day dialog driven through its chips, time fields and buttons; its change goes
// through the ads view model to the fake backend.
class DaypartingDialogTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;
    // Dialogs keep a pointer to this picker. As a member it outlives the DialogWindow that each
    // test holds locally.
    FakeTimePicker m_picker;

    // The wildcard takes in every audience id, so a save sent for the wrong campaign is still
    // counted and then fails the path check.
    QList<FakeRequest> puts() const { return m_backend.requestsTo(u"PUT"_s, u"/ads-management/audiences/*"_s); }
    DaypartingDialog *open(DialogWindow &w, const AdCampaignMetrics &c)
    {
        return w.push(new DaypartingDialog(w.scope.ads(), c, &m_picker));
    }
    // Replays the steps as clicks on the live widgets. Cards are looked up afresh for every step,
    // since adding or removing a window changes the list and the positions in it.
    void run(DaypartingDialog *dialog, const QList<Step> &steps)
    {
        for (const Step &step : steps) {
            // Adding is exempt because it ignores the index. The bound follows the steps already
            // taken: after one add there are two cards, so window 1 becomes valid.
            QVERIFY2(step.kind == Step::add || step.window < dialog->cards().size(), "no such window");
            switch (step.kind) {
            case Step::add: QTest::mouseClick(dialog->addWindowButton(), Qt::LeftButton); break;
            case Step::toggle:
                QTest::mouseClick(dialog->cards().at(step.window)->chips().at(step.day), Qt::LeftButton);
                break;
            case Step::from:
            case Step::to: {
                // The answer has to be in place before the click below, because the click is what
                // makes the dialog ask the picker. An invalid time becomes an empty answer, which
                // the dialog takes as a cancelled pick.
                m_picker.answer = step.time.isValid() ? std::optional<QTime>(step.time) : std::nullopt;
                DaypartWindowCard *card = dialog->cards().at(step.window);
                QTest::mouseClick((step.kind == Step::from ? card->fromField() : card->toField())->box(),
                                  Qt::LeftButton);
                break;
            }
            case Step::remove:
                QTest::mouseClick(dialog->cards().at(step.window)->removeButton(), Qt::LeftButton);
                break;
            }
            // Lets work queued by the click run, so that the next step and the caller's checks see
            // its result.
            QCoreApplication::processEvents();
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The global host must not keep pointing at m_ui, which is destroyed with this object while
    // main goes on to another suite in the same process.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every test and every data row. Checks such as "exactly one PUT" or
    // "no toast" hold only because nothing is left over from the row before.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_picker.requests.clear();
        m_picker.answer.reset();
        ToastQueue::instance()->clear();
    }

    void opensWithOneWorkweekWindow()
    {
        DialogWindow w;
        DaypartingDialog *dialog = open(w, campaign(u"meta"_s));
        QCOMPARE(dialog->cards().size(), 1);
        DaypartWindowCard *card = dialog->cards().constFirst();
        QCOMPARE(card->title()->text(), u"Window 1"_s);
        // The letters alone are ambiguous, as S and T each appear twice, so the tool tips identify
        // the days. The order matters too: a chip's position is the day number that is sent, with
        // Sunday as 0.
        QStringList letters, tips, names, checked;
        for (DaypartDayChip *chip : card->chips()) {
            letters << chip->text();
            tips << chip->toolTip();
            names << chip->accessibleName();
            // Reads the checked state through the accessibility interface, which also proves that
            // a screen reader is told about it.
            if (test::accessible(chip)->state().checked)
                checked << chip->toolTip();
        }
        QCOMPARE(letters, (QStringList{u"S"_s, u"M"_s, u"T"_s, u"W"_s, u"T"_s, u"F"_s, u"S"_s}));
        QCOMPARE(tips, (QStringList{u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s}));
        QCOMPARE(names.constFirst(), u"Sunday"_s);
        // Monday to Friday are days 1 to 5, the same set the "untouched" row expects in the
        // request.
        QCOMPARE(checked, (QStringList{u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s}));
        // The locale's short form, not forced to 24 hours.
        QCOMPARE(plain(card->fromField()->shownText()), u"9:00 AM"_s);
        QCOMPARE(plain(card->toField()->shownText()), u"5:00 PM"_s);
        // The only window cannot be removed.
        QVERIFY(!card->removeButton()->isVisible());
        // The sentence quotes the campaign's name; the next test covers the wording for a campaign
        // without one.
        QVERIFY(test::shownTexts(dialog).contains(
            u"I'll only run \"Spring sale\" on Meta during the windows you set. Useful when traffic is dead overnight "
            "or your team only handles inquiries during business hours."_s));
    }

    void eightWindowsAtMost()
    {
        DialogWindow w;
        DaypartingDialog *dialog = open(w, campaign(u"google"_s, u""_s));
        QVERIFY(test::shownTexts(dialog).contains(
            u"I'll only run your ads on Google during the windows you set. Useful when traffic is dead overnight or "
            "your team only handles inquiries during business hours."_s));
        // One window is there from the start, so seven presses make eight. The button has to be
        // visible before each press, the seventh included, and is gone only after it.
        for (int i = 0; i < 7; ++i) {
            QVERIFY(dialog->addWindowButton()->isVisible());
            QTest::mouseClick(dialog->addWindowButton(), Qt::LeftButton);
        }
        QCOMPARE(dialog->cards().size(), 8);
        QVERIFY(!dialog->addWindowButton()->isVisible());
        DaypartWindowCard *second = dialog->cards().at(1);
        QCOMPARE(second->title()->text(), u"Window 2"_s);
        // An added window starts with different defaults from the first: Saturday and Sunday,
        // 10:00 to 20:00, instead of the workweek, 9:00 to 17:00.
        QVERIFY(second->chips().at(0)->isChecked() && second->chips().at(6)->isChecked());
        QCOMPARE(plain(second->fromField()->shownText()), u"10:00 AM"_s);
        QCOMPARE(plain(second->toField()->shownText()), u"8:00 PM"_s);
        // Removing the first renumbers the rest and brings "Add" back.
        QVERIFY(dialog->cards().constFirst()->removeButton()->isVisible());
        QCOMPARE(dialog->cards().constFirst()->removeButton()->accessibleName(), u"Remove window 1"_s);
        // Removes the workweek window, the only one of the eight with other days, so the checks
        // below can tell which window went.
        QTest::mouseClick(dialog->cards().constFirst()->removeButton(), Qt::LeftButton);
        QCOMPARE(dialog->cards().size(), 7);
        QVERIFY(dialog->addWindowButton()->isVisible());
        QCOMPARE(dialog->cards().constFirst()->title()->text(), u"Window 1"_s);
        // The title "Window 1" alone would not show that the right card was removed. Weekend days
        // in first place prove that the former second window moved up.
        QCOMPARE(dialog->windows().constFirst().days, (QSet<int>{0, 6}));
    }

    // What Save sends: days ascending, minutes of the day, windows in the order shown.
    void savedWindowsAreSent_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QJsonArray>("windows");
        // 9:00 is 9 × 60 = 540 and 17:00 is 17 × 60 = 1020.
        QTest::newRow("untouched") << QList<Step>{}
                                   << windowsJson(R"([{"days":[1,2,3,4,5],"startMinute":540,"endMinute":1020}])");
        // Starting from 1 to 5, the clicks add 6, drop 3 and add 0, which leaves 0, 1, 2, 4, 5, 6.
        // The array comparison is ordered, so the days must arrive sorted and not in click order.
        QTest::newRow("days toggled in any order")
            << QList<Step>{toggleDay(0, 6), toggleDay(0, 3), toggleDay(0, 0)}
            << windowsJson(R"([{"days":[0,1,2,4,5,6],"startMinute":540,"endMinute":1020}])");
        // 23:59 is 23 × 60 + 59 = 1439, the last minute of a day. The hours of the two windows
        // overlap on different days, and both are sent unmerged.
        QTest::newRow("until 23:59, overlapping a second window")
            << QList<Step>{pickTo(0, QTime(23, 59)), addWindow()}
            << windowsJson(R"([{"days":[1,2,3,4,5],"startMinute":540,"endMinute":1439},)"
                           R"({"days":[0,6],"startMinute":600,"endMinute":1200}])");
    }
    void savedWindowsAreSent()
    {
        QFETCH(QList<Step>, steps);
        // The delay keeps the save in flight long enough for the busy checks below to run before
        // the answer arrives.
        m_backend.on(u"PUT"_s, u"/ads-management/audiences/*"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}).withDelay(100));
        DialogWindow w;
        // The dialog may be deleted once it has closed. The QPointer then turns null, so the wait
        // below accepts either a null pointer or a finished dialog.
        QPointer<DaypartingDialog> dialog = open(w, campaign(u"meta"_s));
        run(dialog, steps);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(dialog->saveButton()->accessibleDescription(), u"Busy"_s);
        QVERIFY(!dialog->cancelButton()->isEnabled());
        QVERIFY(!dialog->addWindowButton()->isEnabled());
        QVERIFY(!dialog->cards().constFirst()->fromField()->box()->isEnabled());
        // A second press while busy must do nothing; the count of one PUT further down is what
        // proves it.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        QTRY_COMPARE(toastTitles(),
                     QStringList{u"Time windows set on Meta — I'll only run ads during the times you picked."_s});
        const QList<FakeRequest> sent = puts();
        QCOMPARE(sent.size(), 1);
        // The fixture's campaign id is "c 1/x", with a space and a slash in it, and the path is
        // compared in its decoded form.
        QCOMPARE(sent.constFirst().path, u"/ads-management/audiences/c 1/x/dayparting"_s);
        const QJsonObject body = sent.constFirst().jsonObject();
        QCOMPARE(body.value(u"platform"_s).toString(), u"meta"_s);
        QCOMPARE(body.value(u"adAccountId"_s).toString(), u"act_1"_s);
        const QJsonObject dayparting = body.value(u"dayparting"_s).toObject();
        QCOMPARE(dayparting.value(u"timezone"_s).toString(), u"USER"_s);
        // QTEST compares with the current row's "windows" column directly, which is why that
        // column is not fetched above.
        QTEST(dayparting.value(u"windows"_s).toArray(), "windows");
    }

    // A refused window is named by its position; every window stays as it was.
    void refusedWindowsKeepEveryWindow_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("error");
        // Days 1 to 5 are the ones checked at the start, so toggling each of them once leaves the
        // window with no day.
        QTest::newRow("no day") << QList<Step>{toggleDay(0, 1), toggleDay(0, 2), toggleDay(0, 3), toggleDay(0, 4),
                                               toggleDay(0, 5)}
                                << u"Window 1: pick at least one day."_s;
        // The second window opens as 10:00 to 20:00 and is turned round in two picks. The first
        // window stays valid, so the message has to name number 2.
        QTest::newRow("17:00 to 09:00 in the second")
            << QList<Step>{addWindow(), pickFrom(1, QTime(17, 0)), pickTo(1, QTime(9, 0))}
            << u"Window 2: end time must be after the start time."_s;
        // Equal times are refused as well: the end must be strictly later than the start.
        QTest::newRow("09:00 to 09:00") << QList<Step>{pickTo(0, QTime(9, 0))}
                                        << u"Window 1: end time must be after the start time."_s;
    }
    void refusedWindowsKeepEveryWindow()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QString, error);
        DialogWindow w;
        DaypartingDialog *dialog = open(w, campaign(u"meta"_s));
        run(dialog, steps);
        // Taken by value after the steps and before Save, so it holds the edited windows to
        // compare with.
        const QList<DaypartWindow> before = dialog->windows();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(dialog->errorText(), std::optional<QString>(error));
        QVERIFY(test::shownTexts(dialog).contains(error));
        // Still being on top shows that the refused save did not close the dialog.
        QCOMPARE(w.top(), dialog);
        QCOMPARE(dialog->windows().size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(dialog->windows().at(i).days, before.at(i).days);
            QCOMPARE(dialog->windows().at(i).start, before.at(i).start);
            QCOMPARE(dialog->windows().at(i).end, before.at(i).end);
        }
        // A cancelled pick leaves the message; the next edit clears it.
        run(dialog, {pickFrom(0, QTime())});
        // The cancelled pick was still recorded by the picker, so its request shows that the
        // dialog asked with the window's current start, even when that start is part of the
        // refused range.
        QCOMPARE(m_picker.requests.constLast().helpText, u"Window start"_s);
        QCOMPARE(m_picker.requests.constLast().initial, before.constFirst().start);
        QCOMPARE(dialog->errorText(), std::optional<QString>(error));
        // Day 0 is unchecked in the first window in all three rows, so this click always adds a
        // day. The message goes at the edit itself, without another Save.
        run(dialog, {toggleDay(0, 0)});
        QCOMPARE(dialog->errorText(), std::optional<QString>());
        // Gives a wrongly sent request time to reach the backend; checking at once could pass
        // before it arrived.
        QTest::qWait(50);
        QVERIFY(puts().isEmpty());
    }

    // For this platform the dialog is built without its form: no cards, and null pointers for the
    // Add and Save buttons, so code using those must expect null.
    void linkedInOnlyExplains()
    {
        DialogWindow w;
        QPointer<DaypartingDialog> dialog = open(w, campaign(u"linkedin"_s));
        QVERIFY(test::shownTexts(dialog).contains(
            u"LinkedIn doesn't support time-of-day scheduling natively. If you want to pause overnight on LinkedIn, "
            "set a start/end date via Change schedule instead, or I can run a manual pause/resume cron for you."_s));
        QVERIFY(dialog->cards().isEmpty());
        QVERIFY(!dialog->addWindowButton());
        QVERIFY(!dialog->saveButton());
        QStringList buttons;
        for (QAbstractButton *b : dialog->buttons())
            buttons << b->text();
        QCOMPARE(buttons, QStringList{u"Close"_s});
        QTest::mouseClick(dialog->buttons().constFirst(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        QTest::qWait(50);
        // Looks at all requests and not just puts(), so neither opening nor closing the dialog may
        // contact the backend.
        QVERIFY(m_backend.requests().isEmpty());
        QVERIFY(toastTitles().isEmpty());
    }

    // A refusal without advice closes with the platform's own fallback.
    void refusedSaveClosesWithTheFallback_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("toast");
        QTest::newRow("meta") << u"meta"_s
                              << u"Couldn't set the time windows from the campaign view. On Meta these belong on the "
                                 "ad set — open the campaign, pick an ad set, and try again from there."_s;
        QTest::newRow("google") << u"google"_s
                                << u"Couldn't set the time windows from the campaign view. On Google these belong on "
                                   "the ad group — open the campaign, pick an ad group, and try again from there."_s;
        QTest::newRow("another") << u"snapchat"_s
                                 << u"Couldn't set the time windows — this platform doesn't support time-of-day "
                                    "scheduling natively."_s;
    }
    void refusedSaveClosesWithTheFallback()
    {
        QFETCH(QString, platform);
        QFETCH(QString, toast);
        // The request itself gets an answer; the refusal is the false flag in its body. With no
        // advice beside it, the dialog has to supply the text for its platform.
        m_backend.on(u"PUT"_s, u"/ads-management/audiences/*"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, false}}));
        DialogWindow w;
        QPointer<DaypartingDialog> dialog = open(w, campaign(platform));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        QTRY_COMPARE(toastTitles(), QStringList{toast});
        QCOMPARE(ToastQueue::instance()->items().constFirst()->variant, ToastVariant::error);
        QCOMPARE(puts().size(), 1);
    }

    void aMissingAccountSendsNothing()
    {
        DialogWindow w;
        // The last argument is the ad account, left out here. The window itself is valid, so Save
        // gets past the checks on days and times before the missing account stops it.
        QPointer<DaypartingDialog> dialog = open(w, campaign(u"meta"_s, u"Spring sale"_s, std::nullopt));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog || dialog->isFinished());
        // Compared without retrying: no answer is awaited on this path, so the toast must be there
        // once the dialog has finished.
        QCOMPARE(toastTitles(),
                 QStringList{u"I can't set the dayparting — the ad account context didn't come through."_s});
        QTest::qWait(50);
        QVERIFY(puts().isEmpty());
    }
};

int runDaypartingDialogTest(int argc, char *argv[])
{
    // Set before the test runs and kept until it returns, since "9:00 AM" and the other expected
    // times depend on the locale.
    LocaleScope english(QStringLiteral("en_US"));
    DaypartingDialogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dayparting_dialog.moc"
