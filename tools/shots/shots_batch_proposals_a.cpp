// Project, follow-up plan and check-in proposals: a single card in view and edit mode, and a
// batch of three in the keep-or-drop table with one row dropped and one opened.
#include "shot_registry.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/hitl_interrupt_card.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/glyph_button.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Builds the chat message that a proposal card reads, as if an agent had paused for an answer. The
// kind is written into the metadata here and also passed to the card by the callers, so both must
// come from the same value.
Message interrupt(ChatPayloadKind kind, const QJsonValue &payload)
{
    Message m;
    m.id = QStringLiteral("b1");
    m.interruptId = QStringLiteral("int-b1");
    m.messageType = QStringLiteral("interrupt");
    // The status is PENDING so that the card is one still waiting for an answer.
    m.metadata = QJsonObject{{QStringLiteral("type"), QStringLiteral("interrupt")},
                             {QStringLiteral("payloadKind"), toWire(kind)},
                             {QStringLiteral("interruptStatus"), QStringLiteral("PENDING")},
                             {QStringLiteral("payload"), payload}};
    return m;
}

// Builds one proposal. `reasoning` also decides whether there is an open question: "p1" passes a
// text and gets both `reasoning` and `ambiguities`, while "p2" passes none and has neither key.
QJsonObject item(const QString &id, const QJsonObject &spec, const QString &reasoning = QString())
{
    QJsonObject out{{QStringLiteral("proposalIndexId"), id}, {QStringLiteral("spec"), spec}};
    if (!reasoning.isEmpty()) {
        out.insert(QStringLiteral("reasoning"), reasoning);
        out.insert(QStringLiteral("ambiguities"),
                   QJsonArray{QJsonObject{{QStringLiteral("field"), QStringLiteral("name")},
                                          {QStringLiteral("question"), QStringLiteral("Should this include the "
                                                                                      "terrace menu too?")}}});
    }
    return out;
}

QJsonArray projects()
{
    // The first project has every field used here: brief, date, three linked members and
    // reasoning. The next has only a name and brief, and the last only a name, so a batch covers
    // full and sparse rows. The single cards take the first, so keep the fullest one in front.
    return {item(QStringLiteral("p1"),
                 {{QStringLiteral("name"), QStringLiteral("Spring menu launch")},
                  {QStringLiteral("brief"), QStringLiteral("Bring the three spring offers to the menu and tell the "
                                                           "regulars before the Easter weekend starts.")},
                  {QStringLiteral("targetDate"), QStringLiteral("2026-04-03")},
                  {QStringLiteral("initialMemberLinks"),
                   QJsonArray{QJsonObject{{QStringLiteral("memberKind"), QStringLiteral("note")},
                                          {QStringLiteral("memberId"), QStringLiteral("n1")},
                                          {QStringLiteral("memberName"), QStringLiteral("Tasting notes")}},
                              QJsonObject{{QStringLiteral("memberKind"), QStringLiteral("routine")},
                                          {QStringLiteral("memberId"), QStringLiteral("r1")},
                                          {QStringLiteral("memberName"), QStringLiteral("Morning round-up")}},
                              QJsonObject{{QStringLiteral("memberKind"), QStringLiteral("document")},
                                          {QStringLiteral("memberId"), QStringLiteral("d1")},
                                          {QStringLiteral("memberName"), QStringLiteral("Price list")}}}}},
                 QStringLiteral("Let's get the spring menu out before Easter.")),
            item(QStringLiteral("p2"), {{QStringLiteral("name"), QStringLiteral("Website refresh")},
                                        {QStringLiteral("brief"), QStringLiteral("New photos and opening hours.")}}),
            item(QStringLiteral("p3"), {{QStringLiteral("name"), QStringLiteral("Supplier review")}})};
}

