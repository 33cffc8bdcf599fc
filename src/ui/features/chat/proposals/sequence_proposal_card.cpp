#include "features/chat/proposals/sequence_proposal_card.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "kit/elided_text.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kStepLabelWidth = 52;

// The steps in order: when each goes out, and what it says.
QWidget *stepsTimeline(const QList<SequenceProposalStepV1> &steps, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("sequenceSteps"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space6);
    for (const SequenceProposalStepV1 &step : steps) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        auto *when = new ElidedText(clippedServerText(SequenceProposalCard::stepLabel(step)),
                                    ProposalCardStyle::stepWhen(), &AppTheme::txtSecondary, 0, box);
        when->setObjectName(QStringLiteral("sequenceStepLabel"));
        when->setFixedWidth(kStepLabelWidth);
        row->addWidget(when, 0, Qt::AlignTop);
        auto *brief = new ElidedText(clippedServerText(step.brief.trimmed()), ProposalCardStyle::stepBrief(),
                                     &AppTheme::txtPrimary, 0, box);
        row->addWidget(brief, 1);
        col->addLayout(row);
    }
    return box;
}

} // namespace

QString SequenceProposalCard::stepLabel(const SequenceProposalStepV1 &step)
{
    const QString label = step.cadenceLabel.trimmed();
    return label.isEmpty() ? QStringLiteral("Day ") + QString::number(step.offsetDays) : label;
}

BatchProposalRow SequenceProposalCard::batchRow(const SequenceProposalSpecV1 &spec)
{
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    if (!spec.steps.isEmpty())
        row.subtitle = QString::number(spec.steps.size()) +
                       (spec.steps.size() == 1 ? QStringLiteral(" step") : QStringLiteral(" steps"));
    else if (spec.description)
        row.subtitle = clippedServerText(*spec.description);
    return row;
}

SequenceProposalCard::SequenceProposalCard(std::shared_ptr<SequenceProposalCardModel> model, QWidget *parent)
    : ProposalCardShell(QStringLiteral("sequenceProposalCard"), parent), m_model(std::move(model))
{
    rebuild();
}

void SequenceProposalCard::rebuild()
{
    SequenceProposalCardModel &m = *m_model;
    InteractiveProposalCard::Inputs inputs;
    inputs.heading = QStringLiteral("Here's a follow-up plan I'd set up for you");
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
    for (const SequenceProposalAmbiguity &a : std::as_const(m.item.ambiguities))
        questions.append(clippedServerText(a.question));
    inputs.afterFields = proposalClarifications(questions, nullptr);
    showFrame(std::move(inputs));
}

QList<ProposalFieldSchema> SequenceProposalCard::buildSchema()
{
    const std::shared_ptr<SequenceProposalCardModel> model = m_model;
    const SequenceProposalSpecV1 &spec = model->item.spec;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Name"),
                   proposalEditHint(editing, QStringLiteral("What I call this follow-up plan.")),
                   editableTextField(model, &SequenceProposalCardModel::name, editing,
                                     QStringLiteral("e.g. \"Post-meeting follow-up\""), QStringLiteral("Name"))});
    if (const QString description = spec.description.value_or(QString()); !description.trimmed().isEmpty()) {
        fields.append({QStringLiteral("description"), QStringLiteral("What it does"), std::nullopt,
                       supportingField(description)});
    }
    if (!spec.steps.isEmpty()) {
        const QList<SequenceProposalStepV1> steps = spec.steps;
        fields.append({QStringLiteral("steps"), QStringLiteral("Steps"), std::nullopt,
                       [steps](QWidget *parent) { return stepsTimeline(steps, parent); }});
    }
    const bool stops = spec.stopOnReply;
    fields.append({QStringLiteral("stopOnReply"), QStringLiteral("After a reply"), std::nullopt,
                   [stops](QWidget *parent) -> QWidget * {
                       return new ReadOnlyValue(stops ? QStringLiteral("Stops automatically when they reply.")
                                                      : QStringLiteral("Keeps going even after they reply."),
                                                parent);
                   }});
    return fields;
}

QWidget *renderSequenceProposalBody(const PayloadKindContext &context, const Message &message,
                                    HitlPayloadController &controller)
{
    const QJsonValue payload = message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload"));
    const QList<SequenceProposalPayloadV1> items = sequenceProposalItems(payload);
    if (items.isEmpty()) {
        auto *fallback = new ElidedText(
            QStringLiteral("I drafted a follow-up plan but couldn't load its details here. Please try again."),
            AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, context.parent);
        fallback->setObjectName(QStringLiteral("proposalFallback"));
        return fallback;
    }
    if (items.size() == 1) {
        std::shared_ptr<SequenceProposalControllerState> state = controller.stateAs<SequenceProposalControllerState>();
        if (!state) {
            state = std::make_shared<SequenceProposalControllerState>();
            state->cards.append(std::make_shared<SequenceProposalCardModel>(items.first()));
            state->items = items;
            controller.state = state;
        }
        return new SequenceProposalCard(state->cards.first(), context.parent);
    }
    std::shared_ptr<SequenceBatchControllerState> state = controller.stateAs<SequenceBatchControllerState>();
    if (!state) {
        state = std::make_shared<SequenceBatchControllerState>();
        state->table = std::make_shared<BatchProposalTableModel>();
        state->table->followRows(items.size());
        state->items = items;
        controller.state = state;
    }
    QList<BatchProposalRow> rows;
    for (const SequenceProposalPayloadV1 &item : std::as_const(state->items))
        rows.append(SequenceProposalCard::batchRow(item.spec));
    return new BatchProposalTable(QStringLiteral("Plans I'd set up for you"), rows, state->table, context.parent);
}

std::shared_ptr<const ChatResumeEvent> composeSequenceProposalConfirmEvent(const PayloadKindContext &,
                                                                           const Message &message,
                                                                           HitlPayloadController &controller)
{
    const QString id = interruptIdOf(message);
    if (const auto single = controller.stateAs<SequenceProposalControllerState>()) {
        QList<OrderedJson> specs;
        for (qsizetype i = 0; i < single->items.size(); ++i) {
            const std::shared_ptr<SequenceProposalCardModel> card = single->cards.value(i);
            specs.append(card ? card->composeEditedSpec().toJson() : single->items.at(i).spec.toJson());
        }
        return std::make_shared<ConfirmProposalEventV1>(id, specs);
    }
    if (const auto batch = controller.stateAs<SequenceBatchControllerState>()) {
        if (batch->table->allDropped())
            return std::make_shared<CancelProposalEventV1>(id);
        QList<OrderedJson> specs;
        for (const SequenceProposalPayloadV1 &item : std::as_const(batch->items))
            specs.append(item.spec.toJson());
        return std::make_shared<ConfirmProposalEventV1>(id, specs, batch->table->droppedIndices());
    }
    return std::make_shared<ConfirmProposalEventV1>(id);
}

} // namespace solmek
