// The stream and subject proposals in the approval card, driven through the controls a person
// uses against the fake backend: what each card shows, and the resume event that Approve and
// Decline send for untouched, edited, partly and wholly dropped proposals.
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include "conversation_routes.h"
#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/input_stream_proposal_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/subject_proposal_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The id the stored message carries and the chat is opened with. The fake backend's route takes
// any id, so a change here needs no change in the route.
const QString kConversation = u"cv-e"_s;
const QString kRespond = u"/conversation/respond"_s;
// The payload kind goes into the stored message's metadata as payloadKind and decides which card
// the host builds. The devbackend test also compares it with what the fixture's messages carry.
const QString kStreams = u"input-stream-proposal-v1"_s;
const QString kSubjects = u"subject-proposal-v1"_s;

// Keeps the top-level shape of the text, since an array and a single object are both valid
// payloads. Text that does not parse gives a null document, which is not an array, so it comes
// back as an empty object without an error.
QJsonValue json(const char *text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Builds a message as the conversation route returns it, with the proposal inside its metadata.
// The interruptId "int-1" is what the expected events repeat as proposalId, so the two have to
// change together.
QJsonObject storedInterrupt(const QString &id, const QString &kind, const QJsonValue &payload)
{
    const QJsonObject meta{{u"role"_s, u"assistant"_s},          {u"type"_s, u"interrupt"_s},
                           {u"interruptStatus"_s, u"PENDING"_s}, {u"payloadKind"_s, kind},
                           {u"interruptId"_s, u"int-1"_s},       {u"payload"_s, payload}};
    // One minute in the past, in UTC, so the message is not dated later than the moment the chat
    // loads it.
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

// The reply to an answered card: one synthesis token, then the closing [DONE] line, sent verbatim
// because it is not JSON. The tests wait for streaming to end after it, so the stream has to
// finish by itself.
FakeResponse answerStream()
{
    return FakeResponse::sse({FakeSseEvent::json(QJsonObject{
                                  {u"text"_s, u"Done."_s},
                                  {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}}),
                              FakeSseEvent::verbatim("data: [DONE]\n\n")});
}

// Cuts the event out as raw bytes, so that a comparison also covers key order and spacing. It
// relies on resumeEvent being the last member of the body: the one byte left off the end is the
// body's own closing brace. In {"a":1,"resumeEvent":{"k":2}} the key starts at 7 and is 14 long,
// so mid(21, 7) yields {"k":2}. Without the key the result is empty.
QByteArray resumeEventOf(const QByteArray &body)
{
    const QByteArray key = "\"resumeEvent\":";
    const qsizetype at = body.indexOf(key);
    return at < 0 ? QByteArray() : body.mid(at + key.size(), body.size() - at - key.size() - 1);
}

// Finds a field by its accessible name, the way a screen reader would announce it. isVisible()
// also requires every ancestor to be shown, so this returns null until the window is on screen,
// and also null for a field that belongs to the other mode.
QLineEdit *lineNamed(const QWidget *root, const QString &name)
{
    for (QLineEdit *line : root->findChildren<QLineEdit *>()) {
        if (line->accessibleName() == name && line->isVisible())
            return line;
    }
    return nullptr;
}

// Every accessible name a person can reach below `root`, of the widgets on screen.
QStringList visibleNames(const QWidget *root)
{
    // Names are kept in full and with duplicates, so a caller's contains() matches a whole name
    // and not a part of one: "Twitter feed" does not count as "Twitter". The root's own name is
    // not in the list, because findChildren() returns descendants.
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Relative to the root, so the answer depends on what the card hides itself and not on
        // whether the window is shown.
        if (!w->isVisibleTo(root))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // The interface is asked first because it can derive a name from a widget's text, as for a
        // label or a button, where accessibleName() would be empty.
        const QString name = iface ? iface->text(QAccessible::Name) : w->accessibleName();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// Gives null when no toggle is on screen, which makes an "edit" step fail instead of clicking
// something hidden.
EditModeToggle *toggleOf(const QWidget *card)
{
    for (EditModeToggle *toggle : card->findChildren<EditModeToggle *>()) {
        if (toggle->isVisible())
            return toggle;
    }
    return nullptr;
}

// Name and source are padded with spaces to show the trimming. The subject, tags and
// updatesStreamId have to come back unchanged although no step edits them.
const char *kPollStream =
    R"({"spec": {"name": " Bakery mentions ", "provider": "twitter", "source": " @mainstreetbakes ",
    "kind": "POLL", "cadenceMinutes": 60, "subjectId": "subj-1", "tags": ["local"], "updatesStreamId": "st-9"}})";

// The expected bytes of the single card's answer: compact, in this key order, with name and source
// trimmed. Rows with edits derive their expectation from this by replacing parts of it.
const QByteArray kPollStreamOut = R"({"name":"Bakery mentions","provider":"twitter","source":"@mainstreetbakes",)"
                                  R"("kind":"POLL","cadenceMinutes":60,"subjectId":"subj-1","tags":["local"],)"
                                  R"("updatesStreamId":"st-9"})";

// The lower-case category goes out as PERSON. The watchOn list sits beside the spec, not in it,
// and does not appear in the answer.
const char *kPerson = R"({"spec": {"name": " Dana Ruiz ", "aliases": ["@dana", "D. Ruiz"], "category": "person",
    "metadata": {"source": "chat"}, "canonicalId": "wd:Q42"}, "watchOn": [{"platform": "twitter"}]})";

