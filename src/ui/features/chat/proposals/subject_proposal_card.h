#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/subject_spec.h"

#include <QWidget>

#include <memory>

namespace solmek {

struct BatchProposalRow;

// What one subject card keeps: the proposal, the working spec the category picker changes,
// the two texts and the mode. It lives in the approval card's controller, so edits outlast
// the widget.
struct SubjectProposalCardModel {
    SubjectEnvelope envelope;
    SubjectSpec editedSpec;
    QString name;
    QString aliases;
    bool editing = false;

    explicit SubjectProposalCardModel(const SubjectEnvelope &envelope);
    // What Approve sends for this card.
    SubjectSpec composeEditedSpec() const;
};

// One proposed subject: a read-only summary that switches into an editor.
class SubjectProposalCard : public ProposalModelCard<SubjectProposalCardModel> {
    Q_OBJECT
public:
    explicit SubjectProposalCard(std::shared_ptr<SubjectProposalCardModel> model, QWidget *parent = nullptr);

    // "Person", "Place / region" … as the card and the batch rows show a category.
    static QString categoryLabel(SubjectSpecCategory category);
    static QString matchExistingText(const std::optional<QString> &existingName);
    // The aliases as typed: split at commas, trimmed, empty pieces dropped.
    static QStringList splitAliases(const QString &text);

    // The row a batch shows for one proposal.
    static BatchProposalRow batchRow(const SubjectEnvelope &envelope);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerSubjectProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
