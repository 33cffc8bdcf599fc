#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/mandate_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

// What one rule card keeps: the proposal, the working spec the chips change, the three texts
// and the mode. It lives in the approval card's controller, so edits outlast the widget.
struct MandateProposalCardModel {
    MandateProposalEnvelope envelope;
    MandateSpec editedSpec;
    QString name;
    QString condition;
    QString action;
    bool editing = false;

    explicit MandateProposalCardModel(const MandateProposalEnvelope &envelope);
    // What Approve sends for this card: the texts trimmed, also when empty.
    MandateSpec composeEditedSpec() const;
};

// One proposed rule: a read-only summary that switches into an editor.
class MandateProposalCard : public ProposalModelCard<MandateProposalCardModel> {
    Q_OBJECT
public:
    explicit MandateProposalCard(std::shared_ptr<MandateProposalCardModel> model, QWidget *parent = nullptr);

    // "twitter.layer2" reads "Twitter (filter out)".
    static QString humanReadableBoundTo(const QString &reference);
    // The action chip: the action's first clause, tidied and cut to 40 characters.
    static QString deriveActionLabel(const QString &actionText, MandateActionType actionType);
    // "I'm extending "<name>" — adding A, B and C."
    static QString extendSentence(const std::optional<QString> &ruleName, const QStringList &addenda);
    static QString priorityLabel(MandateSpecPriority priority);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerMandateProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
