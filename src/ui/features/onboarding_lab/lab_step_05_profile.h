#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QWidget>

namespace solmek {

// The lab's profile step (chip 5): the voice, how the persona shows up, who they are and the
// check cadence, read from the persona's fixture. Stateless: the page builds it anew for every
// persona and mode; the mode changes only the title and the intro. Its edit, add, remove and
// continue controls do nothing.
class Step4ProfileFinalizeContent : public QWidget {
    Q_OBJECT
public:
    Step4ProfileFinalizeContent(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);
};

} // namespace solmek
