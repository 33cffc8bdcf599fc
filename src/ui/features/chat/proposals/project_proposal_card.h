#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/project_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

class BatchProposalTableModel;
struct BatchProposalRow;

// What one project card keeps: the proposal, the typed name and the mode. It lives in the
// approval card's controller, so edits outlast the widget.
struct ProjectProposalCardModel {
    ProjectProposalPayloadV1 item;
    QString name;
    bool editing = false;

    explicit ProjectProposalCardModel(const ProjectProposalPayloadV1 &proposal)
        : item(proposal), name(proposal.spec.name)
    {
    }
    // What Approve sends: the spec under the trimmed name, even when that is empty.
    ProjectProposalSpec composeEditedSpec() const { return item.spec.copyWith(name.trimmed()); }
};

// One proposal: one card model per parsed item.
struct ProjectProposalControllerState {
    QList<std::shared_ptr<ProjectProposalCardModel>> cards;
    QList<ProjectProposalPayloadV1> items;
};

// Two or more: the table's flags and the items, sent back unedited.
struct ProjectBatchControllerState {
    std::shared_ptr<BatchProposalTableModel> table;
    QList<ProjectProposalPayloadV1> items;
};

class ProjectProposalCard : public ProposalCardShell {
    Q_OBJECT
public:
    explicit ProjectProposalCard(std::shared_ptr<ProjectProposalCardModel> model, QWidget *parent = nullptr);

    ProjectProposalCardModel *model() const { return m_model.get(); }

    static QString memberKindLabel(const QString &kind);
    static char32_t memberKindIcon(const QString &kind);
    // The table row of a batch item.
    static BatchProposalRow batchRow(const ProjectProposalSpec &spec);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();

    std::shared_ptr<ProjectProposalCardModel> m_model;
};

QWidget *renderProjectProposalBody(const PayloadKindContext &context, const Message &message,
                                   HitlPayloadController &controller);
std::shared_ptr<const ChatResumeEvent> composeProjectProposalConfirmEvent(const PayloadKindContext &context,
                                                                          const Message &message,
                                                                          HitlPayloadController &controller);

} // namespace solmek
