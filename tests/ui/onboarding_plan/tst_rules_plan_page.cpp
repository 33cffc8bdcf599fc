// The rules plan page against the fake backend: the cards, toggles, row edits and the commit.
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_rules_plan_page.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_chip.h"
#include "kit/glyph_button.h"
#include "plan_steps_fixture.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::plan_steps;
using namespace Qt::StringLiterals;

namespace {

using Window = PageWindow<OnboardingRulesPlanPage>;

// Builds one flag rule as the server sends it. Condition and action are derived from the key, so
// "f1" gives "When f1" and "Do f1", which the patch and accessibility tests compare word for word.
QJsonObject flag(const QString &key, const QString &matters, const QJsonArray &streams, bool selected = true)
{
    return {{u"key"_s, key},         {u"condition"_s, u"When "_s + key}, {u"matters"_s, matters},
            {u"streams"_s, streams}, {u"action"_s, u"Do "_s + key},      {u"selected"_s, selected}};
}

// A skip rule carries no importance and no action. Its one stream is fixed to "news", which the
// expected string of the "skip" patch row depends on.
QJsonObject skip(const QString &key, bool selected = true)
{
    return {{u"key"_s, key},
            {u"condition"_s, u"Drop "_s + key},
            {u"streams"_s, QJsonArray{u"news"_s}},
            {u"selected"_s, selected}};
}

// Wraps a rules plan in the "data" envelope. The judge text is fixed, so tests look for "Bring me
// orders." without passing it in.
QJsonObject planOf(const QJsonArray &flags, const QJsonArray &skips, const QJsonValue &committedAt = {},
                   const QJsonArray &floor = {u"Spam"_s, u"Bots"_s})
{
    QJsonObject plan{{u"floorLabels"_s, floor},
                     {u"flag"_s, flags},
                     {u"skip"_s, skips},
                     {u"judge"_s, QJsonObject{{u"text"_s, u"Bring me orders."_s}}}};
    // A default QJsonValue is null, so leaving the argument out also leaves the key out, and the
    // plan opens unlocked. Passing a time string is what makes a plan committed.
    if (!committedAt.isUndefined() && !committedAt.isNull())
        plan.insert(u"committedAt"_s, committedAt);
    return {{u"data"_s, plan}};
}

// The usual plan: ticks 0 and 1 are the flags f1 and f2, tick 2 is the skip s1. The importance of
// f1 is in capitals and that of f2 is an unknown word, so both the case handling and the fallback
// get exercised.
QJsonObject twoAndOne()
{
    return planOf(
        {flag(u"f1"_s, u"CRITICAL"_s, {u"TWITTER"_s, u"meta-ads"_s, u"podcasts"_s}), flag(u"f2"_s, u"whatever"_s, {})},
        {skip(u"s1"_s)});
}

} // namespace

