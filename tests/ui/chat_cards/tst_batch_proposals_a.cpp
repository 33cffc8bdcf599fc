// The keep-or-drop table of batch proposals, driven through its chips and chevrons, and the
// project, follow-up plan and check-in kinds answered through the approval card's buttons.
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"

#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/project_proposal_card.h"
#include "features/chat/proposals/routine_proposal_card.h"
#include "features/chat/proposals/sequence_proposal_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "models/project_spec.h"
#include "models/routine_spec.h"
#include "models/sequence_spec.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"
#include "utils/project_date.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Each fixture row is there for a different case: row 0 has a subtitle but no details, row 1 has a
// badge text, two detail lines and three platform keys, and row 2 has neither subtitle nor details
// and only keys that leave no mark. Tests address rows by index, so reordering them changes what
// is being checked.
QList<BatchProposalRow> threeRows()
{
    return {BatchProposalRow{u"Website refresh"_s, std::nullopt, u"New pages for spring"_s, {}, {}},
            BatchProposalRow{u"Reviews"_s,
                             u"weekly"_s,
                             std::nullopt,
                             {u"cron 0 9 * * 1"_s, u"tz Europe/Oslo"_s},
                             {u"instagram"_s, u"nowhere"_s, u"X"_s}},
            BatchProposalRow{u"Newsletter"_s, std::nullopt, std::nullopt, {}, {u"unknown"_s, u""_s}}};
}

// A null button fails the running test here and skips the click. QVERIFY returns only from this
// helper, though, so the calling test still carries on with its next line.
void press(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// These tests build the table directly on a plain window, with no chat service or fake backend
// behind it. They click or trigger its controls and then read the result back through the table's
// own accessors.
class BatchTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // The taps are row indices in click order, while the expected list is in ascending order.
    // Every tap flips one row, so a row tapped an even number of times ends up kept.
    void droppedIndicesFollowTheChips_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("dropped");
        QTest::addColumn<bool>("allDropped");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << false;
        // Row 2 is tapped before row 0, yet the expected answer is 0, 2. The result therefore has
        // to follow row order and not the order of the clicks.
        QTest::newRow("two, tapped out of order") << QList<int>{2, 0} << QList<int>{0, 2} << false;
        QTest::newRow("tapped twice is kept again") << QList<int>{1, 1} << QList<int>{} << false;
        QTest::newRow("all") << QList<int>{1, 0, 2} << QList<int>{0, 1, 2} << true;
    }
    void droppedIndicesFollowTheChips()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, dropped);
        QFETCH(bool, allDropped);
        QWidget window;
        auto model = std::make_shared<BatchProposalTableModel>();
        // The window owns the table and deletes it at the end of the test. The model is held by
        // shared pointer, both here and in the table.
        auto *table = new BatchProposalTable(u"Projects I'd start for you"_s, threeRows(), model, &window);
        table->resize(520, table->sizeHint().height());
        window.show();
        // For the taps 1, 1 the first click turns row 1 to Drop and the second turns it back to
        // Keep, so the checks below expect no dropped index at all.
        for (int i : std::as_const(taps))
            press(table->rowAt(i)->keepControl());
        QCOMPARE(table->droppedIndices(), dropped);
        QCOMPARE(table->allDropped(), allDropped);
        for (int i = 0; i < 3; ++i) {
            BatchTableRow *row = table->rowAt(i);
            // All three rows are checked, not just the tapped ones, so a click that spilled over
            // to a neighbouring row would fail here.
            const bool kept = !dropped.contains(i);
            QCOMPARE(row->keepControl()->label(), kept ? u"Keep"_s : u"Drop"_s);
            QCOMPARE(row->paintedOpacity(), kept ? 1.0 : BatchTableRow::kDroppedOpacity);
            // Dropping dims a row but leaves it on screen, so the user can still reach its chip
            // and take it back.
            QVERIFY(row->isVisible());
        }
    }

    void rowsShowWhatTheyCarry()
    {
        QWidget window;
        // No model is passed in this test. The chevron still has to open and close its row, so
        // open state must work without a shared model.
        auto *table = new BatchProposalTable(u"Check-ins I'd schedule"_s, threeRows(), nullptr, &window);
        window.show();
        QCOMPARE(table->findChild<ElidedText *>(u"batchTableTitle"_s)->text(), u"Check-ins I'd schedule"_s);
        // No details: no chevron. Details: a chevron, closed at first, that opens them.
        QVERIFY(!table->rowAt(0)->chevron());
        BatchTableRow *reviews = table->rowAt(1);
        QVERIFY(reviews->chevron());
        QVERIFY(!reviews->isExpanded());
        // Being closed is checked twice, as the row's own flag and as the real visibility of the
        // section, because the flag alone would not show that the layout followed it.
        QVERIFY(!reviews->detailSection()->isVisible());
        press(reviews->chevron());
        QVERIFY(reviews->isExpanded());
        QVERIFY(reviews->detailSection()->isVisible());
        // A second press on the same chevron closes the section again, so it is a toggle and not a
        // one-way reveal.
        press(reviews->chevron());
        QVERIFY(!reviews->detailSection()->isVisible());
        // Only keys with an icon leave a mark; "X" is any case of "x".
        QCOMPARE(table->rowAt(0)->platformMarkCount(), 0);
        // Row 1 carries the keys instagram, nowhere and X. The first and last have icons and
        // nowhere has none, so three keys give two marks.
        QCOMPARE(reviews->platformMarkCount(), 2);
        QCOMPARE(table->rowAt(2)->platformMarkCount(), 0);
        // With no mark to show, the holder widget itself must be absent, not merely empty. The
        // same goes for the subtitle of a row that has none.
        QVERIFY(!table->rowAt(2)->findChild<QWidget *>(u"batchPlatformMarks"_s));
        QVERIFY(!table->rowAt(2)->findChild<ElidedText *>(u"batchRowSubtitle"_s));
        QCOMPARE(table->rowAt(0)->findChild<ElidedText *>(u"batchRowSubtitle"_s)->text(), u"New pages for spring"_s);
    }

    // Keep chips are check boxes named after their row that report whether it is kept; the
    // chevron is "Show details" and reports whether it is open; the first action presses.
    void accessibleControlsReportTheirState()
    {
        QWidget window;
        auto *table = new BatchProposalTable(u"Plans"_s, threeRows(), nullptr, &window);
        window.show();
        // The interface is fetched once and read again after the action below, so its state has to
        // be computed from the chip at each call and not copied when the interface is made.
        QAccessibleInterface *keep = QAccessible::queryAccessibleInterface(table->rowAt(1)->keepControl());
        QCOMPARE(keep->role(), QAccessible::CheckBox);
        QCOMPARE(keep->text(QAccessible::Name), u"Keep Reviews"_s);
        QVERIFY(keep->state().checkable && keep->state().checked);
        // The action is taken by position, not by name, so the check depends on press being listed
        // first. Running it must have the same effect as a click: row 1 turns up in the dropped
        // indices.
        keep->actionInterface()->doAction(keep->actionInterface()->actionNames().first());
        QVERIFY(!keep->state().checked);
        QCOMPARE(table->droppedIndices(), QList<int>{1});

        // The chevron's open state is exposed through the checked flag, which starts false and
        // turns true once the details are visible.
        QAccessibleInterface *chevron = QAccessible::queryAccessibleInterface(table->rowAt(1)->chevron());
        QCOMPARE(chevron->text(QAccessible::Name), u"Show details"_s);
        QVERIFY(!chevron->state().checked);
        chevron->actionInterface()->doAction(chevron->actionInterface()->actionNames().first());
        QVERIFY(chevron->state().checked);
        QVERIFY(table->rowAt(1)->detailSection()->isVisible());
    }

    // The flags live in the model: a table built again over it shows them, rows added later
    // start kept, and rows taken away are never read.
    void flagsOutliveTheTableAndFollowTheRows()
    {
        auto model = std::make_shared<BatchProposalTableModel>();
        QWidget window;
        window.show();
        {
            // The table lives on the stack although it has a parent. That works because it is
            // destroyed at the end of this block, before the window, and takes itself out of the
            // window's children. Declaring it ahead of its parent would lead to a double delete.
            BatchProposalTable first(u"Plans"_s, threeRows(), model, &window);
            first.show();
            press(first.rowAt(2)->keepControl());
            press(first.rowAt(1)->chevron());
        }
        // The second table gets the same three rows plus a fourth. Index 3 has no flag in the
        // model from the first table, so it is the one that must start as Keep.
        QList<BatchProposalRow> more = threeRows();
        more.append(BatchProposalRow{u"Late arrival"_s, std::nullopt, std::nullopt, {}, {}});
        BatchProposalTable again(u"Plans"_s, more, model, &window);
        again.show();
        // The drop on row 2 and the open details on row 1 were both set through the first table,
        // which is gone by now, so only the model can have carried them over.
        QCOMPARE(again.rowAt(2)->keepControl()->label(), u"Drop"_s);
        QVERIFY(again.rowAt(1)->isExpanded());
        QCOMPARE(again.rowAt(3)->keepControl()->label(), u"Keep"_s);
        QCOMPARE(again.droppedIndices(), QList<int>{2});

        // Only rows 0 and 1 are passed while the model still holds the drop on row 2. That
        // leftover flag must not show up in the dropped indices, which have to stay within the
        // current rows.
        BatchProposalTable fewer(u"Plans"_s, threeRows().mid(0, 2), model, &window);
        QCOMPARE(fewer.droppedIndices(), QList<int>{});
        press(fewer.rowAt(0)->keepControl());
        press(fewer.rowAt(1)->keepControl());
        // All dropped is judged against the two rows this table has. Once rows 0 and 1 are tapped
        // it must be true.
        QVERIFY(fewer.allDropped());
    }
};

