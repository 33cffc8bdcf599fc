#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/input_stream_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

struct BatchProposalRow;

// What one stream card keeps: the proposal, the three texts and the mode. It lives in the
// approval card's controller, so edits outlast the widget.
struct InputStreamProposalCardModel {
    InputStreamEnvelope envelope;
    InputStreamSpec editedSpec;
    QString name;
    QString source;
    QString cadence;
    bool editing = false;

    explicit InputStreamProposalCardModel(const InputStreamEnvelope &envelope);
    // The typed cadence when it reads as a whole number; none otherwise.
    std::optional<int> typedCadence() const;
    // What Approve sends for this card.
    InputStreamSpec composeEditedSpec() const;
};

// One proposed stream: a read-only summary that switches into an editor.
class InputStreamProposalCard : public ProposalModelCard<InputStreamProposalCardModel> {
    Q_OBJECT
public:
    explicit InputStreamProposalCard(std::shared_ptr<InputStreamProposalCardModel> model, QWidget *parent = nullptr);

    // "Batched every 15 min." and the like, for the bursts field of a webhook.
    static QString aggregationText(const std::optional<InputStreamWebhookMode> &mode,
                                   const std::optional<int> &windowMinutes);
    // A batch row's line: provider, " · " and the trimmed source when there is one, " — " and the kind.
    static QString batchSubtitle(const InputStreamSpec &spec);

    // The row a batch shows for one proposal.
    static BatchProposalRow batchRow(const InputStreamEnvelope &envelope);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerInputStreamProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
