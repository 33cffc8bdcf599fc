#pragma once

// What the shell and other features may use of the composer: the composer itself with its
// field and send button (the chat page and the floating host), and the live suggestion strip
// shown over the floating composer.
#include "features/composer/composer.h"
#include "features/composer/composer_send_button.h"
#include "features/composer/composer_text_field.h"
#include "features/composer/live_suggestion_strip.h"
#include "features/composer/voice_dictation_waveform.h"
