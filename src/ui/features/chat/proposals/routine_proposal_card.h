#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/routine_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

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

class RoutineProposalCard : public ProposalModelCard<RoutineProposalCardModel> {
    Q_OBJECT
public:
    explicit RoutineProposalCard(std::shared_ptr<RoutineProposalCardModel> model, QWidget *parent = nullptr);

    // "Dates I'll keep an eye on" when every check-in runs on the yearly date cron.
    static QString batchTitle(const QList<RoutineProposalPayloadV1> &items);
    // The table row of a batch item.
    static BatchProposalRow batchRow(const RoutineProposalSpecV1 &spec);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerRoutineProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
