// The approval card of proposal and prerequisite interrupts, driven through its buttons
// against the fake backend: what goes out on approve and decline, the waiting state while
// another answer streams, the connect paths, and edits that outlive the card's widget.
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_tokens.h"
#include "test_widgets.h"

#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/proposals/connection_prerequisite_card.h"
#include "features/chat/proposals/goal_proposal_card.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Used both in the fake conversation reply and in the messages inside it, so the two ids agree.
const QString kConversation = u"cv-9"_s;
const QString kRespond = u"/conversation/respond"_s;

// A numeric goal with spaces around its name, so tests can tell a trimmed name from a copied one.
// It leaves out the metric direction, the target kind, touches and derivation, which the expected
// events nevertheless contain.
QJsonObject goalSpecJson()
{
    return {{u"name"_s, u"  168 eggs per bird  "_s},
            {u"anchorSubjectId"_s, u"s1"_s},
            {u"metricName"_s, u"Eggs per bird"_s},
            {u"metricUnit"_s, u"eggs"_s},
            {u"targetValue"_s, 168},
            {u"horizonKind"_s, u"ongoing"_s}};
}

// Builds a pending interrupt as the conversation endpoint would return it. The kind and payload go
// into the metadata, where a test can vary them without touching the message around them.
QJsonObject storedInterrupt(const QString &id, const QString &kind, const QJsonValue &payload,
                            const std::optional<QString> &interruptId)
{
    QJsonObject meta{{u"role"_s, u"assistant"_s},
                     {u"type"_s, u"interrupt"_s},
                     {u"interruptStatus"_s, u"PENDING"_s},
                     {u"payloadKind"_s, kind}};
    // A missing id leaves the key out altogether instead of writing null;
    // withoutInterruptIdTheMessageIdAnswers depends on that.
    if (interruptId)
        meta.insert(u"interruptId"_s, *interruptId);
    // Only an undefined value drops the key. A payload of the wrong type, such as a plain string,
    // is still stored, so the cards get to read it.
    if (!payload.isUndefined())
        meta.insert(u"payload"_s, payload);
    const QString at = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    return {{u"id"_s, id},
            {u"conversationId"_s, kConversation},
            {u"content"_s, u"Shall I?"_s},
            {u"type"_s, u"TEXT"_s},
            {u"direction"_s, u"INBOUND"_s},
            {u"metadata"_s, meta},
            {u"status"_s, u"ACTIVE"_s},
            {u"messageType"_s, u"interrupt"_s},
            {u"createdAt"_s, at},
            {u"updatedAt"_s, at}};
}

// A complete streamed answer: one synthesis token, then the end marker. The delay belongs to the
// token event, so a larger value keeps the chat streaming long enough for a test to look at the
// cards meanwhile.
FakeResponse answerStream(int delayMs = 0)
{
    return FakeResponse::sse({FakeSseEvent::json(QJsonObject{{u"text"_s, u"Done."_s},
                                                             {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s},
                                                                                         {u"isSynthesis"_s, true}}}},
                                                 delayMs),
                              FakeSseEvent::verbatim("data: [DONE]\n\n")});
}

// What the card sent as "resumeEvent", as text: the body ends with it.
QByteArray resumeEventOf(const QByteArray &body)
{
    // The bytes are cut out rather than parsed, so comparisons also cover key order and number
    // format. The final 1 drops the brace closing the body: in {"a":1,"resumeEvent":{"k":2}} the
    // key starts at 7 and is 14 bytes long, so 29 - 7 - 14 - 1 leaves the 7 bytes {"k":2}.
    const QByteArray key = "\"resumeEvent\":";
    const qsizetype at = body.indexOf(key);
    return at < 0 ? QByteArray() : body.mid(at + key.size(), body.size() - at - key.size() - 1);
}

// The editor a person finds by the field's caption.
QLineEdit *lineNamed(const QWidget *root, const QString &name)
{
    // Hidden editors are passed over, and null means none is showing yet, so callers can poll this
    // while the card switches to edit mode.
    for (QLineEdit *line : root->findChildren<QLineEdit *>()) {
        if (line->accessibleName() == name && line->isVisible())
            return line;
    }
    return nullptr;
}

