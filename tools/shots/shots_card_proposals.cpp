// The rule, playbook and tile proposals in view and edit mode, and the source and subject
// prerequisites as they open and after a choice.
#include "shot_registry.h"

#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "features/chat/proposals/source_adapter_prerequisite_card.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// The ids are fixed, which is enough because a shot holds a single card. The kind in the metadata
// has to be the one the card is built with, and card() passes the same value to both.
Message interrupt(ChatPayloadKind kind, const QJsonValue &payload)
{
    Message m;
    m.id = QStringLiteral("c51");
    m.interruptId = QStringLiteral("int-c51");
    m.messageType = QStringLiteral("interrupt");
    m.metadata = QJsonObject{{QStringLiteral("type"), QStringLiteral("interrupt")},
                             {QStringLiteral("payloadKind"), toWire(kind)},
                             {QStringLiteral("interruptStatus"), QStringLiteral("PENDING")},
                             {QStringLiteral("payload"), payload}};
    return m;
}

// Takes an object or an array at the top, so a payload can be written in either form. Text that
// does not parse ends up as an empty object, and the card is then built from nothing without an
// error here.
QJsonValue parsed(const char *text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// The action text begins with a joining "and then" and holds two steps, which tests how the card
// words a chain. The addenda stand both inside the spec and beside it, with the same three values.
// They name twitter and news again, but at other layers than boundTo does.
const char *kMandate = R"({"spec": {"name": "Competitor price moves",
    "condition": "Crumb & Co changes the price of a loaf or a pastry",
    "action": "and then ping the owner, then log it in the price sheet", "boundTo": ["twitter.layer3", "news"],
    "actionType": "alert", "priority": "high", "requiresApproval": true,
    "boundToAddenda": ["twitter.layer2", "youtube", "news.layer3"]},
    "disposition": "extend", "extendsMandateName": "Competitor price moves",
    "boundToAddenda": ["twitter.layer2", "youtube", "news.layer3"]})";

// A rule with a limited validity, the whole of March, that clashes with an existing note. The
// conflict brings that note's text and the reason along, so the card has something to show for
// both sides.
const char *kPlaybook = R"({"spec": {"content": "Offer the spring tasting at half price on weekdays",
    "scope": "playbook:temporary", "subjectId": "subj-main-street",
    "validity": {"from": "2026-03-01", "until": "2026-03-31"}}, "disposition": "conflicts-with-existing",
    "conflictsWith": [{"noteId": "n1", "content": "Never discount the tasting menu",
                       "reason": "Both set the tasting menu's price"}]})";

// The merge case: the new text extends the existing one, which is sent along for comparison. It
// has no subject and no validity.
const char *kMerge = R"({"spec": {"content": "Reply to reviews within a day, and thank every regular by name",
    "scope": "playbook:brand-voice"}, "disposition": "merge-into-existing",
    "existingNoteContent": "Reply to reviews within a day"})";

// An update in which the headline and the existing tile's name differ, "Crumb & Co" against
// "Rivals", so it can be seen which of them the card uses where.
const char *kWidget = R"({"spec": {"shapeId": "common.competitors", "subjectId": "subj-crumb",
    "synthesisFocus": "Pay attention to Crumb & Co's prices and new loaves.",
    "actionPolicy": "Recommend price answers; never suggest a rebrand.", "size": "large"},
    "headline": "Crumb & Co", "disposition": "update", "existingWidgetName": "Rivals"})";

// The candidates are not sorted by confidence: 0.4 comes before 0.9, and the last one has no
// confidence at all, so the card has to cope with a missing value.
const char *kSource = R"({"adapterKind": "operator_csv", "sourceIntent": "Compare this week's sales with last spring",
    "candidates": [{"id": "a", "label": "Sales 2025.csv", "confidence": 0.4},
                   {"id": "b", "label": "Spring sales export.csv", "confidence": 0.9},
                   {"id": "c", "label": "Till export (old).csv"}]})";

// A connection has a channel label and no candidates, so there is nothing to pick from and the
// shot shows the connect form of the same prerequisite.
const char *kConnection = R"({"adapterKind": "Connection", "channelLabel": "LinkedIn",
    "sourceIntent": "Watch what people say about the bakery!"})";

