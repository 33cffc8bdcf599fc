// The rule, playbook and tile proposals and the source and subject prerequisites in the
// approval card, driven through the controls a person uses against the fake backend: what each
// card shows, the resume event Approve and Decline send, and the devbackend's turns for them.
#include "fake_backend.h"
#include "recording_ui_host.h"
#include "test_env.h"

#include "conversation_routes.h"
#include "features/chat/chat_message_bubble_builder.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/mandate_proposal_card.h"
#include "features/chat/proposals/source_adapter_prerequisite_card.h"
#include "features/chat/proposals/subject_create_prerequisite_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"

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

// The id ties the fixtures together: storedInterrupt stamps it on the message, and openChat both
// serves it as the conversation's id and asks the chat service to load it.
const QString kConversation = u"cv-51"_s;
// The answer to a card is posted here. posts() counts requests to this path, so other traffic,
// such as the request that starts an account connection, does not disturb the counts.
const QString kRespond = u"/conversation/respond"_s;
// Wire spellings of the payload kinds. standalone() dereferences the result of fromWire without a
// check, so a kind added here must be one that fromWire knows.
const QString kMandate = u"mandate-proposal-v1"_s;
const QString kPlaybook = u"playbook-proposal-v1"_s;
const QString kWidget = u"widget-proposal-v1"_s;
const QString kSource = u"source-adapter-prerequisite-v1"_s;
const QString kSubjectCreate = u"subject-create-prerequisite-v1"_s;

// The head leaves an array and an object open, so a row appends its edited specs and then "]}" to
// get a whole event. The id int-1 is the interruptId that storedInterrupt and standalone put on
// the message; change it in one place and the byte comparison fails.
const QByteArray kConfirmHead = R"({"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)";
// No array is opened here, because a prerequisite's edited payload is a single object. A row
// appends that object and one closing brace, as in "{}" followed by "}" for a card that has
// nothing to send.
const QByteArray kPrerequisiteHead = R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":)";
const QByteArray kCancelProposal = R"({"kind":"cancel-proposal-v1","proposalId":"int-1"})";
const QByteArray kCancelPrerequisite = R"({"kind":"cancel-prerequisite-v1","proposalId":"int-1"})";

// Gives a table row its payload as either an array, for several proposals in one card, or a single
// object.
QJsonValue json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    // A fixture that does not parse only warns. The document is then null and the function returns
    // an empty object, so the row goes on with a payload that has no fields. Look for this warning
    // first when a card unexpectedly shows its fallback sentence.
    if (error.error != QJsonParseError::NoError)
        qWarning("fixture does not parse: %s", qPrintable(error.errorString()));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Builds the message as the conversation route returns it, with the card's data under metadata.
// The id m1 matters, because cardFor finds the message by it, and the PENDING status marks an
// interrupt that still waits for its answer.
QJsonObject storedInterrupt(const QString &kind, const QJsonValue &payload)
{
    const QJsonObject meta{{u"role"_s, u"assistant"_s},          {u"type"_s, u"interrupt"_s},
                           {u"interruptStatus"_s, u"PENDING"_s}, {u"payloadKind"_s, kind},
                           {u"interruptId"_s, u"int-1"_s},       {u"payload"_s, payload}};
    // Created and updated share one time, a minute in the past, in UTC and with milliseconds.
    // Taking it from the clock keeps the message recent whenever the test runs.
    const QString at = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    return {{u"id"_s, u"m1"_s},         {u"conversationId"_s, kConversation}, {u"content"_s, u"Shall I?"_s},
            {u"type"_s, u"TEXT"_s},     {u"direction"_s, u"INBOUND"_s},       {u"metadata"_s, meta},
            {u"status"_s, u"ACTIVE"_s}, {u"messageType"_s, u"interrupt"_s},   {u"createdAt"_s, at},
            {u"updatedAt"_s, at}};
}

// The reply to a resume event: one synthesis token and then the end marker. The marker goes out
// verbatim because [DONE] is not JSON. Tests that send an answer wait for isStreaming to turn
// false, so the stream has to end.
FakeResponse answerStream()
{
    return FakeResponse::sse({FakeSseEvent::json(QJsonObject{
                                  {u"text"_s, u"Done."_s},
                                  {u"metadata"_s, QJsonObject{{u"type"_s, u"llm_token"_s}, {u"isSynthesis"_s, true}}}}),
                              FakeSseEvent::verbatim("data: [DONE]\n\n")});
}

// Cuts the event out as raw bytes instead of parsing it, so that a comparison also covers key
// order and left-out keys. This relies on resumeEvent being the last member of the body, followed
// by exactly one closing brace.
QByteArray resumeEventOf(const QByteArray &body)
{
    const QByteArray key = "\"resumeEvent\":";
    const qsizetype at = body.indexOf(key);
    // Takes what follows the key, less the body's last brace. For {"a":1,"resumeEvent":{"k":2}}
    // the body has 29 bytes, the key starts at 7 and is 14 long, so 29 - 7 - 14 - 1 = 7 bytes
    // remain: {"k":2}. Without the key the result is empty, which devbackendTurns reads as not
    // sent yet.
    return at < 0 ? QByteArray() : body.mid(at + key.size(), body.size() - at - key.size() - 1);
}

// Every accessible name a person can reach below `root`, of the widgets on screen.
QStringList visibleNames(const QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Visibility is judged relative to the root, so a widget counts when nothing between it
        // and the root is hidden, whatever the state of the root itself.
        if (!w->isVisibleTo(root))
            continue;
        // The accessibility interface is asked first because it also names widgets that have no
        // accessibleName set, such as a label through its text. The names come back whole, so a
        // search for "Edit" does not match "Done editing".
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        const QString name = iface ? iface->text(QAccessible::Name) : w->accessibleName();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// The position in this list is the n of an "edit:<n>" step, so the second visible toggle answers
// to "edit:1". The pointers are good until the card rebuilds itself; perform() therefore asks
// again while it waits for a flip.
QList<EditModeToggle *> togglesOf(const QWidget *card)
{
    QList<EditModeToggle *> out;
    for (EditModeToggle *toggle : card->findChildren<EditModeToggle *>()) {
        if (toggle->isVisible())
            out << toggle;
    }
    return out;
}

// Finds a field by its accessible name, whether it is a one-line or a multi-line editor. Hidden
// editors are passed over, so a field that is offered in edit mode only is not found before the
// toggle is flipped.
QWidget *editorNamed(const QWidget *root, const QString &name)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) && w->accessibleName() == name &&
            w->isVisible())
            return w;
    }
    return nullptr;
}

// The button class is a template argument so that a search stays within one kind of control, even
// when another control carries the same words. Either the text or the accessible name may match,
// but it has to be the whole string. The first visible match wins.
template <typename Button>
Button *buttonNamed(const QWidget *root, const QString &name)
{
    for (Button *b : root->findChildren<Button *>()) {
        if (b->isVisible() && (b->text() == name || b->accessibleName() == name))
            return b;
    }
    return nullptr;
}

// Takes the place of the app's navigation. It claims to know every route and reports each push as
// done, so a tap that would leave the chat ends here as a recorded location.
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

// One way to pick each radio-like control on the accessibility tree: its role, name and state.
struct RadioSeen {
    QString name;
    bool checked = false;
};

// Reads the choices from the accessibility tree instead of the widget classes, so it covers chips,
// conflict rows and candidates alike and proves the role and state that assistive technology is
// given.
QList<RadioSeen> radiosOf(QWidget *root)
{
    QList<RadioSeen> out;
    // A std::function held by reference lets the lambda call itself for the children.
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        // Returning here also leaves out everything below an invisible element, so a radio button
        // inside a hidden part of the card is not reported.
        if (!iface || !iface->isValid() || iface->state().invisible)
            return;
        if (iface->role() == QAccessible::RadioButton)
            out.append({iface->text(QAccessible::Name), bool(iface->state().checked)});
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return out;
}

// The blanks around the names, the lower-case type and priority and the capital in "Extend" are
// deliberate inputs for the reading rules. The addenda stand both in the spec and beside it, and
// the empty boundTo is what makes the card say "Anywhere".
const char *kExtend = R"({"spec": {"name": " Competitor price moves ", "condition": "A rival changes a price",
    "action": "and then ping the owner, then log it", "boundTo": [], "actionType": "alert", "priority": "high",
    "anchorSubjectIds": ["subj-1"], "extendsMandateId": "md-1",
    "boundToAddenda": ["twitter.layer2", "youtube", "news.layer3"]},
    "disposition": "Extend", "extendsMandateName": " Price watch ",
    "boundToAddenda": ["twitter.layer2", "youtube", "news.layer3"]})";

// What an untouched approval of kExtend sends: the name trimmed, type and priority upper-cased,
// and an approval flag added as false. The disposition and the extended rule's name are not part
// of it. The key order is part of the expectation.
const QByteArray kExtendOut =
    R"({"name":"Competitor price moves","condition":"A rival changes a price",)"
    R"("action":"and then ping the owner, then log it","boundTo":[],"actionType":"ALERT","priority":"HIGH",)"
    R"("requiresApproval":false,"anchorSubjectIds":["subj-1"],"extendsMandateId":"md-1",)"
    R"("boundToAddenda":["twitter.layer2","youtube","news.layer3"]})";

// Mixes two date forms, a bare day and a time with a zone, with empty texts that must not be sent
// and a stray 7 in the list of conflicts that must not keep the readable entry from showing.
const char *kConflict = R"({"spec": {"content": " Offer half price on weekdays ", "scope": "playbook:temporary",
    "subjectId": "subj-main-street", "validity": {"from": "2026-03-01", "until": "2026-03-31T00:00:00Z"},
    "customTag": "", "updatesNoteId": ""}, "disposition": "conflicts-with-existing",
    "conflictsWith": [{"noteId": "n1", "content": "Never discount the tasting menu", "reason": "Both set the price"},
                      7]})";