// Stands in for the app's navigation: it accepts any location and only notes it, so a test can
// check where a tap would lead without a router.
class RecordingTargets : public LinkTapTargets {
public:
    QStringList pushed;
    bool knowsRoute(QWidget *, const QString &) override { return true; }
    bool push(QWidget *, const QString &location, const QVariant &) override
    {
        pushed << location;
        return true;
    }
};

} // namespace

// The backend, the UI host and the link targets are shared by all tests here and emptied in
// init(). A test therefore registers its own routes before acting, opens a chat from stored
// interrupts, builds a card over it, clicks, and compares the recorded requests.
class HitlCardsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // Installed by address in initTestCase, so it has to stay alive until cleanupTestCase takes it
    // out again.
    RecordingTargets m_targets;

    // Registers the conversation reply first and then loads it, so the messages are already in the
    // chat on return. The cards are given a raw pointer to this chat; tests declare it before the
    // window, so the window and its child cards are destroyed first.
    std::unique_ptr<ChatService> openChat(const QJsonArray &messages)
    {
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, QJsonObject{{u"id"_s, kConversation}, {u"messages"_s, messages}}}}));
        auto chat = std::make_unique<ChatService>();
        // Runs the event loop until the coroutine finishes; without the wait the messages would be
        // looked up before the fake reply had been handled.
        QCoro::waitFor(chat->initializeConversation(kConversation));
        return chat;
    }

    // Null when no message has the id, a result that cardFor passes on to its caller.
    static const Message *messageWithId(const ChatService &chat, const QString &id)
    {
        for (const Message &m : chat.messages()) {
            if (m.id == id)
                return &m;
        }
        return nullptr;
    }

    // The card of message `id`, built as the conversation builds it, in a shown window.
    HITLInterruptCard *cardFor(ChatService &chat, const QString &id, HitlCardStates *states, QWidget *window)
    {
        const Message *m = messageWithId(chat, id);
        if (!m)
            return nullptr;
        // Passing the same states object for several cards makes them share it, which the tests on
        // waiting cards and on kept edits need. Other tests pass null.
        ChatBubbleHostConfig config;
        config.cardStates = states;
        const ChatMessageBubbleBuilder builder(config, &chat);
        // The builder returns a general widget, and the cast gives null if it chose something
        // other than an interrupt card. Callers check for null before they click.
        auto *card = qobject_cast<HITLInterruptCard *>(builder.buildMessageBubble(*m, 1, 2, std::nullopt, window));
        if (card) {
            card->setFixedWidth(560);
            card->show();
            // A child counts as visible only once its window is shown too, and lineNamed as well
            // as the isVisible checks rely on that.
            window->show();
        }
        return card;
    }

    // Counts from the last init(), so a size of 1 means one answer was sent in the current test or
    // data row.
    QList<FakeRequest> posts() const { return m_backend.requestsTo(u"POST"_s, kRespond); }

