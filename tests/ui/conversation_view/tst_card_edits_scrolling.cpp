// What a person gives an interrupt card in a long conversation (a decision, a note, a typed
// name, a pick, a cadence) survives its row being scrolled out of the list and built again, and
// goes out on the wire when the rebuilt card is answered.
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_widgets.h"

#include "features/chat/conversation/conversation_view.h"
#include "features/chat/multi_item_hitl_card.h"
#include "features/chat/proposals/question_card_message.h"
#include "features/chat/proposals/source_cadence_row.h"
#include "features/chat/proposals/strategy_draft_card_message.h"
#include "features/chat/proposals/strategy_draft_v2_sheet.h"
#include "features/onboarding/question_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"
#include "view_models/chat_service_conversation_data_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// What a person does on a card's row; the row is the card the conversation built.
using RowStep = std::function<void(QWidget *row)>;

// Each message gets this one instant, whatever the clock says, so only ids, numbers and texts set
// the messages apart.
const QDateTime kNoon = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
// Doubles as the message id and the tail of the row key: the test looks the row up as "m:card".
const QString kCard = u"card"_s;

// 110 messages with the pending interrupt fourth, so scrolling to the end puts ~100 rows
// between it and the view.
QJsonArray longConversation(const QJsonObject &interrupt)
{
    QJsonArray list;
    // Numbering starts at 1, so message i lands at index i - 1: the fourth message, "m4", is
    // list[3].
    for (int i = 1; i <= 110; ++i)
        list.append(chatMessageJson(u"cv-1"_s, u"m"_s + QString::number(i), i,
                                    u"Message "_s + QString::number(i) +
                                        u" about the spring menu and the regulars who come every Friday."_s,
                                    kNoon));
    QJsonObject meta{{u"role"_s, u"assistant"_s},
                     {u"type"_s, u"interrupt"_s},
                     {u"interruptStatus"_s, u"PENDING"_s},
                     {u"interruptId"_s, u"int-c"_s}};
    // Inserted after the defaults, so a key the caller also supplies replaces the default. The
    // multi-item rows add "items" here, the others "payloadKind" and "payload".
    for (auto it = interrupt.begin(); it != interrupt.end(); ++it)
        meta.insert(it.key(), it.value());
    QJsonObject card = chatMessageJson(u"cv-1"_s, kCard, 4, u"Shall I?"_s, kNoon, meta);
    card.insert(u"type"_s, u"interrupt"_s);
    // Overwrites "m4" instead of inserting, and the card carries the same number 4. The numbers
    // stay unbroken from 1 to 110 and the list keeps the length of 110 that the test passes to
    // conversationAnswer.
    list[3] = card;
    return list;
}

// The values typed or picked later all differ from these: another name, another narrative, and
// 1440 minutes instead of 30. An answer that fell back to the draft would therefore fail the
// comparison. The stream id "ds-1" returns in the path of the expected PATCH.
QJsonObject v2Draft()
{
    return {{u"payloadKind"_s, u"strategy-draft-v2"_s},
            {u"payload"_s, QJsonObject{{u"proposedName"_s, u"Spring regulars"_s},
                                       {u"proposedNarrative"_s, u"Bring the regulars back."_s},
                                       {u"streams"_s, QJsonArray{QJsonObject{{u"id"_s, u"ds-1"_s},
                                                                             {u"label"_s, u"Mentions on X"_s},
                                                                             {u"provider"_s, u"twitter"_s},
                                                                             {u"cadenceMinutes"_s, 30}}}}}}};
}

// Only `kind` varies between callers. The options stand in the order daily, weekly, monthly, which
// matters to the multi-select row: it clicks them in another order than it expects them back.
QJsonObject question(const QString &kind)
{
    return {
        {u"payloadKind"_s, u"question-card-v1"_s},
        {u"payload"_s,
         QJsonObject{{u"question"_s, u"How often should I report?"_s},
                     {u"kind"_s, kind},
                     {u"allowFreeText"_s, true},
                     {u"options"_s, QJsonArray{QJsonObject{{u"value"_s, u"daily"_s}, {u"label"_s, u"Daily"_s}},
                                               QJsonObject{{u"value"_s, u"weekly"_s}, {u"label"_s, u"Weekly"_s}},
                                               QJsonObject{{u"value"_s, u"monthly"_s}, {u"label"_s, u"Monthly"_s}}}}}}};
}

