/*
 * Looks up one part of a message thread shot per data row, by role and name and, where the row
 * gives one, by the start of its description. Rows without a description take the first match from
 * the fixture's lookup, while the others go through a search over the window's widgets written in
 * the test itself. Both paths leave their result in the same pointer, which the closing check of
 * button actions then uses.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The direct-message thread shots as assistive technology reads them: each message as a pane
// named by its sender with the text as description, the draft cards with Approve and Decline,
// the header's back control, title and channel, and the empty and failed threads' texts.
class MessagingThreadAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void threadShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // Only the opening words need to match: "Hello Priya, we do." accepts a longer description
        // that begins that way. An empty value selects the lookup by role and name alone.
        QTest::addColumn<QString>("description"); // its start, checked when not empty
        const int pane = int(QAccessible::Pane);
        const int text = int(QAccessible::StaticText);
        const int button = int(QAccessible::Button);
        const QString wa = u"messaging-thread-whatsapp"_s;
        // The customer's name is expected twice in this shot, as a pane for a message and as
        // static text for the title further down. The role is what tells the two rows apart.
        QTest::newRow("customer's message by sender")
            << wa << pane << u"Priya Raman"_s << u"Hi! Do you still have tables for eight"_s;
        QTest::newRow("own message by sender") << wa << pane << u"Riverside Kitchen"_s << u"Hello Priya, we do."_s;
        QTest::newRow("draft card") << wa << pane << u"Proposed reply"_s << QString();
        QTest::newRow("approve") << wa << button << u"Approve"_s << QString();
        QTest::newRow("decline") << wa << button << u"Decline"_s << QString();
        QTest::newRow("back") << wa << button << u"Back"_s << QString();
        QTest::newRow("title") << wa << text << u"Priya Raman"_s << QString();
        QTest::newRow("channel: whatsapp") << wa << text << u"WhatsApp"_s << QString();
        QTest::newRow("channel: instagram")
            << u"messaging-thread-instagram"_s << text << u"Instagram DM"_s << QString();
        QTest::newRow("instagram sender")
            << u"messaging-thread-instagram"_s << pane << u"marco.eats"_s << u"Loved the saffron risotto"_s;
        QTest::newRow("channel: messenger") << u"messaging-thread-messenger"_s << text << u"Messenger"_s << QString();
        // This row and the next expect the draft's buttons to be found and to offer press even in
        // the dimmed and read-only shots.
        QTest::newRow("dimmed draft still answers")
            << u"messaging-thread-dimmed"_s << button << u"Approve"_s << QString();
        QTest::newRow("read-only draft still answers")
            << u"messaging-thread-readonly"_s << button << u"Decline"_s << QString();
        QTest::newRow("empty") << u"messaging-thread-empty"_s << text << u"No messages in this conversation"_s
                               << QString();
        QTest::newRow("failed") << u"messaging-thread-failed"_s << text << u"Failed to load messages"_s << QString();
        QTest::newRow("retry") << u"messaging-thread-failed"_s << button << u"Retry"_s << QString();
        // The failed shot is expected to show "Conversation" as its title, beside the error text
        // and "Retry" checked in the rows above.
        QTest::newRow("untitled") << u"messaging-thread-failed"_s << text << u"Conversation"_s << QString();
    }
    void threadShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // A sender names several messages and the view builds its rows as it scrolls, so a
        // described row is looked for among every shown row of that sender.
        const auto shownWithDescription = [&]() -> QAccessibleInterface * {
            // findChildren walks the whole tree below the window and is called afresh on each try,
            // so message rows created during the wait are found too. The window itself is not
            // among the results.
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *candidate = QAccessible::queryAccessibleInterface(w);
                // The null test has to come before the role and text calls, because
                // queryAccessibleInterface can return null for a widget. Role, name and
                // description must all match on the same widget; a sender's other messages fail on
                // the description and the search goes on.
                if (w->isVisible() && candidate && candidate->role() == QAccessible::Role(role) &&
                    candidate->text(QAccessible::Name) == name &&
                    candidate->text(QAccessible::Description).startsWith(description))
                    return candidate;
            }
            return nullptr;
        };
        QAccessibleInterface *iface = nullptr;
        // On timeout the message gives the name alone or, for a described row, "name /
        // description", which tells apart the messages of one sender.
        if (description.isEmpty())
            QTRY_VERIFY2((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name));
        else
            QTRY_VERIFY2((iface = shownWithDescription()), qPrintable(name + u" / "_s + description));
        // A failed wait above has already left the function, so iface is not null here. Panes and
        // static text are not asked for actions.
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            // Press must be the first action in this test; a button that offers toggle first
            // fails.
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

int runMessagingThreadAccessibilityTest(int argc, char *argv[])
{
    MessagingThreadAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messaging_thread_accessibility.moc"
