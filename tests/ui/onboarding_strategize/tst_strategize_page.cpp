/*
 * Runs the whole strategize page in a window against a fake backend, from the first read of the
 * goals to the final commit. A test sets the goals with serveState() and the answers for sessions
 * and conversations, then opens the page, which reads the state, picks the active goal, starts its
 * session and shows its chat. Tests act by mouse click or accessible action and check shown texts,
 * recorded posts and navigation. Routes have to be registered before the page opens, and a changed
 * state has to be served before the page reads it again.
 */
#include "strategize_fixture.h"

#include "app/root_scope.h"
#include "features/onboarding_plan/embedded_setup_session_canvas.h"
#include "features/onboarding_plan/goal_dots_row.h"
#include "features/onboarding_plan/onboarding_strategize_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "platform/text_editing_controller.h"
#include "recording_ui_host.h"
#include "services/chat/chat_service.h"
#include "test_env.h"
#include "test_widgets.h"
#include "view_models/goal_session_controller.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::strategize;
using namespace Qt::StringLiterals;

using State = GoalSessionController::State;

namespace {

// Delivers queued calls, for all objects, without running the event loop: timers and network
// answers stay where they are. The look-ups below use it to see a page whose pending updates are
// done.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// The shown button with that text.
QAbstractButton *button(const QWidget *root, const QString &text)
{
    showPending();
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        // isVisible() also needs the parents to be shown, so a button in a hidden body with the
        // same text is passed over. The accessible name covers buttons whose text() is not what
        // they show.
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    // press() and pressAccessibly() fail on null, so a missing button ends in a failed check and
    // not in a crash.
    return nullptr;
}

// Whether a label, an elided text or what assistive technology reads below `root` says it.
bool shows(QWidget *root, const QString &text)
{
    showPending();
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // Visibility is judged up to root, whether or not root itself is on screen. The whole text
        // must match: "Locked in" is not found in a label that says "Goal g1: Locked in".
        if (label->isVisibleTo(root) && label->text() == text)
            return true;
    }
    for (ElidedText *t : root->findChildren<ElidedText *>()) {
        if (t->isVisibleTo(root) && t->text() == text)
            return true;
    }
    return readTexts(root).contains(text);
}

// The first action assistive technology offers, as a screen reader runs it; a press clicks
// once its short visible press is over.
void pressAccessibly(QAbstractButton *b)
{
    // A failed check in this helper returns from the helper alone; the test that called it goes
    // on, though it is marked as failed.
    QVERIFY(b);
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(b)->actionInterface();
    QVERIFY(actions && !actions->actionNames().isEmpty());
    // The action may destroy the button while the wait below runs events, so the wait looks
    // through a QPointer and accepts a button that is gone.
    const QPointer<QAbstractButton> pressed(b);
    actions->doAction(actions->actionNames().first());
    QTRY_VERIFY(!pressed || !pressed->isDown());
}

void press(QAbstractButton *b)
{
    QVERIFY(b);
    // A click on a disabled button has no effect, and the test would fail later at a place that
    // tells less.
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

// The page in its top-level window, with what surrounds it. The page is a child of the window and
// is destroyed with it, so the raw pointer needs no delete.
struct PageWindow {
    QWidget window;
    RootScope scope;
    OnboardingStrategizePage *page = nullptr;

    PageWindow()
    {
        window.resize(1200, 900);
        // The scope and the overlay host are put on the window before the page is made, so both
        // are in place from its construction on.
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new OnboardingStrategizePage(&window);
        page->setGeometry(0, 0, 1200, 900);
        window.show();
    }
    // Null while nothing is open, which answerSkipDialog() uses to see the dialog come and go.
    OverlayEntry *top() const { return OverlayHost::of(&window)->topEntry(); }
    int openEntries() const { return int(OverlayHost::of(&window)->entries().size()); }
    QList<EmbeddedSetupSessionCanvas *> canvases() const
    {
        // A widget released with deleteLater() remains a child until this event is delivered.
        // Without it, a canvas already replaced would still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page->findChildren<EmbeddedSetupSessionCanvas *>();
    }
};

} // namespace

class StrategizePageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // The route that answers the state now, or -1 for none. init() sets it back because
    // clearRoutes() has dropped the route itself.
    int m_stateRoute = -1;

    // Takes the old answer away before adding the new one, so a single route serves the state. It
    // may be called with the page open, even from within another route's handler; the next read
    // then gets the new goals.
    void serveState(const QJsonArray &goals)
    {
        m_backend.removeRoute(m_stateRoute);
        m_stateRoute = m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s, state(goals));
    }
    // Counts since init(), the page's first read included.
    int reads() const { return int(m_backend.requestsTo(u"GET"_s, u"/onboarding/strategize/state"_s).size()); }
    int sent(const QString &path) const { return int(m_backend.requestsTo(u"POST"_s, path).size()); }
    QStringList turns() const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s))
            out << r.jsonObject().value(u"command"_s).toString();
        return out;
    }
    // Gives null if the page is still loading when the wait runs out, so callers check the result
    // before using it. A load that failed counts as finished and returns the page with its error.
    // The events are drained so that what the end of the load has queued is done too.
    std::unique_ptr<PageWindow> open()
    {
        auto w = std::make_unique<PageWindow>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // Answers the skip confirmation with the button of that label.
    void answerSkipDialog(PageWindow &w, const QString &label)
    {
        QTRY_VERIFY(w.top());
        QVERIFY(shows(w.top(), u"Skip this goal?"_s));
        QVERIFY(shows(w.top(), u"You can come back and plan this goal later. Skip it for now and continue with the "
                               u"others."_s));
        // Searches inside the dialog alone, so that "Skip" cannot pick a button of the page
        // beneath.
        QWidget *target = childWithText<QAbstractButton>(w.top(), label);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        // Waits for the dialog to close, so the caller can go on with the page or ask again.
        QTRY_VERIFY(!w.top());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // What the test before left in flight (writes outlive their page) has arrived first.
        QVERIFY(settleNetwork(m_backend));
        // Cleared after the wait above and not before: a late write from the earlier test would
        // otherwise be recorded here and spoil the counts of sent().
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_stateRoute = -1;
        m_backend.on(u"GET"_s, u"/onboarding/state"_s, FakeResponse::json(QJsonObject{}));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, answerStream());
    }

    // ---- the page ----

    void noGoals()
    {
        serveState({});
        auto w = open();
        QVERIFY(w);
        QVERIFY(shows(w->page, OnboardingStrategizePage::noGoalsText));
        QVERIFY(!shows(w->page, u"Finish planning or skip each goal to continue."_s));
        // An empty list does not count as everything resolved: although no goal is open, Continue
        // stays closed.
        QVERIFY(!w->page->continueButton()->isEnabled());
        QVERIFY(w->canvases().isEmpty());
    }

    // Ratified, skipped, not started: the third is active and its session starts, once; its
    // chat opens and gets the first message once.
    void thirdGoalActiveAndStarted()
    {
        serveState({goal(u"g1"_s, u"ratified"_s, u"cv-0"_s), goal(u"g2"_s, u"skipped"_s),
                    goal(u"g3"_s, u"not_started"_s, {}, u"VIGILANCE"_s)});
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g3/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-3"_s}}));
        // The route's id is kept because the conversation has to be answered differently when the
        // chat opens a second time.
        const int empty = m_backend.on(u"GET"_s, u"/conversations/cv-3"_s, conversation(u"cv-3"_s));
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->page->activeIndex(), 2);
        QTRY_VERIFY(w->page->canvas());
        QCOMPARE(w->page->canvas()->conversationId(), u"cv-3"_s);
        QTRY_COMPARE(turns(), QStringList{u"Help me build a strategy for: Goal g3."_s});
        QCOMPARE(sent(u"/onboarding/strategize/g3/start-session"_s), 1);
        auto *chip = w->page->findChild<ElegantToneChip *>(u"plannedChip"_s);
        QVERIFY(chip);
        // Skipped goals count as planned too: one ratified and one skipped make 2 of 3.
        QCOMPARE(chip->label(), u"2 of 3 planned"_s);
        QVERIFY(shows(w->page, u"Finish planning or skip each goal to continue."_s));
        QVERIFY(!w->page->continueButton()->isEnabled());
        // The dots name each goal and its state.
        QStringList dots;
        for (GoalDot *dot : w->page->dotsRow()->dots())
            dots << dot->accessibleName();
        // Also fixes the order: the dots stand as the goals do in the state.
        QCOMPARE(dots, (QStringList{u"Goal g1: Locked in"_s, u"Goal g2: Skipped"_s, u"Goal g3: Ready to plan"_s}));
        // Tapping the active dot does nothing; a skipped goal shows its body, and starts only
        // when asked.
        press(w->page->dotsRow()->dots().at(2));
        QCOMPARE(sent(u"/onboarding/strategize/g3/start-session"_s), 1);
        press(w->page->dotsRow()->dots().at(1));
        QCOMPARE(w->page->activeIndex(), 1);
        QVERIFY(shows(w->page, u"Skipped. Tap the dot above to plan this goal."_s));
        QVERIFY(w->canvases().isEmpty());
        QCOMPARE(sent(u"/onboarding/strategize/g2/start-session"_s), 0);
        // Back on the third goal its chat is opened anew, and says nothing more: it has a turn.
        m_backend.removeRoute(empty);
        // The fake conversation is a fixed answer and does not learn of the turn posted above, so
        // a message is added by hand. That message is what keeps the first prompt from going out
        // again.
        m_backend.on(u"GET"_s, u"/conversations/cv-3"_s,
                     conversation(u"cv-3"_s, {chatMessageJson(u"cv-3"_s, u"m1"_s, 1, u"Help"_s, kStart)}));
        press(w->page->dotsRow()->dots().at(2));
        QTRY_VERIFY(w->page->canvas());
        QCOMPARE(w->canvases().size(), 1);
        // Leaves time for an unwanted second prompt, which would make the count below 2.
        QTest::qWait(200);
        QCOMPARE(turns().size(), 1);
    }

    // Every goal resolved at load: the first stays active and Continue works; a failed commit
    // shows its text and the button is pressable again.
    void allResolvedCommit()
    {
        // The first goal has a conversation, cv-1, yet the end of the test finds no canvas: a
        // ratified goal shows its own body and does not reopen the chat.
        serveState({goal(u"g1"_s, u"ratified"_s, u"cv-1"_s), goal(u"g2"_s, u"skipped"_s)});
        const int failing =
            m_backend.on(u"POST"_s, u"/onboarding/strategize/commit"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->page->activeIndex(), 0);
        QVERIFY(shows(w->page, u"Locked in"_s));
        QVERIFY(!shows(w->page, u"Finish planning or skip each goal to continue."_s));
        press(w->page->continueButton());
        QTRY_VERIFY(w->page->commitError());
        QVERIFY(shows(w->page, u"Could not save your plans. Please try again."_s));
        // The error must leave the user on the page, so no navigation may have been recorded.
        QVERIFY(m_ui.locations.isEmpty());
        m_backend.removeRoute(failing);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/commit"_s, FakeResponse::json(QJsonObject{}));
        press(w->page->continueButton());
        // The whole list is compared, so exactly one navigation was made, by the second press.
        QTRY_COMPARE(m_ui.locations, QStringList{u"/onboarding/walker"_s});
        // One post for the failed press and one for the successful one; a retry made by the page
        // itself would show as a third.
        QCOMPARE(sent(u"/onboarding/strategize/commit"_s), 2);
        QVERIFY(w->canvases().isEmpty());
    }

    // "Skip for now" asks first: Cancel sends nothing; Skip skips and moves to the next goal.
    void skipCancelAndSkip()
    {
        serveState({goal(u"g1"_s, u"not_started"_s), goal(u"g2"_s, u"not_started"_s)});
        // The pattern serves both goals and puts the goal's id into the conversation's, so g2 gets
        // cv-g2 and the canvas can be matched to its goal.
        m_backend.on(u"POST"_s, u"/onboarding/strategize/:id/start-session"_s, [](const FakeRequest &r) {
            return FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-"_s + r.param(u"id"_s)}});
        });
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     [](const FakeRequest &r) { return conversation(r.param(u"id"_s)); });
        // The state changes before the skip is answered, so a read that follows the answer cannot
        // see g1 as still open.
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/skip"_s, [this](const FakeRequest &) {
            serveState({goal(u"g1"_s, u"skipped"_s), goal(u"g2"_s, u"not_started"_s)});
            return FakeResponse::json(QJsonObject{});
        });
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->page->canvas());
        press(button(w->page, u"Skip for now"_s));
        answerSkipDialog(*w, u"Cancel"_s);
        // A skip sent by mistake may still be queued, so events run before the count is compared
        // with 0.
        drainEvents();
        QCOMPARE(sent(u"/onboarding/strategize/g1/skip"_s), 0);
        QCOMPARE(w->page->activeIndex(), 0);
        press(button(w->page, u"Skip for now"_s));
        answerSkipDialog(*w, u"Skip"_s);
        QTRY_COMPARE(w->page->activeIndex(), 1);
        QCOMPARE(sent(u"/onboarding/strategize/g1/skip"_s), 1);
        QTRY_COMPARE(sent(u"/onboarding/strategize/g2/start-session"_s), 1);
        // Between the two goals there may be no canvas, or still the old one, so the pointer is
        // fetched and tested anew on each try.
        QTRY_VERIFY(w->page->canvas() && w->page->canvas()->conversationId() == u"cv-g2"_s);
        QCOMPARE(w->canvases().size(), 1);
    }

    // While the skip confirmation is open nothing under it acts: "Skip for now" pressed three
    // times through assistive technology asks once, and asks again once the answer is given.
    void skipPressedAccessiblyAsksOnce()
    {
        serveState({goal(u"g1"_s, u"not_started"_s), goal(u"g2"_s, u"not_started"_s)});
        m_backend.on(u"POST"_s, u"/onboarding/strategize/:id/start-session"_s, [](const FakeRequest &r) {
            return FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-"_s + r.param(u"id"_s)}});
        });
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     [](const FakeRequest &r) { return conversation(r.param(u"id"_s)); });
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->page->canvas());
        QAbstractButton *skip = button(w->page, u"Skip for now"_s);
        // An accessible action is called on the button directly and is not stopped by a dialog
        // lying over it, as a mouse click would be. So these presses test a guard that the mouse
        // could not reach.
        for (int i = 0; i < 3; ++i)
            pressAccessibly(skip);
        QTRY_VERIFY(w->top());
        drainEvents();
        // top() would look the same with three dialogs stacked, so the entries are counted.
        QCOMPARE(w->openEntries(), 1);
        answerSkipDialog(*w, u"Cancel"_s);
        QCOMPARE(w->openEntries(), 0);
        // The answer has to lift the guard again; otherwise the button would stay dead after one
        // Cancel.
        pressAccessibly(skip);
        QTRY_COMPARE(w->openEntries(), 1);
        answerSkipDialog(*w, u"Cancel"_s);
        QCOMPARE(sent(u"/onboarding/strategize/g1/skip"_s), 0);
    }

    // Skipping the last open goal keeps it active with its skipped body, and Continue opens.
    void skippingTheLastKeepsItActive()
    {
        serveState({goal(u"g1"_s, u"ratified"_s), goal(u"g2"_s, u"not_started"_s)});
        // The 503 leads to the offer of a quick draft. A 500, as in badStateAndFailedStart(),
        // gives the start error with Retry instead.
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g2/start-session"_s, FakeResponse::json(503, QJsonObject{}));
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g2/fallback-proposal"_s,
                     FakeResponse::json(QJsonObject{{u"name"_s, u"Quick start plan"_s}}));
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g2/skip"_s, [this](const FakeRequest &) {
            serveState({goal(u"g1"_s, u"ratified"_s), goal(u"g2"_s, u"skipped"_s)});
            return FakeResponse::json(QJsonObject{});
        });
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->page->activeIndex(), 1);
        // The strategist is away: the quick draft, then its skip (no confirmation).
        QTRY_VERIFY(button(w->page, u"Use a quick draft instead"_s));
        QVERIFY(shows(w->page, u"The AI planning session isn't available right now. Try again in a moment or use a "
                               u"quick draft."_s));
        press(button(w->page, u"Use a quick draft instead"_s));
        QTRY_VERIFY(button(w->page, u"Skip this goal for now"_s));
        press(button(w->page, u"Skip this goal for now"_s));
        // No dialog is answered before this wait: if one were shown here, the goal would stay open
        // and the wait would run out.
        QTRY_VERIFY(w->page->allResolved());
        // There is no open goal to move to, so the index stays at 1 rather than going back to the
        // ratified g1.
        QCOMPARE(w->page->activeIndex(), 1);
        QTRY_VERIFY(shows(w->page, u"Skipped. Tap the dot above to plan this goal."_s));
        QVERIFY(w->page->continueButton()->isEnabled());
        QCOMPARE(sent(u"/onboarding/strategize/g2/fallback-proposal"_s), 1);
        QCOMPARE(sent(u"/onboarding/strategize/g2/skip"_s), 1);
    }

    // A state of the wrong shape is the load error with Retry; a failed start stays retryable.
    void badStateAndFailedStart()
    {
        // An array where an object is expected, with no error status, so the shape alone makes the
        // load fail. The id goes into m_stateRoute so that serveState() can replace this answer.
        m_stateRoute = m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s, FakeResponse::json(QJsonArray{1}));
        const int failing = m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                                         FakeResponse::json(500, QJsonObject{}));
        auto w = open();
        QVERIFY(w);
        QVERIFY(w->page->loadError());
        QVERIFY(shows(w->page, OnboardingStrategizePage::loadErrorText));
        serveState({goal(u"g1"_s, u"not_started"_s)});
        press(button(w->page, u"Retry"_s));
        QTRY_VERIFY(!w->page->loadError() && !w->page->isLoading());
        // The reload that worked starts the session without another press, and that start meets
        // the 500.
        QTRY_VERIFY(shows(w->page, GoalSessionController::startFailedText));
        m_backend.removeRoute(failing);
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}}));
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversation(u"cv-1"_s));
        // The same label now belongs to the goal's start error. The load error is gone, so the
        // button found is a different one than before.
        press(button(w->page, u"Retry"_s));
        QTRY_VERIFY(w->page->canvas());
        // The failed start and the retry; the first Retry reloaded the state while no goal was
        // known and adds none of its own.
        QCOMPARE(sent(u"/onboarding/strategize/g1/start-session"_s), 2);
    }

    // ---- the embedded chat ----

    // A finalized draft reports the commit once: the page reads the state again and moves on.
    void committedOnce()
    {
        serveState({goal(u"g1"_s, u"in_progress"_s, u"cv-1"_s), goal(u"g2"_s, u"not_started"_s)});
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}, {u"existing"_s, true}}));
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g2/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-2"_s}}));
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     conversation(u"cv-1"_s, {chatMessageJson(u"cv-1"_s, u"m1"_s, 1, u"Help"_s, kStart),
                                              finalizedDraft(u"cv-1"_s)}));
        m_backend.on(u"GET"_s, u"/conversations/cv-2"_s, conversation(u"cv-2"_s));
        // The load reads the goal in progress; every later read says it is ratified.
        m_backend.removeRoute(m_stateRoute);
        // Shared with the handler, because the route is kept by the backend and can be asked after
        // this function has returned.
        auto count = std::make_shared<int>(0);
        m_stateRoute = m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s, [count](const FakeRequest &) {
            const QString first = ++*count == 1 ? u"in_progress"_s : u"ratified"_s;
            return state({goal(u"g1"_s, first, u"cv-1"_s), goal(u"g2"_s, u"not_started"_s)});
        });
        PageWindow w;
        QTRY_VERIFY(!w.page->isLoading());
        QTRY_COMPARE(w.page->activeIndex(), 1);
        // One read at load and one after the commit. A commit reported twice would lead to a
        // third, which the later check after the pause also looks for.
        QCOMPARE(reads(), 2);
        QVERIFY(w.page->controllerAt(0));
        // The first goal's controller is kept after the page has moved on, and holds the new
        // state.
        QCOMPARE(w.page->controllerAt(0)->state(), State::ratified);
        QTRY_VERIFY(w.page->canvas() && w.page->canvas()->conversationId() == u"cv-2"_s);
        QTest::qWait(200);
        QCOMPARE(reads(), 2);
        // Just the second goal gets its first prompt; cv-1 already had messages when it opened.
        QCOMPARE(turns(), QStringList{u"Help me build a strategy for: Goal g2."_s});
    }

    // A ratification whose refresh fails stays on that goal: "Locked in" from its controller,
    // and Continue waits for a later read.
    void ratifiedButRefreshFailed()
    {
        m_backend.removeRoute(m_stateRoute);
        auto count = std::make_shared<int>(0);
        m_stateRoute = m_backend.on(u"GET"_s, u"/onboarding/strategize/state"_s, [count](const FakeRequest &) {
            // The first read succeeds and the later ones fail, so the page opens normally and
            // loses just the refresh after the commit.
            if (++*count > 1)
                return FakeResponse::json(500, QJsonObject{});
            return state({goal(u"g1"_s, u"in_progress"_s, u"cv-1"_s), goal(u"g2"_s, u"not_started"_s)});
        });
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}}));
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     conversation(u"cv-1"_s, {chatMessageJson(u"cv-1"_s, u"m1"_s, 1, u"Help"_s, kStart),
                                              finalizedDraft(u"cv-1"_s)}));
        auto w = open();
        QVERIFY(w);
        QTRY_COMPARE(reads(), 2);
        // The last state the page could read still says in_progress, so these words cannot come
        // from there.
        QTRY_VERIFY(shows(w->page, u"Locked in"_s));
        QCOMPARE(w->page->activeIndex(), 0);
        QVERIFY(!w->page->continueButton()->isEnabled());
        // The page has not moved on: the second goal would have started its session on becoming
        // active.
        QCOMPARE(sent(u"/onboarding/strategize/g2/start-session"_s), 0);
    }

    // A conversation the server lost shows the refresh, heals once into a new canvas; lost
    // again, it is the error with "Try again".
    void healedChatGetsANewCanvas()
    {
        serveState({goal(u"g1"_s, u"not_started"_s)});
        m_backend.on(u"POST"_s, u"/onboarding/strategize/g1/start-session"_s,
                     FakeResponse::json(QJsonObject{{u"conversationId"_s, u"cv-1"_s}}));
        FakeResponse gone = FakeResponse::json(404, QJsonObject{{u"message"_s, u"Conversation not found"_s}});
        // The delay leaves time to attach the listener and to serve the new state before the 404
        // arrives.
        gone.delayMs = 150;
        // The pattern answers for any conversation, so the replacement cv-2 is lost as well and
        // the second failure follows without more setup.
        m_backend.on(u"GET"_s, u"/conversations/:id"_s, gone);
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->page->canvas());
        // Becomes null when the canvas is destroyed, which the test waits for below to prove that
        // it was replaced and not reused.
        QPointer<EmbeddedSetupSessionCanvas> first = w->page->canvas();
        auto said = std::make_shared<QStringList>();
        // The refresh text is on screen for a short time before the canvas is replaced, and
        // polling could miss it, so it is noted at each change that carries an error.
        connect(first->chatService(), &ChatService::changed, first, [first, said] {
            if (first && first->chatService()->error())
                said->append(first->statusLine()->text());
        });
        // Healing reads the state again and finds cv-2 there, which is how the new canvas gets its
        // conversation.
        serveState({goal(u"g1"_s, u"in_progress"_s, u"cv-2"_s)});
        QTRY_VERIFY(said->contains(EmbeddedSetupSessionCanvas::refreshingText));
        QTRY_VERIFY(w->page->canvas() && w->page->canvas()->conversationId() == u"cv-2"_s);
        QTRY_VERIFY(!first);
        QCOMPARE(w->canvases().size(), 1);
        QTRY_VERIFY(shows(w->page, GoalSessionController::healFailedText));
        QVERIFY(w->canvases().isEmpty());
        QVERIFY(turns().isEmpty());
        // The load and a single heal. The loss of cv-2 ends in the error without another read.
        QCOMPARE(reads(), 2);
        press(button(w->page, u"Retry"_s));
        // Retry asks for a session again: the first start came with the load, and healing had
        // added none.
        QTRY_COMPARE(sent(u"/onboarding/strategize/g1/start-session"_s), 2);
    }
};

// Builds the suite for this call alone, so its backend and UI host are gone before the next suite
// in the process sets up its own. The result is the number of failed tests.
int runStrategizePageTest(int argc, char *argv[])
{
    StrategizePageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_strategize_page.moc"
