#include "features/onboarding_lab/lab_step_renderer.h"

#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "theme/styles/lab_style.h"

#include <QEvent>

namespace solmek {

StepRenderer::StepRenderer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labStepRenderer"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int StepRenderer::screenWidth(int width) const
{
    return qMin(width, maxWidthFor(m_index) + 2 * LabScreenFrame::shadowMargin());
}

int StepRenderer::heightForWidth(int width) const
{
    if (!m_screen)
        return 0;
    const int w = screenWidth(width);
    return m_screen->hasHeightForWidth() ? m_screen->heightForWidth(w) : m_screen->sizeHint().height();
}

QSize StepRenderer::sizeHint() const
{
    if (!m_screen)
        return {0, 0};
    const int w = screenWidth(m_screen->sizeHint().width());
    return {w, heightForWidth(w)};
}

QSize StepRenderer::minimumSizeHint() const
{
    return m_screen ? QSize(screenWidth(m_screen->minimumSizeHint().width()), 0) : QSize();
}

void StepRenderer::resizeEvent(QResizeEvent *) { placeScreen(); }

bool StepRenderer::eventFilter(QObject *watched, QEvent *event)
{
    // The screen's own layout changed what it needs.
    if (watched == m_screen && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeScreen();
    }
    return QWidget::eventFilter(watched, event);
}

void StepRenderer::placeScreen()
{
    if (!m_screen)
        return;
    const int w = screenWidth(width());
    m_screen->setGeometry((width() - w) / 2, 0, w, height());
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
    if (stepIndex == m_index && m_screen) {
        if (auto *stateful = qobject_cast<LabStepScreen *>(m_screen.data());
            stateful && stateful->rebuild(persona, mode))
            return;
    }
    if (m_screen)
        delete m_screen.data();
    m_index = stepIndex;
    m_screen = build(stepIndex, persona, mode);
    m_screen->setParent(this);
    m_screen->installEventFilter(this);
    m_screen->show();
    updateGeometry();
    placeScreen();
}

} // namespace solmek