// One backend and one recording host serve all the tests, and init() wipes both before each. A
// test sets its routes first and then opens a window of its own, because the page reads the plan
// as it opens.
class RulesPlanPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the places the page asks to go to. An empty locations list is how tests prove that
    // the page stayed where it was.
    RecordingUiHost m_ui;

    // Counts plan reads since init() cleared the requests, the read made on opening included.
    int reads() const { return m_backend.requestsTo(u"GET"_s, u"/onboarding/rules-plan"_s).size(); }
    // The bodies of the commits sent so far in this test. Callers take first() only after the page
    // has shown an outcome, since first() needs a list that is not empty.
    QList<QJsonObject> commits() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/onboarding/rules-plan/commit"_s))
            out << r.jsonObject();
        return out;
    }
    // The id of the plan route now in force, with 0 for none.
    int m_planRoute = 0;
    // The plan read from now on, in place of the one served before.
    void serve(const QJsonObject &plan)
    {
        // The old route goes first so that just one plan answer stands. This lets a test change
        // the plan while a window is open, and the next read gets the new one.
        if (m_planRoute)
            m_backend.removeRoute(m_planRoute);
        m_planRoute = m_backend.on(u"GET"_s, u"/onboarding/rules-plan"_s, FakeResponse::json(plan));
    }
    void answerCommit(int status, const QJsonObject &body)
    {
        // The route id is not kept, so this answer stands until init() clears the routes for the
        // next test.
        m_backend.on(u"POST"_s, u"/onboarding/rules-plan/commit"_s, FakeResponse::json(status, body));
    }
    // Opens the page at the given path and waits for its first read. The path matters: after a
    // commit the "/onboarding/" one goes on to the next step, while the "/_dev/" copy stays.
    std::unique_ptr<Window> open(const QString &path = u"/onboarding/rules-plan"_s)
    {
        auto w = std::make_unique<Window>(path);
        // Waits for loading to end, whether in a plan or in an error, while events keep running so
        // the reply can arrive. On timeout the caller gets null, which is why each test checks the
        // window before using it.
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // Null when the button is not shown, which is what a locked plan is expected to give.
    static QAbstractButton *lockIn(const Window &w)
    {
        return shownNamed<QAbstractButton>(w.page, u"rulesCommitButton"_s);
    }
    // Ticks come in page order with flags before skips, so in twoAndOne() index 2 is the skip
    // rule. Tests call this again for each click and so hold no tick across a change of the page.
    static QList<QCheckBox *> ticks(const Window &w) { return allShownNamed<QCheckBox>(w.page, u"ruleTick"_s); }
    static QStringList chipLabels(const QWidget *root, const QString &name)
    {
        QStringList out;
        for (ElegantToneChip *chip : allShownNamed<ElegantToneChip>(root, name))
            out << chip->label();
        return out;
    }

private Q_SLOTS:
    // Runs once, before the first test. If the sign-in check fails here, Qt Test runs none of the
    // test functions.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The host is reached through a global pointer, while m_ui is a member and dies with this
    // object, so the pointer is cleared before that.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each test function and again before each data row, so requests,
    // routes and recorded places never carry over.
    void init()
    {
        m_backend.clearRoutes();
        // Must go together with clearRoutes(): a leftover id would make serve() remove a route
        // that no longer exists.
        m_planRoute = 0;
        m_backend.clearRequests();
        m_ui.clear();
        // Registered after the routes are cleared, or it would be dropped with them. It gives the
        // tests a progress of 7 steps out of 9.
        m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 7}, {u"total"_s, 9}}}}));
    }

    // ---- the plan as shown ----

    void chipsOfImportanceAndStreams()
    {
        // "CRITICAL" must read "Critical" whatever its case, and the unknown "whatever" must fall
        // back to "Routine" in the neutral tone rather than show as sent.
        serve(twoAndOne());
        auto w = open();
        QVERIFY(w);
        const QList<ElegantToneChip *> matters = allShownNamed<ElegantToneChip>(w->page, u"mattersChip"_s);
        QCOMPARE(matters.size(), 2);
        QCOMPARE(matters.at(0)->label(), u"Critical"_s);
        QCOMPARE(matters.at(0)->tone(), ElegantTone::critical);
        QCOMPARE(matters.at(1)->label(), u"Routine"_s);
        QCOMPARE(matters.at(1)->tone(), ElegantTone::neutral);
        // Searching from the first flag's editor keeps to that row's chips. The ids turn into
        // display words in the order sent: "TWITTER" to "X", "meta-ads" to "Ads", "podcasts" to
        // "Podcasts".
        QCOMPARE(chipLabels(w->page->flagEditor(0), u"streamChip"_s), (QStringList{u"X"_s, u"Ads"_s, u"Podcasts"_s}));
        QVERIFY(shownNamed(w->page, u"skipCard"_s));
        QVERIFY(shownLabel(w->page, u"Bring me orders."_s));
        // The plan has no "degraded" key here, and that has to mean no note.
        QVERIFY(!shownNamed(w->page, u"degradedNote"_s));
    }

    // The tone travels as an int and is cast the same way in the test, so a mismatch is printed as
    // two plain numbers.
    void wordsOfTheTables_data()
    {
        QTest::addColumn<QString>("matters");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("important") << u"Important"_s << u"Important"_s << int(ElegantTone::warning);
        QTest::newRow("critical") << u"critical"_s << u"Critical"_s << int(ElegantTone::critical);
        // No importance at all is treated like an unknown one.
        QTest::newRow("empty") << QString() << u"Routine"_s << int(ElegantTone::neutral);
    }
    void wordsOfTheTables()
    {
        QFETCH(QString, matters);
        QFETCH(QString, label);
        QFETCH(int, tone);
        QCOMPARE(OnboardingRulesPlanPage::mattersLabel(matters), label);
        QCOMPARE(int(OnboardingRulesPlanPage::mattersTone(matters)), tone);
        // The stream words do not depend on the data row. An empty stream stays empty instead of
        // getting a fallback word.
        QCOMPARE(OnboardingRulesPlanPage::streamLabel(u"ALL"_s), u"Everywhere"_s);
        QCOMPARE(OnboardingRulesPlanPage::streamLabel(QString()), QString());
    }

    void noFlagsNoSkipsTheJudgeStays()
    {
        // The empty fourth argument replaces the default floor labels, which would otherwise leave
        // the toggle usable.
        QJsonObject plan = planOf({}, {}, {}, {});
        // toObject() returns a copy, so the changes below do not reach plan. That is why the
        // edited object is wrapped in a new envelope before it is served.
        QJsonObject data = plan.value(u"data"_s).toObject();
        // A judge without text must still get its card, though the flag and skip cards go when
        // their lists are empty.
        data.insert(u"judge"_s, QJsonObject());
        data.insert(u"degraded"_s, true);
        serve(QJsonObject{{u"data"_s, data}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(!shownNamed(w->page, u"flagCard"_s));
        QVERIFY(!shownNamed(w->page, u"skipCard"_s));
        QVERIFY(shownNamed(w->page, u"judgeCard"_s));
        QVERIFY(shownNamed(w->page, u"degradedNote"_s));
        // No floor labels: no chevron, no reaction.
        auto *floor = shownNamed<QAbstractButton>(w->page, u"floorToggle"_s);
        // The pointer is tested first, so a toggle that is not shown fails the check instead of
        // crashing it.
        QVERIFY(floor && !floor->isEnabled());
    }

    void theFloorOpensAndCloses()
    {
        serve(twoAndOne());
        auto w = open();
        QVERIFY(w);
        QVERIFY(!shownNamed(w->page, u"floorLabels"_s));
        // The toggle is looked up again for each press, so no pointer is kept over the change that
        // opening or closing makes.
        press(shownNamed<QAbstractButton>(w->page, u"floorToggle"_s));
        drainEvents();
        QVERIFY(shownLabel(w->page, u"Spam, Bots"_s));
        press(shownNamed<QAbstractButton>(w->page, u"floorToggle"_s));
        drainEvents();
        QVERIFY(!shownNamed(w->page, u"floorLabels"_s));
    }

    void aCommittedPlanOpensLocked()
    {
        // The plan was committed before the page opened, so the lock has to come from
        // "committedAt" alone, with no commit made here.
        serve(planOf({flag(u"f1"_s, u"critical"_s, {})}, {}, u"2026-03-05T10:00:00Z"_s));
        auto w = open();
        QVERIFY(w);
        QVERIFY(w->page->isCommitted());
        QVERIFY(!lockIn(*w));
        const QString line = shownNamed<QLabel>(w->page, u"lockedInLine"_s)->text();
        // The day is left out on purpose, because the line shows the local date. 10:00 UTC on 5
        // March is still 4 March at UTC-11 and already 6 March at UTC+14, but it is March in both.
        QVERIFY2(line.startsWith(u"Locked in on "_s) && line.endsWith(u" Mar. I'll follow these from here."_s),
                 qPrintable(line));
        QVERIFY(!ticks(*w).at(0)->isEnabled());
        QVERIFY(!w->page->flagEditor(0)->editButton());
        QVERIFY(!w->page->judgeEditor()->editButton());
        // A tap on the row does nothing.
        QWidget *row = w->page->flagEditor(0)->content();
        // Aims at the middle of the row, 4 pixels from its top. The same click drops a rule while
        // the plan is open, as everyRuleIsSentDroppedOnesToo shows, so here it proves the lock.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 4));
        drainEvents();
        QVERIFY(w->page->flagRows().at(0).selected);
        // Well past the 600 ms after which a fresh commit moves on. A plan found already locked
        // must not send the user anywhere.
        w->clock.advance(1000);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
    }

    void lockedInLines_data()
    {
        QTest::addColumn<QString>("committedAt");
        QTest::addColumn<QString>("line");
        // A time that is absent and one that cannot be parsed both give the line without a date.
        QTest::newRow("none") << QString() << u"Locked in. I'll follow these from here."_s;
        QTest::newRow("not a time") << u"soon"_s << u"Locked in. I'll follow these from here."_s;
        // Noon local time is converted to UTC and turned back by the page, so the date is 5 March
        // in whatever zone the test runs.
        QTest::newRow("local noon") << QDateTime(QDate(2026, 3, 5), QTime(12, 0)).toUTC().toString(Qt::ISODate)
                                    << u"Locked in on 5 Mar. I'll follow these from here."_s;
    }
    void lockedInLines()
    {
        QFETCH(QString, committedAt);
        QFETCH(QString, line);
        // The column holds a plain string, so an empty one stands for "no time given" and becomes
        // nullopt here.
        QCOMPARE(OnboardingRulesPlanPage::lockedInLine(committedAt.isEmpty() ? std::nullopt
                                                                             : std::optional<QString>(committedAt)),
                 line);
    }

    // ---- toggles and the commit ----

    // Dropped rules go too, each with "selected": false, and the page then locks.
    void everyRuleIsSentDroppedOnesToo()
    {
        serve(twoAndOne());
        // The reply holds no "committedAt", so the page locks with the undated line checked below.
        answerCommit(200, QJsonObject{{u"data"_s, QJsonObject{{u"decisionIds"_s, QJsonArray()}}}});
        auto w = open(u"/_dev/rules-plan"_s);
        QVERIFY(w);
        // The three rules are dropped in turn, f1 and s1 by their ticks and f2 by a tap on its
        // row, so both ways of toggling end up in what is sent.
        QTest::mouseClick(ticks(*w).at(0), Qt::LeftButton);
        drainEvents();
        QWidget *row = w->page->flagEditor(1)->content();
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 4));
        drainEvents();
        QTest::mouseClick(ticks(*w).at(2), Qt::LeftButton);
        drainEvents();
        press(lockIn(*w));
        QTRY_VERIFY(shownNamed(w->page, u"lockedInCard"_s));
        QCOMPARE(shownNamed<QLabel>(w->page, u"lockedInLine"_s)->text(), u"Locked in. I'll follow these from here."_s);
        const QJsonObject sent = commits().first();
        // QJsonObject lists its keys sorted, hence this order. Comparing the whole list also
        // proves that nothing else goes out, the floor labels for example.
        QCOMPARE(sent.keys(), (QStringList{u"flag"_s, u"judge"_s, u"skip"_s}));
        QCOMPARE(sent.value(u"flag"_s).toArray().size(), 2);
        for (const QString &list : {u"flag"_s, u"skip"_s}) {
            // A rule sent without "selected" would give Undefined, which is not equal to false, so
            // the key has to be present and not just falsy.
            for (const QJsonValue &v : sent.value(list).toArray())
                QCOMPARE(v.toObject().value(u"selected"_s), QJsonValue(false));
        }
        QCOMPARE(sent.value(u"judge"_s).toObject(), (QJsonObject{{u"text"_s, u"Bring me orders."_s}}));
        QVERIFY(!ticks(*w).at(0)->isEnabled());
        // The same wait takes the walker step onward in commitOutcomes, but the "/_dev/" copy has
        // to stay.
        w->clock.advance(1000);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
    }

    // Each row pairs a server answer with the text the user sees. The "locked" column decides
    // which half of the test applies.
    void commitOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("shown"); // the locked-in line, or the error text
        QTest::addColumn<bool>("locked");
        // A 409 means the plan was committed before, so it counts as success. The page uses its
        // own line and does not show the server's "x".
        QTest::newRow("409: done before")
            << 409 << QJsonObject{{u"message"_s, u"x"_s}} << u"Already locked in from an earlier pass."_s << true;
        QTest::newRow("400 with a message") << 400 << QJsonObject{{u"message"_s, u"A flag rule needs a condition."_s}}
                                            << u"A flag rule needs a condition."_s << false;
        // With no message in the body a 400 falls back to a fixed text, as the 500 below does.
        QTest::newRow("400 without one") << 400 << QJsonObject() << u"Validation error"_s << false;
        QTest::newRow("500") << 500 << QJsonObject() << u"Something went wrong. Please try again."_s << false;
    }
    void commitOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, shown);
        QFETCH(bool, locked);
        serve(twoAndOne());
        answerCommit(status, body);
        auto w = open();
        QVERIFY(w);
        // Drops f2 before committing, so the failing rows can prove at the end that the choice was
        // kept.
        QTest::mouseClick(ticks(*w).at(1), Qt::LeftButton);
        drainEvents();
        press(lockIn(*w));
        QTRY_VERIFY(!w->page->isCommitting());
        drainEvents();
        QCOMPARE(w->page->isCommitted(), locked);
        if (locked) {
            QCOMPARE(shownNamed<QLabel>(w->page, u"lockedInLine"_s)->text(), shown);
            // The step onward waits on the window's own clock, so the 600 ms pass at once and the
            // test does not sleep.
            w->clock.advance(600);
            drainEvents();
            QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
            // The rest applies to refused commits only.
            return;
        }
        auto *error = shownNamed<ElegantAdvisoryCard>(w->page, u"commitError"_s);
        QVERIFY(error);
        // The card holds several labels, so the message is looked for among all their texts.
        QVERIFY(labelTexts(error).contains(shown));
        // Every toggle stays; the button is pressable again.
        QVERIFY(!ticks(*w).at(1)->isChecked());
        QVERIFY(lockIn(*w)->isEnabled());
        // A refused commit must not start the step onward, not even late.
        w->clock.advance(1000);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
    }

    void noGoalsAndLoadErrors()
    {
        // serve() takes no status, so the 409 is registered by hand. Keeping its id in m_planRoute
        // lets the serve() below replace it.
        m_planRoute = m_backend.on(u"GET"_s, u"/onboarding/rules-plan"_s,
                                   FakeResponse::json(409, QJsonObject{{u"message"_s, u"No goals"_s}}));
        auto w = open();
        QVERIFY(w);
        QVERIFY(w->page->hasNoGoals());
        QVERIFY(shownLabel(w->page, u"Pick your goals first"_s));
        // Reading again cannot help while there are no goals, so this state offers no retry,
        // unlike a load error.
        QVERIFY(!shownNamed(w->page, u"retryButton"_s));
        // A plan of the wrong shape is a load error with "Try again".
        serve(QJsonObject{{u"data"_s, QJsonObject{{u"flag"_s, u"nope"_s}}}});
        auto w2 = open();
        QVERIFY(w2);
        QVERIFY(shownLabel(w2->page, u"I had trouble loading your rules."_s));
        // The good plan has to be in place before the press, since the press sets off the read.
        // Two flags and one skip then give three ticks.
        serve(twoAndOne());
        press(shownNamed<QAbstractButton>(w2->page, u"retryButton"_s));
        QTRY_COMPARE(ticks(*w2).size(), 3);
    }

    // ---- row edits ----

    void aPatchCopiesOnlyTypedKeys_data()
    {
        // The expected string joins the row's fields with "|": key, condition, importance, action,
        // streams and 1 or 0 for selected. A skip row has no importance or action, and the judge
        // is just its text.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("patched");
        QTest::addColumn<QString>("expected");
        // The row keeps its key "f1" although the patch sends "other", and the number 3 is dropped
        // from the streams while "news" stays.
        QTest::newRow("flag: every key") << u"flag"_s << QJsonObject{{u"condition"_s, u"New"_s},
                                                                     {u"matters"_s, u"important"_s},
                                                                     {u"action"_s, u"Act"_s},
                                                                     {u"streams"_s, QJsonArray{u"news"_s, 3}},
                                                                     {u"selected"_s, false},
                                                                     {u"key"_s, u"other"_s}}
                                         << u"f1|New|important|Act|news|0"_s;
        // Each field of the wrong type leaves the old value alone, so the row ends exactly as
        // twoAndOne() built it.
        QTest::newRow("flag: wrong types ignored") << u"flag"_s
                                                   << QJsonObject{{u"condition"_s, 1},
                                                                  {u"matters"_s, true},
                                                                  {u"streams"_s, u"news"_s},
                                                                  {u"selected"_s, u"no"_s}}
                                                   << u"f1|When f1|CRITICAL|Do f1|TWITTER,meta-ads,podcasts|1"_s;
        // A skip row has no action, so that key is passed over. The streams were not sent and stay
        // "news".
        QTest::newRow("skip") << u"skip"_s
                              << QJsonObject{{u"condition"_s, u"Drop ads"_s},
                                             {u"action"_s, u"x"_s},
                                             {u"selected"_s, false}}
                              << u"s1|Drop ads|news|0"_s;
        QTest::newRow("judge") << u"judge"_s << QJsonObject{{u"text"_s, u"Only orders."_s}} << u"Only orders."_s;
        QTest::newRow("judge: no text") << u"judge"_s << QJsonObject{{u"text"_s, 2}} << u"Bring me orders."_s;
    }
    void aPatchCopiesOnlyTypedKeys()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, patched);
        QFETCH(QString, expected);
        serve(twoAndOne());
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"patched"_s, patched},
                                                                            {u"previous"_s, QJsonObject()},
                                                                            {u"summary"_s, u"Done"_s}}}}));
        auto w = open();
        QVERIFY(w);
        // Any type other than "flag" and "skip" means the judge, of which there is one, so it
        // takes no index.
        RowEditAffordance *editor = type == u"flag"_s   ? w->page->flagEditor(0)
                                    : type == u"skip"_s ? w->page->skipEditor(0)
                                                        : w->page->judgeEditor();
        press(editor->editButton());
        // The text field is looked up after the edit button is pressed, inside this editor, so
        // another row's field cannot be picked up.
        auto *line = editor->findChild<QLineEdit *>();
        QVERIFY(line);
        line->setFocus();
        QTest::keyClicks(line, u"Change it"_s);
        QTest::keyClick(line, Qt::Key_Return);
        QAbstractButton *done = nullptr;
        // The assignment sits in the retried expression, so the pointer is the one found on the
        // last try. Only buttons are searched, because the reply's summary is the word "Done" as
        // well.
        QTRY_VERIFY((done = childWithText<QAbstractButton>(editor, u"Done"_s)));
        const QJsonObject sent = m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).first().jsonObject();
        QCOMPARE(sent.value(u"surface"_s).toString(), u"decision-rule"_s);
        QCOMPARE(sent.value(u"rulesRowType"_s).toString(), type);
        // Flag and skip rows are told apart by key. The judge is a single row, so its request
        // carries none.
        QCOMPARE(sent.contains(u"rowKey"_s), type != u"judge"_s);
        press(done);
        drainEvents();
        QString got;
        if (type == u"flag"_s) {
            const RulesPlanFlagRow &r = w->page->flagRows().at(0);
            // QString::number turns the bool into 1 or 0, which is the last part of the expected
            // string.
            got =
                QStringList{r.key, r.condition, r.matters, r.action, r.streams.join(u','), QString::number(r.selected)}
                    .join(u'|');
        } else if (type == u"skip"_s) {
            const RulesPlanSkipRow &r = w->page->skipRows().at(0);
            got = QStringList{r.key, r.condition, r.streams.join(u','), QString::number(r.selected)}.join(u'|');
        } else {
            got = w->page->judgeText();
            // The judge's text must change on the page too, not only in the value read back.
            QVERIFY(shownLabel(w->page, expected));
        }
        QCOMPARE(got, expected);
    }

    // An edit that meets a plan locked in elsewhere reloads the page, which opens locked.
    void aConflictReloadsLocked()
    {
        serve(twoAndOne());
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s,
                     FakeResponse::json(409, QJsonObject{{u"message"_s, u"locked"_s}}));
        auto w = open();
        QVERIFY(w);
        // Swapped after the page has opened, so the first read gave an open plan and only a second
        // one can find it locked.
        serve(planOf({flag(u"f1"_s, u"critical"_s, {})}, {}, u"2026-03-05T10:00:00Z"_s));
        RowEditAffordance *editor = w->page->flagEditor(0);
        press(editor->editButton());
        auto *line = editor->findChild<QLineEdit *>();
        line->setFocus();
        QTest::keyClicks(line, u"Only weekdays"_s);
        QTest::keyClick(line, Qt::Key_Return);
        // From here on the test looks at the page alone. The reload may replace the rows, so
        // neither the editor nor its field is touched after Return.
        QTRY_VERIFY(w->page->isCommitted());
        QTRY_VERIFY(shownNamed(w->page, u"lockedInCard"_s));
        // One read for opening and one for the conflict; a higher number would mean the page
        // reloads more than once.
        QCOMPARE(reads(), 2);
    }

    // ---- accessibility ----

    void rowsAndTheButtonAreNamed()
    {
        serve(twoAndOne());
        answerCommit(200, QJsonObject{{u"data"_s, QJsonObject{{u"committedAt"_s, u"x"_s}}}});
        auto w = open(u"/_dev/rules-plan"_s);
        QVERIFY(w);
        QTest::mouseClick(ticks(*w).at(1), Qt::LeftButton);
        drainEvents();
        // Qt owns the interfaces returned here, so they must not be deleted. The name read out for
        // a tick is its rule's condition.
        QAccessibleInterface *kept = QAccessible::queryAccessibleInterface(ticks(*w).at(0));
        QCOMPARE(kept->role(), QAccessible::CheckBox);
        QCOMPARE(kept->text(QAccessible::Name), u"When f1"_s);
        QVERIFY(kept->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(ticks(*w).at(1))->state().checked);
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(lockIn(*w));
        QCOMPARE(button->text(QAccessible::Name), u"Lock in these rules"_s);
        QVERIFY(button->actionInterface());
        // Commits through the accessibility action instead of the mouse, the way a screen reader
        // would press the button.
        button->actionInterface()->doAction(button->actionInterface()->actionNames().first());
        QTRY_VERIFY(shownNamed(w->page, u"lockedInCard"_s));
    }
};

// An entry point for a main elsewhere, which has to create the QApplication first. It returns
// qExec's result, where 0 means that no test failed.
int runRulesPlanPageTest(int argc, char *argv[])
{
    RulesPlanPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_rules_plan_page.moc"
