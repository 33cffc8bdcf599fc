/*
 * Drives the onboarding plan page and its row editor as real widgets against a fake backend, a
 * recording UI host and a hand-stepped poll clock, then checks what is visible and what was sent.
 * A typical test sets its routes, opens a page through open(), waits for a card, presses controls
 * found by text or object name, and reads the recorded requests back. Routes must be in place
 * before the page opens, because opening it starts the first read. The backend and UI host are
 * shared by the tests, so init() clears them before each run. Most checks use the retrying QTRY
 * macros because replies and widget rebuilds arrive through the event loop.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_poll_clock.h"
#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "time_zone.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Delivers queued slot calls to their receivers at once, so a lookup sees widgets that a queued
// rebuild has just made. Other posted events, deferred deletes among them, stay in the queue.
void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Finds the first visible child whose text matches exactly, with buttons as the default type. A
// child inside a hidden parent does not count as visible, so the window has to be shown first. A
// null root or no match gives null, which lets callers poll this inside QTRY_VERIFY.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    showPending();
    if (!root)
        return nullptr;
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && child->text() == text)
            return child;
    }
    return nullptr;
}

// Collects the visible children with this object name in the order findChildren gives them, which
// the ladder test relies on to check line order. A null root gives an empty list.
template <typename T = QWidget>
QList<T *> allShownNamed(const QWidget *root, const QString &name)
{
    showPending();
    QList<T *> out;
    if (!root)
        return out;
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisible())
            out << child;
    }
    return out;
}

// Returns the first visible match, or null when there is none, so the same call can show that a
// control is present or that it is absent.
template <typename T = QWidget>
T *shownNamed(const QWidget *root, const QString &name)
{
    const QList<T *> all = allShownNamed<T>(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

// The texts of the shown labels and tone chips.
QStringList labelTexts(const QWidget *root)
{
    // Unlike the finders above, this needs a non-null root and does not deliver queued calls
    // first, so it belongs after a wait. Labels come before chips in the result, whatever their
    // order on screen.
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            out << label->text();
    }
    for (ElegantToneChip *chip : root->findChildren<ElegantToneChip *>()) {
        if (chip->isVisible())
            out << chip->label();
    }
    return out;
}

// A failed QVERIFY here marks the test as failed but returns from press() alone, so the calling
// test runs on. The checks keep a null or disabled button from being clicked.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Builds one plan row as the backend would serve it. The default params is a null JSON value, not
// an undefined one, so the key is still present and holds null; passing Undefined leaves the key
// out.
QJsonObject row(const QString &key, const QString &type, const QJsonValue &value, const QJsonValue &params = {},
                bool editable = true)
{
    QJsonObject o{{u"key"_s, key}, {u"type"_s, type}, {u"label"_s, u"Label of "_s + key}, {u"value"_s, value}};
    if (!params.isUndefined())
        o.insert(u"params"_s, params);
    // Editing is granted by listing "value" under editableKeys. A threshold row built with
    // editable set to false shows no edit-number button, which thresholdNumberEdit checks.
    if (editable)
        o.insert(u"editableKeys"_s, QJsonArray{u"value"_s});
    return o;
}

// Builds one sheet. The defaults give a generic sheet tied to goal g1, and tests override the
// template, goals or title when the rendering depends on them.
QJsonObject sheet(const QString &id, const QJsonArray &rows, const QJsonArray &questions = {},
                  const QString &templ = u"generic"_s, const QStringList &goals = {u"g1"_s},
                  const QString &title = u"Wholesale outreach"_s)
{
    return {{u"sheetId"_s, id},  {u"template"_s, templ},
            {u"title"_s, title}, {u"goalIds"_s, QJsonArray::fromStringList(goals)},
            {u"rows"_s, rows},   {u"questions"_s, questions}};
}

// Wraps the sheets in the reply that ends polling: status "ready" with the list beside it under
// "data".
QJsonObject ready(const QJsonArray &sheets)
{
    return {{u"data"_s, QJsonObject{{u"sheets"_s, sheets}, {u"status"_s, u"ready"_s}}}};
}

// The reply that keeps the page polling. It carries a status and no sheets key at all.
QJsonObject generating() { return {{u"data"_s, QJsonObject{{u"status"_s, u"generating"_s}}}}; }

// Holds a page with what it needs around it: a window, a root scope and a fake clock. The window
// is the page's parent and deletes it, so the page pointer stays good for as long as this object
// lives and must not be deleted by a test.
struct PageWindow {
    QWidget window;
    RootScope scope;
    FakePollClock clock;
    OnboardingPlanSheetPage *page = nullptr;

    explicit PageWindow(const QString &path)
    {
        window.resize(1100, 1400);
        // The scope and the overlay host are attached to the window before the page is built, so
        // they are already there when the page's constructor runs.
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new OnboardingPlanSheetPage(path, &window);
        // Hands over the fake clock before the event loop runs, so a test steps through poll
        // intervals with advance() instead of waiting for real seconds.
        page->setClock(clock);
        // The window has no layout, so the page is sized by hand to fill it.
        page->setGeometry(0, 0, 1100, 1400);
        window.show();
    }
    // Tests wait for this to become non-null before using a card, because the end of loading alone
    // does not promise that the card exists.
    QWidget *card(const QString &id) const { return page->card(id); }
};

} // namespace

// One object runs all the test functions, so its members outlive each of them. The helpers before
// the slots read or set up the shared backend, and each _data function feeds rows to the test
// whose name it carries.
class OnboardingPlanPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the locations the page asks to go to, which is how the approval test sees navigation
    // without a real host.
    RecordingUiHost m_ui;

    // Counts the plan reads since init() last cleared the requests, whatever their answer: a read
    // refused with 401 and its repeat count as two.
    int reads() const { return m_backend.requestsTo(u"GET"_s, u"/onboarding/plan-sheets"_s).size(); }
    // Returns the approve bodies sent for one sheet in request order. The size shows how often
    // approval was sent, and first() is the earliest attempt.
    QList<QJsonObject> approvals(const QString &id) const
    {
        QList<QJsonObject> out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/onboarding/plan-sheets/"_s + id + u"/approve"_s))
            out << r.jsonObject();
        return out;
    }
    void serveSheets(const QJsonArray &sheets)
    {
        m_backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, FakeResponse::json(ready(sheets)));
    }
    // With status 200 the body argument is ignored and a fixed approval time is sent, which the
    // card then shows as 5 Mar. With any other status the body goes out as given.
    void serveApprove(const QString &id, int status = 200, const QJsonObject &body = {})
    {
        m_backend.on(
            u"POST"_s, u"/onboarding/plan-sheets/"_s + id + u"/approve"_s,
            FakeResponse::json(status,
                               status == 200
                                   ? QJsonObject{{u"data"_s, QJsonObject{{u"approvedAt"_s, u"2025-03-05T10:00:00Z"_s}}}}
                                   : body));
    }
    // Opens the page and waits for its first load to settle. Settled covers a generating reply and
    // a refusal as well as sheets, so the caller still has to wait for the state it wants. A
    // timeout gives null, hence the QVERIFY(w) after each call.
    std::unique_ptr<PageWindow> open(const QString &path = u"/onboarding/plan-sheets"_s)
    {
        auto w = std::make_unique<PageWindow>(path);
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        // Lets work queued by the finished load run before the test looks at the widgets.
        drainEvents();
        return w;
    }
    static QJsonValue rowSent(const QJsonObject &body, const QString &key)
    {
        for (const QJsonValue &r : body.value(u"rows"_s).toArray()) {
            if (r.toObject().value(u"key"_s).toString() == key)
                return r.toObject().value(u"value"_s);
        }
        return QJsonValue::Undefined;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        // Signing in happens once for the whole run; later tests share that session and replace
        // routes, not the sign-in.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Clears the static host pointer while the recorder, a member of this object, still exists.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before each test function and again before each of its data rows.
    // refusalsOfTheRead also calls it by hand to get the basic routes back.
    void init()
    {
        // Routes and requests are both cleared so that counts such as reads() start from zero in
        // each run.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_backend.on(
            u"GET"_s, u"/onboarding/state"_s,
            FakeResponse::json(QJsonObject{{u"progress"_s, QJsonObject{{u"completed"_s, 6}, {u"total"_s, 9}}}}));
        // The goal names matter to rowsShowByType: g1 is also served there as the sheet's title,
        // while g9 appears as a chip in a pillar row.
        m_backend.on(u"GET"_s, u"/goals"_s,
                     FakeResponse::json(QJsonObject{
                         {u"data"_s, QJsonArray{QJsonObject{{u"id"_s, u"g1"_s}, {u"name"_s, u"Win cafes"_s}},
                                                QJsonObject{{u"id"_s, u"g9"_s}, {u"name"_s, u"Sell plates"_s}}}}}));
    }

    // ---- loading and polling ----

    void generatingPollsThroughFailuresUntilSheets()
    {
        // The count picks the answer: read 1 says generating, reads 2 and 3 fail with 503, and
        // read 4 brings two sheets. The failures in the middle show that a failed poll does not
        // end the polling.
        int n = 0;
        m_backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, [&n](const FakeRequest &) {
            ++n;
            if (n == 1)
                return FakeResponse::json(generating());
            if (n <= 3)
                return FakeResponse::json(503, QJsonObject{{u"message"_s, u"busy"_s}});
            return FakeResponse::json(ready(
                {sheet(u"s1"_s, {row(u"a"_s, u"text"_s, u"x"_s)}), sheet(u"s2"_s, {row(u"b"_s, u"text"_s, u"y"_s)})}));
        });
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->page->isGenerating());
        QVERIFY(shownNamed(w->page, u"generatingNote"_s));
        QVERIFY(w->page->frame()->shimmer()->state() == QAbstractAnimation::Running);
        // Each pass makes one failing poll. After it the page must still count as generating and
        // keep its note, with no switch to an error.
        for (int poll = 2; poll <= 3; ++poll) {
            // A tick while the last read is still out is skipped, as it should be.
            QTRY_VERIFY(!w->page->isReading());
            // The poll interval is 4000 ms on the fake clock, so one advance of that length gives
            // one tick.
            w->clock.advance(4000);
            QTRY_COMPARE(reads(), poll);
            QTRY_VERIFY(!w->page->isReading());
            QVERIFY(w->page->isGenerating());
            QVERIFY(shownNamed(w->page, u"generatingNote"_s));
        }
        // This tick makes read 4, the one that succeeds.
        w->clock.advance(4000);
        QTRY_COMPARE(w->page->sheets().size(), 2);
        QTRY_VERIFY(w->card(u"s1"_s) && w->card(u"s2"_s));
        QVERIFY(!w->page->isGenerating());
        // Once sheets have arrived no timer may stay live, or the page would go on polling a
        // finished plan.
        QCOMPARE(w->clock.liveTimers(), 0);
        QVERIFY(w->page->frame()->shimmer()->state() != QAbstractAnimation::Running);
    }

    void aSlowPollKeepsOneReadOut()
    {
        // Read 2 is held back for 60000 ms, far longer than the test runs, so it stays out while
        // later ticks arrive.
        int n = 0;
        m_backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, [&n](const FakeRequest &) {
            ++n;
            if (n == 1)
                return FakeResponse::json(generating());
            return FakeResponse::json(generating()).withDelay(60000);
        });
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->page->isGenerating());
        w->clock.advance(4000);
        QTRY_COMPARE(reads(), 2);
        // Two more intervals pass while read 2 is unanswered. Both ticks must be dropped, which
        // leaves the count at 2.
        w->clock.advance(4000);
        w->clock.advance(4000);
        // Gives a wrongly started read the chance to reach the backend before the count is
        // checked.
        drainEvents();
        QCOMPARE(reads(), 2);
    }

    void aRefusedTokenRefreshesAndReadsAgain()
    {
        // Read 1 is refused with 401. The page is expected to end up with its sheet and no load
        // error, through one refresh and one repeated read.
        int n = 0;
        m_backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, [&n](const FakeRequest &) {
            if (++n == 1)
                return FakeResponse::json(401, QJsonObject{{u"message"_s, u"expired"_s}});
            return FakeResponse::json(ready({sheet(u"s1"_s, {row(u"a"_s, u"text"_s, u"x"_s)})}));
        });
        m_backend.on(u"POST"_s, u"/auth/refresh"_s,
                     FakeResponse::json(QJsonObject{{u"access_token"_s, u"plan-token"_s},
                                                    {u"refresh_token"_s, u"plan-refresh"_s},
                                                    {u"expires_in"_s, 3600}}));
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/auth/refresh"_s).size(), 1);
        QCOMPARE(reads(), 2);
        // The repeated read must carry the token from the refresh reply. Two reads alone would not
        // show that the new token was used.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/onboarding/plan-sheets"_s).last().header(u"Authorization"_s),
                 u"Bearer plan-token"_s);
        QVERIFY(!w->page->loadError());
    }

    // Ten sheets of thirty rows: the first paint is measured, and a choice rebuilds its own row
    // and nothing else, however many sheets there are.
    void aRowEditRebuildsOnlyItsRow_data()
    {
        QTest::addColumn<int>("sheets");
        QTest::newRow("one sheet") << 1;
        QTest::newRow("ten sheets") << 10;
    }
    void aRowEditRebuildsOnlyItsRow()
    {
        QFETCH(int, sheets);
        QJsonArray list;
        for (int i = 0; i < sheets; ++i) {
            QJsonArray rows;
            for (int r = 0; r < 30; ++r) {
                // Types repeat every six rows, so rows 2, 8, 14, 20 and 26 are choices. Row 2
                // alone gets the key "channel", since that key brings built-in chips and so offers
                // a second chip to press.
                static const QStringList types{u"threshold"_s, u"ladder"_s,  u"choice"_s,
                                               u"binding"_s,   u"routine"_s, u"text"_s};
                const QString type = types.at(r % types.size());
                const QString key = r == 2 ? u"channel"_s : u"row-"_s + QString::number(r);
                rows.append(
                    row(key, type, type == u"threshold"_s ? QJsonValue(40) : QJsonValue(u"Email"_s),
                        type == u"ladder"_s ? QJsonValue(QJsonObject{{u"1"_s, u"1|email|polite"_s}}) : QJsonValue()));
            }
            list.append(sheet(u"s"_s + QString::number(i), rows));
        }
        serveSheets(list);
        // Declared outside the benchmark block so that the window lives on for the checks after
        // it.
        std::unique_ptr<PageWindow> w;
        // The block runs once, so the figure covers a single opening: the read, the building of
        // the cards and the first repaint.
        QBENCHMARK_ONCE
        {
            w = open();
            QVERIFY(w);
            QTRY_VERIFY(w->card(u"s0"_s));
            w->window.repaint();
        }
        // Keeps the content widget of each row in the first sheet. Comparing these pointers after
        // the choice shows which rows were rebuilt, which comparing texts could not do.
        QHash<QString, QWidget *> before;
        for (int r = 0; r < 30; ++r) {
            const QString key = r == 2 ? u"channel"_s : u"row-"_s + QString::number(r);
            before.insert(key, w->page->rowEditor(u"s0"_s, key)->content());
        }
        RowEditAffordance *editor = w->page->rowEditor(u"s0"_s, u"channel"_s);
        press(shown(editor->content(), u"WhatsApp"_s));
        QTRY_VERIFY(editor->content() != before.value(u"channel"_s));
        // A row that was not touched must hold the very same content widget as before.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() != u"channel"_s)
                QCOMPARE(w->page->rowEditor(u"s0"_s, it.key())->content(), it.value());
        }
        // The editor around the edited row is kept and its content swapped, so a pointer to an
        // editor stays usable across a choice.
        QCOMPARE(w->page->rowEditor(u"s0"_s, u"channel"_s), editor);
        QVERIFY(shown(editor->content(), u"WhatsApp"_s)->isChecked());
    }

    void refusalsOfTheRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("shows");
        // A 409 on the read means that goals are still to be picked. It has its own text, and the
        // served message "none" is not what the test looks for.
        QTest::newRow("409 no goals") << 409 << QJsonValue(QJsonObject{{u"message"_s, u"none"_s}})
                                      << u"Pick your goals first"_s;
        // The status key holds a number where a string belongs. Even under HTTP 200 this must read
        // as a failed load and not as an empty plan.
        QTest::newRow("a wrongly typed key")
            << 200 << QJsonValue(QJsonObject{{u"data"_s, QJsonObject{{u"status"_s, 7}}}})
            << u"I had trouble loading your plans."_s;
    }
    void refusalsOfTheRead()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, body);
        QFETCH(QString, shows);
        m_backend.on(u"GET"_s, u"/onboarding/plan-sheets"_s, FakeResponse::json(status, body));
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(shown<QLabel>(w->page, shows));
        // Neither kind of refusal may leave a poll timer running.
        QCOMPARE(w->clock.liveTimers(), 0);
        QAbstractButton *retry = shownNamed<QAbstractButton>(w->page, u"retryButton"_s);
        // Trying again cannot help when no goals exist, so the 409 case has no retry button and
        // the other case has one.
        QCOMPARE(bool(retry), status != 409);
        if (retry) {
            QCOMPARE(retry->text(), u"Try again"_s);
            m_backend.clearRoutes();
            // Puts the state and goals routes back, which clearRoutes() has just removed, and
            // resets the request list. The good plan is served before the press, because the press
            // starts a read at once.
            init();
            serveSheets({sheet(u"s1"_s, {row(u"a"_s, u"text"_s, u"x"_s)})});
            press(retry);
            QTRY_VERIFY(w->card(u"s1"_s));
        }
    }

    // ---- approval ----

    void approvalReturnsToTheWalkerOnlyAsAStep_data()
    {
        // The path decides whether approval leads anywhere: opened as the onboarding step the page
        // goes on to the walker, while the bench path records no location. Both read the same plan
        // endpoint.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("walker step") << u"/onboarding/plan-sheets"_s << QStringList{u"/onboarding/walker"_s};
        QTest::newRow("bench copy") << u"/_dev/plan-sheets"_s << QStringList{};
    }
    void approvalReturnsToTheWalkerOnlyAsAStep()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, locations);
        serveSheets(
            {sheet(u"s1"_s, {row(u"a"_s, u"text"_s, u"x"_s)}), sheet(u"s2"_s, {row(u"b"_s, u"text"_s, u"y"_s)})});
        serveApprove(u"s1"_s);
        serveApprove(u"s2"_s);
        auto w = open(path);
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        press(shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s));
        QTRY_VERIFY(shownNamed(w->card(u"s1"_s), u"approvedCard"_s));
        // The full 600 ms delay passes with one sheet of two approved. Nothing may happen, because
        // leaving depends on the last approval.
        w->clock.advance(600);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty()); // one of two approved
        press(shownNamed<QAbstractButton>(w->card(u"s2"_s), u"approveButton"_s));
        QTRY_VERIFY(shownNamed(w->page, u"allApprovedCard"_s));
        QCOMPARE(shown<QLabel>(w->card(u"s2"_s), u"Locked in on 5 Mar."_s) != nullptr, true);
        // Checks both sides of the delay: at 599 ms after the last approval nothing has been
        // recorded, and 1 ms more reaches 600 and sends the step onward.
        w->clock.advance(599);
        drainEvents();
        QVERIFY(m_ui.locations.isEmpty());
        w->clock.advance(1);
        QTRY_COMPARE(m_ui.locations, locations);
    }

    // The last column tells whether the sheet counts as approved afterwards. A 409 does, because
    // it was approved earlier, and its served message is not shown. A 400 shows its own message
    // when it has one and a fixed sentence when it does not; a 500 shows the general error text.
    void approvalRefusalsStayOnTheirCard_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<bool>("approved");
        QTest::newRow("409") << 409 << QJsonObject{{u"message"_s, u"whatever"_s}}
                             << u"Already approved earlier. Nothing more to do here."_s << true;
        QTest::newRow("400 with a message")
            << 400 << QJsonObject{{u"message"_s, u"Keep it under 100."_s}} << u"Keep it under 100."_s << false;
        QTest::newRow("400 without") << 400 << QJsonObject{} << u"That change did not go through."_s << false;
        QTest::newRow("500") << 500 << QJsonObject{} << u"Something went wrong. Please try again."_s << false;
    }
    void approvalRefusalsStayOnTheirCard()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, shows);
        QFETCH(bool, approved);
        serveSheets({sheet(u"s1"_s, {row(u"channel"_s, u"choice"_s, u"Email"_s)})});
        serveApprove(u"s1"_s, status, body);
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        // Changes the row before approving, so the test can check that the edit is in the request
        // and is still on the card after a failure.
        press(shown(w->card(u"s1"_s), u"WhatsApp"_s));
        // Looks the chip up again on each try instead of keeping a pointer, because a choice
        // replaces the row's content widget.
        QTRY_VERIFY(shown(w->card(u"s1"_s), u"WhatsApp"_s) && shown(w->card(u"s1"_s), u"WhatsApp"_s)->isChecked());
        press(shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s));
        // The approving flag drops when the reply has been handled, so the approved state is not
        // read before then.
        QTRY_VERIFY(!w->page->sheets().first().approving);
        QTRY_VERIFY(shown<QLabel>(w->card(u"s1"_s), shows));
        QCOMPARE(w->page->sheets().first().sheet.approved, approved);
        QCOMPARE(rowSent(approvals(u"s1"_s).first(), u"channel"_s).toString(), u"WhatsApp"_s);
        if (!approved) {
            // The edit survives the failure and the button works again.
            QAbstractButton *again = shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s);
            QVERIFY(again && again->isEnabled());
            QVERIFY(shown(w->card(u"s1"_s), u"WhatsApp"_s)->isChecked());
        }
    }

    void budgetAnswersRoundTrip_data()
    {
        // An answer is one string, "yes:" with an amount, "yes" or "no". A null here means the
        // question is served with no answer key.
        QTest::addColumn<QJsonValue>("served");
        QTest::addColumn<QString>("pick");   // chip to press, empty for none
        QTest::addColumn<QString>("typed");  // replaces the amount when not null
        QTest::addColumn<QString>("seeded"); // the amount field's text on opening
        QTest::addColumn<QJsonValue>("sent");
        QTest::newRow("yes with an amount")
            << QJsonValue(u"yes:2500"_s) << QString() << QString() << u"2500"_s << QJsonValue(u"yes:2500"_s);
        // The field takes whole units: 2500.50 opens as 2500, and approving without touching it
        // sends yes:2500.
        QTest::newRow("decimals seed whole units")
            << QJsonValue(u"yes:2500.50"_s) << QString() << QString() << u"2500"_s << QJsonValue(u"yes:2500"_s);
        QTest::newRow("yes, amount cleared")
            << QJsonValue(u"yes:300"_s) << QString() << u""_s << u"300"_s << QJsonValue(u"yes"_s);
        // Picking no drops the amount, so 300 does not travel with the answer.
        QTest::newRow("not for now") << QJsonValue(u"yes:300"_s) << u"Not for now"_s << QString() << u"300"_s
                                     << QJsonValue(u"no"_s);
        QTest::newRow("yes picked, typed")
            << QJsonValue() << u"Yes"_s << u"1200"_s << QString() << QJsonValue(u"yes:1200"_s);
        // Undefined stands for a missing key: a question left alone is sent back without an
        // answer, not with a made-up "no".
        QTest::newRow("no choice keeps nothing")
            << QJsonValue() << QString() << QString() << QString() << QJsonValue(QJsonValue::Undefined);
    }
    void budgetAnswersRoundTrip()
    {
        QFETCH(QJsonValue, served);
        QFETCH(QString, pick);
        QFETCH(QString, typed);
        QFETCH(QString, seeded);
        QFETCH(QJsonValue, sent);
        QJsonObject q{{u"key"_s, u"budget"_s}, {u"label"_s, u"Monthly budget"_s}, {u"kind"_s, u"budget"_s}};
        if (!served.isNull())
            q.insert(u"answer"_s, served);
        serveSheets({sheet(u"s1"_s, {row(u"a"_s, u"text"_s, u"x"_s)}, {q})});
        serveApprove(u"s1"_s);
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        auto *amount = shownNamed<ElegantTextField>(w->card(u"s1"_s), u"amountField"_s);
        // A null seeded text means that the case makes no claim about the field on opening.
        if (!seeded.isNull()) {
            QVERIFY(amount);
            QCOMPARE(amount->text(), seeded);
        }
        if (!pick.isEmpty()) {
            press(shown(w->card(u"s1"_s), pick));
            drainEvents();
        }
        if (!typed.isNull()) {
            // Looks for the field again, because pressing Yes can bring one up that was not there
            // on opening.
            QTRY_VERIFY((amount = shownNamed<ElegantTextField>(w->card(u"s1"_s), u"amountField"_s)));
            // Selecting the old text and deleting it first makes the typed amount replace the old
            // one instead of being added to it.
            amount->lineEdit()->selectAll();
            QTest::keyClick(amount->lineEdit(), Qt::Key_Backspace);
            QTest::keyClicks(amount->lineEdit(), typed);
        }
        press(shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s));
        QTRY_COMPARE(approvals(u"s1"_s).size(), 1);
        const QJsonObject question = approvals(u"s1"_s).first().value(u"questions"_s).toArray().first().toObject();
        QCOMPARE(question.value(u"answer"_s), sent);
    }

    // ---- rows ----

    void rowsShowByType_data()
    {
        QTest::addColumn<QJsonObject>("rowJson");
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("hides");
        // A ladder step reads day|channel|tone. "3" followed by a channel and "firm" becomes a
        // firmer nudge on day 3; "9||loud" has no channel, so the "by" part is left out, and the
        // unknown tone is used as it stands. "|sms|" has no day, so its line is dropped.
        QTest::newRow("ladder lines, keys as text")
            << row(u"l"_s, u"ladder"_s, QJsonValue(),
                   QJsonObject{{u"1"_s, u"1|email|polite"_s},
                               {u"2"_s, u"3|WhatsApp|firm"_s},
                               {u"3"_s, u"|sms|"_s},
                               {u"10"_s, u"9||loud"_s}})
            << u"generic"_s
            << QStringList{u"Day 1: a friendly reminder by email"_s, u"Day 9: a loud reminder"_s,
                           u"Day 3: a firmer nudge by WhatsApp"_s, u"Nothing goes out without your approval."_s}
            << QStringList{u"Day : a reminder by sms"_s};
        // A routine is split into its parts in a content plan, giving "On Tuesday: carousel". The
        // generic sheet below shows the same value as plain text with its first letter raised.
        QTest::newRow("routine in a content plan")
            << row(u"r"_s, u"routine"_s, u"weekly|Tuesday|carousel"_s) << u"content-plan"_s
            << QStringList{u"On Tuesday: carousel"_s} << QStringList{};
        QTest::newRow("routine in a generic sheet")
            << row(u"r"_s, u"routine"_s, u"weekly|Tuesday|carousel"_s) << u"generic"_s
            << QStringList{u"Weekly|Tuesday|carousel"_s} << QStringList{};
        // The part after the bar lists goal ids. Spaces and the trailing comma are ignored; g9
        // becomes the chip "Sell plates", while g1, which is the sheet's own goal, gets no chip in
        // the row.
        QTest::newRow("pillar with goal chips")
            << row(u"pillar-1"_s, u"text"_s, u"Behind the kiln | g1, g9 ,"_s) << u"content-plan"_s
            << QStringList{u"Behind the kiln"_s, u"Sell plates"_s} << QStringList{u"Win cafes"_s};
        QTest::newRow("pillar text in a generic sheet")
            << row(u"pillar-1"_s, u"text"_s, u"Behind the kiln|g9"_s) << u"generic"_s
            << QStringList{u"Behind the kiln|g9"_s} << QStringList{u"Sell plates"_s};
        QTest::newRow("an unknown type reads as text") << row(u"v"_s, u"voice"_s, u"Marta at Hearth"_s) << u"generic"_s
                                                       << QStringList{u"Marta at Hearth"_s} << QStringList{};
    }
    void rowsShowByType()
    {
        QFETCH(QJsonObject, rowJson);
        QFETCH(QString, templ);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, hides);
        // The title is the name of goal g1 on purpose, which sets up the check below that the
        // title has no goal chip under it.
        serveSheets({sheet(u"s1"_s, {rowJson}, {}, templ, {u"g1"_s}, u"Win cafes"_s)});
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        QWidget *view = w->page->rowEditor(u"s1"_s, rowJson.value(u"key"_s).toString())->content();
        // Expected texts may sit in the row or elsewhere on its card, so both are gathered.
        const QStringList texts = labelTexts(view) + labelTexts(w->card(u"s1"_s));
        for (const QString &text : shows)
            QVERIFY2(texts.contains(text), qPrintable(text + u" in "_s + texts.join(u" / "_s)));
        // Searches the row alone. The card's title is "Win cafes", which is also the text that
        // must not appear in the pillar row.
        for (const QString &text : hides)
            QVERIFY2(!labelTexts(view).contains(text), qPrintable(text));
        // A goal named as the title gets no chip under it.
        QVERIFY(!shownNamed(w->card(u"s1"_s), u"titleGoalChips"_s));
        // The ladder keeps the text order of its keys.
        if (rowJson.value(u"type"_s) == u"ladder"_s) {
            // As text, "10" sorts between "1" and "2", so day 9 comes before day 3. Sorting the
            // keys as numbers would break this order.
            QStringList lines;
            for (QLabel *l : allShownNamed<QLabel>(view, u"ladderLine"_s))
                lines << l->text();
            QCOMPARE(lines, (QStringList{u"Day 1: a friendly reminder by email"_s, u"Day 9: a loud reminder"_s,
                                         u"Day 3: a firmer nudge by WhatsApp"_s}));
        }
    }

    void choiceAndBindingRows_data()
    {
        QTest::addColumn<QJsonObject>("rowJson");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("check");
        // The row serves one value, yet the "channel" key shows three chips. The "tone" row below
        // has no such set and shows just its own value.
        QTest::newRow("channel built-ins") << row(u"channel"_s, u"choice"_s, u"Email"_s)
                                           << QStringList{u"Email"_s, u"WhatsApp"_s, u"LinkedIn"_s} << false;
        QTest::newRow("no built-ins") << row(u"tone"_s, u"choice"_s, u"Warm"_s) << QStringList{u"Warm"_s} << false;
        QTest::newRow("decided binding") << row(u"crm"_s, u"binding"_s, u"HubSpot"_s) << QStringList{} << true;
        // A binding that still names two options joined by "or" is undecided and gets no check
        // mark.
        QTest::newRow("undecided binding")
            << row(u"crm"_s, u"binding"_s, u"HubSpot or Sheets"_s) << QStringList{} << false;
    }
    void choiceAndBindingRows()
    {
        QFETCH(QJsonObject, rowJson);
        QFETCH(QStringList, chips);
        QFETCH(bool, check);
        serveSheets({sheet(u"s1"_s, {rowJson})});
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        QWidget *view = w->page->rowEditor(u"s1"_s, rowJson.value(u"key"_s).toString())->content();
        QStringList seen;
        // A star marks a checked chip, so one list comparison covers the texts, their order and
        // the selection.
        for (QAbstractButton *chip : allShownNamed<QAbstractButton>(view, u"planChip"_s))
            seen << chip->text() + (chip->isChecked() ? u"*"_s : QString());
        // In these cases the served value is the first chip, so that is the one expected to be
        // checked.
        QStringList expected = chips;
        if (!expected.isEmpty())
            expected[0] += u"*"_s;
        QCOMPARE(seen, expected);
        QCOMPARE(bool(shownNamed(view, u"bindingCheck"_s)), check);
    }

    void thresholdNumberEdit_data()
    {
        // The cases differ in how the edit ends: by Enter, by focus moving away, or by approving
        // while the field is still open. The sent column is the number that must reach the approve
        // request.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<double>("sent");
        QTest::newRow("55 and Enter") << u"55"_s << true << 55.0;
        QTest::newRow("cleared, focus leaves") << u""_s << false << 40.0;
        QTest::newRow("left open, then approved") << u"70"_s << false << 70.0;
    }
    void thresholdNumberEdit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(double, sent);
        // The "fixed" row is served as not editable and sits under the edited one, so it serves
        // both for the missing button and for the layout check.
        serveSheets({sheet(u"s1"_s, {row(u"min"_s, u"threshold"_s, 40), row(u"fixed"_s, u"threshold"_s, 9, {}, false),
                                     row(u"note"_s, u"text"_s, u"x"_s)})});
        serveApprove(u"s1"_s);
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        QVERIFY(!shownNamed(w->page->rowEditor(u"s1"_s, u"fixed"_s)->content(), u"editNumberButton"_s));
        const QWidget *below = w->page->rowEditor(u"s1"_s, u"fixed"_s);
        // Taken before the edit opens, to compare with the same row's place while the field is
        // open.
        const QRect placed = below->geometry();
        press(shownNamed<QAbstractButton>(w->page->rowEditor(u"s1"_s, u"min"_s)->content(), u"editNumberButton"_s));
        ElegantTextField *field = nullptr;
        QTRY_VERIFY((field = shownNamed<ElegantTextField>(w->card(u"s1"_s), u"numberField"_s)));
        QTRY_VERIFY(field->lineEdit()->hasFocus());
        // The open edit takes the row's own height: nothing below it moves.
        drainEvents();
        QCOMPARE(below->geometry(), placed);
        QCOMPARE(field->text(), u"40"_s);
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), typed);
        // The case that types 70 leaves its field open, so the press on the approve button has to
        // commit the number by itself.
        const bool leaveOpen = typed == u"70"_s;
        if (enter) {
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
            // The keyboard stays on the edited row, not on the next control of the window.
            RowEditAffordance *editor = w->page->rowEditor(u"s1"_s, u"min"_s);
            // The focus widget may be null for a moment after the field goes away. isAncestorOf()
            // answers false for null, so the check simply tries again.
            QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
        } else if (!leaveOpen) {
            // Moves the focus without a click, so the edit ends through focus loss while no
            // approval has been sent yet.
            shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s)->setFocus(Qt::MouseFocusReason);
        }
        if (!leaveOpen) {
            QTRY_VERIFY(!shownNamed(w->card(u"s1"_s), u"numberField"_s));
            // Waits until the row shows the committed number; QString::number turns 55.0 into
            // "55", with no decimals.
            QTRY_VERIFY(shown<QLabel>(w->page->rowEditor(u"s1"_s, u"min"_s)->content(), QString::number(sent)));
        }
        press(shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s));
        QTRY_COMPARE(approvals(u"s1"_s).size(), 1);
        QCOMPARE(rowSent(approvals(u"s1"_s).first(), u"min"_s).toDouble(), sent);
    }

    void lockedInLineInEveryZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // The time used below, 10:00 UTC, is 15:30 in Kolkata and 02:00 in Los Angeles, so 5 March
        // is right in all three zones.
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata");
        QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles");
    }
    void lockedInLineInEveryZone()
    {
        QFETCH(QByteArray, zone);
        QString line;
        test::inZone(zone.constData(),
                     [&] { line = OnboardingPlanSheetPage::lockedInLine(u"2025-03-05T10:00:00Z"_s); });
        QCOMPARE(line, u"Locked in on 5 Mar."_s);
        QCOMPARE(OnboardingPlanSheetPage::lockedInLine(u""_s), u"Locked in."_s);
        // With no approval time the line is still shown, just without a date.
        QCOMPARE(OnboardingPlanSheetPage::lockedInLine(std::nullopt), u"Locked in."_s);
    }

    // ---- the row editor ----

    void rowEditorAnswers_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QStringList>("buttons");
        // The one success body for both surfaces: the row after the change, the row before it, and
        // the summary shown to the user.
        const QJsonObject ok{
            {u"data"_s, QJsonObject{{u"patched"_s, QJsonObject{{u"label"_s, u"Flag"_s}, {u"value"_s, 55}}},
                                    {u"previous"_s, QJsonObject{{u"label"_s, u"Flag"_s}, {u"value"_s, 40}}},
                                    {u"summary"_s, u"Raised to 55."_s}}}};
        // The surface decides the buttons for the same reply: a plan sheet offers another edit or
        // Done, a watch row offers Undo or Keep.
        QTest::newRow("plan sheet stored")
            << u"plan-sheet"_s << 200 << ok << u"Raised to 55."_s << QStringList{u"Edit again"_s, u"Done"_s};
        QTest::newRow("watch row to keep")
            << u"watch-row"_s << 200 << ok << u"Raised to 55."_s << QStringList{u"Undo"_s, u"Keep"_s};
        QTest::newRow("409") << u"plan-sheet"_s << 409 << QJsonObject{} << u"This has already been locked in."_s
                             << QStringList{};
        // A 422 carries its message under "data", unlike the approval's 400, which has it at the
        // top level.
        QTest::newRow("422") << u"plan-sheet"_s << 422
                             << QJsonObject{{u"data"_s, QJsonObject{{u"message"_s, u"Say which day."_s}}}}
                             << u"Say which day."_s << QStringList{};
        QTest::newRow("other") << u"plan-sheet"_s << 404 << QJsonObject{}
                               << u"Something went wrong. Please try again."_s << QStringList{};
    }
    void rowEditorAnswers()
    {
        QFETCH(QString, surface);
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, shows);
        QFETCH(QStringList, buttons);
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s, FakeResponse::json(status, body));
        // The editor is tested without a page around it. The window still holds a root scope, as
        // the page's window does.
        QWidget window;
        RootScope scope;
        holdRootScope(&window, &scope);
        QList<RowPatchResult> applied;
        int conflicts = 0;
        RowEditAffordance::Inputs inputs;
        inputs.surface = surface;
        inputs.sheetId = u"s1"_s;
        inputs.rowKey = QJsonValue(u"min"_s);
        // The callbacks stand in for the page: applied keeps the results handed on, and conflicts
        // counts the reports of a locked row.
        inputs.onApplied = [&applied](const RowPatchResult &r) { applied << r; };
        inputs.onConflict = [&conflicts] { ++conflicts; };
        auto *editor = new RowEditAffordance(new QLabel(u"Flag: 40"_s), inputs);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        // The stretch takes the spare height, so the editor is not pulled to fill the window.
        layout->addStretch(1);
        window.resize(700, 400);
        window.show();
        // No client exists yet at this point. The check at the end expects one, after instructions
        // have been sent.
        QVERIFY(!editor->hasClient());
        QCOMPARE(editor->editButton()->accessibleName(), u"Edit this row"_s);
        press(editor->editButton());
        QTRY_VERIFY(editor->isPanelOpen() && editor->instructionField());
        // Blanks send nothing.
        QTest::keyClicks(editor->instructionField()->lineEdit(), u"   "_s);
        QTest::keyClick(editor->instructionField()->lineEdit(), Qt::Key_Return);
        drainEvents();
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).isEmpty());
        // The space at the end is typed on purpose: the request below must carry the instruction
        // trimmed.
        QTest::keyClicks(editor->instructionField()->lineEdit(), u"raise it to 55 "_s);
        QTest::keyClick(editor->instructionField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).size(), 1);
        // Compares the whole body, so an extra key fails the test as surely as a missing one.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/onboarding/patch-row"_s).first().jsonObject(),
                 (QJsonObject{{u"surface"_s, surface},
                              {u"instruction"_s, u"raise it to 55"_s},
                              {u"sheetId"_s, u"s1"_s},
                              {u"rowKey"_s, u"min"_s}}));
        QTRY_VERIFY(shown<QLabel>(editor, shows));
        // The buttons may still be moving while the panel changes its height, and a click needs
        // them at rest.
        QTRY_VERIFY(!editor->isResizing());
        QCOMPARE(conflicts, status == 409 ? 1 : 0);
        // Cases that list no buttons are the refusals. Nothing may have been handed on, and there
        // is no result to go through.
        if (buttons.isEmpty()) {
            QVERIFY(applied.isEmpty());
            return;
        }
        QLabel *before = shownNamed<QLabel>(editor, u"patchBefore"_s);
        QVERIFY(before && before->font().strikeOut());
        // Both lines are put together from the reply's label and value, as in "Flag: 40" and
        // "Flag: 55".
        QCOMPARE(before->text(), u"Flag: 40"_s);
        QCOMPARE(shownNamed<QLabel>(editor, u"patchAfter"_s)->text(), u"Flag: 55"_s);
        for (const QString &b : buttons)
            QVERIFY2(shown(editor, b), qPrintable(b));
        // The first choice: "Edit again" hands a stored result on, "Undo" drops it.
        press(shown(editor, buttons.first()));
        QTRY_COMPARE(applied.size(), surface == u"plan-sheet"_s ? 1 : 0);
        if (surface == u"plan-sheet"_s) {
            QTRY_VERIFY(editor->isPanelOpen() && editor->instructionField());
            // Closing by the pencil while a result is held also hands it on.
            QTest::keyClicks(editor->instructionField()->lineEdit(), u"again"_s);
            QTest::keyClick(editor->instructionField()->lineEdit(), Qt::Key_Return);
            // The route answers with the same success again, so a second result is now held and
            // not yet handed on.
            QTRY_VERIFY(editor->result());
            QTRY_VERIFY(!editor->isResizing());
            press(editor->editButton());
            QTRY_COMPARE(applied.size(), 2);
        } else {
            QTRY_VERIFY(!editor->isPanelOpen());
        }
        QVERIFY(editor->hasClient());
    }

    void aLockedRowHasNoEditor()
    {
        QWidget window;
        RowEditAffordance::Inputs inputs;
        inputs.surface = u"plan-sheet"_s;
        // Disabling leaves out the edit button altogether instead of greying it, so editButton()
        // is null here.
        inputs.disabled = true;
        auto *content = new QLabel(u"Flag: 40"_s);
        auto *editor = new RowEditAffordance(content, inputs, &window);
        window.show();
        QVERIFY(!editor->editButton());
        QVERIFY(!content->findChild<QAbstractButton *>());
        QTest::mouseClick(content, Qt::LeftButton);
        drainEvents();
        QVERIFY(!editor->isPanelOpen());
    }

    void aPatchReplacesOnlyItsRowAndAConflictReloads()
    {
        // Both sheets have a row with the key "min", so a patch matched by row key alone would
        // also change the second sheet's 5.
        serveSheets({sheet(u"s1"_s, {row(u"min"_s, u"threshold"_s, 40), row(u"other"_s, u"threshold"_s, 7)}),
                     sheet(u"s2"_s, {row(u"min"_s, u"threshold"_s, 5)})});
        // The first patch succeeds and turns 40 into 55. The second is refused with 409.
        int patches = 0;
        m_backend.on(u"POST"_s, u"/onboarding/patch-row"_s, [&patches](const FakeRequest &) {
            ++patches;
            if (patches == 2)
                return FakeResponse::json(409, QJsonObject{});
            return FakeResponse::json(
                QJsonObject{{u"data"_s, QJsonObject{{u"patched"_s, row(u"min"_s, u"threshold"_s, 55)},
                                                    {u"previous"_s, row(u"min"_s, u"threshold"_s, 40)},
                                                    {u"summary"_s, u"Raised."_s}}}});
        });
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        RowEditAffordance *editor = w->page->rowEditor(u"s1"_s, u"min"_s);
        press(editor->editButton());
        QTRY_VERIFY(editor->instructionField());
        QTest::keyClicks(editor->instructionField()->lineEdit(), u"55"_s);
        QTest::keyClick(editor->instructionField()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(shown(editor, u"Done"_s) && !editor->isResizing());
        // Done hands the held result to the page, which then swaps the row's content.
        press(shown(editor, u"Done"_s));
        QTRY_VERIFY(shown<QLabel>(editor->content(), u"55"_s));
        QVERIFY(shown<QLabel>(w->page->rowEditor(u"s1"_s, u"other"_s)->content(), u"7"_s));
        QVERIFY(shown<QLabel>(w->page->rowEditor(u"s2"_s, u"min"_s)->content(), u"5"_s));
        // A 409 says so and reads the plan again.
        const int before = reads();
        // The same editor is used again after the patch, so it has to outlive the change of its
        // content.
        press(editor->editButton());
        QTRY_VERIFY(editor->instructionField());
        QTest::keyClicks(editor->instructionField()->lineEdit(), u"60"_s);
        QTest::keyClick(editor->instructionField()->lineEdit(), Qt::Key_Return);
        // The conflict leads to one more read of the plan, compared with the count taken just
        // before the second edit.
        QTRY_COMPARE(reads(), before + 1);
    }

    void accessibilityNamesTheControls()
    {
        // The answer "yes:10" makes the amount field visible, so its accessible name can be
        // checked with the others.
        QJsonObject q{
            {u"key"_s, u"budget"_s}, {u"label"_s, u"Budget"_s}, {u"kind"_s, u"budget"_s}, {u"answer"_s, u"yes:10"_s}};
        serveSheets({sheet(u"s1"_s, {row(u"channel"_s, u"choice"_s, u"Email"_s)}, {q})});
        auto w = open();
        QVERIFY(w);
        QTRY_VERIFY(w->card(u"s1"_s));
        QStringList names;
        bool selectedChip = false;
        for (QWidget *child : w->card(u"s1"_s)->findChildren<QWidget *>()) {
            if (!child->isVisible())
                continue;
            // This can be null, as not every widget has to offer an accessible interface; such
            // widgets are skipped.
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child);
            if (!a)
                continue;
            names << a->text(QAccessible::Name);
            // The selection must show in the accessible state too, since a screen reader cannot
            // rely on how the chip is painted.
            if (a->text(QAccessible::Name) == u"Email"_s && a->state().checked)
                selectedChip = true;
        }
        for (const QString &name : {u"Approve plan"_s, u"Edit this row"_s, u"amount"_s, u"WhatsApp"_s})
            QVERIFY2(names.contains(name), qPrintable(name));
        QVERIFY(selectedChip);
        // The approve button's first action presses it.
        serveApprove(u"s1"_s);
        QAccessibleInterface *a =
            QAccessible::queryAccessibleInterface(shownNamed<QAbstractButton>(w->card(u"s1"_s), u"approveButton"_s));
        QVERIFY(a && a->actionInterface());
        // Takes the action by its place in the list and not by name, as an assistive tool does
        // when it triggers the default action. One approve request must follow.
        a->actionInterface()->doAction(a->actionInterface()->actionNames().first());
        QTRY_COMPARE(approvals(u"s1"_s).size(), 1);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(OnboardingPlanPagesTest)
#include "tst_onboarding_plan_pages.moc"