namespace {

const QString kConversation = u"cv-b"_s;
// This path is used both to register the faked answer and to look up the recorded requests, so the
// two cannot drift apart.
const QString kRespond = u"/conversation/respond"_s;

// Builds a message as the conversation route would return it, with a pending interrupt in its
// metadata. The interrupt id int-1 comes back as the proposalId in the expected events below, so
// changing it here means changing it there as well.
QJsonObject storedInterrupt(const QString &kind, const QJsonValue &payload)
{
    const QJsonObject meta{{u"role"_s, u"assistant"_s},          {u"type"_s, u"interrupt"_s},
                           {u"interruptStatus"_s, u"PENDING"_s}, {u"payloadKind"_s, kind},
                           {u"interruptId"_s, u"int-1"_s},       {u"payload"_s, payload}};
    // Both timestamps lie one minute before the current time in UTC, which keeps the message in
    // the past whenever the test runs.
    const QString at = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    return {{u"id"_s, u"m1"_s},         {u"conversationId"_s, kConversation}, {u"content"_s, u"Shall I?"_s},
            {u"type"_s, u"TEXT"_s},     {u"direction"_s, u"INBOUND"_s},       {u"metadata"_s, meta},
            {u"status"_s, u"ACTIVE"_s}, {u"messageType"_s, u"interrupt"_s},   {u"createdAt"_s, at},
            {u"updatedAt"_s, at}};
}

// Wraps a spec in the envelope that carries its proposal index id. The record tests further down
// feed most of their specs in bare, without this wrapper.
QJsonObject item(const QString &id, const QJsonObject &spec) { return {{u"proposalIndexId"_s, id}, {u"spec"_s, spec}}; }

// Cuts the event out of the raw body without parsing it, so that the order of members and the
// exact spelling are compared too. It relies on resumeEvent being the last member: everything
// after the key is taken except the final brace. From {"a":1,"resumeEvent":{"x":2}} the key starts
// at 7 and is 14 bytes long, so the 7 bytes {"x":2} remain. A body without the key gives an empty
// array.
QByteArray resumeEventOf(const QByteArray &body)
{
    const QByteArray key = "\"resumeEvent\":";
    const qsizetype at = body.indexOf(key);
    return at < 0 ? QByteArray() : body.mid(at + key.size(), body.size() - at - key.size() - 1);
}

// The specs are raw JSON text already joined by commas, and this only adds the brackets around
// them. The droppedIndices member appears only when something was dropped, so confirm(specs) and
// confirm(specs, "[1]") differ by exactly that member.
QByteArray confirm(const QByteArray &specs, const QByteArray &dropped = {})
{
    QByteArray out = R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)" + specs + "]";
    if (!dropped.isEmpty())
        out += R"(,"droppedIndices":)" + dropped;
    return out + "}";
}

