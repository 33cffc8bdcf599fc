#include "features/chat/proposals/routine_proposal_card.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "kit/elided_text.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

template <typename T>
std::shared_ptr<T> stateOf(const HitlPayloadController &controller)
{
    if (const auto *state = std::any_cast<std::shared_ptr<T>>(&controller.state))
        return *state;
    return nullptr;
}

} // namespace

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
    : QWidget(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("routineProposalCard"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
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
    QPointer<RoutineProposalCard> self(this);
    // Deferred: the toggle that was pressed goes with the frame it sits in.
    inputs.editToggle = new EditModeToggle(m.editing, [self] {
        QTimer::singleShot(0, self, [self] {
            if (!self)
                return;
            self->m_model->editing = !self->m_model->editing;
            self->rebuild();
        });
    });
    inputs.fields = buildSchema();
    if (!m.editing)
        inputs.fields.removeFirst();
    QStringList questions;
    for (const RoutineProposalAmbiguity &a : std::as_const(m.item.ambiguities))
        questions.append(clippedServerText(a.question));
    inputs.afterFields = proposalClarifications(questions, nullptr);
    auto *frame = new InteractiveProposalCard(std::move(inputs), this);
    if (m_frame) {
        m_layout->replaceWidget(m_frame, frame);
        m_frame->hide();
        m_frame->deleteLater();
    } else {
        m_layout->addWidget(frame);
    }
    m_frame = frame;
    updateGeometry();
}

QList<ProposalFieldSchema> RoutineProposalCard::buildSchema()
{
    const std::shared_ptr<RoutineProposalCardModel> model = m_model;
    const RoutineProposalSpecV1 &spec = model->item.spec;
    const bool editing = model->editing;
    const auto hint = [editing](const QString &text) { return editing ? std::optional<QString>(text) : std::nullopt; };
    const auto textField = [model, editing](QString RoutineProposalCardModel::*member, const QString &placeholder,
                                            const QString &name, int lines) {
        return [model, editing, member, placeholder, name, lines](QWidget *parent) -> QWidget * {
            if (!editing)
                return new ReadOnlyValue(clippedServerText((*model).*member), parent);
            auto *field = new ProposalTextField((*model).*member, placeholder, name, lines, parent);
            QObject::connect(field, &ProposalTextField::textEdited, field,
                             [model, member](const QString &text) { (*model).*member = text; });
            return field;
        };
    };
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Name"), hint(QStringLiteral("What I call this check-in.")),
                   textField(&RoutineProposalCardModel::name, QStringLiteral("e.g. \"Morning news round-up\""),
                             QStringLiteral("Name"), 1)});
    fields.append({QStringLiteral("action"), QStringLiteral("What I will do"),
                   hint(QStringLiteral("The work I do each time this runs.")),
                   textField(&RoutineProposalCardModel::action,
                             QStringLiteral("e.g. \"Pull the overnight mentions and send me a short summary\""),
                             QStringLiteral("What I will do"), 4)});
    if (const QString when = spec.cadenceLabel.trimmed(); !when.isEmpty()) {
        fields.append(
            {QStringLiteral("cadenceLabel"), QStringLiteral("When"), std::nullopt,
             [when](QWidget *parent) -> QWidget * { return new ReadOnlyValue(clippedServerText(when), parent); }});
    }
    if (const QString why = spec.intent.trimmed(); !why.isEmpty()) {
        fields.append(
            {QStringLiteral("intent"), QStringLiteral("Why"), std::nullopt,
             [why](QWidget *parent) -> QWidget * { return new SupportingValue(clippedServerText(why), parent); }});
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
        std::shared_ptr<RoutineProposalControllerState> state = stateOf<RoutineProposalControllerState>(controller);
        if (!state) {
            state = std::make_shared<RoutineProposalControllerState>();
            state->cards.append(std::make_shared<RoutineProposalCardModel>(items.first()));
            state->items = items;
            controller.state = state;
        }
        return new RoutineProposalCard(state->cards.first(), context.parent);
    }
    std::shared_ptr<RoutineBatchControllerState> state = stateOf<RoutineBatchControllerState>(controller);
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
    if (const auto single = stateOf<RoutineProposalControllerState>(controller)) {
        QList<OrderedJson> specs;
        for (qsizetype i = 0; i < single->items.size(); ++i) {
            const std::shared_ptr<RoutineProposalCardModel> card = single->cards.value(i);
            specs.append(card ? card->composeEditedSpec().toJson() : single->items.at(i).spec.toJson());
        }
        return std::make_shared<ConfirmProposalEventV1>(id, specs);
    }
    if (const auto batch = stateOf<RoutineBatchControllerState>(controller)) {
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
