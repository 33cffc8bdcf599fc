#pragma once

// What the shell may use of onboarding: the progress and ingestion strips of the onboarding
// chrome.
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
