#pragma once

#include "services/speech/speech_service.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace solmek {

class ElegantWaveform;
class InteractionInputArea;
class SpeechControlButton;

// The full-screen page of a spoken conversation: the turning waveform, a status word and an
// instruction for the conversation's state, a mute control, a close button, and the typed
// input at the foot. It drives the process-wide SpeechService and never disposes it. It has no
// route: its opener shows it and hides it again on closed().
class SpeechPage : public QWidget {
    Q_OBJECT
public:
    explicit SpeechPage(QWidget *parent = nullptr);
    // Over a service of the caller's (tests).
    explicit SpeechPage(SpeechService &service, QWidget *parent = nullptr);
    ~SpeechPage() override;

    bool isInitialized() const { return m_initialized; }
    bool hasClosed() const { return m_closed; }
    QString statusText() const;
    QString instructionText() const;
    InteractionInputArea *inputArea() const { return m_input; }
    SpeechControlButton *muteButton() const { return m_mute; }
    SpeechControlButton *closeButton() const { return m_close; }
    ElegantWaveform *waveform() const { return m_waveform; }
    QWidget *stage() const { return m_stage; }
    // Not drawn: the transcript as assistive technology reads it.
    QLabel *transcriptLabel() const { return m_transcript; }

    // The close button and a back request: stop the conversation (at most 5 s), then close.
    QCoro::Task<void> cancelConversation();

    static constexpr int kStopWaitMs = 5000;

Q_SIGNALS:
    // The page is done; whoever showed it takes it away.
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void rebuild();
    void layoutStage();
    QCoro::Task<void> initializeService();
    QCoro::Task<void> startConversation();
    void handleTap();
    void handleInterrupt();
    void handleTextInput(const QString &text);
    QCoro::Task<void> sendAfterStart(QString text);
    void handleError(const QString &message);
    void pop();

    SpeechService *m_service;
    bool m_initialized = false;
    bool m_errorHandled = false;
    bool m_closed = false;
    QStackedLayout *m_screens = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_stage = nullptr;
    ElegantWaveform *m_waveform = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_instruction = nullptr;
    QLabel *m_transcript = nullptr;
    QLabel *m_starting = nullptr;
    SpeechControlButton *m_mute = nullptr;
    SpeechControlButton *m_close = nullptr;
    InteractionInputArea *m_input = nullptr;
};

} // namespace solmek
