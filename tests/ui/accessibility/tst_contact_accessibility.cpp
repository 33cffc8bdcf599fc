/*
 * Compares the contact and diagnostics shots with tables of expected parts, each a role, a name
 * and an optional enabled or disabled mark. The _data slot builds one list of parts per shot, and
 * the test slot opens the shot and looks for the parts one after another, retrying each lookup
 * until it succeeds or times out. The first part that fails ends its row, so the parts after it
 * are not reported.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// With none the enabled state isn't compared at all, which differs from expecting the part to be
// enabled.
enum class Mark { none, enabled, disabled };

struct ContactPart {
    QAccessible::Role role;
    QString name;
    // Rows that give only a role and a name get this default, as the form fields do.
    Mark mark = Mark::none;
};

} // namespace

// Lets the list be used as the type of a test data column. The macro specialises a Qt template, so
// it has to stand outside the namespace.
Q_DECLARE_METATYPE(QList<ContactPart>)

// The contact and diagnostics shots as assistive technology reads them: every field of the
// contact form, both send buttons with their state, the diagnostics rows and each copy row by
// its label.
class ContactAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void contactShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<ContactPart>>("parts");
        const auto button = QAccessible::Button;
        const auto field = QAccessible::EditableText;
        // Shared by both form rows, which append their own buttons with +. A field added here is
        // expected in the empty public form and in the filled settings form alike.
        const QList<ContactPart> fields{{field, u"Email"_s},
                                        {field, u"Name (optional)"_s},
                                        {field, u"Phone (optional)"_s},
                                        {field, u"What's on your mind? (optional)"_s}};
        QTest::newRow("public, empty") << u"contact-us-empty"_s
                                       << (fields + QList<ContactPart>{{button, u"WhatsApp"_s, Mark::disabled},
                                                                       {button, u"Submit"_s, Mark::disabled}});
        QTest::newRow("settings, filled") << u"settings-contact-filled"_s
                                          << (fields + QList<ContactPart>{{button, u"WhatsApp"_s, Mark::enabled},
                                                                          {button, u"Submit"_s, Mark::enabled}});
        QTest::newRow("diagnostics") << u"settings-diagnostics"_s
                                     << QList<ContactPart>{{button, u"Upload Logs"_s, Mark::enabled},
                                                           {button, u"Copy"_s, Mark::enabled},
                                                           {button, u"Contact us"_s, Mark::enabled},
                                                           {button, u"New Flow"_s, Mark::enabled}};
        // This row and the next differ in the last name: the page says "Version", the sheet says
        // "Version Number". They can't share one list.
        QTest::newRow("copy page") << u"settings-copy-ids"_s
                                   << QList<ContactPart>{{button, u"User ID"_s, Mark::enabled},
                                                         {button, u"Auth Token"_s, Mark::enabled},
                                                         {button, u"Version"_s, Mark::enabled}};
        QTest::newRow("copy sheet") << u"diagnostics-copy-sheet"_s
                                    << QList<ContactPart>{{button, u"User ID"_s, Mark::enabled},
                                                          {button, u"Auth Token"_s, Mark::enabled},
                                                          {button, u"Version Number"_s, Mark::enabled}};
    }
    void contactShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<ContactPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const ContactPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // State is returned by value, so the checks below all read one snapshot, taken right
            // after the part was found.
            const QAccessible::State s = found->state();
            // For an enabled mark the right-hand side is false, so the part must not be disabled;
            // for a disabled mark it is true, so the part must be.
            if (part.mark != Mark::none)
                QVERIFY2(s.disabled == (part.mark == Mark::disabled), qPrintable(part.name));
            // A disabled button offers no action.
            if (part.role == QAccessible::Button && part.mark != Mark::disabled) {
                // A disabled button skips this check as well as the action check: "Submit" in the
                // empty form is tested for its name and its disabled state only.
                QVERIFY2(s.focusable, qPrintable(part.name));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runContactAccessibilityTest(int argc, char *argv[])
{
    ContactAccessibilityTest test;
    // Returns zero when all rows passed. The arguments go to QTest, so its own options, such as
    // the name of a single slot, work here.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contact_accessibility.moc"
