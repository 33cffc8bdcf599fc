#pragma once

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "theme/app_theme.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <type_traits>

namespace solmek {

// A proposal kind as its card declares it: how the payload reads into proposals, the line shown
// when none could be read and, for a kind that offers one, the keep-or-drop table that two or
// more proposals show as. Everything else — one card per proposal whose model outlives the
// widget, the table's flags, what Approve sends — is the same for every kind and lives here.
//
// `Card` is a proposal card made from a `std::shared_ptr<Model>` whose `model()` returns it; the
// model is made from a `Payload` and gives what its card edited through `composeEditedSpec()`
// (sent as its JSON) or, where an answer carries more than the edited item, `composeEditedPayload()`.
template <typename Payload, typename Card>
class ProposalKind {
public:
    using Model = std::remove_pointer_t<decltype(std::declval<const Card &>().model())>;

    struct Declaration {
        ChatPayloadKind kind;
        QList<Payload> (*read)(const QJsonValue &payload) = nullptr;
        QString fallbackText;
        TextStyle fallbackStyle = AppTheme::bodyMedium();
        // Both set: two or more proposals show as a table with this title and these rows, each
        // kept or dropped. Unset: one card per proposal, in a column.
        QString (*batchTitle)(const QList<Payload> &payloads) = nullptr;
        BatchProposalRow (*batchRow)(const Payload &payload) = nullptr;
        // What goes back for a proposal sent as proposed; unset, the JSON of the proposed item.
        OrderedJson (*proposed)(const Payload &payload) = nullptr;
    };

    explicit ProposalKind(Declaration declaration) : m_kind(std::move(declaration)) {}

    // Puts the kind's body renderer and confirm composer into the one registry.
    void registerInto(PayloadKindRegistry &registry) const
    {
        const auto kind = std::make_shared<const ProposalKind>(*this);
        registry.registerKind(
            m_kind.kind,
            [kind](const PayloadKindContext &context, const Message &message, HitlPayloadController &controller) {
                return kind->renderBody(context, message, controller);
            },
            [kind](const PayloadKindContext &, const Message &message, HitlPayloadController &controller) {
                return kind->composeConfirm(message, controller);
            });
    }

private:
    // Made on the first build and kept in the message's controller, so edits and keep flags
    // outlive a rebuilt row: one card model per proposal, or the table's flags.
    struct State {
        QList<Payload> payloads;
        QList<std::shared_ptr<Model>> cards;
        std::shared_ptr<BatchProposalTableModel> table;
    };

    bool offersTable() const { return m_kind.batchTitle && m_kind.batchRow; }

    std::shared_ptr<State> makeState(const QList<Payload> &payloads) const
    {
        auto state = std::make_shared<State>();
        state->payloads = payloads;
        if (offersTable() && payloads.size() > 1) {
            state->table = std::make_shared<BatchProposalTableModel>();
            state->table->followRows(payloads.size());
            return state;
        }
        for (const Payload &payload : payloads)
            state->cards.append(std::make_shared<Model>(payload));
        return state;
    }

    QWidget *renderBody(const PayloadKindContext &context, const Message &message,
                        HitlPayloadController &controller) const
    {
        const QList<Payload> payloads = m_kind.read(messagePayload(message));
        if (payloads.isEmpty())
            return proposalFallbackLine(m_kind.fallbackText, context.parent, m_kind.fallbackStyle);
        const std::shared_ptr<State> state = controller.stateOr<State>([&] { return makeState(payloads); });
        if (state->table) {
            QList<BatchProposalRow> rows;
            for (const Payload &payload : std::as_const(state->payloads))
                rows.append(m_kind.batchRow(payload));
            return new BatchProposalTable(m_kind.batchTitle(state->payloads), rows, state->table, context.parent);
        }
        if (state->cards.size() == 1)
            return new Card(state->cards.first(), context.parent);
        auto *column = new QWidget(context.parent);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(AppTheme::space12);
        for (const std::shared_ptr<Model> &card : std::as_const(state->cards))
            layout->addWidget(new Card(card, column));
        return column;
    }

    // Cards send each proposal as edited. A table sends every proposal as proposed, the dropped
    // ones too, with their ascending indices; with none kept it cancels.
    std::shared_ptr<const ChatResumeEvent> composeConfirm(const Message &message,
                                                          HitlPayloadController &controller) const
    {
        const QString id = interruptIdOf(message);
        const std::shared_ptr<State> state = controller.stateAs<State>();
        if (!state)
            return std::make_shared<ConfirmProposalEventV1>(id);
        QList<OrderedJson> sent;
        if (state->table) {
            if (state->table->allDropped())
                return std::make_shared<CancelProposalEventV1>(id);
            for (const Payload &payload : std::as_const(state->payloads))
                sent.append(proposedJson(payload));
            return std::make_shared<ConfirmProposalEventV1>(id, sent, state->table->droppedIndices());
        }
        for (qsizetype i = 0; i < state->payloads.size(); ++i) {
            const std::shared_ptr<Model> card = state->cards.value(i);
            sent.append(card ? editedJson(*card) : proposedJson(state->payloads.at(i)));
        }
        return std::make_shared<ConfirmProposalEventV1>(id, sent);
    }

    OrderedJson proposedJson(const Payload &payload) const
    {
        return m_kind.proposed ? m_kind.proposed(payload) : OrderedJson(payload.spec.toJson());
    }

    static OrderedJson editedJson(const Model &model)
    {
        if constexpr (requires { model.composeEditedPayload(); })
            return model.composeEditedPayload();
        else
            return OrderedJson(model.composeEditedSpec().toJson());
    }

    Declaration m_kind;
};

// A prerequisite kind: one card over the payload object, whose state (made from that object)
// gives what Approve sends through `composeEditedPayload()`. A card made with the approval
// card's state shares its in-flight flags.
template <typename State, typename Card>
class PrerequisiteKind {
public:
    struct Declaration {
        ChatPayloadKind kind;
        QString fallbackText;
    };

    explicit PrerequisiteKind(Declaration declaration) : m_kind(std::move(declaration)) {}

    void registerInto(PayloadKindRegistry &registry) const
    {
        const QString fallbackText = m_kind.fallbackText;
        registry.registerKind(
            m_kind.kind,
            [fallbackText](const PayloadKindContext &context, const Message &message,
                           HitlPayloadController &controller) -> QWidget * {
                const QJsonValue payload = messagePayload(message);
                if (!payload.isObject())
                    return proposalFallbackLine(fallbackText, context.parent);
                const std::shared_ptr<State> state =
                    controller.stateOr<State>([&] { return std::make_shared<State>(payload.toObject()); });
                if constexpr (std::is_constructible_v<Card, std::shared_ptr<State>, HitlCardState *, QWidget *>)
                    return new Card(state, context.card, context.parent);
                else
                    return new Card(state, context.parent);
            },
            [](const PayloadKindContext &, const Message &message,
               HitlPayloadController &controller) -> std::shared_ptr<const ChatResumeEvent> {
                const std::shared_ptr<State> state = controller.stateAs<State>();
                if (!state)
                    return std::make_shared<ConfirmPrerequisiteEventV1>(interruptIdOf(message));
                return std::make_shared<ConfirmPrerequisiteEventV1>(interruptIdOf(message),
                                                                    state->composeEditedPayload());
            },
            [](const PayloadKindContext &, const Message &message, HitlPayloadController &) {
                return std::make_shared<CancelPrerequisiteEventV1>(interruptIdOf(message));
            });
    }

private:
    Declaration m_kind;
};

} // namespace solmek
