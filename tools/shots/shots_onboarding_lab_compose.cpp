// The lab's composing step (its first two illustrations, each question of the default persona and
// of the café), the pulsing band at both ends of its pulse, and the dashboard step's two surfaces
// for the default persona and the clothing shop. The ticks run on a clock the shot moves itself.
#include "shot_registry.h"

#include "fake_poll_clock.h"
#include "features/onboarding_lab/lab_compose_parts.h"
#include "features/onboarding_lab/lab_persona.h"
#include "features/onboarding_lab/lab_step_renderer.h"
#include "features/onboarding_lab/lab_strategize_views.h"
#include "features/onboarding_lab/step7_ivra_composes_content.h"
#include "features/onboarding_lab/step9_dashboard_warming_up_content.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// The step's width for the card, with room for its shadow on each side.
int screenWidth() { return StepRenderer::maxWidthFor(7) + 2 * LabScreenFrame::shadowMargin(); }

// One clock for all the steps here, static so that it outlives them. It is not set back between
// shots: time that composingAt adds stays added for whatever is built later in the same process.
test::FakePollClock &shotClock()
{
    static test::FakePollClock clock;
    return clock;
}

// An unknown id falls back to the first persona. The fallback is evaluated even when the id is
// found, so labPersonas() must not be empty.
Persona personaOf(const QString &id) { return labPersonaById(id).value_or(labPersonas().first()); }

// Fixes the width alone and leaves the height to the layout; it returns the same widget so that
// callers can end on it.
QWidget *fixedWidth(QWidget *screen)
{
    screen->setFixedWidth(screenWidth());
    return screen;
}

// The clock is handed over before the step is shown, because its ticks start on showing and would
// otherwise not follow shotClock.
Step7IvraComposesContent *composing(const QString &id, OnboardingMode mode)
{
    auto *step = new Step7IvraComposesContent(personaOf(id), mode);
    step->setClock(shotClock());
    return step;
}

// Each frame is 3500 on the clock: frames 0 sets no timer and keeps the first illustration, frames
// 1 advances by 3500 to the second. The shot named frame-2 therefore passes 1.
QWidget *composingAt(int frames)
{
    Step7IvraComposesContent *step = composing(labDefaultPersonaId(), OnboardingMode::reonboarding);
    if (frames > 0) {
        // Once the screen shows (its ticks start then), the illustration turns.
        QTimer::singleShot(0, step, [frames] { shotClock().advance(qint64(frames) * 3500); });
    }
    return fixedWidth(step);
}

// k counts from 1 and goes into the object name, so 2 looks for "phaseChip:Q2". If there is no
// such chip, the step stays in its starting phase and the shot shows that instead. The click needs
// no timer, as the chip exists once the step is built.
QWidget *question(const QString &id, int k)
{
    Step7IvraComposesContent *step = composing(id, OnboardingMode::fresh);
    if (auto *pill = step->findChild<QAbstractButton *>(u"phaseChip:Q"_s + QString::number(k)))
        pill->click();
    return fixedWidth(step);
}

// The pulse is a fixed number here, so the band needs no clock. The first argument stays 0.6, and
// the low and high pictures differ in the pulse alone. The margins lie inside the fixed width,
// which leaves the band two space16 narrower than the box.
QWidget *band(qreal pulse)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->addWidget(new lab_strategize::PulsingProgressBand(0.6, pulse));
    box->setFixedWidth(screenWidth());
    return box;
}

QWidget *dashboard(const QString &id, OnboardingMode mode, bool landed)
{
    auto *step = new Step9DashboardWarmingUpContent(personaOf(id), mode);
    // Without the press the step keeps the state it was built in, which is the warming-up picture.
    if (landed)
        step->segment(Step9DashboardWarmingUpContent::DashboardState::reportLanded)->click();
    return fixedWidth(step);
}

const QSize kComposing(860, 620);
const QSize kQuestion(860, 680);
const QSize kDashboard(860, 860);

SOLMEK_SHOT(
    "lab-composing", [](QWidget *) { return composingAt(0); }, kComposing);
SOLMEK_SHOT(
    "lab-composing-frame-2", [](QWidget *) { return composingAt(1); }, kComposing, 600);
SOLMEK_SHOT("lab-pulse-low", [](QWidget *) { return band(0.55); });
SOLMEK_SHOT("lab-pulse-high", [](QWidget *) { return band(1.0); });
// The founder names stand for whatever labDefaultPersonaId() returns: another default changes
// these pictures but not their names. This set goes to question 4, the restaurant one to question
// 3.
SOLMEK_SHOT(
    "lab-question-founder-1", [](QWidget *) { return question(labDefaultPersonaId(), 1); }, kQuestion);
SOLMEK_SHOT(
    "lab-question-founder-2", [](QWidget *) { return question(labDefaultPersonaId(), 2); }, kQuestion);
SOLMEK_SHOT(
    "lab-question-founder-3", [](QWidget *) { return question(labDefaultPersonaId(), 3); }, kQuestion);
SOLMEK_SHOT(
    "lab-question-founder-4", [](QWidget *) { return question(labDefaultPersonaId(), 4); }, kQuestion);
SOLMEK_SHOT(
    "lab-question-restaurant-1", [](QWidget *) { return question(u"restaurant"_s, 1); }, kQuestion);
SOLMEK_SHOT(
    "lab-question-restaurant-2", [](QWidget *) { return question(u"restaurant"_s, 2); }, kQuestion);
SOLMEK_SHOT(
    "lab-question-restaurant-3", [](QWidget *) { return question(u"restaurant"_s, 3); }, kQuestion);
SOLMEK_SHOT(
    "lab-dashboard-warming-founder",
    [](QWidget *) { return dashboard(labDefaultPersonaId(), OnboardingMode::reonboarding, false); }, kDashboard);
SOLMEK_SHOT(
    "lab-dashboard-report-founder",
    [](QWidget *) { return dashboard(labDefaultPersonaId(), OnboardingMode::reonboarding, true); }, kDashboard);
SOLMEK_SHOT(
    "lab-dashboard-report-founder-fresh",
    [](QWidget *) { return dashboard(labDefaultPersonaId(), OnboardingMode::fresh, true); }, kDashboard);
SOLMEK_SHOT(
    "lab-dashboard-warming-shop", [](QWidget *) { return dashboard(u"shop"_s, OnboardingMode::fresh, false); },
    kDashboard);
SOLMEK_SHOT(
    "lab-dashboard-report-shop", [](QWidget *) { return dashboard(u"shop"_s, OnboardingMode::fresh, true); },
    kDashboard);

} // namespace
} // namespace solmek::shots
