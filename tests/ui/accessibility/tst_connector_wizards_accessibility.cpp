/*
 * Opens named shots of the connector set-up wizards and checks what their widgets expose to
 * assistive technology, searching by accessible role and name. The table-driven slots take their
 * rows from the matching _data slot, while the two error slots open one fixed shot each. In each
 * test the first lookups retry while the window settles and later ones read once, so the waiting
 * checks must stay in front. The window is held by a local unique_ptr, so an interface found in it
 * is good only until the slot returns.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// How many shown widgets read with that role and name (the app bar's back control is a "Back"
// of its own).
int shownCount(QWidget *window, QAccessible::Role role, const QString &name)
{
    int count = 0;
    // The search goes through all levels of children but leaves out the window itself.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A widget may have no accessible interface, so the null test below has to come before
        // role() and text(). isVisible() is false when a parent is hidden, which keeps controls on
        // a hidden page out of the count, but it stays true for a widget that is merely covered or
        // scrolled away.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && iface && iface->role() == role && iface->text(QAccessible::Name) == name)
            ++count;
    }
    return count;
}

// A segment reads as a button or a radio button.
QAccessibleInterface *segment(QWidget *window, const QString &name)
{
    // Button is tried first, so a name carried by both a button and a radio button gives the
    // button. The result is null when neither role has it.
    QAccessibleInterface *found = firstShown(window, QAccessible::Button, name);
    return found ? found : firstShown(window, QAccessible::RadioButton, name);
}

} // namespace

// The connector wizards as assistive technology reads them: the progress with its step and count,
// each field by its label (the key as a password field), Back, the primary button with its state
// and the error box's text.
class ConnectorWizardsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void steps_data()
    {
        // Values are matched to columns by position. The first three columns are all strings, so
        // two swapped values pass QTest's type check and show up only as a failed lookup.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("primaryEnabled");
        QTest::addColumn<bool>("back");
        // The last value says whether the step has a Back control besides the one in the app bar:
        // the first and last steps have none, the step 2 rows do.
        QTest::newRow("instructions") << u"wizard-openai-instructions"_s << u"Step 1 of 3"_s << u"Continue"_s << true
                                      << false;
        QTest::newRow("entry") << u"wizard-openai-entry"_s << u"Step 2 of 3"_s << u"Save key"_s << true << true;
        // Saving stays on step 2: the primary button changes its name and is disabled, while Back
        // remains.
        QTest::newRow("saving") << u"wizard-openai-saving"_s << u"Step 2 of 3"_s << u"Saving…"_s << false << true;
        QTest::newRow("done") << u"wizard-openai-done"_s << u"Step 3 of 3"_s << u"Back to settings"_s << true << false;
        QTest::newRow("azure entry") << u"wizard-azure-openai-entry"_s << u"Step 2 of 3"_s << u"Save credentials"_s
                                     << true << true;
    }
    void steps()
    {
        QFETCH(QString, shot);
        QFETCH(QString, progress);
        QFETCH(QString, primary);
        QFETCH(bool, primaryEnabled);
        QFETCH(bool, back);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *bar = nullptr;
        // QTRY_VERIFY2 evaluates its condition again and again while events run, so the lookup is
        // assigned inside it and bar ends up with the result that passed.
        QTRY_VERIFY2((bar = firstShown(window.get(), QAccessible::ProgressBar, progress)), qPrintable(progress));
        QAccessibleInterface *button = nullptr;
        QTRY_VERIFY2((button = firstShown(window.get(), QAccessible::Button, primary)), qPrintable(primary));
        QCOMPARE(button->state().disabled, !primaryEnabled);
        // Only an enabled button is asked for its press action, so the "saving" row ends its
        // button check with the disabled state.
        if (primaryEnabled)
            QCOMPARE(button->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // The app bar gives one "Back" on each step. "entry" therefore expects 2 and "done"
        // expects 1, because "Back to settings" is not equal to "Back" and isn't counted.
        QCOMPARE(shownCount(window.get(), QAccessible::Button, u"Back"_s), back ? 2 : 1);
        // Three rows come in here: both entries and "saving", so the key must stay a password
        // field while it is being saved too.
        if (progress == u"Step 2 of 3") {
            QAccessibleInterface *key = firstShown(window.get(), QAccessible::EditableText, u"API Key"_s);
            QVERIFY(key);
            QVERIFY(key->state().passwordEdit);
        }
        if (shot == u"wizard-azure-openai-entry") {
            QAccessibleInterface *endpoint =
                firstShown(window.get(), QAccessible::EditableText, u"Resource Endpoint"_s);
            QVERIFY(endpoint);
            // The endpoint is no secret and must be readable as typed, unlike the key beside it.
            QVERIFY(!endpoint->state().passwordEdit);
        }
    }

    void errorBoxIsRead()
    {
        const std::unique_ptr<QWidget> window = showShot(u"wizard-openai-error"_s);
        QVERIFY(window);
        const QString text = u"Incorrect API key provided. You can find your API key in your account settings."_s;
        QTRY_VERIFY(firstShown(window.get(), QAccessible::StaticText, text));
        // After a refusal the button must carry its ordinary name again and be enabled, so that
        // the user can correct the key and retry.
        QAccessibleInterface *save = firstShown(window.get(), QAccessible::Button, u"Save key"_s);
        QVERIFY(save && !save->state().disabled);
    }

    // The key set-ups on the auth host: every field by its label, Mailgun's region segments with
    // the checked one, the refusal's sentence.
    void authHostEntries_data()
    {
        // A field's column decides how it must read: names under "plain" are ordinary text fields,
        // names under "secret" are password fields.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QStringList>("plain");
        QTest::addColumn<QStringList>("secret");
        QTest::newRow("mailgun") << u"wizard-mailgun-entry"_s << QStringList{u"Sending Domain"_s}
                                 << QStringList{u"API Key"_s, u"Webhook Signing Key"_s};
        QTest::newRow("jira") << u"wizard-jira-entry"_s << QStringList{u"Site URL"_s, u"Email"_s}
                              << QStringList{u"API Token"_s};
        QTest::newRow("twilio") << u"wizard-twilio-entry"_s << QStringList{u"Account SID"_s}
                                << QStringList{u"Auth Token"_s};
        // With no plain fields, the loop in authHostEntries() visits just the one secret field.
        QTest::newRow("telegram") << u"wizard-telegram-entry"_s << QStringList{} << QStringList{u"Bot Token"_s};
        QTest::newRow("razorpay") << u"wizard-razorpay-entry"_s << QStringList{u"Key ID"_s}
                                  << QStringList{u"Key Secret"_s};
    }
    void authHostEntries()
    {
        QFETCH(QString, shot);
        QFETCH(QStringList, plain);
        QFETCH(QStringList, secret);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Waiting for the button lets the form appear first; the fields below are looked up once,
        // without a retry.
        QTRY_VERIFY(firstShown(window.get(), QAccessible::Button, u"Test and save"_s));
        for (const QString &name : plain + secret) {
            QAccessibleInterface *field = firstShown(window.get(), QAccessible::EditableText, name);
            QVERIFY2(field, qPrintable(name));
            // The expected state comes from the list that holds the name: for "jira", "Email"
            // gives false and "API Token" gives true. A name put in both lists would be expected
            // to be a password field.
            QCOMPARE(field->state().passwordEdit, secret.contains(name));
        }
        if (shot == u"wizard-mailgun-entry") {
            QAccessibleInterface *us = segment(window.get(), u"US"_s);
            QAccessibleInterface *eu = segment(window.get(), u"EU"_s);
            QVERIFY(us && eu);
            // Both segments are checked, since a control that marked US and EU together would pass
            // the first test alone.
            QVERIFY(us->state().checked);
            QVERIFY(!eu->state().checked);
        }
    }

    void authHostRefusalIsRead()
    {
        const std::unique_ptr<QWidget> window = showShot(u"wizard-telegram-error"_s);
        QVERIFY(window);
        QTRY_VERIFY(firstShown(window.get(), QAccessible::StaticText,
                               u"That token didn't authenticate against Telegram. Double-check you copied the whole "
                               u"token from BotFather."_s));
    }
};

int runConnectorWizardsAccessibilityTest(int argc, char *argv[])
{
    ConnectorWizardsAccessibilityTest test;
    // The result is zero only when no test failed. qExec() creates no application object, and the
    // slots need one for their widgets.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connector_wizards_accessibility.moc"
