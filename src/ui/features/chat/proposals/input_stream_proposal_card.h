#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/input_stream_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

class BatchProposalTableModel;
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

// A single proposed stream: the card's model and the envelope it came from.
struct InputStreamControllerState {
    QList<std::shared_ptr<InputStreamProposalCardModel>> cards;
    QList<InputStreamEnvelope> envelopes;
};

// Two or more proposals: the table's keep flags and the envelopes as first parsed.
struct InputStreamBatchControllerState {
    std::shared_ptr<BatchProposalTableModel> table;
    QList<InputStreamEnvelope> envelopes;
};

// One proposed stream: a read-only summary that switches into an editor.
class InputStreamProposalCard : public ProposalCardShell {
    Q_OBJECT
public:
    explicit InputStreamProposalCard(std::shared_ptr<InputStreamProposalCardModel> model, QWidget *parent = nullptr);

    InputStreamProposalCardModel *model() const { return m_model.get(); }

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

    std::shared_ptr<InputStreamProposalCardModel> m_model;
};

QWidget *renderInputStreamProposalBody(const PayloadKindContext &context, const Message &message,
                                       HitlPayloadController &controller);
std::shared_ptr<const ChatResumeEvent> composeInputStreamProposalConfirmEvent(const PayloadKindContext &context,
                                                                              const Message &message,
                                                                              HitlPayloadController &controller);

} // namespace solmek
