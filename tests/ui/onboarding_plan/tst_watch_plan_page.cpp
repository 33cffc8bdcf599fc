// The watch plan page against the fake backend: polling while warming, the time zone, the rows
// and their edits, and the commit.
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_watch_plan_page.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "plan_steps_fixture.h"
#include "recording_ui_host.h"
#include "services/http/data_cache.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <QCoro/QCoroTask>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::plan_steps;
using namespace Qt::StringLiterals;

namespace {

using Window = PageWindow<OnboardingWatchPlanPage>;

// The cadences are in minutes: 360 is six hours, 1440 a day and 10080 a week. Tests use 45 as a
// value that none of these options matches.
QJsonArray standard()
{
    return {QJsonObject{{u"label"_s, u"Few times a day"_s}, {u"value"_s, 360}},
            QJsonObject{{u"label"_s, u"Daily"_s}, {u"value"_s, 1440}},
            QJsonObject{{u"label"_s, u"Weekly"_s}, {u"value"_s, 10080}}};
}

// Builds one suggested row. By default it is checked daily with the standard options; a YouTube
// row passes 0 and an empty list, as it has no cadence to choose.
QJsonObject row(const QString &id, const QString &label, const QString &identifier, int cadence = 1440,
                const QJsonArray &options = standard(), const QStringList &goals = {})
{
    return {{u"candidateId"_s, id},
            {u"label"_s, label},
            {u"identifier"_s, identifier},
            {u"rationale"_s, u"Why "_s + id},
            {u"defaultCadenceMinutes"_s, cadence},
            {u"cadenceOptions"_s, options},
            {u"forGoalIds"_s, QJsonArray::fromStringList(goals)}};
}

// The key repeats the kind, and the title is derived from it, as in "Title news". That makes it
// easy to tell from a title the page gives a section itself, such as "YouTube channels".
QJsonObject section(const QString &kind, const QJsonArray &rows)
{
    return {{u"key"_s, kind}, {u"title"_s, u"Title "_s + kind}, {u"kind"_s, kind}, {u"rows"_s, rows}};
}

// Builds a finished plan in its "data" envelope. Zone and region are JSON values and not strings,
// so a test can leave one out with Undefined or send the wrong type, such as the number 5.
QJsonObject ready(const QJsonArray &sections, const QJsonValue &zone = u"Europe/London"_s,
                  const QJsonValue &region = u"UK (GMT/BST)"_s, const QJsonArray &failures = {},
                  const QJsonArray &automatic = {})
{
    QJsonObject plan{
        {u"status"_s, u"ready"_s}, {u"sections"_s, sections}, {u"failures"_s, failures}, {u"automatic"_s, automatic}};
    // Only Undefined leaves the key out; a null would be sent as null.
    if (!zone.isUndefined())
        plan.insert(u"timezone"_s, zone);
    if (!region.isUndefined())
        plan.insert(u"timezoneRegionLabel"_s, region);
    return {{u"data"_s, plan}};
}

// One news section of `count` rows, "Source 0" …
QJsonObject manyRows(int count)
{
    QJsonArray rows;
    // Ids, labels and addresses count from 0, so with 80 rows the last is "c79", "Source 79". All
    // are news rows on the daily default.
    for (int i = 0; i < count; ++i)
        rows.append(row(u"c%1"_s.arg(i), u"Source %1"_s.arg(i), u"https://s%1.example/feed"_s.arg(i)));
    return ready({section(u"news"_s, rows)});
}

// A key press delivered to the widget with keyboard focus, and what it sets off.
void pressKey(Qt::Key key)
{
    // Sends the key to whichever widget has focus, not to a named one, so the tab test follows the
    // real focus order.
    pressFocusedKey(key);
    drainEvents();
}

// A plan still being gathered has just its status, with no sections and no zone.
QJsonObject warming() { return {{u"data"_s, QJsonObject{{u"status"_s, u"warming"_s}}}}; }

// Three news rows, the second on a cadence none of its options has.
QJsonObject threeRows()
{
    // The third row has no label, so its identifier has to stand in wherever a name is needed.
    return ready({section(u"news"_s, {row(u"c1"_s, u"Ceramics Review"_s, u"https://a.example/feed"_s),
                                      row(u"c2"_s, u"Cafe Trade"_s, u"https://b.example/rss"_s, 45),
                                      row(u"c3"_s, QString(), u"https://c.example/feed"_s, 360)})});
}

} // namespace

