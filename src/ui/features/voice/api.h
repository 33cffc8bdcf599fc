#pragma once

// What other features may use of the voice feature: the button that records a voice note into a
// file and hands it over.
#include "features/voice/voice_recorder_button.h"
