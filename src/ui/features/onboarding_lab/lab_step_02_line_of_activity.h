#pragma once

#include "features/onboarding_lab/lab_choice_cards.h"
#include "features/onboarding_lab/lab_screen_frame.h"

namespace solmek {

// The lines of activity: six for an individual, eight for a business, in display order.
const QList<LabVerticalOption> &labVerticalOptions(bool individual);

// Chip 2: the line of activity, from the list of the persona's side. The pick follows the
// same rules as chip 1's.
class Step2LineOfActivity : public LabStepScreen {
    Q_OBJECT
public:
    Step2LineOfActivity(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);

    bool rebuild(const Persona &persona, OnboardingMode mode) override;

    // An option id or empty.
    QString picked() const { return m_picked; }
    QList<LabVerticalCard *> cards() const { return m_cards; }

private:
    void pick(const QString &id);

    QString m_personaId;
    OnboardingMode m_mode;
    QString m_picked;
    QList<LabVerticalCard *> m_cards;
};

} // namespace solmek
