/*
 * Checks the embedded strategist chat, the row of goal dots and the line of the active goal as
 * real widgets against a fake backend. A chat test registers what GET /conversations/cv-1 answers,
 * builds the canvas, and waits on its ChatService until the load has ended. It then reads two
 * records: the counters in Reports, raised by the canvas callbacks, and the turns posted to the
 * backend. Routes must stand before the canvas is built, because opening it requests the
 * conversation. Routes, recorded requests and the window are dropped between data rows, so counts
 * start from zero.
 */
#include "strategize_fixture.h"

#include "features/composer/api.h"
#include "features/onboarding_plan/active_goal_label.h"
#include "features/onboarding_plan/embedded_setup_session_canvas.h"
#include "features/onboarding_plan/goal_dots_row.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "platform/text_editing_controller.h"
#include "recording_ui_host.h"
#include "services/chat/chat_service.h"
#include "test_env.h"
#include "test_widgets.h"
#include "view_models/strategy_commit_watch.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace solmek::test::strategize;
using namespace Qt::StringLiterals;

namespace {

// Counts instead of flags, so that a callback run twice shows as 2 and fails the tests that expect
// one report.
struct Reports {
    int committed = 0;
    int lost = 0;
    int retried = 0;
};

// A card that is already resolved; the caller varies just its kind and how it was resolved. The
// number i goes into the id, so i = 3 in cv-1 gives "cv-1-i3", which cannot clash with the "m3"
// that talk() makes.
QJsonObject interrupt(const QString &conversation, int i, const QString &kind, const QString &resolutionKind)
{
    return chatMessageJson(conversation, conversation + u"-i"_s + QString::number(i), i, u"A card"_s, kStart,
                           {{u"type"_s, u"interrupt"_s},
                            {u"payloadKind"_s, kind},
                            {u"interruptStatus"_s, u"RESOLVED"_s},
                            {u"resolutionKind"_s, resolutionKind}});
}

QJsonArray talk(const QString &conversation, int count)
{
    QJsonArray out;
    for (int i = 1; i <= count; ++i)
        out.append(
            chatMessageJson(conversation, u"m"_s + QString::number(i), i, u"Line "_s + QString::number(i), kStart));
    return out;
}

// Goes through fromJson, so the status and category are parsed from words as in a server answer.
// The id is fixed to g1, so a row built from two of these has to be checked by position, not by
// name.
StrategizeGoalEntry entryOf(const QString &status, const QString &category = u"GROWTH"_s)
{
    return StrategizeGoalEntry::fromJson(goal(u"g1"_s, status, {}, category));
}

} // namespace

class SessionCanvasTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // Parent and owner of the canvas that canvas() returns. Resetting it destroys the canvas as
    // well.
    std::unique_ptr<QWidget> m_window;

    // Builds and shows the canvas with callbacks that raise the caller's counters. The returned
    // pointer is borrowed from m_window: it ends with cleanup(), or with a second call in the same
    // test, which replaces the window.
    EmbeddedSetupSessionCanvas *canvas(Reports &reports, const QString &prompt = u"Help me build a strategy for: A."_s,
                                       bool withRetry = true)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(700, 700);
        EmbeddedSetupSessionCanvas::Actions actions;
        actions.onStrategyCommitted = [&reports] { ++reports.committed; };
        actions.onSessionLost = [&reports] { ++reports.lost; };
        // Left unset, onRetry stays an empty function, and the canvas then has no "Try again"
        // button at all; sessionLostOnce() checks that.
        if (withRetry)
            actions.onRetry = [&reports] { ++reports.retried; };
        auto *c = new EmbeddedSetupSessionCanvas(u"cv-1"_s, prompt, std::move(actions), {}, m_window.get());
        c->setGeometry(0, 0, 700, 600);
        m_window->show();
        return c;
    }
    // The text of the posted turns in the order they were recorded. A post without a "command"
    // adds an empty string, so it still shows in a comparison with the expected list.
    QStringList turns() const
    {
        QStringList out;
        for (const FakeRequest &r : m_backend.requestsTo(u"POST"_s, u"/conversation/respond"_s))
            out << r.jsonObject().value(u"command"_s).toString();
        return out;
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, which could not work without the
    // signed-in session.
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui)); }
    // m_ui is a member and dies with this object, so the static UiHost pointer is cleared while it
    // is still alive.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test runs this before each data row too, not just once per function. clearRoutes() also
    // removes the reply route, so it is registered again here.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, answerStream());
    }
    // Runs after a failed check as well, so a canvas does not live on into the next row.
    void cleanup() { m_window.reset(); }

    // ---- the goal dots and the active goal's line ----

    void dotsAndLabel_data()
    {
        // The size follows the category alone: 36 for VIGILANCE, 32 for the others, whatever the
        // status. The tone travels as an int, and the test casts the chip's tone the same way
        // before comparing.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("side");
        QTest::newRow("ratified vigilance")
            << u"ratified"_s << u"VIGILANCE"_s << u"Locked in"_s << int(ElegantTone::success) << false << 36;
        QTest::newRow("skipped") << u"skipped"_s << u"GROWTH"_s << u"Skipped"_s << int(ElegantTone::warning) << false
                                 << 32;
        QTest::newRow("in progress") << u"in_progress"_s << u"GROWTH"_s << u"Planning with you"_s
                                     << int(ElegantTone::info) << true << 32;
        QTest::newRow("not started") << u"not_started"_s << u"REPORTING"_s << u"Ready to plan"_s
                                     << int(ElegantTone::neutral) << true << 32;
        // A status the client does not know reads as one not started, and skipping stays possible;
        // the category still counts, hence 36.
        QTest::newRow("unknown status") << u"paused"_s << u"VIGILANCE"_s << u"Ready to plan"_s
                                        << int(ElegantTone::neutral) << true << 36;
    }
    void dotsAndLabel()
    {
        QFETCH(QString, status);
        QFETCH(QString, category);
        QFETCH(QString, words);
        QFETCH(int, tone);
        QFETCH(bool, skip);
        QFETCH(int, side);
        const StrategizeGoalEntry goal = entryOf(status, category);
        int tapped = -1;
        // The goal under test is second while index 0 is active, so its dot must be inactive and a
        // click must report 1. With tapped starting at -1, a click that reaches nobody fails as
        // well.
        GoalDotsRow row({entryOf(u"not_started"_s), goal}, 0, [&tapped](int i) { tapped = i; });
        row.resize(400, row.height());
        row.show();
        GoalDot *dot = row.dots().at(1);
        QCOMPARE(dot->accessibleName(), u"Goal g1: "_s + words);
        // The qt tag makes Qt read the tooltip as rich text, so that the br breaks the line
        // instead of being shown.
        QCOMPARE(dot->toolTip(), u"<qt>Goal g1<br>"_s + words + u"</qt>"_s);
        QCOMPARE(dot->dotSide(), side);
        QVERIFY(!dot->isActive());
        QTest::mouseClick(dot, Qt::LeftButton);
        QCOMPARE(tapped, 1);

        int skips = 0;
        ActiveGoalLabel label(goal, [&skips] { ++skips; });
        label.show();
        QCOMPARE(label.name()->text(), u"Goal g1"_s);
        QCOMPARE(label.chip()->label(), words);
        QCOMPARE(int(label.chip()->tone()), tone);
        // For a resolved goal the button does not exist, rather than being hidden, so the click
        // below needs its guard.
        QCOMPARE(label.skipButton() != nullptr, skip);
        QCOMPARE(label.findChild<QWidget *>(u"vigilanceIcon"_s) != nullptr, category == u"VIGILANCE"_s);
        if (skip) {
            QTest::mouseClick(label.skipButton(), Qt::LeftButton);
            QCOMPARE(skips, 1);
        }
    }

    // A new state moves the same dots; another list of goals builds them anew.
    void dotsFollowTheGoals()
    {
        GoalDotsRow row({entryOf(u"not_started"_s), entryOf(u"not_started"_s, u"VIGILANCE"_s)}, 0, {});
        row.show();
        // Keeps the pointers, so the comparison after setGoals() is about identity: new dots with
        // the right texts would still fail.
        const QList<GoalDot *> before = row.dots();
        row.setGoals({entryOf(u"ratified"_s), entryOf(u"in_progress"_s, u"VIGILANCE"_s)}, 1);
        QCOMPARE(row.dots(), before);
        QVERIFY(!before.at(0)->isActive());
        QVERIFY(before.at(1)->isActive());
        QCOMPARE(before.at(0)->accessibleName(), u"Goal g1: Locked in"_s);
        auto other = StrategizeGoalEntry::fromJson(goal(u"g7"_s, u"skipped"_s));
        // From here the pointers in "before" may be gone, so the row is asked again for its dots.
        row.setGoals({other}, 0);
        QCOMPARE(row.dots().size(), 1);
        QCOMPARE(row.dots().at(0)->accessibleName(), u"Goal g7: Skipped"_s);
    }

    // ---- the embedded strategist chat ----

    void cardHeight_data()
    {
        // The height is maxHeight less the inset, but at least 200: 600 - 250 = 350, while 300 -
        // 280 = 20 is raised to 200, and so is 150 with no inset.
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("height");
        QTest::newRow("room") << 600 << 0 << 600;
        QTest::newRow("keyboard") << 600 << 250 << 350;
        QTest::newRow("small still 200") << 150 << 0 << 200;
        QTest::newRow("inset past the room") << 300 << 280 << 200;
    }
    void cardHeight()
    {
        QFETCH(int, maxHeight);
        QFETCH(int, inset);
        QFETCH(int, height);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversation(u"cv-1"_s, talk(u"cv-1"_s, 2)));
        QWidget window;
        window.resize(700, 900);
        // Built here and not by canvas(), which passes no size limits and sets a fixed geometry.
        // The window is 900 high, more than the largest row needs, so the limit decides the height
        // and not the room.
        auto *c = new EmbeddedSetupSessionCanvas(u"cv-1"_s, {}, {}, {maxHeight, inset, std::nullopt}, &window);
        auto *column = new QVBoxLayout(&window);
        column->addWidget(c);
        window.show();
        // The maximum is set without waiting for events, but the real height follows from the
        // layout, so that one is polled.
        QCOMPARE(c->maximumHeight(), height);
        QTRY_COMPARE(c->height(), height);
    }

    // The first prompt goes only into an empty conversation that opened without an error, and
    // only once.
    void initialPrompt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("history");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("sent");
        // The spaces around the prompt are expected to be trimmed before sending; the blank prompt
        // below trims to nothing and so is not sent.
        QTest::newRow("empty") << 200 << 0 << u"  Help me build a strategy for: A.  "_s
                               << QStringList{u"Help me build a strategy for: A."_s};
        QTest::newRow("already talked") << 200 << 3 << u"Help me build a strategy for: A."_s << QStringList{};
        QTest::newRow("blank prompt") << 200 << 0 << u"   "_s << QStringList{};
        QTest::newRow("failed to open") << 500 << 0 << u"Help me build a strategy for: A."_s << QStringList{};
    }
    void initialPrompt()
    {
        QFETCH(int, status);
        QFETCH(int, history);
        QFETCH(QString, prompt);
        QFETCH(QStringList, sent);
        if (status == 200)
            m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversation(u"cv-1"_s, talk(u"cv-1"_s, history)));
        else
            m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, FakeResponse::json(status, QJsonObject{}));
        Reports reports;
        EmbeddedSetupSessionCanvas *c = canvas(reports, prompt);
        // A service that has not begun to load could also answer that it is not loading, so the
        // request is awaited first.
        QVERIFY(m_backend.waitForRequests(1));
        QTRY_VERIFY(!c->chatService()->isLoading());
        // That nothing is sent cannot be polled for. The pause gives an unwanted turn, or a second
        // copy of the wanted one, time to arrive.
        QTest::qWait(200);
        QCOMPARE(turns(), sent);
        QCOMPARE(c->sentInitialPrompt(), !sent.isEmpty());
        QCOMPARE(reports.committed + reports.lost, 0);
        // A 500 is an ordinary failure: the lost count checked above stays 0, unlike with the 404
        // in sessionLostOnce().
        if (status != 200) {
            // The failure's words and, with a retry, "Try again".
            QTRY_VERIFY(c->statusLine()->isVisibleTo(c));
            QCOMPARE(c->statusLine()->text(), EmbeddedSetupSessionCanvas::failedText);
            QVERIFY(c->tryAgainButton()->isVisibleTo(c));
            QTest::mouseClick(c->tryAgainButton(), Qt::LeftButton);
            QCOMPARE(reports.retried, 1);
        }
    }

    // A conversation the server lost says so and is reported once, after the frame; without a
    // retry action the error view offers no button.
    void sessionLostOnce()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     FakeResponse::json(404, QJsonObject{{u"message"_s, u"Conversation not found"_s}}));
        Reports reports;
        EmbeddedSetupSessionCanvas *c = canvas(reports, u"Help"_s, false);
        QVERIFY(!c->tryAgainButton());
        int atChange = -1;
        // Stores the count of reports at the first change that carries an error. The 0 expected
        // below means that the report had not yet been made when this listener ran; the test for a
        // negative value keeps later changes from overwriting it.
        connect(c->chatService(), &ChatService::changed, c, [&] {
            if (c->chatService()->error() && atChange < 0)
                atChange = reports.lost;
        });
        QTRY_COMPARE(reports.lost, 1);
        QCOMPARE(atChange, 0);
        QTRY_VERIFY(c->statusLine()->isVisibleTo(c));
        QCOMPARE(c->statusLine()->text(), EmbeddedSetupSessionCanvas::refreshingText);
        // The error stays; later changes report nothing more.
        c->chatService()->notifyListeners();
        c->chatService()->notifyListeners();
        // A report put off to the event loop would not show yet, so pending events run before the
        // count is read again.
        drainEvents();
        QCOMPARE(reports.lost, 1);
        QVERIFY(turns().isEmpty());
    }

    // Only a finalized strategy draft (either version) is the commit; it is reported once,
    // after the frame, whatever comes later.
    void commitRule_data()
    {
        // Each zero row differs from a finalized draft in one respect: the resolution, the kind of
        // card, or a version number that is not known, so matching the "strategy-draft" prefix
        // would not be enough.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<int>("reports");
        QTest::newRow("v2 finalized") << u"strategy-draft-v2"_s << u"finalized"_s << 1;
        QTest::newRow("v1 finalized") << u"strategy-draft-v1"_s << u"finalized"_s << 1;
        QTest::newRow("v2 refined") << u"strategy-draft-v2"_s << u"refined"_s << 0;
        QTest::newRow("goal proposal finalized") << u"goal-proposal-v1"_s << u"finalized"_s << 0;
        QTest::newRow("unknown kind") << u"strategy-draft-v9"_s << u"finalized"_s << 0;
    }
    void commitRule()
    {
        QFETCH(QString, kind);
        QFETCH(QString, resolution);
        QFETCH(int, reports);
        // Two equal cards follow the two lines, so a finalized row holds two commits and still
        // expects one report.
        QJsonArray history = talk(u"cv-1"_s, 2);
        history.append(interrupt(u"cv-1"_s, 3, kind, resolution));
        history.append(interrupt(u"cv-1"_s, 4, kind, resolution));
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversation(u"cv-1"_s, history));
        Reports counts;
        EmbeddedSetupSessionCanvas *c = canvas(counts);
        int atLoad = -1;
        // Connected before the first wait, because the loaded messages arrive through the event
        // loop and their first change must not be missed.
        connect(c->chatService(), &ChatService::changed, c, [&] {
            if (!c->chatService()->messages().isEmpty() && atLoad < 0)
                atLoad = counts.committed;
        });
        QTRY_VERIFY(atLoad >= 0);
        QCOMPARE(atLoad, 0);
        // Rows that expect 0 pass here at once. For them the pause and second comparison below are
        // the real check.
        QTRY_COMPARE(counts.committed, reports);
        c->chatService()->notifyListeners();
        QTest::qWait(100);
        QCOMPARE(counts.committed, reports);
        QVERIFY(turns().isEmpty());
    }

    // A reply goes out by Enter in the reply field; while it streams the field is closed, and
    // each streamed token looks at its own message only, never the history.
    void replyStreamsWithoutScanningHistory()
    {
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversation(u"cv-1"_s, talk(u"cv-1"_s, 40)));
        QList<FakeSseEvent> events;
        for (int i = 0; i < 8; ++i)
            events.append(FakeSseEvent::json(
                QJsonObject{{u"text"_s, u"word "_s},
                            {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}},
                30));
        // The end mark is not JSON, so it is sent as raw text; the empty line closes the event.
        events.append(FakeSseEvent::verbatim("data: [DONE]\n\n"));
        // Also drops the plain reply route set by init(), so that the streamed one answers the
        // post.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s, conversation(u"cv-1"_s, talk(u"cv-1"_s, 40)));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s, FakeResponse::sse(events));
        Reports reports;
        EmbeddedSetupSessionCanvas *c = canvas(reports);
        // The history has to be in before the listener is connected, or the scan made at load
        // would count towards widest.
        QTRY_COMPARE(c->chatService()->messages().size(), 40);
        int widest = 0;
        bool closedWhileStreaming = false;
        connect(c->chatService(), &ChatService::changed, c, [&] {
            ChatService *chat = c->chatService();
            if (chat->isStreaming()) {
                // Keeps the largest scan seen during the stream. Going through the history would
                // give 40 or more against the limit of 2, and the check for more than 0 shows that
                // the watch did look.
                widest = std::max(widest, c->commitWatch()->lastScanned());
                closedWhileStreaming = closedWhileStreaming || !c->composer()->bar()->field()->isEnabled();
            }
        });
        ComposerTextField *field = c->composer()->bar()->field();
        QCOMPARE(field->hintText(), EmbeddedSetupSessionCanvas::replyHint);
        field->setFocus();
        QTest::keyClicks(field, u"We sell to two cafes already"_s);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(c->chatService()->isStreaming());
        // The text has left the input while the reply still streams, not first when it is
        // complete.
        QCOMPARE(c->input()->text(), QString());
        QTRY_VERIFY(!c->chatService()->isStreaming() && !c->chatService()->isSending());
        // The whole list is compared, so this also shows that the first prompt was not sent into
        // the 40 messages.
        QCOMPARE(turns(), QStringList{u"We sell to two cafes already"_s});
        QVERIFY(closedWhileStreaming);
        QVERIFY(widest > 0);
        QVERIFY2(widest <= 2, qPrintable(QString::number(widest)));
        QTRY_VERIFY(c->composer()->bar()->field()->isEnabled());
        QCOMPARE(reports.committed, 0);
    }
};

// The suite lives for this call alone. The result is the number of failed tests, 0 when all
// passed.
int runSessionCanvasTest(int argc, char *argv[])
{
    SessionCanvasTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_session_canvas.moc"