private Q_SLOTS:
    void initTestCase()
    {
        // Fonts are loaded and the signed-in session is started before any card is built. If the
        // session fails, QVERIFY leaves this function at once and the steps below are not run.
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        LinkTapTargets::install(&m_targets);
        registerDefaultPayloadKinds();
    }
    // The test object is a local of runHitlCardsTest, while other suites go on in the same
    // process, so the pointer to its member must not stay installed.
    void cleanupTestCase() { LinkTapTargets::install(nullptr); }
    // Qt Test calls this before each test function and before each data row, so neither routes nor
    // recorded requests carry over from one row to the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_targets.pushed.clear();
    }

    // ---- goal proposals: what Approve and Decline send ----

    void goalAnswersSendExactEvents_data()
    {
        // An empty typedName means the editor is left closed. The event column holds the exact
        // bytes expected after "resumeEvent".
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QByteArray>("event");
        const QJsonValue one = QJsonArray{QJsonObject{{u"spec"_s, goalSpecJson()}}};
        // The proposal as it goes out again: the name is trimmed and the fields absent from
        // goalSpecJson carry defaults, such as higher_is_better and numeric. The adjacent literals
        // join into one line without spaces.
        const QByteArray spec168 =
            R"({"name":"168 eggs per bird","anchorSubjectId":"s1","touches":[],"metricName":"Eggs per bird",)"
            R"("metricUnit":"eggs","metricDirection":"higher_is_better","targetKind":"numeric","targetValue":168,)"
            R"("horizonKind":"ongoing","derivation":{}})";
        QTest::newRow("approve as proposed: trimmed name")
            << one << true << QString()
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)") + spec168 + "]}";
        // Only the name differs from the row above. The replacement works on a copy because
        // QByteArray::replace changes its object in place, and the typed name is expected without
        // its outer spaces.
        QTest::newRow("approve after renaming in the editor")
            << one << true << u"  Layers at 170  "_s
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)") +
                   QByteArray(spec168).replace("168 eggs per bird\"", "Layers at 170\"") + "]}";
        // The name is typed before declining, so the row shows that even a pending edit is left
        // out of a cancel event.
        QTest::newRow("decline sends no edits")
            << one << false << u"Other"_s << QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})");
        // Approval still goes through when the payload can't be read; the event then has no
        // editedPayload key, rather than an empty list.
        QTest::newRow("unreadable payload: no edited payload")
            << QJsonValue(u"not a goal"_s) << true << QString()
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
        // Neither the number nor the object with just a title yields a goal, so the result matches
        // the unreadable payload above.
        QTest::newRow("a list of unusable items reads as none")
            << QJsonValue(QJsonArray{42, QJsonObject{{u"title"_s, u"x"_s}}}) << true << QString()
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
    }
    // Each row goes from stored message to outgoing bytes. Editing is optional, and the last click
    // chooses between approve and decline, which must agree in both the event and the command.
    void goalAnswersSendExactEvents()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(bool, approve);
        QFETCH(QString, typedName);
        QFETCH(QByteArray, event);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"goal-proposal-v1"_s, payload, u"int-1"_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, u"m1"_s, nullptr, &window);
        QVERIFY(card);
        window.show();
        QCOMPARE(card->headerText(), u"APPROVAL NEEDED"_s);
        if (!typedName.isEmpty()) {
            auto *toggle = card->findChild<EditModeToggle *>();
            QVERIFY(toggle);
            QTest::mouseClick(toggle, Qt::LeftButton);
            // The toggle is looked up afresh at each poll instead of through the pointer above, so
            // the check holds even if the card replaces the button when its mode changes.
            QTRY_VERIFY(card->findChild<EditModeToggle *>() &&
                        card->findChild<EditModeToggle *>()->text() == u"Done editing"_s);
            QLineEdit *name = nullptr;
            // The assignment is repeated until the editor shows up, and leaves name pointing at it
            // for the typing below.
            QTRY_VERIFY((name = lineNamed(card, u"Goal name"_s)));
            // With the old text selected, the first typed character replaces it; otherwise the new
            // name would be mixed with the proposed one.
            name->selectAll();
            QTest::keyClicks(name, typedName);
        }
        QTest::mouseClick(approve ? card->approveButton() : card->declineButton(), Qt::LeftButton);
        // The request leaves through the event loop, not inside the click, so the count is polled
        // before first() is read.
        QTRY_COMPARE(posts().size(), 1);
        const QByteArray body = posts().first().body;
        QCOMPARE(resumeEventOf(body), event);
        QVERIFY(
            body.contains(approve ? "\"command\":\"HITL_ACTION::APPROVE\"" : "\"command\":\"HITL_ACTION::REJECT\""));
        // Waits for the stream to end, so that no answer is still running when the chat and window
        // go out of scope.
        QTRY_VERIFY(!chat->isStreaming());
    }

    // Assistive technology toggles a chip without clicking it; the pick must still reach the answer.
    void goalChipPickedByAccessibleToggle()
    {
        const QJsonValue one = QJsonArray{QJsonObject{{u"spec"_s, goalSpecJson()}}};
        auto chat = openChat({storedInterrupt(u"m1"_s, u"goal-proposal-v1"_s, one, u"int-1"_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, u"m1"_s, nullptr, &window);
        QVERIFY(card);
        window.show();
        QTest::mouseClick(card->findChild<EditModeToggle *>(), Qt::LeftButton);
        // Searches the card on each call, so no pointer to a chip is kept across a change that
        // might rebuild the chips.
        const auto chipNamed = [card](const QString &label) -> ProposalChoiceChip * {
            for (ProposalChoiceChip *chip : card->findChildren<ProposalChoiceChip *>()) {
                if (chip->accessibleName() == label)
                    return chip;
            }
            return nullptr;
        };
        // The chips can be found only after the card has entered edit mode, which is why this is
        // polled after the toggle click.
        QTRY_VERIFY(chipNamed(u"lower is better"_s));
        QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(chipNamed(u"lower is better"_s));
        QVERIFY(chip && chip->actionInterface());
        // The name of the action depends on the accessible interface, so toggle is used when it is
        // listed and the first action otherwise.
        const QStringList actions = chip->actionInterface()->actionNames();
        chip->actionInterface()->doAction(actions.contains(QAccessibleActionInterface::toggleAction())
                                              ? QAccessibleActionInterface::toggleAction()
                                              : actions.first());
        // Choosing one direction must also release the other; the two chips act as an exclusive
        // pair.
        QTRY_VERIFY(chipNamed(u"lower is better"_s) && chipNamed(u"lower is better"_s)->isChecked());
        QTRY_VERIFY(chipNamed(u"higher is better"_s) && !chipNamed(u"higher is better"_s)->isChecked());
        // The chosen chip toggled again stays chosen.
        chip = QAccessible::queryAccessibleInterface(chipNamed(u"lower is better"_s));
        chip->actionInterface()->doAction(chip->actionInterface()->actionNames().first());
        // Nothing is expected to change, so there is no condition to poll for. The short wait
        // gives a wrong change time to appear before the check.
        QTest::qWait(50);
        QVERIFY(chipNamed(u"lower is better"_s)->isChecked());
        QTest::mouseClick(card->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        // The stored goal names no direction and would go out as higher_is_better, so this value
        // can come only from the chip.
        QVERIFY(resumeEventOf(posts().first().body).contains("\"metricDirection\":\"lower_is_better\""));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // Three items give two goal cards: the one with a spec and the one with its fields at top
    // level, even though its anchor is empty. The item with neither is skipped.
    void goalBodyShowsTheProposal()
    {
        QJsonObject update = goalSpecJson();
        // A goal id to update is what brings the badge and the update heading. The number given as
        // existing name is not usable text, so the badge says "this goal" instead of naming it.
        update.insert(u"updatesGoalId"_s, u"g7"_s);
        auto chat =
            openChat({storedInterrupt(u"m1"_s, u"goal-proposal-v1"_s,
                                      QJsonArray{QJsonObject{{u"spec"_s, update}, {u"existingGoalName"_s, 42}},
                                                 QJsonObject{{u"name"_s, u"Second"_s}, {u"anchorSubjectId"_s, u""_s}},
                                                 QJsonObject{{u"nothing"_s, 1}}},
                                      u"int-1"_s)});
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, u"m1"_s, nullptr, &window);
        QVERIFY(card);
        const QList<GoalProposalCard *> goals = card->findChildren<GoalProposalCard *>();
        QCOMPARE(goals.size(), 2);
        auto *badge = goals.first()->findChild<UpdateBadge *>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), u"I found this goal already — I'll update it in place."_s);
        QVERIFY(!goals.last()->findChild<UpdateBadge *>());
        QCOMPARE(goals.first()->findChild<ElidedText *>(u"proposalHeading"_s)->text(),
                 u"Here's the update I drafted"_s);
        QCOMPARE(goals.first()->findChild<ElidedText *>(u"proposalHeroTitle"_s)->text(), u"168 eggs per bird"_s);
    }

    // Each row pairs a goal with its three summary texts and with the value as placed in the
    // editor. The summary groups thousands, while the editor text is plain and keeps a decimal:
    // 1200 reads "1,200 eggs" in one and "1200.0" in the other.
    void goalSummaries_data()
    {
        QTest::addColumn<QJsonObject>("spec");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("horizon");
        QTest::addColumn<QString>("editValue");
        // The horizon kind is recognised despite its capitals and hyphens, and the metric name is
        // trimmed before display.
        QTest::newRow("thousands") << QJsonObject{{u"metricName"_s, u" Eggs "_s},
                                                  {u"metricUnit"_s, u"eggs"_s},
                                                  {u"targetValue"_s, 1200},
                                                  {u"horizonKind"_s, u"Lifespan-Of-Anchor"_s}}
                                   << u"Eggs\nHigher is better"_s << u"1,200 eggs"_s << u"For this anchor's lifespan"_s
                                   << u"1200.0"_s;
        // Without a metric name the unit takes its place on the first line. The missing horizon
        // kind reads as ongoing.
        QTest::newRow("fraction, unit only, lower")
            << QJsonObject{{u"metricUnit"_s, u"h"_s},
                           {u"metricDirection"_s, u"lower-is-better"_s},
                           {u"targetValue"_s, 0.5}}
            << u"h\nLower is better"_s << u"0.5 h"_s << u"Ongoing"_s << u"0.5"_s;
        // A qualitative goal shows its trimmed description and has no number, so the editor value
        // is empty. The missing start of the window is shown as a question mark.
        QTest::newRow("qualitative, window with an end only")
            << QJsonObject{{u"targetKind"_s, u"qualitative"_s},
                           {u"targetDescription"_s, u" Calm "_s},
                           {u"horizonKind"_s, u"window"_s},
                           {u"horizonEnd"_s, u"2026-03-31T00:00:00Z"_s}}
            << QString() << u"Calm"_s << u"?  →  31 Mar 2026"_s << QString();
        // The empty unit adds no trailing space to the target and no metric line, and the minus
        // sign stays in front of the grouped digits.
        QTest::newRow("empty unit is no unit") << QJsonObject{{u"metricUnit"_s, u""_s}, {u"targetValue"_s, -1234567}}
                                               << QString() << u"-1,234,567"_s << u"Ongoing"_s << u"-1234567.0"_s;
    }
    void goalSummaries()
    {
        QFETCH(QJsonObject, spec);
        QFETCH(QString, metric);
        QFETCH(QString, target);
        QFETCH(QString, horizon);
        QFETCH(QString, editValue);
        const GoalSpec read = GoalSpec::fromJson(spec);
        QCOMPARE(GoalProposalCard::metricSummary(read), metric);
        QCOMPARE(GoalProposalCard::targetSummary(read), target);
        QCOMPARE(GoalProposalCard::horizonSummary(read), horizon);
        QCOMPARE(GoalProposalCard::targetValueText(read.targetValue), editValue);
        // An empty unit must not be written back. The order matters too: the optional is
        // dereferenced only when the key is present, which means that it holds a value.
        QVERIFY(!read.toJson().contains(u"metricUnit"_s) || !read.metricUnit->isEmpty());
    }

    // The current time is passed in, so the result doesn't depend on the day of the run. With now
    // at 15:00 on 10 March, a start at midnight on 2 March is written as a date, but one an hour
    // later, at 01:00, already reads "Today".
    void horizonStartReadsTodayForTheLastWeek()
    {
        const QDateTime now(QDate(2026, 3, 10), QTime(15, 0), Qt::LocalTime);
        const QDateTime eightDaysBack(QDate(2026, 3, 2), QTime(0, 0), Qt::LocalTime);
        GoalSpec spec;
        spec.horizonKind = GoalHorizonKind::window;
        spec.horizonStart = eightDaysBack;
        QCOMPARE(GoalProposalCard::horizonSummary(spec, now), u"2 Mar 2026  →  ?"_s);
        spec.horizonStart = eightDaysBack.addSecs(3600);
        QCOMPARE(GoalProposalCard::horizonSummary(spec, now), u"Today  →  ?"_s);
        spec.horizonStart = now;
        QCOMPARE(GoalProposalCard::horizonSummary(spec, now), u"Today  →  ?"_s);
    }

    // ---- the frame ----

    // Every proposal and prerequisite kind has its body now; a kind the registry lacks (the
    // question card has a bubble of its own) still gets only its line.
    void unhandledKindShowsOnlyItsLine()
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, u"question-card-v1"_s, QJsonObject{}, u"int-1"_s)});
        QWidget window;
        QVERIFY(!chat->messages().isEmpty());
        // Constructed directly with the kind instead of through cardFor, because the builder picks
        // the widget for a message by itself.
        auto *card =
            new HITLInterruptCard(chat->messages().first(), ChatPayloadKind::questionCardV1, chat.get(), &window);
        QVERIFY(card->isUnhandled());
        auto *line = card->findChild<ElidedText *>(u"hitlUnhandledLine"_s);
        QVERIFY(line);
        QCOMPARE(line->text(), u"(unhandled payload kind: question-card-v1)"_s);
        QVERIFY(card->findChildren<CleanButton *>().isEmpty());
        QVERIFY(card->headerText().isEmpty());
    }

    // With no interrupt id in the metadata, the message id takes its place, both in the request's
    // interruptId and in the proposalId of the event.
    void withoutInterruptIdTheMessageIdAnswers()
    {
        auto chat = openChat({storedInterrupt(u"m-77"_s, u"goal-proposal-v1"_s,
                                              QJsonObject{{u"spec"_s, goalSpecJson()}}, std::nullopt)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, u"m-77"_s, nullptr, &window);
        QVERIFY(card);
        QTest::mouseClick(card->declineButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(posts().first().body).object();
        QCOMPARE(body.value(u"interruptId"_s).toString(), u"m-77"_s);
        QCOMPARE(resumeEventOf(posts().first().body),
                 QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"m-77"})"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    void anotherAnswerInFlightDimsTheOthers()
    {
        const QJsonObject goal{{u"spec"_s, goalSpecJson()}};
        auto chat = openChat({storedInterrupt(u"m1"_s, u"goal-proposal-v1"_s, goal, u"int-1"_s),
                              storedInterrupt(u"m2"_s, u"goal-proposal-v1"_s, goal, u"int-2"_s)});
        // The first token is held back for 400 ms, which leaves time to inspect both cards while
        // the first answer is under way.
        m_backend.on(u"POST"_s, kRespond, answerStream(400));
        QWidget window;
        HitlCardStates states;
        HITLInterruptCard *first = cardFor(*chat, u"m1"_s, &states, &window);
        HITLInterruptCard *second = cardFor(*chat, u"m2"_s, &states, &window);
        QVERIFY(first && second);
        QCOMPARE(second->paintedOpacity(), 1.0);
        QTest::mouseClick(first->approveButton(), Qt::LeftButton);
        // A second tap while the first is in flight sends nothing more.
        QTest::mouseClick(first->approveButton(), Qt::LeftButton);
        // The waiting look of the second card depends on the chat streaming, so it is checked only
        // once that has begun.
        QTRY_VERIFY(chat->isStreaming());
        QCOMPARE(second->headerText(), u"NEXT UP"_s);
        QCOMPARE(second->paintedOpacity(), InterruptCardFrame::kDimmedOpacity);
        QVERIFY(second->waitingLine()->isVisible());
        QCOMPARE(second->waitingLine()->text(), u"Waiting for your response above first."_s);
        // The waiting line takes the place of the buttons, so the second card can't be answered in
        // the meantime. The answered card keeps its header and full opacity and shows progress on
        // its button instead.
        QVERIFY(!second->approveButton()->isVisible());
        QCOMPARE(first->headerText(), u"APPROVAL NEEDED"_s);
        QVERIFY(first->approveButton()->isLoading());
        QCOMPARE(first->paintedOpacity(), 1.0);
        QTRY_VERIFY(!chat->isStreaming());
        // Counted after the stream has ended, when a request caused by the extra tap would have
        // had time to arrive.
        QCOMPARE(posts().size(), 1);
    }

    void editsOutliveTheRow()
    {
        // The payload is a single object here, not a list, yet the answer below carries a list
        // with one goal: both forms are read alike.
        auto chat = openChat(
            {storedInterrupt(u"m1"_s, u"goal-proposal-v1"_s, QJsonObject{{u"spec"_s, goalSpecJson()}}, u"int-1"_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        // Declared outside the inner block and before the window, so it outlives both the first
        // card and its replacement.
        HitlCardStates states;
        QWidget window;
        window.show();
        {
            // Deleting the card at the end of the block also removes it from its parent window, so
            // the window doesn't delete it a second time.
            std::unique_ptr<HITLInterruptCard> card(cardFor(*chat, u"m1"_s, &states, &window));
            QTest::mouseClick(card->findChild<EditModeToggle *>(), Qt::LeftButton);
            QLineEdit *name = nullptr;
            QTRY_VERIFY((name = lineNamed(card.get(), u"Goal name"_s)));
            name->selectAll();
            QTest::keyClicks(name, u"Kept"_s);
        }
        // The row scrolled away and came back: a new widget over the same state.
        HITLInterruptCard *again = cardFor(*chat, u"m1"_s, &states, &window);
        // The editor is found without pressing the toggle again, so the edit mode has been kept
        // along with the typed text.
        auto *name = lineNamed(again, u"Goal name"_s);
        QVERIFY(name);
        QCOMPARE(name->text(), u"Kept"_s);
        QTest::mouseClick(again->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        QVERIFY(
            resumeEventOf(posts().first().body)
                .startsWith(R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Kept",)"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // ---- connection prerequisite ----

    void prerequisiteBody_data()
    {
        // An empty tile means that no connection body is expected, and why tells whether a reason
        // line is shown.
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("why");
        QTest::addColumn<QByteArray>("confirm");
        // A reason of spaces alone counts as none. The missing provider gives the general tile
        // text but is still sent, as an empty string.
        QTest::newRow("no provider") << QJsonValue(QJsonObject{{u"reason"_s, u"   "_s}}) << u"Connect this vendor"_s
                                     << false
                                     << QByteArray(R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1",)"
                                                   R"("editedPayload":{"provider":""}})");
        // The provider is trimmed and, for display only, split at the underscore: google_business
        // becomes "Google Business" on the tile and stays as it is in the event. The URL is
        // trimmed as well, and the reason is not sent back.
        QTest::newRow("split provider, trimmed url")
            << QJsonValue(QJsonObject{{u"provider"_s, u" google_business "_s},
                                      {u"reason"_s, u"To read reviews"_s},
                                      {u"oauthInitiateUrl"_s, u"  /settings/accounts "_s}})
            << u"Connect Google Business"_s << true
            << QByteArray(R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":)"
                          R"({"provider":"google_business","oauthInitiateUrl":"/settings/accounts"}})");
        QTest::newRow("payload not an object")
            << QJsonValue(u"x"_s) << QString() << false
            << QByteArray(R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1"})");
    }
    // Answers the same card twice, first with Save for later, which sends the confirm event, and
    // then with Skip, which sends the cancel event. The kind stays connect-capable even when its
    // payload can't be read.
    void prerequisiteBody()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QString, tile);
        QFETCH(bool, why);
        QFETCH(QByteArray, confirm);
        auto chat = openChat({storedInterrupt(u"m1"_s, u"connection-prerequisite-v1"_s, payload, u"int-1"_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, u"m1"_s, nullptr, &window);
        QVERIFY(card && card->isConnectCapable());
        auto *body = card->findChild<ConnectionPrerequisiteCard *>();
        if (tile.isEmpty()) {
            QVERIFY(!body);
            QCOMPARE(card->findChild<ElidedText *>(u"proposalFallback"_s)->text(),
                     u"A connection setup is needed — but the prerequisite payload was empty."_s);
        } else {
            QVERIFY(body);
            QCOMPARE(body->tileText()->text(), tile);
            // The pointer is turned into a bool, so the check covers both the presence and the
            // absence of the reason line.
            QCOMPARE(bool(body->findChild<ElidedText *>(u"connectionPrerequisiteReason"_s)), why);
        }
        QTest::mouseClick(card->saveForLaterButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        QCOMPARE(resumeEventOf(posts().first().body), confirm);
        // The second answer waits for the first stream to finish, since a card doesn't send
        // another while one is in flight.
        QTRY_VERIFY(!chat->isStreaming());
        QTest::mouseClick(card->skipButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 2);
        QCOMPARE(resumeEventOf(posts().last().body),
                 QByteArray(R"({"kind":"cancel-prerequisite-v1","proposalId":"int-1"})"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // With neither a URL nor a sign-in for this provider, the tap goes to the accounts page.
    // Nothing is posted at this point; the hint tells the person that the plan will be saved on
    // return.
    void connectNowWithoutTargetOpensAccounts()
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, u"connection-prerequisite-v1"_s,
                                              QJsonObject{{u"provider"_s, u"meta_ads"_s}}, u"int-1"_s)});
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, u"m1"_s, nullptr, &window);
        QVERIFY(card);
        QTest::mouseClick(card->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(m_targets.pushed, QStringList{u"/settings/accounts"_s});
        QCOMPARE(card->hintLine()->text(), u"I'll save this plan once you're back."_s);
        QVERIFY(card->hintLine()->isVisible());
        QCOMPARE(posts().size(), 0);
    }

    void connectSuccessConfirmsOnce()
    {
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}}));
        auto chat = openChat({storedInterrupt(u"m1"_s, u"connection-prerequisite-v1"_s,
                                              QJsonObject{{u"provider"_s, u"Instagram"_s}}, u"int-1"_s)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        // Starts as true, so the check below also fails if the sign-in callback is never run.
        bool tileReadyMidConnect = true;
        QPointer<HITLInterruptCard> card;
        // Plays the part of the sign-in window: it is called while the connect is in progress,
        // looks at the card, and returns the address that reports success. It captures by
        // reference because the card is created only afterwards.
        m_ui.callbackFor = [&](const QUrl &) {
            // While the sign-in window is open the body's tile is inert: one connect a card.
            auto *body = card ? card->findChild<ConnectionPrerequisiteCard *>() : nullptr;
            tileReadyMidConnect = body && body->connectTile()->isInteractive();
            return QUrl(u"solmek-auth://callback?status=success&provider=facebook"_s);
        };
        QWidget window;
        card = cardFor(*chat, u"m1"_s, nullptr, &window);
        QVERIFY(card);
        QTest::mouseClick(card->connectButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        QVERIFY(!tileReadyMidConnect);
        const QJsonObject initiate =
            QJsonDocument::fromJson(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).first().body)
                .object();
        // Instagram is connected through the facebook provider, so the initiate request uses the
        // mapped names, while the confirm event below keeps the provider as the payload spelled
        // it.
        QCOMPARE(initiate.value(u"provider"_s).toString(), u"facebook"_s);
        QCOMPARE(initiate.value(u"product"_s).toString(), u"meta_facebook"_s);
        QCOMPARE(
            resumeEventOf(posts().first().body),
            QByteArray(
                R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":{"provider":"Instagram"}})"));
        QTRY_VERIFY(!chat->isStreaming());
        // Checked again after the stream has ended, so a late second confirmation would be
        // noticed.
        QCOMPARE(posts().size(), 1);
        QCOMPARE(m_ui.toasts.size(), 0);
    }
};

// The value from qExec is zero when every test passed, which is what lets main combine it with the
// other suites. The test object lives just for this call.
int runHitlCardsTest(int argc, char *argv[])
{
    HitlCardsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hitl_cards.moc"