// The bare day gains a time but no zone, while the date that came with Z keeps it. The empty
// customTag and updatesNoteId are gone and the content is trimmed.
const QByteArray kConflictSpecOut =
    R"({"content":"Offer half price on weekdays","scope":"playbook:temporary","subjectId":"subj-main-street",)"
    R"("validity":{"from":"2026-03-01T00:00:00.000","until":"2026-03-31T00:00:00.000Z"}})";

// The blanks around the old text show that it is trimmed before it appears as the "before" side of
// the merge.
const char *kMerge = R"({"spec": {"content": "Reply within a day, thank regulars", "scope": "playbook:brand-voice",
    "mergesIntoNoteId": "n2"}, "disposition": "merge-into-existing", "existingNoteContent": " Reply within a day "})";

// Each field tests a fallback: a shape of blanks, an empty subject, a size that is none of small,
// medium and large, and an order that is not a whole number.
const char *kBlankTile = R"({"spec": {"shapeId": "  ", "subjectId": "", "synthesisFocus": "  Market footfall  ",
    "actionPolicy": "Suggest stall moves", "size": "xl", "order": 2.9}})";

// The blank shape became the default one and the order 2.9 was cut to 2. The unknown size is
// absent, although the card shows medium for it; the empty subject is still sent.
const QByteArray kBlankTileOut =
    R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"Market footfall",)"
    R"("actionPolicy":"Suggest stall moves","order":2})";

// Here the types are off: the order is a text and the headline is a number. With no usable
// headline, the title has to come from the existing widget's name, and the subject is shown as
// unknown although its id is given.
const char *kRefreshTile = R"({"spec": {"shapeId": "common.competitors", "subjectId": "s1", "size": "LARGE",
    "order": "2", "updatesWidgetId": "w1"}, "disposition": "Update", "existingWidgetName": " Rivals ", "headline": 42})";

// The tiles differ on purpose in what they leave out, so that a value leaking from one tile to
// another shows up in the sent array. The third one has no shape and an empty subject.
const char *kThreeTiles = R"([
    {"spec": {"shapeId": "common.competitors", "subjectId": "s1", "synthesisFocus": "Prices"}, "headline": "Crumb & Co"},
    {"spec": {"shapeId": "marketing.signal", "subjectId": "s2", "synthesisFocus": "Posts"}},
    {"spec": {"subjectId": "", "synthesisFocus": "Footfall", "size": "small"}}])";

// Candidate b follows a but has the higher confidence, 0.9 against 0.2, so the payload order and
// the ranking disagree. The list also holds an entry with an empty label and one that is no
// object.
const char *kCandidates = R"({"adapterKind": " operator_csv ", "sourceIntent": " Compare sales ", "channelLabel": "",
    "candidates": [{"id": "a", "label": "A", "confidence": 0.2}, {"id": "b", "label": "B", "confidence": 0.9},
                   {"id": "c", "label": ""}, "x"]})";

// The hint fields cover a text, a list, a null and a number, each of which the card has to put
// into words. The lower-case category is shown by its label and sent in capitals.
const char *kOrganisation = R"({"proposedName": "  Crumb & Co  ", "category": "organization",
    "reason": " They sell near you ",
    "hintFields": {"website": "crumb.example", "cities": ["Oslo", "Bergen"], "owner": null, "founded": 2019}})";

} // namespace

