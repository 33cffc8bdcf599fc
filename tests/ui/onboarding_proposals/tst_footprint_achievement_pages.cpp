/*
 * Runs the footprint and achievement pages of onboarding against a fake backend and checks what
 * they show, what they post and where they go. Each test first serves a walker state, and a commit
 * answer where one is needed, then builds the page, which loads that state. It then presses or
 * types as a user would and compares the widgets, the recorded POST bodies and the recorded
 * navigation. Backend and UI host are shared by all tests, so init() empties both before each one.
 * Routes must be in place before the window is built or the request is triggered.
 */
#include "proposals_fixture.h"

#include "features/onboarding_plan/onboarding_achievement_page.h"
#include "features/onboarding_plan/onboarding_footprint_page.h"

#include <QLineEdit>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::proposals;
using namespace Qt::StringLiterals;

namespace {

// The "isHq" key is written only when true, so a plain location has just a name, the same shape
// the page is expected to post back.
QJsonObject location(const QString &name, bool hq = false)
{
    QJsonObject o{{u"name"_s, name}};
    if (hq)
        o.insert(u"isHq"_s, true);
    return o;
}

// Optional keys are left out rather than sent empty: a null confidence, which is also the default,
// gives an object without "confidence", and an empty rationale one without "rationale".
QJsonObject proposal(const QString &title, const QString &type, const QJsonValue &confidence = {},
                     const QString &rationale = {})
{
    QJsonObject o{{u"title"_s, title}, {u"type"_s, type}};
    if (!confidence.isNull())
        o.insert(u"confidence"_s, confidence);
    if (!rationale.isEmpty())
        o.insert(u"rationale"_s, rationale);
    return o;
}

// One entry per visible chip, in widget tree order. Comparing with a full list therefore checks
// the number of rows as well as which one is marked.
QList<bool> hqMarks(const QWidget *page)
{
    QList<bool> out;
    for (QAbstractButton *chip : allShownNamed<QAbstractButton>(page, u"hqChip"_s))
        out << chip->isChecked();
    return out;
}

// The tick of each visible proposal row, in widget tree order; a hidden or missing row shortens
// the list and fails the comparison.
QList<bool> ticks(const QWidget *page)
{
    QList<bool> out;
    for (QAbstractButton *check : allShownNamed<QAbstractButton>(page, u"proposalCheck"_s))
        out << check->isChecked();
    return out;
}

} // namespace

