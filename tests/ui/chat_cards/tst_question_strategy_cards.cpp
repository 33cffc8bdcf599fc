// The question cards, the legacy approval card and the strategy draft cards of a chat, driven
// through their controls against the fake backend: what each answer sends, the commit before a
// lock-in, the cadence rows that save at once, and what a bad payload or a failed call leaves.
#include "connection_settings_routes.h"
#include "conversation_routes.h"
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/proposals/chat_interrupt_card.h"
#include "features/chat/proposals/question_card_message.h"
#include "features/chat/proposals/source_cadence_row.h"
#include "features/chat/proposals/strategy_draft_card_message.h"
#include "features/chat/proposals/strategy_draft_ratification_card_v3.h"
#include "features/chat/proposals/strategy_draft_v2_sheet.h"
#include "features/onboarding/question_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "models/strategy_draft_payload_v1.h"
#include "platform/overlay_host.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The id ties the helpers together: stored messages and the v1 payload carry it, and the commit
// path below spells it out again as a literal. Changing it here means changing that path too, or
// commits() finds nothing.
const QString kConversation = u"cv-7"_s;
const QString kRespond = u"/conversation/respond"_s;
const QString kCommit = u"/setup/sessions/cv-7/commit"_s;

// Builds one pending assistant question in the shape the conversation endpoint returns. An absent
// kind or interrupt id leaves its key out of the metadata instead of writing an empty value, which
// is what the fallback cases need.
QJsonObject storedInterrupt(const QString &id, const std::optional<QString> &kind, const QJsonValue &payload,
                            const std::optional<QString> &interruptId, const QString &content = u"Shall I?"_s)
{
    QJsonObject meta{{u"role"_s, u"assistant"_s}, {u"type"_s, u"interrupt"_s}, {u"interruptStatus"_s, u"PENDING"_s}};
    if (kind)
        meta.insert(u"payloadKind"_s, *kind);
    if (interruptId)
        meta.insert(u"interruptId"_s, *interruptId);
    // Only an undefined value leaves the payload key out. A default-constructed QJsonValue is
    // null, not undefined, so the legacy card test stores an explicit "payload": null.
    if (!payload.isUndefined())
        meta.insert(u"payload"_s, payload);
    // The stamp lies a minute back on the same clock, so whatever the test sends afterwards comes
    // later than the stored question.
    const QString at = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    return {{u"id"_s, id},
            {u"conversationId"_s, kConversation},
            {u"content"_s, content},
            {u"type"_s, u"TEXT"_s},
            {u"direction"_s, u"INBOUND"_s},
            {u"metadata"_s, meta},
            {u"status"_s, u"ACTIVE"_s},
            {u"messageType"_s, u"interrupt"_s},
            {u"createdAt"_s, at},
            {u"updatedAt"_s, at}};
}

// The shortest reply that counts as a full turn: one synthesis token, then the end marker. The
// delay sits on the token event, so passing 400 holds the stream open about that many milliseconds
// while a test looks at the cards.
FakeResponse answerStream(int delayMs = 0)
{
    // The end marker is sent verbatim because [DONE] is not JSON and could not go through the
    // json() helper.
    return FakeResponse::sse({FakeSseEvent::json(QJsonObject{{u"text"_s, u"Noted."_s},
                                                             {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s},
                                                                                         {u"isSynthesis"_s, true}}}},
                                                 delayMs),
                              FakeSseEvent::verbatim("data: [DONE]\n\n")});
}

// Cuts the resume event out as raw bytes, so comparisons also pin its key order and spacing. It
// takes everything after the key except the body's last byte, the closing brace, and so relies on
// resumeEvent being the last member.
QByteArray resumeEventOf(const QByteArray &body)
{
    const QByteArray key = "\"resumeEvent\":";
    const qsizetype at = body.indexOf(key);
    // For {"a":1,"resumeEvent":{"k":2}} the key is found at 7 and is 14 bytes long, so 29 - 7 - 14
    // - 1 = 7 bytes are kept: {"k":2}. Without the key the result is empty and an exact comparison
    // fails.
    return at < 0 ? QByteArray() : body.mid(at + key.size(), body.size() - at - key.size() - 1);
}

// The smallest question of a given kind. Confirmation and prose cards can be asked without
// options; the order daily, weekly matters, since answers are expected in option order.
QJsonObject questionPayload(const QString &kind, bool withOptions = true)
{
    QJsonObject p{{u"question"_s, u"How often should I report?"_s}, {u"kind"_s, kind}};
    if (withOptions)
        p.insert(u"options"_s, QJsonArray{QJsonObject{{u"value"_s, u"daily"_s}, {u"label"_s, u"Daily"_s}},
                                          QJsonObject{{u"value"_s, u"weekly"_s}, {u"label"_s, u"Weekly"_s}}});
    return p;
}

// A first-version draft that is rough on purpose: padded texts, numbers among the strings, a blank
// action, keyword bindings with and without a space after the colon, and one with the wrong
// prefix. v1CardShowsTheDraft and v1Records state how each of these is read, so tidying a value
// here removes a case there.
QJsonObject v1Payload()
{
    return {{u"narrative"_s, u"  Regulars come back when they hear first.  "_s},
            {u"conversationId"_s, kConversation},
            {u"goalSummary"_s, u"  Fill the Tuesday tables  "_s},
            {u"subjects"_s,
             QJsonArray{QJsonObject{{u"proposalId"_s, u"s1"_s},
                                    {u"proposedName"_s, u"Main Street Bakes"_s},
                                    {u"category"_s, u"ORGANIZATION"_s},
                                    {u"reasoning"_s, u"  They post the daily specials.  "_s},
                                    {u"identifiers"_s, QJsonObject{{u"twitter"_s, u"mainstbakes"_s},
                                                                   {u"youtube"_s, QJsonArray{u"mainstbakes"_s, 4}},
                                                                   {u"keywords"_s, QJsonArray{u"sourdough"_s}}}}}}},
            {u"decisions"_s,
             QJsonArray{QJsonObject{
                 {u"proposalId"_s, u"d1"_s},
                 {u"name"_s, u"Special spotted"_s},
                 {u"templateKey"_s, u"watch"_s},
                 {u"boundTo"_s, QJsonArray{u"keyword: sourdough"_s, u"keyword:rye"_s, u"keywords:x"_s, 3}},
                 {u"cadence"_s, QJsonObject{{u"requested"_s, u"hourly"_s}, {u"clampedMinutes"_s, 45}}},
                 {u"actions"_s, QJsonArray{QJsonObject{{u"prose"_s, u"Tell the regulars. Then post it on the "
                                                                    "window board before noon."_s}},
                                           QJsonObject{{u"prose"_s, u"   "_s}}}}}}},
            {u"routines"_s,
             QJsonArray{QJsonObject{
                 {u"routineType"_s, u"Weekly digest"_s}, {u"description"_s, u""_s}, {u"cadence"_s, u" Mondays "_s}}}}};
}

// A second-version draft. The padding of the name shows where trimming happens, the first stream
// starts at 30 minutes, and the second has no cadence and a calendar provider, which moves it
// under its own heading in sheetBlocks.
QJsonObject v2Payload()
{
    return {{u"proposedName"_s, u"  Spring regulars  "_s},
            {u"proposedNarrative"_s, u"Bring the regulars back."_s},
            {u"routines"_s,
             QJsonArray{QJsonObject{
                 {u"id"_s, u"r1"_s}, {u"name"_s, u"Morning summary"_s}, {u"cadenceLabel"_s, u"Every day at 8"_s}}}},
            {u"streams"_s, QJsonArray{QJsonObject{{u"id"_s, u"ds-1"_s},
                                                  {u"label"_s, u"Mentions on X"_s},
                                                  {u"provider"_s, u"twitter"_s},
                                                  {u"cadenceMinutes"_s, 30}},
                                      QJsonObject{{u"id"_s, u"ds-2"_s},
                                                  {u"label"_s, u"Market days"_s},
                                                  {u"provider"_s, u"google_calendar"_s}}}}};
}

} // namespace