QJsonArray plans()
{
    // The two steps state their timing in different ways, one as a number of days and one as a
    // ready label, so both forms get drawn.
    const QJsonArray steps{QJsonObject{{QStringLiteral("offsetDays"), 1},
                                       {QStringLiteral("brief"), QStringLiteral("Thank them for coming by")}},
                           QJsonObject{{QStringLiteral("cadenceLabel"), QStringLiteral("Week 2")},
                                       {QStringLiteral("brief"), QStringLiteral("Ask what they liked best")}}};
    // The first plan has both steps and stops on a reply, the second has only the first step, and
    // the third has no `steps` key at all, which is not the same as an empty list.
    return {item(QStringLiteral("s1"),
                 {{QStringLiteral("name"), QStringLiteral("After a tasting")},
                  {QStringLiteral("description"), QStringLiteral("Two friendly notes after a guest's tasting.")},
                  {QStringLiteral("steps"), steps},
                  {QStringLiteral("stopOnReply"), true}},
                 QStringLiteral("Follow up with everyone who came to the spring tasting.")),
            item(QStringLiteral("s2"), {{QStringLiteral("name"), QStringLiteral("New supplier")},
                                        {QStringLiteral("steps"), QJsonArray{steps.first()}}}),
            item(QStringLiteral("s3"), {{QStringLiteral("name"), QStringLiteral("Lapsed regulars")},
                                        {QStringLiteral("description"), QStringLiteral("A gentle hello.")}})};
}

QJsonArray checkIns()
{
    // The cron texts read minute, hour, day, month, weekday: "0 8 * * *" is 8:00 each day and "0 9
    // * * 1" is 9:00 on Mondays, and the labels must be kept in step with them by hand. The last
    // one, midnight on 1 January, has no label, so the card has only the cron text to go by.
    return {item(QStringLiteral("r1"),
                 {{QStringLiteral("name"), QStringLiteral("Morning news round-up")},
                  {QStringLiteral("intent"), QStringLiteral("Know what is said about the shop before opening.")},
                  {QStringLiteral("action"), QStringLiteral("Pull the overnight mentions and send me a short summary")},
                  {QStringLiteral("clockCron"), QStringLiteral("0 8 * * *")},
                  {QStringLiteral("cadenceLabel"), QStringLiteral("Every day at 8:00")}},
                 QStringLiteral("Every morning, tell me what people said overnight.")),
            item(QStringLiteral("r2"), {{QStringLiteral("name"), QStringLiteral("Weekly reviews")},
                                        {QStringLiteral("action"), QStringLiteral("Summarise the reviews")},
                                        {QStringLiteral("clockCron"), QStringLiteral("0 9 * * 1")},
                                        {QStringLiteral("cadenceLabel"), QStringLiteral("Mondays at 9:00")}}),
            item(QStringLiteral("r3"), {{QStringLiteral("name"), QStringLiteral("Licence renewal")},
                                        {QStringLiteral("action"), QStringLiteral("Remind me")},
                                        {QStringLiteral("clockCron"), QStringLiteral("0 0 1 1 *")}})};
}

// Keeps the card at the top of the shot at its own height instead of letting it fill the window.
QWidget *column(QWidget *window, QWidget *card)
{
    auto *box = new QWidget(window);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The card was made as a child of the window. Moving it into the box means it is laid out
    // there and deleted together with the box.
    card->setParent(box);
    layout->addWidget(card);
    // The stretch takes the height that is left over; without it the card would be pulled down to
    // the bottom edge.
    layout->addStretch(1);
    return box;
}

QWidget *single(QWidget *window, ChatPayloadKind kind, const QJsonArray &items, bool edit)
{
    // Comes before the card is made, so that the kind handed to it is already registered. Every
    // builder here does this, so no shot depends on another having run first.
    registerDefaultPayloadKinds();
    // The payload stays an array even for one proposal, the same form a batch has. `items` must
    // not be empty, since `first()` is called on it.
    auto *card = new HITLInterruptCard(interrupt(kind, QJsonArray{items.first()}), kind, nullptr, window);
    if (edit) {
        // The toggle is found by its type. If the card has none, it stays in view mode and the
        // shot is taken like that.
        if (auto *toggle = card->findChild<EditModeToggle *>())
            toggle->click();
    }
    return column(window, card);
}