// This is the expected event both for a decline and for an approval with every row dropped.
const QByteArray kCancel = R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})";
// Unlike a normal confirm it has no editedPayload member at all, not even an empty list.
const QByteArray kBareConfirm = R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})";

} // namespace

// Each kind through the approval card: what it shows, and what each answer sends.
class BatchProposalKindsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Both fakes are handed over once in initTestCase and shared by every test of this class.
    // Between tests only the backend's routes and recorded requests are cleared.
    RecordingUiHost m_ui;

    // One conversation at a time: the routes of an earlier one would answer first.
    std::unique_ptr<ChatService> openChat(const QJsonObject &message)
    {
        m_backend.clearRoutes();
        // The conversation answers with exactly one message, which is why the card helper below
        // can simply take the first.
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     FakeResponse::json(QJsonObject{
                         {u"status"_s, u"success"_s},
                         {u"data"_s, QJsonObject{{u"id"_s, kConversation}, {u"messages"_s, QJsonArray{message}}}}}));
        auto chat = std::make_unique<ChatService>();
        // Blocks until the coroutine has finished while events keep being handled, so the messages
        // are loaded by the time the service is returned.
        QCoro::waitFor(chat->initializeConversation(kConversation));
        return chat;
    }

    // Builds the bubble for the first message and returns it only if it is an approval card. Null
    // comes back when no message was loaded or when another kind of bubble was built, so callers
    // check the result before using it. The states pointer may be null, as most tests here pass
    // it.
    HITLInterruptCard *cardFor(ChatService &chat, HitlCardStates *states, QWidget *window)
    {
        if (chat.messages().isEmpty())
            return nullptr;
        ChatBubbleHostConfig config;
        config.cardStates = states;
        const ChatMessageBubbleBuilder builder(config, &chat);
        auto *card = qobject_cast<HITLInterruptCard *>(
            builder.buildMessageBubble(chat.messages().first(), 1, 2, std::nullopt, window));
        if (card) {
            // A fixed width and a shown window give the card a real layout. Without showing both,
            // isVisible() would be false for every child, and the editor lookup below would find
            // nothing.
            card->setFixedWidth(560);
            card->show();
            window->show();
        }
        return card;
    }

    // Requests are cleared before each test, so a count of one means that the answer under test
    // was sent exactly once.
    QList<FakeRequest> posts() const { return m_backend.requestsTo(u"POST"_s, kRespond); }

    // Finds an input by the name a screen reader would get, and only if it is visible, so editors
    // hidden in view mode do not count. Null means not there yet, which lets the caller poll.
    static QWidget *editorNamed(const QWidget *root, const QString &name)
    {
        for (QWidget *w : root->findChildren<QWidget *>()) {
            if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) && w->accessibleName() == name &&
                w->isVisible())
                return w;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        // A failure in this function makes Qt Test skip the remaining tests of the class, so none
        // of them runs without a signed-in session.
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        // This has to come before the first card is built; the tests below then expect the cards
        // for these kinds not to report themselves as unhandled.
        registerDefaultPayloadKinds();
    }
    // Runs before every data row as well as before every plain test, so the requests of one row
    // cannot be counted in the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
    }

    // action: "approve", "edit" (type into the named fields, then approve), "drop" (the rows
    // listed in `typed`, then approve) or "decline".
    void answersSendExactEvents_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QString>("action");
        // For an edit this list holds pairs, a field name followed by its new text. For a drop it
        // holds row indices as strings, and otherwise it is empty.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("event");

        // The name has spaces on both sides, and the expected event has it without them, although
        // the user has not touched the field.
        const QJsonValue project = QJsonArray{item(
            u"p1"_s,
            {{u"name"_s, u"  Website refresh "_s}, {u"brief"_s, u"New pages"_s}, {u"targetDate"_s, u"2026-03-31"_s}})};
        // The payload names no member links, yet an empty list is written for them. The members
        // stand in the order the record writes them, which matters because the comparison is made
        // byte by byte.
        const QByteArray projectSpec =
            R"({"name":"Website refresh","brief":"New pages","targetDate":"2026-03-31","initialMemberLinks":[]})";
        const QJsonValue projects = QJsonArray{item(u"a"_s, {{u"name"_s, u"Alpha"_s}}),
                                               item(u"b"_s, {{u"name"_s, u"Beta"_s}, {u"brief"_s, u"b"_s}}),
                                               item(u"c"_s, {{u"name"_s, u"Gamma"_s}})};
        // Only Beta came with a brief, so only Beta is written with one. A text missing from a
        // project stays missing and does not become an empty string.
        const QByteArray projectSpecs = R"({"name":"Alpha","initialMemberLinks":[]},)"
                                        R"({"name":"Beta","brief":"b","initialMemberLinks":[]},)"
                                        R"({"name":"Gamma","initialMemberLinks":[]})";
        const QString p = u"project-proposal-v1"_s;
        QTest::newRow("project: approve untouched, name trimmed")
            << p << project << u"approve"_s << QStringList{} << confirm(projectSpec);
        // The typed name has spaces around it and must go out trimmed. The expected bytes are made
        // on a copy because replace() changes the array it is called on.
        QTest::newRow("project: approve renamed")
            << p << project << u"edit"_s << QStringList{u"Name"_s, u" Q3 refresh "_s}
            << confirm(QByteArray(projectSpec).replace("Website refresh", "Q3 refresh"));
        // An emptied name neither blocks the approval nor brings back the proposed one; it is sent
        // as an empty string.
        QTest::newRow("project: a cleared name goes out empty")
            << p << project << u"edit"_s << QStringList{u"Name"_s, u""_s}
            << confirm(QByteArray(projectSpec).replace("Website refresh", ""));
        QTest::newRow("project: decline") << p << project << u"decline"_s << QStringList{} << kCancel;
        QTest::newRow("projects: approve all")
            << p << projects << u"approve"_s << QStringList{} << confirm(projectSpecs);
        // The dropped project is still in the list of specs. The index is what marks it: all three
        // are sent, with [1] pointing at Beta.
        QTest::newRow("projects: one dropped")
            << p << projects << u"drop"_s << QStringList{u"1"_s} << confirm(projectSpecs, "[1]");
        // Approving with no row left to keep is sent as a cancel, not as a confirm listing every
        // index.
        QTest::newRow("projects: all dropped")
            << p << projects << u"drop"_s << QStringList{u"2"_s, u"0"_s, u"1"_s} << kCancel;
        QTest::newRow("projects: decline") << p << projects << u"decline"_s << QStringList{} << kCancel;

        const QString s = u"sequence-proposal-v1"_s;
        // The steps hold one object and the number 5, and only the object survives. The contact id
        // 7 is a number and goes out as the text "7". The step names no order, hours or minutes,
        // and each of them is written as 0.
        const QJsonValue plan = QJsonArray{item(
            u"s1"_s, {{u"name"_s, u"Post-meeting"_s},
                      {u"steps"_s, QJsonArray{QJsonObject{{u"offsetDays"_s, 2}, {u"brief"_s, u"Say thanks"_s}}, 5}},
                      {u"maxSteps"_s, 3},
                      {u"enrollContactIds"_s, QJsonArray{7, u"c2"_s}}})};
        const QByteArray planSpec =
            R"({"name":"Post-meeting","steps":[{"order":0,"offsetDays":2,"offsetHours":0,"offsetMinutes":0,)"
            R"("channel":"","brief":"Say thanks","cadenceLabel":""}],"stopOnReply":false,"maxSteps":3,)"
            R"("enrollContactIds":["7","c2"]})";
        // None of these plans sets maxSteps, so the member is missing from the expected specs,
        // whereas steps and enrollContactIds are written as empty lists. Only the third sets
        // stopOnReply; the other two get false.
        const QJsonValue plans =
            QJsonArray{item(u"a"_s, {{u"name"_s, u"One"_s}}), item(u"b"_s, {{u"name"_s, u"Two"_s}}),
                       item(u"c"_s, {{u"name"_s, u"Three"_s}, {u"stopOnReply"_s, true}})};
        const QByteArray planSpecs = R"({"name":"One","steps":[],"stopOnReply":false,"enrollContactIds":[]},)"
                                     R"({"name":"Two","steps":[],"stopOnReply":false,"enrollContactIds":[]},)"
                                     R"({"name":"Three","steps":[],"stopOnReply":true,"enrollContactIds":[]})";
        QTest::newRow("plan: approve untouched") << s << plan << u"approve"_s << QStringList{} << confirm(planSpec);
        QTest::newRow("plan: approve renamed")
            << s << plan << u"edit"_s << QStringList{u"Name"_s, u"After the call"_s}
            << confirm(QByteArray(planSpec).replace("Post-meeting", "After the call"));
        QTest::newRow("plan: decline") << s << plan << u"decline"_s << QStringList{} << kCancel;
        QTest::newRow("plans: one dropped")
            << s << plans << u"drop"_s << QStringList{u"2"_s} << confirm(planSpecs, "[2]");
        QTest::newRow("plans: all dropped")
            << s << plans << u"drop"_s << QStringList{u"0"_s, u"1"_s, u"2"_s} << kCancel;

        const QString r = u"routine-proposal-v1"_s;
        // The payload here is a single object, not a list. It must be read the same way, and the
        // answer still carries the spec inside a list.
        const QJsonValue routine = QJsonObject{{u"proposalIndexId"_s, u"r1"_s},
                                               {u"spec"_s, QJsonObject{{u"name"_s, u"Morning round-up"_s},
                                                                       {u"action"_s, u"Pull mentions"_s},
                                                                       {u"clockCron"_s, u"0 8 * * *"_s}}}};
        // Unlike a project, a check-in writes its missing texts as empty strings, here intent,
        // timezone and cadenceLabel.
        const QByteArray routineSpec = R"({"name":"Morning round-up","intent":"","action":"Pull mentions",)"
                                       R"("clockCron":"0 8 * * *","timezone":"","cadenceLabel":""})";
        const QJsonValue routines =
            QJsonArray{item(u"a"_s, {{u"name"_s, u"R1"_s}, {u"action"_s, u"x"_s}, {u"clockCron"_s, u"0 0 1 1 *"_s}}),
                       item(u"b"_s, {{u"name"_s, u"R2"_s}, {u"action"_s, u"y"_s}, {u"clockCron"_s, u"0 0 1 1 *"_s}}),
                       item(u"c"_s, {{u"name"_s, u"R3"_s}, {u"action"_s, u"z"_s}, {u"clockCron"_s, u"0 0 1 1 *"_s}})};
        const QByteArray routineSpecs =
            R"({"name":"R1","intent":"","action":"x","clockCron":"0 0 1 1 *","timezone":"","cadenceLabel":""},)"
            R"({"name":"R2","intent":"","action":"y","clockCron":"0 0 1 1 *","timezone":"","cadenceLabel":""},)"
            R"({"name":"R3","intent":"","action":"z","clockCron":"0 0 1 1 *","timezone":"","cadenceLabel":""})";
        QTest::newRow("check-in: single object, approve untouched")
            << r << routine << u"approve"_s << QStringList{} << confirm(routineSpec);
        // Four entries make two edits in one go: the name becomes Daily after trimming, and the
        // action is cleared and goes out empty.
        QTest::newRow("check-in: renamed, action cleared")
            << r << routine << u"edit"_s << QStringList{u"Name"_s, u" Daily "_s, u"What I will do"_s, u""_s}
            << confirm(QByteArray(routineSpec).replace("Morning round-up", "Daily").replace("Pull mentions", ""));
        QTest::newRow("check-in: decline") << r << routine << u"decline"_s << QStringList{} << kCancel;
        QTest::newRow("check-ins: one dropped")
            << r << routines << u"drop"_s << QStringList{u"0"_s} << confirm(routineSpecs, "[0]");
        QTest::newRow("check-ins: all dropped")
            << r << routines << u"drop"_s << QStringList{u"0"_s, u"1"_s, u"2"_s} << kCancel;

        // Items without their required keys are dropped; with none left, a bare confirm.
        const QJsonValue broken = QJsonArray{QJsonObject{{u"spec"_s, QJsonObject{{u"name"_s, u"No index"_s}}}},
                                             item(u"x"_s, {{u"brief"_s, u"no name"_s}}), 42};
        // The three broken items fail in different ways: the first has no proposalIndexId, the
        // second has a spec without a name, and the third is not an object.
        QTest::newRow("project: nothing usable") << p << broken << u"approve"_s << QStringList{} << kBareConfirm;
        QTest::newRow("plan: nothing usable") << s << broken << u"approve"_s << QStringList{} << kBareConfirm;
        // This item has its index, name and action and lacks only clockCron, which is enough to
        // make it unusable.
        QTest::newRow("check-in: nothing usable")
            << r << QJsonValue(QJsonArray{item(u"x"_s, {{u"name"_s, u"No cron"_s}, {u"action"_s, u"a"_s}})})
            << u"approve"_s << QStringList{} << kBareConfirm;
    }
    void answersSendExactEvents()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, payload);
        QFETCH(QString, action);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, event);
        auto chat = openChat(storedInterrupt(kind, payload));
        // The answer route is added after openChat, which clears all routes; registered earlier it
        // would be gone. The stream sends one piece of text and then the end mark, so the service
        // can finish.
        m_backend.on(u"POST"_s, kRespond,
                     FakeResponse::sse({FakeSseEvent::json(QJsonObject{{u"text"_s, u"Done."_s}}),
                                        FakeSseEvent::verbatim("data: [DONE]\n\n")}));
        // Declared after the service, the window is destroyed first and takes the card with it, so
        // the card does not outlive the service it was built on.
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, nullptr, &window);
        QVERIFY(card && !card->isUnhandled());
        if (action == u"edit") {
            auto *toggle = card->findChild<EditModeToggle *>();
            QVERIFY(toggle);
            QTest::mouseClick(toggle, Qt::LeftButton);
            // Steps through the pairs two at a time. With four entries i takes the values 0 and 2,
            // and an odd entry at the end would be ignored.
            for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
                QWidget *editor = nullptr;
                // The lookup is repeated until the editor turns up or the time runs out, as the
                // fields need not be visible right after the click on the toggle. The assignment
                // inside the condition keeps the widget that was found.
                QTRY_VERIFY((editor = editorNamed(card, typed.at(i))));
                editor->setFocus();
                // Select all and delete empties the field first, since typing alone would add to
                // the proposed text. With an empty new value the edit stops here, which is how the
                // cleared fields are made.
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(editor, Qt::Key_Delete);
                if (!typed.at(i + 1).isEmpty())
                    QTest::keyClicks(editor, typed.at(i + 1));
            }
        } else if (action == u"drop") {
            // Only batch proposals have this table, so a drop row with a single proposal would
            // fail here.
            auto *table = card->findChild<BatchProposalTable *>();
            QVERIFY(table);
            for (const QString &row : std::as_const(typed))
                QTest::mouseClick(table->rowAt(row.toInt())->keepControl(), Qt::LeftButton);
        }
        // Edits and drops end with the approve button too. Only decline uses the other one, even
        // where the expected event is a cancel.
        QTest::mouseClick(action == u"decline" ? card->declineButton() : card->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        // Comparing raw bytes also pins the order of the members and tells a missing member from
        // an empty one, which a parsed comparison could blur.
        QCOMPARE(resumeEventOf(posts().first().body), event);
        // Waits for the reply to end so that the service is not destroyed in the middle of a
        // stream.
        QTRY_VERIFY(!chat->isStreaming());
    }

    // What each body shows: single cards in view mode, batch titles and rows, fallbacks.
    void bodiesShowTheProposals()
    {
        QWidget window;
        // Opens a conversation holding just this proposal and returns its card. Each caller passes
        // its own states object, as the three messages share the ids m1 and int-1 and could
        // otherwise be taken for one another.
        const auto bodyOf = [&](const QString &kind, const QJsonValue &payload, HitlCardStates &states) {
            auto chat = openChat(storedInterrupt(kind, payload));
            HITLInterruptCard *card = cardFor(*chat, &states, &window);
            // The service would be deleted when the lambda returns, while the card is still being
            // read. Giving it to the window keeps it alive until the end of the test.
            chat.release()->setParent(&window);
            return card;
        };
        HitlCardStates states;
        // A project in view mode: the name is the title; the date reads as a day.
        HITLInterruptCard *project = bodyOf(
            u"project-proposal-v1"_s,
            QJsonArray{item(u"p"_s, {{u"name"_s, u"Refresh"_s},
                                     {u"targetDate"_s, u"2026-03-31"_s},
                                     {u"initialMemberLinks"_s, QJsonArray{QJsonObject{{u"memberKind"_s, u"document"_s},
                                                                                      {u"memberId"_s, u"d1"_s},
                                                                                      {u"memberName"_s, u"Brief"_s}},
                                                                          QJsonObject{{u"memberKind"_s, u"note"_s},
                                                                                      {u"memberId"_s, u"n1"_s}}}}})},
            states);
        QVERIFY(project);
        QCOMPARE(project->findChild<ElidedText *>(u"proposalHeading"_s)->text(),
                 u"Here's a project I'd set up for you"_s);
        QCOMPARE(project->findChild<ElidedText *>(u"proposalHeroTitle"_s)->text(), u"Refresh"_s);
        // The name already serves as the title, so it must not be repeated among the fields.
        QVERIFY(!project->findChild<QWidget *>(u"proposalField_name"_s));
        QVERIFY(project->findChild<QWidget *>(u"proposalField_targetDate"_s));
        QStringList texts;
        for (ElidedText *t : project->findChildren<ElidedText *>())
            texts << t->text();
        // The date is looked for among all texts on the card, and a failure prints the whole list,
        // so the form it was really shown in can be seen.
        QVERIFY2(texts.contains(u"31 Mar 2026"_s), qPrintable(texts.join(u'|')));
        const QList<QWidget *> chips = project->findChildren<QWidget *>(u"projectMemberChip"_s);
        // Two links are sent and one chip is expected: the second has a kind and an id but no
        // memberName, so it is left out.
        QCOMPARE(chips.size(), 1);
        QCOMPARE(chips.first()->findChild<ElidedText *>(u"projectMemberKind"_s)->text(), u"document"_s);

        // A check-in in view mode starts its fields with "What I will do".
        HitlCardStates routineStates;
        // The cron is given as the number 5 here. The record must still be read, as the field
        // checks below need a proposal to show.
        HITLInterruptCard *routine = bodyOf(
            u"routine-proposal-v1"_s,
            QJsonArray{item(u"r"_s, {{u"name"_s, u"Round-up"_s}, {u"action"_s, u"Sum up"_s}, {u"clockCron"_s, 5}})},
            routineStates);
        QVERIFY(routine);
        // Matches every field by its prefix, so the first entry is the first field found in the
        // object tree, whichever it is.
        const QList<QWidget *> fields = routine->findChildren<QWidget *>(QRegularExpression(u"^proposalField_"_s));
        QVERIFY(!fields.isEmpty());
        QCOMPARE(fields.first()->objectName(), u"proposalField_action"_s);

        // A plan: a step without a label reads "Day 0"; no reply rule reads "Keeps going".
        HitlCardStates planStates;
        // The only step is an empty object. It still counts as a step, and with zero days and no
        // label of its own it must read Day 0.
        HITLInterruptCard *plan = bodyOf(
            u"sequence-proposal-v1"_s,
            QJsonArray{item(u"s"_s, {{u"name"_s, u"Plan"_s}, {u"steps"_s, QJsonArray{QJsonObject{}}}})}, planStates);
        QVERIFY(plan);
        QCOMPARE(plan->findChild<ElidedText *>(u"sequenceStepLabel"_s)->text(), u"Day 0"_s);
        // The list still holds the project's texts, and without clearing it a match could come
        // from the wrong card.
        texts.clear();
        for (ElidedText *t : plan->findChildren<ElidedText *>())
            texts << t->text();
        QVERIFY(texts.contains(u"Keeps going even after they reply."_s));
    }

    void batchRowsAndTitles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("subtitles");
        // These two briefs sit on either side of the limit. One of 80 characters is shown whole,
        // and one of 81 is cut to 77 characters plus three dots, which makes 80 again.
        const QString brief80(80, u'b');
        const QString brief81 = brief80 + u"c"_s;
        // The third brief is an empty string and must give no subtitle at all. The dash in the
        // expected list is the test's own mark for that and is not shown on the card.
        QTest::newRow("projects: briefs cut past 80")
            << u"project-proposal-v1"_s
            << QJsonValue(QJsonArray{item(u"a"_s, {{u"name"_s, u"A"_s}, {u"brief"_s, brief80}}),
                                     item(u"b"_s, {{u"name"_s, u"B"_s}, {u"brief"_s, brief81}}),
                                     item(u"c"_s, {{u"name"_s, u"C"_s}, {u"brief"_s, u""_s}})})
            << u"Projects I'd start for you"_s << QStringList{brief80, QString(77, u'b') + u"..."_s, u"-"_s};
        // Empty objects are enough to count as steps: one gives the singular, two the plural. C
        // has no steps and falls back to its description, and D has neither, so it gets no
        // subtitle.
        QTest::newRow("plans: step counts, else the description")
            << u"sequence-proposal-v1"_s
            << QJsonValue(QJsonArray{
                   item(u"a"_s, {{u"name"_s, u"A"_s}, {u"steps"_s, QJsonArray{QJsonObject{}}}}),
                   item(u"b"_s, {{u"name"_s, u"B"_s}, {u"steps"_s, QJsonArray{QJsonObject{}, QJsonObject{}}}}),
                   item(u"c"_s, {{u"name"_s, u"C"_s}, {u"description"_s, u"Gentle"_s}}),
                   item(u"d"_s, {{u"name"_s, u"D"_s}})})
            << u"Plans I'd set up for you"_s << QStringList{u"1 step"_s, u"2 steps"_s, u"Gentle"_s, u"-"_s};
        // The name doubles as the proposal index id, which is enough because each name is used
        // once per row of data.
        const auto routine = [](const QString &name, const QString &cron, const QString &label) {
            return item(name,
                        {{u"name"_s, name}, {u"action"_s, u"a"_s}, {u"clockCron"_s, cron}, {u"cadenceLabel"_s, label}});
        };
        // Midnight on 1 January comes round once a year. When every check-in has such a cron the
        // batch is titled as dates; the subtitle is the cadence label, and an empty label gives
        // none.
        QTest::newRow("check-ins: all yearly dates")
            << u"routine-proposal-v1"_s
            << QJsonValue(QJsonArray{routine(u"A"_s, u"0 0 1 1 *"_s, u"Every 1 Jan"_s),
                                     routine(u"B"_s, u"0 0 1 1 *"_s, u""_s)})
            << u"Dates I'll keep an eye on"_s << QStringList{u"Every 1 Jan"_s, u"-"_s};
        // A single weekly cron, Mondays at nine, is enough to switch the whole batch to the
        // general title, even though the other check-in is still yearly.
        QTest::newRow("check-ins: one other cron")
            << u"routine-proposal-v1"_s
            << QJsonValue(
                   QJsonArray{routine(u"A"_s, u"0 0 1 1 *"_s, u""_s), routine(u"B"_s, u"0 9 * * 1"_s, u"Mondays"_s)})
            << u"Check-ins I'd schedule"_s << QStringList{u"-"_s, u"Mondays"_s};
    }
    void batchRowsAndTitles()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, payload);
        QFETCH(QString, title);
        QFETCH(QStringList, subtitles);
        auto chat = openChat(storedInterrupt(kind, payload));
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, nullptr, &window);
        QVERIFY(card);
        auto *table = card->findChild<BatchProposalTable *>();
        QVERIFY(table);
        QCOMPARE(table->title(), title);
        QStringList shown;
        for (qsizetype i = 0; i < table->rows().size(); ++i) {
            auto *subtitle = table->rowAt(i)->findChild<ElidedText *>(u"batchRowSubtitle"_s);
            // A missing subtitle is recorded as a dash, so the list keeps one entry per row and a
            // gap cannot shift the entries after it.
            shown << (subtitle ? subtitle->text() : u"-"_s);
            // None of these proposals gives its row any details, so none may offer a chevron.
            QVERIFY(!table->rowAt(i)->chevron());
        }
        QCOMPARE(shown, subtitles);
    }

    // Keep flags live in the conversation's card state: a row built again shows them.
    void keepFlagsOutliveTheRow()
    {
        const QJsonValue projects =
            QJsonArray{item(u"a"_s, {{u"name"_s, u"A"_s}}), item(u"b"_s, {{u"name"_s, u"B"_s}})};
        auto chat = openChat(storedInterrupt(u"project-proposal-v1"_s, projects));
        // The reply is nothing but the end mark, which must be enough for the service to stop
        // streaming.
        m_backend.on(u"POST"_s, kRespond, FakeResponse::sse({FakeSseEvent::verbatim("data: [DONE]\n\n")}));
        // Declared outside the block below, the states survive the first card and are handed to
        // the second one.
        HitlCardStates states;
        QWidget window;
        {
            // The unique pointer deletes the first card at the end of the block, although the
            // window is its parent too. When the second card is built, only the states can still
            // know about the drop.
            std::unique_ptr<HITLInterruptCard> card(cardFor(*chat, &states, &window));
            QTest::mouseClick(card->findChild<BatchProposalTable *>()->rowAt(0)->keepControl(), Qt::LeftButton);
        }
        HITLInterruptCard *again = cardFor(*chat, &states, &window);
        QCOMPARE(again->findChild<BatchProposalTable *>()->rowAt(0)->keepControl()->label(), u"Drop"_s);
        QTest::mouseClick(again->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        // Looking at the end of the event is enough here: the index of the dropped row must have
        // reached the answer from a card on which no chip was ever clicked.
        QVERIFY(resumeEventOf(posts().first().body).endsWith(R"("droppedIndices":[0]})"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    void fallbacksShowTheirSentence_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("project") << u"project-proposal-v1"_s
                                 << u"I drafted a project but couldn't load its details here. Please try again."_s;
        QTest::newRow("plan") << u"sequence-proposal-v1"_s
                              << u"I drafted a follow-up plan but couldn't load its details here. Please try again."_s;
        QTest::newRow("check-in") << u"routine-proposal-v1"_s
                                  << u"I drafted a check-in but couldn't load its details here. Please try again."_s;
    }
    void fallbacksShowTheirSentence()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sentence);
        // The payload is a plain string, neither an object nor a list, so no proposal can be read
        // from it. The card must still be built and say so in the words of its kind.
        auto chat = openChat(storedInterrupt(kind, QJsonValue(u"unreadable"_s)));
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, nullptr, &window);
        QVERIFY(card);
        QCOMPARE(card->findChild<ElidedText *>(u"proposalFallback"_s)->text(), sentence);
    }
};

