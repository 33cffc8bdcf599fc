#pragma once

#include "features/onboarding_lab/lab_research_fixture.h"
#include "features/onboarding_lab/lab_screen_frame.h"

#include <QList>

namespace solmek {

class LabTapSurface;

namespace lab_research {
enum class Step3View { running, findings };
} // namespace lab_research

// The lab's research step (chip 4): what the assistant reads about the persona (the running
// view) and the notes it took (the findings view), switched by a toggle. The view is the only
// state; it survives a change of persona or mode, and nothing moves on its own.
class Step3ResearchContent : public LabStepScreen {
    Q_OBJECT
public:
    using Step3View = lab_research::Step3View;

    Step3ResearchContent(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);

    bool rebuild(const Persona &persona, OnboardingMode mode) override;

    Step3View view() const { return m_view; }
    const Persona &persona() const { return m_persona; }
    OnboardingMode mode() const { return m_mode; }

private:
    void setView(Step3View view);
    void buildView();
    void buildRunningView(bool reonboarding);
    void buildFindingsView(bool reonboarding);

    Persona m_persona;
    OnboardingMode m_mode;
    Step3View m_view = Step3View::running;
    LabScreenFrame *m_frame = nullptr;
    QList<LabTapSurface *> m_segments; // in the order of Step3View
    int m_viewStart = 0;               // the first item of the frame's column that the view owns
};

} // namespace solmek
