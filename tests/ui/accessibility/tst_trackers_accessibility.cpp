/*
 * Checks tracker screens through Qt's accessibility interface. Each data row pairs a shot name
 * with the parts expected in it; the test opens that shot once, then looks the parts up one after
 * another by role and name. Lookups retry, since a screen may still be filling in when its window
 * comes back. The window has to stay alive while the found interfaces are read. The application
 * object must exist before the run function is called, as nothing here creates one.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct TrackerPart {
    QAccessible::Role role;
    QString name;
    QString description = {}; // a field's check message; empty: not read
};

} // namespace

// Lets the list be stored in a QVariant, which is how QTest carries a table column from the data
// function to QFETCH. The macro specialises a Qt template, so it has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<TrackerPart>)

// The trackers shots as assistive technology reads them: the title bar's add, each card by its
// name with its own "Remove", the empty state, and on the form each field by its label, the
// checks' messages and "Add Tracker".
class TrackersAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void trackerShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<TrackerPart>>("parts");
        const auto button = QAccessible::Button;
        const auto field = QAccessible::EditableText;
        const auto text = QAccessible::StaticText;
        const QString feed = u"Harbour Gazette — Food and drink"_s;
        QTest::newRow("news") << u"trackers-news-narrow"_s
                              << QList<TrackerPart>{{button, u"Add news"_s},
                                                    {button, u"Remove "_s + feed},
                                                    {text, feed},
                                                    {text, u"RSS"_s},
                                                    {text, u"EN"_s},
                                                    {text, u"https://news.example.com/0/1/rss.xml"_s}};
        QTest::newRow("social") << u"trackers-facebook-narrow"_s
                                << QList<TrackerPart>{{button, u"Add facebook"_s},
                                                      {button, u"Remove Valley Farmers Market"_s},
                                                      {button, u"Remove Market Street Traders"_s}};
        QTest::newRow("empty") << u"trackers-empty"_s
                               << QList<TrackerPart>{{text, u"No reddit tracked"_s},
                                                     {text, u"Start tracking reddit accounts to see them here"_s}};
        QTest::newRow("form") << u"tracker-form-youtube-narrow"_s
                              << QList<TrackerPart>{{field, u"Name"_s},
                                                    {field, u"YouTube Channel URL"_s},
                                                    {field, u"Description (Optional)"_s},
                                                    {text, u"Track youtube content"_s},
                                                    {button, u"Add Tracker"_s}};
        QTest::newRow("form errors") << u"tracker-form-errors"_s
                                     << QList<TrackerPart>{
                                            {field, u"Name"_s, u"Name is required"_s},
                                            {field, u"YouTube Channel URL"_s, u"Please enter a valid URL"_s}};
        QTest::newRow("narrow errors") << u"tracker-form-errors-narrow"_s
                                       << QList<TrackerPart>{{field, u"Name"_s, u"Name is required"_s},
                                                             {field, u"RSS Feed URL"_s, u"Please enter a valid URL"_s}};
    }
    void trackerShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<TrackerPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const TrackerPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // The lookup is assigned inside the condition so that each retry asks again, because
            // widgets may appear after showShot returns. On a timeout the message names the part
            // that was not found.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // An empty description skips this check; it does not assert that a field has no
            // message. The "form" row therefore says nothing about messages, while "form errors"
            // does.
            if (!part.description.isEmpty())
                QTRY_COMPARE(found->text(QAccessible::Description), part.description);
            if (part.role == QAccessible::Button) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // value(0) gives an empty string for an empty list, so a button without actions
                // fails the comparison instead of reading past the end.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

int runTrackersAccessibilityTest(int argc, char *argv[])
{
    TrackersAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trackers_accessibility.moc"
