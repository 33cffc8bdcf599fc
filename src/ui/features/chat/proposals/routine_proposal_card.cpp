/*
 * Shows a proposed check-in as a card with an editable name and action, and supplies the title and
 * rows for the table that stands in for several. The card holds no edits itself: fields are built
 * from the shared model, whose typed texts become the edited spec on Approve. Registration hands
 * the reader, fallback line and table functions to ProposalKind, which decides between cards and
 * table.
 */
#include "features/chat/proposals/routine_proposal_card.h"

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_kind.h"

#include <algorithm>

namespace solmek {

QString RoutineProposalCard::batchTitle(const QList<RoutineProposalPayloadV1> &items)
{
    // One item on another cron is enough for the general title. An empty list would count as all
    // dates, but ProposalKind asks for a title only with two or more items.
    const bool allDates = std::all_of(items.begin(), items.end(), [](const RoutineProposalPayloadV1 &item) {
        return item.spec.clockCron == QLatin1String(RoutineProposalSpecV1::kYearlyDateCron);
    });
    return allDates ? QStringLiteral("Dates I'll keep an eye on") : QStringLiteral("Check-ins I'd schedule");
}

BatchProposalRow RoutineProposalCard::batchRow(const RoutineProposalSpecV1 &spec)
{
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    // Without a cadence label the subtitle stays unset, so the row carries just its title.
    if (!spec.cadenceLabel.isEmpty())
        row.subtitle = clippedServerText(spec.cadenceLabel);
    return row;
}

RoutineProposalCard::RoutineProposalCard(std::shared_ptr<RoutineProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("routineProposalCard"), std::move(model), parent)
{
    // The first build happens here because a base constructor cannot reach this class's override
    // of rebuild().
    rebuild();
}

void RoutineProposalCard::rebuild()
{
    showItem(QStringLiteral("Here's a check-in I'd schedule for you"), buildSchema());
}

QList<ProposalFieldSchema> RoutineProposalCard::buildSchema()
{
    const std::shared_ptr<RoutineProposalCardModel> model = m_model;
    // This reference points into the model, which the pointer copied above keeps alive during the
    // build.
    const RoutineProposalSpecV1 &spec = model->item.spec;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    // The member pointer binds the field to the model's typed name, not to the spec's;
    // composeEditedSpec() later reads the same member.
    fields.append({QStringLiteral("name"), QStringLiteral("Name"),
                   proposalEditHint(editing, QStringLiteral("What I call this check-in.")),
                   editableTextField(model, &RoutineProposalCardModel::name, editing,
                                     QStringLiteral("e.g. \"Morning news round-up\""), QStringLiteral("Name"))});
    fields.append({QStringLiteral("action"), QStringLiteral("What I will do"),
                   proposalEditHint(editing, QStringLiteral("The work I do each time this runs.")),
                   editableTextField(model, &RoutineProposalCardModel::action, editing,
                                     QStringLiteral("e.g. \"Pull the overnight mentions and send me a short summary\""),
                                     QStringLiteral("What I will do"), 4)});
    // Cadence and intent come straight from the spec and have no editor, so editing mode does not
    // change them. Blank ones get no field at all.
    if (const QString when = spec.cadenceLabel.trimmed(); !when.isEmpty()) {
        fields.append({QStringLiteral("cadenceLabel"), QStringLiteral("When"), std::nullopt, readOnlyField(when)});
    }
    if (const QString why = spec.intent.trimmed(); !why.isEmpty()) {
        fields.append({QStringLiteral("intent"), QStringLiteral("Why"), std::nullopt, supportingField(why)});
    }
    return fields;
}

void registerRoutineProposalKind(PayloadKindRegistry &registry)
{
    // This object is a temporary: registerInto() copies it into a shared pointer held by the
    // registered callbacks. With no `proposed` function set, a table sends the JSON of each item's
    // spec.
    ProposalKind<RoutineProposalPayloadV1, RoutineProposalCard>(
        {
            .kind = ChatPayloadKind::routineProposalV1,
            .read = routineProposalItems,
            .fallbackText =
                QStringLiteral("I drafted a check-in but couldn't load its details here. Please try again."),
            .batchTitle = &RoutineProposalCard::batchTitle,
            .batchRow = [](const auto &item) { return RoutineProposalCard::batchRow(item.spec); },
        })
        .registerInto(registry);
}

} // namespace solmek
