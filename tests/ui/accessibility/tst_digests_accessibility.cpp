/*
 * Checks the digest history, the audio player and the brief as a screen reader would meet them.
 * Names that hold a day and a time are matched by pattern, fixed texts by name, and the brief by
 * searching the text its widgets expose. Each test opens its own shot and waits for one part
 * before reading the others, so that first wait must not be moved or dropped.
 */
#include "accessibility_fixture.h"

#include <QRegularExpression>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// The first shown widget under `window` with that role whose name matches `pattern`.
QAccessibleInterface *firstMatching(QWidget *window, QAccessible::Role role, const QRegularExpression &pattern)
{
    // Looks at widgets only: an accessible child that has no widget of its own is not found here.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // The checks run from left to right, so role() and text() are reached only with an
        // interface at hand. hasMatch() accepts a match anywhere in the name, so a pattern that
        // must cover the whole name needs ^ and $.
        if (w->isVisible() && iface && iface->role() == role &&
            pattern.match(iface->text(QAccessible::Name)).hasMatch())
            return iface;
    }
    return nullptr;
}

// Whether a shown text of the brief (a markdown section) holds `words`.
bool briefReads(QWidget *window, const QString &words)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A widget can have an interface and still expose no text, in which case textInterface()
        // is null.
        if (!w->isVisible() || !iface || !iface->textInterface())
            continue;
        QAccessibleTextInterface *text = iface->textInterface();
        // Takes the widget's whole text and looks for the words with case respected. Words split
        // between two widgets are not found.
        if (text->text(0, text->characterCount()).contains(words))
            return true;
    }
    return false;
}

} // namespace

// The digest shots as assistive technology reads them: each card of the history by its
// brief's name, day and time; the player's button by what it does, with the position as its
// description; the position bar; the brief's headings.
class DigestsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void historyCardsByNameAndDay()
    {
        const std::unique_ptr<QWidget> window = showShot(u"digests-history"_s);
        QVERIFY(window);
        // Matches a name such as "Evening Brief, Yesterday, 6:30 PM" or "Daily Brief, Jan 5, 7:05
        // AM", but not a time without AM or PM. The two literals are joined before _s applies, so
        // the suffix on the last one is enough.
        const QRegularExpression card(
            u"^(Early Morning|Late Morning|Afternoon|Evening|Daily) Brief, (Today|Yesterday|[A-Z][a-z]{2} \\d{1,2}), "
            u"\\d{1,2}:\\d\\d (AM|PM)$"_s);
        QAccessibleInterface *found = nullptr;
        QTRY_VERIFY((found = firstMatching(window.get(), QAccessible::Button, card)));
        QVERIFY(found->state().focusable);
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // Only the presence of a description is required; its wording is left open.
        QVERIFY(!found->text(QAccessible::Description).isEmpty());
        QVERIFY(firstShown(window.get(), QAccessible::StaticText, u"Yesterday"_s));
    }

    void playerAndBrief_data()
    {
        // "button" is the player's name in that state and changes with what a press would do.
        // "position" is expected twice, as the button's description and as a text on the page.
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("title");
        QTest::newRow("no audio yet") << u"digest-brief-no-audio"_s << u"Play digest"_s << u"0:00 / 0:00"_s
                                      << u"Tap to generate audio"_s;
        // Audio that hasn't been started also reads "0:00 / 0:00", so only the title tells this
        // row from the one before.
        QTest::newRow("with audio") << u"digest-brief-audio"_s << u"Play digest"_s << u"0:00 / 0:00"_s
                                    << u"Listen to your brief"_s;
        // While the audio is being prepared there is no time to show, and the position column
        // holds the waiting message instead.
        QTest::newRow("being made") << u"digest-generating"_s << u"Preparing digest audio"_s
                                    << u"This may take a few seconds"_s << u"Preparing audio..."_s;
        QTest::newRow("playing") << u"digest-playing"_s << u"Pause digest"_s << u"1:15 / 3:00"_s
                                 << u"Listen to your brief"_s;
    }
    void playerAndBrief()
    {
        QFETCH(QString, shot);
        QFETCH(QString, button);
        QFETCH(QString, position);
        QFETCH(QString, title);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        QAccessibleInterface *play = nullptr;
        QTRY_VERIFY((play = firstShown(window.get(), QAccessible::Button, button)));
        QVERIFY(play->state().focusable);
        QCOMPARE(play->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // Read straight after the button was found, with no retry, so the "playing" shot must hold
        // its position at "1:15 / 3:00" by then.
        QCOMPARE(play->text(QAccessible::Description), position);
        QVERIFY(firstShown(window.get(), QAccessible::StaticText, title));
        QVERIFY(firstShown(window.get(), QAccessible::StaticText, position));
        QVERIFY(firstShown(window.get(), QAccessible::Slider, u"Position"_s));
        // Runs for all four rows: the brief must be readable whatever state the audio is in.
        QVERIFY(briefReads(window.get(), u"Worth a look"_s));
    }

    // Paged to its end: the oldest days' headings and cards, the audio ones among them.
    void theWholeHistory()
    {
        const std::unique_ptr<QWidget> window = showShot(u"digests-history-oldest"_s);
        QVERIFY(window);
        // Unlike the pattern for the recent history, this one refuses "Today" and "Yesterday", so
        // the wait ends only when a card with a date is shown.
        const QRegularExpression card(u"^(Early Morning|Late Morning|Afternoon|Evening|Daily) Brief, "
                                      u"[A-Z][a-z]{2} \\d{1,2}, \\d{1,2}:\\d\\d (AM|PM)$"_s);
        QAccessibleInterface *found = nullptr;
        QTRY_VERIFY((found = firstMatching(window.get(), QAccessible::Button, card)));
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // The anchors keep this to a bare day such as "Jan 5"; a longer text that merely contains
        // a date doesn't count as a heading.
        QVERIFY(
            firstMatching(window.get(), QAccessible::StaticText, QRegularExpression(u"^[A-Z][a-z]{2} \\d{1,2}$"_s)));
    }

    void failedFirstPage()
    {
        const std::unique_ptr<QWidget> window = showShot(u"digests-history-failed"_s);
        QVERIFY(window);
        // A failed first page is expected to read like an empty history, with these two texts and
        // no separate error wording required.
        QTRY_VERIFY(firstShown(window.get(), QAccessible::StaticText, u"No digests yet"_s));
        QVERIFY(firstShown(window.get(), QAccessible::StaticText, u"Your daily briefs will appear here"_s));
    }

    void noBrief()
    {
        const std::unique_ptr<QWidget> window = showShot(u"digest-empty"_s);
        QVERIFY(window);
        QTRY_VERIFY(firstShown(window.get(), QAccessible::StaticText, u"No digest available"_s));
        QVERIFY(firstShown(window.get(), QAccessible::StaticText, u"Check back later for your daily brief"_s));
    }
};

int runDigestsAccessibilityTest(int argc, char *argv[])
{
    DigestsAccessibilityTest test;
    // Zero means that all slots and rows passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_digests_accessibility.moc"
