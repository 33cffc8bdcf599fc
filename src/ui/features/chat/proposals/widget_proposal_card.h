#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/widget_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

// What one tile card keeps: the proposal, the working spec the size picker changes, the two
// texts and the mode.
struct WidgetProposalCardModel {
    WidgetProposalEnvelope envelope;
    WidgetSpec editedSpec;
    QString focus;
    QString policy;
    bool editing = false;

    explicit WidgetProposalCardModel(const WidgetProposalEnvelope &envelope);
    // The working spec with the two texts trimmed (a cleared one goes out empty).
    WidgetSpec composeEditedSpec() const;
};

// One proposed dashboard tile: a summary that switches into an editor. Tiles are not a batch:
// one approval confirms every card with its edits.
class WidgetProposalCard : public ProposalModelCard<WidgetProposalCardModel> {
    Q_OBJECT
public:
    explicit WidgetProposalCard(std::shared_ptr<WidgetProposalCardModel> model, QWidget *parent = nullptr);

    // "Competitor watch" for "common.competitors"; an unknown shape shows its id.
    static QString shapeLabel(const QString &shapeId);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerWidgetProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