// Most tests are tables. A row gives a payload, the steps to take and the outcome; showsAndHides
// checks what a card displays, and answerAndCompare checks what its answer posts. One backend, UI
// host and set of tap targets serve the whole run, and init() empties them before each row, so a
// test has to register the routes it needs.
class CardProposalsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    // Installed globally as a raw pointer in initTestCase, so it has to be taken out again before
    // this object goes away.
    RecordingTargets m_targets;

    // Loads a conversation through the chat service itself, so that a card is built from a message
    // that was parsed from a backend reply and not put together by hand.
    std::unique_ptr<ChatService> openChat(const QJsonArray &messages)
    {
        // The route has to be in place before the conversation is initialized below, because that
        // is when it is fetched.
        m_backend.on(u"GET"_s, u"/conversations/:id"_s,
                     FakeResponse::json(
                         QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s, QJsonObject{{u"id"_s, kConversation}, {u"messages"_s, messages}}}}));
        auto chat = std::make_unique<ChatService>();
        QCoro::waitFor(chat->initializeConversation(kConversation));
        return chat;
    }

    // Builds the card through the bubble builder, as a message row. Returns null when the
    // conversation has no message m1 or when the bubble made for it is not an interrupt card, so
    // callers check the result before using it. The window owns the card.
    static HITLInterruptCard *cardFor(ChatService &chat, QWidget *window, HitlCardStates *states = nullptr)
    {
        for (const Message &m : chat.messages()) {
            if (m.id != u"m1"_s)
                continue;
            ChatBubbleHostConfig config;
            // With a shared set of states, a card built later takes up what was chosen in an
            // earlier one. With null, nothing is handed from one card to the next by this route.
            config.cardStates = states;
            const ChatMessageBubbleBuilder builder(config, &chat);
            auto *card = qobject_cast<HITLInterruptCard *>(builder.buildMessageBubble(m, 1, 2, std::nullopt, window));
            if (card) {
                card->setFixedWidth(600);
                // Showing the window brings up only the children it has at that moment. The
                // explicit call is needed when a second card is built in a window that is already
                // visible, as choicesOutliveTheRow does.
                card->show();
                window->resize(640, 1400);
                window->show();
            }
            return card;
        }
        return nullptr;
    }

    QList<FakeRequest> posts() const { return m_backend.requestsTo(u"POST"_s, kRespond); }

    // Runs the steps as a person would: "edit" (or "edit:<n>" for the n-th card) flips the mode,
    // "type:<field>=<text>" replaces a field's text, "chip:<label>" picks a chip, "a11y:<label>"
    // the same through its first accessible action, "radio:<label>" taps a choice row or a
    // candidate, "kind:<label>" picks a subject kind from the drop-down and "tile" taps the
    // connect tile.
    static bool perform(HITLInterruptCard *card, const QStringList &steps)
    {
        // Stops at the first step that cannot be done and returns false. Each step looks up its
        // control anew and, apart from typing and the tile, waits for its effect, because a pick
        // can replace the controls that an earlier step found.
        for (const QString &step : steps) {
            if (step.startsWith(u"edit")) {
                // "edit" alone means the first card. For "edit:1" the text after the fifth
                // character is "1", which selects the second toggle.
                const int index = step.startsWith(u"edit:") ? step.mid(5).toInt() : 0;
                QList<EditModeToggle *> toggles = togglesOf(card);
                if (index >= toggles.size())
                    return false;
                // The toggle's own text tells the two modes apart, so the flip counts as done once
                // the toggle at this position reads differently. The list is fetched again on each
                // try, since the click may have replaced the toggle.
                const QString before = toggles.at(index)->text();
                QTest::mouseClick(toggles.at(index), Qt::LeftButton);
                if (!QTest::qWaitFor([&] {
                        toggles = togglesOf(card);
                        return index < toggles.size() && toggles.at(index)->text() != before;
                    }))
                    return false;
            } else if (step.startsWith(u"type:")) {
                // The field name runs to the first equals sign. "type:Name=Crumb & Co" splits into
                // the field "Name" and the text "Crumb & Co".
                QWidget *editor = editorNamed(card, step.mid(5).section(u'=', 0, 0));
                if (!editor)
                    return false;
                editor->setFocus();
                // Selecting all and deleting by key, instead of setting the text, makes the editor
                // report the change as a person's edit. A QLineEdit, for one, does not emit
                // textEdited when its text is set by code.
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(editor, Qt::Key_Backspace);
                // The text is everything after the first equals sign, so it may contain further
                // ones. It may also be empty, as in "type:Rule name=", and then the step just
                // clears the field.
                QTest::keyClicks(editor, step.section(u'=', 1));
            } else if (step.startsWith(u"chip:") || step.startsWith(u"a11y:")) {
                // Both prefixes are five characters long, so one cut serves the mouse step and the
                // accessibility step.
                const QString label = step.mid(5);
                ProposalChoiceChip *chip = buttonNamed<ProposalChoiceChip>(card, label);
                if (!chip)
                    return false;
                if (step.startsWith(u"chip:")) {
                    QTest::mouseClick(chip, Qt::LeftButton);
                } else {
                    // Goes the way of a screen reader: the chip must offer an accessible action,
                    // and the first one has to have the same effect as a click.
                    QAccessibleActionInterface *action = QAccessible::queryAccessibleInterface(chip)->actionInterface();
                    if (!action || action->actionNames().isEmpty())
                        return false;
                    action->doAction(action->actionNames().first());
                }
                // The card builds itself again after a pick, with new chips.
                if (!QTest::qWaitFor([&] {
                        ProposalChoiceChip *now = buttonNamed<ProposalChoiceChip>(card, label);
                        // The old chip is only compared by address here and not touched, since it
                        // may be gone by now. Asking for a different chip that is checked proves
                        // both that the card was rebuilt and that the pick was kept, even when the
                        // picked value was already the one shown.
                        return now && now != chip && now->isChecked();
                    }))
                    return false;
            } else if (step.startsWith(u"radio:")) {
                const QString label = step.mid(6);
                // Conflict choices and source candidates are different classes, so the second is
                // tried when the first has no such row.
                QAbstractButton *row = buttonNamed<ProposalRadioRow>(card, label);
                if (!row)
                    row = buttonNamed<SourceCandidateRow>(card, label);
                if (!row)
                    return false;
                QTest::mouseClick(row, Qt::LeftButton);
                if (!QTest::qWaitFor([&] {
                        for (const RadioSeen &seen : radiosOf(card)) {
                            // Compares the beginning only, because the accessible name of a
                            // candidate can go on after its label, as in "B, Best match".
                            if (seen.name.startsWith(label) && seen.checked)
                                return true;
                        }
                        return false;
                    }))
                    return false;
            } else if (step.startsWith(u"kind:")) {
                // The picker is found by its object name, since its text changes with the kind.
                // The menu needs an OverlayHost in the window, which the helpers and tests that
                // use this step install beforehand.
                auto *picker = card->findChild<ElegantDropdownButton *>(u"subjectCreateKindPicker"_s);
                if (!picker)
                    return false;
                QTest::mouseClick(picker, Qt::LeftButton);
                ElegantPopupMenuRow *row = nullptr;
                const bool opened = QTest::qWaitFor([&] {
                    // The search covers the whole window and not just the card. It is repeated
                    // until the menu has opened and a row with this label is visible.
                    for (auto *r : card->window()->findChildren<ElegantPopupMenuRow *>()) {
                        if (r->isVisible() && r->item().label == step.mid(5))
                            row = r;
                    }
                    return row != nullptr;
                });
                if (!opened || !row)
                    return false;
                QTest::mouseClick(row, Qt::LeftButton);
                // Unlike the chips, the picker has to survive the pick: the same pointer is read
                // again here to see the new kind.
                if (!QTest::qWaitFor([&] { return picker->text() == step.mid(5); }))
                    return false;
            } else if (step == u"tile") {
                // Only taps. What follows, a pushed page or a connection that runs, differs from
                // test to test, so the caller waits for it.
                auto *body = card->findChild<SourceAdapterPrerequisiteCard *>();
                if (!body || !body->connectTile())
                    return false;
                QTest::mouseClick(body->connectTile(), Qt::LeftButton);
            } else {
                // An unknown step counts as a failure, so a misspelt step in a table cannot pass
                // unnoticed.
                return false;
            }
        }
        return true;
    }

    // Builds the card, runs the steps and presses the answer: "approve", "decline", or, for a
    // connection, "save" and "skip".
    void answerAndCompare(const QString &kind, const QJsonValue &payload, const QStringList &steps,
                          const QString &answer, const QByteArray &event)
    {
        // The chat service is declared before the window, so the window and its card are destroyed
        // first and the card does not outlive the service it was built with. The checks in here
        // return from this helper only, so callers make it their last statement.
        auto chat = openChat({storedInterrupt(kind, payload)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        QWidget window;
        OverlayHost::install(&window);
        HITLInterruptCard *card = cardFor(*chat, &window);
        QVERIFY(card && !card->isUnhandled());
        QVERIFY2(perform(card, steps), qPrintable(steps.join(u", "_s)));
        // Anything other than the three named answers presses the skip button, so a row has to
        // spell its answer exactly.
        QAbstractButton *button = answer == u"approve"   ? static_cast<QAbstractButton *>(card->approveButton())
                                  : answer == u"decline" ? static_cast<QAbstractButton *>(card->declineButton())
                                  : answer == u"save"    ? static_cast<QAbstractButton *>(card->saveForLaterButton())
                                                         : static_cast<QAbstractButton *>(card->skipButton());
        // A connection offers save and skip where the other cards offer approve and decline.
        // Asking for a visible button catches a row that names an answer its card does not have.
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        const QByteArray body = posts().first().body;
        // A byte comparison: reordered keys, an extra empty field or a number sent as text all
        // fail it.
        QCOMPARE(resumeEventOf(body), event);
        // Saving for later goes out as an approval and skipping as a rejection, so four buttons
        // map to two commands.
        const bool approving = answer == u"approve" || answer == u"save";
        QVERIFY(
            body.contains(approving ? "\"command\":\"HITL_ACTION::APPROVE\"" : "\"command\":\"HITL_ACTION::REJECT\""));
        // Lets the reply finish before the card, the window and the service are destroyed, and
        // before the next row clears the routes.
        QTRY_VERIFY(!chat->isStreaming());
    }

    // The card of a message that no chat service holds: enough to read what it shows.
    static HITLInterruptCard *standalone(const QString &kind, const QJsonValue &payload, QWidget *window)
    {
        // Sets by hand the members that a stored message would get from parsing, which is why the
        // interrupt id is given on the message itself and not in the metadata.
        Message m;
        m.id = u"m1"_s;
        m.interruptId = u"int-1"_s;
        m.messageType = u"interrupt"_s;
        m.metadata = QJsonObject{{u"type"_s, u"interrupt"_s},
                                 {u"payloadKind"_s, kind},
                                 {u"interruptStatus"_s, u"PENDING"_s},
                                 {u"payload"_s, payload}};
        // The card gets no chat service. Steps that only change what it shows work, but the tests
        // that press an answer use cardFor with a live service instead. The window owns the card
        // and shows it together with itself.
        auto *card = new HITLInterruptCard(m, *fromWire<ChatPayloadKind>(kind), nullptr, window);
        card->setFixedWidth(600);
        window->resize(640, 1400);
        window->show();
        return card;
    }

    // Wanted texts are awaited and unwanted ones are checked once, after the wanted ones have
    // arrived. A row that lists no wanted text would run the second check without any wait.
    static void showsAndHides(const QString &kind, const QJsonValue &payload, const QStringList &steps,
                              const QStringList &shown, const QStringList &absent)
    {
        QWidget window;
        OverlayHost::install(&window);
        HITLInterruptCard *card = standalone(kind, payload, &window);
        QVERIFY2(perform(card, steps), qPrintable(steps.join(u", "_s)));
        QStringList names;
        // The names are collected again on each try and kept, so that a failure prints what was on
        // screen at the last look.
        for (const QString &text : shown)
            QTRY_VERIFY2((names = visibleNames(card)).contains(text),
                         qPrintable(text + u" not in: "_s + names.join(u'|')));
        names = visibleNames(card);
        for (const QString &text : absent)
            QVERIFY2(!names.contains(text), qPrintable(text + u" shown"_s));
    }

    // The column names must equal the variable names in the QFETCH lines of the tests, and each
    // row has to stream its values in this order and with exactly these types.
    void addShowColumns()
    {
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
    }
    void addAnswerColumns()
    {
        // The payload is a QJsonValue so that the same column can hold one object or an array of
        // proposals.
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("event");
    }

private Q_SLOTS:
    // Runs once for the run. The fonts come first, then the signed-in session that the chat
    // service works under, then the payload kinds and the tap targets that the cards use.
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        registerDefaultPayloadKinds();
        LinkTapTargets::install(&m_targets);
    }
    // Takes back the global pointer, because the targets are a member of this object and end with
    // it.
    void cleanupTestCase() { LinkTapTargets::install(nullptr); }
    // Qt Test calls this before each row of a table, not just once per test function, so requests
    // counted in one row do not add to those of the next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        m_targets.pushed.clear();
    }

    // ---- rules ----

    void mandateShows_data()
    {
        addShowColumns();
        // Shows the reading of channel ids: "twitter.layer2" becomes "Twitter (filter out)",
        // "news.layer3" becomes "News (alerts)", and "youtube" without a layer is just "YouTube".
        // The rule's name is trimmed inside the sentence, and the field names stay out of view
        // until edit mode.
        QTest::newRow("extend: the sentence, the added channels, the action chip, anywhere")
            << json(kExtend) << QStringList()
            << QStringList{u"Here's what I'd add to the rule"_s,
                           u"I'm extending \"Price watch\" — adding Twitter (filter out), YouTube and News (alerts)."_s,
                           u"Twitter (filter out)"_s,
                           u"YouTube"_s,
                           u"News (alerts)"_s,
                           u"Competitor price moves"_s,
                           u"What I will watch for"_s,
                           u"A rival changes a price"_s,
                           u"and then ping the owner, then log it"_s,
                           u"Anywhere"_s,
                           u"high"_s,
                           u"Then ping the owner"_s,
                           u"Auto"_s}
            << QStringList{u"Rule name"_s, u"Ask first"_s, u"urgent"_s};
        // A layer without a wording of its own keeps its id, as in "Reddit (layer1)", and an id
        // with nothing but blanks before its dot is shown exactly as received. A blank rule name
        // turns into "this rule".
        QTest::newRow("extend without addenda or name: a new channel, no chips")
            << json(R"({"spec": {"name": "R", "boundTo": ["reddit.layer1", "  .odd"]}, "disposition": "extend",
                       "extendsMandateName": "  "})")
            << QStringList()
            << QStringList{u"I'm extending this rule — adding a new channel."_s, u"Reddit (layer1)"_s, u"  .odd"_s}
            << QStringList{u"Twitter (filter out)"_s};
        // The disposition is read without regard to case. The second rule's existing name is a
        // number, which counts as no name, so its sentence falls back to "this rule".
        QTest::newRow("update written UPDATE, with and without the rule's name")
            << json(R"([{"spec": {"name": "A"}, "disposition": "UPDATE", "existingMandateName": " Price watch "},
                        {"spec": {"name": "B"}, "disposition": "update", "existingMandateName": 4}])")
            << QStringList()
            << QStringList{u"Here's the update I drafted"_s,
                           u"I found \"Price watch\" already — I'll update it in place."_s,
                           u"I found this rule already — I'll update it in place."_s}
            << QStringList{};
        // Rules know no merge, so that disposition gives the headline of a new rule. The blank
        // action shows as "(observe only)" in its field, while the chip still follows the type,
        // "draft".
        QTest::newRow("merge reads as create; a blank action observes, the type names the chip")
            << json(R"({"spec": {"name": "R", "action": "  ", "actionType": "draft", "requiresApproval": true,
                       "priority": "URGENT"}, "disposition": "merge"})")
            << QStringList()
            << QStringList{u"Here's the rule I drafted"_s, u"(observe only)"_s, u"Draft a reply"_s, u"Ask first"_s,
                           u"urgent"_s}
            << QStringList{u"Auto"_s};
        // In edit mode the chip made from the action gives way to the full set of pickers, which
        // is why "Then ping the owner" must be gone. The toggle now reads "Done editing", so
        // "Edit" as a whole name is absent too.
        QTest::newRow("edit mode: the name first, its guidance, every picker")
            << json(kExtend) << QStringList{u"edit"_s}
            << QStringList{u"Rule name"_s,
                           u"A short, memorable label."_s,
                           u"Done editing"_s,
                           u"low"_s,
                           u"medium"_s,
                           u"high"_s,
                           u"urgent"_s,
                           u"Observe only"_s,
                           u"Notify me"_s,
                           u"Alert me"_s,
                           u"Draft a reply"_s,
                           u"Take action"_s,
                           u"Escalate to a human"_s,
                           u"Auto"_s,
                           u"Ask first"_s}
            << QStringList{u"Edit"_s, u"Then ping the owner"_s};
        // The second "edit" leaves edit mode, since the chip made from the action appears only in
        // the read view. The label drops the leading "or", ends at the stop before "Then" and gets
        // a capital: "Text Dana".
        QTest::newRow("a typed action shows under its field and names the chip")
            << json(kExtend)
            << QStringList{u"edit"_s, u"type:What I will do=or text Dana. Then wait"_s, u"chip:urgent"_s, u"edit"_s}
            << QStringList{u"or text Dana. Then wait"_s, u"Text Dana"_s, u"urgent"_s}
            << QStringList{u"Then ping the owner"_s, u"high"_s};
        // A spec that is a text and an element that is a number both count as unreadable. The card
        // still offers Approve but has nothing to edit.
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([{"spec": "text"}, 3])") << QStringList()
            << QStringList{u"I drafted a rule but couldn't load its details here. Please try again."_s, u"Approve"_s}
            << QStringList{u"Edit"_s};
    }
    void mandateShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kMandate, payload, steps, shown, absent);
    }

    // The chip under "How I should act": the action's first clause, tidied.
    void actionChipLabel_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        // Traced: the cut at the comma leaves "and then ping the owner", the leading "and" goes,
        // and the first letter is raised, giving "Then ping the owner". The type ALERT has no say
        // as long as the action yields a clause.
        QTest::newRow("first clause, leading and")
            << u"and then ping the owner, then log it"_s << u"ALERT"_s << u"Then ping the owner"_s;
        QTest::newRow("leading BUT in capitals, at a semicolon")
            << u"BUT only on weekdays; skip holidays"_s << QString() << u"Only on weekdays"_s;
        QTest::newRow("leading or and two blanks, at a full stop")
            << u"or  call me. Then text"_s << QString() << u"Call me"_s;
        // With no blank to fall back to, the text is cut hard at 40 characters.
        QTest::newRow("60 characters without blanks: 40") << QString(60, u'Y') << QString() << QString(40, u'Y');
        // The 40th character falls inside "team". The last blank before it follows "whole", so the
        // label ends there with 36 characters.
        QTest::newRow("with blanks: back to the last blank within 40")
            << u"Send the weekly summary to the whole team before noon on Monday"_s << QString()
            << u"Send the weekly summary to the whole"_s;
        QTest::newRow("a final full stop stays") << u"Reply politely."_s << QString() << u"Reply politely."_s;
        // A full stop ends a clause only when a blank follows it, so this text stays in one piece.
        // The row above depends on the same rule: its stop is the last character and remains.
        QTest::newRow("a stop without a blank after it is no clause end")
            << u"email the team.Then wait"_s << QString() << u"Email the team.Then wait"_s;
        // The text starts with the comma, so the first clause is empty and the label of the type
        // is used. The type is written in lower case here and is still recognized.
        QTest::newRow("nothing before the first clause: the type's label")
            << u", then log it"_s << u"escalate"_s << u"Escalate to a human"_s;
        QTest::newRow("a blank action: the type's label") << u"   "_s << u"EMPTY_ACTION"_s << u"Observe only"_s;
    }
    void actionChipLabel()
    {
        QFETCH(QString, action);
        QFETCH(QString, type);
        QFETCH(QString, label);
        QJsonObject spec{{u"name"_s, u"R"_s}, {u"action"_s, action}};
        // An empty type is left out of the spec altogether, so these rows run with no actionType
        // key and not with an empty one.
        if (!type.isEmpty())
            spec.insert(u"actionType"_s, type);
        QWidget window;
        HITLInterruptCard *card = standalone(kMandate, QJsonObject{{u"spec"_s, spec}}, &window);
        auto *field = card->findChild<QWidget *>(u"proposalField_actionType"_s);
        QVERIFY(field);
        QStringList chips;
        for (ElegantToneChip *chip : field->findChildren<ElegantToneChip *>())
            chips << chip->label();
        // Compares the whole list, so a second chip in the field fails the test as well as a wrong
        // label.
        QCOMPARE(chips, QStringList{label});
    }

    void mandateAnswers_data()
    {
        addAnswerColumns();
        QTest::newRow("extend approved untouched: texts trimmed, the rest as proposed")
            << json(kExtend) << QStringList() << u"approve"_s << kConfirmHead + kExtendOut + "]}";
        // The expected event is a copy of kExtendOut with five replacements, each aimed at a text
        // that occurs once in it. Cleared fields are sent as empty texts, not left out. "Ask
        // first" is picked through the accessibility action, so that path is shown to reach the
        // sent event too.
        QTest::newRow("edited: a priority, a type, ask first, a cleared action and name")
            << json(kExtend) << QStringList{u"edit"_s,           u"chip:urgent"_s,          u"chip:Take action"_s,
                                            u"a11y:Ask first"_s, u"type:What I will do="_s, u"type:Rule name="_s}
            << u"approve"_s
            << kConfirmHead +
                   QByteArray(kExtendOut)
                       .replace("\"Competitor price moves\"", "\"\"")
                       .replace("\"and then ping the owner, then log it\"", "\"\"")
                       .replace("ALERT", "EXECUTE")
                       .replace("HIGH", "URGENT")
                       .replace("\"requiresApproval\":false", "\"requiresApproval\":true") +
                   "]}";
        // An unknown priority falls back to MEDIUM and an absent type to NOTIFY. The description
        // is optional but was given, so it is sent although it is empty; in the rows without that
        // key it does not appear.
        QTest::newRow("critical reads as medium, an empty description is kept, no approval flag is false")
            << json(R"({"spec": {"name": "R", "description": "", "priority": "critical"}})") << QStringList()
            << u"approve"_s
            << kConfirmHead + R"({"name":"R","condition":"","action":"","description":"","boundTo":[],)"
                              R"("actionType":"NOTIFY","priority":"MEDIUM","requiresApproval":false,)"
                              R"("anchorSubjectIds":[],"boundToAddenda":[]}]})";
        // The name and the anchor ids are turned into text, so 7 is sent as "7" and null as
        // "null". Elsewhere a wrong type gives the default or drops the key: the text "true" does
        // not ask for approval, and the numeric description and updatesMandateId vanish.
        QTest::newRow("values of other types read as absent")
            << json(R"({"spec": {"name": 7, "description": 5, "boundTo": "twitter", "actionType": 2,
                       "priority": ["HIGH"], "requiresApproval": "true", "updatesMandateId": 9,
                       "anchorSubjectIds": [null, 3]}, "disposition": 1, "boundToAddenda": "x"})")
            << QStringList() << u"approve"_s
            << kConfirmHead + R"({"name":"7","condition":"","action":"","boundTo":[],"actionType":"NOTIFY",)"
                              R"("priority":"MEDIUM","requiresApproval":false,"anchorSubjectIds":["null","3"],)"
                              R"("boundToAddenda":[]}]})";
        // The steps touch the second rule only. Its priority becomes HIGH while the first one
        // keeps LOW, which shows that edits are kept per rule and that the array follows the
        // payload's order.
        QTest::newRow("two rules: both, in order")
            << json(R"([{"spec": {"name": "A", "priority": "low"}}, {"spec": {"name": "B"}, "disposition": "update"}])")
            << QStringList{u"edit:1"_s, u"chip:high"_s} << u"approve"_s
            << kConfirmHead +
                   R"({"name":"A","condition":"","action":"","boundTo":[],"actionType":"NOTIFY","priority":"LOW",)"
                   R"("requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]},)"
                   R"({"name":"B","condition":"","action":"","boundTo":[],"actionType":"NOTIFY","priority":"HIGH",)"
                   R"("requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]}]})";
        // The picked priority is dropped: a cancel carries the id and nothing else.
        QTest::newRow("decline sends no edits")
            << json(kExtend) << QStringList{u"edit"_s, u"chip:low"_s} << u"decline"_s << kCancelProposal;
        // The spec is a list, so there is no rule to send. The confirm then has no editedPayload
        // key at all, rather than an empty array.
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"({"spec": [1]})") << QStringList() << u"approve"_s
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
    }
    void mandateAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QByteArray, event);
        answerAndCompare(kMandate, payload, steps, answer, event);
    }

    // ---- playbook ----

    void playbookShows_data()
    {
        addShowColumns();
        // A long subject id is shown by its first eight characters, so "subj-main-street" reads
        // "subj-mai…". The two dates come from different forms in the payload and are printed
        // alike.
        QTest::newRow("conflict: the rules it contradicts, the three choices, the dates")
            << json(kConflict) << QStringList()
            << QStringList{u"This contradicts a rule you already have"_s,
                           u"This contradicts an existing rule. Pick which is canonical."_s,
                           u"Offer half price on weekdays"_s,
                           u"Temporary rule"_s,
                           u"Subject subj-mai…"_s,
                           u"Valid until"_s,
                           u"From 1 Mar 2026  ·  Until 31 Mar 2026"_s,
                           u"Never discount the tasting menu"_s,
                           u"Both set the price"_s,
                           u"Keep new (supersede old)"_s,
                           u"Keep old (discard new)"_s,
                           u"Keep both (decide later)"_s}
            << QStringList{u"Business preference"_s};
        // Both texts of the merge are on screen, the stored one trimmed. The spec names no
        // subject, which the card words as "Generic (applies broadly)".
        QTest::newRow("merge: before and after")
            << json(kMerge) << QStringList()
            << QStringList{u"Here's the merge I drafted"_s,
                           u"I found a related rule already — this expands it. Confirm to merge."_s,
                           u"Reply within a day"_s,
                           u"Reply within a day, thank regulars"_s,
                           u"Brand voice"_s,
                           u"Generic (applies broadly)"_s}
            << QStringList{u"Valid until"_s};
        // The old text is only blanks, so there is nothing to set against the new one. The badge
        // stays, because it depends on the disposition alone.
        QTest::newRow("merge without the old text: the badge, no diff")
            << json(R"({"spec": {"content": "X"}, "disposition": "merge-into-existing", "existingNoteContent": "  "})")
            << QStringList() << QStringList{u"I found a related rule already — this expands it. Confirm to merge."_s}
            << QStringList{u"—"_s};
        // Playbook scopes and dispositions are matched by exact case, unlike the dispositions of
        // rules and tiles. So "playbook:Temporary" falls back to the business scope, and the dates
        // stay hidden because the scope does not count as temporary.
        QTest::newRow("wrong case reads as business and create; an until-date alone")
            << json(R"({"spec": {"content": "X", "scope": "playbook:Temporary", "validity": {"until": "2026-03-31"}},
                       "disposition": "Merge-Into-Existing"})")
            << QStringList() << QStringList{u"Here's the rule I'm capturing"_s, u"Business preference"_s}
            << QStringList{u"Valid until"_s, u"Until 31 Mar 2026"_s};
        // The dates were in the payload all along and appear once the scope becomes temporary. The
        // numeric "from" is ignored, so the line starts with "Until".
        QTest::newRow("picking the temporary scope adds its dates; an until-date alone")
            << json(R"({"spec": {"content": "X", "validity": {"until": "2026-03-31", "from": 3}}})")
            << QStringList{u"edit"_s, u"chip:Temporary rule"_s, u"edit"_s}
            << QStringList{u"Valid until"_s, u"Until 31 Mar 2026"_s, u"Temporary rule"_s}
            << QStringList{u"Business preference"_s};
        // The ellipsis follows a subject id even when it is short enough to show in full, hence
        // "abc…".
        QTest::newRow("temporary without dates; a short subject; a custom scope elsewhere")
            << json(R"([{"spec": {"content": "X", "scope": "playbook:temporary", "subjectId": "abc"}},
                        {"spec": {"content": "Y", "scope": "playbook:custom", "customTag": "Events"}}])")
            << QStringList() << QStringList{u"No sunset date set"_s, u"Subject abc…"_s, u"Custom: Events"_s}
            << QStringList{};
        // The block of choices needs at least one existing rule to show. The headline still speaks
        // of the conflict, and an approval still sends a resolution, as a row of
        // playbookAnswers_data shows.
        QTest::newRow("conflict without its rules: no block")
            << json(R"({"spec": {"content": "X"}, "disposition": "conflicts-with-existing"})") << QStringList()
            << QStringList{u"This contradicts a rule you already have"_s} << QStringList{u"Keep new (supersede old)"_s};
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([{"content": "no spec"}])") << QStringList()
            << QStringList{u"I drafted a rule but couldn't load its details here. Please try again."_s}
            << QStringList{u"Edit"_s};
    }
    void playbookShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kPlaybook, payload, steps, shown, absent);
    }

    void playbookAnswers_data()
    {
        addAnswerColumns();
        // A conflict that nobody touched is resolved as keep-new, the first of the three choices.
        // For a conflict each array element wraps the spec and puts the resolution next to it.
        QTest::newRow("conflict untouched: keep-new, empty texts left out, the dates as ISO")
            << json(kConflict) << QStringList() << u"approve"_s
            << kConfirmHead + R"({"spec":)" + kConflictSpecOut + R"(,"conflictResolution":"keep-new"}]})";
        QTest::newRow("conflict, the second choice: keep-old")
            << json(kConflict) << QStringList{u"radio:Keep old (discard new)"_s} << u"approve"_s
            << kConfirmHead + R"({"spec":)" + kConflictSpecOut + R"(,"conflictResolution":"keep-old"}]})";
        QTest::newRow("conflict without its rules still resolves")
            << json(R"({"spec": {"content": "X"}, "disposition": "conflicts-with-existing"})") << QStringList()
            << u"approve"_s
            << kConfirmHead +
                   R"({"spec":{"content":"X","scope":"playbook:business"},"conflictResolution":"keep-new"}]})";
        // Without a conflict the element holds the spec and no resolution. Clearing the rule is an
        // edit like any other, so content goes out as an empty text and does not fall back to the
        // proposal.
        QTest::newRow("merge: the spec alone; a cleared rule goes out empty")
            << json(kMerge) << QStringList{u"edit"_s, u"type:The rule="_s} << u"approve"_s
            << kConfirmHead + R"({"spec":{"content":"","scope":"playbook:brand-voice","mergesIntoNoteId":"n2"}}]})";
        // The empty subject id is dropped but the empty validity object is kept, so an object
        // counts as given even without members. The picked scope replaces the misspelt one.
        QTest::newRow("a picked scope; an empty validity stays an empty object")
            << json(R"({"spec": {"content": "X", "scope": "playbook:Temporary", "validity": {}, "subjectId": ""}})")
            << QStringList{u"edit"_s, u"chip:Operations"_s} << u"approve"_s
            << kConfirmHead + R"({"spec":{"content":"X","scope":"playbook:operations","validity":{}}}]})";
        QTest::newRow("decline") << json(kConflict) << QStringList{u"radio:Keep both (decide later)"_s} << u"decline"_s
                                 << kCancelProposal;
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"({"spec": null})") << QStringList() << u"approve"_s
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
    }
    void playbookAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QByteArray, event);
        answerAndCompare(kPlaybook, payload, steps, answer, event);
    }

    // ---- tiles ----

    void widgetShows_data()
    {
        addShowColumns();
        // An empty subject id means that the subject is still to be created, and the card says so.
        // Medium is what the card falls back to for an unknown size, which does not make it part
        // of the answer.
        QTest::newRow("blank shape and an unknown size: the default shape, medium, a subject to create")
            << json(kBlankTile) << QStringList()
            << QStringList{u"Here's the widget I drafted"_s,
                           u"(new — will create on confirm)"_s,
                           u"Subject pulse"_s,
                           u"medium"_s,
                           u"Market footfall"_s,
                           u"What to pay attention to"_s}
            << QStringList{u"small"_s, u"large"_s};
        // The disposition is written "Update" and still recognized. The existing name is trimmed
        // and serves both the badge and the title, and LARGE is shown in lower case.
        QTest::newRow("a refresh without a headline: the badge, the tile's name as title, unknown subject")
            << json(kRefreshTile) << QStringList()
            << QStringList{u"Here's the refresh I drafted"_s,
                           u"I found \"Rivals\" already — I'll refresh it in place."_s,
                           u"Rivals"_s,
                           u"(unknown Subject)"_s,
                           u"Competitor watch"_s,
                           u"large"_s}
            << QStringList{u"medium"_s};
        QTest::newRow("edit mode: guidance and the three sizes")
            << json(kBlankTile) << QStringList{u"edit"_s}
            << QStringList{u"Keep it concise — the EA reads this as your editorial brief."_s,
                           u"What kinds of recommendations to surface — and which to suppress."_s,
                           u"small"_s,
                           u"medium"_s,
                           u"large"_s,
                           u"Subject pulse"_s}
            << QStringList{};
        // With a headline the subject chip has a name to show, so the note about an unknown
        // subject disappears. A shape that has no label is shown by its raw id.
        QTest::newRow("a headline shows as the watched chip and the title; an unlisted shape as its id")
            << json(R"({"spec": {"shapeId": "bakery.oven", "subjectId": "s"}, "headline": " Oven ",
                       "disposition": "create"})")
            << QStringList() << QStringList{u"Oven"_s, u"bakery.oven"_s}
            << QStringList{u"(unknown Subject)"_s, u"I found this widget already — I'll refresh it in place."_s};
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([{"spec": []}, "x"])") << QStringList()
            << QStringList{u"I drafted a widget but the payload looks empty — sorry, please try again."_s}
            << QStringList{u"Edit"_s};
    }
    void widgetShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kWidget, payload, steps, shown, absent);
    }

    void widgetAnswers_data()
    {
        addAnswerColumns();
        // Nothing was tapped, so the size is left out although the card displayed medium. The next
        // row is the counterpart.
        QTest::newRow("blank shape and xl: the default shape, no size, the order cut")
            << json(kBlankTile) << QStringList() << u"approve"_s << kConfirmHead + kBlankTileOut + "]}";
        // A tap on the chip that already looks chosen still counts as a choice: from then on the
        // size is sent.
        QTest::newRow("medium tapped: then it is sent")
            << json(kBlankTile) << QStringList{u"edit"_s, u"chip:medium"_s} << u"approve"_s
            << kConfirmHead +
                   QByteArray(kBlankTileOut)
                       .replace("\"Suggest stall moves\"", "\"Suggest stall moves\",\"size\":\"medium\"") +
                   "]}";
        // Trimming happens to typed text as well, so "  Queues  " is sent as "Queues". The cleared
        // policy stays in the event as an empty text.
        QTest::newRow("typed blanks are trimmed, a cleared policy goes out empty")
            << json(kBlankTile)
            << QStringList{u"edit"_s, u"type:What to pay attention to=  Queues  "_s, u"type:How I should advise="_s}
            << u"approve"_s
            << kConfirmHead +
                   QByteArray(kBlankTileOut)
                       .replace("Market footfall", "Queues")
                       .replace("\"Suggest stall moves\"", "\"\"") +
                   "]}";
        // The size is matched without regard to case and sent in lower case. The order "2" is a
        // text, not a number, and is therefore left out, as is the existing name, which serves the
        // display only.
        QTest::newRow("LARGE goes back lower-case, a text order is none")
            << json(kRefreshTile) << QStringList() << u"approve"_s
            << kConfirmHead + R"({"shapeId":"common.competitors","subjectId":"s1","synthesisFocus":"",)"
                              R"("actionPolicy":"","size":"large","updatesWidgetId":"w1"}]})";
        // Only the second tile was edited, so it alone gains "large". The first goes out with no
        // size, and the third keeps its own "small" and gets the default shape.
        QTest::newRow("three tiles confirmed together, each with its own edit")
            << json(kThreeTiles) << QStringList{u"edit:1"_s, u"chip:large"_s} << u"approve"_s
            << kConfirmHead +
                   R"({"shapeId":"common.competitors","subjectId":"s1","synthesisFocus":"Prices","actionPolicy":""},)"
                   R"({"shapeId":"marketing.signal","subjectId":"s2","synthesisFocus":"Posts","actionPolicy":"",)"
                   R"("size":"large"},)"
                   R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"Footfall","actionPolicy":"",)"
                   R"("size":"small"}]})";
        QTest::newRow("decline") << json(kBlankTile) << QStringList{u"edit"_s, u"chip:small"_s} << u"decline"_s
                                 << kCancelProposal;
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"([{"tile": {}}])") << QStringList() << u"approve"_s
            << QByteArray(R"({"kind":"confirm-proposal-v1","proposalId":"int-1"})");
    }
    void widgetAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QByteArray, event);
        answerAndCompare(kWidget, payload, steps, answer, event);
    }

    // ---- the source a plan needs ----

    void sourceShows_data()
    {
        addShowColumns();
        // A row's accessible name joins its label and the badge, as in "B, Best match". With
        // several candidates the card asks "Which one?" and does not offer a connect tile.
        QTest::newRow("candidates: the kind's label, the intent, which one")
            << json(kCandidates) << QStringList() << QStringList{u"CSV upload"_s,    u"I need a source to feed this"_s,
                                                                 u"Compare sales"_s, u"Which one?"_s,
                                                                 u"B, Best match"_s, u"A"_s}
            << QStringList{u"A, Best match"_s, u"Connect CSV upload to enable this"_s};
        QTest::newRow("one candidate: the tile, no question")
            << json(R"({"adapterKind": "erp_query", "candidates": [{"id": "q1", "label": "Stock levels"}]})")
            << QStringList() << QStringList{u"ERP query"_s, u"I need a source to feed this"_s, u"Stock levels"_s}
            << QStringList{u"Which one?"_s};
        // The intent appears twice: as given, and worked into the sentence with small letters and
        // without its exclamation mark. The kind is recognized with a capital, and the usual
        // Approve gives way to the three connection answers.
        QTest::newRow("a connection: the why sentence, the tile and its note")
            << json(
                   R"({"adapterKind": "Connection", "channelLabel": " LinkedIn ", "sourceIntent": "Watch The Launch!"})")
            << QStringList()
            << QStringList{u"LinkedIn"_s,
                           u"To watch the launch, I need your LinkedIn account connected."_s,
                           u"Watch The Launch!"_s,
                           u"Connect LinkedIn to enable this"_s,
                           u"\"Save for later\" keeps this plan. It starts working once LinkedIn is connected."_s,
                           u"Connect now"_s,
                           u"Save for later"_s,
                           u"Skip this"_s}
            << QStringList{u"Approve"_s, u"Which one?"_s};
        // With no label and no intent, each sentence has a wording of its own instead of a gap.
        QTest::newRow("a connection with nothing named")
            << json(R"({"adapterKind": "connection"})") << QStringList()
            << QStringList{u"Account"_s, u"I need a connected account to do this."_s,
                           u"Connect an account to enable this"_s,
                           u"\"Save for later\" keeps this plan. It starts working once you connect the account."_s}
            << QStringList{};
        // Underscores separate the words and each word gets a capital, so "shop_api_feed" reads
        // "Shop Api Feed". The intent is a list and the candidates are an object, so neither is
        // used.
        QTest::newRow("other kinds read word by word; values of other types as absent")
            << json(R"({"adapterKind": "shop_api_feed", "sourceIntent": ["x"], "candidates": {"id": "a"}})")
            << QStringList() << QStringList{u"Shop Api Feed"_s, u"Connect Shop Api Feed to enable this"_s}
            << QStringList{u"x"_s};
        // This card reads one object. A list is unreadable even when it holds a proper object, in
        // contrast to the rule, playbook and tile cards, which accept both forms.
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([{"adapterKind": "connection"}])") << QStringList()
            << QStringList{u"I wanted to discover a source but the payload looks empty — please try again."_s}
            << QStringList{};
    }
    void sourceShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kSource, payload, steps, shown, absent);
    }

    void sourceAnswers_data()
    {
        addAnswerColumns();
        // Nobody picked anything, so the answer names b, the candidate with the highest
        // confidence, and not a, which comes first in the payload.
        QTest::newRow("the best match is chosen at first; texts trimmed")
            << json(kCandidates) << QStringList() << u"approve"_s
            << kPrerequisiteHead +
                   R"({"adapterKind":"operator_csv","sourceIntent":"Compare sales","selectedCandidateId":"b"}})";
        QTest::newRow("another candidate picked")
            << json(kCandidates) << QStringList{u"radio:A"_s} << u"approve"_s
            << kPrerequisiteHead +
                   R"({"adapterKind":"operator_csv","sourceIntent":"Compare sales","selectedCandidateId":"a"}})";
        QTest::newRow("without confidences the first in payload order")
            << json(
                   R"({"adapterKind": "erp_query", "candidates": [{"id": "x", "label": "X"}, {"id": "y", "label": "Y"}]})")
            << QStringList() << u"approve"_s
            << kPrerequisiteHead + R"({"adapterKind":"erp_query","selectedCandidateId":"x"}})";
        // The payload names no kind and no intent, and those keys are left out instead of being
        // sent empty.
        QTest::newRow("one candidate: its id")
            << json(R"({"candidates": [{"id": "q1", "label": "Stock", "confidence": 1}]})") << QStringList()
            << u"approve"_s << kPrerequisiteHead + R"({"selectedCandidateId":"q1"}})";
        // The kind goes back in the spelling it arrived in, "Connection", although it was matched
        // without regard to case. The channel label is for display and is not sent.
        QTest::newRow("a connection saved for later: no candidate")
            << json(R"({"adapterKind": "Connection", "channelLabel": "LinkedIn", "sourceIntent": " Watch it "})")
            << QStringList() << u"save"_s
            << kPrerequisiteHead + R"({"adapterKind":"Connection","sourceIntent":"Watch it"}})";
        QTest::newRow("a connection skipped")
            << json(R"({"adapterKind": "connection"})") << QStringList() << u"skip"_s << kCancelPrerequisite;
        QTest::newRow("declined") << json(kCandidates) << QStringList{u"radio:A"_s} << u"decline"_s
                                  << kCancelPrerequisite;
        // The numeric kind, the listed intent and the candidate with a numeric id all drop out.
        // What remains is an empty object, so the key editedPayload is present, unlike in the row
        // below where the payload as a whole cannot be read.
        QTest::newRow("values of other types: nothing to send")
            << json(R"({"adapterKind": 5, "sourceIntent": ["x"], "candidates": [{"id": 1, "label": "L"}]})")
            << QStringList() << u"approve"_s << kPrerequisiteHead + "{}}";
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"([1])") << QStringList() << u"approve"_s
            << QByteArray(R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1"})");
    }
    void sourceAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QByteArray, event);
        answerAndCompare(kSource, payload, steps, answer, event);
    }

    // Ranked highest first, "Best match" on the first row only when it has a confidence, the
    // first chosen; a tap moves the choice.
    void candidatesRankAndChoose()
    {
        QWidget window;
        HITLInterruptCard *card = standalone(
            kSource, json(R"({"candidates": [{"id": "a", "label": "A"}, {"id": "b", "label": "B", "confidence": 0.5},
                                    {"id": "c", "label": "C", "confidence": 0.5}, {"id": "d", "label": "D", "confidence": 2}]})"),
            &window);
        auto *body = card->findChild<SourceAdapterPrerequisiteCard *>();
        QVERIFY(body);
        QStringList order;
        for (SourceCandidateRow *row : body->candidateRows())
            order << row->candidateId() + (row->isSelected() ? u"*"_s : QString());
        QCOMPARE(order, (QStringList{u"d*"_s, u"b"_s, u"c"_s, u"a"_s}));
        QCOMPARE(body->findChildren<ElegantToneChip *>(u"sourceBestMatch"_s).size(), 1);
        // Index 3 is a, the last of the ranked rows. The rows are fetched again after the tap, so
        // the checks do not depend on whether the body kept its widgets.
        QTest::mouseClick(body->candidateRows().at(3), Qt::LeftButton);
        QVERIFY(body->candidateRows().at(3)->isSelected());
        QVERIFY(!body->candidateRows().at(0)->isSelected());
    }

    // A connection whose label names no in-place connect opens the accounts page.
    void connectTileWithoutTargetOpensAccounts()
    {
        auto chat = openChat({storedInterrupt(kSource, json(R"({"adapterKind": "connection"})"))});
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, &window);
        QVERIFY(card && card->isConnectCapable());
        QVERIFY(perform(card, {u"tile"_s}));
        QTRY_COMPARE(m_targets.pushed, QStringList{u"/settings/accounts"_s});
        // Opening the accounts page is not an answer: the proposal must stay open, so nothing may
        // have been posted.
        QCOMPARE(posts().size(), 0);
    }

    // The body's tile connects in place: success shows the account connected and answers
    // nothing; a failure says so and offers the tile again.
    void connectTileRunsTheConnectInPlace_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("toasts");
        QTest::newRow("success") << u"success"_s << u"Instagram connected"_s
                                 << u"You're connected. \"Save for later\" locks this plan in."_s << 0;
        QTest::newRow("failure")
            << u"error"_s << u"Connect Instagram to enable this"_s
            << u"\"Save for later\" keeps this plan. It starts working once Instagram is connected."_s << 1;
    }
    void connectTileRunsTheConnectInPlace()
    {
        QFETCH(QString, status);
        QFETCH(QString, tile);
        QFETCH(QString, note);
        QFETCH(int, toasts);
        // The tile first asks the backend for a connection and gets the address to open. Without
        // this route the flow could not reach the callback that the test supplies.
        m_backend.on(
            u"POST"_s, u"/oauth/initiate-connection"_s,
            FakeResponse::json(QJsonObject{{u"connectionToken"_s, u"t1"_s}, {u"redirectUrl"_s, u"/oauth/start"_s}}));
        auto chat =
            openChat({storedInterrupt(kSource, json(R"({"adapterKind": "connection", "channelLabel": "Instagram"})"))});
        // Answers in place of the browser: whatever address is opened, the sign-in returns at once
        // with the status of the row.
        m_ui.callbackFor = [status](const QUrl &) {
            return QUrl(u"solmek-auth://callback?status="_s + status + u"&provider=facebook"_s);
        };
        QWidget window;
        HITLInterruptCard *card = cardFor(*chat, &window);
        QVERIFY(card);
        QVERIFY(perform(card, {u"tile"_s}));
        auto *body = card->findChild<SourceAdapterPrerequisiteCard *>();
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/oauth/initiate-connection"_s).size(), 1);
        QTRY_COMPARE(body->tileText()->text(), tile);
        // The tile's text alone does not show that the flow is over. The note, the toasts and the
        // posts are read only after the card's state has stopped connecting.
        QTRY_VERIFY(!card->state()->connecting());
        QCOMPARE(body->note()->text(), note);
        QCOMPARE(m_ui.toastsTitled(u"Couldn't connect. Try again."_s), toasts);
        // Even a successful connection sends nothing by itself. The plan is answered only when the
        // person presses one of the card's buttons.
        QCOMPARE(posts().size(), 0);
    }

    // The choice, the typed name and the picked kind live in the card state the conversation
    // keeps: a row built again shows and sends them.
    void choicesOutliveTheRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("event");
        QTest::newRow("a picked candidate")
            << kSource << json(kCandidates) << QStringList{u"radio:A"_s}
            << kPrerequisiteHead +
                   R"({"adapterKind":"operator_csv","sourceIntent":"Compare sales","selectedCandidateId":"a"}})";
        // Mixes both ways of editing, typing and a menu pick, so that each has to be written to
        // the shared state and not just to the widget that showed it.
        QTest::newRow("a typed name and kind")
            << kSubjectCreate << json(R"({"proposedName": "Crumb", "category": "PERSON"})")
            << QStringList{u"type:Name=Crumb & Co"_s, u"kind:Cohort"_s}
            << kPrerequisiteHead + R"({"category":"COHORT","proposedName":"Crumb & Co"}})";
        QTest::newRow("a conflict choice")
            << kPlaybook << json(kConflict) << QStringList{u"radio:Keep both (decide later)"_s}
            << kConfirmHead + R"({"spec":)" + kConflictSpecOut + R"(,"conflictResolution":"keep-both"}]})";
    }
    void choicesOutliveTheRow()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, event);
        auto chat = openChat({storedInterrupt(kind, payload)});
        m_backend.on(u"POST"_s, kRespond, answerStream());
        // Declared before the window, so the states outlive the cards that the window owns and
        // that work with them.
        HitlCardStates states;
        QWidget window;
        OverlayHost::install(&window);
        {
            // The pointer ends the first card at the close of this block, ahead of the window that
            // is its parent. Nothing of its widgets is left when the second card is built, so what
            // that one knows can only come from the shared states.
            std::unique_ptr<HITLInterruptCard> card(cardFor(*chat, &window, &states));
            QVERIFY(card);
            QVERIFY(perform(card.get(), steps));
        }
        HITLInterruptCard *again = cardFor(*chat, &window, &states);
        QVERIFY(again);
        // No step is performed on the second card. Its approval has to send what was chosen on the
        // first.
        QTest::mouseClick(again->approveButton(), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), 1);
        QCOMPARE(resumeEventOf(posts().first().body), event);
        QTRY_VERIFY(!chat->isStreaming());
    }

    // ---- the subject a plan needs ----

    void subjectCreateShows_data()
    {
        addShowColumns();
        // The hint values are put into words by type: the list in brackets, the null as a dash and
        // the number as its digits. The absent text makes sure that the kind is shown by its label
        // and not by the spelling of the payload.
        QTest::newRow("an organisation: its own label, why, and what was picked up")
            << json(kOrganisation) << QStringList()
            << QStringList{u"Organisation"_s,
                           u"I'd like to add this to your Subjects"_s,
                           u"They sell near you"_s,
                           u"[Oslo, Bergen]"_s,
                           u"—"_s,
                           u"2019"_s,
                           u"crumb.example"_s,
                           u"owner"_s}
            << QStringList{u"Organization"_s};
        // "Organisation" must be gone from the whole card, so the header chip and the picker both
        // have to follow the pick.
        QTest::newRow("a picked kind changes the header chip at once")
            << json(kOrganisation) << QStringList{u"kind:You / your org"_s} << QStringList{u"You / your org"_s}
            << QStringList{u"Organisation"_s};
        // Blank reasons and empty hints must also take their headings with them, or the card would
        // show titles over nothing.
        QTest::newRow("an unknown kind is Other; empty hints show nothing")
            << json(R"({"proposedName": "Bakes", "category": "BRAND", "hintFields": {}, "reason": "  "})")
            << QStringList() << QStringList{u"Other"_s} << QStringList{u"What I picked up"_s, u"Why"_s};
        QTest::newRow("nothing readable: the fallback sentence")
            << json(R"([{"proposedName": "x"}])") << QStringList()
            << QStringList{u"I wanted to add this but couldn't read the details. Please try again."_s} << QStringList{};
    }
    void subjectCreateShows()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        showsAndHides(kSubjectCreate, payload, steps, shown, absent);
    }

    void subjectCreateAnswers_data()
    {
        addAnswerColumns();
        // The hint keys come out in alphabetical order, not as the fixture has them, because
        // QJsonObject keeps its keys sorted. The outer keys follow the order the event writes them
        // in.
        QTest::newRow("untouched: the kind upper-cased, the name trimmed, the hints as received")
            << json(kOrganisation) << QStringList() << u"approve"_s
            << kPrerequisiteHead + R"({"category":"ORGANIZATION","proposedName":"Crumb & Co",)"
                                   R"("hintFields":{"cities":["Oslo","Bergen"],"founded":2019,"owner":null,)"
                                   R"("website":"crumb.example"}}})";
        QTest::newRow("a typed name and a picked kind")
            << json(kOrganisation) << QStringList{u"type:Name=  Crumb and Company "_s, u"kind:Media outlet"_s}
            << u"approve"_s
            << kPrerequisiteHead + R"({"category":"MEDIA_OUTLET","proposedName":"Crumb and Company",)"
                                   R"("hintFields":{"cities":["Oslo","Bergen"],"founded":2019,"owner":null,)"
                                   R"("website":"crumb.example"}}})";
        // An empty object of hints still counts as given and is sent. The unknown kind goes out as
        // OTHER, just as it is shown.
        QTest::newRow("empty hints are still sent, a list of hints is not")
            << json(R"({"proposedName": "A", "category": "BRAND", "hintFields": {}})") << QStringList() << u"approve"_s
            << kPrerequisiteHead + R"({"category":"OTHER","proposedName":"A","hintFields":{}}})";
        // A name of the wrong type is sent as an empty text, while hints of the wrong type leave
        // no key behind.
        QTest::newRow("hints that are a list, texts of other types: left out, Other, empty")
            << json(R"({"proposedName": 5, "category": 3, "hintFields": []})") << QStringList() << u"approve"_s
            << kPrerequisiteHead + R"({"category":"OTHER","proposedName":""}})";
        QTest::newRow("declined") << json(kOrganisation) << QStringList{u"kind:Topic"_s} << u"decline"_s
                                  << kCancelPrerequisite;
        QTest::newRow("nothing readable: a bare confirm")
            << json(R"([{"proposedName": "x"}])") << QStringList() << u"approve"_s
            << QByteArray(R"({"kind":"confirm-prerequisite-v1","proposalId":"int-1"})");
    }
    void subjectCreateAnswers()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QByteArray, event);
        answerAndCompare(kSubjectCreate, payload, steps, answer, event);
    }

    // The name field shows the proposed name with its blanks.
    void subjectCreateNameKeepsItsBlanks()
    {
        QWidget window;
        HITLInterruptCard *card = standalone(kSubjectCreate, json(kOrganisation), &window);
        auto *name = qobject_cast<QLineEdit *>(editorNamed(card, u"Name"_s));
        QVERIFY(name);
        // Trimming takes place when the answer is sent, not when the field is filled. The person
        // sees exactly what was proposed, and the untouched row above still sends "Crumb & Co".
        QCOMPARE(name->text(), u"  Crumb & Co  "_s);
    }

    // ---- accessibility ----

    // Pickers, conflict choices and candidates are radio buttons that report the chosen one.
    void choicesAreRadioButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonValue>("payload");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("unchecked");
        // One checked entry is expected from each of the three pickers, which shows that they form
        // separate groups and do not clear one another.
        QTest::newRow("rule pickers") << kMandate << json(kExtend) << QStringList{u"edit"_s}
                                      << QStringList{u"high"_s, u"Alert me"_s, u"Auto"_s}
                                      << QStringList{u"low"_s, u"medium"_s, u"urgent"_s, u"Take action"_s,
                                                     u"Ask first"_s};
        QTest::newRow("a rule picker after a pick")
            << kMandate << json(kExtend) << QStringList{u"edit"_s, u"a11y:low"_s} << QStringList{u"low"_s}
            << QStringList{u"high"_s};
        QTest::newRow("conflict choices")
            << kPlaybook << json(kConflict) << QStringList{u"radio:Keep both (decide later)"_s}
            << QStringList{u"Keep both (decide later)"_s}
            << QStringList{u"Keep new (supersede old)"_s, u"Keep old (discard new)"_s};
        QTest::newRow("scope picker") << kPlaybook << json(kConflict) << QStringList{u"edit"_s}
                                      << QStringList{u"Temporary rule"_s}
                                      << QStringList{u"Business preference"_s, u"Custom"_s};
        // Medium is reported as checked although the proposed size was unknown, so the accessible
        // state matches what the card displays and not what it would send.
        QTest::newRow("tile sizes") << kWidget << json(kBlankTile) << QStringList{u"edit"_s} << QStringList{u"medium"_s}
                                    << QStringList{u"small"_s, u"large"_s};
        QTest::newRow("candidates") << kSource << json(kCandidates) << QStringList{u"radio:A"_s} << QStringList{u"A"_s}
                                    << QStringList{u"B, Best match"_s};
    }
    void choicesAreRadioButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonValue, payload);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        QWidget window;
        HITLInterruptCard *card = standalone(kind, payload, &window);
        QVERIFY(perform(card, steps));
        QHash<QString, bool> seen;
        // Keyed by name, so when two radio buttons share a name the later one in the tree decides
        // the entry.
        for (const RadioSeen &radio : radiosOf(card))
            seen.insert(radio.name, radio.checked);
        for (const QString &name : checked)
            QVERIFY2(seen.value(name, false), qPrintable(name + u" not a checked radio button"_s));
        // The check for presence is needed, because a name that is not in the hash would also read
        // as not checked.
        for (const QString &name : unchecked)
            QVERIFY2(seen.contains(name) && !seen.value(name), qPrintable(name + u" not an unchecked radio button"_s));
        // The first action presses: a candidate's row or a conflict choice is chosen through it.
        if (steps.first().startsWith(u"radio:")) {
            // Takes a choice that is not the current one, so that the state has to change for the
            // test to pass. For the candidates this is "B, Best match", which buttonNamed can find
            // by the accessible name.
            const QString other = unchecked.first();
            QAbstractButton *row = kind == kSource
                                       ? static_cast<QAbstractButton *>(buttonNamed<SourceCandidateRow>(card, other))
                                       : buttonNamed<ProposalRadioRow>(card, other);
            QVERIFY(row);
            QAccessibleActionInterface *action = QAccessible::queryAccessibleInterface(row)->actionInterface();
            QVERIFY(action);
            action->doAction(action->actionNames().first());
            // The lambda is called within the macro's expression, so each retry walks the
            // accessibility tree again and sees the controls of a rebuilt card.
            QTRY_VERIFY([&] {
                for (const RadioSeen &radio : radiosOf(card)) {
                    if (radio.name == other)
                        return radio.checked;
                }
                return false;
            }());
        }
    }

    // A pick rebuilds the card: the focus stays on the picked control and Tab walks on through
    // the card to its answers before it leaves the card.
    void aPickKeepsTheKeyboardInTheCard()
    {
        QWidget window;
        HITLInterruptCard *card = standalone(kPlaybook, json(kConflict), &window);
        auto *after = new QLineEdit(&window); // later in the window's tab chain than the card
        after->move(0, 1300);
        after->show();
        // Keyboard focus exists only in an active window. Without the wait,
        // QApplication::focusWidget could still be null when the test reads it.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString pick = u"Keep old (discard new)"_s;
        ProposalRadioRow *row = buttonNamed<ProposalRadioRow>(card, pick);
        QVERIFY(row);
        row->setFocus();
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_VERIFY([&] {
            // The focused row must be a new one with the same name that is chosen. The old row is
            // compared by address only, as it may already have been deleted.
            auto *now = qobject_cast<ProposalRadioRow *>(QApplication::focusWidget());
            return now && now != row && (now->text() == pick || now->accessibleName() == pick) && now->isChosen();
        }());
        bool reachedApprove = false;
        // The limit ends the walk if Approve is never reached. On the way the focus must stay
        // inside the card; the extra field placed after it gives Tab somewhere outside to go, so
        // leaving early is noticed.
        for (int step = 0; step < 30 && !reachedApprove; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY2(now && card->isAncestorOf(now), "Tab left the card before its answers");
            auto *button = qobject_cast<QAbstractButton *>(now);
            reachedApprove = button && (button->text() == u"Approve"_s || button->accessibleName() == u"Approve"_s);
        }
        QVERIFY(reachedApprove);
    }

    // ---- the devbackend's turns ----

    void devbackendTurns_data()
    {
        // Here the shown texts come before the steps, the reverse of the other tables, because
        // they are checked on the untouched card. Rows must follow this order.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("sent");
        // The wording in the command is what the devbackend's script answers to, so changing a
        // command can change the card that comes back.
        QTest::newRow("mandate: an extension")
            << u"Draft a mandate for price moves"_s << kMandate
            << QStringList{u"I'm extending \"Competitor price moves\" — adding Twitter (filter out), YouTube and News (alerts)."_s,
                           u"Then ping the owner"_s}
            << QStringList{u"edit"_s, u"chip:urgent"_s} << u"approve"_s << QByteArray("\"priority\":\"URGENT\"");
        QTest::newRow("playbook: a conflict")
            << u"Put it in the playbook"_s << kPlaybook
            << QStringList{u"This contradicts a rule you already have"_s, u"From 1 Mar 2026  ·  Until 31 Mar 2026"_s}
            << QStringList{u"radio:Keep old (discard new)"_s} << u"approve"_s
            << QByteArray("\"conflictResolution\":\"keep-old\"");
        QTest::newRow("widgets: three") << u"Show me three widgets"_s << kWidget
                                        << QStringList{u"Competitor watch"_s, u"(new — will create on confirm)"_s}
                                        << QStringList() << u"approve"_s
                                        << QByteArray("\"shapeId\":\"generic.subject-pulse\"");
        QTest::newRow("source: candidates")
            << u"Which source should you use?"_s << kSource << QStringList{u"Spring sales export.csv, Best match"_s}
            << QStringList{u"radio:Sales 2025.csv"_s} << u"approve"_s
            << QByteArray("\"selectedCandidateId\":\"csv-2025\"");
        QTest::newRow("source: a connection")
            << u"Use my account as the source"_s << kSource << QStringList{u"Connect LinkedIn to enable this"_s}
            << QStringList() << u"save"_s << QByteArray("\"adapterKind\":\"Connection\"");
        QTest::newRow("subject") << u"Add Crumb as a subject"_s << kSubjectCreate
                                 << QStringList{u"Organisation"_s, u"[Oslo, Bergen]"_s} << QStringList() << u"approve"_s
                                 << QByteArray("\"proposedName\":\"Crumb & Co\"");
    }
    void devbackendTurns()
    {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, steps);
        QFETCH(QString, answer);
        QFETCH(QByteArray, sent);
        QString error;
        // The routes and turns come from the devbackend's own conversation file, whose directory
        // is set when the test is built. A file that cannot be loaded fails the test with the
        // loader's message.
        const auto fixture =
            ConversationFixture::load(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES) + u"/conversations.json"_s, &error);
        QVERIFY2(fixture, qPrintable(error));
        fixture->installRoutes(m_backend);
        fixture->installChatStream(m_backend);
        // No conversation is opened first. The command itself starts the exchange, as for a person
        // who types into a new chat.
        ChatService chat;
        QVERIFY(QCoro::waitFor(chat.sendMessage(command)));
        // The scripted stream may take longer than the usual five seconds of the retrying macros,
        // so the limit is raised here and after the answer.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
        // Loads the messages again after the stream, so that the card is built from the stored
        // interrupt and its metadata.
        QCoro::waitFor(chat.loadMessages());
        const Message *pending = nullptr;
        for (const Message &m : chat.messages()) {
            // The loop does not stop at a match, so the last pending interrupt is used when there
            // are several.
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
        card->setFixedWidth(600);
        window.resize(640, 2000);
        window.show();
        for (const QString &text : shown)
            QTRY_VERIFY2(visibleNames(card).contains(text), qPrintable(text));
        QVERIFY(perform(card, steps));
        // Only "save" is told apart; any other answer presses Approve. These turns do not cover
        // declining.
        QTest::mouseClick(answer == u"save" ? card->saveForLaterButton() : card->approveButton(), Qt::LeftButton);
        // Picks the post that is marked as an answer to an interrupt and passes over any other
        // post to the same path, such as one that carries a typed command. It is a lambda so that
        // the retrying check below looks at the requests again each time.
        const auto event = [&] {
            for (const FakeRequest &r : posts()) {
                if (r.body.contains("\"isInterruptResponse\":true"))
                    return resumeEventOf(r.body);
            }
            return QByteArray();
        };
        QTRY_VERIFY(!event().isEmpty());
        // Looks for one telling fragment instead of the whole event. The exact bytes are compared
        // in the tables above, so the devbackend's texts can change without breaking this test.
        QVERIFY2(event().contains(sent), event().constData());
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming(), 15000);
    }
};

// A plain function instead of a main, so that a runner can call this test along with others. The
// result is qExec's: zero when everything passed. The class with Q_OBJECT is defined in this
// source file, which is why its moc output has to be included at the end.
int runCardProposalsTest(int argc, char *argv[])
{
    CardProposalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_card_proposals.moc"
