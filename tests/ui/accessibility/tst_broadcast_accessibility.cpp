/*
 * Looks for broadcast and pipeline parts by the start of their accessible names. The table pairs a
 * shot with roles and prefixes, shownWithPrefix walks the window's widgets for the first match,
 * and the test slot then requires the match to be enabled and, for buttons, focusable and
 * pressable. A separate test accepts a post card under any of three container roles. Found
 * interfaces belong to widgets of the window, which is kept until the slot ends.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected part, matched by role and by the beginning of its name.
struct BroadcastPart {
    QAccessible::Role role;
    QString namePrefix; // the name begins with it (the rest carries counts and ages)
};

// The first shown widget with that role whose name begins with `prefix`.
QAccessibleInterface *shownWithPrefix(QWidget *window, QAccessible::Role role, const QString &prefix)
{
    // findChildren goes through all descendants but leaves out the window itself, so a match is
    // always a widget inside it.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // The null test stands before the role and name are read, since a widget may have no
        // interface. A hidden widget is passed over even if its name fits.
        if (w->isVisible() && iface && iface->role() == role && iface->text(QAccessible::Name).startsWith(prefix))
            return iface;
    }
    return nullptr;
}

} // namespace

// Registers the list for use as a column type; QVariant cannot carry it without this.
Q_DECLARE_METATYPE(QList<BroadcastPart>)

// The broadcast and pipeline shots as assistive technology reads them: broadcast cards with
// their status, request cards, post cards and their "View live post", prospects with "Overdue".
class BroadcastAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void broadcastShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<BroadcastPart>>("parts");
        const auto button = QAccessible::Button;
        const auto pane = QAccessible::Pane;
        // The first prefix runs on to "50 posts", while the other two stop after the status and
        // its comma, so whatever follows "IN PROGRESS, " may vary without failing the row.
        QTest::newRow("activity") << u"broadcasts-activity"_s
                                  << QList<BroadcastPart>{{button, u"Rally invite for Saturday, COMPLETED, 50 posts"_s},
                                                          {button, u"Spring menu launch, IN PROGRESS, "_s},
                                                          {button, u"Town hall reminder, FAILED, "_s}};
        QTest::newRow("requests") << u"broadcasts-requests"_s
                                  << QList<BroadcastPart>{
                                         {button, u"Instagram, PUBLISH • Spring menu launch, Pending"_s},
                                         {button, u"Twitter/X, RETWEET • Policy week, Pending"_s}};
        QTest::newRow("saga") << u"broadcast-saga"_s
                              << QList<BroadcastPart>{{button, u"View Conversation"_s}, {button, u"View live post"_s}};
        QTest::newRow("posts") << u"broadcast-saga-posts"_s << QList<BroadcastPart>{{button, u"View live post"_s}};
        // Prospects are expected as panes, so the focus and press checks below do not apply to
        // them, but they must still not be disabled.
        QTest::newRow("pipeline") << u"pipeline"_s
                                  << QList<BroadcastPart>{{pane, u"Ravi Kumar, Overdue, Negotiation"_s},
                                                          {pane, u"Aiko Tanaka, Discovery, Northwind Cafés · Follow "
                                                                 u"up Today"_s}};
        QTest::newRow("pipeline error") << u"pipeline-error"_s << QList<BroadcastPart>{{button, u"Try again"_s}};
    }
    void broadcastShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<BroadcastPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const BroadcastPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The search is repeated until a match appears or the wait runs out; found keeps the
            // last result for the checks after it.
            QTRY_VERIFY2((found = shownWithPrefix(window.get(), part.role, part.namePrefix)),
                         qPrintable(part.namePrefix));
            QVERIFY(!found->state().disabled);
            // Holding a button to focus and press as well makes sure that a keyboard or a screen
            // reader can operate it, beyond finding its name.
            if (part.role == QAccessible::Button) {
                QVERIFY2(found->state().focusable, qPrintable(part.namePrefix));
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }

    // Each post card names its number, platform, action and status.
    void postCardsAreNamed()
    {
        const std::unique_ptr<QWidget> window = showShot(u"broadcast-saga-posts"_s);
        QVERIFY(window);
        // The three roles are alternatives within one retried expression. The comma after the
        // number keeps "Post 10, ..." from matching in place of the first post.
        QTRY_VERIFY(shownWithPrefix(window.get(), QAccessible::Grouping, u"Post 1, "_s) ||
                    shownWithPrefix(window.get(), QAccessible::Pane, u"Post 1, "_s) ||
                    shownWithPrefix(window.get(), QAccessible::Client, u"Post 1, "_s));
    }
};

int runBroadcastAccessibilityTest(int argc, char *argv[])
{
    BroadcastAccessibilityTest test;
    // Returns 0 if all tests passed, so the caller can use it directly as a status.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_broadcast_accessibility.moc"
