#pragma once

#include <QString>

namespace solmek {

// Where the dictation client stands.
enum class TranscriptionState { idle, connecting, recording, stopping, transcribing, error };

// The member's name, for log lines.
QString transcriptionStateName(TranscriptionState state);

// connecting, recording, stopping and transcribing.
inline bool isTranscriptionActive(TranscriptionState state)
{
    return state != TranscriptionState::idle && state != TranscriptionState::error;
}

} // namespace solmek
