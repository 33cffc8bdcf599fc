/*
 * Finds one control per data row by role and accessible name, then compares its accessible
 * description where the row gives one. The table runs through the email, SMS, WhatsApp and voice
 * templates, with lists, empty states and forms in separate shots. Names say which control it is,
 * while descriptions carry what goes with it, such as an error, a limit, a reason or the row it
 * sits in. Buttons must also offer press as their first action. Qt Test fills the table once and
 * runs the test slot per row, with a new window each time.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The template shots as assistive technology reads them: each row by its name and status, the
// status chips by their label with the reason or the page's note as description, the forms'
// fields by their labels, the language picker by its choice and "Add a blank" as a button; the
// voice form's cards by their headings, its questions by number and its rows' controls by row.
class TemplateAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void templateShotsNameTheirParts_data()
    {
        // The four values of a row must be streamed in this order and with these types. Roles
        // travel as int and are cast back to QAccessible::Role for the search.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description"); // checked when not empty
        const int pane = int(QAccessible::Pane);
        const int text = int(QAccessible::StaticText);
        const int field = int(QAccessible::EditableText);
        const int button = int(QAccessible::Button);
        const QString email = u"templates-email"_s;
        const QString sms = u"templates-sms"_s;
        // The row's own name joins template name and status with a comma. The chip below repeats
        // the status as static text, so the role is what keeps the two lookups apart.
        QTest::newRow("row: name and status") << email << pane << u"password-reset, Not approved"_s << QString();
        QTest::newRow("chip: the reason") << email << text << u"Not approved"_s
                                          << u"The wording reads as promotional for a transactional template."_s;
        // The button's name includes the template, so that menus of different rows can be told
        // from each other without seeing where they are.
        QTest::newRow("row menu") << email << button << u"Actions for password-reset"_s << QString();
        QTest::newRow("sms row: waiting for its id")
            << sms << pane << u"delivery-otp, Waiting for approval ID"_s << QString();
        QTest::newRow("sms chip: the DLT note")
            << sms << text << u"Waiting for approval ID"_s
            << u"SMS in India needs a DLT-approved template ID before it can be sent."_s;
        QTest::newRow("search") << sms << field << u"Search templates"_s << QString();
        QTest::newRow("new template") << sms << button << u"New template"_s << QString();
        QTest::newRow("no match") << u"templates-email-no-match"_s << text << u"Nothing matches your search."_s
                                  << QString();
        QTest::newRow("empty title") << u"templates-sms-empty"_s << text << u"No SMS templates yet"_s << QString();
        const QString emailForm = u"templates-email-form-errors"_s;
        QTest::newRow("name field") << emailForm << field << u"Template name"_s << QString();
        QTest::newRow("subject field") << emailForm << field << u"Subject"_s << QString();
        QTest::newRow("body field") << emailForm << field << u"Body"_s << QString();
        // The current choice is part of the name, so a shot with another language chosen would
        // need another name here.
        QTest::newRow("language") << emailForm << button << u"Language: English"_s << QString();
        QTest::newRow("add a blank") << emailForm << button << u"Add a blank"_s << QString();
        QTest::newRow("create") << emailForm << button << u"Create template"_s << QString();
        const QString smsForm = u"templates-sms-form-errors"_s;
        // In this shot the field's description is its error message. The test compares the whole
        // string, so a reworded message has to be changed here too.
        QTest::newRow("message text: its error")
            << smsForm << field << u"Message text"_s << u"Please enter the message text"_s;
        // The same form as above, but this field is expected to describe itself with its help text
        // and not with an error.
        QTest::newRow("dlt id: its help") << smsForm << field << u"DLT template ID"_s
                                          << u"From your DLT registration. SMS in India cannot go out without it."_s;
        QTest::newRow("entity id") << smsForm << field << u"Principal entity ID (optional)"_s << QString();
        // The email form has a field of this name as well, but only this row checks its
        // description. Rows are tied to their shot, so equal names in different forms do not
        // clash.
        QTest::newRow("name error") << smsForm << field << u"Template name"_s << u"Please enter a name"_s;
        const QString wa = u"templates-whatsapp"_s;
        QTest::newRow("whatsapp row") << wa << pane << u"login_code, Not approved"_s << QString();
        QTest::newRow("check status") << wa << button << u"Check status"_s << QString();

        const QString waNew = u"templates-whatsapp-form-new"_s;
        QTest::newRow("whatsapp name: its rule")
            << waNew << field << u"Name"_s
            << u"Lowercase letters, numbers and underscores only. That's WhatsApp's rule."_s;
        QTest::newRow("whatsapp category") << waNew << button << u"Category: Utility"_s << QString();
        QTest::newRow("header switch") << waNew << int(QAccessible::CheckBox) << u"Header (optional)"_s << QString();
        QTest::newRow("add button") << waNew << button << u"Add button"_s << QString();
        QTest::newRow("submit") << waNew << button << u"Submit for review"_s << QString();
        const QString waEdit = u"templates-whatsapp-form-approved-edit"_s;
        // Locked pickers are still looked up as buttons and get the press check like the others.
        // The description is what tells the user why the value cannot be changed.
        QTest::newRow("language: locked")
            << waEdit << button << u"Language: English"_s
            << u"WhatsApp doesn't allow changing a template's language after it's created."_s;
        QTest::newRow("category: locked") << waEdit << button << u"Category: Utility"_s
                                          << u"WhatsApp doesn't allow changing an approved template's category."_s;
        // Header and footer have the same limit text, so only the field's name shows which of them
        // was found. The button label has a shorter limit of its own.
        QTest::newRow("header: its limit") << waEdit << field << u"Header text"_s << u"Up to 60 characters"_s;
        QTest::newRow("footer: its limit") << waEdit << field << u"Footer text"_s << u"Up to 60 characters"_s;
        QTest::newRow("button label: its limit") << waEdit << field << u"Button label"_s << u"Up to 20 characters"_s;
        QTest::newRow("button row's remove") << waEdit << button << u"Remove Quick reply button 1"_s << QString();
        const QString waBlanks = u"templates-whatsapp-form-blank-errors"_s;
        // The doubled braces are part of the expected name and are compared as they stand; nothing
        // is filled in here.
        QTest::newRow("blank 1 example") << waBlanks << field << u"Blank {{1}} example"_s << QString();
        QTest::newRow("blank 2 example") << waBlanks << field << u"Blank {{2}} example"_s << QString();

        const QString voice = u"templates-voice"_s;
        QTest::newRow("voice row") << voice << pane << u"appointment-reminder, Ready to use"_s << QString();
        QTest::newRow("voice empty title")
            << u"templates-voice-empty"_s << text << u"No voice templates yet"_s << QString();
        const QString voiceNew = u"templates-voice-form-new"_s;
        // The card headings serve as Pane names. The tag is built with addRow because it takes a
        // format, giving for example "voice card: Who is calling", which keeps the four rows apart
        // in the output.
        for (const QString &card : {u"Template details"_s, u"Who is calling"_s, u"Questions to ask"_s,
                                    u"Details to include on every call (optional)"_s})
            QTest::addRow("voice card: %s", qPrintable(card)) << voiceNew << pane << card << QString();
        QTest::newRow("voice name") << voiceNew << field << u"Template name"_s << QString();
        QTest::newRow("voice caller: its note")
            << voiceNew << field << u"Who the caller is"_s
            << u"This shapes how the AI introduces itself and speaks on the call."_s;
        QTest::newRow("voice question 1") << voiceNew << field << u"Question 1"_s << QString();
        QTest::newRow("add a question") << voiceNew << button << u"Add a question"_s << QString();
        QTest::newRow("add a detail") << voiceNew << button << u"Add a detail"_s << QString();
        QTest::newRow("voice create") << voiceNew << button << u"Create template"_s << QString();
        const QString voiceEdit = u"templates-voice-form-edit"_s;
        QTest::newRow("voice question 3") << voiceEdit << field << u"Question 3"_s << QString();
        // Question numbers start at 1 and are part of the button's name, so each remove button
        // says which question it would take away.
        QTest::newRow("remove question 2") << voiceEdit << button << u"Remove question 2"_s << QString();
        // "Label" and "Value" do not say which detail they belong to, so the description has to.
        // The first match must be described as "Detail 1"; finding the field of a later row would
        // fail the comparison.
        QTest::newRow("detail label: its row") << voiceEdit << field << u"Label"_s << u"Detail 1"_s;
        QTest::newRow("detail value: its row") << voiceEdit << field << u"Value"_s << u"Detail 1"_s;
        QTest::newRow("remove detail 3") << voiceEdit << button << u"Remove detail 3"_s << QString();
        QTest::newRow("voice save") << voiceEdit << button << u"Save changes"_s << QString();
    }
    void templateShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // The search is tried again until it finds something or the default time runs out. The
        // interface is owned by Qt and depends on the widgets in window, which therefore stays
        // alive to the end of the test.
        QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        // An empty column means that the description is not looked at, not that it must be empty.
        // A row cannot use this table to demand that a control has no description.
        if (!description.isEmpty())
            QCOMPARE(iface->text(QAccessible::Description), description);
        // Only the button role is checked for actions. The header switch, looked up as a check
        // box, passes on role and name alone.
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // Demands press itself, so a button that lists focus first fails even if press comes
            // second. The check above makes sure that first() has an element to return.
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

// Gives back qExec's result, 0 when nothing failed. The test object lives on the stack and is gone
// when the run ends.
int runTemplateAccessibilityTest(int argc, char *argv[])
{
    TemplateAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_template_accessibility.moc"
