/*
 * Opens a notification settings shot and checks a whole list of parts against that one window.
 * Each part carries a short state string, and the test slot picks the comparison from that string
 * and the role: check state, slider value or shown time. Afterwards it requires that the part can
 * take focus and, unless it is a slider, that its first action suits its kind.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// What a part must report beside its role and name: its check state, its slider value or
// its shown time.
struct NotificationPart {
    QAccessible::Role role;
    QString name;
    QString state; // "checked", "unchecked", a slider's value, "time:HH:mm" of a time field, or empty
};

} // namespace

// QTest::addColumn takes only types known to QMetaType, so the list type is declared here. The
// macro specialises a Qt template and has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<NotificationPart>)

// The notification settings as assistive technology reads them: each switch named by its
// category and channel with its state, the relevance slider and its value, the time fields with
// the time they show, the channel chips and the digest times.
class NotificationSettingsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void notificationSettingsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<NotificationPart>>("parts");
        const auto box = QAccessible::CheckBox;
        const auto button = QAccessible::Button;
        const QString on = u"checked"_s;
        const QString off = u"unchecked"_s;
        // Written in the clock of the shot, once it is shown.
        const auto time = [](int h, int m) { return u"time:"_s + QTime(h, m).toString(u"HH:mm"_s); };
        // One row covers many parts because they all show in the same shot. The time fields are
        // buttons whose state goes through the helper above, so time(7, 0) becomes "time:07:00".
        QTest::newRow("quiet hours on") << u"notification-settings-quiet-hours"_s
                                        << QList<NotificationPart>{{box, u"Developments: Send to phone"_s, on},
                                                                   {box, u"Developments: Email me"_s, off},
                                                                   {box, u"Developments: Show in my inbox"_s, on},
                                                                   {box, u"Approvals: Email me"_s, on},
                                                                   {QAccessible::Slider,
                                                                    u"Developments: minimum relevance score"_s, u"8"_s},
                                                                   {box, u"Quiet hours"_s, on},
                                                                   {button, u"From"_s, time(23, 0)},
                                                                   {button, u"Until"_s, time(7, 0)},
                                                                   {box, u"Phone push"_s, on},
                                                                   {box, u"Email"_s, off},
                                                                   {box, u"Email digest"_s, on},
                                                                   {button, u"Morning"_s, time(8, 0)},
                                                                   {button, u"Midday"_s, time(13, 0)},
                                                                   {button, u"Evening"_s, time(19, 0)}};
        // With an empty state no comparison below applies, and the button is checked for its focus
        // and action only.
        QTest::newRow("error") << u"notification-settings-error"_s
                               << QList<NotificationPart>{{button, u"Try again"_s, QString()}};
    }
    void notificationSettingsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<NotificationPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // The first failing part ends the row, so the parts after it in the list go unchecked.
        for (const NotificationPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // The state is read once, after the part is found, so the shot has to show its final
            // state by the time the part appears.
            const QAccessible::State s = found->state();
            // The order of the branches matters little for the strings but decides the slider: "8"
            // is no check word, so the role leads it to the value comparison, made as text. A time
            // such as "time:23:00" loses its first five characters, is parsed as 23:00 and is
            // written again in the default locale's short format before it is compared with the
            // description.
            if (part.state == u"checked"_s)
                QVERIFY2(s.checkable && s.checked, qPrintable(part.name));
            else if (part.state == u"unchecked"_s)
                QVERIFY2(s.checkable && !s.checked, qPrintable(part.name));
            else if (part.role == QAccessible::Slider)
                QCOMPARE(found->valueInterface()->currentValue().toString(), part.state);
            else if (part.state.startsWith(u"time:"_s))
                QCOMPARE(found->text(QAccessible::Description),
                         QLocale().toString(QTime::fromString(part.state.mid(5), u"HH:mm"_s), QLocale::ShortFormat));
            QVERIFY2(s.focusable, qPrintable(part.name));
            if (part.role != QAccessible::Slider) {
                // value(0) gives an empty string for an empty list, so a part without actions
                // fails the comparison instead of reading past the end.
                const QString first = found->actionInterface()->actionNames().value(0);
                // Switches must offer toggle first, while buttons such as the time fields must
                // offer press.
                QCOMPARE(first, s.checkable ? QAccessibleActionInterface::toggleAction()
                                            : QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runNotificationSettingsAccessibilityTest(int argc, char *argv[])
{
    NotificationSettingsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notification_settings_accessibility.moc"
