/*
 * Checks that the home, hub and leader profile shots expose their parts by name, role and state.
 * Most of the work is one data-driven test: a row gives a shot and a list of HomePart, and the
 * test opens the shot and looks up each part in turn. Two further tests cover what a row can't
 * express: the details toggle compared with its page's own state, and the avatar found by its
 * accessible name. Every test opens its own window, so no state passes from one to the next.
 */
#include "accessibility_fixture.h"

#include "features/home/mobile_home_page.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct HomePart {
    // NoRole acts as a wildcard: the part is looked up by name alone, and the checks meant for
    // buttons don't apply to it.
    QAccessible::Role role;
    QString name;
    // False asks nothing about the state; it doesn't demand that the part be unchecked.
    bool checked = false; // must read as checked (an open toggle)
};

// The first shown widget under `window` with that name, whatever its role.
QAccessibleInterface *shownByName(QWidget *window, const QString &name)
{
    // findChildren goes down through all levels but leaves out `window` itself. isVisible is false
    // for a widget under a hidden parent, so a part on a hidden page can't match.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // The query gives null for a widget without an interface, so the pointer is tested before
        // its name is read.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && iface && iface->text(QAccessible::Name) == name)
            return iface;
    }
    return nullptr;
}

} // namespace

// Makes the list usable as a test data column for addColumn and QFETCH. The macro has to stand
// outside any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(QList<HomePart>)