const QByteArray kPersonOut = R"({"name":"Dana Ruiz","aliases":["@dana","D. Ruiz"],"category":"PERSON",)"
                              R"("metadata":{"source":"chat"},"canonicalId":"wd:Q42"})";

// Covers a padded source, a cadence of whole days, and a webhook in lower case with no provider
// and a blank source.
const char *kThreeStreams = R"([
    {"spec": {"name": "Mentions", "provider": "twitter", "source": " @mainstreetbakes ", "kind": "POLL",
              "cadenceMinutes": 60}},
    {"spec": {"name": "Prices", "provider": "news", "source": "sourdough", "kind": "POLL", "cadenceMinutes": 2880}},
    {"spec": {"name": "Orders", "source": "  ", "kind": "webhook", "tags": ["shop"]}}])";

// A batch sends its texts untrimmed, unlike the single card: " @mainstreetbakes " and the blank
// source keep their spaces. What does change is the kind, put in capitals, a missing provider,
// sent as webhook_generic, and missing tags, sent as an empty list. The enclosing brackets are
// left out, because the rows add them.
const QByteArray kThreeStreamsOut =
    R"({"name":"Mentions","provider":"twitter","source":" @mainstreetbakes ","kind":"POLL","cadenceMinutes":60,)"
    R"("tags":[]},{"name":"Prices","provider":"news","source":"sourdough","kind":"POLL","cadenceMinutes":2880,)"
    R"("tags":[]},{"name":"Orders","provider":"webhook_generic","source":"  ","kind":"WEBHOOK","tags":["shop"]})";

// The watchOn values differ in shape on purpose: a padded platform, an empty one, a bare string
// among objects, a platform called "nowhere", and a string where the list should be. The blank
// canonicalId tests that a reference of spaces is sent back but not offered for display.
const char *kThreeSubjects = R"([
    {"spec": {"name": "Dana Ruiz", "aliases": ["@dana", "D. Ruiz"], "category": "PERSON", "canonicalId": "wd:Q42"},
     "watchOn": [{"platform": " Twitter "}, {"platform": ""}, "instagram"]},
    {"spec": {"name": "Crumb & Co", "category": "organization", "canonicalId": "  "},
     "watchOn": [{"platform": "nowhere"}]},
    {"spec": {"name": "Sourdough", "category": "TOPIC"}, "watchOn": "news"}])";

// Missing aliases and metadata go out as empty containers, while a missing canonicalId is left out
// altogether, as in the third item. The blank one of the second item is sent as it came.
const QByteArray kThreeSubjectsOut =
    R"({"name":"Dana Ruiz","aliases":["@dana","D. Ruiz"],"category":"PERSON","metadata":{},"canonicalId":"wd:Q42"},)"
    R"({"name":"Crumb & Co","aliases":[],"category":"ORGANIZATION","metadata":{},"canonicalId":"  "},)"
    R"({"name":"Sourdough","aliases":[],"category":"TOPIC","metadata":{}})";

} // namespace

