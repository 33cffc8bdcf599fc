/*
 * Gives each dictation state a fixed lowercase name through one switch.
 */
#include "services/speech/transcription_state.h"

namespace solmek {

QString transcriptionStateName(TranscriptionState state)
{
    switch (state) {
    case TranscriptionState::idle: return QStringLiteral("idle");
    case TranscriptionState::connecting: return QStringLiteral("connecting");
    case TranscriptionState::recording: return QStringLiteral("recording");
    case TranscriptionState::stopping: return QStringLiteral("stopping");
    case TranscriptionState::transcribing: return QStringLiteral("transcribing");
    case TranscriptionState::error: return QStringLiteral("error");
    }
    // Reached only when the value matches no enumerator, such as an integer cast to the type; it
    // then reads as "idle".
    return QStringLiteral("idle");
}

} // namespace solmek