// Most tests follow one path: store an interrupt in the fake backend, open the chat on it, build
// its row, press real controls, then read the recorded requests. Backend and host are shared by
// all tests of the class, so each one depends on init() having emptied them.
class QuestionStrategyCardsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the toasts raised through the host; the cadence tests count them by title.
    RecordingUiHost m_ui;

    // Returns a chat that has already loaded the given messages. Rows are built on a plain pointer
    // to it, so callers declare the chat before the window: locals are destroyed in reverse, and
    // the row goes first.
    std::unique_ptr<ChatService> openChat(const QJsonArray &messages)
    {
        // The route matches any conversation id but answers with the fixed one, wrapped in the
        // status and data envelope.
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, QJsonObject{{u"id"_s, kConversation}, {u"messages"_s, messages}}}}));
        auto chat = std::make_unique<ChatService>();
        // Blocks until the load is finished, so messages() can be read as soon as the helper
        // returns.
        QCoro::waitFor(chat->initializeConversation(kConversation));
        return chat;
    }

    // The row the conversation builds for message `id`, in a shown window.
    template <typename T>
    T *rowFor(ChatService &chat, const QString &id, QWidget *window)
    {
        // Goes through the real builder, so a test also checks which row class the message's
        // metadata leads to. An unknown id gives null without showing the window.
        for (const Message &m : chat.messages()) {
            if (m.id != id)
                continue;
            const ChatMessageBubbleBuilder builder({}, &chat);
            QWidget *row = builder.buildMessageBubble(m, 1, 2, std::nullopt, window);
            // No layout is set on the window here, so the row gets its width by hand and the
            // window is made larger than the row.
            row->setFixedWidth(620);
            window->resize(660, 1400);
            window->show();
            row->show();
            // A row of another class turns into null here, so the caller's QVERIFY on the pointer
            // fails when the builder chose a different card.
            return qobject_cast<T *>(row);
        }
        return nullptr;
    }

    // Each call reads the backend afresh, which is what lets QTRY_COMPARE poll it until the
    // request arrives.
    QList<FakeRequest> posts() const { return m_backend.requestsTo(u"POST"_s, kRespond); }
    // Sees commits of the fixed conversation only; devbackendTurns talks to a conversation with
    // another id and builds its own path.
    QList<FakeRequest> commits() const { return m_backend.requestsTo(u"POST"_s, kCommit); }

    // A press that must be possible: a null or disabled widget fails the test. QVERIFY returns
    // from this helper alone, so the calling test still runs its next line. Presses that are
    // expected to be ignored call QTest::mouseClick directly, because the target may be disabled
    // by then.
    static void click(QWidget *w)
    {
        QVERIFY(w);
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

private Q_SLOTS:
    // Runs once for the class. The sign-in is shared by all tests, which is why init() clears
    // routes and requests but leaves the session alone.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // Qt Test calls this before each test function and before each data row. Without it, requests
    // of an earlier row would be counted and exact checks such as posts().size() == 1 would fail.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- question cards ----

    // What a person does, step by step ("chip:Weekly", "type:text", "press:Continue").
    void questionAnswers_data()
    {
        // The response column holds the exact bytes expected inside the event's "response" member,
        // so key order and spacing count.
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("response");
        // With a minimum of 0, "Continue" can be pressed with nothing picked, and the answer is
        // then an empty object, not one with an empty list.
        QJsonObject multiZero = questionPayload(u"multi_select"_s);
        multiZero.insert(u"minSelections"_s, 0);
        QJsonObject multiFree = questionPayload(u"multi_select"_s);
        multiFree.insert(u"allowFreeText"_s, true);
        QTest::newRow("confirmation No") << questionPayload(u"confirmation"_s, false) << QStringList{u"press:No"_s}
                                         << QByteArray(R"({"confirmed":false})");
        QTest::newRow("confirmation Yes") << questionPayload(u"confirmation"_s, false) << QStringList{u"press:Yes"_s}
                                          << QByteArray(R"({"confirmed":true})");
        QTest::newRow("multi-select, minimum 0, no pick")
            << multiZero << QStringList{u"press:Continue"_s} << QByteArray("{}");
        // The chips are pressed Weekly first, yet the answer lists daily first: selected values
        // follow the order of the options, not of the presses.
        QTest::newRow("multi-select, two picks and a trimmed note")
            << multiFree
            << QStringList{u"chip:Weekly"_s, u"chip:Daily"_s, u"type:  not on Sundays  "_s, u"press:Continue"_s}
            << QByteArray(R"({"selectedValues":["daily","weekly"],"freeText":"not on Sundays"})");
        // Picking a second radio option replaces the first, so one value is left to send.
        QTest::newRow("radio: the last pick alone")
            << questionPayload(u"radio"_s) << QStringList{u"chip:Daily"_s, u"chip:Weekly"_s, u"press:Continue"_s}
            << QByteArray(R"({"selectedValues":["weekly"]})");
        QTest::newRow("prose, trimmed") << questionPayload(u"prose"_s, false)
                                        << QStringList{u"type:  Tuesdays are slow.  "_s, u"press:Continue"_s}
                                        << QByteArray(R"({"freeText":"Tuesdays are slow."})");
    }
    // Replays the steps on a freshly built card and compares the single request that comes out.
    void questionAnswers()
    {
        QFETCH(QJsonObject, payload);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, response);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"question-card-v1"_s, payload, u"int-q"_s)});
        // The route has to stand before the first press, since a confirmation button answers at
        // once without a "Continue".
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        auto *row = rowFor<QuestionCardMessage>(*chat, u"m1"_s, &window);
        QVERIFY(row && row->questionCard());
        for (const QString &step : steps) {
            // Takes everything after the first colon, untrimmed: "chip:Weekly" gives "Weekly", and
            // "type:  Tuesdays are slow.  " keeps its outer spaces, so the trimming seen in the
            // request is the card's own.
            const QString arg = step.section(u':', 1);
            if (step.startsWith(u"chip:")) {
                QuestionOptionChip *chip = nullptr;
                // Looks through all chips and keeps the match. If no label fits, the pointer stays
                // null and click() reports it.
                for (QuestionOptionChip *c : row->questionCard()->chips())
                    chip = c->text() == arg ? c : chip;
                click(chip);
            } else if (step.startsWith(u"type:")) {
                // Keys go to the inner editor, not the field around it, because that is the widget
                // that takes the input.
                QWidget *editor = row->questionCard()->textField()->editor();
                editor->setFocus();
                QTest::keyClicks(editor, arg);
            } else {
                click(childWithText<CleanButton>(row, arg));
            }
        }
        // The request leaves asynchronously, so the count is polled. First one post is awaited,
        // then its body is read; reading earlier could hit an empty list.
        QTRY_COMPARE(posts().size(), 1);
        const QByteArray body = posts().first().body;
        // The expected prefix ends at "response": and the added brace closes the event, so any
        // extra member in the event would break the match.
        QCOMPARE(resumeEventOf(body),
                 QByteArray(R"({"kind":"answer-question-v1","proposalId":"int-q","response":)") + response + "}");
        // Every question answer goes out as an approval, even a "No" to a confirmation. The
        // refusal is carried by confirmed:false in the response.
        QVERIFY(body.contains("\"command\":\"HITL_ACTION::APPROVE\""));
        // Let the reply finish before the chat and the window go out of scope at the end of the
        // function.
        QTRY_VERIFY(!chat->isStreaming());
    }

    // In the conversation's row, Tab reads the card as written: its pills, the free-text
    // field, then "Continue".
    void questionRowTabsInReadingOrder()
    {
        // Free text is allowed so that the card has all three kinds of stops: chips, editor and
        // button.
        QJsonObject multiFree = questionPayload(u"multi_select"_s);
        multiFree.insert(u"allowFreeText"_s, true);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"question-card-v1"_s, multiFree, u"int-q"_s)});
        QWidget window;
        auto *row = rowFor<QuestionCardMessage>(*chat, u"m1"_s, &window);
        QVERIFY(row && row->questionCard());
        QApplication::setActiveWindow(&window);
        // Focus moves only inside an active window; without this wait focusWidget() could be null
        // and the walk would compare nothing useful.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QuestionCard *card = row->questionCard();
        QWidget *editor = card->textField()->editor();
        // The note is typed first to enable "Continue". Tab skips disabled widgets, so with an
        // empty card the button would be missing from the walk.
        editor->setFocus();
        QTest::keyClicks(editor, u"not on Sundays"_s);
        QVERIFY(card->continueButton()->isEnabled());
        QList<QWidget *> order;
        // The expected order comes from the card's own chip list, here two chips, then the editor
        // and the button: four stops in all.
        for (QuestionOptionChip *chip : card->chips())
            order << chip;
        order << editor << card->continueButton();
        order.first()->setFocus(Qt::TabFocusReason);
        // The starting chip counts as the first stop, so four stops take three Tab presses.
        QList<QWidget *> walked{QApplication::focusWidget()};
        while (walked.size() < order.size()) {
            // The target is remembered before the press, because Tab moves the focus and the
            // release still belongs to the widget that got the press.
            QWidget *at = QApplication::focusWidget();
            // Posted events belong to the queue, which deletes them after delivery; they must be
            // created with new and must not be kept.
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
            // Delivers both key events now. Without it the focus would not have moved when the
            // next line reads it.
            QCoreApplication::processEvents();
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, order);
    }

    void questionFallbacks_data()
    {
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QString>("line");
        // A question without its text is not worth showing half: the whole card is refused.
        QJsonObject noQuestion = questionPayload(u"radio"_s);
        noQuestion.remove(u"question"_s);
        QTest::newRow("no question") << QJsonValue(noQuestion)
                                     << u"(question card could not be rendered — invalid payload)"_s;
        QTest::newRow("unknown kind") << QJsonValue(questionPayload(u"slider"_s))
                                      << u"(question card could not be rendered — invalid payload)"_s;
        // The object inside the list would be valid by itself, but a payload that is not an object
        // counts as no payload, which gives a different line from an object that cannot be read.
        QTest::newRow("a list") << QJsonValue(QJsonArray{questionPayload(u"radio"_s)})
                                << u"(question card could not be rendered — no payload)"_s;
    }
    // The row class is still the question row, chosen by the payload kind; only the card inside is
    // missing, replaced by one line of text.
    void questionFallbacks()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QString, line);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"question-card-v1"_s, payload, u"int-q"_s)});
        QWidget window;
        auto *row = rowFor<QuestionCardMessage>(*chat, u"m1"_s, &window);
        QVERIFY(row);
        QVERIFY(!row->questionCard());
        QCOMPARE(readTexts(row), QStringList{line});
        // With no button left there is nothing to press, so an unreadable question cannot be
        // answered by mistake.
        QVERIFY(row->findChildren<QAbstractButton *>().isEmpty());
    }

    // Two quick presses answer once; while another answer streams the card is dimmed and deaf.
    void questionAnswersOnceAndWaitsForTheChat()
    {
        // Two open questions in one chat. The second has no interrupt id, which is used at the end
        // to check the fallback to the message's own id.
        auto chat = openChat(
            {storedInterrupt(u"m1"_s, u"question-card-v1"_s, questionPayload(u"confirmation"_s), u"int-q"_s),
             storedInterrupt(u"m2"_s, u"question-card-v1"_s, questionPayload(u"confirmation"_s), std::nullopt)});
        // The 400 ms keep the first answer streaming while the second card's dimming and deafness
        // are checked. A much shorter delay could end the stream before those lines run.
        m_backend.on(u"POST"_s, kRespond, answerStream(400));
        QWidget window;
        auto *first = rowFor<QuestionCardMessage>(*chat, u"m1"_s, &window);
        auto *second = rowFor<QuestionCardMessage>(*chat, u"m2"_s, &window);
        QVERIFY(first && second);
        CleanButton *yes = childWithText<CleanButton>(first, u"Yes"_s);
        click(yes);
        // The second press bypasses click(), since after the first one the button may already be
        // disabled and the helper would call that a failure.
        QTest::mouseClick(yes, Qt::LeftButton);
        QVERIFY(first->isSubmitting());
        QCOMPARE(first->paintedOpacity(), 1.0); // its own answer: busy, not dimmed
        QTRY_VERIFY(chat->isStreaming());
        // The second card did nothing itself; it dims because the chat they share is busy.
        QCOMPARE(second->paintedOpacity(), InterruptCardFrame::kDimmedOpacity);
        // This press must be lost, not queued: the count below is taken after the stream has ended
        // and still has to be 1.
        QTest::mouseClick(childWithText<CleanButton>(second, u"No"_s), Qt::LeftButton);
        QTRY_VERIFY(!chat->isStreaming());
        QCOMPARE(posts().size(), 1);
        QVERIFY(resumeEventOf(posts().first().body).contains("\"proposalId\":\"int-q\""));
        // Dimming is tied to the stream and lifts by itself, so the same card can be answered
        // next.
        QCOMPARE(second->paintedOpacity(), 1.0);
        // The message without an interrupt id answers with its own id.
        click(childWithText<CleanButton>(second, u"No"_s));
        QTRY_COMPARE(posts().size(), 2);
        QVERIFY(resumeEventOf(posts().last().body).contains("\"proposalId\":\"m2\""));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // ---- the legacy approval card ----

    void legacyCardAnswersWithoutResumeEvent_data()
    {
        // The id column is the interrupt id expected in the request: "int-l" when the message has
        // one, otherwise the message id "m1".
        QTest::addColumn<bool>("approve");
        QTest::addColumn<std::optional<QString>>("interruptId");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("approve") << true << std::optional<QString>(u"int-l"_s) << QByteArray("HITL_ACTION::APPROVE")
                                 << QByteArray("int-l");
        QTest::newRow("decline, message id")
            << false << std::optional<QString>() << QByteArray("HITL_ACTION::REJECT") << QByteArray("m1");
    }
    // Checks the older answer format, which carries a command and an interrupt id and no resume
    // event.
    void legacyCardAnswersWithoutResumeEvent()
    {
        QFETCH(bool, approve);
        QFETCH(std::optional<QString>, interruptId);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, id);
        // Leaving out the payload kind is what leads the builder to the legacy card; the question
        // text then comes from the message content.
        auto chat = openChat({storedInterrupt(u"m1"_s, std::nullopt, QJsonValue(), interruptId,
                                              u"   Post the **spring menu** now?  "_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        auto *card = rowFor<ChatInterruptCard>(*chat, u"m1"_s, &window);
        QVERIFY(card);
        QVERIFY(shownTexts(card).contains(u"APPROVAL NEEDED"_s));
        auto *markdown = card->findChild<UnifiedMarkdownWidget *>();
        QVERIFY(markdown);
        // The content is trimmed at its ends but its markdown marks stay, as the widget is given
        // the source and does the rendering.
        QCOMPARE(markdown->text(), u"Post the **spring menu** now?"_s);
        click(approve ? card->approveButton() : card->declineButton());
        QTRY_COMPARE(posts().size(), 1);
        const QByteArray body = posts().first().body;
        // The key must be absent altogether; even an empty or null resume event would fail here.
        QVERIFY(!body.contains("resumeEvent"));
        QVERIFY(body.contains("\"command\":\"" + command + "\""));
        QVERIFY(body.contains("\"interruptId\":\"" + id + "\""));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // ---- strategy drafts ----

    void draftPresentation_data()
    {
        // The shows column is either "sheet", "card" or, for anything else, the exact line
        // expected in place of a draft.
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<std::optional<QString>>("kind");
        QTest::addColumn<QString>("shows");
        QJsonObject v2NoName = v2Payload();
        v2NoName.remove(u"proposedName"_s);
        // The cadence is a plain text where the record expects an object. One such decision makes
        // the whole draft unreadable; it is not dropped from the list.
        QJsonObject v1Broken = v1Payload();
        v1Broken.insert(u"decisions"_s, QJsonArray{QJsonObject{{u"proposalId"_s, u"d"_s},
                                                               {u"name"_s, u"n"_s},
                                                               {u"templateKey"_s, u"t"_s},
                                                               {u"cadence"_s, u"daily"_s}}});
        QTest::newRow("v2 sheet") << QJsonValue(v2Payload()) << std::optional<QString>(u"strategy-draft-v2"_s)
                                  << u"sheet"_s;
        QTest::newRow("v1 card") << QJsonValue(v1Payload()) << std::optional<QString>(u"strategy-draft-v1"_s)
                                 << u"card"_s;
        QTest::newRow("no kind, v1 payload: card") << QJsonValue(v1Payload()) << std::optional<QString>() << u"card"_s;
        // Lays the nameless v2 keys over a full v1 payload. The shared routines key takes the v2
        // value, while v1 keys such as narrative and conversationId stay, so falling back to the
        // first version would be tempting. The declared kind must rule that out.
        QJsonObject both = v1Payload();
        for (auto it = v2NoName.begin(); it != v2NoName.end(); ++it)
            both.insert(it.key(), it.value());
        QTest::newRow("v2 without a name is never read as v1")
            << QJsonValue(both) << std::optional<QString>(u"strategy-draft-v2"_s)
            << u"(strategy draft could not be rendered — invalid payload)"_s;
        QTest::newRow("v1 with a text cadence is unreadable")
            << QJsonValue(v1Broken) << std::optional<QString>(u"strategy-draft-v1"_s)
            << u"(strategy draft could not be rendered — invalid payload)"_s;
        QTest::newRow("a list") << QJsonValue(QJsonArray{v1Payload()}) << std::optional<QString>(u"strategy-draft-v1"_s)
                                << u"(strategy draft could not be rendered — no payload)"_s;
    }
    void draftPresentation()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(std::optional<QString>, kind);
        QFETCH(QString, shows);
        // Without a payload kind the row decision sends the message to the legacy card; the
        // draft message itself reads such a payload as a first-version one.
        auto chat = openChat({storedInterrupt(u"m1"_s, kind.value_or(u"strategy-draft-v1"_s), payload, u"int-s"_s)});
        // Works on a copy, so taking the kind out below leaves the chat's own message as it was
        // loaded.
        Message m = chat->messages().first();
        if (!kind) {
            // The metadata is optional and read by value; the changed object has to be written
            // back to take effect.
            QJsonObject meta = m.metadata.value_or(QJsonObject());
            meta.remove(u"payloadKind"_s);
            m.metadata = meta;
        }
        QWidget window;
        // The row lives on the stack with the window as parent. It is declared after the window,
        // so it is destroyed first and takes itself off the parent's child list; the other order
        // would have the window delete a stack object.
        StrategyDraftCardMessage row(m, chat.get(), &window);
        if (shows == u"sheet") {
            QVERIFY(row.sheet());
        } else if (shows == u"card") {
            QVERIFY(row.ratificationCard());
        } else {
            // Neither form of the draft may exist, and the explaining line has to be the only text
            // of the row.
            QVERIFY(!row.sheet() && !row.ratificationCard());
            QCOMPARE(readTexts(&row), QStringList{shows});
            QVERIFY(row.findChildren<QAbstractButton *>().isEmpty());
        }
    }

    // The first-version card as a person reads it.
    void v1CardShowsTheDraft()
    {
        // Dereferenced without a check, as the sample payload is meant to be readable; if it stops
        // being so, this line is where the test breaks.
        const StrategyDraftPayloadV1 p = *StrategyDraftPayloadV1::fromJson(v1Payload());
        StrategyDraftRatificationCardV3 card(p, false, {}, {});
        card.resize(620, 1200);
        card.show();
        // The expected texts trace back to the payload: "@mainstbakes" is the twitter handle, the
        // bare "mainstbakes" the youtube entry, and "rye" comes from "keyword:rye". The clamped 45
        // minutes become "every hour". Titles and prose appear trimmed.
        const QStringList texts = readTexts(&card);
        for (const QString &t :
             {u"Drafted for you"_s, u"Solmek · just now"_s, u"Fill the Tuesday tables"_s, u"@mainstbakes"_s,
              u"mainstbakes"_s, u"sourdough"_s, u"rye"_s, u"I'll look over these accounts and topics every hour."_s,
              u"Tell the regulars"_s, u"Weekly digest"_s, u"Mondays"_s, u"Regulars come back when they hear first."_s})
            QVERIFY2(texts.contains(t), qPrintable(t + u" in "_s + texts.join(u" | "_s)));
        // "keywords:x" does not start with "keyword:", so its "x" must not turn up as a topic.
        QVERIFY(!texts.contains(u"x"_s));
        // The first action expands to its full prose; the routine with a blank description cannot.
        QCOMPARE(card.bullets().size(), 2);
        DraftBulletRow *action = card.bullets().at(0);
        QVERIFY(action->canExpand());
        QTest::mouseClick(action, Qt::LeftButton);
        QVERIFY(action->isExpanded());
        // Collapsed, the bullet reads "Tell the regulars"; expanded, it shows the whole prose
        // including the part the summary cut off.
        QCOMPARE(action->shownText(), u"Tell the regulars. Then post it on the window board before noon."_s);
        QVERIFY(!card.bullets().at(1)->canExpand());
        // While submitting neither answer reacts, but bullets still open and close.
        card.setSubmitting(true);
        QVERIFY(!card.lockInButton()->isEnabled() && !card.tweakButton()->isEnabled());
        // Pressed directly on the same bullet as before, so this second press closes it and shows
        // that the submitting state does not reach the bullets.
        QTest::mouseClick(action, Qt::LeftButton);
        QVERIFY(!action->isExpanded());
    }

    void v1Rules_data()
    {
        // Each row gives a prose and the short form a collapsed bullet shows for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summary");
        QTest::newRow("a sentence first") << u"Post it. Then tell them."_s << u"Post it"_s;
        QTest::newRow("an em dash") << u"Reply fast — within the hour"_s << u"Reply fast"_s;
        // This comma is at index 38, the one in the next row at index 3. Only the late one ends
        // the summary; cutting at the early one would leave a bare "Yes".
        QTest::newRow("a late comma") << u"Answer every review on Google and Yelp, the same day"_s
                                      << u"Answer every review on Google and Yelp"_s;
        QTest::newRow("an early comma is kept") << u"Yes, that"_s << u"Yes, that"_s;
        // A text with no place to break is cut by length: 87 characters plus the ellipsis make 88.
        const QString long120 = QString(120, u'a');
        QTest::newRow("120 characters") << long120 << QString(87, u'a') + u"…"_s;
    }
    void v1Rules()
    {
        QFETCH(QString, text);
        QFETCH(QString, summary);
        // Called as a static function, so the rule is tested without building a card.
        QCOMPARE(StrategyDraftRatificationCardV3::summaryOf(text), summary);
    }

    void v1CadenceWords()
    {
        using Card = StrategyDraftRatificationCardV3;
        // The values sit on both sides of the limits, which are inclusive: 5 is still near
        // real-time and 6 is not, 60 is an hour and 61 is more, 1440 is 24 hours, 10080 is seven
        // days, and one minute beyond that is "occasionally".
        const QList<QPair<int, QString>> cases{{5, u"in near real-time"_s}, {6, u"every hour"_s},
                                               {60, u"every hour"_s},       {61, u"every few hours"_s},
                                               {1440, u"every day"_s},      {10080, u"every week"_s},
                                               {10081, u"occasionally"_s}};
        for (const auto &[m, word] : cases)
            QCOMPARE(Card::cadenceWord(m), word);
        QJsonObject p = v1Payload();
        QJsonArray decisions;
        // Zero is put first on purpose. A plain minimum over 0, 1440 and 45 would give 0; the
        // expected 45 shows that a zero does not count as a cadence.
        for (int m : {0, 1440, 45})
            decisions.append(QJsonObject{{u"proposalId"_s, u"d"_s},
                                         {u"name"_s, u"n"_s},
                                         {u"templateKey"_s, u"t"_s},
                                         {u"cadence"_s, QJsonObject{{u"clampedMinutes"_s, m}}}});
        p.insert(u"decisions"_s, decisions);
        QCOMPARE(Card::minCadenceMinutes(*StrategyDraftPayloadV1::fromJson(p)), 45);
    }

    void v1Records()
    {
        // Required keys, the mandates fallback, relevance clamping, bound-to and stream rules.
        QJsonObject p = v1Payload();
        // The conversation id is required: without it no draft is read at all, however complete
        // the rest is.
        p.remove(u"conversationId"_s);
        QVERIFY(!StrategyDraftPayloadV1::fromJson(p));
        p = v1Payload();
        // With no decisions key, the list is read from mandates, whose entries have the same
        // shape.
        p.remove(u"decisions"_s);
        p.insert(u"mandates"_s, QJsonArray{QJsonObject{{u"proposalId"_s, u"m"_s},
                                                       {u"name"_s, u"n"_s},
                                                       {u"templateKey"_s, u"t"_s},
                                                       {u"boundTo"_s, QJsonArray{3}}}});
        auto read = StrategyDraftPayloadV1::fromJson(p);
        QVERIFY(read);
        QCOMPARE(read->decisions.size(), 1);
        // A binding list that holds only a number has no usable entry and reads as absent, not as
        // an empty list.
        QVERIFY(!read->decisions.first().boundTo);
        // The key now exists with an empty list, and that wins over the mandates still in the
        // payload: 0 decisions, not 1. The fallback depends on the key being missing, not on the
        // list being empty.
        p.insert(u"decisions"_s, QJsonArray());
        QCOMPARE(StrategyDraftPayloadV1::fromJson(p)->decisions.size(), 0);
        // Scores are held between 1 and 10: 0 rises to 1 and 42 drops to 10. Fractions are cut, so
        // 7.9 gives 7 and not 8. A numeric text is accepted, while a word leaves the score unset
        // without losing the action.
        const QList<QPair<QJsonValue, std::optional<int>>> scores{
            {0, 1}, {42, 10}, {7.9, 7}, {u"7"_s, 7}, {u"seven"_s, std::nullopt}};
        for (const auto &[value, expected] : scores) {
            const auto action =
                ProposedActionManifest::fromJson({{u"prose"_s, u" Do it "_s}, {u"relevanceScore"_s, value}});
            QCOMPARE(action->relevanceScore, expected);
            QCOMPARE(action->prose, u"Do it"_s);
        }
        QVERIFY(AutoProvisionedInputStreamManifest::fromJson({{u"derivedFromMandateProposalId"_s, u"m"_s},
                                                              {u"provider"_s, u"x"_s},
                                                              {u"observationKind"_s, u"posts"_s},
                                                              {u"cadenceMinutes"_s, 60}}));
        // The same stream without the proposal it derives from is refused, so a stream cannot
        // stand without its origin.
        QVERIFY(!AutoProvisionedInputStreamManifest::fromJson(
            {{u"provider"_s, u"x"_s}, {u"observationKind"_s, u"posts"_s}, {u"cadenceMinutes"_s, 60}}));
        // An unrecognised rating, here one in capitals, becomes unknown and does not make the
        // assessment fail.
        QCOMPARE(SufficiencyAssessment::fromJson(QJsonObject{{u"rating"_s, u"SUFFICIENT"_s}}).rating,
                 SufficiencyRating::unknown);
        p = v1Payload();
        // Optional lists are lenient: a text in place of the subjects gives an empty list and the
        // draft still reads. The required narrative is strict, and a number there refuses the
        // draft.
        p.insert(u"subjects"_s, u"nobody"_s);
        QCOMPARE(StrategyDraftPayloadV1::fromJson(p)->subjects.size(), 0);
        p.insert(u"narrative"_s, 42);
        QVERIFY(!StrategyDraftPayloadV1::fromJson(p));
    }

    // v1 lock-in: the empty commit, then the approval; a failed commit sends nothing and gives
    // the buttons back; two quick presses commit once.
    void v1LockIn_data()
    {
        // The status the commit answers with; everything expected after the lock-in follows from
        // it.
        QTest::addColumn<int>("commitStatus");
        QTest::newRow("committed") << 200;
        QTest::newRow("server error") << 500;
    }
    void v1LockIn()
    {
        QFETCH(int, commitStatus);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"strategy-draft-v1"_s, v1Payload(), u"int-s"_s)});
        FakeResponse commit = FakeResponse::json(commitStatus, QJsonObject{{u"committed"_s, commitStatus == 200}});
        // The delay keeps the commit open for 200 ms, so the second press and the submitting
        // checks below happen while it is still on its way.
        commit.delayMs = 200;
        m_backend.on(u"POST"_s, u"/setup/sessions/:id/commit"_s, commit);
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        auto *row = rowFor<StrategyDraftCardMessage>(*chat, u"m1"_s, &window);
        QVERIFY(row && row->ratificationCard());
        PrimaryButton *lockIn = row->ratificationCard()->lockInButton();
        click(lockIn);
        // Falls inside the open commit. It must add no second request, which the count of 1
        // further down confirms.
        QTest::mouseClick(lockIn, Qt::LeftButton);
        QVERIFY(row->isSubmitting());
        QVERIFY(!lockIn->isEnabled() && !row->ratificationCard()->tweakButton()->isEnabled());
        // The end of submitting marks the end of the commit in both rows; only after it are the
        // counts final enough to compare.
        QTRY_VERIFY(!row->isSubmitting());
        QCOMPARE(commits().size(), 1);
        // This version has nothing to edit, so its commit carries an empty object, unlike the
        // sheet's name and narrative.
        QCOMPARE(commits().first().body, QByteArray("{}"));
        if (commitStatus == 200) {
            QTRY_COMPARE(posts().size(), 1);
            // A confirmation names the proposal and nothing more; the match covers the full event.
            QCOMPARE(resumeEventOf(posts().first().body),
                     QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-s"})"));
            QVERIFY(posts().first().body.contains("\"command\":\"HITL_ACTION::APPROVE\""));
            QTRY_VERIFY(!chat->isStreaming());
        } else {
            // A request that must not come cannot be polled for, so the test gives it 100 ms to
            // appear before counting none.
            QTest::qWait(100);
            QCOMPARE(posts().size(), 0);
            QVERIFY(lockIn->isEnabled());
            // The failure is reported through the chat's error, and the status code is part of its
            // text.
            QVERIFY(chat->error() && chat->error()->startsWith(u"Failed to commit strategy: 500"_s));
        }
    }

    // v2 lock-in: the trimmed name and note, a blank name falls back to the proposal.
    void v2LockInSendsTheEditedPlan_data()
    {
        // An empty note means the note field is not opened at all, so the commit then carries the
        // proposed narrative.
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedNote");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("edited") << u"  Tuesday tables  "_s << u"  Quiet nights first.  "_s
                                << QByteArray(R"({"name":"Tuesday tables","narrative":"Quiet nights first."})") << 200;
        // Three spaces count as no name. The proposed name is sent trimmed, though the field
        // showed it with its padding.
        QTest::newRow("emptied name: the proposed one")
            << u"   "_s << QString()
            << QByteArray(R"({"name":"Spring regulars","narrative":"Bring the regulars back."})") << 200;
        QTest::newRow("refused commit keeps the edits")
            << u"Tuesday tables"_s << u"Quiet nights first."_s
            << QByteArray(R"({"name":"Tuesday tables","narrative":"Quiet nights first."})") << 500;
    }
    // Edits the sheet by keyboard, locks it in, and follows the commit either to the approval or
    // back to an editable sheet.
    void v2LockInSendsTheEditedPlan()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, typedNote);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"strategy-draft-v2"_s, v2Payload(), u"int-s"_s)});
        m_backend.on(u"POST"_s, u"/setup/sessions/:id/commit"_s, FakeResponse::json(status, QJsonObject{}));
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        auto *row = rowFor<StrategyDraftCardMessage>(*chat, u"m1"_s, &window);
        QVERIFY(row && row->sheet());
        StrategyDraftV2Sheet *sheet = row->sheet();
        // The field shows the proposed name untouched; trimming is done when the plan is sent, not
        // when it is displayed.
        QCOMPARE(sheet->nameField()->text(), u"  Spring regulars  "_s);
        auto *name = sheet->nameField()->lineEdit();
        // Selecting all first makes the typed text replace the proposed name instead of extending
        // it.
        name->selectAll();
        QTest::keyClicks(name, typedName);
        if (!typedNote.isEmpty()) {
            // The note starts hidden behind its toggle, and the field must be visible before keys
            // are sent to it.
            click(sheet->noteToggle());
            QTRY_VERIFY(sheet->narrativeField()->isVisible());
            auto *note = sheet->narrativeField()->textEdit();
            note->selectAll();
            QTest::keyClicks(note, typedNote);
        }
        click(sheet->lockInButton());
        QTRY_COMPARE(commits().size(), 1);
        QCOMPARE(commits().first().body, body);
        // The refused case ends here: nothing is approved, the fields keep the text as typed and
        // can be edited again, so a retry needs no retyping.
        if (status != 200) {
            QTRY_VERIFY(!row->isSubmitting());
            QTest::qWait(100);
            QVERIFY(posts().isEmpty());
            QCOMPARE(sheet->nameField()->text(), typedName);
            QCOMPARE(sheet->narrativeField()->text(), typedNote);
            QVERIFY(sheet->lockInButton()->isEnabled() && sheet->nameField()->isFieldEnabled());
            return;
        }
        QTRY_COMPARE(posts().size(), 1);
        QTRY_VERIFY(!chat->isStreaming());
    }

    // The cadence rows: where a stream starts, what a pick sends, and a refused pick undone.
    void cadenceRowStarts_data()
    {
        // Any number of minutes has to land on one of the fixed presets: 30 counts as hourly, and
        // 61 is already past that step. A missing cadence starts at once a day, whereas 0 is a
        // real value and takes the shortest preset.
        QTest::addColumn<std::optional<int>>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("30") << std::optional<int>(30) << u"Hourly"_s;
        QTest::newRow("61") << std::optional<int>(61) << u"A few times a day"_s;
        QTest::newRow("400") << std::optional<int>(400) << u"Once a day"_s;
        QTest::newRow("none") << std::optional<int>() << u"Once a day"_s;
        QTest::newRow("0") << std::optional<int>(0) << u"Every 15 minutes"_s;
    }
    void cadenceRowStarts()
    {
        QFETCH(std::optional<int>, minutes);
        QFETCH(QString, label);
        // The row is built straight from a stream record with no sheet or chat, since its starting
        // label depends on the minutes alone.
        CommittedStreamRef s{u"ds-1"_s, u"Mentions"_s, u"twitter"_s, minutes, std::nullopt};
        SourceCadenceRow row(s);
        QCOMPARE(row.control()->label(), label);
    }

    void cadencePick_data()
    {
        // The shown column is the label after the call has settled and snack the toast expected
        // with it: a refused pick goes back to "Hourly" and says why.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("snack");
        QTest::newRow("saved") << u"Once a day"_s << 200 << QJsonValue(QJsonObject{{u"id"_s, u"ds-1"_s}})
                               << u"Once a day"_s << QString();
        QTest::newRow("refused with the server's words")
            << u"Once a day"_s << 422 << QJsonValue(QJsonObject{{u"message"_s, u"This source updates hourly."_s}})
            << u"Hourly"_s << u"This source updates hourly."_s;
        // The body has an error key but no message, so there are no words to pass on and the row
        // uses its own sentence.
        QTest::newRow("refused without words")
            << u"Every 15 minutes"_s << 500 << QJsonValue(QJsonObject{{u"error"_s, u"x"_s}}) << u"Hourly"_s
            << u"Could not update — please try again."_s;
        QTest::newRow("the shown preset sends nothing")
            << u"Hourly"_s << 200 << QJsonValue() << u"Hourly"_s << QString();
    }
    // Picks a preset from the real menu of the first stream, which the v2 payload starts at 30
    // minutes.
    void cadencePick()
    {
        QFETCH(QString, pick);
        QFETCH(int, status);
        QFETCH(QJsonValue, answer);
        QFETCH(QString, shown);
        QFETCH(QString, snack);
        FakeResponse patched = FakeResponse::json(status, answer);
        // Keeps the save open for 150 ms, long enough to see the saving state and to tap the row
        // again during it.
        patched.delayMs = 150;
        m_backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, patched);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"strategy-draft-v2"_s, v2Payload(), u"int-s"_s)});
        // The menu opens as an overlay, so the row needs a window that can host one; window.top()
        // gives the overlay on top.
        OverlayWindow window;
        Message m = chat->messages().first();
        // Created with new because the window's widget is its parent and deletes it.
        auto *row = new StrategyDraftCardMessage(m, chat.get(), &window.widget);
        row->setFixedWidth(620);
        row->show();
        QVERIFY(row->sheet());
        // Typed before the pick: a failed save keeps what the person wrote.
        QTest::keyClicks(row->sheet()->nameField()->lineEdit(), u" now"_s);
        SourceCadenceRow *cadence = row->sheet()->cadenceRows().first();
        QCOMPARE(cadence->control()->label(), u"Hourly"_s);
        click(cadence->control());
        ElegantPopupMenuRow *item = nullptr;
        // The doubled parentheses keep the assignment a single macro argument and mark it as
        // meant. It is retried until the menu is open, and item then holds the row to press.
        QTRY_VERIFY((item = childWithText<ElegantPopupMenuRow>(window.top(), pick)));
        click(item);
        const auto patches = [this] { return m_backend.requestsTo(u"PATCH"_s, u"/bios/input-streams/ds-1"_s); };
        // Picking the preset already shown is not a change, so the row neither sends anything nor
        // enters the saving state, and the prepared answer stays unused.
        if (pick == u"Hourly") {
            QTest::qWait(100);
            QVERIFY(patches().isEmpty());
            QVERIFY(!cadence->isSaving());
            return;
        }
        QVERIFY(cadence->isSaving());
        // A row that saves ignores taps; the others still open their pickers.
        QTest::mouseClick(cadence->control(), Qt::LeftButton);
        // Waits for the answer before counting: one patch in total shows that the tap during the
        // save did not start another.
        QTRY_VERIFY(!cadence->isSaving());
        QCOMPARE(patches().size(), 1);
        // Only the cadence is sent, in minutes: a day is 24 * 60 = 1440. The object comparison
        // would notice any further key.
        const QJsonObject expected{{u"cadenceMinutes"_s, pick == u"Once a day" ? 1440 : 15}};
        QCOMPARE(QJsonDocument::fromJson(patches().first().body).object(), expected);
        QCOMPARE(cadence->control()->label(), shown);
        QCOMPARE(m_ui.toastsTitled(snack), snack.isEmpty() ? 0 : 1);
        // The payload's name ends in two spaces and " now" was typed after it, hence three spaces
        // in the middle. A save, refused or not, must not rebuild the sheet and lose this text.
        QCOMPARE(row->sheet()->nameField()->text(), u"  Spring regulars   now"_s);
        QVERIFY(row->sheet()->lockInButton()->isEnabled());
    }

    // A stream without an id cannot be patched: nothing is sent and the pick is undone.
    void cadenceRowWithoutIdSendsNothing()
    {
        OverlayWindow window;
        // The stream's id is empty while its 60 minutes give the label "Hourly", to which the row
        // has to return.
        auto *row = new SourceCadenceRow({QString(), u"Mentions"_s, u"twitter"_s, 60, std::nullopt}, &window.widget);
        row->show();
        click(row->control());
        ElegantPopupMenuRow *item = nullptr;
        QTRY_VERIFY((item = childWithText<ElegantPopupMenuRow>(window.top(), u"Once a day"_s)));
        click(item);
        QTRY_VERIFY(!row->isSaving());
        QCOMPARE(row->control()->label(), u"Hourly"_s);
        // Looks at all requests, whatever their path, because a patch with no id would go to an
        // address no path filter here would expect.
        for (const FakeRequest &r : m_backend.requests())
            QVERIFY(r.method != u"PATCH"_s);
        // The person still gets told: the same sentence as for a refusal without words.
        QCOMPARE(m_ui.toastsTitled(SourceCadenceRow::failureText()), 1);
    }

    void sheetBlocks()
    {
        // The sheet is built from the payload alone, which is enough to check how streams and
        // routines are sorted under the headings.
        const StrategyDraftPayloadV2 p = *StrategyDraftPayloadV2::fromJson(v2Payload());
        StrategyDraftV2Sheet sheet(p, false, {}, {});
        sheet.resize(620, 900);
        sheet.show();
        // A routine is read as one text, its name and cadence label joined by a comma: "Morning
        // summary, Every day at 8".
        const QStringList texts = readTexts(&sheet);
        for (const QString &t :
             {u"Ready to go live"_s, u"Solmek · just now"_s, u"Plan name"_s, u"What I'll watch for you"_s,
              u"What I'll do"_s, u"Key dates"_s, u"Morning summary, Every day at 8"_s, u"Add a note"_s})
            QVERIFY2(texts.contains(t), qPrintable(t + u" in "_s + texts.join(u" | "_s)));
        // Both streams get a cadence row, also the calendar one that is shown under another
        // heading, and the list follows their order.
        QCOMPARE(sheet.cadenceRows().size(), 2);
        QCOMPARE(sheet.cadenceRows().at(1)->stream().id, u"ds-2"_s); // the calendar under "Key dates"
        // A capital C is not the calendar.
        QJsonObject capital = v2Payload();
        // The provider is compared with its exact case, so this stream stays among the watched
        // ones and the "Key dates" heading is not shown at all.
        capital.insert(u"streams"_s,
                       QJsonArray{QJsonObject{
                           {u"id"_s, u"c"_s}, {u"label"_s, u"Dates"_s}, {u"provider"_s, u"google_Calendar"_s}}});
        StrategyDraftV2Sheet other(*StrategyDraftPayloadV2::fromJson(capital), false, {}, {});
        QVERIFY(!readTexts(&other).contains(u"Key dates"_s));
        QVERIFY(readTexts(&other).contains(u"What I'll watch for you"_s));
    }

    // A tweak asks for a note: the trimmed note goes back as a refinement, a blank one or a
    // cancel sends nothing.
    void tweak_data()
    {
        // An empty event column stands for "nothing may be sent" and picks the early exit in the
        // test.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QByteArray>("event");
        QTest::newRow("a note") << u"  drop the LinkedIn watch  "_s << u"Send"_s
                                << QByteArray(R"({"kind":"refine-proposal-v1","proposalId":"int-s",)"
                                              R"("instructions":"drop the LinkedIn watch"})");
        // "Send" is pressed here as well; the note is empty once trimmed, and a refinement without
        // instructions would say nothing.
        QTest::newRow("blank") << u"   "_s << u"Send"_s << QByteArray();
        QTest::newRow("cancel") << u"something"_s << u"Cancel"_s << QByteArray();
    }
    // Opens the note dialog from the card, types into it and presses one of its two buttons.
    void tweak()
    {
        QFETCH(QString, typed);
        QFETCH(QString, press);
        QFETCH(QByteArray, event);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"strategy-draft-v1"_s, v1Payload(), u"int-s"_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        OverlayWindow window;
        auto *row = new StrategyDraftCardMessage(chat->messages().first(), chat.get(), &window.widget);
        row->setFixedWidth(620);
        row->show();
        click(row->ratificationCard()->tweakButton());
        // The dialog opens as an overlay after the press, so it is awaited before its text field
        // is looked up.
        QTRY_VERIFY(window.top());
        auto *field = window.top()->findChild<QPlainTextEdit *>();
        QVERIFY(field);
        QCOMPARE(field->accessibleName(), u"What should I change?"_s);
        QTest::keyClicks(field, typed);
        click(childWithText(window.top(), press));
        if (event.isEmpty()) {
            // Gives an unwanted request time to show up before its absence is checked.
            QTest::qWait(100);
            QVERIFY(posts().isEmpty());
            QVERIFY(!row->isSubmitting());
            return;
        }
        QTRY_COMPARE(posts().size(), 1);
        QCOMPARE(resumeEventOf(posts().first().body), event);
        // A refinement turns the present draft down, so it travels with the reject command while
        // its event carries the wish for a new one.
        QVERIFY(posts().first().body.contains("\"command\":\"HITL_ACTION::REJECT\""));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // The devbackend's turns: each stops on its card, and the card's answer goes through.
    void devbackendTurns_data()
    {
        // The text sent to the chat decides which turn the fixture plays; the word "fail" is also
        // read by the test itself further down.
        QTest::addColumn<QString>("command");
        QTest::newRow("question") << u"Ask me a question first"_s;
        QTest::newRow("strategy") << u"Draft a strategy for Tuesdays"_s;
        QTest::newRow("strategy that fails to commit") << u"Draft a strategy, fail the commit"_s;
        QTest::newRow("first-version strategy") << u"Draft a v1 strategy"_s;
        QTest::newRow("legacy") << u"Give me a legacy approval"_s;
    }
    void devbackendTurns()
    {
        QFETCH(QString, command);
        QString error;
        // The same conversation fixtures the devbackend uses, read from a directory given at
        // compile time. A missing or broken file fails with the loader's own message.
        const auto fixture =
            ConversationFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);
        installConnectionSettingsRoutes(m_backend);
        // This chat opens no stored conversation. Its id comes into being with the first message,
        // so the commit path can be put together only afterwards.
        ChatService chat;
        QVERIFY(QCoro::waitFor(chat.sendMessage(command)));
        // A scripted turn streams in steps and may take longer than the five seconds QTRY_VERIFY
        // allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        // Loads the stored messages again, so the pending interrupt is found as the backend keeps
        // it.
        QCoro::waitFor(chat.loadMessages());
        const Message *pending = nullptr;
        // The last pending interrupt wins. Its id is copied out below, because the message is
        // looked up again once it has been answered.
        for (const Message &m : chat.messages()) {
            if (m.isPendingInterrupt())
                pending = &m;
        }
        QVERIFY(pending);
        const QString id = pending->id;
        // Keeps only requests marked as interrupt responses. The command that started the turn
        // must not be counted as an answer.
        const auto answers = [this] {
            QList<FakeRequest> out;
            for (const FakeRequest &r : posts()) {
                if (r.body.contains("\"isInterruptResponse\":true"))
                    out << r;
            }
            return out;
        };
        OverlayWindow window;
        const ChatMessageBubbleBuilder builder({}, &chat);
        QWidget *row = builder.buildMessageBubble(*pending, 1, 2, std::nullopt, &window.widget);
        row->setFixedWidth(620);
        row->show();
        // The row class decides how the turn is answered; a row of none of the three known classes
        // fails in the last branch.
        if (auto *question = qobject_cast<QuestionCardMessage *>(row)) {
            QVERIFY(question->questionCard());
            // The second chip is the weekly one, as the expected answer below shows.
            click(question->questionCard()->chips().at(1));
            click(question->questionCard()->continueButton());
            QTRY_COMPARE(answers().size(), 1);
            QVERIFY(resumeEventOf(answers().first().body).contains(R"("response":{"selectedValues":["weekly"]})"));
        } else if (auto *legacy = qobject_cast<ChatInterruptCard *>(row)) {
            click(legacy->approveButton());
            QTRY_COMPARE(answers().size(), 1);
            QVERIFY(!answers().first().body.contains("resumeEvent"));
        } else {
            auto *draft = qobject_cast<StrategyDraftCardMessage *>(row);
            QVERIFY(draft);
            // The sheet of the second version has cadence rows to try before the lock-in; the
            // first-version card is locked in directly.
            if (StrategyDraftV2Sheet *sheet = draft->sheet()) {
                // The news stream refuses a check every 15 minutes; the mentions go to once a day.
                SourceCadenceRow *news = sheet->cadenceRows().at(1);
                click(news->control());
                ElegantPopupMenuRow *item = nullptr;
                QTRY_VERIFY((item = childWithText<ElegantPopupMenuRow>(window.top(), u"Every 15 minutes"_s)));
                click(item);
                // The refusal has to be settled before the next menu is opened, so that
                // window.top() is again the menu just asked for.
                QTRY_VERIFY(!news->isSaving());
                QCOMPARE(news->control()->label(), u"A few times a day"_s);
                QCOMPARE(m_ui.toastsTitled(u"News sources are read at most once an hour."_s), 1);
                SourceCadenceRow *mentions = sheet->cadenceRows().first();
                QCOMPARE(mentions->control()->label(), u"Hourly"_s);
                click(mentions->control());
                QTRY_VERIFY((item = childWithText<ElegantPopupMenuRow>(window.top(), u"Once a day"_s)));
                click(item);
                // Waiting for this save as well means no cadence change is still open when the
                // plan is locked in.
                QTRY_VERIFY(!mentions->isSaving());
                QCOMPARE(mentions->control()->label(), u"Once a day"_s);
                click(sheet->lockInButton());
            } else {
                QVERIFY(draft->ratificationCard());
                click(draft->ratificationCard()->lockInButton());
            }
            const QString commit = u"/setup/sessions/"_s + *chat.conversationId() + u"/commit"_s;
            // The commit is awaited in both outcomes, and in the good one it comes before the
            // approval counted below.
            QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, commit).size(), 1);
            // The failing turn stops after the commit: the card is usable again, no answer goes
            // out, and the message stays unresolved, so the final check does not apply.
            if (command.contains(u"fail"_s)) {
                QTRY_VERIFY(!draft->isSubmitting());
                QTest::qWait(100);
                QVERIFY(answers().isEmpty());
                return;
            }
            QTRY_COMPARE(answers().size(), 1);
            // Only the start of the event is compared, since the proposal id after it belongs to
            // the fixture.
            QVERIFY(resumeEventOf(answers().first().body).startsWith(R"({"kind":"confirm-proposal-v1")"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        // Answered, the message shows its resolved bar.
        for (const Message &m : chat.messages()) {
            // The kind is worked out from the message itself, so this shows that the chat has
            // marked the interrupt as answered, not merely that a widget changed.
            if (m.id == id)
                QCOMPARE(ChatMessageBubbleBuilder::rowKindFor(m), ChatMessageBubbleBuilder::RowKind::resolvedBar);
        }
    }

    // What assistive technology finds on the cards: the option chips with their state, the
    // answers and the cadence rows.
    void accessibilityNamesTheControls()
    {
        // A multi-select card, so its chips can be switched on and off and have a checked state to
        // report.
        QuestionCard question(QuestionCardKind::multiSelect, u"Which days?"_s,
                              {{u"mon"_s, u"Monday"_s}, {u"tue"_s, u"Tuesday"_s}}, 0, std::nullopt, false, {}, false);
        question.show();
        QuestionOptionChip *monday = question.chips().first();
        QAccessibleInterface *chip = accessible(monday);
        QCOMPARE(chip->text(QAccessible::Name), u"Monday"_s);
        QVERIFY(chip->state().checkable && !chip->state().checked);
        // Uses the chip's first accessible action, the way a screen reader would, and no mouse
        // event. The widget and its reported state must then agree.
        chip->actionInterface()->doAction(chip->actionInterface()->actionNames().first());
        QVERIFY(monday->isChecked());
        QVERIFY(accessible(monday)->state().checked);
        QCOMPARE(accessible(question.continueButton())->text(QAccessible::Name), u"Continue"_s);

        const StrategyDraftPayloadV2 p = *StrategyDraftPayloadV2::fromJson(v2Payload());
        StrategyDraftV2Sheet sheet(p, false, {}, {});
        sheet.show();
        QCOMPARE(accessible(sheet.lockInButton())->text(QAccessible::Name), u"Lock it in"_s);
        QCOMPARE(accessible(sheet.tweakButton())->text(QAccessible::Name), u"Tweak something"_s);
        // The name joins the stream's label with the current preset, so the choice can be heard
        // without opening the menu.
        QAccessibleInterface *rowControl = accessible(sheet.cadenceRows().first()->control());
        QCOMPARE(rowControl->text(QAccessible::Name), u"Mentions on X: Hourly"_s);
        QCOMPARE(rowControl->role(), QAccessible::Button);
        // Press comes first, so a tool that runs the default action opens the picker.
        QCOMPARE(rowControl->actionInterface()->actionNames().first(), QAccessibleActionInterface::pressAction());
        // The name has to be on the inner editor, since that is the widget that gets the focus.
        QCOMPARE(accessible(sheet.nameField()->editor())->text(QAccessible::Name), u"Plan name"_s);
    }
};

// An ordinary function in place of a main, so the caller decides when the class runs. The result
// is qExec's: 0 when everything passed.
int runQuestionStrategyCardsTest(int argc, char *argv[])
{
    // Owns the fake backend and the recording host, which therefore live until the last test has
    // finished.
    QuestionStrategyCardsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_question_strategy_cards.moc"
