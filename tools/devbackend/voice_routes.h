#pragma once

#include "fake_backend.h"

#include <QByteArray>

namespace solmek::test {

// On the ai host: the spoken-conversation channel "/velsaron/ws/<session id>". It opens the
// session, answers "ready_for_greeting" with a short greeting clip, and every closed utterance
// or typed text with a transcript, an answer and a clip; "interrupt" is acknowledged and
// "end_session" ends the session.
void installVoiceConversation(FakeBackend &backend);

// A WAV clip of `ms` milliseconds: a soft tone rising and falling like a spoken phrase.
QByteArray syntheticSpeechClip(int ms);

} // namespace solmek::test
