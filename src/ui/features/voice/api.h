#pragma once

// What other features may use of the voice feature: the spoken conversation page.
#include "features/voice/speech_page.h"
