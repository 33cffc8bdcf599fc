/*
 * Shows each settings shot and looks up its listed parts by accessible role and name, then checks
 * what their state bits say. The data slot supplies one row per shot, and a part's mark chooses
 * which bits the test slot reads. Buttons and radio buttons must also take focus and offer press
 * as their first action. A failed check leaves the slot, so the later parts of that row are not
 * looked at.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// What a part must report beside its role and name.
enum class Mark { none, checked, unchecked, password };

struct SettingsPart {
    QAccessible::Role role;
    QString name;
    // Left at none, the state is not judged at all: the "Verification Code" field passes whether
    // or not it reports itself as a password field.
    Mark mark = Mark::none;
};

} // namespace

Q_DECLARE_METATYPE(QList<SettingsPart>)

// The settings shots as assistive technology reads them: the hub's and the privacy page's rows,
// the theme options as radio buttons with the chosen one checked, the password fields as
// password fields, the deletion code field and the destructive buttons.
class SettingsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before the first data row, so the fonts are asked for before a shot
    // builds its widgets.
    void initTestCase() { AppFonts::ensureLoaded(); }

    void settingsShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<SettingsPart>>("parts");
        const auto button = QAccessible::Button;
        const auto radio = QAccessible::RadioButton;
        const auto field = QAccessible::EditableText;
        QTest::newRow("hub") << u"settings-hub"_s
                             << QList<SettingsPart>{{button, u"Privacy & Settings"_s}, {button, u"Diagnostics"_s}};
        QTest::newRow("theme") << u"settings-theme"_s
                               << QList<SettingsPart>{{radio, u"System"_s, Mark::checked},
                                                      {radio, u"Light"_s, Mark::unchecked},
                                                      {radio, u"Dark"_s, Mark::unchecked}};
        QTest::newRow("privacy") << u"settings-privacy-narrow"_s
                                 << QList<SettingsPart>{{field, u"Current Password"_s, Mark::password},
                                                        {field, u"New Password"_s, Mark::password},
                                                        {field, u"Confirm New Password"_s, Mark::password},
                                                        {button, u"Update Password"_s},
                                                        {button, u"Theme"_s},
                                                        {button, u"Notifications"_s},
                                                        {button, u"Help & Support"_s}};
        QTest::newRow("deletion warning")
            << u"account-deletion-warning"_s << QList<SettingsPart>{{button, u"Delete My Account"_s}};
        QTest::newRow("deletion code") << u"account-deletion-code"_s
                                       << QList<SettingsPart>{{field, u"Verification Code"_s},
                                                              {button, u"Confirm Deletion"_s},
                                                              {button, u"Go Back"_s}};
    }
    void settingsShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<SettingsPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const SettingsPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // A copy of the state bits, taken once when the part is found. The checks below do not
            // wait, so a part must have its final state by the time its name can be found.
            const QAccessible::State s = found->state();
            switch (part.mark) {
            case Mark::none: break;
            case Mark::checked: QVERIFY2(s.checkable && s.checked, qPrintable(part.name)); break;
            // Checkable is asked for as well, since a part that cannot be checked also has checked
            // at 0. "Light" must report checkable 1 and checked 0, while "System" must report 1
            // and 1.
            case Mark::unchecked: QVERIFY2(s.checkable && !s.checked, qPrintable(part.name)); break;
            // Password fields share the EditableText role with plain fields, so only this bit
            // tells the two apart.
            case Mark::password: QVERIFY2(s.passwordEdit, qPrintable(part.name)); break;
            }
            if (part.role == QAccessible::Button || part.role == QAccessible::RadioButton) {
                QVERIFY2(s.focusable, qPrintable(part.name));
                // value(0) gives an empty string for an empty list, so a part without action names
                // fails the comparison instead of reading past the end.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runSettingsAccessibilityTest(int argc, char *argv[])
{
    SettingsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_accessibility.moc"
