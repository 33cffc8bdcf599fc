#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/sequence_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

class BatchProposalTableModel;
struct BatchProposalRow;

// What one follow-up plan card keeps: the proposal, the typed name and the mode. It lives in the
// approval card's controller, so edits outlast the widget.
struct SequenceProposalCardModel {
    SequenceProposalPayloadV1 item;
    QString name;
    bool editing = false;

    explicit SequenceProposalCardModel(const SequenceProposalPayloadV1 &proposal)
        : item(proposal), name(proposal.spec.name)
    {
    }
    // What Approve sends: the spec under the trimmed name, even when that is empty.
    SequenceProposalSpecV1 composeEditedSpec() const { return item.spec.copyWith(name.trimmed()); }
};

// One plan: one card model per parsed item.
struct SequenceProposalControllerState {
    QList<std::shared_ptr<SequenceProposalCardModel>> cards;
    QList<SequenceProposalPayloadV1> items;
};

// Two or more: the table's flags and the items, sent back unedited.
struct SequenceBatchControllerState {
    std::shared_ptr<BatchProposalTableModel> table;
    QList<SequenceProposalPayloadV1> items;
};

class SequenceProposalCard : public ProposalCardShell {
    Q_OBJECT
public:
    explicit SequenceProposalCard(std::shared_ptr<SequenceProposalCardModel> model, QWidget *parent = nullptr);

    SequenceProposalCardModel *model() const { return m_model.get(); }

    // The left column of a step: its cadence label, else "Day " and its day offset.
    static QString stepLabel(const SequenceProposalStepV1 &step);
    // The table row of a batch item.
    static BatchProposalRow batchRow(const SequenceProposalSpecV1 &spec);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();

    std::shared_ptr<SequenceProposalCardModel> m_model;
};

QWidget *renderSequenceProposalBody(const PayloadKindContext &context, const Message &message,
                                    HitlPayloadController &controller);
std::shared_ptr<const ChatResumeEvent> composeSequenceProposalConfirmEvent(const PayloadKindContext &context,
                                                                           const Message &message,
                                                                           HitlPayloadController &controller);

} // namespace solmek
