#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace solmek {

// Shows the screen of the current step: built from the step's factory, or kept when the step
// stays and the screen keeps its own state across the rebuild (LabStepScreen).
class StepRenderer : public QWidget {
    Q_OBJECT
public:
    explicit StepRenderer(QWidget *parent = nullptr);

    void render(int stepIndex, const Persona &persona, OnboardingMode mode);

    QWidget *screen() const { return m_screen; }
    int stepIndex() const { return m_index; }

    // The screen of a step: the renderer's table; an empty box for an index outside it.
    static QWidget *build(int stepIndex, const Persona &persona, OnboardingMode mode);
    // 1040 px for "Goals" (index 5), 720 px for every other step.
    static int maxWidthFor(int stepIndex);

private:
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_screen;
    int m_index = -1;
};

} // namespace solmek
