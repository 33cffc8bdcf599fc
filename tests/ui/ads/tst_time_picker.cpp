/*
 * Opens the kit's time picker through its real coroutine entry point and works it with keys,
 * clicks and accessibility actions. openPicker() starts the coroutine detached and waits for the
 * dialog to appear; the test then drives the dialog and waits until the coroutine has stored its
 * result in an Answer. A LocaleScope has to be in place before the picker opens wherever a test
 * depends on 12 or 24 hours.
 */
#include "ads_schedule_fixture.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elegant_time_picker_dialog.h"
#include "kit/glyph_button.h"
#include "utils/run_detached.h"

#include <QAccessibleValueInterface>

using namespace solmek;
using namespace solmek::test::ads;
using namespace Qt::StringLiterals;

namespace {

using Answer = std::optional<std::optional<QTime>>;

// Answer has two levels: empty outside means the picker has not answered yet, while a set outer
// value with an empty inner one means it was cancelled. The target is written after the wait, so
// it must live until the picker closes.
QCoro::Task<void> pickInto(QWidget *context, QTime initial, Answer *out)
{
    auto picking = showElegantTimePicker(context, initial, QStringLiteral("Window start"));
    const std::optional<QTime> picked = co_await std::move(picking);
    *out = picked;
}

} // namespace

// The kit's time picker in the locale's clock, driven by its keys and buttons.
class TimePickerTest : public QObject {
    Q_OBJECT

    ElegantTimePickerDialog *openPicker(DialogWindow &w, QTime initial, Answer *answer)
    {
        // Detached because the test function cannot await: the coroutine stays suspended while the
        // test presses keys in the dialog.
        runDetached(pickInto(&w.host, initial, answer), nullptr, QStringLiteral("test"));
        ElegantTimePickerDialog *dialog = nullptr;
        // The condition also stores the dialog it finds. After two seconds without one the result
        // is null, which callers check first.
        if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<ElegantTimePickerDialog *>(w.top())); }, 2000))
            return nullptr;
        return dialog;
    }

private Q_SLOTS:
    // The hour as the locale writes it; a period only where the locale has one.
    void showsTheLocalesClock_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("initial");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<int>("period"); // -1 none, 0 AM, 1 PM
        QTest::newRow("en_US afternoon") << u"en_US"_s << QTime(17, 5) << u"5"_s << u"05"_s << 1;
        // Half past midnight reads 12:30 AM: hour 0 is shown as 12, and the period tells it from
        // noon.
        QTest::newRow("en_US midnight") << u"en_US"_s << QTime(0, 30) << u"12"_s << u"30"_s << 0;
        QTest::newRow("en_US noon") << u"en_US"_s << QTime(12, 0) << u"12"_s << u"00"_s << 1;
        // A 24-hour locale pads the hour, 07, where en_US shows a bare 5, and has no period
        // control at all.
        QTest::newRow("de_DE") << u"de_DE"_s << QTime(7, 45) << u"07"_s << u"45"_s << -1;
    }
    void showsTheLocalesClock()
    {
        QFETCH(QString, locale);
        QFETCH(QTime, initial);
        QFETCH(int, period);
        LocaleScope scope(locale);
        DialogWindow w;
        Answer answer;
        ElegantTimePickerDialog *dialog = openPicker(w, initial, &answer);
        QVERIFY(dialog);
        QTEST(dialog->hourSpinner()->text(), "hour");
        QTEST(dialog->minuteSpinner()->text(), "minute");
        QCOMPARE(dialog->periodControl() != nullptr, period >= 0);
        if (dialog->periodControl())
            QCOMPARE(dialog->periodControl()->selectedIndex(), period);
        // Assistive technology reads each part as a spin box with its value.
        QAccessibleInterface *hour = test::accessible(dialog->hourSpinner());
        QCOMPARE(hour->role(), QAccessible::SpinBox);
        QCOMPARE(hour->text(QAccessible::Name), u"Hour"_s);
        QCOMPARE(hour->text(QAccessible::Value), dialog->hourSpinner()->text());
        QCOMPARE(test::accessible(dialog->minuteSpinner())->text(QAccessible::Name), u"Minute"_s);
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(answer.has_value());
        // Done without an edit must return the initial time, so the displayed hour has to convert
        // back: 12 with AM is 0:30 again, and 5 with PM is 17:05.
        QCOMPARE(*answer, std::optional<QTime>(initial));
    }

    void keysAndPeriodSetTheTime()
    {
        LocaleScope scope(u"en_US"_s);
        DialogWindow w;
        Answer answer;
        ElegantTimePickerDialog *dialog = openPicker(w, QTime(11, 0), &answer);
        QVERIFY(dialog);
        // The hour wraps from 12 to 1; the minute from 00 back to 59.
        dialog->hourSpinner()->setFocus();
        QTest::keyClick(dialog->hourSpinner(), Qt::Key_Up);
        QCOMPARE(dialog->hourSpinner()->text(), u"12"_s);
        QTest::keyClick(dialog->hourSpinner(), Qt::Key_Up);
        QCOMPARE(dialog->hourSpinner()->text(), u"1"_s);
        // Going from 00 back to 59 must not borrow from the hour, which the check of 1:10 below
        // would reveal.
        QTest::keyClick(dialog->minuteSpinner(), Qt::Key_Down);
        QCOMPARE(dialog->minuteSpinner()->text(), u"59"_s);
        // One press takes 59 round to 00, then Page Up adds ten.
        QTest::mouseClick(dialog->minuteSpinner()->upButton(), Qt::LeftButton);
        QTest::keyClick(dialog->minuteSpinner(), Qt::Key_PageUp);
        QCOMPARE(dialog->minuteSpinner()->text(), u"10"_s);
        // 1:10 AM, then PM.
        QCOMPARE(dialog->selectedTime(), QTime(1, 10));
        QTest::mouseClick(dialog->periodControl()->segments().at(1), Qt::LeftButton);
        QCOMPARE(dialog->selectedTime(), QTime(13, 10));
        // An assistive tool's increase steps like the key.
        test::accessible(dialog->hourSpinner())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::increaseAction());
        // The hour goes from 1 to 2 with PM kept, so 13:10 becomes 14:10.
        QCOMPARE(dialog->selectedTime(), QTime(14, 10));
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, std::optional<QTime>(QTime(14, 10)));
    }

    void cancelAnswersNone()
    {
        DialogWindow w;
        Answer answer;
        ElegantTimePickerDialog *dialog = openPicker(w, QTime(9, 0), &answer);
        QVERIFY(dialog);
        // Changes the hour first, so the empty answer shows that Cancel discards an edit.
        QTest::keyClick(dialog->hourSpinner(), Qt::Key_Up);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, std::optional<QTime>());
    }
};

int runTimePickerTest(int argc, char *argv[])
{
    // No locale is set for the whole suite here; the tests that read the clock's text set their
    // own.
    TimePickerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_time_picker.moc"
