#pragma once

// What the shell and other features may use of onboarding: the progress and ingestion strips
// of the onboarding chrome, the pages' loading placeholder and the question kit (the chat's
// question cards stand on it).
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/question_card.h"
