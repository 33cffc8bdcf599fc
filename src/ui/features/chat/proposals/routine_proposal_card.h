#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/routine_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

class BatchProposalTableModel;
struct BatchProposalRow;

// What one check-in card keeps: the proposal, the typed name and the mode. It lives in the
// approval card's controller, so edits outlast the widget.
struct RoutineProposalCardModel {
    RoutineProposalPayloadV1 item;
    QString name;
    QString action;
    bool editing = false;

    explicit RoutineProposalCardModel(const RoutineProposalPayloadV1 &proposal)
        : item(proposal), name(proposal.spec.name), action(proposal.spec.action)
    {
    }
    // What Approve sends: the trimmed texts, even when they are empty.
    RoutineProposalSpecV1 composeEditedSpec() const { return item.spec.copyWith(action.trimmed(), name.trimmed()); }
};

// One check-in: one card model per parsed item.
struct RoutineProposalControllerState {
    QList<std::shared_ptr<RoutineProposalCardModel>> cards;
    QList<RoutineProposalPayloadV1> items;
};

// Two or more: the table's flags and the items, sent back unedited.
struct RoutineBatchControllerState {
    std::shared_ptr<BatchProposalTableModel> table;
    QList<RoutineProposalPayloadV1> items;
};

class RoutineProposalCard : public ProposalCardShell {
    Q_OBJECT
public:
    explicit RoutineProposalCard(std::shared_ptr<RoutineProposalCardModel> model, QWidget *parent = nullptr);

    RoutineProposalCardModel *model() const { return m_model.get(); }

    // "Dates I'll keep an eye on" when every check-in runs on the yearly date cron.
    static QString batchTitle(const QList<RoutineProposalPayloadV1> &items);
    // The table row of a batch item.
    static BatchProposalRow batchRow(const RoutineProposalSpecV1 &spec);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();

    std::shared_ptr<RoutineProposalCardModel> m_model;
};

QWidget *renderRoutineProposalBody(const PayloadKindContext &context, const Message &message,
                                   HitlPayloadController &controller);
std::shared_ptr<const ChatResumeEvent> composeRoutineProposalConfirmEvent(const PayloadKindContext &context,
                                                                          const Message &message,
                                                                          HitlPayloadController &controller);

} // namespace solmek
