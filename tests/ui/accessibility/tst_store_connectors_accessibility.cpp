/*
 * Walks through shots of the app-store wizards and checks that the parts of each step are found by
 * role and name. Each data row carries a list of parts, and a part may also ask for a checked or
 * an enabled state, which the test slot waits for. Check boxes must in addition be checkable and
 * offer toggle as their first action. Nothing is clicked: each state of a wizard comes from a shot
 * of its own, so the effect of a choice is shown by comparing rows.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct StorePart {
    QAccessible::Role role;
    QString name;
    int checked = -1; // -1: not asked, else 0 or 1
    // Takes the same three values as checked. The list initializers go by position, so a button
    // that asks for this state has to write -1 for checked first, as in "Back" with -1, 1.
    int enabled = -1;
};

} // namespace

// Makes the list a type that QVariant can hold, which the "parts" column and QFETCH rely on.
Q_DECLARE_METATYPE(QList<StorePart>)

// The app-store wizards as assistive technology reads them: the progress with its step, the
// fields, the loaded key's chip, each app as a check box with its state, the consent box, and
// the primary button with its state.
class StoreConnectorsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void storeWizardShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<StorePart>>("parts");
        const auto button = QAccessible::Button;
        const auto field = QAccessible::EditableText;
        const auto text = QAccessible::StaticText;
        const auto box = QAccessible::CheckBox;
        QTest::newRow("asc credentials") << u"asc-wizard-credentials-filled"_s
                                         << QList<StorePart>{{QAccessible::ProgressBar, u"Step 3 of 5"_s},
                                                             {field, u"Issuer ID"_s},
                                                             {field, u"Key ID"_s},
                                                             {button, u"Choose .p8 file"_s},
                                                             {button, u"Paste"_s},
                                                             {text, u"Key loaded: Pasted from clipboard"_s},
                                                             {button, u"Clear"_s},
                                                             {button, u"Back"_s, -1, 1},
                                                             {button, u"Validate"_s, -1, 1}};
        // The counterpart of the row above: with the fields not filled in, "Validate" must be
        // there but disabled.
        QTest::newRow("asc empty credentials")
            << u"asc-wizard-credentials"_s << QList<StorePart>{{button, u"Validate"_s, -1, 0}};
        QTest::newRow("asc failed") << u"asc-wizard-failed"_s
                                    << QList<StorePart>{{text, u"Couldn't validate"_s},
                                                        {button, u"Go back to credentials"_s, -1, 1}};
        // This row and the next two follow the button's text and state with the number of ticked
        // apps: two give "Connect 2 apps", one gives "Connect 1 app", and with no app at all it
        // reads "Pick at least one app" and is disabled.
        QTest::newRow("asc apps") << u"asc-wizard-apps"_s
                                  << QList<StorePart>{{QAccessible::ProgressBar, u"Step 5 of 5"_s},
                                                      {box, u"Shop"_s, 1},
                                                      {box, u"Unnamed app"_s, 1},
                                                      {button, u"Connect 2 apps"_s, -1, 1}};
        QTest::newRow("asc one unticked")
            << u"asc-wizard-apps-one-unticked"_s
            << QList<StorePart>{{box, u"Shop"_s, 1}, {box, u"Unnamed app"_s, 0}, {button, u"Connect 1 app"_s, -1, 1}};
        QTest::newRow("asc no apps") << u"asc-wizard-no-apps"_s
                                     << QList<StorePart>{{text, u"No apps found on this account"_s},
                                                         {button, u"Pick at least one app"_s, -1, 0}};
        QTest::newRow("play credentials")
            << u"play-wizard-credentials-filled"_s
            << QList<StorePart>{
                   {text,
                    u"Key loaded: Pasted from clipboard, Service Account: reviews@shop-reviews.iam.gserviceaccount.com"_s},
                   {field, u"App package name"_s},
                   {button, u"Choose JSON file"_s},
                   {button, u"Validate"_s, -1, 1}};
        QTest::newRow("play confirm") << u"play-wizard-confirm"_s
                                      << QList<StorePart>{{box, u"Yes, start fetching reviews daily for this app"_s, 1},
                                                          {text, u"Shop for Android"_s},
                                                          {button, u"Connect"_s, -1, 1}};
        // Consent and button go together: with the box at 0 "Connect" must be disabled, while in
        // the row above the box is at 1 and the button enabled.
        QTest::newRow("play confirm, no consent yet")
            << u"play-wizard-confirm-no-name"_s
            << QList<StorePart>{{box, u"Yes, start fetching reviews daily for this app"_s, 0},
                                {button, u"Connect"_s, -1, 0}};
    }
    void storeWizardShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<StorePart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const StorePart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // The state is read anew on each try, so a box that is set shortly after it appears
            // still passes. The cast makes the one-bit field a bool, like the other side.
            if (part.checked >= 0)
                QTRY_COMPARE(bool(found->state().checked), part.checked == 1);
            // The interface reports disabled, the table says enabled, hence the negation: a part
            // with 0 passes once disabled is set.
            if (part.enabled >= 0)
                QTRY_COMPARE(!found->state().disabled, part.enabled == 1);
            if (part.role == QAccessible::CheckBox) {
                // Asked whatever the expected tick, so that a box with checked at 0 is known to be
                // one that can be ticked.
                QVERIFY2(found->state().checkable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
            }
        }
    }
};

// No QApplication is created here, and widgets need one before they are built.
int runStoreConnectorsAccessibilityTest(int argc, char *argv[])
{
    StoreConnectorsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_connectors_accessibility.moc"
