#pragma once

// What other features may use of the voice feature: the spoken conversation page, and the button
// that records a voice note into a file and hands it over.
#include "features/voice/speech_page.h"
#include "features/voice/voice_recorder_button.h"