// Each data-driven test pairs a _data slot, which lists payloads, steps and expectations, with a
// slot that hands a row to one of two shared helpers: answerAndCompare for what is sent,
// showsAndHides for what is on screen. The backend and UI host live as long as the object, so
// sign-in happens once and only routes and records are reset between rows. Being a Q_OBJECT in a
// .cpp file, the class needs the .moc include at the end.
class StreamSubjectProposalsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;

    // The route has to exist before the service asks for the conversation, so it is registered
    // first. waitFor() spins the event loop until loading is done, and the returned chat already
    // holds the messages. The caller must keep the chat alive while cards use it, since the
    // builder gets a plain pointer.
    std::unique_ptr<ChatService> openChat(const QJsonArray &messages)
    {
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, QJsonObject{{u"id"_s, kConversation}, {u"messages"_s, messages}}}}));
        auto chat = std::make_unique<ChatService>();
        QCoro::waitFor(chat->initializeConversation(kConversation));
        return chat;
    }

    // Builds the bubble for message "m1" through the same builder the chat uses, so the choice of
    // card by payload kind is tested too. Returns null if the message is not there or its bubble
    // is not an interrupt card. With null states the card is built without a store that could
    // outlive it.
    HITLInterruptCard *cardFor(ChatService &chat, HitlCardStates *states, QWidget *window)
    {
        for (const Message &m : chat.messages()) {
            if (m.id != u"m1"_s)
                continue;
            ChatBubbleHostConfig config;
            config.cardStates = states;
            const ChatMessageBubbleBuilder builder(config, &chat);
            auto *card = qobject_cast<HITLInterruptCard *>(builder.buildMessageBubble(m, 1, 2, std::nullopt, window));
            if (card) {
                // The fixed width gives the layout a definite size, and both card and window must
                // be shown, because the finders skip whatever is not visible and the mouse clicks
                // need real geometry.
                card->setFixedWidth(560);
                card->show();
                window->show();
            }
            return card;
        }
        return nullptr;
    }

    // Requests to the respond route since the last init(), so a count of 1 means exactly one
    // answer was sent.
    QList<FakeRequest> posts() const { return m_backend.requestsTo(u"POST"_s, kRespond); }

    // Runs the steps on the card as a person would: "edit" flips the mode, "type:<field>=<text>"
    // replaces a field's text, "chip:<label>" picks a chip ("a11y:<label>" through its first
    // accessible action), "drop:<row>" taps a batch row's keep
    // control and "open:<row>" its chevron.
    static bool perform(HITLInterruptCard *card, const QStringList &steps)
    {
        // Steps run in order and the first one that can't be done ends the run with false.
        // Controls are looked up anew for each step, since a step before may have replaced them.
        for (const QString &step : steps) {
            if (step == u"edit") {
                EditModeToggle *toggle = toggleOf(card);
                if (!toggle)
                    return false;
                // The toggle's text tells the modes apart ("Edit" and "Done editing"), so the step
                // is done once a visible toggle reads differently from before. It is looked up
                // again on each poll, because the toggle that was clicked may be gone by then.
                const QString before = toggle->text();
                QTest::mouseClick(toggle, Qt::LeftButton);
                if (!QTest::qWaitFor([&] { return toggleOf(card) && toggleOf(card)->text() != before; }))
                    return false;
            } else if (step.startsWith(u"type:")) {
                // All step prefixes that take an argument are five characters long, hence mid(5).
                // "type:How often=3" gives the field "How often" and the text "3"; the text runs
                // from the first equals sign to the end, so it may hold further ones.
                const QString field = step.mid(5).section(u'=', 0, 0);
                QLineEdit *line = lineNamed(card, field);
                if (!line)
                    return false;
                line->setFocus();
                line->selectAll();
                // Clearing needs its own key press: for "type:How often=" there is no text to
                // type, and without the Backspace the old value would stay. Keys are used in place
                // of setText() because a line edit emits textEdited only for user input.
                QTest::keyClick(line, Qt::Key_Backspace);
                QTest::keyClicks(line, step.section(u'=', 1));
            } else if (step.startsWith(u"chip:") || step.startsWith(u"a11y:")) {
                // Used twice, to find the chip to pick and, after the pick, the one that has taken
                // its place.
                const auto chipNamed = [card](const QString &label) -> ProposalChoiceChip * {
                    for (ProposalChoiceChip *c : card->findChildren<ProposalChoiceChip *>()) {
                        if (c->isVisible() && c->text() == label)
                            return c;
                    }
                    return nullptr;
                };
                ProposalChoiceChip *chip = chipNamed(step.mid(5));
                if (!chip)
                    return false;
                // The card builds itself again after a pick, with new chips.
                if (step.startsWith(u"chip:")) {
                    QTest::mouseClick(chip, Qt::LeftButton);
                } else {
                    // Takes the route of assistive technology: no mouse event reaches the chip,
                    // only the first action its accessible interface offers.
                    QAccessibleActionInterface *action = QAccessible::queryAccessibleInterface(chip)->actionInterface();
                    if (!action || action->actionNames().isEmpty())
                        return false;
                    action->doAction(action->actionNames().first());
                }
                // The old pointer is compared but not dereferenced, as the chip behind it may have
                // been deleted. Asking for a different chip that is also checked proves both the
                // rebuild and the pick; the old chip alone could be checked before the card is
                // ready for the next step.
                if (!QTest::qWaitFor([&] {
                        ProposalChoiceChip *now = chipNamed(step.mid(5));
                        return now && now != chip && now->isChecked();
                    }))
                    return false;
            } else if (step.startsWith(u"drop:") || step.startsWith(u"open:")) {
                auto *table = card->findChild<BatchProposalTable *>();
                // Row numbers count from zero, so "drop:1" taps the second row. A single card has
                // no table, and a row with nothing to open has no chevron; either way control
                // stays null and the step fails.
                BatchTableRow *row = table ? table->rowAt(step.mid(5).toInt()) : nullptr;
                QAbstractButton *control = nullptr;
                if (row)
                    control = step.startsWith(u"drop:") ? static_cast<QAbstractButton *>(row->keepControl())
                                                        : static_cast<QAbstractButton *>(row->chevron());
                if (!control)
                    return false;
                // There is no wait here. Callers that depend on a row having opened poll for what
                // it shows.
                QTest::mouseClick(control, Qt::LeftButton);
            } else {
                // An unknown step fails, so a typing error in a data row can't pass as a step that
                // did nothing.
                return false;
            }
        }
        return true;
    }

    // The whole path of an answer: load the stored interrupt, build its card, run the steps, press
    // a button, and compare the event in the request. A failed QVERIFY returns from this helper
    // and not from the test slot, which is why the callers have nothing after the call.
    void answerAndCompare(const QString &kind, const QJsonValue &payload, const QStringList &steps, bool approve,
                          const QByteArray &event)
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, kind, payload)});
        // Registered before the click, since pressing either button makes the chat post at once
        // and read a stream back.
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, nullptr, &window);
        QVERIFY(card);
        QVERIFY2(perform(card, steps), qPrintable(steps.join(u", "_s)));
        QTest::mouseClick(approve ? card->approveButton() : card->declineButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        const QByteArray body = posts().first().body;
        QCOMPARE(resumeEventOf(body), event);
        // The command follows the button and not the event. A batch dropped whole and then
        // approved is expected to carry HITL_ACTION::APPROVE next to a cancel-proposal-v1 event.
        QVERIFY(
            body.contains(approve ? "\"command\":\"HITL_ACTION::APPROVE\"" : "\"command\":\"HITL_ACTION::REJECT\""));
        // Lets the reply finish before the chat is destroyed and the next init() takes the routes
        // away.
        QTRY_VERIFY(!chat->isStreaming());
    }

    // No respond route is set up, because nothing is answered here.
    void showsAndHides(const QString &kind, const QJsonValue &payload, const QStringList &steps,
                       const QStringList &shown, const QStringList &absent)
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, kind, payload)});
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, nullptr, &window);
        QVERIFY(card);
        QVERIFY2(perform(card, steps), qPrintable(steps.join(u", "_s)));
        QStringList names;
        // Expected names are polled, as a rebuild or an opening row may take a few turns of the
        // event loop. The assignment inside the condition makes the failure message list the names
        // from a poll and not stale ones.
        for (const QString &text : shown)
            QTRY_VERIFY2((names = visibleNames(card)).contains(text),
                         qPrintable(text + u" not in: "_s + names.join(u'|')));
        // Read again after the wait, when the card has settled. It also fills the list when
        // nothing was expected to show; an empty one would let each absence check pass without
        // looking.
        names = visibleNames(card);
        for (const QString &text : absent)
            QVERIFY2(!names.contains(text), qPrintable(text + u" shown"_s));
    }