// One object serves the whole run, so anything a test leaves in the members would reach the next
// one unless init() resets it.
class FootprintAchievementTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records what the pages ask of the host; the tests read its `locations` to see where a page
    // navigated.
    RecordingUiHost m_ui;
    // Ids of the routes now registered, kept so that a test can replace an answer midway; -1 means
    // none yet.
    int m_stateRoute = -1;
    int m_commitRoute = -1;

    // Replaces the state answer instead of adding a second route for the same path. The error
    // tests rely on this: they serve a bad state, then a good one, and press retry.
    void serveState(const QJsonObject &state)
    {
        m_backend.removeRoute(m_stateRoute);
        m_stateRoute = m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(state));
    }
    // Holds one commit answer at a time, whichever page's path it is for. A second call in the
    // same test swaps the status, as when a 500 is followed by a 200. The body is an empty object
    // in either case.
    void serveCommit(int status, const QString &path)
    {
        m_backend.removeRoute(m_commitRoute);
        m_commitRoute = m_backend.on(u"POST"_s, path, FakeResponse::json(status, QJsonObject{}));
    }
    // The "editedOutputs" of each POST to the path, oldest first, failed ones included.
    // QJsonObject keeps its keys sorted, so the text is stable and expected strings must list keys
    // alphabetically: "isHq" comes before "name". A body without that key reads as {}.
    QStringList commits(const QString &path) const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, path))
            out << compact(r.jsonObject().value(u"editedOutputs"_s).toObject());
        return out;
    }
    // Returns null if the page is still loading when qWaitFor gives up, so callers check the
    // result before using it. Tests in which the page leaves for the walker by itself build the
    // PageWindow directly, since such a page need not ever finish loading.
    template <typename Page>
    std::unique_ptr<PageWindow<Page>> open()
    {
        auto w = std::make_unique<PageWindow<Page>>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // Selects the old text first so that typing replaces it instead of adding to it. A null field
    // fails the test and returns before it is used.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Used both to register the route and to look up the requests, so the two can't drift apart.
    const QString footprintCommit = u"/onboarding/substep/footprint/locations/commit"_s;
    const QString achievementCommit = u"/onboarding/substep/achievement-proposal/pick/commit"_s;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The host instance is global while m_ui dies with this object, so it is unset before that.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every test function and again before every data row, so each row
    // starts with no routes, requests or recorded navigation.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // clearRoutes() has already dropped the routes these ids named, so a kept id would be
        // stale in the next serve call.
        m_stateRoute = m_commitRoute = -1;
    }

    // ---- the footprint page ----

    void footprintWithoutAConfig()
    {
        // The config is present but empty, so the page must fall back on its own title, subtitle
        // and a single blank row.
        serveState(stateWith(u"footprint"_s, u"locations"_s, QJsonObject{}));
        auto w = open<OnboardingFootprintPage>();
        QVERIFY(w);
        QCOMPARE(shownNamed<QLabel>(w->page, u"pageTitle"_s)->text(), u"Where do you operate?"_s);
        QCOMPARE(shownNamed<QLabel>(w->page, u"pageSubtitle"_s)->text(),
                 u"Add each location, site, or outlet. You can mark one as your head office."_s);
        const QList<QLineEdit *> fields = allShownNamed<QLineEdit>(w->page, u"locationName"_s);
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first()->placeholderText(), u"Main location name"_s);
        // A lone row can't be removed, which keeps at least one on the page.
        QVERIFY(!shownNamed(w->page, u"removeLocation"_s));
        QVERIFY(shownNamed(w->page, u"addLocationButton"_s));
        // With no name typed there is nothing to save, so Continue starts disabled.
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        // A name typed enables Continue at once.
        typeInto(fields.first(), u"Harbour Street"_s);
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
    }

    // Only a whole JSON number sets the limit; anything else falls back to 8. The text "3" is not
    // converted, and 3.5 is not rounded to 3 or 4.
    void footprintMaximum_data()
    {
        QTest::addColumn<QJsonValue>("max");
        QTest::addColumn<int>("rows"); // the rows at which "Add location" goes
        QTest::newRow("3") << QJsonValue(3) << 3;
        QTest::newRow("3.0 reads as 3") << QJsonValue(3.0) << 3;
        QTest::newRow("a text counts as 8") << QJsonValue(u"3"_s) << 8;
        QTest::newRow("a fraction counts as 8") << QJsonValue(3.5) << 8;
    }
    void footprintMaximum()
    {
        QFETCH(QJsonValue, max);
        QFETCH(int, rows);
        serveState(stateWith(u"footprint"_s, u"locations"_s,
                             QJsonObject{{u"footprintConfig"_s, QJsonObject{{u"maxLocations"_s, max}}}}));
        auto w = open<OnboardingFootprintPage>();
        QVERIFY(w);
        // Starts at 1 because the page opens with one blank row: a limit of 3 takes two presses, a
        // limit of 8 takes seven. The button is looked up anew each time, and press() fails if it
        // has gone too early.
        for (int i = 1; i < rows; ++i)
            press(shownNamed<QAbstractButton>(w->page, u"addLocationButton"_s));
        QCOMPARE(allShownNamed(w->page, u"locationRow"_s).size(), rows);
        QVERIFY(!shownNamed(w->page, u"addLocationButton"_s));
        // Once there is more than one row, each has its remove button, the first included.
        QCOMPARE(allShownNamed(w->page, u"removeLocation"_s).size(), rows);
        // Only the first row asks for the main location; later ones use the shorter prompt.
        QCOMPARE(allShownNamed<QLineEdit>(w->page, u"locationName"_s).at(1)->placeholderText(), u"Location name"_s);
    }

    // The office moves to the row marked and clears on its own chip; a remove drops the row.
    void footprintHeadOffice()
    {
        serveState(stateWith(
            u"footprint"_s, u"locations"_s,
            QJsonObject{{u"footprintConfig"_s, QJsonObject{{u"locations"_s, QJsonArray{location(u"Harbour St"_s, true),
                                                                                       location(u"Pier Road"_s, true),
                                                                                       location(u"Old Mill"_s)}}}}}));
        auto w = open<OnboardingFootprintPage>();
        QVERIFY(w);
        // Two offices from the server stay until the first change.
        QCOMPARE(hqMarks(w->page), (QList<bool>{true, true, false}));
        // Marking the third row clears both marks the server sent, so from the first change on
        // there is at most one office.
        press(allShownNamed<QAbstractButton>(w->page, u"hqChip"_s).at(2));
        QCOMPARE(hqMarks(w->page), (QList<bool>{false, false, true}));
        press(allShownNamed<QAbstractButton>(w->page, u"hqChip"_s).at(2));
        QCOMPARE(hqMarks(w->page), (QList<bool>{false, false, false}));
        // Marks Pier Road at index 1, then removes Harbour St at index 0. The mark must follow its
        // row to index 0, not stay with the position.
        press(allShownNamed<QAbstractButton>(w->page, u"hqChip"_s).at(1));
        press(allShownNamed<QAbstractButton>(w->page, u"removeLocation"_s).at(0));
        QCOMPARE(hqMarks(w->page), (QList<bool>{true, false}));
        QCOMPARE(allShownNamed<QLineEdit>(w->page, u"locationName"_s).at(0)->text(), u"Pier Road"_s);
    }

    // Blank rows are left out (with their mark), names go trimmed, only the office has "isHq";
    // a failed save keeps the rows and shows the red line.
    void footprintCommitAndAFailedSave()
    {
        // The blank middle row carries the office mark, to show that neither the row nor its mark
        // gets into the commit.
        serveState(stateWith(
            u"footprint"_s, u"locations"_s,
            QJsonObject{{u"title"_s, u"Where are your kilns?"_s},
                        {u"footprintConfig"_s, QJsonObject{{u"description"_s, u"Studios and shops."_s},
                                                           {u"locations"_s, QJsonArray{location(u"  Harbour St  "_s),
                                                                                       location(u"   "_s, true),
                                                                                       location(u"Pier Road"_s)}}}}}));
        serveCommit(500, footprintCommit);
        auto w = open<OnboardingFootprintPage>();
        QVERIFY(w);
        QCOMPARE(shownNamed<QLabel>(w->page, u"pageTitle"_s)->text(), u"Where are your kilns?"_s);
        QCOMPARE(shownNamed<QLabel>(w->page, u"pageSubtitle"_s)->text(), u"Studios and shops."_s);
        // The blank row is already marked, so pressing its chip alone would clear it. Going to
        // Pier Road first and then back leaves the mark on the blank row, and the commit below has
        // no "isHq" at all.
        press(allShownNamed<QAbstractButton>(w->page, u"hqChip"_s).at(2));
        press(allShownNamed<QAbstractButton>(w->page, u"hqChip"_s).at(1));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_VERIFY(w->page->saveError());
        QVERIFY(shown<QLabel>(w->page, u"Couldn't save your locations. Please try again."_s));
        // Exactly one request, with the blank row gone and "  Harbour St  " trimmed.
        QCOMPARE(commits(footprintCommit),
                 QStringList{uR"({"locations":[{"name":"Harbour St"},{"name":"Pier Road"}]})"_s});
        // All three rows are still there, the blank one too: it is left out of the request, not
        // taken off the page. The page also stays where it is, so the user can try again.
        QCOMPARE(allShownNamed(w->page, u"locationRow"_s).size(), 3);
        QVERIFY(m_ui.locations.isEmpty());
        press(allShownNamed<QAbstractButton>(w->page, u"hqChip"_s).at(2));
        serveCommit(200, footprintCommit);
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // The failed request is still recorded, so only the last one is compared.
        QCOMPARE(commits(footprintCommit).last(),
                 uR"({"locations":[{"name":"Harbour St"},{"isHq":true,"name":"Pier Road"}]})"_s);
    }

    // Skipping posts only the skipped flag, even though a named location is on the page, and then
    // goes on to the walker like a normal save.
    void footprintSkip()
    {
        serveState(stateWith(
            u"footprint"_s, u"locations"_s,
            QJsonObject{{u"footprintConfig"_s, QJsonObject{{u"locations"_s, QJsonArray{location(u"Harbour St"_s)}}}}}));
        serveCommit(200, footprintCommit);
        auto w = open<OnboardingFootprintPage>();
        QVERIFY(w);
        press(shown(w->page, u"I run from a single location"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commits(footprintCommit), QStringList{uR"({"skipped":true})"_s});
    }

    void footprintOtherModuleAndBadInput()
    {
        // A state that belongs to another module sends the page to the walker. It stays in its
        // loading state meanwhile, so open() would time out here.
        serveState(stateWith(u"subjects"_s, u"pick"_s, QJsonObject{}));
        {
            auto w = std::make_unique<PageWindow<OnboardingFootprintPage>>();
            QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
            QVERIFY(w->page->isLoading());
        }
        // Forgets the navigation of the first half, and the scope above has already destroyed that
        // window, so the second page starts fresh.
        m_ui.clear();
        // A name that is a number makes the load fail as a whole: the page shows its error view
        // instead of dropping the row or showing it blank.
        serveState(stateWith(u"footprint"_s, u"locations"_s,
                             QJsonObject{{u"footprintConfig"_s,
                                          QJsonObject{{u"locations"_s, QJsonArray{QJsonObject{{u"name"_s, 7}}}}}}}));
        auto w = open<OnboardingFootprintPage>();
        QVERIFY(w);
        QVERIFY(shown<QLabel>(w->page, u"We couldn't load your location details."_s));
        // The good state has to be served before retry is pressed, as the press is what asks for
        // it again.
        serveState(stateWith(u"footprint"_s, u"locations"_s, QJsonObject{}));
        press(shownNamed<QAbstractButton>(w->page, u"retryButton"_s));
        QTRY_VERIFY(!w->page->isLoading() && !w->page->error());
        QCOMPARE(allShownNamed(w->page, u"locationRow"_s).size(), 1);
        QVERIFY(commits(footprintCommit).isEmpty());
    }

    // ---- the achievement page ----

    void achievementWithNothingToPickSkips_data()
    {
        // Four forms of "nothing to pick". The undefined value in the last row makes stateWith()
        // leave out the "config" key altogether.
        QTest::addColumn<QJsonValue>("config");
        QTest::newRow("no proposals key") << QJsonValue(QJsonObject{});
        QTest::newRow("an empty list") << QJsonValue(QJsonObject{{u"proposals"_s, QJsonArray{}}});
        QTest::newRow("not a list") << QJsonValue(QJsonObject{{u"proposals"_s, u"none"_s}});
        QTest::newRow("no config") << QJsonValue(QJsonValue::Undefined);
    }
    // Nothing is pressed here: the page commits the skip by itself and moves on, so the user never
    // sees an empty list.
    void achievementWithNothingToPickSkips()
    {
        QFETCH(QJsonValue, config);
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s, config));
        serveCommit(200, achievementCommit);
        auto w = std::make_unique<PageWindow<OnboardingAchievementPage>>();
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commits(achievementCommit), QStringList{uR"({"picks":[],"skipped":true})"_s});
    }

    // A proposal is served with the other module, so the page has something to pick and must still
    // leave it alone. With an empty module stateWith() drops the whole substep, config included.
    void achievementLeavesOtherStatesToTheWalker_data()
    {
        QTest::addColumn<QString>("module"); // empty: no current substep
        QTest::newRow("another module") << u"footprint"_s;
        QTest::newRow("no current substep") << QString();
    }
    void achievementLeavesOtherStatesToTheWalker()
    {
        QFETCH(QString, module);
        serveState(stateWith(module, u"pick"_s,
                             QJsonObject{{u"proposals"_s, QJsonArray{proposal(u"Answer DMs"_s, u"dm"_s)}}}));
        serveCommit(200, achievementCommit);
        auto w = std::make_unique<PageWindow<OnboardingAchievementPage>>();
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // Lets queued work run first, so that a late POST would be seen before checking that there
        // is none.
        drainEvents();
        QVERIFY(m_backend.requestsTo(u"POST"_s, achievementCommit).isEmpty());
    }

    // The wording depends on the count: singular for one, plural for three, and at four the intro
    // goes away and the "Chief of Staff" line changes.
    void achievementTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("intro"); // empty: none
        QTest::addColumn<QString>("bmea");
        QTest::newRow("one") << 1
                             << u"I found the one outcome that matches your business exactly. This is the one worth "
                                "starting with."_s
                             << u"Do this for me."_s;
        QTest::newRow("three") << 3
                               << u"I found the outcomes that match your business exactly. These are the ones worth "
                                  "starting with."_s
                               << u"Do these for me."_s;
        QTest::newRow("four") << 4 << QString() << u"Take everything below off my plate."_s;
    }
    void achievementTexts()
    {
        QFETCH(int, count);
        QFETCH(QString, intro);
        QFETCH(QString, bmea);
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(proposal(u"Outcome %1"_s.arg(i), u"type-%1"_s.arg(i)));
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s, QJsonObject{{u"proposals"_s, list}}));
        auto w = open<OnboardingAchievementPage>();
        QVERIFY(w);
        QLabel *introLine = shownNamed<QLabel>(w->page, u"introLine"_s);
        // A missing intro label reads as an empty string, which is how the "four" row says that no
        // intro is expected.
        QCOMPARE(introLine ? introLine->text() : QString(), intro);
        QCOMPARE(shownNamed<QLabel>(w->page, u"bmeaLine"_s)->text(), bmea);
        QCOMPARE(ticks(w->page).size(), count);
        // Every proposal starts ticked.
        QVERIFY(w->page->allSelected());
    }

    void achievementTickRules()
    {
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s,
                             QJsonObject{{u"proposals"_s, QJsonArray{proposal(u"Answer DMs"_s, u"dm"_s),
                                                                     proposal(u"Chase invoices"_s, u"invoices"_s),
                                                                     proposal(u"Post weekly"_s, u"posts"_s)}}}));
        serveCommit(200, achievementCommit);
        auto w = open<OnboardingAchievementPage>();
        QVERIFY(w);
        // Finds the box anew on each call, so no pointer is held across presses that may change
        // the page.
        auto bmea = [&] { return shownNamed<QAbstractButton>(w->page, u"bmeaCheck"_s); };
        QVERIFY(bmea()->isChecked());
        // Unticking a row clears "Be my Chief of Staff"; ticking the last one back sets it.
        press(allShownNamed<QAbstractButton>(w->page, u"proposalCheck"_s).at(0));
        QCOMPARE(ticks(w->page), (QList<bool>{false, true, true}));
        QVERIFY(!bmea()->isChecked());
        // A tap anywhere on the row ticks it.
        press(allShownNamed<QAbstractButton>(w->page, u"proposalRow"_s).at(0));
        QVERIFY(bmea()->isChecked());
        // Unticking all disables Continue with the hint; ticking all ticks every row.
        press(bmea());
        QCOMPARE(ticks(w->page), (QList<bool>{false, false, false}));
        QVERIFY(!shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QCOMPARE(shownNamed<QLabel>(w->page, u"continueHint"_s)->text(), u"Pick at least one to continue."_s);
        press(shownNamed<QAbstractButton>(w->page, u"bmeaRow"_s));
        QCOMPARE(ticks(w->page), (QList<bool>{true, true, true}));
        // Re-ticked later comes later.
        press(allShownNamed<QAbstractButton>(w->page, u"proposalCheck"_s).at(1));
        press(allShownNamed<QAbstractButton>(w->page, u"proposalCheck"_s).at(1));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        QCOMPARE(commits(achievementCommit), QStringList{uR"({"picks":["dm","posts","invoices"]})"_s});
    }

    // Rows may share a type, but the commit names each type once: dm, dm, posts goes out as dm,
    // posts. Empty types are not sent, and if no others are ticked there is no request.
    void achievementPicksEachTypeOnce_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::newRow("one type once") << QStringList{u"dm"_s, u"dm"_s, u"posts"_s} << uR"({"picks":["dm","posts"]})"_s;
        QTest::newRow("empty types send nothing") << QStringList{QString(), QString()} << QString();
    }
    void achievementPicksEachTypeOnce()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, sent);
        QJsonArray list;
        for (const QString &t : types)
            list.append(proposal(u"Outcome "_s + t, t));
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s, QJsonObject{{u"proposals"_s, list}}));
        serveCommit(200, achievementCommit);
        auto w = open<OnboardingAchievementPage>();
        QVERIFY(w);
        // press() requires an enabled button, so Continue is available even in the row where all
        // types are empty; there the press just does nothing.
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        drainEvents();
        if (sent.isEmpty()) {
            // There is no event to wait for when nothing should happen, so this gives a stray
            // request or navigation a moment to show up.
            QTest::qWait(50);
            QVERIFY(m_backend.requestsTo(u"POST"_s, achievementCommit).isEmpty());
            QVERIFY(m_ui.locations.isEmpty());
        } else {
            QTRY_COMPARE(commits(achievementCommit), QStringList{sent});
        }
    }

    // Pins the edge between the colors: 0.75 is still green, 0.74 is orange. Values above 1 count
    // as 1, so 3 is green. Zero, text and a missing value give no dot at all, rather than a
    // low-confidence one.
    void achievementConfidenceDots_data()
    {
        QTest::addColumn<QJsonValue>("confidence");
        QTest::addColumn<QString>("color"); // empty: no dot
        QTest::newRow("0.75 green") << QJsonValue(0.75) << u"#0f7b0f"_s;
        QTest::newRow("0.74 orange") << QJsonValue(0.74) << u"#ca5d00"_s;
        QTest::newRow("3 is 1, green") << QJsonValue(3) << u"#0f7b0f"_s;
        QTest::newRow("0 none") << QJsonValue(0) << QString();
        QTest::newRow("not a number, none") << QJsonValue(u"high"_s) << QString();
        QTest::newRow("missing, none") << QJsonValue(QJsonValue::Null) << QString();
    }
    void achievementConfidenceDots()
    {
        QFETCH(QJsonValue, confidence);
        QFETCH(QString, color);
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s,
                             QJsonObject{{u"proposals"_s, QJsonArray{proposal(u"Answer DMs"_s, u"dm"_s, confidence,
                                                                              u"Most orders start in DMs."_s)}}}));
        auto w = open<OnboardingAchievementPage>();
        QVERIFY(w);
        QWidget *dot = shownNamed(w->page, u"confidenceDot"_s);
        QCOMPARE(bool(dot), !color.isEmpty());
        if (dot) {
            // Reads the painted color at the center, away from the dot's softened edge. The middle
            // comes from the image's own size, which on a scaled screen is larger than the
            // widget's.
            const QImage image = dot->grab().toImage();
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).name(), color);
        }
        // The rationale shows in every row, so it doesn't depend on there being a dot.
        QVERIFY(shownNamed(w->page, u"rationale"_s));
    }

    void achievementAFailedCommitKeepsTheTicks()
    {
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s,
                             QJsonObject{{u"proposals"_s, QJsonArray{proposal(u"Answer DMs"_s, u"dm"_s),
                                                                     proposal(u"Chase invoices"_s, u"invoices"_s)}}}));
        serveCommit(500, achievementCommit);
        auto w = open<OnboardingAchievementPage>();
        QVERIFY(w);
        // Both rows start ticked, so this unticks the second. The uneven result, true then false,
        // shows that the ticks survived the failure and were not reset to all ticked.
        press(allShownNamed<QAbstractButton>(w->page, u"proposalCheck"_s).at(1));
        press(shownNamed<QAbstractButton>(w->page, u"continueButton"_s));
        QTRY_VERIFY(w->page->commitError());
        QVERIFY(shown<QLabel>(w->page, u"Couldn't save your picks. Try again in a moment."_s));
        QCOMPARE(ticks(w->page), (QList<bool>{true, false}));
        // Continue is enabled again after the failure, so the same picks can be sent once more.
        QVERIFY(shownNamed<QAbstractButton>(w->page, u"continueButton"_s)->isEnabled());
        QVERIFY(m_ui.locations.isEmpty());
    }

    // A malformed proposal must not be taken for an empty list: that would post a skip and lose
    // the user's choice. So no commit may be sent, and retry must load the good state.
    void achievementBadInputShowsTheErrorView()
    {
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s,
                             QJsonObject{{u"proposals"_s, QJsonArray{QJsonObject{{u"title"_s, 12}}}}}));
        auto w = open<OnboardingAchievementPage>();
        QVERIFY(w);
        QVERIFY(shown<QLabel>(w->page, u"We couldn't load the outcomes we'd pitch to you."_s));
        QVERIFY(m_backend.requestsTo(u"POST"_s, achievementCommit).isEmpty());
        serveState(stateWith(u"achievement-proposal"_s, u"pick"_s,
                             QJsonObject{{u"proposals"_s, QJsonArray{proposal(u"Answer DMs"_s, u"dm"_s)}}}));
        press(shownNamed<QAbstractButton>(w->page, u"retryButton"_s));
        QTRY_COMPARE(ticks(w->page), QList<bool>{true});
    }
};

// Takes the place of a QTEST_MAIN, so the caller must have created the QApplication the widgets
// need. The result is qExec's: 0 when all passed.
int runFootprintAchievementTest(int argc, char *argv[])
{
    FootprintAchievementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_footprint_achievement_pages.moc"
