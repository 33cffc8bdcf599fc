// The stream and subject proposals in the approval card: one proposal in view and edit mode,
// and three as the keep-or-drop table, untouched and with a row dropped and one opened.
#include "shot_registry.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/glyph_button.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Wraps a proposal payload in a pending interrupt message, the form HITLInterruptCard takes. The
// interrupt id is derived from the message id, so "e1" gives "int-e1". The kind travels in the
// metadata as its wire text, and the caller must hand the same kind to the card.
Message interrupt(const QString &id, ChatPayloadKind kind, const QJsonValue &payload)
{
    Message m;
    m.id = id;
    m.interruptId = QStringLiteral("int-") + id;
    m.messageType = QStringLiteral("interrupt");
    m.metadata = QJsonObject{{QStringLiteral("type"), QStringLiteral("interrupt")},
                             {QStringLiteral("payloadKind"), toWire(kind)},
                             {QStringLiteral("interruptStatus"), QStringLiteral("PENDING")},
                             {QStringLiteral("payload"), payload}};
    return m;
}

// Takes the top-level array of the text. Text that is not valid JSON, or that has an object at the
// top, gives an empty array and no error, so even a single proposal has to be written inside
// square brackets.
QJsonValue parsed(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).array(); }

// One proposal that changes a stream already there: the disposition "update" goes with the
// existing stream's name, which differs from the proposed one.
const char *kOneStream = R"([{"spec": {"name": "Bakery mentions on Twitter", "provider": "twitter",
    "source": "@mainstreetbakes", "kind": "POLL", "cadenceMinutes": 60}, "disposition": "update",
    "existingStreamName": "Twitter mentions"}])";

// A webhook stream carries an aggregation window where the polled one has a cadence, and has no
// disposition. Its kind is in lower case here and in upper case in the other stream payloads, so
// both spellings reach the card.
const char *kOneWebhook = R"([{"spec": {"name": "Online orders", "provider": "webhook_generic",
    "source": "https://shop.example/hooks/orders", "kind": "webhook", "aggregationWindowMinutes": 15,
    "subjectId": "subj-1"}}])";

const char *kOneSubject = R"([{"spec": {"name": "Dana Ruiz", "aliases": ["@danabakes", "D. Ruiz"],
    "category": "PERSON", "canonicalId": "wd:Q-dana-ruiz"}, "disposition": "match-existing",
    "matchesExistingSubjectName": "Dana R."}])";

// The array order matters to choices(), which works by row index: row 0 is the Twitter stream it
// opens, row 1 the price news it drops. The third spec has a source of one blank and no cadence.
const char *kStreams = R"([
    {"spec": {"name": "Bakery mentions on Twitter", "provider": "twitter", "source": "@mainstreetbakes",
              "kind": "POLL", "cadenceMinutes": 60}},
    {"spec": {"name": "Sourdough price news", "provider": "news", "source": "sourdough prices",
              "kind": "POLL", "cadenceMinutes": 1440}},
    {"spec": {"name": "Online orders", "provider": "webhook_generic", "source": " ", "kind": "WEBHOOK"}}])";

// The platforms to watch stand beside the spec, not inside it. The specs thin out from row to row:
// the second has no canonical id, the third has no aliases either.
const char *kSubjects = R"([
    {"spec": {"name": "Dana Ruiz", "aliases": ["@danabakes", "D. Ruiz"], "category": "PERSON",
              "canonicalId": "wd:Q-dana-ruiz"},
     "watchOn": [{"platform": "twitter"}, {"platform": "instagram"}]},
    {"spec": {"name": "Crumb & Co", "aliases": ["Crumb and Company"], "category": "organization"},
     "watchOn": [{"platform": "facebook"}]},
    {"spec": {"name": "Sourdough prices", "category": "TOPIC"}, "watchOn": [{"platform": "news"}]}])";

// Puts the card in a box without margins, with a stretch below it that takes up the spare height,
// so the card stays at the top and is not pulled to the window's full height. The card moves from
// its first parent to the box, which then owns it, and the window owns the box.
QWidget *column(QWidget *window, QWidget *card)
{
    auto *box = new QWidget(window);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    card->setParent(box);
    layout->addWidget(card);
    layout->addStretch(1);
    return box;
}

// Builds the card for one payload and, for edit mode, gets there by clicking the card's own
// toggle, as a user would.
QWidget *proposal(QWidget *window, ChatPayloadKind kind, const char *payload, bool edit)
{
    // The kinds have to be registered before the card is built. This runs for each card made here,
    // so it must stand being repeated when one process builds several shots.
    registerDefaultPayloadKinds();
    auto *card = new HITLInterruptCard(interrupt(QStringLiteral("e1"), kind, parsed(payload)), kind, nullptr, window);
    if (edit) {
        // findChild searches the whole tree below the card and gives null when there is no toggle;
        // the card then stays in view mode.
        if (auto *toggle = card->findChild<EditModeToggle *>())
            toggle->click();
    }
    return column(window, card);
}

// The batch after the user dropped the second row and opened the first.
QWidget *choices(QWidget *window, ChatPayloadKind kind, const char *payload)
{
    QWidget *box = proposal(window, kind, payload, false);
    // The table is looked up by type. Without one, the box goes back as proposal() built it.
    if (auto *table = box->findChild<BatchProposalTable *>()) {
        // Rows count from zero, so this is the second row and the payload needs at least two
        // proposals. With kStreams it drops "Sourdough price news", and the chevron below opens
        // "Bakery mentions on Twitter".
        table->rowAt(1)->keepControl()->click();
        if (GlyphButton *chevron = table->rowAt(0)->chevron())
            chevron->click();
    }
    return box;
}

} // namespace

SOLMEK_SHOT(
    "proposal-stream-view",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::inputStreamProposalV1, kOneStream, false); }, QSize(640, 620),
    80);
// Same payload as the view shot, with 860 pixels of height in place of 620 for the edit mode.
SOLMEK_SHOT(
    "proposal-stream-edit",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::inputStreamProposalV1, kOneStream, true); }, QSize(640, 860),
    120);
SOLMEK_SHOT(
    "proposal-stream-webhook",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::inputStreamProposalV1, kOneWebhook, false); }, QSize(640, 560),
    80);
SOLMEK_SHOT(
    "proposal-subject-view",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::subjectProposalV1, kOneSubject, false); }, QSize(640, 620),
    80);
SOLMEK_SHOT(
    "proposal-subject-edit",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::subjectProposalV1, kOneSubject, true); }, QSize(640, 820),
    120);
SOLMEK_SHOT(
    "proposal-stream-batch",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::inputStreamProposalV1, kStreams, false); }, QSize(640, 560),
    80);
SOLMEK_SHOT(
    "proposal-subject-batch",
    [](QWidget *w) { return proposal(w, ChatPayloadKind::subjectProposalV1, kSubjects, false); }, QSize(640, 560), 80);
SOLMEK_SHOT(
    "proposal-stream-batch-choices",
    [](QWidget *w) { return choices(w, ChatPayloadKind::inputStreamProposalV1, kStreams); }, QSize(640, 560), 80);
SOLMEK_SHOT(
    "proposal-subject-batch-choices",
    [](QWidget *w) { return choices(w, ChatPayloadKind::subjectProposalV1, kSubjects); }, QSize(640, 600), 80);

} // namespace solmek::shots