// A QVERIFY that fails here records the failure but returns from this helper alone, so the calling
// step runs on. The test body asks QTest::currentTestFailed() after each step for that reason. The
// enabled check names the widget at fault, since Qt would just drop a click on a disabled one.
void click(QWidget *w)
{
    QVERIFY(w);
    QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void type(ElegantTextField *field, const QString &text)
{
    QVERIFY(field);
    QWidget *editor = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
    // Text in a single-line field is selected first, so typing replaces it. A multi-line field
    // gets no such treatment: keys go in at its cursor, and a caller that wants to replace the
    // text must select it beforehand, as the narrative step does.
    if (auto *line = field->lineEdit())
        line->selectAll();
    QTest::keyClicks(editor, text);
}

// Gives nullptr when the row is another kind of card, has no sheet yet or lists no cadence rows,
// so callers must check the result. Taking the first row is enough because v2Draft() has a single
// stream.
SourceCadenceRow *cadenceOf(QWidget *row)
{
    auto *card = qobject_cast<StrategyDraftCardMessage *>(row);
    return card && card->sheet() && !card->sheet()->cadenceRows().isEmpty() ? card->sheet()->cadenceRows().first()
                                                                            : nullptr;
}

// Opens the cadence picker of the row's stream and picks `label`.
void pickCadence(QWidget *row, const QString &label)
{
    SourceCadenceRow *cadence = cadenceOf(row);
    QVERIFY(cadence);
    click(cadence->control());
    // The menu is looked for in the overlay host's top entry, not among the row's children, so the
    // window must have had OverlayHost::install() called on it before this runs.
    OverlayHost *host = OverlayHost::of(row);
    QVERIFY(host);
    ElegantPopupMenuRow *item = nullptr;
    // The assignment inside the condition is deliberate: the macro evaluates it again until an
    // entry is open and holds a row with this label, and `item` then keeps the match for the click
    // below.
    QTRY_VERIFY(host->topEntry() && (item = childWithText<ElegantPopupMenuRow>(host->topEntry(), label)));
    click(item);
}

QuestionCard *questionOf(QWidget *row)
{
    auto *card = qobject_cast<QuestionCardMessage *>(row);
    return card ? card->questionCard() : nullptr;
}

// Matches the chip's visible label, not its wire value: "Weekly" is picked here and "weekly" is
// expected in the request. A label without a chip fails the test rather than passing as a step
// that did nothing.
void pickChip(QWidget *row, const QString &label)
{
    QuestionCard *card = questionOf(row);
    QVERIFY(card);
    for (QuestionOptionChip *chip : card->chips()) {
        if (chip->text() == label)
            return click(chip);
    }
    QFAIL(qPrintable(u"no chip "_s + label));
}

} // namespace

// Lets the data table store and fetch RowStep columns. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace and ahead of the class that uses the type.
Q_DECLARE_METATYPE(RowStep)

class CardEditsScrollingTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Both fakes outlive the single data row and are shared by all of them, so init() has to empty
    // them each time.
    RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Drops the global host pointer while m_ui still exists; the test object that owns m_ui is
    // destroyed only after this has run.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Runs before each data row. Requests left from an earlier row would upset the exact count
        // of one that the test checks, and routes are registered afresh by the test body.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // `edit` on the card's first row; the row scrolled ~100 rows away and back is built anew;
    // `answer` on the new row sends `expected` at `key` of the body of the one request to
    // `method` `path` (the whole body when `key` is empty).
    void editsSurviveScrolling_data()
    {
        QTest::addColumn<QJsonObject>("interrupt");
        QTest::addColumn<RowStep>("edit");
        QTest::addColumn<RowStep>("answer");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("expected");

        // All three items default to approve and the steps leave p3 alone, so its "approve" in the
        // expected answer comes from the default while p1 and p2 come from clicks.
        const QJsonObject multiItem{
            {u"items"_s,
             QJsonArray{
                 QJsonObject{{u"id"_s, u"p1"_s}, {u"summary"_s, u"Post A"_s}, {u"defaultAction"_s, u"approve"_s}},
                 QJsonObject{{u"id"_s, u"p2"_s}, {u"summary"_s, u"Post B"_s}, {u"defaultAction"_s, u"approve"_s}},
                 QJsonObject{{u"id"_s, u"p3"_s}, {u"summary"_s, u"Post C"_s}, {u"defaultAction"_s, u"approve"_s}}}}};
        // Each item has three pills, so a pill's index is item * 3 + decision: 1 is the second
        // decision of item 0, and 5 = 1 * 3 + 2 is the third decision of item 1. "command" is
        // expected as a string holding JSON, not as an object, so its key order and spacing count
        // in the comparison.
        QTest::newRow("multi-item: a decline and a rework note")
            << multiItem << RowStep([](QWidget *row) {
                   auto *card = qobject_cast<MultiItemHitlCard *>(row);
                   QVERIFY(card);
                   const auto pills = card->findChildren<MultiItemDecisionPill *>(u"multiItemPill"_s);
                   QCOMPARE(pills.size(), 9);
                   click(pills.at(1)); // Decline: 1. Post A
                   click(pills.at(5)); // Rework: 2. Post B
                   const auto notes = card->findChildren<ElegantTextField *>(u"multiItemNote"_s);
                   QCOMPARE(notes.size(), 3);
                   QTRY_VERIFY(notes.at(1)->isVisible());
                   type(notes.at(1), u"Shorter, please"_s);
               })
            << RowStep([](QWidget *row) {
                   auto *card = qobject_cast<MultiItemHitlCard *>(row);
                   QVERIFY(card);
                   click(card->submitButton());
               })
            << u"POST"_s << u"/conversation/respond"_s << u"command"_s
            << QJsonValue(
                   uR"({"type":"multi_item_decisions","decisions":{"p1":{"decision":"reject"},)"
                   uR"("p2":{"decision":"rework","feedback":"Shorter, please"},"p3":{"decision":"approve"}}})"_s);

        // The steps below capture this by copy, because they run after the data function has
        // returned and its locals are gone.
        const auto lockIn = RowStep([](QWidget *row) {
            auto *card = qobject_cast<StrategyDraftCardMessage *>(row);
            QVERIFY(card && card->sheet());
            click(card->sheet()->lockInButton());
        });
        QTest::newRow("strategy sheet: a typed name and note")
            << v2Draft() << RowStep([](QWidget *row) {
                   auto *card = qobject_cast<StrategyDraftCardMessage *>(row);
                   QVERIFY(card && card->sheet());
                   type(card->sheet()->nameField(), u"Tuesday tables"_s);
                   click(card->sheet()->noteToggle());
                   QTRY_VERIFY(card->sheet()->narrativeField()->isVisible());
                   card->sheet()->narrativeField()->textEdit()->selectAll();
                   type(card->sheet()->narrativeField(), u"Quiet nights first."_s);
               })
            << RowStep([lockIn](QWidget *row) {
                   auto *card = qobject_cast<StrategyDraftCardMessage *>(row);
                   QVERIFY(card && card->sheet());
                   // The toggle is not clicked again on the rebuilt card: the note must already be
                   // open. isVisibleTo(card) asks this relative to the card, whether or not the
                   // card itself is on screen.
                   QVERIFY(card->sheet()->narrativeField()->isVisibleTo(card));
                   lockIn(row);
               })
            << u"POST"_s << u"/setup/sessions/cv-1/commit"_s << QString()
            << QJsonValue(QJsonObject{{u"name"_s, u"Tuesday tables"_s}, {u"narrative"_s, u"Quiet nights first."_s}});

        // Saved before the row leaves, or still saving when it goes: either way the row built
        // again shows the saved cadence and sends no second change.
        for (const bool waitForSave : {true, false}) {
            // The PATCH answer is held back 300 ms. With `waitForSave` the edit step sits that out
            // before the row is scrolled away; without it the row leaves while the request may
            // still be in flight. "Once a day" is expected as 24 * 60 = 1440 minutes.
            QTest::newRow(waitForSave ? "strategy sheet: a saved cadence" : "strategy sheet: a cadence saved meanwhile")
                << v2Draft() << RowStep([waitForSave](QWidget *row) {
                       pickCadence(row, u"Once a day"_s);
                       SourceCadenceRow *cadence = cadenceOf(row);
                       QVERIFY(cadence);
                       if (waitForSave)
                           QTRY_VERIFY(!cadence->isSaving());
                   })
                << RowStep([lockIn](QWidget *row) {
                       SourceCadenceRow *cadence = cadenceOf(row);
                       QVERIFY(cadence);
                       QTRY_VERIFY(!cadence->isSaving());
                       QCOMPARE(cadence->control()->label(), u"Once a day"_s);
                       QCOMPARE(accessible(cadence->control())->text(QAccessible::Name),
                                u"Mentions on X: Once a day"_s);
                       // Picks the value that is already saved. This must send nothing, as the
                       // test ends by requiring exactly one PATCH; the lock-in after it goes to
                       // the commit path and does not enter that count.
                       pickCadence(row, u"Once a day"_s);
                       lockIn(row);
                   })
                << u"PATCH"_s << u"/bios/input-streams/ds-1"_s << QString()
                << QJsonValue(QJsonObject{{u"cadenceMinutes"_s, 1440}});
        }

        // Weekly is clicked before Daily, yet ["daily","weekly"] is expected: the answer follows
        // the order of the options, not of the clicks.
        QTest::newRow("question: picks and the typed text")
            << question(u"multi_select"_s) << RowStep([](QWidget *row) {
                   pickChip(row, u"Weekly"_s);
                   pickChip(row, u"Daily"_s);
                   type(questionOf(row)->textField(), u"not on Sundays"_s);
               })
            << RowStep([](QWidget *row) {
                   QVERIFY(questionOf(row));
                   click(questionOf(row)->continueButton());
               })
            << u"POST"_s << u"/conversation/respond"_s << u"resumeEvent"_s
            << QJsonValue(
                   QJsonObject{{u"kind"_s, u"answer-question-v1"_s},
                               {u"proposalId"_s, u"int-c"_s},
                               {u"response"_s, QJsonObject{{u"selectedValues"_s, QJsonArray{u"daily"_s, u"weekly"_s}},
                                                           {u"freeText"_s, u"not on Sundays"_s}}}});
        // Nothing is typed here, and the expected response has no "freeText" key at all. Objects
        // are compared whole, so even an empty "freeText" would fail the row.
        QTest::newRow("question: a radio pick")
            << question(u"radio"_s) << RowStep([](QWidget *row) { pickChip(row, u"Monthly"_s); })
            << RowStep([](QWidget *row) {
                   QVERIFY(questionOf(row));
                   click(questionOf(row)->continueButton());
               })
            << u"POST"_s << u"/conversation/respond"_s << u"resumeEvent"_s
            << QJsonValue(QJsonObject{{u"kind"_s, u"answer-question-v1"_s},
                                      {u"proposalId"_s, u"int-c"_s},
                                      {u"response"_s, QJsonObject{{u"selectedValues"_s, QJsonArray{u"monthly"_s}}}}});
    }
    void editsSurviveScrolling()
    {
        QFETCH(QJsonObject, interrupt);
        QFETCH(RowStep, edit);
        QFETCH(RowStep, answer);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QJsonValue, expected);
        m_backend.on(u"GET"_s, u"/conversations/cv-1"_s,
                     conversationAnswer(u"cv-1"_s, longConversation(interrupt), 110));
        m_backend.on(u"POST"_s, u"/conversation/respond"_s,
                     FakeResponse::sse({FakeSseEvent::verbatim("data: [DONE]\n\n")}));
        m_backend.on(u"POST"_s, u"/setup/sessions/:id/commit"_s, FakeResponse::json(QJsonObject{}));
        FakeResponse patched = FakeResponse::json(QJsonObject{{u"id"_s, u"ds-1"_s}});
        // Long enough for the row to be scrolled away before the save is answered, which the
        // "saved meanwhile" row depends on.
        patched.delayMs = 300;
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, patched);

        QWidget window;
        OverlayHost::install(&window);
        window.resize(640, 420);
        ChatService chat;
        ChatServiceConversationDataSource source(&chat);
        auto *view = new ConversationView(&source, &window);
        view->resize(640, 420);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoro::waitFor(chat.initializeConversation(u"cv-1"_s));
        QTRY_COMPARE(view->shown(), ConversationView::Shown::list);
        // Brings the card, fourth from the top, into view so that its row is built before
        // rowForKey() asks for it.
        view->verticalScrollBar()->setValue(0);
        drainEvents();
        const QString rowKey = u"m:"_s + kCard;
        // A QPointer turns null when its widget is destroyed, which is how the test later sees
        // that the row is gone.
        QPointer<QWidget> first = view->rowForKey(rowKey);
        QVERIFY(first);
        edit(first);
        if (QTest::currentTestFailed())
            return;

        view->scrollToEnd();
        drainEvents();
        // Proves that the first row was really destroyed. Without this wait the answer could go to
        // the same widget, and the test would pass without any edit having been restored.
        QTRY_VERIFY(!first);
        view->verticalScrollBar()->setValue(0);
        drainEvents();
        QWidget *again = view->rowForKey(rowKey);
        QVERIFY(again);
        answer(again);
        if (QTest::currentTestFailed())
            return;

        // Waits for the request, since sending is asynchronous. In the cadence rows the PATCH
        // stems from the edit step, so it may already be there.
        QTRY_COMPARE(m_backend.requestsTo(method, path).size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(m_backend.requestsTo(method, path).first().body).object();
        // An empty key compares the whole body, so an extra field fails too; otherwise only the
        // value at `key` counts.
        QCOMPARE(key.isEmpty() ? QJsonValue(body) : body.value(key), expected);
        QVERIFY(settleNetwork(m_backend));
        QTRY_VERIFY(!chat.isStreaming());
        // Counted again once network and stream are quiet, because the first check passes as soon
        // as one request exists and would miss a duplicate that follows it.
        QCOMPARE(m_backend.requestsTo(method, path).size(), 1);
    }
};

// Takes the place of a main() for this test and hands back qExec's result, which is 0 when no test
// failed.
int runCardEditsScrollingTest(int argc, char *argv[])
{
    CardEditsScrollingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_card_edits_scrolling.moc"
