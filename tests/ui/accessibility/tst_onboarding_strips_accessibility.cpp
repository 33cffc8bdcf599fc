/*
 * Checks that prepared onboarding windows contain widgets with the expected accessible names and,
 * where given, descriptions. One row carries a shot and a list of parts, so the window is built
 * once and searched for each part in turn. The search is written out here because it can also
 * compare the description, and it accepts any role unless the part is marked as a button. The
 * progress shot gets one more pass, which looks for a line from the persona catalogue.
 */
#include "accessibility_fixture.h"

#include "data/persona_catalogue.h"

#include <QAccessibleActionInterface>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected widget. The rows fill it by position, so the order of the fields must not change.
struct StripPart {
    QString name;
    QString description; // empty: not checked
    // When true, the role must be Button and press must be the first action. When false, the role
    // is not looked at.
    bool button = false;
};

} // namespace

// Makes the list usable as a test data column. The type is spelled the same way in `addColumn` and
// QFETCH.
Q_DECLARE_METATYPE(QList<StripPart>)

// The onboarding strips as assistive technology reads them: the progress as "Setup progress"
// with its counts, the greeting and the flavour line, each connector with its state, and the
// dock's close control once all have settled.
class OnboardingStripsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void stripsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<StripPart>>("parts");
        // "2 of 5" is asked for twice: first as the description of "Setup progress", then as the
        // name of a widget in its own right. Both must hold.
        QTest::newRow("progress") << u"onboarding-strip-progress"_s
                                  << QList<StripPart>{{u"Setup progress"_s, u"2 of 5"_s},
                                                      {u"2 of 5"_s, {}},
                                                      {u"Hi, Ada. Let's get you set up quickly."_s, {}}};
        QTest::newRow("card") << u"onboarding-ingestion-card-active"_s
                              << QList<StripPart>{{u"What I am learning"_s, {}},
                                                  {u"Instagram posts, learning"_s, {}},
                                                  {u"Gmail inbox, queued"_s, {}},
                                                  {u"linkedin, not learning"_s, {}}};
        QTest::newRow("dock settled") << u"onboarding-ingestion-dock-settled"_s
                                      << QList<StripPart>{{u"Instagram posts, done"_s, {}}, {u"Close"_s, {}, true}};
        // The capital P in "Setup Progress" is deliberate input to an exact comparison: the name
        // in the first row, "Setup progress", would not match here.
        QTest::newRow("step chips") << u"onboarding-step-progress"_s
                                    << QList<StripPart>{{u"Setup Progress"_s, u"40%"_s},
                                                        {u"2. Research, in progress, current"_s, {}}};
    }
    void stripsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<StripPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const StripPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The lambda is called anew on each poll and lists the children again, so widgets
            // created or shown after the window opened are still found.
            QTRY_VERIFY2(
                (found = [&]() -> QAccessibleInterface * {
                    for (QWidget *w : window->findChildren<QWidget *>()) {
                        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
                        // A widget with the right name but another description is passed over and
                        // the search goes on, so a mismatch shows up as a timeout under the part's
                        // name.
                        if (w->isVisible() && i && i->text(QAccessible::Name) == part.name &&
                            (part.description.isEmpty() || i->text(QAccessible::Description) == part.description))
                            return i;
                    }
                    return nullptr;
                }()),
                qPrintable(part.name));
            if (part.button) {
                QCOMPARE(found->role(), QAccessible::Button);
                QVERIFY(!found->actionInterface()->actionNames().isEmpty());
                QCOMPARE(found->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
            }
        }
        // The flavour line is read too.
        if (shot == u"onboarding-strip-progress"_s) {
            // The id selects the role whose flavour lines are accepted below.
            const std::optional<PersonaRole> role = findRoleById(u"restaurant-chain"_s);
            bool read = false;
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
                // Showing any one of the role's lines is enough, so the test does not depend on
                // which was picked. Once `read` is true it stays true. This pass runs once,
                // without polling, after the parts above have been waited for.
                read = read || (w->isVisible() && i && role->flavorLines.contains(i->text(QAccessible::Name)));
            }
            QVERIFY(read);
        }
    }
};

int runOnboardingStripsAccessibilityTest(int argc, char *argv[])
{
    OnboardingStripsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_strips_accessibility.moc"
