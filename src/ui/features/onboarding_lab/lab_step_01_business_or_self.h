#pragma once

#include "features/onboarding_lab/lab_screen_frame.h"

namespace solmek {

class LabChoiceCard;

// Chip 1: for a business or for oneself. The pick is the screen's own: kept while the page
// rebuilds it with the same persona and mode, back to the initial pick otherwise.
class Step1BusinessOrSelf : public LabStepScreen {
    Q_OBJECT
public:
    Step1BusinessOrSelf(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);

    bool rebuild(const Persona &persona, OnboardingMode mode) override;

    // "individual", "business" or empty.
    QString picked() const { return m_picked; }
    // In reonboarding the persona's side, in fresh nothing.
    static QString initialPick(const Persona &persona, OnboardingMode mode);

private:
    void pick(const QString &value);

    QString m_personaId;
    OnboardingMode m_mode;
    QString m_picked;
    LabChoiceCard *m_self = nullptr;
    LabChoiceCard *m_business = nullptr;
};

} // namespace solmek
