#pragma once

#include "features/onboarding_lab/lab_persona.h"

class QWidget;

namespace solmek {

// The screen of each step chip, one factory each, each in a file of its own (lab_step_<n>_*.cpp)
// so a screen is replaced without touching the others. A screen that keeps state across the
// page's rebuilds is a LabStepScreen. Screens call nothing back into the page.

// Chip 1 "Business or self?".
QWidget *makeStep1BusinessOrSelf(const Persona &persona, OnboardingMode mode);
// Chip 2 "Line of activity".
QWidget *makeStep2LineOfActivity(const Persona &persona, OnboardingMode mode);
// Chip 3 "Welcome": the welcome-back screen in reonboarding, else the fresh one (persona only).
QWidget *makeStep3WelcomeBack(const Persona &persona);
QWidget *makeStep3WelcomeFresh(const Persona &persona);
// Chip 4 "Research".
QWidget *makeStep3ResearchContent(const Persona &persona, OnboardingMode mode);
// Chip 5 "Profile".
QWidget *makeStep4ProfileFinalizeContent(const Persona &persona, OnboardingMode mode);
// Chip 6 "Goals" (shown at 1040 px).
QWidget *makeStep5GoalPickContent(const Persona &persona, OnboardingMode mode);
// Chip 7 "Connections".
QWidget *makeStep6ConnectionGrantsContent(const Persona &persona, OnboardingMode mode);
// Chip 8 "Strategize".
QWidget *makeStep7IvraComposesContent(const Persona &persona, OnboardingMode mode);
// Chip 9 "Ratify" (no mode).
QWidget *makeStep8RatifyContent(const Persona &persona);
// Chip 10 "Dashboard".
QWidget *makeStep9DashboardWarmingUpContent(const Persona &persona, OnboardingMode mode);
// Chip 11 "Session canvas" (neither persona nor mode).
QWidget *makeSessionCanvasDemoContent();

} // namespace solmek
