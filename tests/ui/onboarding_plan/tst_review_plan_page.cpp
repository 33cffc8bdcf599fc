// The review plan page against the fake backend: schedules, moments, blockers and activation.
#include "fake_backend.h"
#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_review_plan_page.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu_row.h"
#include "plan_steps_fixture.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::plan_steps;
using namespace Qt::StringLiterals;

namespace {

using Window = PageWindow<OnboardingReviewPlanPage>;

// Builds one row of the plan JSON. Only the id and cron matter to most tests, so an empty name
// falls back to one made from the id: "g1" gives "Goal g1".
QJsonObject goalRow(const QString &id, const QString &cron, const QString &name = {})
{
    return {{u"goalId"_s, id},
            {u"goalName"_s, name.isEmpty() ? u"Goal "_s + id : name},
            {u"line"_s, u"Checked for "_s + id},
            {u"cron"_s, cron}};
}

// Wraps rows, blockers and moments in the "data" envelope the page reads. Left at its default,
// `moments` is undefined and the key is absent. A `{}` argument is a null value instead, so the
// key is sent as null.
QJsonObject planOf(const QJsonArray &rows, const QJsonValue &moments = QJsonValue::Undefined,
                   const QJsonArray &blockers = {})
{
    QJsonObject plan{{u"rows"_s, rows}, {u"blockers"_s, blockers}};
    // An absent key and an empty object mean different things to the page: the first still shows
    // the instant alerts line, the second shows no card. The key must therefore stay out when
    // undefined.
    if (!moments.isUndefined())
        plan.insert(u"moments"_s, moments);
    return {{u"data"_s, plan}};
}

} // namespace

class ReviewPlanPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Collects the toasts and the navigation locations the page asks for. Shared by all tests and
    // emptied in init().
    RecordingUiHost m_ui;

    // Counts plan loads since init() cleared the request log. One means just the opening load, two
    // means the page reloaded.
    int reads() const { return m_backend.requestsTo(u"GET"_s, u"/onboarding/review-plan"_s).size(); }
    // Bodies of the schedule changes sent so far, oldest first.
    QList<QJsonObject> updates() const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/onboarding/review-plan/update"_s))
            out << r.jsonObject();
        return out;
    }
    // Gives the same plan to every load. Tests whose second load must differ register a counting
    // handler instead.
    void servePlan(const QJsonObject &plan)
    {
        m_backend.on(u"GET"_s, u"/onboarding/review-plan"_s, FakeResponse::json(plan));
    }
    // Opens the page and waits for its first load to settle, whether it ends in a plan or in the
    // error card. Returns null if loading never ends, so callers check the pointer before using
    // it. The default path is the onboarding step; "/_dev/review-plan" opens the bench copy, which
    // does not navigate on.
    std::unique_ptr<Window> open(const QString &path = u"/onboarding/review-plan"_s)
    {
        auto w = std::make_unique<Window>(path);
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // Looks the button up afresh on each call, so a test never holds a pointer from before a
    // reload.
    QAbstractButton *startButton(const Window &w) const
    {
        return shownNamed<QAbstractButton>(w.page, u"startWorkingButton"_s);
    }
    // Opens the goal's menu with its chip and picks `label`.
    void choose(Window &w, const QString &goalId, const QString &label)
    {
        auto *chip = qobject_cast<QAbstractButton *>(w.page->chip(goalId));
        press(chip);
        ElegantPopupMenuRow *item = nullptr;
        // The menu is searched for in the window rather than in the page, and polled for because
        // the row need not exist right after the press.
        QTRY_VERIFY((item = childWithText<ElegantPopupMenuRow>(&w.window, label)));
        QTest::mouseClick(item, Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs once for the whole suite: the sign-in is shared, while routes and recordings are reset
    // for each test in init().
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // m_ui dies with the test object, yet further suites run in the same process, so the global
    // host must not go on pointing at it.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every test function and again before each data row, so request
    // counts, toasts and locations start from nothing each time.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        // Has to come after clearRoutes(), which would drop it. Tests then add only the routes
        // they are about.
        m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 8}, {u"total"_s, 9}}}}));
    }

    // ---- the plan as shown ----

    void blockersDisableStartWorking()
    {
        // One valid row plus two blockers: the blockers alone must be what keeps the button
        // disabled.
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}, {},
                         {u"Approve the <b>wholesale</b> sheet"_s, u"Connect Instagram"_s}));
        auto w = open();
        QVERIFY(w);
        auto *card = shownNamed<ElegantAdvisoryCard>(w->page, u"blockersCard"_s);
        QVERIFY(card);
        QCOMPARE(card->chip()->label(), u"A couple of things first"_s);
        QCOMPARE(card->tone(), ElegantTone::warning);
        const QStringList texts = labelTexts(card);
        // The blockers share one label, one per line, with the markup characters left as they
        // came.
        QVERIFY(texts.contains(u"Approve the <b>wholesale</b> sheet\nConnect Instagram"_s));
        // Blocker text comes from the backend, so the label must be plain text; with automatic
        // format detection the <b> tags would be rendered as bold.
        QCOMPARE(shownLabel(card, u"Approve the <b>wholesale</b> sheet\nConnect Instagram"_s)->textFormat(),
                 Qt::PlainText);
        QVERIFY(startButton(*w));
        QVERIFY(!startButton(*w)->isEnabled());
        // Merely showing the plan must not activate anything.
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/onboarding/activate"_s).isEmpty());
    }

    // Each row maps a cron to the chip's words, its tooltip and the menu row shown as selected.
    // Words and selection are separate decisions, which the nine o'clock row shows.
    void chipsShowTheirScheduleAndTheMenuMarksIt_data()
    {
        QTest::addColumn<QString>("cron");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("marked"); // the menu row shown as selected, empty for none
        QTest::newRow("monday") << u"0 8 * * 1"_s << u"Monday mornings"_s << QString() << u"Monday mornings"_s;
        QTest::newRow("first of the month")
            << u"0 9 1 * *"_s << u"First of the month"_s << QString() << u"First of the month"_s;
        // Any Monday morning hour may get the menu's words, but a row is marked only when the cron
        // is the one it would send. Here 9:00 differs from the menu's "0 8 * * 1", so nothing is
        // selected.
        QTest::newRow("monday at nine: named, not marked")
            << u"0 9 * * 1"_s << u"Monday mornings"_s << QString() << QString();
        // Surrounding blanks are ignored when matching, so this counts as "0 8 * * *".
        QTest::newRow("blanks around still mark")
            << u" 0 8 * * * "_s << u"Every morning"_s << QString() << u"Every morning"_s;
        // A cron outside the known patterns is called custom, and the tooltip then carries the raw
        // expression so the schedule can still be read.
        QTest::newRow("weekday range") << u"30 7 * * 1-5"_s << u"Custom schedule"_s << u"30 7 * * 1-5"_s << QString();
    }
    void chipsShowTheirScheduleAndTheMenuMarksIt()
    {
        QFETCH(QString, cron);
        QFETCH(QString, label);
        QFETCH(QString, tooltip);
        QFETCH(QString, marked);
        servePlan(planOf({goalRow(u"g1"_s, cron, u"Win three cafes"_s)}));
        auto w = open();
        QVERIFY(w);
        auto *chip = qobject_cast<QAbstractButton *>(w->page->chip(u"g1"_s));
        QVERIFY(chip);
        QCOMPARE(chip->text(), label);
        QCOMPARE(chip->toolTip(), tooltip);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(chip);
        // The goal's name is part of the accessible name, since the visible chip text alone would
        // not tell two goals on the same schedule apart.
        QCOMPARE(a->text(QAccessible::Name), u"Win three cafes: "_s + label);
        press(chip);
        // Polls until the menu is up. The count is exact: a custom schedule does not add a fourth
        // row.
        QTRY_COMPARE(w->window.findChildren<ElegantPopupMenuRow *>().size(), 3);
        QStringList rows;
        QStringList selected;
        for (ElegantPopupMenuRow *row : w->window.findChildren<ElegantPopupMenuRow *>()) {
            rows << row->item().label;
            if (row->isSelected())
                selected << row->item().label;
        }
        QCOMPARE(rows, (QStringList{u"Every morning"_s, u"Monday mornings"_s, u"First of the month"_s}));
        // No mark has to compare with an empty list; QStringList{marked} would hold one empty
        // string and never match.
        QCOMPARE(selected, marked.isEmpty() ? QStringList() : QStringList{marked});
    }

    // Each row pairs a moments value with the exact lines expected, in order.
    void momentsInWords_data()
    {
        QTest::addColumn<QJsonValue>("moments");
        QTest::addColumn<QStringList>("lines");
        // Without the key the page falls back to the single instant alerts line.
        QTest::newRow("no moments: alerts only")
            << QJsonValue(QJsonValue::Undefined) << QStringList{u"Instant alerts only for what cannot wait"_s};
        QTest::newRow("empty moments: no card") << QJsonValue(QJsonObject()) << QStringList{};
        // Covers each kind of moment at once: three days are joined with a comma and "and", one
        // goal is singular and two are plural.
        QTest::newRow("everything")
            << QJsonValue(QJsonObject{
                   {u"morningNote"_s, true},
                   {u"contentDrafts"_s,
                    QJsonObject{{u"days"_s, QJsonArray{u"Tuesday"_s, u"Thursday"_s, u"Saturday"_s}}}},
                   {u"weeklyReview"_s, QJsonObject{{u"day"_s, u"Friday"_s}, {u"enabled"_s, true}, {u"goalCount"_s, 1}}},
                   {u"monthly"_s, QJsonObject{{u"enabled"_s, true}, {u"goalCount"_s, 2}}},
                   {u"instantAlerts"_s, true}})
            << QStringList{u"A short morning note every day"_s,
                           u"Post drafts on Tuesday, Thursday and Saturday, waiting for your OK"_s,
                           u"One Friday review covering 1 goal"_s, u"A monthly look at 2 goals"_s,
                           u"Instant alerts only for what cannot wait"_s};
        // The joining and plural rules from the other side: a lone day has no "and", and the
        // monthly line is singular for one goal. Absent keys add no line.
        QTest::newRow("one day, two days")
            << QJsonValue(QJsonObject{{u"contentDrafts"_s, QJsonObject{{u"days"_s, QJsonArray{u"Monday"_s}}}},
                                      {u"monthly"_s, QJsonObject{{u"enabled"_s, true}, {u"goalCount"_s, 1}}}})
            << QStringList{u"Post drafts on Monday, waiting for your OK"_s, u"A monthly look at 1 goal"_s};
        // A review needs both to be enabled and to cover a goal. The weekly one is enabled with 0
        // goals, the monthly one has 3 goals but is disabled, so only the drafts line is left.
        QTest::newRow("0 goals and disabled reviews are dropped")
            << QJsonValue(QJsonObject{
                   {u"weeklyReview"_s, QJsonObject{{u"day"_s, u"Friday"_s}, {u"enabled"_s, true}, {u"goalCount"_s, 0}}},
                   {u"monthly"_s, QJsonObject{{u"enabled"_s, false}, {u"goalCount"_s, 3}}},
                   {u"contentDrafts"_s, QJsonObject{{u"days"_s, QJsonArray{u"Tuesday"_s, u"Friday"_s}}}}})
            << QStringList{u"Post drafts on Tuesday and Friday, waiting for your OK"_s};
    }
    void momentsInWords()
    {
        QFETCH(QJsonValue, moments);
        QFETCH(QStringList, lines);
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}, moments));
        auto w = open();
        QVERIFY(w);
        QWidget *card = shownNamed(w->page, u"momentsCard"_s);
        // The card exists exactly when there is at least one line to put in it.
        QCOMPARE(bool(card), !lines.isEmpty());
        QStringList shownLines;
        for (QLabel *line : allShownNamed<QLabel>(w->page, u"momentLine"_s))
            shownLines << line->text();
        QCOMPARE(shownLines, lines);
        if (card)
            QVERIFY(labelTexts(card).contains(u"All of it arrives as app notifications."_s));
    }

    // ---- schedule changes ----

    void aScheduleChangeSendsOnlyANewCron_data()
    {
        // What decides is the cron, not the words on the chip: a pick is sent only if its cron
        // differs from the current one.
        QTest::addColumn<QString>("cron");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::newRow("the same cron sends nothing") << u"0 8 * * 1"_s << u"Monday mornings"_s << QString();
        // The chip already reads "Monday mornings" at 9:00, but picking that row means 8:00, so
        // the change is real and must be sent.
        QTest::newRow("same words, other cron") << u"0 9 * * 1"_s << u"Monday mornings"_s << u"0 8 * * 1"_s;
        QTest::newRow("a custom schedule") << u"30 7 * * 1-5"_s << u"First of the month"_s << u"0 9 1 * *"_s;
    }
    void aScheduleChangeSendsOnlyANewCron()
    {
        QFETCH(QString, cron);
        QFETCH(QString, pick);
        QFETCH(QString, sent);
        // The second goal is there to show that saving one row blocks the other's chip and leaves
        // its schedule alone.
        servePlan(planOf({goalRow(u"g1"_s, cron), goalRow(u"g2"_s, u"0 8 * * *"_s)}));
        // The delay holds the page in its saving state long enough for the ring and the disabled
        // chip to be seen.
        m_backend.on(u"POST"_s, u"/onboarding/review-plan/update"_s,
                     FakeResponse::json(QJsonObject{{u"ok"_s, true}}).withDelay(200));
        auto w = open();
        QVERIFY(w);
        choose(*w, u"g1"_s, pick);
        if (sent.isEmpty()) {
            // Absence cannot be polled for, so events are drained and a short wait gives a wrong
            // request time to arrive.
            drainEvents();
            QTest::qWait(50);
            QVERIFY(updates().isEmpty());
            QVERIFY(!w->page->updatingGoal());
            return;
        }
        // While it saves, its chip is a ring and the other chips ignore taps.
        QTRY_VERIFY(shownNamed(w->page, u"savingRing"_s));
        // chip() gives null for the goal being saved, because the ring stands in its place.
        QVERIFY(!w->page->chip(u"g1"_s));
        QVERIFY(!w->page->chip(u"g2"_s)->isEnabled());
        QTRY_COMPARE(updates().size(), 1);
        // Compares the whole object, so an extra field in the body would fail too.
        QCOMPARE(updates().first(), (QJsonObject{{u"goalId"_s, u"g1"_s}, {u"cron"_s, sent}}));
        QTRY_VERIFY(!w->page->updatingGoal());
        QTRY_VERIFY(w->page->chip(u"g1"_s));
        QCOMPARE(qobject_cast<QAbstractButton *>(w->page->chip(u"g1"_s))->text(), pick);
        QVERIFY(w->page->chip(u"g2"_s)->isEnabled());
        QCOMPARE(w->page->plan()->rows.at(1).cron, u"0 8 * * *"_s);
        // A successful change is put into the loaded plan directly; the new label appears without
        // a second load.
        QCOMPARE(reads(), 1);
    }

    // Each row gives the server's refusal, the toast it must produce and the number of plan loads
    // afterwards. Only the 500 row expects a reload.
    void refusedScheduleChanges_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("reads");
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"Pick a time in the morning."})")
                                            << u"Pick a time in the morning."_s << 1;
        QTest::newRow("400 without") << 400 << QByteArray() << u"Invalid cron expression."_s << 1;
        // The server's "gone" is not shown: a 404 has its own fixed text, unlike a 400, whose
        // message is passed on.
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"gone"})")
                             << u"Could not find that goal. Try refreshing."_s << 1;
        QTest::newRow("500 reloads") << 500 << QByteArray("{}") << u"Could not update the schedule. Please try again."_s
                                     << 2;
        // Toast text is capped at 200 characters: of the 300 sent, 199 are kept and an ellipsis
        // takes the last place.
        QTest::newRow("a long message is cut")
            << 400 << (R"({"message":")" + QByteArray(300, 'x') + R"("})") << QString(199, u'x') + QChar(0x2026) << 1;
    }
    void refusedScheduleChanges()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, snack);
        QFETCH(int, reads);
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}));
        m_backend.on(u"POST"_s, u"/onboarding/review-plan/update"_s,
                     body.isEmpty() ? FakeResponse::empty(status)
                                    : FakeResponse::text(status, body, "application/json"));
        auto w = open();
        QVERIFY(w);
        choose(*w, u"g1"_s, u"Every morning"_s);
        QTRY_COMPARE(m_ui.toastsTitled(snack), 1);
        // Waits for a possible reload as well as the update to finish, otherwise the loads could
        // be counted too early.
        QTRY_VERIFY(!w->page->updatingGoal() && !w->page->isLoading());
        // The fetched column `reads` hides the member function of the same name, hence `this->`.
        QCOMPARE(this->reads(), reads);
        const ToastRequest *note = nullptr;
        for (const ToastRequest &t : m_ui.toasts) {
            if (t.title == snack)
                note = &t;
        }
        QCOMPARE(note->durationMs, 4000);
        // The row keeps its old schedule.
        QTRY_VERIFY(w->page->chip(u"g1"_s));
        QCOMPARE(qobject_cast<QAbstractButton *>(w->page->chip(u"g1"_s))->text(), u"Monday mornings"_s);
    }

    // ---- activation ----

    void refusedActivationReloadsThenSaysWhy_data()
    {
        // The refusal and the blockers found on reloading vary together: either both list
        // something or both are empty, and the error text differs between the two.
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<QJsonArray>("reloadedBlockers");
        QTest::addColumn<QString>("error");
        QTest::newRow("blockers listed") << QByteArray(R"({"blockers":["Approve the sheet"]})")
                                         << QJsonArray{u"Approve the sheet"_s}
                                         << u"There are still a few things to finish first."_s;
        QTest::newRow("none listed") << QByteArray() << QJsonArray()
                                     << u"Something is not ready yet. Check the items above."_s;
    }
    void refusedActivationReloadsThenSaysWhy()
    {
        QFETCH(QByteArray, refusal);
        QFETCH(QJsonArray, reloadedBlockers);
        QFETCH(QString, error);
        // Counts loads. The first has no blockers, so the button can be pressed; later ones return
        // the row's blockers, as if they had come up in between.
        int n = 0;
        m_backend.on(u"GET"_s, u"/onboarding/review-plan"_s, [&n, reloadedBlockers](const FakeRequest &) {
            return FakeResponse::json(
                planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}, {}, ++n == 1 ? QJsonArray() : reloadedBlockers));
        });
        m_backend.on(u"POST"_s, u"/onboarding/activate"_s,
                     refusal.isEmpty() ? FakeResponse::empty(422)
                                       : FakeResponse::text(422, refusal, "application/json"));
        auto w = open();
        QVERIFY(w);
        press(startButton(*w));
        QTRY_COMPARE(w->page->activationError(), std::optional<QString>(error));
        // The opening load plus one caused by the 422.
        QCOMPARE(reads(), 2);
        QWidget *card = shownNamed(w->page, u"activationError"_s);
        QVERIFY(card && labelTexts(card).contains(error));
        QCOMPARE(bool(shownNamed(w->page, u"blockersCard"_s)), !reloadedBlockers.isEmpty());
        // With blockers the button is locked again; with none the user may try once more, even
        // though the error is showing.
        QCOMPARE(startButton(*w)->isEnabled(), reloadedBlockers.isEmpty());
        QVERIFY(!w->page->isActivated());
        QVERIFY(m_ui.locations.isEmpty());
    }

    // A 409 counts as success, since the plan is already on. Both statuses end on the done card,
    // and only the path decides whether the page moves on.
    void activationEndsOnTheDoneCard_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("200, walker step")
            << u"/onboarding/review-plan"_s << 200 << QStringList{u"/onboarding/walker"_s};
        QTest::newRow("409, walker step")
            << u"/onboarding/review-plan"_s << 409 << QStringList{u"/onboarding/walker"_s};
        QTest::newRow("409, bench copy") << u"/_dev/review-plan"_s << 409 << QStringList{};
    }
    void activationEndsOnTheDoneCard()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QStringList, locations);
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}));
        m_backend.on(u"POST"_s, u"/onboarding/activate"_s,
                     FakeResponse::json(status, QJsonObject{{u"message"_s, u"Already activated"_s}}));
        auto w = open(path);
        QVERIFY(w);
        press(startButton(*w));
        QTRY_VERIFY(shownNamed(w->page, u"doneCard"_s));
        const QStringList texts = labelTexts(shownNamed(w->page, u"doneCard"_s));
        QVERIFY(texts.contains(u"Everything is on."_s) && texts.contains(u"I'll take it from here."_s));
        // The move to the next step waits 600 ms on the window's own clock. 599 must do nothing
        // and 1 more must trigger it, so the test pins the delay without real waiting.
        w->clock.advance(599);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
        w->clock.advance(1);
        drainEvents();
        QTRY_COMPARE(m_ui.locations, locations);
        QVERIFY(shownNamed(w->page, u"doneCard"_s));
        // One press sends one activation, also when the answer is 409.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/activate"_s).size(), 1);
    }

    void aPlanAlreadyOnOpensDoneAndStays()
    {
        QJsonObject plan = planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)});
        // toObject() returns a copy, so the changed data has to be wrapped in a new envelope to
        // have any effect.
        QJsonObject data = plan.value(u"data"_s).toObject();
        data.insert(u"activated"_s, true);
        servePlan(QJsonObject{{u"data"_s, data}});
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"doneCard"_s));
        // Well past the 600 ms that follow a fresh activation: a plan that was already on when
        // opened must not navigate by itself.
        w->clock.advance(1000);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
    }

    void otherActivationFailures()
    {
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}));
        // Unlike a 422, a server error says nothing new about the plan, so the page does not
        // reload and leaves the button enabled for another try.
        m_backend.on(u"POST"_s, u"/onboarding/activate"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = open();
        QVERIFY(w);
        press(startButton(*w));
        QTRY_COMPARE(w->page->activationError(), std::optional<QString>(u"Something went wrong. Please try again."_s));
        QCOMPARE(reads(), 1);
        QVERIFY(startButton(*w)->isEnabled());
    }

    // ---- overlapping and late answers ----

    // A refused activation and a failed schedule change both reload; the reload started first
    // answers last, with the older plan, and must not replace the newer one.
    void anOlderLoadNeverOverwritesANewerOne()
    {
        // Load 1 is the opening one with "g1". Load 2 follows the immediate 422 and answers "old"
        // after 1200 ms. Load 3 follows the schedule failure at 300 ms and answers "new" at once,
        // so it overtakes load 2.
        int n = 0;
        m_backend.on(u"GET"_s, u"/onboarding/review-plan"_s, [&n](const FakeRequest &) {
            ++n;
            if (n == 2)
                return FakeResponse::json(planOf({goalRow(u"old"_s, u"0 8 * * 1"_s)})).withDelay(1200);
            return FakeResponse::json(planOf({goalRow(n == 1 ? u"g1"_s : u"new"_s, u"0 8 * * 1"_s)}));
        });
        // This delay makes the activation's reload start first. Without it the two reloads could
        // swap places.
        m_backend.on(u"POST"_s, u"/onboarding/review-plan/update"_s,
                     FakeResponse::json(500, QJsonObject{}).withDelay(300));
        m_backend.on(u"POST"_s, u"/onboarding/activate"_s, FakeResponse::json(422, QJsonObject{}));
        auto w = open();
        QVERIFY(w);
        choose(*w, u"g1"_s, u"Every morning"_s);
        // The change must be under way before activation is pressed, so that both calls overlap.
        QTRY_VERIFY(w->page->updatingGoal());
        press(startButton(*w));
        QTRY_COMPARE(n, 3);
        QTRY_VERIFY(w->page->chip(u"new"_s));
        QTRY_VERIFY(w->page->activationError());
        // Longer than the 1200 ms delay, so the "old" answer has surely come in before the final
        // checks.
        QTest::qWait(1300);
        drainEvents();
        QVERIFY(w->page->chip(u"new"_s));
        QVERIFY(!w->page->chip(u"old"_s));
        QCOMPARE(w->page->plan()->rows.first().goalId, u"new"_s);
    }

    // One row for each kind of call that can be in flight when the page goes away.
    void leavingMidCallNavigatesNowhere_data()
    {
        QTest::addColumn<bool>("activate");
        QTest::newRow("activation") << true;
        QTest::newRow("schedule change") << false;
    }
    void leavingMidCallNavigatesNowhere()
    {
        QFETCH(bool, activate);
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}));
        // Both answers take 300 ms, which leaves time to delete the page while the call is still
        // open.
        m_backend.on(u"POST"_s, u"/onboarding/activate"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"activated"_s, true}}}}).withDelay(300));
        m_backend.on(u"POST"_s, u"/onboarding/review-plan/update"_s,
                     FakeResponse::json(500, QJsonObject{}).withDelay(300));
        auto w = open();
        QVERIFY(w);
        if (activate) {
            press(startButton(*w));
            QTRY_VERIFY(w->page->isActivating());
        } else {
            choose(*w, u"g1"_s, u"Every morning"_s);
            QTRY_VERIFY(w->page->updatingGoal());
        }
        delete w->page;
        // The window outlives the page here, so its pointer is cleared rather than left dangling.
        w->page = nullptr;
        // Real time for the 300 ms answer to arrive, then clock time beyond the 600 ms navigation
        // delay. Either could wake a callback belonging to the deleted page.
        QTest::qWait(500);
        w->clock.advance(1000);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
        // With a live page the failed change would reload and show a toast; here neither may
        // happen.
        QCOMPARE(reads(), 1);
        QCOMPARE(m_ui.toastsTitled(u"Could not update the schedule. Please try again."_s), 0);
    }

    // ---- bad input ----

    void aBrokenPlanShowsTheLoadErrorAndTryAgainRecovers()
    {
        // The first answer is valid JSON with status 200, but its row has no goalId and a number
        // for a name. The page must treat that as a failed load. The second answer is good, so
        // retrying recovers.
        int n = 0;
        m_backend.on(u"GET"_s, u"/onboarding/review-plan"_s, [&n](const FakeRequest &) {
            if (++n == 1)
                return FakeResponse::json(
                    QJsonObject{{u"data"_s, QJsonObject{{u"rows"_s, QJsonArray{QJsonObject{{u"goalName"_s, 5}}}}}}});
            return FakeResponse::json(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}));
        });
        auto w = open();
        QVERIFY(w);
        QWidget *card = shownNamed(w->page, u"loadErrorCard"_s);
        QVERIFY(card);
        QVERIFY(labelTexts(card).contains(u"I had trouble loading your schedule."_s));
        QVERIFY(labelTexts(card).contains(u"Check your connection and try again."_s));
        press(shownNamed<QAbstractButton>(card, u"retryButton"_s));
        QTRY_VERIFY(w->page->chip(u"g1"_s));
        QVERIFY(!shownNamed(w->page, u"loadErrorCard"_s));
    }

    void aBareListIsAnEmptyPlan()
    {
        // An array at the top level has no "data" to read. It counts as a plan with no rows,
        // moments or blockers rather than as an error, so the alerts line shows and the button is
        // enabled.
        m_backend.on(u"GET"_s, u"/onboarding/review-plan"_s, FakeResponse::text(200, "[1,2]", "application/json"));
        auto w = open();
        QVERIFY(w);
        QVERIFY(shownNamed(w->page, u"reviewHeading"_s));
        QVERIFY(!shownNamed(w->page, u"scheduleCard"_s));
        QStringList lines;
        for (QLabel *line : allShownNamed<QLabel>(w->page, u"momentLine"_s))
            lines << line->text();
        QCOMPARE(lines, QStringList{u"Instant alerts only for what cannot wait"_s});
        QVERIFY(startButton(*w) && startButton(*w)->isEnabled());
    }

    // Enter on a focused chip opens its menu on the current schedule; the arrow keys and Enter
    // pick another.
    void theKeyboardChangesASchedule()
    {
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s)}));
        m_backend.on(u"POST"_s, u"/onboarding/review-plan/update"_s, FakeResponse::json(QJsonObject{{u"ok"_s, true}}));
        auto w = open();
        QVERIFY(w);
        QWidget *chip = w->page->chip(u"g1"_s);
        QCOMPARE(chip->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // Focus is given as if by Tab, and every later key goes to whichever widget holds focus,
        // so the test follows the same route as a keyboard user.
        chip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chip, Qt::Key_Return);
        ElegantPopupMenuRow *focused = nullptr;
        QTRY_VERIFY((focused = qobject_cast<ElegantPopupMenuRow *>(QApplication::focusWidget())));
        QCOMPARE(focused->item().label, u"Monday mornings"_s);
        QTest::keyClick(focused, Qt::Key_Down);
        // Waits for focus to leave the first row before reading it again; the cast below then
        // proves it landed on another menu row.
        QTRY_VERIFY(QApplication::focusWidget() != focused);
        auto *next = qobject_cast<ElegantPopupMenuRow *>(QApplication::focusWidget());
        QVERIFY(next);
        QCOMPARE(next->item().label, u"First of the month"_s);
        QTest::keyClick(next, Qt::Key_Return);
        QTRY_COMPARE(updates().size(), 1);
        QCOMPARE(updates().first().value(u"cron"_s).toString(), u"0 9 1 * *"_s);
        // The rebuilt row keeps the keyboard inside the page.
        QTRY_VERIFY(!w->page->updatingGoal());
        QTRY_VERIFY(QApplication::focusWidget() && w->page->isAncestorOf(QApplication::focusWidget()));
    }

    // ---- accessibility ----

    void accessibilityNamesChipsAndStartWorking()
    {
        servePlan(planOf({goalRow(u"g1"_s, u"0 8 * * 1"_s, u"Sell plates"_s),
                          goalRow(u"g2"_s, u"30 7 * * 1-5"_s, u"Stock the stall"_s)}));
        m_backend.on(u"POST"_s, u"/onboarding/activate"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"activated"_s, true}}}}));
        // The bench path keeps the page from navigating away once it is activated.
        auto w = open(u"/_dev/review-plan"_s);
        QVERIFY(w);
        QStringList names;
        for (QWidget *child : w->page->findChildren<QWidget *>()) {
            // Hidden widgets are skipped, so a name counts only if it belongs to something on
            // screen.
            if (!child->isVisible())
                continue;
            if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child))
                names << a->text(QAccessible::Name);
        }
        for (const QString &name : {u"Sell plates: Monday mornings"_s, u"Stock the stall: Custom schedule"_s,
                                    u"Start working"_s, u"How you will hear from me"_s})
            QVERIFY2(names.contains(name), qPrintable(name));
        QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(w->page->chip(u"g2"_s));
        // For a custom schedule the raw cron is also the accessible description, which gives
        // screen readers what the tooltip shows.
        QCOMPARE(chip->text(QAccessible::Description), u"30 7 * * 1-5"_s);
        QCOMPARE(chip->role(), QAccessible::Button);
        QAccessibleInterface *start = QAccessible::queryAccessibleInterface(startButton(*w));
        QVERIFY(start && start->actionInterface());
        // Triggers the button through its accessibility action, as assistive technology would,
        // instead of with a mouse click.
        start->actionInterface()->doAction(start->actionInterface()->actionNames().first());
        QTRY_VERIFY(shownNamed(w->page, u"doneCard"_s));
    }
};

// Needs an existing QApplication, which main() provides. Returns the value of qExec(), which is
// zero when no test failed.
int runReviewPlanPageTest(int argc, char *argv[])
{
    ReviewPlanPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_review_plan_page.moc"