// Shows all the items in the table and drops the second one. With `withDetails` a second,
// hand-made table is put below the card.
QWidget *batch(QWidget *window, ChatPayloadKind kind, const QJsonArray &items, bool withDetails)
{
    registerDefaultPayloadKinds();
    auto *card = new HITLInterruptCard(interrupt(kind, items), kind, nullptr, window);
    // The table is there only if the card chose to draw one for this payload, so both it and the
    // row are checked before use.
    if (auto *table = card->findChild<BatchProposalTable *>()) {
        // Rows count from 0, so this is the second: for projects, "Website refresh". One press on
        // its keep control turns it to dropped, and the rows around it stay kept.
        if (BatchTableRow *row = table->rowAt(1))
            row->keepControl()->click();
    }
    if (!withDetails)
        return column(window, card);
    // The kinds give no details or marks; the table shows them when a row has them.
    auto *box = new QWidget(window);
    // Laid out here rather than with `column`, because the second table has to sit between the
    // card and the stretch.
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // The rows are written out by hand to fill the optional parts. The first has a badge, a
    // cadence, two details and three marks; the second leaves the badge and cadence unset, has an
    // empty details list and carries a single mark.
    auto *table = new BatchProposalTable(
        QStringLiteral("Streams I'd watch"),
        {BatchProposalRow{QStringLiteral("Mentions of the shop"),
                          QStringLiteral("new"),
                          QStringLiteral("Every hour"),
                          {QStringLiteral("provider: instagram"), QStringLiteral("cadence: 60 min")},
                          {QStringLiteral("instagram"), QStringLiteral("facebook"), QStringLiteral("unknown")}},
         BatchProposalRow{QStringLiteral("Reviews"), std::nullopt, std::nullopt, {}, {QStringLiteral("x")}}},
        nullptr, box);
    // Opens the first row, the one with details. The pointer is checked because a row may come
    // without a chevron.
    if (GlyphButton *chevron = table->rowAt(0)->chevron())
        chevron->click();
    layout->addWidget(table);
    layout->addStretch(1);
    return box;
}

} // namespace

SOLMEK_SHOT(
    "proposal-project-view",
    [](QWidget *w) { return single(w, ChatPayloadKind::projectProposalV1, projects(), false); }, QSize(640, 720), 80);
SOLMEK_SHOT(
    "proposal-project-edit", [](QWidget *w) { return single(w, ChatPayloadKind::projectProposalV1, projects(), true); },
    QSize(640, 860), 120);
// The only batch shot that asks for the extra table, which is why it is taller than the other two:
// 820 against 520.
SOLMEK_SHOT(
    "proposal-project-batch", [](QWidget *w) { return batch(w, ChatPayloadKind::projectProposalV1, projects(), true); },
    QSize(640, 820), 80);
SOLMEK_SHOT(
    "proposal-plan-view", [](QWidget *w) { return single(w, ChatPayloadKind::sequenceProposalV1, plans(), false); },
    QSize(640, 720), 80);
// Edit mode is drawn in a taller window than the view shot, 860 against 720, as is also done for
// projects and check-ins.
SOLMEK_SHOT(
    "proposal-plan-edit", [](QWidget *w) { return single(w, ChatPayloadKind::sequenceProposalV1, plans(), true); },
    QSize(640, 860), 120);
SOLMEK_SHOT(
    "proposal-plan-batch", [](QWidget *w) { return batch(w, ChatPayloadKind::sequenceProposalV1, plans(), false); },
    QSize(640, 520), 80);
SOLMEK_SHOT(
    "proposal-checkin-view",
    [](QWidget *w) { return single(w, ChatPayloadKind::routineProposalV1, checkIns(), false); }, QSize(640, 720), 80);
SOLMEK_SHOT(
    "proposal-checkin-edit", [](QWidget *w) { return single(w, ChatPayloadKind::routineProposalV1, checkIns(), true); },
    QSize(640, 900), 120);
// Three check-ins go in, including the one without a cadence label. The second, "Weekly reviews",
// is the row shown as dropped.
SOLMEK_SHOT(
    "proposal-checkin-batch",
    [](QWidget *w) { return batch(w, ChatPayloadKind::routineProposalV1, checkIns(), false); }, QSize(640, 520), 80);

} // namespace solmek::shots
