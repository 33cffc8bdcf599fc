#pragma once

// What other features may use of the onboarding plan steps: the frame a step stands on (the
// onboarding chrome, its column, the first read and its "Try again", the hand-back to the
// walker) and the pieces onboarding pages share with it, a one-shot wait and the page body.
#include "features/onboarding_plan/onboarding_page_parts.h"
#include "features/onboarding_plan/onboarding_plan_frame.h"
// The strategist canvas of one setup session (the onboarding lab's session canvas demo).
#include "features/onboarding_plan/embedded_setup_session_canvas.h"
