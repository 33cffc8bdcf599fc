// The onboarding lab's research (both views), profile and goal pick steps for the default
// persona, the political leader and the poultry farm, each in both modes.
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/onboarding_lab/lab_persona.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "theme/styles/lab_style.h"

#include <QAbstractButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

enum class LabShot { running, findings, profile, goals };

// The step's screen; the window gives it the width the lab page gives that step.
QWidget *labStep(LabShot shot, const QString &personaId, OnboardingMode mode)
{
    const Persona persona = labPersonaById(personaId).value_or(labPersonas().first());
    QWidget *screen = nullptr;
    switch (shot) {
    case LabShot::running:
    case LabShot::findings: screen = makeStep3ResearchContent(persona, mode); break;
    case LabShot::profile: screen = makeStep4ProfileFinalizeContent(persona, mode); break;
    case LabShot::goals: screen = makeStep5GoalPickContent(persona, mode); break;
    }
    if (shot == LabShot::findings) {
        // The toggle, as a person flips it.
        for (QAbstractButton *segment : screen->findChildren<QAbstractButton *>()) {
            if (segment->accessibleName() == u"Findings ready"_s)
                segment->click();
        }
    }
    // Its own height, the rest of the window below it.
    return shotColumn({screen}, 0);
}

// The width the lab page gives the step's screen (the card at 720, or 1040 for the goals, with
// its shadow beside it) inside the shot frame's margins of 24; tall enough for the longest list.
QSize sizeFor(LabShot shot, const QString &personaId)
{
    const int frame = 2 * 24 + 2 * LabScreenFrame::shadowMargin();
    const bool leader = personaId == u"established-leader"_s;
    switch (shot) {
    case LabShot::running: return {LabStyle::screenMaxWidth + frame, leader ? 1200 : 1100};
    case LabShot::findings: return {LabStyle::screenMaxWidth + frame, leader ? 2200 : 1800};
    case LabShot::profile: return {LabStyle::screenMaxWidth + frame, 1800};
    case LabShot::goals: return {LabStyle::wideScreenMaxWidth + frame, 1500};
    }
    return {};
}

bool registerLabShots()
{
    const struct {
        LabShot shot;
        const char *name;
    } screens[] = {{LabShot::running, "research-running"},
                   {LabShot::findings, "research-findings"},
                   {LabShot::profile, "profile"},
                   {LabShot::goals, "goals"}};
    const QString personas[] = {labDefaultPersonaId(), u"established-leader"_s, u"poultry"_s};
    for (const auto &screen : screens) {
        for (const QString &persona : personas) {
            for (OnboardingMode mode : {OnboardingMode::fresh, OnboardingMode::reonboarding}) {
                const QString name = u"lab-"_s + QString::fromLatin1(screen.name) + u'-' + persona + u'-' +
                                     (mode == OnboardingMode::fresh ? u"fresh"_s : u"reonboarding"_s);
                const LabShot shot = screen.shot;
                ShotRegistry::add(Shot(
                    name, [shot, persona, mode](QWidget *) { return labStep(shot, persona, mode); },
                    sizeFor(shot, persona), 100));
            }
        }
    }
    return true;
}

const bool registered = registerLabShots();

} // namespace
} // namespace solmek::shots
