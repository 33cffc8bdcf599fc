/*
 * Checks the goals page of the onboarding against a fake backend, a recording UI host and a clock
 * that moves when a test advances it. A test first serves a state, then opens a window, whose page
 * reads that state, and then judges the shown widgets, the recorded locations and snacks, and the
 * requests the backend logged. To play a server that moves on, a test swaps the served state and
 * advances the clock to the next poll. The clock drives the polls while the fake answers take real
 * time, so a test waits for a request or its effect before it advances again. The backend and UI
 * host are shared by all tests and are emptied before each one.
 */
#include "proposals_fixture.h"

#include "fake_poll_clock.h"
#include "features/onboarding_plan/onboarding_goals_page.h"
#include "models/chat_record_json.h"

#include <QAccessible>
#include <QLineEdit>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::proposals;
using namespace Qt::StringLiterals;

namespace {

// Used both to register the route and to look up logged requests, so the two always mean the same
// path.
const QString kCommit = u"/onboarding/substep/goal-proposal/pick/commit"_s;

QJsonObject goal(const QString &title, const QJsonValue &confidence = {}, const QJsonObject &more = {})
{
    QJsonObject o{{u"title"_s, title}, {u"nl_intent"_s, u"I want "_s + title.toLower()}};
    if (!confidence.isNull())
        o.insert(u"confidence"_s, confidence);
    // Inserted last, so an entry of `more` replaces a key of the same name set above.
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// `subjectId` need not be unique within a config; one test sends two groups with the same id on
// purpose.
QJsonObject group(const QString &subjectId, const QString &label, const QJsonArray &proposals)
{
    return {{u"subjectId"_s, subjectId}, {u"subjectLabel"_s, label}, {u"proposals"_s, proposals}};
}

// Joins the titles in array order, so a single string comparison checks both which picks were sent
// and their order, as in "A2|B1|U1".
QString titles(const QJsonArray &picks)
{
    QStringList out;
    for (const QJsonValue &p : picks)
        out << p.toObject().value(u"title"_s).toString();
    return out.join(u'|');
}

// The shown check box of the proposal titled so.
QAbstractButton *checkOf(const QWidget *page, const QString &title)
{
    // Looks among shown boxes, so a proposal in a folded section gives null just like one that
    // doesn't exist. The folding test relies on that.
    for (QAbstractButton *c : allShownNamed<QAbstractButton>(page, u"goalCheck"_s)) {
        if (c->accessibleName() == title)
            return c;
    }
    return nullptr;
}

// Lists what the user sees ticked. Picks in a folded section are missing here; the page's
// totalSelected() still counts them.
QStringList ticked(const QWidget *page)
{
    QStringList out;
    for (QAbstractButton *c : allShownNamed<QAbstractButton>(page, u"goalCheck"_s)) {
        if (c->isChecked())
            out << c->accessibleName();
    }
    return out;
}

// The page comes from the base class and gets the fake clock in the constructor, before open()
// waits for the first load. Polls scheduled from that load's answer therefore go by the test's
// clock.
struct GoalsWindow : PageWindow<OnboardingGoalsPage> {
    FakePollClock clock;
    GoalsWindow() { page->setClock(clock); }
    // This and field() look for a shown widget and give null when there is none. Tests use the
    // null as a finding: no Continue button while crafting, no field when custom goals are off.
    QAbstractButton *continueButton() const { return shownNamed<QAbstractButton>(page, u"continueButton"_s); }
    QLineEdit *field() const { return shownNamed<QLineEdit>(page, u"customGoalField"_s); }
    void addCustom(const QString &text)
    {
        QLineEdit *f = field();
        QVERIFY(f);
        f->setFocus();
        // A refused goal leaves its text in the field. Selecting it first makes the typing replace
        // that text instead of adding to it.
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
};

} // namespace

// One instance runs every test, so the members below outlive a single test. The served routes are
// tracked by id so that a test can replace an answer while its page is open.
class GoalsPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // Ids of the routes now serving the state and the commit; -1 means none has been registered
    // since init().
    int m_stateRoute = -1;
    int m_commitRoute = -1;

    // Replaces the state the server gives from the next read on. Tests call it before open() and
    // again later to play a server that has moved on. `delayMs` is real time, not time of the fake
    // clock.
    void serveState(const QJsonObject &state, int delayMs = 0)
    {
        // The old route goes first, so that one state route at most is registered and the new
        // answer can't be hidden by the earlier one.
        m_backend.removeRoute(m_stateRoute);
        FakeResponse response = FakeResponse::json(state);
        response.withDelay(delayMs);
        m_stateRoute = m_backend.on(u"GET"_s, u"/onboarding/state"_s, response);
    }
    // Serves a state at the "pick" substep of `module`. With the default module the page stays and
    // shows `config`; with another, such as "subjects", it goes on to the walker.
    void serveConfig(const QJsonValue &config, const QString &module = u"goal-proposal"_s, int delayMs = 0)
    {
        serveState(stateWith(module, u"pick"_s, config), delayMs);
    }
    void serveCommit(const FakeResponse &response)
    {
        m_backend.removeRoute(m_commitRoute);
        m_commitRoute = m_backend.on(u"POST"_s, kCommit, response);
    }
    // The edited outputs of every commit logged since init(), one entry per request. Its size
    // therefore also tells whether a commit was sent twice.
    QList<QJsonObject> commits() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, kCommit))
            out << r.jsonObject().value(u"editedOutputs"_s).toObject();
        return out;
    }
    // Includes the read made on opening, so tests compare against a count taken just before the
    // step they check.
    int stateReads() const { return int(m_backend.requestsTo(u"GET"_s, u"/onboarding/state"_s).size()); }
    // Opens the page and returns when its first load has ended, well or with an error. The state
    // must be served before the call. A wait that runs out gives null, so each caller checks the
    // result before using it.
    std::unique_ptr<GoalsWindow> open()
    {
        auto w = std::make_unique<GoalsWindow>();
        // The error is asked for separately, so a failed load ends the wait at once and the error
        // view can be tested.
        if (!QTest::qWaitFor([&] { return !w->page->isLoading() || w->page->error(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // A config whose server is still personalising since `startMs`.
    static QJsonObject personalizing(qint64 startMs, const QJsonArray &ungrouped = {})
    {
        // `startMs` is in milliseconds since the epoch and goes out as UTC text. It may lie ahead
        // of the page's clock, as in the refetch row that begins in 10 s.
        return {{u"answerType"_s, u"goal-proposal"_s},
                {u"personalizing"_s, true},
                {u"generationStartedAt"_s, chat_json::isoText(QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC))},
                {u"ungrouped"_s, ungrouped}};
    }
    // The personalised answer: the same shape with `personalizing` false, which ends the
    // refetching.
    static QJsonObject ready(const QJsonArray &ungrouped)
    {
        return {{u"answerType"_s, u"goal-proposal"_s}, {u"personalizing"_s, false}, {u"ungrouped"_s, ungrouped}};
    }
    // Moves the clock to `atMs` after `startMs`: nothing is read a millisecond before, and the
    // refetch due then has run (and scheduled the next) when it returns.
    bool refetchAt(GoalsWindow &w, qint64 startMs, qint64 atMs)
    {
        // Advances in two steps to pin the moment exactly. With the clock at the start and `atMs`
        // 5000, it moves 4999 ms, expects no read, then moves 1 ms and expects one. A following
        // call for 10000 again moves 4999 and 1. Calls must therefore come in rising order of
        // `atMs`.
        const int before = stateReads();
        w.clock.advance(startMs + atMs - 1 - w.clock.nowMs());
        drainEvents();
        if (stateReads() != before)
            return false;
        w.clock.advance(1);
        // The next refetch is scheduled after the answer has come in. Advancing before that would
        // move the clock past a time not yet set and shift the later ones. It also means this
        // helper reports false for a refetch that has no successor.
        return m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, before + 1) &&
               QTest::qWaitFor([&] { return w.page->hasRefetchPending(); });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Takes the host out while m_ui still exists, so no pointer to it stays registered once the
    // test object is gone.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Gives each test an empty request log, no recorded UI calls and a commit that succeeds. No
    // state is served here: a test has to do that before it opens a page.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // clearRoutes() has dropped the routes these ids named, so they are forgotten too;
        // otherwise the next serve call would remove a route by a stale id.
        m_stateRoute = m_commitRoute = -1;
        serveCommit(FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
    }

    // ---- loading ----

    void theStartPicksTheConfidentOnes()
    {
        // Covers both sides of the starting tick: 0.7 and a whole 1 are ticked, 0.69 and a missing
        // confidence are not. The 0.9 proposals have empty titles and must vanish, however
        // confident they are. The blank page title must give way to the default one.
        serveConfig(QJsonObject{
            {u"title"_s, u"   "_s},
            {u"goalGroups"_s,
             QJsonArray{group(u"s-shop"_s, u"The shop"_s,
                              {goal(u"Sell 600 plates"_s, 0.7), goal(u""_s, 0.9), goal(u"Open on Sundays"_s, 0.69)}),
                        group(u"s-empty"_s, u"Nothing titled"_s, {goal(u""_s, 0.9)}), u"not an object"_s}},
            {u"ungrouped"_s, QJsonArray{goal(u"Post twice a week"_s), goal(u"Answer within the hour"_s, 1)}}});
        auto w = open();
        QVERIFY(w);
        QCOMPARE(shownNamed<QLabel>(w->page, u"pageTitle"_s)->text(), u"What should we aim for?"_s);
        // Of three entries one group is left: the second loses its sole proposal for want of a
        // title, and the text entry is skipped. The first keeps two of its three proposals, which
        // is also the count in its header.
        QCOMPARE(w->page->groups().size(), 1);
        QCOMPARE(w->page->groups().first().proposals.size(), 2);
        QCOMPARE(ticked(w->page), (QStringList{u"Sell 600 plates"_s, u"Answer within the hour"_s}));
        QStringList headers;
        for (QAbstractButton *h : allShownNamed<QAbstractButton>(w->page, u"sectionHeader"_s))
            headers << h->accessibleName();
        QCOMPARE(headers, (QStringList{u"The shop (2)"_s, u"For you (2)"_s}));
        QVERIFY(w->continueButton()->isEnabled());
    }

    void anotherModuleGoesToTheWalker()
    {
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9)}}}, u"subjects"_s);
        // Built directly instead of through open(): this page leaves for the walker while still
        // loading, so open() would wait in vain and return null.
        auto w = std::make_unique<GoalsWindow>();
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QVERIFY(w->page->isLoading());
    }

    void noCurrentSubstepShowsTheEmptyNote()
    {
        // An empty module is not treated as another module: the page stays, shows its note and
        // records no location.
        serveState(stateWith(QString(), QString(), QJsonValue()));
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"emptyProposalsNote"_s));
        QVERIFY(!w->continueButton()->isEnabled());
        QVERIFY(shown<QLabel>(w->page, u"Pick at least one goal to continue."_s));
        QVERIFY(m_ui.locations.isEmpty());
    }

    // A wrongly typed config shows the error view; Retry reads again and keeps the custom goals.
    void aWronglyTypedConfigShowsTheErrorView_data()
    {
        // Each row breaks the type of one field, at the list, the title, the confidence or the
        // flag. A single wrong field fails the whole config, whereas a stray text inside
        // `goalGroups` is skipped, as the first test shows.
        QTest::addColumn<QJsonObject>("config");
        QTest::newRow("groups not a list") << QJsonObject{{u"goalGroups"_s, u"shop"_s}};
        QTest::newRow("a number for a title")
            << QJsonObject{{u"ungrouped"_s, QJsonArray{QJsonObject{{u"title"_s, 4}}}}};
        QTest::newRow("confidence as text") << QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, u"high"_s)}}};
        QTest::newRow("allowCustom as text") << QJsonObject{{u"allowCustom"_s, u"yes"_s}};
    }
    void aWronglyTypedConfigShowsTheErrorView()
    {
        QFETCH(QJsonObject, config);
        serveConfig(config);
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"errorView"_s));
        QVERIFY(shown<QLabel>(w->page, u"We couldn't load your goal suggestions."_s));
        // The good config has to be in place before Retry is pressed, since the press starts the
        // new read.
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"Post twice a week"_s, 0.8)}}});
        press(shownNamed<QAbstractButton>(w->page, u"retryButton"_s));
        // Waits for a card as well as for the end of loading, so the ticks are read from the
        // rebuilt list.
        QTRY_VERIFY(!w->page->isLoading() && shownNamed(w->page, u"goalProposalCard"_s));
        QCOMPARE(ticked(w->page), QStringList{u"Post twice a week"_s});
    }

    // ---- picks and custom goals ----

    void customGoalsRefuseDuplicates_data()
    {
        // Duplicates are found after trimming and without regard to case, among grouped proposals,
        // ungrouped ones and earlier custom goals. "  sell 600 PLATES " thus equals "Sell 600
        // plates". An accepted goal is trimmed but keeps its capitals.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("custom");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a proposal in another case") << u"  sell 600 PLATES "_s << QStringList() << true;
        QTest::newRow("an ungrouped one") << u"POST TWICE A WEEK"_s << QStringList() << true;
        QTest::newRow("a custom goal in another case") << u" Bake Rye "_s << QStringList{u"bake rye"_s} << true;
        QTest::newRow("a new one, trimmed, its case kept") << u"  Bake Rye On Fridays "_s << QStringList() << false;
    }
    void customGoalsRefuseDuplicates()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, custom);
        QFETCH(bool, refused);
        serveConfig(QJsonObject{{u"goalGroups"_s, QJsonArray{group(u"s"_s, u"Shop"_s, {goal(u"Sell 600 plates"_s)})}},
                                {u"ungrouped"_s, QJsonArray{goal(u"Post twice a week"_s)}}});
        auto w = open();
        QVERIFY(w);
        // The earlier custom goals go in through the field as a user would add them. The recorded
        // calls are cleared afterwards, so a snack seen below belongs to `typed` alone.
        for (const QString &c : custom)
            w->addCustom(c);
        m_ui.clear();
        w->addCustom(typed);
        if (refused) {
            QCOMPARE(snacks(m_ui), QStringList{u"You already have that one."_s});
            QCOMPARE(w->page->custom(), custom);
            // A refused text stays exactly as typed, spaces included, so the user can change it;
            // an accepted one empties the field.
            QCOMPARE(w->field()->text(), typed);
        } else {
            QVERIFY(snacks(m_ui).isEmpty());
            QCOMPARE(w->page->custom(), custom + QStringList{typed.trimmed()});
            QCOMPARE(w->field()->text(), QString());
        }
    }

    void theCustomFieldRefusesLongInput()
    {
        // An empty config still shows the field: custom goals are allowed unless `allowCustom`
        // says false.
        serveConfig(QJsonObject{});
        auto w = open();
        QVERIFY(w);
        w->field()->setFocus();
        // Types 210 characters one by one; the last ten must not get in.
        QTest::keyClicks(w->field(), QString(210, u'a'));
        QCOMPARE(w->field()->text().size(), 200);
    }

    // Picks go out in the order of the lists, folded sections included; two groups of one
    // subject keep their picks apart.
    void picksFollowTheListsAndFoldingKeepsThem()
    {
        // Both groups have the id "s", and B1 is first in its group as A1 is in the other. If
        // picks were kept by subject and position alone, ticking B1 would tick A1 as well. A2 at
        // 0.9 and U1 at 0.75 start ticked.
        serveConfig(QJsonObject{
            {u"goalGroups"_s, QJsonArray{group(u"s"_s, u"Shop"_s, {goal(u"A1"_s), goal(u"A2"_s, 0.9)}),
                                         group(u"s"_s, u"Shop again"_s, {goal(u"B1"_s), goal(u"B2"_s)})}},
            {u"ungrouped"_s,
             QJsonArray{goal(u"U1"_s, 0.75, {{u"metric"_s, u"posts"_s}, {u"rationale"_s, u"  why  "_s}})}}});
        auto w = open();
        QVERIFY(w);
        press(checkOf(w->page, u"B1"_s));
        QCOMPARE(ticked(w->page), (QStringList{u"A2"_s, u"B1"_s, u"U1"_s}));
        // Folding the first section hides its cards and keeps its pick.
        press(allShownNamed<QAbstractButton>(w->page, u"sectionHeader"_s).first());
        QVERIFY(!checkOf(w->page, u"A2"_s));
        // The count must come from the kept picks and not from the shown boxes, as A2 has no shown
        // box now: A2, B1 and U1 make 3.
        QCOMPARE(w->page->totalSelected(), 3);
        w->addCustom(u"Bake rye"_s);
        press(w->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commits().size(), 1);
        const QJsonObject body = commits().first();
        // B1 was ticked after U1 and still goes out before it, because the lists and not the
        // clicks set the order.
        QCOMPARE(titles(body.value(u"picks"_s).toArray()), u"A2|B1|U1"_s);
        QCOMPARE(body.value(u"custom"_s).toArray(), QJsonArray{u"Bake rye"_s});
        // The proposal goes back as it came, its rationale trimmed.
        QCOMPARE(compact(body.value(u"picks"_s).toArray().at(2).toObject()),
                 uR"({"confidence":0.75,"metric":"posts","nl_intent":"I want u1","rationale":"why","title":"U1"})"_s);
    }

    void theCommitBodyLeavesOutEmptyCustom_data()
    {
        // The goal has no confidence and starts unticked, so each body follows from the two flags
        // alone. `picks` is sent even when empty, while `custom` is left out when there is nothing
        // in it.
        QTest::addColumn<bool>("pick");
        QTest::addColumn<bool>("addCustom");
        QTest::addColumn<QString>("body");
        QTest::newRow("custom only") << false << true << uR"({"custom":["Bake rye"],"picks":[]})"_s;
        QTest::newRow("no custom goals") << true << false << uR"({"picks":[{"nl_intent":"I want a","title":"A"}]})"_s;
    }
    void theCommitBodyLeavesOutEmptyCustom()
    {
        QFETCH(bool, pick);
        QFETCH(bool, addCustom);
        QFETCH(QString, body);
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s)}}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(!w->continueButton()->isEnabled());
        if (pick)
            press(checkOf(w->page, u"A"_s));
        if (addCustom)
            w->addCustom(u"Bake rye"_s);
        press(w->continueButton());
        QTRY_COMPARE(commits().size(), 1);
        QCOMPARE(compact(commits().first()), body);
    }

    void noProposalsAndNoCustomGoalsCannotContinue()
    {
        // With no proposals and the field turned off there is nothing to pick, so Continue has to
        // stay disabled.
        serveConfig(QJsonObject{{u"allowCustom"_s, false}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(!w->field());
        QVERIFY(!w->continueButton()->isEnabled());
    }

    void sixPicksShowTheSoftCap()
    {
        // Five confident goals start ticked and show no note. One custom goal makes six and brings
        // the note up, so custom goals count as picks; removing it goes back to five and hides the
        // note.
        QJsonArray five;
        for (int i = 1; i <= 5; ++i)
            five.append(goal(u"G"_s + QString::number(i), 0.9));
        serveConfig(QJsonObject{{u"ungrouped"_s, five}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(!shownNamed(w->page, u"softCapNote"_s));
        w->addCustom(u"Bake rye"_s);
        QVERIFY(shownNamed(w->page, u"softCapNote"_s));
        press(shownNamed<QAbstractButton>(w->page, u"removeCustomGoal"_s));
        QVERIFY(!shownNamed(w->page, u"softCapNote"_s));
    }

    // ---- commit ----

    void warningsShowOnTheWayToTheWalker_data()
    {
        // A null value leaves the key out of the reply. A missing key, an empty list and a value
        // that isn't a list must all stay silent; one entry and several entries have their own
        // wording. No row keeps the page from going on to the walker.
        QTest::addColumn<QJsonValue>("warnings");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QJsonValue() << QStringList();
        QTest::newRow("empty") << QJsonValue(QJsonArray()) << QStringList();
        QTest::newRow("not a list") << QJsonValue(u"one"_s) << QStringList();
        QTest::newRow("one") << QJsonValue(QJsonArray{u"x"_s})
                             << QStringList{u"One suggestion could not be set up. The rest are in."_s};
        QTest::newRow("two") << QJsonValue(QJsonArray{u"x"_s, u"y"_s})
                             << QStringList{u"Some suggestions could not be set up. The rest are in."_s};
    }
    void warningsShowOnTheWayToTheWalker()
    {
        QFETCH(QJsonValue, warnings);
        QFETCH(QStringList, shown);
        QJsonObject reply{{u"ok"_s, true}};
        if (!warnings.isNull())
            reply.insert(u"warnings"_s, warnings);
        serveCommit(FakeResponse::json(reply));
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9)}}});
        auto w = open();
        QVERIFY(w);
        press(w->continueButton());
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(snacks(m_ui), shown);
    }

    void aFailedCommitKeepsEveryPick()
    {
        // A 500 is a definite answer, so the page must not follow the state as it does after a
        // timeout. One pick by confidence, one by hand and one custom goal check that each kind
        // survives.
        serveCommit(FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9), goal(u"B"_s)}}});
        auto w = open();
        QVERIFY(w);
        press(checkOf(w->page, u"B"_s));
        w->addCustom(u"Bake rye"_s);
        press(w->continueButton());
        QTRY_VERIFY(!w->page->isSubmitting());
        QCOMPARE(snacks(m_ui), QStringList{u"Couldn't save your goals. Please try again."_s});
        QCOMPARE(ticked(w->page), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(w->page->custom(), QStringList{u"Bake rye"_s});
        QVERIFY(!w->page->isCommitPolling());
        QVERIFY(w->continueButton()->isEnabled());
        QVERIFY(m_ui.locations.isEmpty());
    }

    // A commit whose answer times out is followed by the state: a move on goes to the walker,
    // twenty ticks without one give up; the commit is never sent again by itself.
    void aTimedOutCommitFollowsTheState_data()
    {
        QTest::addColumn<int>("moveAtTick"); // 0: the state never moves
        QTest::newRow("moves at the third tick") << 3;
        QTest::newRow("never moves") << 0;
    }
    void aTimedOutCommitFollowsTheState()
    {
        QFETCH(int, moveAtTick);
        // Pins the page's real limits of 30 and 90 seconds, since the test itself runs with
        // shorter ones.
        QCOMPARE(OnboardingGoalsPage::commitSendTimeout.count(), 30000);
        QCOMPARE(OnboardingGoalsPage::commitReceiveTimeout.count(), 90000);
        serveCommit(FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(3000));
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9)}}});
        auto w = open();
        QVERIFY(w);
        // The 200 ms limit runs out long before the answer held back for 3000 ms, so the page has
        // to follow the state without knowing how the commit ended.
        w->page->setCommitTimeouts(std::chrono::milliseconds(5000), std::chrono::milliseconds(200));
        press(w->continueButton());
        QTRY_VERIFY(w->page->isWaitingForCommit());
        QVERIFY(w->page->isSubmitting());
        QVERIFY(shown<QLabel>(w->page, u"Still working on it. Give me a moment."_s));
        QVERIFY(!w->continueButton()->isEnabled());
        for (int tick = 1; tick <= OnboardingGoalsPage::commitPollLimit; ++tick) {
            // The state moves before the clock does, so the read sent at this very tick already
            // sees the other module.
            if (tick == moveAtTick)
                serveConfig(QJsonObject{}, u"subjects"_s);
            // Counted before each tick to show that every tick sends a read of its own while the
            // answers are quick.
            const int reads = stateReads();
            w->clock.advance(OnboardingGoalsPage::commitPollMs);
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, reads + 1));
            if (tick == moveAtTick) {
                QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
                QVERIFY(!w->page->isCommitPolling());
                break;
            }
            QTest::qWait(100); // its answer is in before the next tick
        }
        if (moveAtTick == 0) {
            QTRY_VERIFY(!w->page->isSubmitting());
            QCOMPARE(snacks(m_ui), QStringList{u"Still working on it. Tap Continue again when you're ready."_s});
            QVERIFY(w->continueButton()->isEnabled());
            QVERIFY(m_ui.locations.isEmpty());
            // After giving up, three more intervals must bring no read: the polling has stopped
            // and is not merely waiting.
            const int reads = stateReads();
            w->clock.advance(OnboardingGoalsPage::commitPollMs * 3);
            drainEvents();
            QCOMPARE(stateReads(), reads);
        }
        // Holds for both rows: whether the state moved or not, the one commit from the press is
        // all that was sent.
        QCOMPARE(commits().size(), 1);
    }

    // A state read slower than a tick is not joined by another; the ticks still count.
    void aSlowPollNeverOverlaps()
    {
        serveCommit(FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(3000));
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9)}}});
        auto w = open();
        QVERIFY(w);
        w->page->setCommitTimeouts(std::chrono::milliseconds(5000), std::chrono::milliseconds(200));
        press(w->continueButton());
        QTRY_VERIFY(w->page->isWaitingForCommit());
        // This answer takes 600 ms of real time, while the clock jumps three ticks at once. Ticks
        // 2 and 3 therefore fall while the read of tick 1 is still out.
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9)}}}, u"goal-proposal"_s, 600);
        const int reads = stateReads();
        w->clock.advance(OnboardingGoalsPage::commitPollMs);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, reads + 1));
        w->clock.advance(OnboardingGoalsPage::commitPollMs);
        w->clock.advance(OnboardingGoalsPage::commitPollMs);
        // Longer than the 600 ms answer, so it also shows that the skipped ticks were not saved up
        // and sent once the read came back.
        QTest::qWait(900);
        QCOMPARE(stateReads(), reads + 1);
        // Ticks 2 and 3 came while the read was out and counted: 17 more end the wait.
        serveConfig(QJsonObject{{u"ungrouped"_s, QJsonArray{goal(u"A"_s, 0.9)}}});
        // Ticks 4 to 20 are 17 quick reads. With the one read shared by ticks 1 to 3 that makes 18
        // reads for 20 ticks, the sum checked below.
        for (int tick = 4; tick <= OnboardingGoalsPage::commitPollLimit; ++tick) {
            const int before = stateReads();
            w->clock.advance(OnboardingGoalsPage::commitPollMs);
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, before + 1));
            QTest::qWait(100);
        }
        QTRY_VERIFY(!w->page->isSubmitting());
        QCOMPARE(stateReads(), reads + 1 + 17);
        QVERIFY(!w->page->isCommitPolling());
        QCOMPARE(snacks(m_ui), QStringList{u"Still working on it. Tap Continue again when you're ready."_s});
    }

    // ---- personalisation ----

    void refetchTimes_data()
    {
        // The step depends on the age of the generation, not on how long the page has been open: 5
        // s below an age of 45 s, then 30 s. Begun 30 s ago, it reaches that age at second 15, so
        // the reads come at 5, 10, 15, then 45 and 75. Begun 50 s ago, it starts with 30 s steps.
        // A start 10 s ahead reaches 45 s at second 55, and the next read is at 85.
        QTest::addColumn<qint64>("agoMs"); // the generation began this long before the page opened
        QTest::addColumn<QList<int>>("atSeconds");
        QTest::newRow("begun now") << qint64(0) << QList<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 75, 105};
        QTest::newRow("begun 30 s ago") << qint64(30000) << QList<int>{5, 10, 15, 45, 75};
        QTest::newRow("begun 50 s ago") << qint64(50000) << QList<int>{30, 60, 90};
        QTest::newRow("begins in 10 s") << qint64(-10000) << QList<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 85};
    }
    void refetchTimes()
    {
        QFETCH(qint64, agoMs);
        QFETCH(QList<int>, atSeconds);
        // The window doesn't exist yet when the config is made, so a second clock gives the time.
        // This counts on every new FakePollClock starting at the same moment.
        FakePollClock probe;
        const qint64 openedAt = probe.nowMs();
        serveConfig(personalizing(openedAt - agoMs, {goal(u"Starting point"_s, 0.8)}));
        auto w = open();
        QVERIFY(w);
        // The same age of 45 s divides the views: the crafting view before it, the starting points
        // from it on.
        QCOMPARE(w->page->isCrafting(), agoMs < 45000);
        QCOMPARE(w->page->showsStartingPoints(), agoMs >= 45000);
        int expected = 0;
        for (int at : atSeconds) {
            QVERIFY2(refetchAt(*w, openedAt, at * 1000LL), qPrintable(QString::number(at)));
            // Counts refetches alone; the read on opening is not among them, so the first one
            // gives 1.
            QCOMPARE(w->page->refetchCount(), ++expected);
        }
    }

    void the20thRefetchIsTheLast()
    {
        FakePollClock probe;
        // Begun 60 s ago, past the quick phase, so every refetch is one slow step away and the
        // loop can advance by the same amount each time.
        serveConfig(personalizing(probe.nowMs() - 60000, {goal(u"Starting point"_s, 0.8)}));
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"personalizingBanner"_s));
        for (int i = 1; i <= OnboardingGoalsPage::refetchLimit; ++i) {
            const int reads = stateReads();
            w->clock.advance(OnboardingGoalsPage::slowRefetchMs);
            QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, reads + 1));
            QCOMPARE(w->page->refetchCount(), i);
            // After the last refetch nothing more is scheduled, so waiting for a pending one there
            // would fail the test.
            if (i < OnboardingGoalsPage::refetchLimit)
                QTRY_VERIFY(w->page->hasRefetchPending());
        }
        // Gives the last answer real time to arrive. Checked at once, the missing refetch could
        // simply mean that the answer was still on its way.
        QTest::qWait(200);
        QVERIFY(!w->page->hasRefetchPending());
        const int reads = stateReads();
        w->clock.advance(OnboardingGoalsPage::slowRefetchMs * 2);
        drainEvents();
        QCOMPARE(stateReads(), reads);
        // Running out of refetches is no error: the starting points stay usable and the banner
        // stays up.
        QVERIFY(checkOf(w->page, u"Starting point"_s));
        QVERIFY(shownNamed(w->page, u"personalizingBanner"_s));
    }

    // The crafting view gives way to the personalised list; one that comes after a pick waits
    // behind "Refresh", which resets the picks and keeps the custom goals.
    void personalisedProposalsArrive_data()
    {
        QTest::addColumn<bool>("pickFirst");
        QTest::newRow("untouched") << false;
        QTest::newRow("a pick first") << true;
    }
    void personalisedProposalsArrive()
    {
        QFETCH(bool, pickFirst);
        FakePollClock probe;
        // A pick needs check boxes, and those show once the generation is 45 s old. The picking
        // row therefore begins 50 s ago, the other one now, which opens on the crafting view.
        const qint64 start = pickFirst ? probe.nowMs() - 50000 : probe.nowMs();
        serveConfig(personalizing(start, {goal(u"Starting point"_s, 0.8), goal(u"Another"_s)}));
        auto w = open();
        QVERIFY(w);
        if (pickFirst) {
            QVERIFY(shownNamed(w->page, u"personalizingBanner"_s));
            press(checkOf(w->page, u"Another"_s));
            w->addCustom(u"Bake rye"_s);
        } else {
            QVERIFY(shownNamed(w->page, u"craftingState"_s));
            QVERIFY(!w->continueButton());
            QVERIFY(!shownNamed(w->page, u"pageTitle"_s));
            // The wait reads as a busy indicator named by its heading.
            QAccessibleInterface *crafting =
                QAccessible::queryAccessibleInterface(w->page->findChild<QWidget *>(u"craftingState"_s));
            QCOMPARE(crafting->role(), QAccessible::Animation);
            QVERIFY(crafting->state().busy);
            QVERIFY(crafting->text(QAccessible::Name).startsWith(u"Reading everything I have learned about you"_s));
        }
        serveConfig(ready({goal(u"Sell 600 plates"_s, 0.9), goal(u"Open Sundays"_s, 0.5)}));
        const int reads = stateReads();
        // The step has to match the age chosen above: slow for 50 s, fast for one just begun.
        w->clock.advance(pickFirst ? OnboardingGoalsPage::slowRefetchMs : OnboardingGoalsPage::fastRefetchMs);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, reads + 1));
        // With nothing touched there is nothing to lose, so the new list replaces the crafting
        // view directly, with its own confident goal ticked and no bar to press.
        if (!pickFirst) {
            QTRY_VERIFY(checkOf(w->page, u"Sell 600 plates"_s));
            QVERIFY(!shownNamed(w->page, u"craftingState"_s));
            QCOMPARE(ticked(w->page), QStringList{u"Sell 600 plates"_s});
            QVERIFY(!shownNamed(w->page, u"freshSuggestionsBar"_s));
            return;
        }
        QTRY_VERIFY(shownNamed(w->page, u"freshSuggestionsBar"_s));
        QVERIFY(!shownNamed(w->page, u"personalizingBanner"_s));
        // The new list has arrived but is held back: the old proposals and both ticks are still
        // there until Refresh is pressed.
        QCOMPARE(ticked(w->page), (QStringList{u"Starting point"_s, u"Another"_s}));
        press(shown(w->page, u"Refresh"_s));
        QVERIFY(!shownNamed(w->page, u"freshSuggestionsBar"_s));
        // Refresh starts over from the new confidences: 0.9 is ticked, 0.5 is not, and both old
        // picks are gone. The custom goal belongs to the user and not to a list, so it stays.
        QCOMPARE(ticked(w->page), QStringList{u"Sell 600 plates"_s});
        QCOMPARE(w->page->custom(), QStringList{u"Bake rye"_s});
        QVERIFY(!w->page->hasRefetchPending());
    }

    void pollingEnds_data()
    {
        // Two answers that stop the polling. Empty but finished lists replace the crafting view
        // with the empty note. An answer without `answerType` is not taken over although it
        // carries a goal, so the view stays as it was.
        QTest::addColumn<QJsonObject>("next");
        QTest::addColumn<bool>("craftingLeft");
        QTest::newRow("empty lists end the crafting view") << ready({}) << true;
        QTest::newRow("no answerType keeps the crafting view")
            << QJsonObject{{u"personalizing"_s, true}, {u"ungrouped"_s, QJsonArray{goal(u"A"_s)}}} << false;
    }
    void pollingEnds()
    {
        QFETCH(QJsonObject, next);
        QFETCH(bool, craftingLeft);
        FakePollClock probe;
        serveConfig(personalizing(probe.nowMs()));
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"craftingState"_s));
        serveConfig(next);
        const int reads = stateReads();
        w->clock.advance(OnboardingGoalsPage::fastRefetchMs);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, reads + 1));
        QCOMPARE(w->page->refetchCount(), 1);
        if (craftingLeft) {
            QTRY_VERIFY(shownNamed(w->page, u"emptyProposalsNote"_s));
            QVERIFY(!shownNamed(w->page, u"craftingState"_s));
        } else {
            // Nothing on the page changes in this row, so there is no effect to wait for; a fixed
            // real time lets the answer come in before the view is checked.
            QTest::qWait(300);
            QVERIFY(shownNamed(w->page, u"craftingState"_s));
        }
        QVERIFY(!w->page->hasRefetchPending());
    }

    // A refetch that fails or reads a wrongly typed config is retried; what is held stays.
    void aFailedRefetchIsRetried()
    {
        FakePollClock probe;
        serveConfig(personalizing(probe.nowMs() - 50000, {goal(u"Starting point"_s, 0.8)}));
        auto w = open();
        QVERIFY(w);
        w->addCustom(u"Bake rye"_s);
        // A text in place of the list would bring up the error view on a first load. On a refetch
        // it must neither do that nor replace the list already held.
        serveConfig(QJsonObject{{u"answerType"_s, u"goal-proposal"_s}, {u"ungrouped"_s, u"broken"_s}});
        const int reads = stateReads();
        w->clock.advance(OnboardingGoalsPage::slowRefetchMs);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/onboarding/state"_s, reads + 1));
        // A newly pending refetch shows that the bad answer has been dealt with, so the checks
        // below see the page after it and not before.
        QTRY_VERIFY(w->page->hasRefetchPending());
        QCOMPARE(ticked(w->page), QStringList{u"Starting point"_s});
        QCOMPARE(w->page->custom(), QStringList{u"Bake rye"_s});
        QVERIFY(!shownNamed(w->page, u"errorView"_s));
    }

    // A refetch due while a commit is out does not run and ends the polling.
    void noRefetchWhileSubmitting()
    {
        FakePollClock probe;
        // The commit stays out for 800 ms of real time, long enough for the clock to reach the due
        // refetch while the page is still submitting.
        serveCommit(FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(800));
        serveConfig(personalizing(probe.nowMs() - 50000, {goal(u"Starting point"_s, 0.8)}));
        auto w = open();
        QVERIFY(w);
        press(w->continueButton());
        // Waits until the backend has the commit, so the clock moves while it is under way and not
        // before it was sent.
        QTRY_VERIFY(m_backend.requestsTo(u"POST"_s, kCommit).size() == 1);
        const int reads = stateReads();
        w->clock.advance(OnboardingGoalsPage::slowRefetchMs);
        drainEvents();
        QCOMPARE(stateReads(), reads);
        // The skipped refetch must not use up one of the limited number either, and the commit
        // still ends at the walker.
        QCOMPARE(w->page->refetchCount(), 0);
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
    }
};

// Runs the tests from a caller's main, as this source defines none of its own. The result is that
// of qExec: 0 when all tests pass. The moc include below is needed because a class with Q_OBJECT
// is declared in a .cpp.
int runGoalsPageTest(int argc, char *argv[])
{
    GoalsPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_goals_page.moc"