// The hint fields mix a string, a list, a number and a null, so the card meets four kinds of JSON
// value in one payload.
const char *kSubject = R"({"proposedName": "Crumb & Co", "category": "organization",
    "reason": "You asked me to watch their prices.",
    "hintFields": {"website": "crumb.example", "cities": ["Oslo", "Bergen"], "founded": 2019, "owner": null}})";

// Builds the card for one payload in a box owned by the window. The stretch after it takes the
// spare height, so a card shorter than the picture keeps its own height at the top.
QWidget *card(QWidget *window, ChatPayloadKind kind, const char *payload, bool edit)
{
    // Has to come before the card, which is built for a registered kind.
    registerDefaultPayloadKinds();
    auto *box = new QWidget(window);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *c = new HITLInterruptCard(interrupt(kind, parsed(payload)), kind, nullptr, box);
    layout->addWidget(c);
    layout->addStretch(1);
    if (edit) {
        // Edit mode is reached through the card's own toggle. A card without one stays as it
        // opened; the prerequisite shots pass false and do not look for it.
        if (auto *toggle = c->findChild<EditModeToggle *>())
            toggle->click();
    }
    return box;
}

// Starts from the untouched source card and clicks its second row, so this shot and the view shot
// differ in the choice alone.
QWidget *sourcePicked(QWidget *window)
{
    QWidget *box = card(window, ChatPayloadKind::sourceAdapterPrerequisiteV1, kSource, false);
    // at(1) needs two rows, because QList::at does not accept an index past the end. With fewer
    // rows, or no such card, the box is returned without a choice. The index counts the card's
    // rows, not the payload's entries.
    if (auto *body = box->findChild<SourceAdapterPrerequisiteCard *>(); body && body->candidateRows().size() > 1)
        body->candidateRows().at(1)->click();
    return box;
}

} // namespace

SOLMEK_SHOT(
    "proposal-mandate-view", [](QWidget *w) { return card(w, ChatPayloadKind::mandateProposalV1, kMandate, false); },
    QSize(640, 820), 80);
// Edit shots reuse the view shot's payload in a taller picture: 1100 against 820 here, 1120
// against 960 for the playbook and 980 against 820 for the tile.
SOLMEK_SHOT(
    "proposal-mandate-edit", [](QWidget *w) { return card(w, ChatPayloadKind::mandateProposalV1, kMandate, true); },
    QSize(640, 1100), 120);
SOLMEK_SHOT(
    "proposal-playbook-view", [](QWidget *w) { return card(w, ChatPayloadKind::playbookProposalV1, kPlaybook, false); },
    QSize(640, 960), 80);
SOLMEK_SHOT(
    "proposal-playbook-edit", [](QWidget *w) { return card(w, ChatPayloadKind::playbookProposalV1, kPlaybook, true); },
    QSize(640, 1120), 120);
SOLMEK_SHOT(
    "proposal-playbook-merge", [](QWidget *w) { return card(w, ChatPayloadKind::playbookProposalV1, kMerge, false); },
    QSize(640, 760), 80);
SOLMEK_SHOT(
    "proposal-widget-view", [](QWidget *w) { return card(w, ChatPayloadKind::widgetProposalV1, kWidget, false); },
    QSize(640, 820), 80);
SOLMEK_SHOT(
    "proposal-widget-edit", [](QWidget *w) { return card(w, ChatPayloadKind::widgetProposalV1, kWidget, true); },
    QSize(640, 980), 120);
SOLMEK_SHOT(
    "prerequisite-source-view",
    [](QWidget *w) { return card(w, ChatPayloadKind::sourceAdapterPrerequisiteV1, kSource, false); }, QSize(640, 560),
    80);
SOLMEK_SHOT(
    "prerequisite-source-picked", [](QWidget *w) { return sourcePicked(w); }, QSize(640, 560), 80);
SOLMEK_SHOT(
    "prerequisite-source-connect",
    [](QWidget *w) { return card(w, ChatPayloadKind::sourceAdapterPrerequisiteV1, kConnection, false); },
    QSize(640, 480), 80);
SOLMEK_SHOT(
    "prerequisite-subject-create",
    [](QWidget *w) { return card(w, ChatPayloadKind::subjectCreatePrerequisiteV1, kSubject, false); }, QSize(640, 720),
    80);

} // namespace solmek::shots
