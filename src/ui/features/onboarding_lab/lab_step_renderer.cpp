#include "features/onboarding_lab/lab_step_renderer.h"

#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "theme/styles/lab_style.h"

#include <QVBoxLayout>

namespace solmek {

StepRenderer::StepRenderer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labStepRenderer"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Centred by the page, as wide as the room allows up to the step's width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QWidget *StepRenderer::build(int stepIndex, const Persona &persona, OnboardingMode mode)
{
    switch (stepIndex) {
    case 0: return makeStep1BusinessOrSelf(persona, mode);
    case 1: return makeStep2LineOfActivity(persona, mode);
    case 2:
        return mode == OnboardingMode::reonboarding ? makeStep3WelcomeBack(persona) : makeStep3WelcomeFresh(persona);
    case 3: return makeStep3ResearchContent(persona, mode);
    case 4: return makeStep4ProfileFinalizeContent(persona, mode);
    case 5: return makeStep5GoalPickContent(persona, mode);
    case 6: return makeStep6ConnectionGrantsContent(persona, mode);
    case 7: return makeStep7IvraComposesContent(persona, mode);
    case 8: return makeStep8RatifyContent(persona);
    case 9: return makeStep9DashboardWarmingUpContent(persona, mode);
    case 10: return makeSessionCanvasDemoContent();
    default: {
        auto *empty = new QWidget;
        empty->setFixedSize(0, 0);
        return empty;
    }
    }
}

int StepRenderer::maxWidthFor(int stepIndex)
{
    return stepIndex == 5 ? LabStyle::wideScreenMaxWidth : LabStyle::screenMaxWidth;
}

void StepRenderer::render(int stepIndex, const Persona &persona, OnboardingMode mode)
{
    setMaximumWidth(maxWidthFor(stepIndex));
    if (stepIndex == m_index && m_screen) {
        if (auto *stateful = qobject_cast<LabStepScreen *>(m_screen.data());
            stateful && stateful->rebuild(persona, mode))
            return;
    }
    if (m_screen)
        delete m_screen.data();
    m_index = stepIndex;
    m_screen = build(stepIndex, persona, mode);
    m_layout->addWidget(m_screen);
}

} // namespace solmek