private Q_SLOTS:
    // Runs once, before the first row of any test. The payload kinds must be registered before a
    // card is built for them.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        registerDefaultPayloadKinds();
    }
    void init()
    {
        // Qt Test calls init() before every data row, not just every test. Without the clearing,
        // requests from the row before would spoil the check for exactly one post.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
    }

    // ---- input streams ----

    void streamAnswers_data()
    {
        // Four columns: the payload as the message carries it, the steps for perform(), which
        // button to press, and the exact bytes of the resume event. The names must match those in
        // the QFETCH lines, which look them up as text.
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QByteArray>("event");
        const QJsonValue poll = json(kPollStream);
        // Stops just inside the editedPayload list, so each row adds its items and then either
        // "]}" or the closing bracket with droppedIndices.
        const QByteArray head = R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)";
        QTest::newRow("approve untouched: texts trimmed, the rest as proposed")
            << poll << QStringList() << true << head + kPollStreamOut + "]}";
        // A typed cadence of 3 goes out as 3, although the field's hint speaks of 5 to 1440, and a
        // cleared source goes out as an empty string. replace() changes a QByteArray in place, so
        // it works on a copy of the constant.
        QTest::newRow("approve edited: name, source and a typed cadence, unchecked")
            << poll
            << QStringList{u"edit"_s, u"type:Stream name=Mentions"_s, u"type:What I will watch="_s,
                           u"type:How often=3"_s}
            << true
            << head +
                   QByteArray(kPollStreamOut)
                       .replace("Bakery mentions", "Mentions")
                       .replace("\"@mainstreetbakes\"", "\"\"")
                       .replace("\"cadenceMinutes\":60", "\"cadenceMinutes\":3") +
                   "]}";
        // Clearing a text field sends an empty string, but an empty cadence is no number, so the
        // proposed 60 stays in the answer.
        QTest::newRow("a cleared cadence keeps the proposed one")
            << poll << QStringList{u"edit"_s, u"type:How often="_s} << true << head + kPollStreamOut + "]}";
        // The second "edit" leaves edit mode again, so the fallback to 60 is also shown to hold
        // once the card has been through both modes.
        QTest::newRow("letters for a cadence keep the proposed one")
            << poll << QStringList{u"edit"_s, u"type:How often=abc"_s, u"edit"_s} << true
            << head + kPollStreamOut + "]}";
        // The proposal has neither provider nor source. They go out as webhook_generic and an
        // empty string, while the missing subject is left out.
        QTest::newRow("a clock stream has no cadence field and keeps its cadence")
            << json(R"({"spec": {"name": "Daily", "kind": "clock", "cadenceMinutes": 1440}})")
            << QStringList{u"edit"_s, u"type:Stream name=Daily digest"_s} << true
            << head + R"({"name":"Daily digest","provider":"webhook_generic","source":"","kind":"CLOCK",)"
                      R"("cadenceMinutes":1440,"tags":[]}]})";
        QTest::newRow("decline sends no edits") << poll << QStringList{u"edit"_s, u"type:Stream name=Other"_s} << false
                                                << QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})");
        // Neither item has an object as its spec, so there is nothing to send back and the event
        // ends after proposalId, with no editedPayload member.
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"([{"name": "no spec"}, {"spec": "text"}])") << QStringList() << true
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
        QTest::newRow("batch approved untouched: every stream as proposed, no indices")
            << json(kThreeStreams) << QStringList() << true << head + kThreeStreamsOut + "]}";
        // A dropped stream stays in editedPayload and is marked by its index alone, so the indices
        // refer to positions in the full list.
        QTest::newRow("batch with the second dropped") << json(kThreeStreams) << QStringList{u"drop:1"_s} << true
                                                       << head + kThreeStreamsOut + R"(],"droppedIndices":[1]})";
        // The approve button is pressed, yet with every row dropped the event is the same as for a
        // decline.
        QTest::newRow("batch dropped whole: a cancel")
            << json(kThreeStreams) << QStringList{u"drop:0"_s, u"drop:1"_s, u"drop:2"_s} << true
            << QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})");
        QTest::newRow("batch declined") << json(kThreeStreams) << QStringList() << false
                                        << QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})");
        // Whether one card or a table appears depends on how many items can be read, not on how
        // many arrived. The trimmed name and source in the expected bytes prove it: a table would
        // have sent them with their spaces.
        QTest::newRow("two items, one unreadable: the single card")
            << json((u"[{\"spec\": 1}, "_s + QString::fromUtf8(kPollStream) + u"]"_s).toUtf8().constData())
            << QStringList() << true << head + kPollStreamOut + "]}";
    }
    void streamAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(bool, approve);
        QFETCH(QByteArray, event);
        answerAndCompare(kStreams, payload, steps, approve, event);
    }

    void streamCardShows_data()
    {
        // Every entry of shown must appear and none of absent may, each compared as a whole
        // accessible name.
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // In view mode the name is the card's title, so its "Stream name" label must be missing.
        // "What it tracks" is missing as well, because this stream already has a subject.
        QTest::newRow("poll in view mode: the title once, provider chip, trimmed source, cadence")
            << json(kPollStream) << QStringList() << QStringList{u"Here's the stream I drafted"_s,
                                                                 u"Bakery mentions"_s,
                                                                 u"Twitter"_s,
                                                                 u"@mainstreetbakes"_s,
                                                                 u"Check every hour"_s,
                                                                 u"What I will watch"_s,
                                                                 u"How I will get it"_s,
                                                                 u"Edit"_s}
            << QStringList{u"Stream name"_s, u"What it tracks"_s, u"How often"_s, u"How I will handle bursts"_s};
        QTest::newRow("edit mode: name first, the provider's noun, the cadence field")
            << json(kPollStream) << QStringList{u"edit"_s}
            << QStringList{u"Stream name"_s, u"A short, memorable label."_s,        u"Twitter feed"_s,
                           u"How often"_s,   u"Minutes between checks (5–1440)."_s, u"How often"_s,
                           u"Done editing"_s}
            << QStringList{u"Edit"_s};
        // 90 minutes is not a whole number of hours and reads "90 min", whereas 60 reads "every
        // hour" and 2880, twice 1440, reads "every 2 days" in the batch row below.
        QTest::newRow("a typed cadence shows once the card is built again")
            << json(kPollStream) << QStringList{u"edit"_s, u"type:How often=90"_s, u"edit"_s}
            << QStringList{u"Check every 90 min"_s} << QStringList{u"Check every hour"_s};
        // A blank source shows as a dash, and with no window in the spec the sentence names the
        // default of 10 minutes. The next two rows cover a window of 15 and the realtime mode.
        QTest::newRow("webhook in lower case, no window, no subject")
            << json(R"({"spec": {"name": "Orders", "kind": "webhook", "source": "  "}})") << QStringList()
            << QStringList{u"Push when ready"_s, u"Batched every 10 min (Ivra default)."_s,
                           u"Webhook"_s,         u"—"_s,
                           u"What it tracks"_s,  u"Not yet tied to a subject"_s}
            << QStringList{};
        QTest::newRow("webhook with a window of 15")
            << json(R"({"spec": {"name": "Orders", "kind": "WEBHOOK", "aggregationWindowMinutes": 15}})")
            << QStringList() << QStringList{u"Batched every 15 min."_s} << QStringList{};
        QTest::newRow("realtime webhook")
            << json(R"({"spec": {"name": "Orders", "kind": "WEBHOOK", "webhookMode": "realtime"}})") << QStringList()
            << QStringList{u"Real-time — every event evaluated the moment it lands."_s} << QStringList{};
        // Providers are matched with their case: "Twitter" is not "twitter" and falls back to the
        // webhook chip. With no kind and no minutes the cadence line stays general, and an empty
        // subjectId counts as no subject.
        QTest::newRow("capitalised provider reads as a webhook")
            << json(R"({"spec": {"name": "X", "provider": "Twitter", "subjectId": ""}})") << QStringList()
            << QStringList{u"Webhook"_s, u"Check on a cadence"_s, u"Not yet tied to a subject"_s}
            << QStringList{u"Twitter"_s};
        // The disposition is read in any case. An existingStreamName that is not a string must
        // lead to the sentence without a name, not to an empty pair of quotes or "42".
        QTest::newRow("an update with a name that is not text")
            << json(R"({"spec": {"name": "X"}, "disposition": "UPDATE", "existingStreamName": 42})") << QStringList()
            << QStringList{u"Here's the update I drafted"_s,
                           u"I found this stream already — I'll update it in place."_s}
            << QStringList{};
        QTest::newRow("an update with the stream's name")
            << json(R"({"spec": {"name": "X"}, "disposition": "update", "existingStreamName": " Old feed "})")
            << QStringList() << QStringList{u"I found \"Old feed\" already — I'll update it in place."_s}
            << QStringList{};
        // A line reads provider, source, then cadence. The webhook's blank source drops out
        // together with its separator, and the padded source is trimmed for display although the
        // answer keeps its spaces.
        QTest::newRow("batch: the table's title and a line per stream")
            << json(kThreeStreams) << QStringList()
            << QStringList{u"Where I'll check"_s, u"Mentions"_s, u"Twitter · @mainstreetbakes — Check every hour"_s,
                           u"News · sourdough — Check every 2 days"_s, u"Webhook — Push when ready"_s}
            << QStringList{u"Edit"_s, u"Show details"_s};
        // Approve stays on the card, which is how the bare confirm tested above can be sent.
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([{"spec": null}])") << QStringList()
            << QStringList{u"I drafted a stream but the payload looks empty — sorry, please try again."_s, u"Approve"_s}
            << QStringList{u"Edit"_s};
    }
    void streamCardShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kStreams, payload, steps, shown, absent);
    }

    // ---- subjects ----

    void subjectAnswers_data()
    {
        // Same columns as for the streams, so that both kinds run through answerAndCompare.
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QByteArray>("event");
        const QJsonValue person = json(kPerson);
        const QByteArray head = R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)";
        QTest::newRow("approve untouched: the name trimmed, metadata and reference as proposed")
            << person << QStringList() << true << head + kPersonOut + "]}";
        // Aliases are split at commas, each piece trimmed and empty ones left out: "a, ,b" becomes
        // ["a","b"]. The chip comes first, so the typing after it also goes into fields of a card
        // that has been built again.
        QTest::newRow("approve edited: a picked category, typed aliases with an empty piece, a cleared name")
            << person << QStringList{u"edit"_s, u"chip:Topic"_s, u"type:Also known as=a, ,b"_s, u"type:Who or what="_s}
            << true
            << head +
                   QByteArray(kPersonOut)
                       .replace("\"Dana Ruiz\"", "\"\"")
                       .replace("[\"@dana\",\"D. Ruiz\"]", "[\"a\",\"b\"]")
                       .replace("PERSON", "TOPIC") +
                   "]}";
        QTest::newRow("a category picked through assistive technology")
            << person << QStringList{u"edit"_s, u"a11y:Event"_s} << true
            << head + QByteArray(kPersonOut).replace("PERSON", "EVENT") + "]}";
        QTest::newRow("cleared aliases go out as an empty list")
            << person << QStringList{u"edit"_s, u"type:Also known as="_s} << true
            << head + QByteArray(kPersonOut).replace("[\"@dana\",\"D. Ruiz\"]", "[]") + "]}";
        // A category outside the known set is not passed through: BRAND goes out as OTHER. Aliases
        // and metadata are filled in as empty.
        QTest::newRow("an unknown category goes back as OTHER, a match keeps its id")
            << json(R"({"spec": {"name": "Bakes", "category": "BRAND", "matchesExistingSubjectId": "sub-3"},
                       "disposition": "match-existing"})")
            << QStringList() << true
            << head + R"({"name":"Bakes","aliases":[],"category":"OTHER","metadata":{},)"
                      R"("matchesExistingSubjectId":"sub-3"}]})";
        QTest::newRow("decline sends no edits") << person << QStringList{u"edit"_s, u"chip:Topic"_s} << false
                                                << QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})");
        // The taps go 2 then 0, yet the indices come out ascending as [0,2], so the order of
        // tapping leaves no trace in the event.
        QTest::newRow("batch with the first and third dropped, tapped out of order")
            << json(kThreeSubjects) << QStringList{u"drop:2"_s, u"drop:0"_s} << true
            << head + kThreeSubjectsOut + R"(],"droppedIndices":[0,2]})";
        // The second tap takes the drop back. With nothing dropped the droppedIndices member is
        // absent, not an empty list.
        QTest::newRow("batch: a row dropped and kept again")
            << json(kThreeSubjects) << QStringList{u"drop:1"_s, u"drop:1"_s} << true << head + kThreeSubjectsOut + "]}";
        QTest::newRow("batch dropped whole: a cancel")
            << json(kThreeSubjects) << QStringList{u"drop:1"_s, u"drop:0"_s, u"drop:2"_s} << true
            << QByteArray(R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})");
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"({"name": "no spec"})") << QStringList() << true
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
    }
    void subjectAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(bool, approve);
        QFETCH(QByteArray, event);
        answerAndCompare(kSubjects, payload, steps, approve, event);
    }

    void subjectCardShows_data()
    {
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // "Topic" must be missing because the other categories are offered in edit mode; view mode
        // shows the chosen one alone.
        QTest::newRow("view mode: title, category, alias chips, the reference")
            << json(kPerson) << QStringList()
            << QStringList{u"Here's the entity I'm setting up to watch"_s,
                           u"Dana Ruiz"_s,
                           u"Person"_s,
                           u"@dana"_s,
                           u"D. Ruiz"_s,
                           u"Reference"_s,
                           u"matched: wd:Q42"_s}
            << QStringList{u"Who or what"_s, u"Topic"_s};
        QTest::newRow("edit mode: the picker, the aliases joined")
            << json(kPerson) << QStringList{u"edit"_s}
            << QStringList{u"Who or what"_s, u"The entity I will watch."_s, u"Comma-separated."_s,
                           u"Topic"_s,       u"Place / region"_s,           u"You / your org"_s}
            << QStringList{};
        // View mode treats the two edits differently. "D. Ruiz" is still shown after being typed
        // away, as the chips there are the proposed aliases, while the category chip follows the
        // pick from Person to Publication.
        QTest::newRow("typed aliases do not show in view mode; a picked category does")
            << json(kPerson) << QStringList{u"edit"_s, u"type:Also known as=@dana"_s, u"chip:Publication"_s, u"edit"_s}
            << QStringList{u"@dana"_s, u"D. Ruiz"_s, u"Publication"_s} << QStringList{u"Person"_s};
        // A canonicalId of spaces counts as none, so the Reference label is gone too. The dash
        // stands for the missing aliases.
        QTest::newRow("lower-case media outlet, blank reference, no aliases")
            << json(R"({"spec": {"name": "Gazette", "category": "media_outlet", "canonicalId": "  "}})")
            << QStringList() << QStringList{u"Publication"_s, u"—"_s} << QStringList{u"Reference"_s};
        // "Match-Existing" here and "matchExisting" in the next row both count as a match, whereas
        // "match_existing" further down does not. A missing category shows as Other.
        QTest::newRow("match with any capitals, no name: the plain badge")
            << json(R"({"spec": {"name": "Bakes"}, "disposition": "Match-Existing"})") << QStringList()
            << QStringList{u"I already track this — confirm to keep using it"_s,
                           u"I already know this — using the existing entry. Confirm to proceed."_s, u"Other"_s}
            << QStringList{};
        QTest::newRow("match with the subject's name")
            << json(R"({"spec": {"name": "Bakes"}, "disposition": "matchExisting",
                       "matchesExistingSubjectName": " Main St "})")
            << QStringList()
            << QStringList{u"I already know \"Main St\" — using the existing entry. Confirm to proceed."_s}
            << QStringList{};
        QTest::newRow("underscore is not a match")
            << json(R"({"spec": {"name": "Bakes"}, "disposition": "match_existing"})") << QStringList()
            << QStringList{u"Here's the entity I'm setting up to watch"_s} << QStringList{};
        // The reference is in the row's details, so the "open:0" step is needed before it can be
        // found. Aliases are joined into one line here, not shown as a chip each.
        QTest::newRow("batch: title, category chips, aliases, the reference behind the chevron")
            << json(kThreeSubjects) << QStringList{u"open:0"_s}
            << QStringList{u"Who and what I'll watch for you"_s,
                           u"Person"_s,
                           u"Organisation"_s,
                           u"Topic"_s,
                           u"@dana · D. Ruiz"_s,
                           u"matched: wd:Q42"_s}
            << QStringList{u"Edit"_s};
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([1, {"spec": []}])") << QStringList()
            << QStringList{u"I wanted to add this but couldn't read the details — please try again."_s}
            << QStringList{};
    }
    void subjectCardShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kSubjects, payload, steps, shown, absent);
    }

    // Edits live in the card state the conversation keeps: a row built again shows and sends them.
    void editsOutliveTheRow()
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, kStreams, json(kPollStream))});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        // Declared before the window, so it is destroyed after it, along with the cards the window
        // owns, which hold a pointer to these states.
        HitlCardStates states;
        QWidget window;
        window.show();
        {
            // The window is the card's parent, but the unique_ptr deletes the card first at the
            // end of the block, and Qt then takes it off the parent's list. The second card can
            // therefore get the edit from the states alone.
            std::unique_ptr<HITLInterruptCard> card(cardFor(*chat, &states, &window));
            QVERIFY(perform(card.get(), {u"edit"_s, u"type:How often=45"_s}));
        }
        HITLInterruptCard *again = cardFor(*chat, &states, &window);
        // No "edit" step comes before this lookup. The field is on screen because the states kept
        // the edit mode as well as the typed value.
        QLineEdit *cadence = lineNamed(again, u"How often"_s);
        QVERIFY(cadence);
        QCOMPARE(cadence->text(), u"45"_s);
        QTest::mouseClick(again->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        QVERIFY(resumeEventOf(posts().first().body).contains("\"cadenceMinutes\":45"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // Keep flags live in the card state too: a dropped row reads "Drop" when built again, and
    // the answer still names it. A subject row's marks are the trimmed, lower-cased platforms.
    void keepFlagsOutliveTheRow()
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, kSubjects, json(kThreeSubjects))});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        // The same arrangement as in the test above: the states outlive both cards, and the first
        // card is gone before the second is built.
        HitlCardStates states;
        QWidget window;
        window.show();
        {
            std::unique_ptr<HITLInterruptCard> card(cardFor(*chat, &states, &window));
            QVERIFY(perform(card.get(), {u"drop:1"_s}));
        }
        HITLInterruptCard *again = cardFor(*chat, &states, &window);
        auto *table = again->findChild<BatchProposalTable *>();
        QVERIFY(table);
        QCOMPARE(table->rowAt(1)->keepControl()->label(), u"Drop"_s);
        // Compared without waiting, so a row that is built as dropped has to start out at the
        // dropped opacity and not fade to it.
        QCOMPARE(table->rowAt(1)->paintedOpacity(), BatchTableRow::kDroppedOpacity);
        QCOMPARE(table->rowAt(0)->keepControl()->label(), u"Keep"_s);
        // Of " Twitter ", an empty platform and the bare string "instagram", the first alone earns
        // a mark. In the next row "nowhere" is a platform without a mark, hence 0.
        QCOMPARE(table->rowAt(0)->platformMarkCount(), 1);
        QCOMPARE(table->rowAt(1)->platformMarkCount(), 0);
        // A chevron exists where there is something to open: the first row has a reference, and
        // the second has one made of spaces. Rows start closed.
        QVERIFY(table->rowAt(0)->chevron());
        QVERIFY(!table->rowAt(0)->isExpanded());
        QVERIFY(!table->rowAt(1)->chevron());
        QTest::mouseClick(again->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        QVERIFY(resumeEventOf(posts().first().body).endsWith(R"(],"droppedIndices":[1]})"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // On the accessibility tree the keep controls are check boxes named after their row, checked
    // while kept; the chevron is a check box named "Show details", checked while its row is open.
    void batchControlsOnTheAccessibilityTree()
    {
        auto chat = openChat({storedInterrupt(u"m1"_s, kSubjects, json(kThreeSubjects))});
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, nullptr, &window);
        QVERIFY(card);
        QVERIFY(perform(card, {u"drop:2"_s}));
        // Walks the accessibility tree from the card and gathers the checked state of each check
        // box under its name. The values are lists so that a second box of the same name would
        // show up as an extra entry and fail the comparison. An invisible node ends its whole
        // branch.
        const auto checkBoxes = [card] {
            QHash<QString, QList<bool>> boxes;
            // A std::function, because the lambda calls itself and so needs a name it can capture.
            const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
                if (!iface || !iface->isValid() || iface->state().invisible)
                    return;
                if (iface->role() == QAccessible::CheckBox && iface->state().checkable)
                    boxes[iface->text(QAccessible::Name)].append(bool(iface->state().checked));
                for (int i = 0; i < iface->childCount(); ++i)
                    walk(iface->child(i));
            };
            walk(QAccessible::queryAccessibleInterface(card));
            return boxes;
        };
        QHash<QString, QList<bool>> boxes = checkBoxes();
        QCOMPARE(boxes.value(u"Keep Dana Ruiz"_s), QList<bool>{true});
        QCOMPARE(boxes.value(u"Keep Crumb & Co"_s), QList<bool>{true});
        QCOMPARE(boxes.value(u"Keep Sourdough"_s), QList<bool>{false});
        // Only the row with a reference opens.
        QCOMPARE(boxes.value(u"Show details"_s), QList<bool>{false});
        QVERIFY(perform(card, {u"open:0"_s}));
        // Polled, and with the tree read again each time, since opening the row may take more than
        // one turn of the event loop.
        QTRY_COMPARE(checkBoxes().value(u"Show details"_s), QList<bool>{true});
        QTRY_VERIFY(visibleNames(card).contains(u"matched: wd:Q42"_s));
    }

    // The devbackend's turns that name streams or topics stop with that kind's card: one, a batch
    // of three, or a batch whose items lack their spec, which falls back to the kind's sentence.
    void devbackendTurnsProposeStreamsAndTopics_data()
    {
        // rows says which form the card takes: 0 for the fallback sentence, 1 for the single card,
        // more for a table of that many rows. It also decides whether the answer must carry
        // editedPayload.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("eventStart");
        // Not a raw string: moc loses its way in one that ends in a quote.
        const QByteArray confirm = "{\"kind\":\"confirm-proposal-v1\",\"proposalId\":\"";
        QTest::newRow("one stream") << u"Watch my YouTube stream"_s << kStreams << 1 << confirm;
        QTest::newRow("three streams") << u"Which streams would you watch?"_s << kStreams << 3 << confirm;
        QTest::newRow("broken streams") << u"Send broken streams"_s << kStreams << 0 << confirm;
        QTest::newRow("one topic") << u"Follow the market as a topic"_s << kSubjects << 1 << confirm;
        QTest::newRow("three topics") << u"Which topics matter?"_s << kSubjects << 3 << confirm;
        QTest::newRow("broken topics") << u"Send broken topics"_s << kSubjects << 0 << confirm;
    }
    void devbackendTurnsProposeStreamsAndTopics()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QFETCH(int, rows);
        QFETCH(QByteArray, eventStart);
        QString error;
        // The optional result is empty if the file can't be read, and error then holds the text
        // for the failure message. The routes have to be installed in the test itself, as init()
        // has just cleared them.
        const auto fixture =
            ConversationFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);
        ChatService chat;
        QVERIFY(QCoro::waitFor(chat.sendMessage(command)));
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        // Runs after the stream has ended, so the interrupt is looked for in the conversation as
        // the backend stored it.
        QCoro::waitFor(chat.loadMessages());
        const Message *pending = nullptr;
        // There is no break, so with several pending interrupts the last one is taken, the one
        // from the newest turn if the list is in order of time.
        for (const Message &m : chat.messages()) {
            if (m.isPendingInterrupt())
                pending = &m;
        }
        QVERIFY(pending && pending->metadata);
        QCOMPARE(pending->metadata->value(u"payloadKind"_s).toString(), kind);
        QWidget window;
        ChatBubbleHostConfig config;
        const ChatMessageBubbleBuilder builder(config, &chat);
        auto *card =
            qobject_cast<HITLInterruptCard *>(builder.buildMessageBubble(*pending, 1, 2, std::nullopt, &window));
        QVERIFY(card && !card->isUnhandled());
        window.show();
        auto *table = card->findChild<BatchProposalTable *>();
        if (rows == 0)
            QVERIFY(card->findChild<ElidedText *>(u"proposalFallback"_s));
        else if (rows == 1)
            QVERIFY(!table && card->findChild<InteractiveProposalCard *>());
        else
            QVERIFY(table && table->rows().size() == rows);
        // Copied before the click, so the checks below don't read through pending while the chat
        // is busy with the answer.
        const QString interruptId = *pending->interruptId;
        QTest::mouseClick(card->approveButton(), Qt::LeftButton);
        // Picks the request marked as an interrupt response, so another post to the same route,
        // such as the typed command, is not mistaken for the answer. Returns an empty array until
        // there is one, which lets the caller poll.
        const auto sent = [&] {
            for (const FakeRequest &r : posts()) {
                if (r.body.contains("\"isInterruptResponse\":true"))
                    return resumeEventOf(r.body);
            }
            return QByteArray();
        };
        QTRY_VERIFY(!sent().isEmpty());
        // eventStart ends with the opening quote of proposalId. Adding the id and a closing quote
        // checks the id in full, where a plain prefix would also accept a longer one.
        QVERIFY2(sent().startsWith(eventStart + interruptId.toUtf8() + '"'), sent().constData());
        QCOMPARE(sent().contains("editedPayload"), rows > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
    }
};

// Called by whatever runs the suites in one program, so there is no main() here. qExec() returns
// the number of failed tests, with 0 for success.
int runStreamSubjectProposalsTest(int argc, char *argv[])
{
    StreamSubjectProposalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_batch_proposals_e.moc"
