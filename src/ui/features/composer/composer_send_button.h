#pragma once

#include "kit/kit_button.h"
#include "services/speech/transcription_state.h"

#include <QString>

class QVariantAnimation;

namespace solmek {

class ShownLoop;

// What an input bar knows when it decides its round button.
struct ComposerBarInputs {
    bool textPresent = false;
    bool enabled = true;
    bool isLoading = false;
    bool hasActiveUploads = false;
    TranscriptionState dictation = TranscriptionState::idle;

    // Text present, enabled, not loading and no upload running.
    bool canSend() const { return textPresent && enabled && !isLoading && !hasActiveUploads; }
    bool dictationActive() const { return isTranscriptionActive(dictation); }
};

enum class ComposerButtonContent { loading, uploading, dictationBusy, stop, send, microphone };
enum class ComposerButtonTap { toggleDictation, send, none };
enum class ComposerBarKind { desktop, homeStyle };

// The round button's tables, shared by both bars; the first matching row decides.
struct ComposerButtonRules {
    static ComposerButtonContent content(const ComposerBarInputs &in);
    static ComposerButtonTap tap(const ComposerBarInputs &in);
    // Accent or grey: the desktop bar also keeps the accent while dictation runs and greys out
    // an empty field while an upload runs; the home-style bar does neither.
    static bool accent(ComposerBarKind kind, const ComposerBarInputs &in);
    // Desktop only: the home-style button has no tooltip.
    static QString tooltip(const ComposerBarInputs &in);
    // The name the button is read by: what a tap does.
    static QString accessibleName(const ComposerBarInputs &in);
};

// The bars' round send/dictate button: an accent or grey gradient that fades between the two
// over 200 ms, with a glyph or a spinner. Reported as selected, "Recording", while dictation records.
class ComposerSendButton : public KitButton {
    Q_OBJECT
public:
    ComposerSendButton(ComposerBarKind kind, QWidget *parent = nullptr);

    void setInputs(const ComposerBarInputs &inputs);
    const ComposerBarInputs &inputs() const { return m_inputs; }
    ComposerButtonContent content() const { return ComposerButtonRules::content(m_inputs); }
    bool showsAccent() const { return ComposerButtonRules::accent(m_kind, m_inputs); }
    bool isRecording() const { return m_inputs.dictation == TranscriptionState::recording; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSpinner();

    ComposerBarKind m_kind;
    ComposerBarInputs m_inputs;
    QVariantAnimation *m_fade = nullptr;
    QVariantAnimation *m_spin = nullptr;
    ShownLoop *m_spinLoop = nullptr;
    qreal m_accentMix = 1; // 1: accent, 0: grey
    qreal m_spinValue = 0;
};

} // namespace solmek
