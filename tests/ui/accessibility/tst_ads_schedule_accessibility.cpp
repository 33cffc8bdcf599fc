/*
 * Opens named dialog shots and checks that the parts listed for them can be found and operated
 * through the accessibility tree. The data slot pairs a shot name with its expected parts, and Qt
 * Test calls the slot of the same name once per row. That slot finds a part by role and name
 * first, then judges its state, because the later checks read through the interface it found. The
 * function at the end wraps the suite so that a caller can start it and receive its result.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// What a part must report beside its role and name.
enum class Mark { none, checked, unchecked };

// One expected part of a dialog; the role and name together are the search key, and the mark is
// checked after the part is found.
struct AdsSchedulePart {
    QAccessible::Role role;
    QString name;
    // The default lets a row give role and name alone: {button, u"Save"_s} makes no demand on the
    // checked state.
    Mark mark = Mark::none;
};

} // namespace

// Qt Test stores column values in QVariant, so the list type needs a metatype before addColumn and
// QFETCH can use it. The macro specialises a global template and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<AdsSchedulePart>)

// The schedule and time-of-day dialog shots as assistive technology reads them: the date fields
// and their clear controls, each day chip by its full name with its checked state, the time
// fields, the add and remove buttons, and the time picker's hour and minute.
class AdsScheduleAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void dialogShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<AdsSchedulePart>>("parts");
        const auto button = QAccessible::Button;
        const auto check = QAccessible::CheckBox;
        const auto spin = QAccessible::SpinBox;
        QTest::newRow("the schedule dialog")
            << u"ads-schedule-dialog"_s
            << QList<AdsSchedulePart>{
                   {button, u"Starts"_s}, {button, u"Ends"_s}, {button, u"Cancel"_s}, {button, u"Save"_s}};
        QTest::newRow("the schedule dialog with dates")
            << u"ads-schedule-dialog-dates"_s
            << QList<AdsSchedulePart>{{button, u"Clear the start date"_s}, {button, u"Clear the end date"_s}};
        // Both check states appear here, so chips that all reported the same state would fail on
        // Sunday or on Monday.
        QTest::newRow("the time-of-day dialog") << u"ads-dayparting-dialog"_s
                                                << QList<AdsSchedulePart>{{check, u"Sunday"_s, Mark::unchecked},
                                                                          {check, u"Monday"_s, Mark::checked},
                                                                          {check, u"Friday"_s, Mark::checked},
                                                                          {check, u"Saturday"_s, Mark::unchecked},
                                                                          {button, u"From"_s},
                                                                          {button, u"To"_s},
                                                                          {button, u"Add another window"_s},
                                                                          {button, u"Save"_s}};
        // The number in the name tells the two remove buttons apart for a listener who cannot see
        // their position.
        QTest::newRow("two windows") << u"ads-dayparting-dialog-error"_s
                                     << QList<AdsSchedulePart>{{button, u"Remove window 1"_s},
                                                               {button, u"Remove window 2"_s}};
        QTest::newRow("LinkedIn") << u"ads-dayparting-dialog-linkedin"_s
                                  << QList<AdsSchedulePart>{{button, u"Close"_s}};
        QTest::newRow("the time picker") << u"ads-time-picker"_s
                                         << QList<AdsSchedulePart>{
                                                {spin, u"Hour"_s}, {spin, u"Minute"_s}, {button, u"Done"_s}};
    }
    void dialogShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<AdsSchedulePart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const AdsSchedulePart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The assignment sits inside the retried expression, so the tree is searched again on
            // each attempt and found holds the latest result.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            const QAccessible::State s = found->state();
            if (part.mark != Mark::none) {
                QVERIFY2(s.checkable, qPrintable(part.name));
                // The flag is a bit-field, and QCOMPARE wants both sides of one type, hence the
                // cast. For Sunday the right side is false, so a set checked flag fails the row.
                QCOMPARE(bool(s.checked), part.mark == Mark::checked);
            }
            QVERIFY2(s.focusable, qPrintable(part.name));
            // value(0) yields an empty string for an empty list, so a part without actions fails
            // here and does not index out of range.
            QVERIFY2(!found->actionInterface()->actionNames().value(0).isEmpty(), qPrintable(part.name));
        }
    }
};

int runAdsScheduleAccessibilityTest(int argc, char *argv[])
{
    AdsScheduleAccessibilityTest test;
    // qExec returns 0 when all tests pass and a non-zero value otherwise, which the caller can
    // pass on as an exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ads_schedule_accessibility.moc"
