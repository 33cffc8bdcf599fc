#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/project_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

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

class ProjectProposalCard : public ProposalModelCard<ProjectProposalCardModel> {
    Q_OBJECT
public:
    explicit ProjectProposalCard(std::shared_ptr<ProjectProposalCardModel> model, QWidget *parent = nullptr);

    static QString memberKindLabel(const QString &kind);
    static char32_t memberKindIcon(const QString &kind);
    // The table row of a batch item.
    static BatchProposalRow batchRow(const ProjectProposalSpec &spec);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerProjectProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
