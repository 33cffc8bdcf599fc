#pragma once

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "models/goal_spec.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace solmek {

// What one goal card keeps: the proposal, the working spec the chips change, the five texts
// and the mode. It lives in the approval card's controller, so edits outlast the widget.
struct GoalProposalCardModel {
    GoalSpec spec;
    std::optional<QString> existingGoalName;
    GoalSpec editedSpec;
    QString name;
    QString metricName;
    QString metricUnit;
    QString targetValue;
    QString targetDescription;
    bool editing = false;

    explicit GoalProposalCardModel(const GoalProposalItem &item);
    // What Approve sends for this card.
    GoalSpec composeEditedSpec() const;
};

// One proposed goal: a read-only summary that switches into an editor.
class GoalProposalCard : public ProposalModelCard<GoalProposalCardModel> {
    Q_OBJECT
public:
    explicit GoalProposalCard(std::shared_ptr<GoalProposalCardModel> model, QWidget *parent = nullptr);

    static QString metricSummary(const GoalSpec &spec);
    static QString targetSummary(const GoalSpec &spec);
    static QString horizonSummary(const GoalSpec &spec, const QDateTime &now = QDateTime::currentDateTime());
    static QString formatNumberWithCommas(double value);
    // The edit field's text: the shortest decimal that reads back, with a fractional digit.
    static QString targetValueText(const std::optional<double> &value);
    static bool isRecentOrToday(const QDateTime &start, const QDateTime &now);

private:
    void rebuild() override;
    QList<ProposalFieldSchema> buildSchema();
};

void registerGoalProposalKind(PayloadKindRegistry &registry);

} // namespace solmek
