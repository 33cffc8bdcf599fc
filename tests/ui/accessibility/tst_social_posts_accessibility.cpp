/*
 * Checks one accessible part per data row: the test slot shows the row's shot, waits for a part
 * with the given role and name, and for buttons also checks the first action. Rows that share a
 * shot each build a new window, so they do not depend on each other. The role travels through the
 * table as an int and is turned back into the enum for the lookup.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The post and comment shots as assistive technology reads them: each comment by its author
// and text, its three actions and the reply field, each picture by its position, the video's
// play control and the carousel's close.
class SocialPostsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void postShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = int(QAccessible::Button);
        // Used by four rows, the comment and its three actions, each of which shows the shot
        // afresh.
        const QString idle = u"social-comment-idle"_s;
        // The comment's name joins author and text with a colon, so both are read out as a single
        // item.
        QTest::newRow("comment") << idle << int(QAccessible::ListItem)
                                 << u"Aiko Tanaka: Saving one for me please! Is the plum jam back this week?"_s;
        QTest::newRow("reply") << idle << button << u"Reply"_s;
        QTest::newRow("hide") << idle << button << u"Hide"_s;
        QTest::newRow("delete") << idle << button << u"Delete"_s;
        QTest::newRow("unhide") << u"social-comment-hidden"_s << button << u"Unhide"_s;
        QTest::newRow("reply field") << u"social-comment-replying"_s << int(QAccessible::EditableText)
                                     << u"Write a reply..."_s;
        QTest::newRow("send") << u"social-comment-replying"_s << button << u"Send reply"_s;
        QTest::newRow("single picture") << u"social-post-image"_s << button << u"Picture 1 of 1"_s;
        // The name gives position and total: the fourth of five pictures.
        QTest::newRow("grid picture") << u"social-post-grid"_s << button << u"Picture 4 of 5"_s;
        QTest::newRow("video") << u"social-post-video"_s << button << u"Play video"_s;
        QTest::newRow("insights") << u"social-post-text"_s << button << u"View insights"_s;
        QTest::newRow("a count") << u"social-post-text"_s << int(QAccessible::StaticText) << u"Likes: 1.8K"_s;
        QTest::newRow("carousel close") << u"social-post-carousel"_s << button << u"Close"_s;
        QTest::newRow("carousel counter") << u"social-post-carousel"_s << int(QAccessible::StaticText) << u"4 / 5"_s;
    }
    void postShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *iface = nullptr;
        // Waits up to 6000 milliseconds, longer than the five seconds Qt Test allows by default.
        QTRY_VERIFY2_WITH_TIMEOUT((iface = firstShown(window.get(), QAccessible::Role(role), name)), qPrintable(name),
                                  6000);
        // Items, fields and texts are done once they are found; the action is asked of buttons
        // only.
        if (role == int(QAccessible::Button)) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            // Must come before the next check: first() may not be called on an empty list, and the
            // interface may be null for a part without actions.
            QVERIFY(actions && !actions->actionNames().isEmpty());
            QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        }
    }
};

int runSocialPostsAccessibilityTest(int argc, char *argv[])
{
    SocialPostsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_social_posts_accessibility.moc"