// Each test sets its routes, opens a window and then drives it by clicks, keys and the window's
// clock. Polling and the step after a commit run on that clock, while replies from the fake
// backend arrive in real time, so tests advance the one and wait for the other.
class WatchPlanPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records places visited and toasts shown; init() clears it between tests.
    RecordingUiHost m_ui;

    // Plan reads since init(), counting the opening one. The polling tests rest on this number.
    int reads() const { return m_backend.requestsTo(u"GET"_s, u"/onboarding/watch-plan"_s).size(); }
    // The bodies of the commits sent in this test, so a retried commit can be compared with the
    // first.
    QList<QJsonObject> commits() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/onboarding/watch-plan/commit"_s))
            out << r.jsonObject();
        return out;
    }
    // The id of the route serve() made, with 0 for none.
    int m_planRoute = 0;
    // The plan read from now on, in place of the one served before.
    void serve(const QJsonObject &plan)
    {
        // Takes the previous plan down first, so a test can change what the next read finds while
        // the page is open.
        if (m_planRoute)
            m_backend.removeRoute(m_planRoute);
        m_planRoute = m_backend.on(u"GET"_s, u"/onboarding/watch-plan"_s, FakeResponse::json(plan));
    }
    // Answers the reads in turn; the last answer repeats.
    void serveInTurn(const QList<FakeResponse> &answers)
    {
        // The handler counts its calls in a shared int, as a lambda that is not mutable cannot
        // change its own copy. With four answers the reads get 0, 1, 2, 3, 3 and so on, so the
        // list must hold at least one. The route is not kept in m_planRoute, so serve() would not
        // replace it.
        auto n = std::make_shared<int>(0);
        m_backend.on(u"GET"_s, u"/onboarding/watch-plan"_s,
                     [answers, n](const FakeRequest &) { return answers.at(qMin((*n)++, int(answers.size()) - 1)); });
    }
    // Opens the page and waits for the first read to end. A warming plan and a load error count as
    // ended too, so the polling tests get their window before there are any rows.
    std::unique_ptr<Window> open(const QString &path = u"/onboarding/watch-plan"_s)
    {
        auto w = std::make_unique<Window>(path);
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    static QAbstractButton *commitButton(const Window &w)
    {
        // Found by object name, because the button's text changes with the number of ticks.
        return shownNamed<QAbstractButton>(w.page, u"watchCommitButton"_s);
    }
    // Returns only the ticks that exist, in page order across sections. In a long plan that is
    // fewer than the plan has rows.
    static QList<QCheckBox *> ticks(const Window &w) { return allShownNamed<QCheckBox>(w.page, u"watchTick"_s); }
    static QLineEdit *field(const Window &w, const QString &name) { return shownNamed<QLineEdit>(w.page, name); }
    // Types into a field and presses Return, as a user would. A failed check in here leaves only
    // this helper, and the calling test goes on with its next line.
    static void submit(QLineEdit *line, const QString &text)
    {
        QVERIFY(line);
        line->setFocus();
        // Selecting first makes the typing replace what is there, such as the blanks left by an
        // earlier try.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        drainEvents();
    }
    // The Back button is found by its accessible name, and null means the page shows none.
    static QAbstractButton *back(const Window &w)
    {
        for (QAbstractButton *b : w.page->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && b->accessibleName() == u"Back"_s)
                return b;
        }
        return nullptr;
    }
    // Opens the menu behind a chip and picks the entry with this label. The entry is searched for
    // in the whole window and retried, since it exists only once the menu is open.
    void choose(Window &w, QWidget *anchor, const QString &label)
    {
        press(qobject_cast<QAbstractButton *>(anchor));
        ElegantPopupMenuRow *item = nullptr;
        QTRY_VERIFY((item = childWithText<ElegantPopupMenuRow>(&w.window, label)));
        QTest::mouseClick(item, Qt::LeftButton);
        drainEvents();
    }
    // Picks a zone in the open picker by its id.
    bool pickZone(Window &w, const QString &zone)
    {
        // Rows that are not visible are skipped. The wait's own result is dropped because a null
        // target says the same, and the caller then gets false.
        ElegantPickerRow *target = nullptr;
        (void)QTest::qWaitFor([&] {
            for (ElegantPickerRow *r : w.window.findChildren<ElegantPickerRow *>()) {
                if (r->isVisible() && r->value().toString() == zone)
                    target = r;
            }
            return target != nullptr;
        });
        if (!target)
            return false;
        QTest::mouseClick(target, Qt::LeftButton);
        drainEvents();
        return true;
    }

