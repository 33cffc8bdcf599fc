/*
 * Looks up interface parts by accessible role and name in prepared windows, and fails when one is
 * missing. Qt Test calls each `_data` slot to fill a table, then runs the slot of the same name
 * once per row. A row names a shot, `showShot` builds its window, and `firstShown` is polled until
 * it finds the wanted part. The first slot also demands that the part can be pressed, while the
 * second stops once the part is found. Rows share no window, so they can be added or reordered
 * freely.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The strategize shots and the strategy proposal card as assistive technology reads them: each
// goal's dot by its name and state, the active goal's skip, Continue, and the card's actions.
class OnboardingStrategizeAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void strategizeShotsNameTheirParts_data()
    {
        // QFETCH looks a column up by this name and needs the same type, so a change here must be
        // made in the test slot too. The role travels as an int and is cast back to
        // `QAccessible::Role` for the lookup.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = int(QAccessible::Button);
        const QString page = u"onboarding-strategize"_s;
        QTest::newRow("dot locked in") << page << button << u"Sell 600 spring plates in the launch week: Locked in"_s;
        QTest::newRow("dot skipped") << page << button << u"Keep the Saturday market stall stocked: Skipped"_s;
        QTest::newRow("dot active") << page << button << u"Win three wholesale cafe accounts: Planning with you"_s;
        QTest::newRow("dot ready") << page << button << u"Answer every review within a day: Ready to plan"_s;
        QTest::newRow("skip the goal") << page << button << u"Skip for now"_s;
        // The expected button belongs to another shot than the rows around it, so the shot is
        // spelled out instead of using `page`.
        QTest::newRow("continue") << u"onboarding-strategize-ratified"_s << button << u"Continue"_s;
        QTest::newRow("header chevron") << page << button << u"Hide goals"_s;
        QTest::newRow("quick draft") << u"onboarding-strategize-fallback"_s << button << u"Use a quick draft instead"_s;
        QTest::newRow("plan a skipped goal") << u"onboarding-strategize-skipped"_s << button << u"Plan this goal"_s;
        QTest::newRow("goal retry") << u"onboarding-strategize-error"_s << button << u"Retry"_s;
        QTest::newRow("load retry") << u"onboarding-strategize-load-error"_s << button << u"Retry"_s;
        QTest::newRow("lock it in") << u"substep-strategy-proposal"_s << button << u"Lock it in"_s;
        QTest::newRow("tweak something") << u"substep-strategy-proposal"_s << button << u"Tweak something"_s;
        // The goal's text and its state are joined by a colon into one name, so a change to either
        // wording breaks this row.
        QTest::newRow("goal dot, locked in vigilance")
            << u"goal-dots"_s << button << u"Watch the competitor's prices: Locked in"_s;
        QTest::newRow("goal dot, ready vigilance")
            << u"goal-dots"_s << button << u"Catch unhappy reviews before they spread: Ready to plan"_s;
        QTest::newRow("goal line skip") << u"goal-labels"_s << button << u"Skip for now"_s;
        QTest::newRow("session try again") << u"session-canvas-failed"_s << button << u"Try again"_s;
    }
    void strategizeShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        // The window must outlive the checks below, because the interface found in it describes
        // one of its widgets.
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // The assignment sits inside the condition so that each poll searches again and the last
        // result stays in `iface`. When time runs out the macro returns from the slot, so `iface`
        // is not null below. The name is the failure message.
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        QAccessibleActionInterface *actions = iface->actionInterface();
        // The empty list is ruled out first, since `first()` on an empty list is not allowed.
        QVERIFY(actions && !actions->actionNames().isEmpty());
        // Order matters here: press must lead the list, so a button that offers it second fails.
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    }

    // The strategist chat's reply field and its lines, by what they say.
    void sessionCanvasReadsItsParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // These rows expect an editable field or static text, not buttons, which is why the slot
        // below has no action check. The ellipsis is the single character, not three dots.
        QTest::newRow("reply field") << u"session-canvas-live"_s << int(QAccessible::EditableText)
                                     << u"Reply to the strategist…"_s;
        QTest::newRow("refreshing") << u"session-canvas-refreshing"_s << int(QAccessible::StaticText)
                                    << u"Refreshing your session…"_s;
        QTest::newRow("failed") << u"session-canvas-failed"_s << int(QAccessible::StaticText)
                                << u"Could not load the session. Please try again."_s;
        QTest::newRow("goal line name") << u"goal-labels"_s << int(QAccessible::StaticText)
                                        << u"Win three wholesale cafe accounts"_s;
    }
    void sessionCanvasReadsItsParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // The pointer itself is the condition, since being found under the right role and name is
        // all that is asked.
        QTRY_VERIFY2(firstShown(window.get(), QAccessible::Role(role), name), qPrintable(name));
    }
};

// Returns what `qExec` returns: the number of failed tests, or 0 when all passed. The moc file
// included below supplies the meta-object through which the private slots are found.
int runOnboardingStrategizeAccessibilityTest(int argc, char *argv[])
{
    OnboardingStrategizeAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_onboarding_strategize_accessibility.moc"
