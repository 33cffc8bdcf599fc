/*
 * Checks that the mentions shots can be read in full: counts, platform chips, rows, and the
 * messages for empty, failed and pending states. Each row of test data holds a shot and a list of
 * parts, and the single test opens the shot and waits for the parts one after another. The role
 * chosen for a part also decides how strictly it is tested: buttons must take focus and offer
 * press, while text and panes only have to be shown under their name.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// A name of its own: test data types are known by name.
struct MentionsWalkPart {
    // Always a concrete role: there is no wildcard for a name without a role here, so a part that
    // changes its role fails.
    QAccessible::Role role;
    QString name;
};

} // namespace

// Needed for the list to be a column type. It stays at global scope and after the struct, whose
// full definition it uses.
Q_DECLARE_METATYPE(QList<MentionsWalkPart>)

// The mentions shots as assistive technology reads them: the counter pills with their counts,
// the platform chips, every mention row by its author or title and its sentiment, the states'
// words and the dossier's "Download PDF".
class MentionsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void mentionsShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<MentionsWalkPart>>("parts");
        const auto button = QAccessible::Button;
        const auto text = QAccessible::StaticText;
        const auto pane = QAccessible::Pane;
        // The total and its caption are two separate texts, "40" and "mentions", while a counter
        // pill joins label and count in one name, such as "Casual, 18". A mention row's name ends
        // with its sentiment.
        QTest::newRow("today's mentions")
            << u"mentions-current"_s
            << QList<MentionsWalkPart>{{text, u"40"_s},
                                       {text, u"mentions"_s},
                                       {text, u"Casual, 18"_s},
                                       {text, u"Development, 4"_s},
                                       {text, u"Urgent, 2"_s},
                                       {text, u"news · 14"_s},
                                       {text, u"instagram · 6"_s},
                                       {text, u"What I am seeing"_s},
                                       {button, u"Bengaluru's best brunch spots this season, positive"_s},
                                       {button, u"@foodwalker, negative"_s}};
        // The total of 38 and the 6 in "All mentions (6)" are expected side by side, so the
        // heading's number is not the total. The last entry is a pane and not a button: not every
        // mention row can be pressed.
        QTest::newRow("a stored dossier") << u"mentions-report"_s
                                          << QList<MentionsWalkPart>{{text, u"38"_s},
                                                                     {text, u"Urgent, 1"_s},
                                                                     {text, u"x · 12"_s},
                                                                     {text, u"All mentions (6)"_s},
                                                                     {button, u"@foodwalker, negative"_s},
                                                                     {button, u"City Food Weekly, positive"_s},
                                                                     {pane, u"@ward_watch, negative"_s}};
        QTest::newRow("the narrow dossier's bar")
            << u"mentions-report-narrow"_s
            << QList<MentionsWalkPart>{{button, u"Download PDF"_s}, {button, u"Refresh"_s}};
        QTest::newRow("nothing today") << u"mentions-current-empty"_s
                                       << QList<MentionsWalkPart>{{text, u"Nothing here yet"_s},
                                                                  {text, u"No mentions so far today."_s}};
        QTest::newRow("today failed") << u"mentions-current-error"_s
                                      << QList<MentionsWalkPart>{{text, u"I couldn't load your mentions."_s},
                                                                 {button, u"Try again"_s}};
        QTest::newRow("a quiet dossier") << u"mentions-report-empty"_s
                                         << QList<MentionsWalkPart>{{text, u"No mentions in this dossier."_s}};
        QTest::newRow("a missing dossier")
            << u"mentions-report-error"_s << QList<MentionsWalkPart>{{text, u"Could not load dossier"_s}};
        QTest::newRow("a dossier being compiled")
            << u"mentions-report-pending"_s << QList<MentionsWalkPart>{{text, u"Dossier PROCESSING"_s}};
        QTest::newRow("rich rows") << u"mentions-body-rich"_s
                                   << QList<MentionsWalkPart>{{button, u"Dev Menon, negative"_s},
                                                              {button, u"Founders Hour, neutral"_s},
                                                              {text, u"Urgent, 1"_s}};
        // Three ways to name a row: by a handle, by a title, and by the words "Untitled mention".
        // The last is a pane, so no press is asked of it.
        QTest::newRow("simple rows") << u"mentions-body-simple"_s
                                     << QList<MentionsWalkPart>{{button, u"@quickbite, negative"_s},
                                                                {button, u"Asked about the festival stall, neutral"_s},
                                                                {pane, u"Untitled mention, mixed"_s}};
    }
    void mentionsShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<MentionsWalkPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const MentionsWalkPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            // Polled anew for each part. The first one that doesn't appear in time ends the row
            // and is named in the message, so later parts of that row stay untested.
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Without focus a keyboard user couldn't reach the row, so it is tested along with the
            // action.
            if (part.role == QAccessible::Button) {
                QVERIFY2(found->state().focusable, qPrintable(part.name));
                // Press must be the first action listed. With an empty list value(0) is an empty
                // string, which fails the comparison without reading past the end.
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            }
        }
    }
};

// Runs the test for every row and returns how many failed.
int runMentionsAccessibilityTest(int argc, char *argv[])
{
    MentionsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mentions_accessibility.moc"
