#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/playbook_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

// What one playbook card keeps: the proposal, the working spec the scope picker changes, the
// rule's text, the mode and the chosen resolution of a conflict.
struct PlaybookProposalCardModel {
    PlaybookProposalEnvelope envelope;
    PlaybookSpec editedSpec;
    QString content;
    bool editing = false;
    PlaybookConflictResolution resolution = PlaybookConflictResolution::keepNew;

    explicit PlaybookProposalCardModel(const PlaybookProposalEnvelope &envelope);
    // {"spec"}, with "conflictResolution" for a conflict.
    OrderedJson composeEditedPayload() const;
};

// One proposed playbook rule: a summary that switches into an editor; a merge shows before
// and after, a conflict the rules it contradicts and the three ways to resolve it.
class PlaybookProposalCard : public ProposalModelCard<PlaybookProposalCardModel> {
    Q_OBJECT
public:
    explicit PlaybookProposalCard(std::shared_ptr<PlaybookProposalCardModel> model, QWidget *parent = nullptr);

    // "From 1 Mar 2026  ·  Until 31 Mar 2026"; "No sunset date set" without dates.
    static QString validityText(const std::optional<PlaybookValidity> &validity);
    static QString scopeChipLabel(const PlaybookSpec &spec);
    static QString anchorLabel(const std::optional<QString> &subjectId);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
    QWidget *afterFields();
};

void registerPlaybookProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
