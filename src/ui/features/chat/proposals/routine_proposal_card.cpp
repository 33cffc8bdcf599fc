#include "features/chat/proposals/routine_proposal_card.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "kit/elided_text.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QJsonObject>

namespace solmek {

QString RoutineProposalCard::batchTitle(const QList<RoutineProposalPayloadV1> &items)
{
    const bool allDates = std::all_of(items.begin(), items.end(), [](const RoutineProposalPayloadV1 &item) {
        return item.spec.clockCron == QLatin1String(RoutineProposalSpecV1::kYearlyDateCron);
    });
    return allDates ? QStringLiteral("Dates I'll keep an eye on") : QStringLiteral("Check-ins I'd schedule");
}

BatchProposalRow RoutineProposalCard::batchRow(const RoutineProposalSpecV1 &spec)
{
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    if (!spec.cadenceLabel.isEmpty())
        row.subtitle = clippedServerText(spec.cadenceLabel);
    return row;
}

RoutineProposalCard::RoutineProposalCard(std::shared_ptr<RoutineProposalCardModel> model, QWidget *parent)
    : ProposalCardShell(QStringLiteral("routineProposalCard"), parent), m_model(std::move(model))
{
    rebuild();
}

void RoutineProposalCard::rebuild()
{
    RoutineProposalCardModel &m = *m_model;
    InteractiveProposalCard::Inputs inputs;
    inputs.heading = QStringLiteral("Here's a check-in I'd schedule for you");
    if (!m.editing) {
        if (const QString title = m.name.trimmed(); !title.isEmpty())
            inputs.heroTitle = clippedServerText(title);
    } else if (m.item.reasoning) {
        inputs.reasoning = clippedServerText(*m.item.reasoning);
    }
    inputs.editToggle = new EditModeToggle(m.editing, later([model = m_model] { model->editing = !model->editing; }));
    inputs.fields = buildSchema();
    if (!m.editing)
        inputs.fields.removeFirst();
    QStringList questions;
    for (const RoutineProposalAmbiguity &a : std::as_const(m.item.ambiguities))
        questions.append(clippedServerText(a.question));
    inputs.afterFields = proposalClarifications(questions, nullptr);
    showFrame(std::move(inputs));
}

QList<ProposalFieldSchema> RoutineProposalCard::buildSchema()
{
    const std::shared_ptr<RoutineProposalCardModel> model = m_model;
    const RoutineProposalSpecV1 &spec = model->item.spec;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Name"),
                   proposalEditHint(editing, QStringLiteral("What I call this check-in.")),
                   editableTextField(model, &RoutineProposalCardModel::name, editing,
                                     QStringLiteral("e.g. \"Morning news round-up\""), QStringLiteral("Name"))});
    fields.append({QStringLiteral("action"), QStringLiteral("What I will do"),
                   proposalEditHint(editing, QStringLiteral("The work I do each time this runs.")),
                   editableTextField(model, &RoutineProposalCardModel::action, editing,
                                     QStringLiteral("e.g. \"Pull the overnight mentions and send me a short summary\""),
                                     QStringLiteral("What I will do"), 4)});
    if (const QString when = spec.cadenceLabel.trimmed(); !when.isEmpty()) {
        fields.append({QStringLiteral("cadenceLabel"), QStringLiteral("When"), std::nullopt, readOnlyField(when)});
    }
    if (const QString why = spec.intent.trimmed(); !why.isEmpty()) {
        fields.append({QStringLiteral("intent"), QStringLiteral("Why"), std::nullopt, supportingField(why)});
    }
    return fields;
}

QWidget *renderRoutineProposalBody(const PayloadKindContext &context, const Message &message,
                                   HitlPayloadController &controller)
{
    const QJsonValue payload = message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload"));
    const QList<RoutineProposalPayloadV1> items = routineProposalItems(payload);
    if (items.isEmpty()) {
        auto *fallback =
            new ElidedText(QStringLiteral("I drafted a check-in but couldn't load its details here. Please try again."),
                           AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, context.parent);
        fallback->setObjectName(QStringLiteral("proposalFallback"));
        return fallback;
    }
    if (items.size() == 1) {
        std::shared_ptr<RoutineProposalControllerState> state = controller.stateAs<RoutineProposalControllerState>();
        if (!state) {
            state = std::make_shared<RoutineProposalControllerState>();
            state->cards.append(std::make_shared<RoutineProposalCardModel>(items.first()));
            state->items = items;
            controller.state = state;
        }
        return new RoutineProposalCard(state->cards.first(), context.parent);
    }
    std::shared_ptr<RoutineBatchControllerState> state = controller.stateAs<RoutineBatchControllerState>();
    if (!state) {
        state = std::make_shared<RoutineBatchControllerState>();
        state->table = std::make_shared<BatchProposalTableModel>();
        state->table->followRows(items.size());
        state->items = items;
        controller.state = state;
    }
    QList<BatchProposalRow> rows;
    for (const RoutineProposalPayloadV1 &item : std::as_const(state->items))
        rows.append(RoutineProposalCard::batchRow(item.spec));
    return new BatchProposalTable(RoutineProposalCard::batchTitle(state->items), rows, state->table, context.parent);
}

std::shared_ptr<const ChatResumeEvent> composeRoutineProposalConfirmEvent(const PayloadKindContext &,
                                                                          const Message &message,
                                                                          HitlPayloadController &controller)
{
    const QString id = interruptIdOf(message);
    if (const auto single = controller.stateAs<RoutineProposalControllerState>()) {
        QList<OrderedJson> specs;
        for (qsizetype i = 0; i < single->items.size(); ++i) {
            const std::shared_ptr<RoutineProposalCardModel> card = single->cards.value(i);
            specs.append(card ? card->composeEditedSpec().toJson() : single->items.at(i).spec.toJson());
        }
        return std::make_shared<ConfirmProposalEventV1>(id, specs);
    }
    if (const auto batch = controller.stateAs<RoutineBatchControllerState>()) {
        if (batch->table->allDropped())
            return std::make_shared<CancelProposalEventV1>(id);
        QList<OrderedJson> specs;
        for (const RoutineProposalPayloadV1 &item : std::as_const(batch->items))
            specs.append(item.spec.toJson());
        return std::make_shared<ConfirmProposalEventV1>(id, specs, batch->table->droppedIndices());
    }
    return std::make_shared<ConfirmProposalEventV1>(id);
}

} // namespace solmek