// The homes and the leader profile as assistive technology reads them: the hub button, the
// avatar, the prompt tiles and pills, the feed's empty block, the conversation's open details
// toggle, the profile's tiles, cards and decision previews.
class HomeAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Qt Test pairs this with homeShotsNameTheirParts through the _data suffix and runs that test
    // once per row. The column names must stay equal to the variable names in its QFETCH lines.
    void homeShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<HomePart>>("parts");
        const auto button = QAccessible::Button;
        QTest::newRow("desktop") << u"home-desktop"_s
                                 << QList<HomePart>{{button, u"What's my team doing?"_s},
                                                    {button, u"How is our supporter base doing?"_s}};
        // The empty feed's message is expected as a button, so it must also take focus and offer
        // an action, not just be readable.
        QTest::newRow("mobile, empty feed") << u"home-mobile-plain"_s
                                            << QList<HomePart>{{button, u"Control Command Center"_s},
                                                               {button, u"Profile"_s},
                                                               {button, u"Nothing on your radar yet."_s},
                                                               {button, u"Get me analytics from last week"_s}};
        QTest::newRow("mobile, cards") << u"home-feed-cards"_s
                                       << QList<HomePart>{{button, u"Control Command Center"_s},
                                                          {button, u"Profile"_s}};
        QTest::newRow("caught up") << u"home-feed-caught-up"_s << QList<HomePart>{{button, u"All caught up."_s}};
        QTest::newRow("conversation") << u"home-mobile-conversation"_s << QList<HomePart>{{button, u"Back"_s}};
        QTest::newRow("profile") << u"leader-profile-owner"_s
                                 << QList<HomePart>{{button, u"What I know about you"_s},
                                                    {button, u"Twitter"_s},
                                                    {button, u"Meme"_s},
                                                    {button, u"Thank every happy reviewer"_s},
                                                    {button, u"View all decisions"_s},
                                                    {button, u"What makes something relevant for you"_s},
                                                    // The competitors section: its add pill.
                                                    {button, u"Add"_s}};
        // The "Acting on behalf of" line is matched by name only, so its role may change without
        // breaking this row.
        QTest::newRow("profile, member") << u"leader-profile-member"_s
                                         << QList<HomePart>{{QAccessible::NoRole, u"Acting on behalf of Lena Ortiz"_s},
                                                            {button, u"Instagram"_s}};
        QTest::newRow("hub") << u"ccc-own"_s
                             << QList<HomePart>{{button, u"Spring menu launch"_s},
                                                {button, u"View all conversations"_s},
                                                {button, u"Overview"_s},
                                                {button, u"TikTok"_s},
                                                {button, u"Latest Audit"_s},
                                                {button, u"Tasks"_s},
                                                {button, u"Play digest"_s},
                                                {button, u"See earlier Digests"_s},
                                                {button, u"Broadcast Requests"_s},
                                                {button, u"Logout"_s},
                                                {button, u"Upload Logs"_s},
                                                {button, u"Copy"_s},
                                                {QAccessible::NoRole, u"CONVERSATIONS"_s},
                                                {QAccessible::NoRole, u"Tap to listen"_s}};
        QTest::newRow("hub, member") << u"ccc-member"_s
                                     << QList<HomePart>{{QAccessible::NoRole, u"Acting on behalf of Lena Ortiz"_s},
                                                        {button, u"Contacts"_s}};
        // The digest button is named for what a press does next: "Pause digest" here, "Play
        // digest" in the "hub" row. The time keeps counting minutes past 60, so 61:05 is expected
        // and not 1:01:05.
        QTest::newRow("hub, playing") << u"ccc-digest-playing"_s
                                      << QList<HomePart>{{button, u"Pause digest"_s},
                                                         {QAccessible::NoRole, u"3:07 / 61:05"_s}};
        QTest::newRow("hub, copy sheet") << u"ccc-copy-sheet"_s
                                         << QList<HomePart>{{button, u"User ID"_s}, {button, u"Version Number"_s}};
        QTest::newRow("profile, no decisions")
            << u"leader-profile-no-decisions"_s << QList<HomePart>{{button, u"Create a decision"_s}};
    }
    void homeShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<HomePart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const HomePart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The search runs anew on each poll, by name alone for NoRole and otherwise by role
            // and name. The first part that never shows ends this row with its name in the
            // message; the other rows still run.
            QTRY_VERIFY2((found = part.role == QAccessible::NoRole ? shownByName(window.get(), part.name)
                                                                   : firstShown(window.get(), part.role, part.name)),
                         qPrintable(part.name));
            QVERIFY(!found->state().disabled);
            if (part.checked)
                QVERIFY2(found->state().checked, qPrintable(part.name));
            // Keyboard and screen reader users need both: focus to reach the button and an action
            // to trigger it. Any action will do here; the first one need not be press.
            if (part.role == QAccessible::Button) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                QVERIFY(!found->actionInterface()->actionNames().isEmpty());
            }
        }
    }

    // The conversation's title row is a toggle that reads as open once its details show.
    void theDetailsToggleReadsAsOpen()
    {
        const std::unique_ptr<QWidget> window = showShot(u"home-mobile-conversation"_s);
        QVERIFY(window);
        MobileHomePage *home = nullptr;
        // The left side of && must come first: titleButton() is called only once the page has been
        // found. Polling goes on until both exist.
        QTRY_VERIFY((home = window->findChild<MobileHomePage *>()) && home->titleButton());
        // The interface is taken from the button itself, not looked up by name, because the name
        // is one of the things under test below.
        QAccessibleInterface *toggle = QAccessible::queryAccessibleInterface(home->titleButton());
        QVERIFY(isControlRole(toggle->role()));
        QVERIFY(toggle->state().checkable);
        QCOMPARE(toggle->text(QAccessible::Name), home->headerTitle());
        // Opening may finish after the button exists, so the checked state is waited for. Only
        // then is isExpanded() read, once, to show that the page agrees with what the toggle
        // reports.
        QTRY_VERIFY(toggle->state().checked);
        QVERIFY(home->isExpanded());
    }

    // The profile's avatar is read by the leader's name.
    void theProfileAvatarIsNamed()
    {
        const std::unique_ptr<QWidget> window = showShot(u"leader-profile-owner"_s);
        QVERIFY(window);
        QWidget *avatar = nullptr;
        // QTRY_VERIFY takes an expression, so the loop sits in a lambda that is called on the spot
        // and runs again on each poll. It reads the widget's accessibleName property, so a name
        // that only an accessible interface works out would not be found.
        QTRY_VERIFY([&] {
            for (QWidget *w : window->findChildren<QWidget *>())
                if (w->isVisible() && w->accessibleName() == u"Amelia Hart's picture"_s)
                    avatar = w;
            return avatar != nullptr;
        }());
    }
};

// The test object lives on the stack for the whole run, and the count of failed tests is returned.
int runHomeAccessibilityTest(int argc, char *argv[])
{
    HomeAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_home_accessibility.moc"