private Q_SLOTS:
    // Once for the whole class. If signing in fails here, Qt Test runs none of the tests.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // m_ui is a member of this object, so the global pointer to it has to go before the object
    // does.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test function and each data row, so counts such as reads() start from zero.
    void init()
    {
        m_backend.clearRoutes();
        // clearRoutes() has just dropped the route, so its id must be forgotten as well.
        m_planRoute = 0;
        m_backend.clearRequests();
        m_ui.clear();
        m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 6}, {u"total"_s, 9}}}}));
        // The page reads the goals along with the plan, so the answer is set up for all the tests.
        m_backend.on(u"GET"_s, u"/goals"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"g1"_s}, {u"name"_s, u"Sell plates"_s}}}}}));
    }

    // ---- warming and polling ----

    void readyOnTheThirdPollThenSilence()
    {
        // Four answers for the opening read and three polls. Only the last is ready, so the page
        // has to keep asking through two more warming replies.
        serveInTurn({FakeResponse::json(warming()), FakeResponse::json(warming()), FakeResponse::json(warming()),
                     FakeResponse::json(threeRows())});
        auto w = open();
        QVERIFY(w);
        QVERIFY(w->page->isWarming());
        QVERIFY(shownNamed(w->page, u"warmingView"_s));
        QVERIFY(shownLabel(w->page, u"Still gathering suggestions from my research. This takes a minute."_s));
        QCOMPARE(reads(), 1);
        // One millisecond short of the 4000 ms interval nothing may go out. The first pass of the
        // loop adds the missing 1, which pins the interval from both sides.
        w->clock.advance(3999);
        drainEvents();
        QCOMPARE(reads(), 1);
        for (int poll = 1; poll <= 3; ++poll) {
            w->clock.advance(poll == 1 ? 1 : 4000);
            QTRY_COMPARE(reads(), 1 + poll);
            // The read has to be over before the clock moves on, because a tick that falls during
            // a read sends nothing.
            QTRY_VERIFY(!w->page->isReading());
        }
        QTRY_VERIFY(!w->page->isWarming());
        QCOMPARE(ticks(*w).size(), 3);
        QVERIFY(!w->page->isPolling());
        // Five more intervals with no read: a ready plan ends the polling for good.
        w->clock.advance(20000);
        drainEvents();
        QCOMPARE(reads(), 4);
    }

    void aFailedPollShowsTheErrorAndTheNextOneRecovers()
    {
        // Opening gives warming, the first poll fails, the second is warming again and the third
        // is ready.
        serveInTurn({FakeResponse::json(warming()), FakeResponse::json(500, QJsonObject()),
                     FakeResponse::json(warming()), FakeResponse::json(threeRows())});
        auto w = open();
        QVERIFY(w);
        w->clock.advance(4000);
        QTRY_VERIFY(shownNamed(w->page, u"loadErrorCard"_s));
        QVERIFY(shownLabel(w->page, u"I had trouble loading your watch suggestions."_s));
        // Nobody presses retry here. The timer keeps running under the error card, and the next
        // good reply replaces it.
        w->clock.advance(4000);
        QTRY_VERIFY(shownNamed(w->page, u"warmingView"_s));
        w->clock.advance(4000);
        QTRY_COMPARE(ticks(*w).size(), 3);
        QCOMPARE(reads(), 4);
    }

    // A slow read still out holds the next tick back: one read at a time.
    void oneReadInFlight()
    {
        FakeResponse slow = FakeResponse::json(warming());
        // This delay passes in real time and not on the window's clock, so the clock can move
        // through several intervals while the read is still out.
        slow.delayMs = 300;
        serveInTurn({FakeResponse::json(warming()), slow, FakeResponse::json(threeRows())});
        auto w = open();
        QVERIFY(w);
        w->clock.advance(4000);
        QTRY_COMPARE(reads(), 2);
        // Two ticks fall while the slow read is out, and neither may start another.
        w->clock.advance(4000);
        w->clock.advance(4000);
        drainEvents();
        QCOMPARE(reads(), 2);
        // 400 ms of real time outlast the 300 ms delay, so the slow read is finished before the
        // next tick.
        QTest::qWait(400);
        w->clock.advance(4000);
        QTRY_COMPARE(ticks(*w).size(), 3);
        // Three reads in all: the two ticks held back are dropped and not made up for later.
        QCOMPARE(reads(), 3);
    }

    // A plan of the wrong shape is a load error; "Try again" reads it whole again.
    void aWronglyTypedPlanShowsTheLoadError()
    {
        // The 5 stands where the zone's id should be a string. One wrong type fails the whole
        // plan, although its row is fine.
        serveInTurn({FakeResponse::json(ready({section(u"news"_s, {row(u"c1"_s, u"A"_s, u"a"_s)})}, 5)),
                     FakeResponse::json(threeRows())});
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"loadErrorCard"_s));
        QVERIFY(shownLabel(w->page, u"Check your connection and try again."_s));
        press(shownNamed<QAbstractButton>(w->page, u"retryButton"_s));
        QTRY_COMPARE(ticks(*w).size(), 3);
        // Two reads of the goals show that "Try again" repeats the whole load and not just the
        // plan.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/goals"_s).size(), 2);
    }

    // ---- what the ready plan shows ----

    void theStripAndTheFailuresNote_data()
    {
        QTest::addColumn<QJsonValue>("region");
        QTest::addColumn<QString>("strip");
        // Undefined makes ready() leave the region label out, and the strip falls back to the
        // zone's id.
        QTest::newRow("no region label: the id")
            << QJsonValue(QJsonValue::Undefined) << u"Times shown in Asia/Kolkata time"_s;
        QTest::newRow("the region label first") << QJsonValue(u"India (IST)"_s) << u"Times shown in India (IST) time"_s;
    }
    void theStripAndTheFailuresNote()
    {
        QFETCH(QJsonValue, region);
        QFETCH(QString, strip);
        // The kinds come back as words for the user, "twitter" as "social account" and "calendar"
        // as "event date", joined by a comma inside one sentence.
        const QJsonArray failures{QJsonObject{{u"kind"_s, u"twitter"_s}}, QJsonObject{{u"kind"_s, u"calendar"_s}}};
        serve(ready({section(u"news"_s, {row(u"c1"_s, u"A"_s, u"a"_s)})}, u"Asia/Kolkata"_s, region, failures,
                    {QJsonObject{{u"label"_s, u"Your inbox"_s}}}));
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownLabel(w->page, strip));
        auto *note = shownNamed<ElegantAdvisoryCard>(w->page, u"failuresNote"_s);
        QVERIFY(note);
        QCOMPARE(note->tone(), ElegantTone::warning);
        QVERIFY(labelTexts(note).contains(u"I could not gather social account, event date suggestions this time. You "
                                          u"can add them manually below."_s));
        QVERIFY(shownLabel(shownNamed(w->page, u"automaticCard"_s), u"Your inbox"_s));
    }

    void emptySectionsAreLeftOut()
    {
        // The news section has no rows and disappears together with its add field, so the keyword
        // section becomes index 0.
        serve(ready({section(u"news"_s, {}), section(u"keyword"_s, {row(u"k1"_s, u"plates"_s, u"plates"_s)})}));
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->page->sections().size(), 1);
        QVERIFY(!field(*w, u"addField_news"_s));
        QVERIFY(field(*w, u"addField_keyword"_s));
        QCOMPARE(field(*w, u"addField_keyword"_s)->placeholderText(), u"+ add a keyword"_s);
    }

    // ---- ticks and the commit button ----

    void theButtonCountsTicks()
    {
        serve(threeRows());
        auto w = open();
        QVERIFY(w);
        // The button carries the number of ticked rows, and rows start ticked.
        QCOMPARE(commitButton(*w)->text(), u"Watch these for me (3)"_s);
        QTest::mouseClick(ticks(*w).at(0), Qt::LeftButton);
        drainEvents();
        QCOMPARE(commitButton(*w)->text(), u"Watch these for me (2)"_s);
        // A tap on the row itself flips it too.
        QWidget *rowView = w->page->rowEditor(0, 1)->content();
        // The click lands in the middle of the row near its top edge, away from the tick itself,
        // and must still count as a toggle.
        QTest::mouseClick(rowView, Qt::LeftButton, {}, QPoint(rowView->width() / 2, 4));
        drainEvents();
        QTest::mouseClick(ticks(*w).at(2), Qt::LeftButton);
        drainEvents();
        // At zero the number goes from the text and the button is disabled, since there is nothing
        // to watch.
        QCOMPARE(commitButton(*w)->text(), u"Watch these for me"_s);
        QVERIFY(!commitButton(*w)->isEnabled());
        for (QCheckBox *tick : ticks(*w))
            QVERIFY(!tick->isChecked());
        // Clicks the disabled button all the same, to prove that no empty commit can go out.
        QTest::mouseClick(commitButton(*w), Qt::LeftButton);
        drainEvents();
        QVERIFY(commits().isEmpty());
    }

    void commitEnds_data()
    {
        // The path is part of the data because it decides what follows a commit: the walker step
        // moves on and the bench copy stays, though both show the same line.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("200, walker step")
            << u"/onboarding/watch-plan"_s << 200 << u"Locked in. I will start watching these when you finish setup."_s
            << QStringList{u"/onboarding/walker"_s};
        QTest::newRow("409 is done") << u"/onboarding/watch-plan"_s << 409
                                     << u"Already locked in from an earlier pass."_s
                                     << QStringList{u"/onboarding/walker"_s};
        QTest::newRow("bench copy stays")
            << u"/_dev/watch-plan"_s << 200 << u"Locked in. I will start watching these when you finish setup."_s
            << QStringList{};
    }
    void commitEnds()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(QStringList, locations);
        serve(threeRows());
        // The same body goes out with each status, so the different line for 409 can only come
        // from the status.
        m_backend.on(u"POST"_s, u"/onboarding/watch-plan/commit"_s,
                     FakeResponse::json(status, QJsonObject{{u"data"_s, QJsonObject{{u"committedAt"_s, u"t"_s}}}}));
        auto w = open(path);
        QVERIFY(w);
        // Back belongs to the walker step only, so its presence has to match the path.
        QCOMPARE(bool(back(*w)), path.startsWith(u"/onboarding/"_s));
        press(commitButton(*w));
        QTRY_VERIFY(shownNamed(w->page, u"confirmationCard"_s));
        QVERIFY(shownLabel(w->page, line));
        // 599 ms and then 1 more put the move at exactly 600 ms after the confirmation, which
        // leaves time to read it.
        w->clock.advance(599);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
        w->clock.advance(1);
        drainEvents();
        QTRY_COMPARE(m_ui.locations, locations);
        // One press sends one commit, and the 409 is not tried again.
        QCOMPARE(commits().size(), 1);
    }

    // What goes out: kept rows in order, added rows without an id, labels and cadences only
    // where they belong; a failed commit keeps every tick and edit.
    void theCommitCarriesTheRowsAsLeft()
    {
        // Covers three cases in one commit: a labelled news row, one with no label and an odd
        // cadence, and a YouTube row with no cadence at all.
        serve(ready({section(u"news"_s, {row(u"c1"_s, u"Ceramics Review"_s, u"https://a.example/feed"_s),
                                         row(u"c2"_s, QString(), u"https://b.example/rss"_s, 45)}),
                     section(u"youtube"_s, {row(u"y1"_s, u"Wheel"_s, u"https://y.example/@w"_s, 0, {})})}));
        // The id is kept so that this refusal can be removed before the second try.
        const int refused = m_backend.on(u"POST"_s, u"/onboarding/watch-plan/commit"_s,
                                         FakeResponse::json(400, QJsonObject{{u"message"_s, u"Pick one"_s}}));
        auto w = open();
        QVERIFY(w);
        // The row without a label shows its identifier; 45 minutes has no option of its own.
        QCOMPARE(allShownNamed<QLabel>(w->page, u"watchTitle"_s).at(1)->text(), u"https://b.example/rss"_s);
        QWidget *chip = w->page->rowEditor(0, 1)->content()->findChild<QWidget *>(u"cadenceChip"_s);
        // With no matching option the chip builds its text from the minutes, giving "45m". Picking
        // "Daily" turns it into that option's label.
        QCOMPARE(qobject_cast<QAbstractButton *>(chip)->text(), u"45m"_s);
        choose(*w, chip, u"Daily"_s);
        QCOMPARE(w->page->sections().at(0).rows.at(1).cadenceMinutes, 1440);
        // The chip is looked up again, because the choice may have replaced the row's widgets.
        chip = w->page->rowEditor(0, 1)->content()->findChild<QWidget *>(u"cadenceChip"_s);
        QCOMPARE(qobject_cast<QAbstractButton *>(chip)->text(), u"Daily"_s);
        QVERIFY(shownNamed(w->page->rowEditor(1, 0)->content(), u"asItHappens"_s));
        // Typed as it is, shown as plain text.
        submit(field(*w, u"addField_news"_s), u"<b>my.example</b>/feed "_s);
        QCOMPARE(w->page->sections().at(0).rows.size(), 3);
        // With any other text format the label could read the "<b>" as markup and hide what was
        // typed.
        QCOMPARE(allShownNamed<QLabel>(w->page, u"watchTitle"_s).at(2)->textFormat(), Qt::PlainText);
        QTest::mouseClick(ticks(*w).at(0), Qt::LeftButton);
        drainEvents();
        press(commitButton(*w));
        QTRY_VERIFY(shownNamed(w->page, u"commitError"_s));
        QVERIFY(commitButton(*w)->isEnabled());
        // Three news rows, counting the added one, and one YouTube row. The refused commit must
        // not have reset any of them.
        QCOMPARE(ticks(*w).size(), 4);
        QVERIFY(!ticks(*w).at(0)->isChecked());
        QCOMPARE(w->page->sections().at(0).rows.at(1).cadenceMinutes, 1440);
        const QJsonArray rows = commits().first().value(u"rows"_s).toArray();
        // Four rows less the unticked c1, which is left out altogether and not sent as unselected.
        QCOMPARE(rows.size(), 3);
        // Whole objects are compared, so an extra key fails as well. c2 had no label, so none is
        // sent, although the page shows its identifier as a title. The cadence is the 1440 picked
        // above and not the 45 from the plan.
        QCOMPARE(rows.at(0).toObject(), (QJsonObject{{u"kind"_s, u"news"_s},
                                                     {u"identifier"_s, u"https://b.example/rss"_s},
                                                     {u"candidateId"_s, u"c2"_s},
                                                     {u"cadenceMinutes"_s, 1440}}));
        // An added row copies the first row's cadence.
        QCOMPARE(rows.at(1).toObject(), (QJsonObject{{u"kind"_s, u"news"_s},
                                                     {u"identifier"_s, u"<b>my.example</b>/feed"_s},
                                                     {u"label"_s, u"<b>my.example</b>/feed"_s},
                                                     {u"cadenceMinutes"_s, 1440}}));
        // This row's cadence is 0, meaning it is followed as it happens, so the key is left out
        // and no zero is sent.
        QCOMPARE(rows.at(2).toObject(), (QJsonObject{{u"kind"_s, u"youtube"_s},
                                                     {u"identifier"_s, u"https://y.example/@w"_s},
                                                     {u"candidateId"_s, u"y1"_s},
                                                     {u"label"_s, u"Wheel"_s}}));
        // Tried again: the last failure's note goes while the commit is out.
        m_backend.removeRoute(refused);
        // The delay holds the reply back for 300 ms, which gives the checks below time to see the
        // page while the commit is out.
        m_backend.on(
            u"POST"_s, u"/onboarding/watch-plan/commit"_s,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"committedAt"_s, u"t"_s}}}}).withDelay(300));
        press(commitButton(*w));
        drainEvents();
        QVERIFY(w->page->isCommitting());
        QVERIFY(!shownNamed(w->page, u"commitError"_s));
        QTRY_VERIFY(shownNamed(w->page, u"confirmationCard"_s));
        // The second try sends exactly what the first did, so nothing was lost or added in
        // between.
        QCOMPARE(commits().at(1).value(u"rows"_s).toArray(), rows);
    }

    void blanksAddNothingAndStay()
    {
        serve(threeRows());
        auto w = open();
        QVERIFY(w);
        submit(field(*w, u"addField_news"_s), u"   "_s);
        QCOMPARE(w->page->sections().at(0).rows.size(), 3);
        // The blanks stay in the field; it is not cleared as if a row had been added.
        QCOMPARE(field(*w, u"addField_news"_s)->text(), u"   "_s);
    }

    // The empty-plan adder: a YouTube channel follows as it happens and sends no cadence.
    void theEmptyPlanAdder()
    {
        // The plan is ready but its one section is empty, which leaves nothing to show, so the
        // page offers its own adder.
        serve(ready({section(u"news"_s, {})}));
        m_backend.on(u"POST"_s, u"/onboarding/watch-plan/commit"_s, FakeResponse::json(QJsonObject()));
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"emptyPlanCard"_s));
        QVERIFY(!commitButton(*w)->isEnabled());
        // Blanks are refused here too, and the card stays.
        submit(field(*w, u"emptyPlanField"_s), u"  "_s);
        QVERIFY(shownNamed(w->page, u"emptyPlanCard"_s));
        // The kind is chosen before the text is submitted, since it decides the section the new
        // row goes into.
        choose(*w, shownNamed(w->page, u"kindChip"_s), u"YouTube channel"_s);
        submit(field(*w, u"emptyPlanField"_s), u"https://y.example/@studio"_s);
        QVERIFY(!shownNamed(w->page, u"emptyPlanCard"_s));
        QCOMPARE(w->page->sections().size(), 1);
        // The plan had no YouTube section, so the page makes one with a title of its own. It comes
        // with an add field like any other section.
        QCOMPARE(w->page->sections().at(0).title, u"YouTube channels"_s);
        QVERIFY(shownNamed(w->page, u"asItHappens"_s));
        QVERIFY(field(*w, u"addField_youtube"_s));
        press(commitButton(*w));
        QTRY_VERIFY(shownNamed(w->page, u"confirmationCard"_s));
        // A typed row has no candidate id, and its text serves as both identifier and label.
        QCOMPARE(commits().first().value(u"rows"_s).toArray().at(0).toObject(),
                 (QJsonObject{{u"kind"_s, u"youtube"_s},
                              {u"identifier"_s, u"https://y.example/@studio"_s},
                              {u"label"_s, u"https://y.example/@studio"_s}}));
    }

    // ---- the row editor ----

    void aKeptPatchCopiesOnlyTypedKeys_data()
    {
        // The three columns after the patch are the row's values once the change has been kept.
        QTest::addColumn<QJsonObject>("patched");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("cadence");
        QTest::addColumn<bool>("selected");
        QTest::newRow("all three") << QJsonObject{{u"label"_s, u"Renamed"_s},
                                                  {u"cadenceMinutes"_s, 10080},
                                                  {u"selected"_s, false}}
                                   << u"Renamed"_s << 10080 << false;
        // The cadence "60" is a string and the label 3 a number, so both are passed over and the
        // row keeps "Ceramics Review" at 1440.
        QTest::newRow("a string cadence is ignored")
            << QJsonObject{{u"cadenceMinutes"_s, u"60"_s}, {u"label"_s, 3}, {u"identifier"_s, u"x"_s}}
            << u"Ceramics Review"_s << 1440 << true;
    }
    void aKeptPatchCopiesOnlyTypedKeys()
    {
        QFETCH(QJsonObject, patched);
        QFETCH(QString, label);
        QFETCH(int, cadence);
        QFETCH(bool, selected);
        serve(threeRows());
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"patched"_s, patched},
                                                                            {u"previous"_s, QJsonObject()},
                                                                            {u"summary"_s, u"Done"_s}}}}));
        auto w = open();
        QVERIFY(w);
        // The row as it stands goes with the instruction.
        QTest::mouseClick(ticks(*w).at(0), Qt::LeftButton);
        drainEvents();
        QTest::mouseClick(ticks(*w).at(0), Qt::LeftButton);
        drainEvents();
        RowEditAffordance *editor = w->page->rowEditor(0, 0);
        press(editor->editButton());
        QLineEdit *line = editor->findChild<QLineEdit *>();
        QVERIFY(line);
        submit(line, u"Check it weekly"_s);
        QAbstractButton *keep = nullptr;
        // The pointer is set inside the retried check and holds the button from the last try.
        // Nothing is read from the row until this button has been pressed.
        QTRY_VERIFY((keep = childWithText<QAbstractButton>(editor, u"Keep"_s)));
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).first().jsonObject();
        QCOMPARE(sent.value(u"surface"_s).toString(), u"watch-row"_s);
        // The request holds the full row, with the cadence and tick as they stand on the page,
        // compared key for key.
        QCOMPARE(sent.value(u"row"_s).toObject(), (QJsonObject{{u"candidateId"_s, u"c1"_s},
                                                               {u"kind"_s, u"news"_s},
                                                               {u"identifier"_s, u"https://a.example/feed"_s},
                                                               {u"label"_s, u"Ceramics Review"_s},
                                                               {u"cadenceMinutes"_s, 1440},
                                                               {u"selected"_s, true}}));
        press(keep);
        drainEvents();
        const OnboardingWatchPlanPage::WatchRow &r = w->page->sections().at(0).rows.at(0);
        QCOMPARE(r.label, label);
        QCOMPARE(r.cadenceMinutes, cadence);
        QCOMPARE(r.selected, selected);
        // The tick on screen has to follow the patched value and not only the stored row.
        QCOMPARE(ticks(*w).at(0)->isChecked(), selected);
    }

    // ---- the time zone ----

    void theTimeZone()
    {
        serve(threeRows());
        auto w = open();
        QVERIFY(w);
        // Unticks one row so that a fresh plan can be told from the old one: two ticks now, three
        // once the plan has been read again.
        QTest::mouseClick(ticks(*w).at(1), Qt::LeftButton);
        drainEvents();
        QCOMPARE(w->page->selectedCount(), 2);
        // A profile read before the change is cached.
        DataCache::clear(u"profile"_s);
        // Reads the profile through the cache. The given zone stands for what the server would
        // return and is used only if nothing is cached, so an answer of "Europe/London" at the end
        // would mean the old entry survived.
        const auto profileIn = [](const QString &zone) {
            // The captured zone lives in the closure and not in the coroutine, so the closure has
            // to exist until the coroutine has finished.
            const DataCache::Fetch fetch = [zone]() -> QCoro::Task<QJsonValue> {
                co_return QJsonValue(QJsonObject{{u"timezone"_s, zone}});
            };
            return QCoro::waitFor(DataCache::getOrFetch(u"profile"_s, fetch, 7200)).toObject().value(u"timezone"_s);
        };
        // The cache was just cleared, so this call runs the fetch and stores London.
        QCOMPARE(profileIn(u"Europe/London"_s), QJsonValue(u"Europe/London"_s));
        auto *change = shownNamed<QAbstractButton>(w->page, u"changeTimezone"_s);
        // The zone in use sends nothing.
        press(change);
        QVERIFY(pickZone(*w, u"Europe/London"_s));
        // Clicks the picker's window 2 pixels in from its corner, away from the rows. After that
        // there must still be no save and no new read.
        QTest::mouseClick(w->window.findChildren<ElegantPickerRow *>().first()->window(), Qt::LeftButton, {},
                          QPoint(2, 2));
        drainEvents();
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/user/profile"_s).isEmpty());
        QCOMPARE(reads(), 1);
        // Another zone is saved, then the plan is read again: the unticked row comes back.
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
        // The new plan is in place before the zone is picked, because a successful save sets off
        // the read. It has no region label, so the strip shows the zone's id.
        serve(ready({section(u"news"_s, {row(u"c1"_s, u"Ceramics Review"_s, u"https://a.example/feed"_s),
                                         row(u"c2"_s, u"Cafe Trade"_s, u"https://b.example/rss"_s, 45),
                                         row(u"c3"_s, QString(), u"https://c.example/feed"_s, 360)})},
                    u"Asia/Kolkata"_s, QJsonValue::Undefined));
        press(shownNamed<QAbstractButton>(w->page, u"changeTimezone"_s));
        QVERIFY(pickZone(*w, u"Asia/Kolkata"_s));
        QTRY_VERIFY(shownLabel(w->page, u"Times shown in Asia/Kolkata time"_s));
        // The page keeps saving state after the strip has changed, so the counts below wait for it
        // to end.
        QTRY_VERIFY(!w->page->isSavingTimezone());
        const QList<FakeRequest> puts = m_backend.requestsTo(u"PUT"_s, u"/user/profile"_s);
        QCOMPARE(puts.size(), 1);
        // The update sends the zone alone, so the rest of the profile is not touched.
        QCOMPARE(puts.first().jsonObject(), (QJsonObject{{u"timezone"_s, u"Asia/Kolkata"_s}}));
        QCOMPARE(reads(), 2);
        // The second read replaces the rows completely, so the tick taken off earlier is back and
        // all three count.
        QCOMPARE(w->page->selectedCount(), 3);
        // The cached profile went with the saved zone: the next read fetches it afresh.
        QCOMPARE(profileIn(u"Asia/Kolkata"_s), QJsonValue(u"Asia/Kolkata"_s));
    }

    void aFailedZoneSaveKeepsTheZone()
    {
        serve(threeRows());
        m_backend.on(u"PUT"_s, u"/user/profile"_s, FakeResponse::json(500, QJsonObject()));
        auto w = open();
        QVERIFY(w);
        press(shownNamed<QAbstractButton>(w->page, u"changeTimezone"_s));
        QVERIFY(pickZone(*w, u"UTC"_s));
        // The failure is told in a toast, while the plan itself stays on the page.
        QTRY_VERIFY(m_ui.toastsTitled(u"Could not update your time zone. Please try again."_s) > 0);
        QTRY_VERIFY(!w->page->isSavingTimezone());
        QCOMPARE(w->page->timezone(), std::optional<QString>(u"Europe/London"_s));
        // No second read: the plan is read again only after a save that worked.
        QCOMPARE(reads(), 1);
    }

    // ---- a long plan ----

    // Only the rows near the view are made; scrolled to its end the list makes the rest, while
    // the row the keyboard is in and what is typed in its editor stay as they were.
    void aLongPlanMakesItsRowsAsTheyComeIntoView()
    {
        serve(manyRows(80));
        auto w = open();
        QVERIFY(w);
        // Not a fixed number, as it depends on the size of the view. What matters is that some
        // rows exist and not all 80.
        const int made = ticks(*w).size();
        QVERIFY2(made > 0 && made < 80, qPrintable(QString::number(made)));
        // The count comes from the plan's rows and not from the ticks made so far, otherwise it
        // would start too low.
        QCOMPARE(commitButton(*w)->text(), u"Watch these for me (80)"_s);
        // An editor is left open with text in it, to show that making further rows does not
        // rebuild the first ones.
        RowEditAffordance *editor = w->page->rowEditor(0, 0);
        press(editor->editButton());
        drainEvents();
        QLineEdit *line = editor->findChild<QLineEdit *>();
        QVERIFY(line);
        line->setFocus();
        QTest::keyClicks(line, u"Check it weekly"_s);
        auto *scroll = shownNamed<QScrollArea>(w->page, u"planScroll"_s);
        QVERIFY(scroll);
        // Each jump to the end can make more rows and so move the end further down, hence the
        // loop. rowEditor() gives null for a row not made yet, and five passes bound the loop if
        // the last row never comes.
        for (int pass = 0; pass < 5 && !w->page->rowEditor(0, 79); ++pass) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            drainEvents();
        }
        QVERIFY(w->page->rowEditor(0, 79));
        QCOMPARE(ticks(*w).size(), 80);
        // A row made late needs the same role, name and tick state as the first ones.
        QAccessibleInterface *last =
            QAccessible::queryAccessibleInterface(w->page->rowEditor(0, 79)->content()->findChild<QCheckBox *>());
        QCOMPARE(last->role(), QAccessible::CheckBox);
        QCOMPARE(last->text(QAccessible::Name), u"Source 79"_s);
        QVERIFY(last->state().checked);
        QCOMPARE(line->text(), u"Check it weekly"_s);
        // The keyboard must still be in the same field, although the view has scrolled far away
        // from it.
        QCOMPARE(QApplication::focusWidget(), line);
        // Ticks far down count like the rest.
        QTest::mouseClick(ticks(*w).at(79), Qt::LeftButton);
        drainEvents();
        QCOMPARE(commitButton(*w)->text(), u"Watch these for me (79)"_s);
    }

    // The commit carries the rows far below the view, never made, as the plan gave them.
    void aCommitCarriesTheRowsNotYetMade()
    {
        serve(manyRows(80));
        m_backend.on(u"POST"_s, u"/onboarding/watch-plan/commit"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"committedAt"_s, u"t"_s}}}}));
        auto w = open();
        QVERIFY(w);
        // Without this the test would prove nothing: the last row must not have been made when the
        // commit goes out.
        QVERIFY(!w->page->rowEditor(0, 79));
        QTest::mouseClick(ticks(*w).at(0), Qt::LeftButton);
        drainEvents();
        press(commitButton(*w));
        QTRY_VERIFY(shownNamed(w->page, u"confirmationCard"_s));
        const QJsonArray rows = commits().first().value(u"rows"_s).toArray();
        // 80 rows less the unticked first one, so the list begins with c1 and still ends with c79.
        QCOMPARE(rows.size(), 79);
        QCOMPARE(rows.first().toObject().value(u"candidateId"_s).toString(), u"c1"_s);
        // The row never had widgets, so its label and cadence can only come from the plan's data.
        QCOMPARE(rows.last().toObject(), (QJsonObject{{u"kind"_s, u"news"_s},
                                                      {u"identifier"_s, u"https://s79.example/feed"_s},
                                                      {u"candidateId"_s, u"c79"_s},
                                                      {u"label"_s, u"Source 79"_s},
                                                      {u"cadenceMinutes"_s, 1440}}));
    }

    // Tab walks the rows in order and on past the last row made; Shift+Tab walks back.
    void tabGoesOnPastTheRowsMade()
    {
        serve(manyRows(60));
        auto w = open();
        QVERIFY(w);
        int last = 0;
        // Finds the last row made, taking the rows as made in order from the top. It has to be
        // below 59, or no unmade row would be left to tab into.
        while (w->page->rowEditor(0, last + 1))
            ++last;
        QVERIFY(last < 59);
        // The index of the row that holds the focus, or -1 when the focus is outside the rows. As
        // -1 is not above last, the loop below keeps pressing Tab in that case.
        const auto rowOfFocus = [&w] {
            for (int i = 0; i < 60; ++i) {
                RowEditAffordance *e = w->page->rowEditor(0, i);
                if (e && e->isAncestorOf(QApplication::focusWidget()))
                    return i;
            }
            return -1;
        };
        // Starts one row before the end, so Tab crosses a border between two made rows first and
        // then the one to a row not yet made.
        w->page->rowEditor(0, last - 1)->content()->findChild<QCheckBox *>()->setFocus(Qt::TabFocusReason);
        // A row may hold several tab stops, so the number of presses is not fixed. Eight is the
        // limit, after which the check below fails instead of looping.
        for (int press = 0; press < 8 && rowOfFocus() <= last; ++press)
            pressKey(Qt::Key_Tab);
        // Exactly the next row, so none is skipped, and the focus enters it at its tick.
        QCOMPARE(rowOfFocus(), last + 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"watchTick"_s);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Source %1"_s.arg(last + 1));
        // The row made for the keyboard stands in view.
        auto *scroll = shownNamed<QScrollArea>(w->page, u"planScroll"_s);
        // The focused tick's rectangle in the viewport's coordinates. It has to fit inside
        // completely, since a partly hidden focus would not do.
        const QRect seen(QApplication::focusWidget()->mapTo(scroll->viewport(), QPoint(0, 0)),
                         QApplication::focusWidget()->size());
        QVERIFY(scroll->viewport()->rect().contains(seen));
        // Shift+Tab goes back through the rows made before.
        pressKey(Qt::Key_Backtab);
        // The focus was on the first stop of the new row, so one step back has to land in the row
        // before it.
        QCOMPARE(rowOfFocus(), last);
    }

    // ---- accessibility ----

    void rowsAndChipsAreNamed()
    {
        serve(threeRows());
        auto w = open(u"/_dev/watch-plan"_s);
        QVERIFY(w);
        // Unticks the third row, so the test reads both a ticked and an unticked state.
        QTest::mouseClick(ticks(*w).at(2), Qt::LeftButton);
        drainEvents();
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(ticks(*w).at(0));
        QCOMPARE(first->role(), QAccessible::CheckBox);
        QCOMPARE(first->text(QAccessible::Name), u"Ceramics Review"_s);
        QVERIFY(first->state().checked);
        QAccessibleInterface *third = QAccessible::queryAccessibleInterface(ticks(*w).at(2));
        // This row has no label, so its identifier is read out; a nameless checkbox would tell a
        // screen reader user nothing.
        QCOMPARE(third->text(QAccessible::Name), u"https://c.example/feed"_s);
        QVERIFY(!third->state().checked);
        QWidget *chip = w->page->rowEditor(0, 1)->content()->findChild<QWidget *>(u"cadenceChip"_s);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(chip);
        QCOMPARE(a->role(), QAccessible::Button);
        // The chip alone says only "45m", so its accessible name adds what the value means and
        // which row it belongs to.
        QCOMPARE(a->text(QAccessible::Name), u"How often I check Cafe Trade: 45m"_s);
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(commitButton(*w));
        // The count is part of the accessible name too, 2 after one of three was unticked.
        QCOMPARE(button->text(QAccessible::Name), u"Watch these for me (2)"_s);
    }
};

// Called from a main elsewhere that already has a QApplication. The test object lives on the
// stack, so the backend and the recording host go when this returns.
int runWatchPlanPageTest(int argc, char *argv[])
{
    WatchPlanPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_watch_plan_page.moc"
