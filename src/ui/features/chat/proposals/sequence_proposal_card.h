#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/sequence_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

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

class SequenceProposalCard : public ProposalModelCard<SequenceProposalCardModel> {
    Q_OBJECT
public:
    explicit SequenceProposalCard(std::shared_ptr<SequenceProposalCardModel> model, QWidget *parent = nullptr);

    // The left column of a step: its cadence label, else "Day " and its day offset.
    static QString stepLabel(const SequenceProposalStepV1 &step);
    // The table row of a batch item.
    static BatchProposalRow batchRow(const SequenceProposalSpecV1 &spec);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerSequenceProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
