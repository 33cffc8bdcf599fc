#pragma once

#include "features/onboarding_lab/lab_goal_fixture.h"
#include "features/onboarding_lab/lab_screen_frame.h"

#include <QList>
#include <QSet>

namespace solmek {

class LabContinueButton;
class LabGoalCard;
class SelectionCountChip;

// The lab's goal pick step (chip 6): the persona's Goals as tickable cards two to a row, a mock
// field for a Goal of one's own, the count of picks and a continue button that does nothing.
// The picks are its only state: seeded from the persona and mode (the running Goals when
// reonboarding), kept while both stay, seeded again when either changes.
class Step5GoalPickContent : public LabStepScreen {
    Q_OBJECT
public:
    Step5GoalPickContent(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);

    bool rebuild(const Persona &persona, OnboardingMode mode) override;

    const QSet<QString> &selected() const { return m_selected; }

private:
    void build();
    void setPicked(const QString &goalId, bool picked);
    void refreshFooter();

    Persona m_persona;
    OnboardingMode m_mode;
    QSet<QString> m_selected;
    LabScreenFrame *m_frame = nullptr;
    SelectionCountChip *m_countChip = nullptr;
    LabContinueButton *m_continue = nullptr;
};

} // namespace solmek
