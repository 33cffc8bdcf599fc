#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QStringList>
#include <QWidget>

namespace solmek {

class ModeToggle;
class PollClock;
class PageScaffold;
class PersonaPill;
class StepPicker;
class StepRenderer;

// Development sandbox of the onboarding screens: one step at a time, for one of the fixture
// personas, in one of the two modes. Display-only: nothing is read, stored or sent. Below the
// steps it keeps the bench links to the plan pages, until the walker routes to them.
class OnboardingLabPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingLabPage(QWidget *parent = nullptr);

    int stepIndex() const { return m_stepIndex; }
    const Persona &persona() const { return m_persona; }
    OnboardingMode mode() const { return m_mode; }

    PersonaPill *personaPill() const { return m_pill; }
    ModeToggle *modeToggle() const { return m_modeToggle; }
    StepPicker *stepPicker() const { return m_picker; }
    StepRenderer *renderer() const { return m_renderer; }

    // The clock of the screens that tick (the system's unless a test sets one first).
    void setClock(PollClock &clock) { m_clock = &clock; }
    PollClock *clock() const { return m_clock; }

    // The linked locations, in the order shown.
    static QStringList linkedLocations();

private:
    void setStep(int index);
    void setPersona(const QString &id);
    void setMode(OnboardingMode mode);
    void openPersonaPopup();
    // The page's state changed (or was set again): every control and the screen follow.
    void rebuild();

    int m_stepIndex = 0;
    Persona m_persona;
    OnboardingMode m_mode = OnboardingMode::reonboarding;

    PageScaffold *m_scaffold = nullptr;
    PersonaPill *m_pill = nullptr;
    ModeToggle *m_modeToggle = nullptr;
    StepPicker *m_picker = nullptr;
    StepRenderer *m_renderer = nullptr;
    PollClock *m_clock = nullptr;
};

} // namespace solmek