// How the records read what the assistant sends and write it back.
class ProposalRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a spec with missing or mistyped members and the exact text that must come out
    // once it is read and written again. An empty expected text means that reading must fail.
    void lenientReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonObject>("spec");
        QTest::addColumn<QByteArray>("written");
        // The number 42 becomes the text "42", a null brief counts as absent, and a string where
        // the links should be gives an empty list. None of these makes the record fail.
        QTest::newRow("project: absent texts stay out, number for text")
            << u"project"_s
            << QJsonObject{{u"name"_s, 42}, {u"brief"_s, QJsonValue::Null}, {u"initialMemberLinks"_s, u"x"_s}}
            << QByteArray(R"({"name":"42","initialMemberLinks":[]})");
        // The id 9 is turned into text. The second link has no memberId and the third entry is a
        // bare number, so only the first is kept, along with its optional role.
        QTest::newRow("project: links without a key dropped, role kept")
            << u"project"_s
            << QJsonObject{{u"name"_s, u"P"_s},
                           {u"initialMemberLinks"_s,
                            QJsonArray{QJsonObject{{u"memberKind"_s, u"task"_s},
                                                   {u"memberId"_s, 9},
                                                   {u"memberName"_s, u"T"_s},
                                                   {u"role"_s, u"lead"_s}},
                                       QJsonObject{{u"memberKind"_s, u"task"_s}, {u"memberName"_s, u"T"_s}}, 3}}}
            << QByteArray(
                   R"({"name":"P","initialMemberLinks":[{"memberKind":"task","memberId":"9","memberName":"T","role":"lead"}]})");
        // What can be converted is: the order "2" becomes 2, the brief 7 becomes "7", and the
        // contacts become "true" and "1.5". The rest falls back: "soon" gives 0 days, "yes" gives
        // false, and a maxSteps of "many" is left out altogether.
        QTest::newRow("plan: wrong types take the defaults")
            << u"sequence"_s
            << QJsonObject{{u"name"_s, u"S"_s},
                           {u"steps"_s, QJsonArray{QJsonObject{
                                            {u"order"_s, u"2"_s}, {u"offsetDays"_s, u"soon"_s}, {u"brief"_s, 7}}}},
                           {u"stopOnReply"_s, u"yes"_s},
                           {u"maxSteps"_s, u"many"_s},
                           {u"enrollContactIds"_s, QJsonArray{true, 1.5}}}
            << QByteArray(
                   R"({"name":"S","steps":[{"order":2,"offsetDays":0,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":"7","cadenceLabel":""}],"stopOnReply":false,"enrollContactIds":["true","1.5"]})");
        QTest::newRow("check-in: absent texts written empty")
            << u"routine"_s
            << QJsonObject{{u"name"_s, u"R"_s},
                           {u"action"_s, u"A"_s},
                           {u"clockCron"_s, u"0 8 * * *"_s},
                           {u"timezone"_s, QJsonValue::Null}}
            << QByteArray(
                   R"({"name":"R","intent":"","action":"A","clockCron":"0 8 * * *","timezone":"","cadenceLabel":""})");
        // The cron is required, so without it there is no record at all, in contrast to the
        // timezone above, which may be null.
        QTest::newRow("check-in: no cron, no record")
            << u"routine"_s << QJsonObject{{u"name"_s, u"R"_s}, {u"action"_s, u"A"_s}} << QByteArray();
    }
    // Out stays empty when fromJson returns nothing, which is what ties an empty expected text to
    // a failed read. Any kind other than project and sequence is read as a routine, so a new kind
    // needs its own branch.
    void lenientReading()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonObject, spec);
        QFETCH(QByteArray, written);
        QByteArray out;
        if (kind == u"project") {
            if (const auto read = ProjectProposalSpec::fromJson(spec))
                out = read->toJson().toByteArray();
        } else if (kind == u"sequence") {
            if (const auto read = SequenceProposalSpecV1::fromJson(spec))
                out = read->toJson().toByteArray();
        } else if (const auto read = RoutineProposalSpecV1::fromJson(spec)) {
            out = read->toJson().toByteArray();
        }
        QCOMPARE(out, written);
    }

    // Of the three entries the second lacks its field and the third is not an object, so one
    // remains. Dropping them must not cost the item itself, whose index id is a number here.
    void ambiguitiesNeedFieldAndQuestion()
    {
        const QJsonObject json{
            {u"proposalIndexId"_s, 1},
            {u"spec"_s, QJsonObject{{u"name"_s, u"P"_s}}},
            {u"ambiguities"_s, QJsonArray{QJsonObject{{u"field"_s, u"name"_s}, {u"question"_s, u"Which?"_s}},
                                          QJsonObject{{u"question"_s, u"No field"_s}}, u"x"_s}}};
        // This local variable hides the helper function of the same name for the rest of the test.
        const auto item = ProjectProposalPayloadV1::fromJson(json);
        QVERIFY(item);
        QCOMPARE(item->ambiguities.size(), 1);
        QCOMPARE(item->ambiguities.first().question, u"Which?"_s);
    }

    void projectDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << u"2026-03-31"_s << u"31 Mar 2026"_s;
        // The time is half past eleven in the evening in UTC, which is already 6 January in a zone
        // one hour ahead. The day must be taken as written, so the result is the same on every
        // machine.
        QTest::newRow("date-time keeps its written day") << u"2026-01-05T23:30:00Z"_s << u"5 Jan 2026"_s;
        // Text that is not a date comes back as it was, so a loose target still shows something
        // readable.
        QTest::newRow("unparsable unchanged") << u"next spring"_s << u"next spring"_s;
    }
    void projectDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(formatProjectDate(text), shown);
    }
};

// Runs the three classes one after another, each in its own block, so that one test object and the
// fakes it owns are gone before the next is built. The results are combined with a bitwise or: any
// failure leaves the status nonzero, but it is not a count, as 1 and 1 still give 1.
int runBatchTableTest(int argc, char *argv[])
{
    int status = 0;
    {
        BatchTableTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        BatchProposalKindsTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        ProposalRecordsTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_batch_proposals_a.moc"
