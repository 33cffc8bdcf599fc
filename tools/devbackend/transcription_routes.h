#pragma once

#include "fake_backend.h"

namespace solmek::test {

// On the ai host: the dictation channel "/velsaron/ws/transcribe". It answers "ready", turns each
// second of audio into one more word of a fixed sentence (a partial, a final every three
// words) and on "stop" finishes the sentence so far and closes.
void installTranscription(FakeBackend &backend);

} // namespace solmek::test
