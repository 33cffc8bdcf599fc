#pragma once

// What the shell and other features may use of onboarding: the progress and ingestion strips
// of the onboarding chrome, and the pages' loading placeholder.
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
