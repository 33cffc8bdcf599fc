#pragma once

#include "features/onboarding/substeps/substep_cards.h"
#include "models/onboarding/goal_proposal.h"

#include <QList>

#include <functional>

class QVBoxLayout;

namespace solmek {

class ElegantTextField;
class KitButton;
class PrimaryButton;
class TextActionButton;
class TextEditingController;

// A proposed goal laid out for editing in a card: what was heard, the name, the metric (read
// only), the target with its kind, the horizon kind, the questions to clarify and the
// prerequisites, then the skip and save actions. The fields write their controllers; a tap on a
// kind chip hands the changed goal to the owner, which lays the view out again.
class GoalProposalView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        GoalProposal proposal;
        TextEditingController *name = nullptr;
        TextEditingController *targetValue = nullptr;
        TextEditingController *targetDescription = nullptr;
        GoalSpec editedSpec;
        std::function<void(const GoalSpec &)> onSpecChanged;
        std::function<void()> onSave;
        std::function<void()> onSkip;
        QString saveLabel;
        QString skipLabel;
    };

    explicit GoalProposalView(Inputs inputs, QWidget *parent = nullptr);

    ElegantTextField *nameField() const { return m_name; }
    ElegantTextField *targetValueField() const { return m_targetValue; }
    ElegantTextField *targetDescriptionField() const { return m_targetDescription; }
    // "Numeric", "Qualitative"; "Window", "Ongoing", "Lifespan of anchor".
    const QList<KitButton *> &targetKindChips() const { return m_targetChips; }
    const QList<KitButton *> &horizonChips() const { return m_horizonChips; }
    PrimaryButton *saveButton() const { return m_save; }
    TextActionButton *skipButton() const { return m_skip; }

private:
    // The card's parts below the metric, top to bottom.
    void buildTarget(const Inputs &in, QWidget *inner, QVBoxLayout *column);
    void buildHorizon(const Inputs &in, QWidget *inner, QVBoxLayout *column);
    void buildActions(Inputs &in, QWidget *inner, QVBoxLayout *column);

    ElegantTextField *m_name = nullptr;
    ElegantTextField *m_targetValue = nullptr;
    ElegantTextField *m_targetDescription = nullptr;
    PrimaryButton *m_save = nullptr;
    TextActionButton *m_skip = nullptr;
    QList<KitButton *> m_targetChips;
    QList<KitButton *> m_horizonChips;
};

namespace substeps {

// "goal-proposal": the goal of the config's "proposal" to edit; save and skip both commit the
// edited goal, {"goalSpec", "accepted"} and "treeId" when the proposal has one. A target field
// left empty or unreadable keeps the proposed value, an empty description the proposed one.
class GoalProposalCard : public SubstepCard {
    Q_OBJECT
public:
    GoalProposalCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);

    GoalProposalView *view() const { return m_view; }
    const GoalProposal &proposal() const { return m_proposal; }
    const GoalSpec &editedSpec() const { return m_editedSpec; }

protected:
    void onSkip() override { commitGoal(false); }

private:
    void commitGoal(bool accepted);
    void layOut();

    GoalProposal m_proposal;
    GoalSpec m_editedSpec;
    TextEditingController *m_nameController = nullptr;
    TextEditingController *m_targetValueController = nullptr;
    TextEditingController *m_targetDescController = nullptr;
    GoalProposalView *m_view = nullptr;
};

} // namespace substeps

} // namespace solmek
