#pragma once

#include "features/onboarding_lab/lab_screen_frame.h"

namespace solmek {

namespace lab_compose {
class LabPill;
}

// The lab's "Dashboard" step: what the user sees just after locking the plan in, the assistant
// warming up, or its first morning report once it has landed. A two-segment toggle flips between
// the two; nothing moves between them by itself.
class Step9DashboardWarmingUpContent : public LabStepScreen {
    Q_OBJECT
public:
    enum class DashboardState { warmingUp, reportLanded };

    Step9DashboardWarmingUpContent(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);

    // Another persona or mode in place: the surface shown stays.
    bool rebuild(const Persona &persona, OnboardingMode mode) override;

    DashboardState surface() const { return m_surface; }
    lab_compose::LabPill *segment(DashboardState state) const;

private:
    void setSurface(DashboardState state);
    void showSurface();
    QWidget *warmingUpSurface();
    QWidget *reportLandedSurface();

    QString m_personaId;
    OnboardingMode m_mode;
    DashboardState m_surface = DashboardState::warmingUp;
    LabScreenFrame *m_frameCard = nullptr;
    lab_compose::LabPill *m_warming = nullptr;
    lab_compose::LabPill *m_landed = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace solmek
