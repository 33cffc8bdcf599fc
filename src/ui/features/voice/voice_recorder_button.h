#pragma once

#include "platform/voice_note_recorder.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;
class QVariantAnimation;

namespace solmek {

class ElegantCard;
class PrimaryButton;
class TextActionButton;

// Records a voice note from the microphone into a compressed file in the temporary folder and
// hands the file to its owner. At rest one button, "Record voice note"; while recording a strip
// with a pulsing dot, the elapsed time, "Stop" (hands over the file and its duration) and
// "Cancel" (deletes the file). It sends nothing anywhere.
class VoiceRecorderButton : public QWidget {
    Q_OBJECT
public:
    // The file's path and the recording's duration in ms; the file is the owner's from then on.
    using RecordedCallback = std::function<void(const QString &filePath, qint64 durationMs)>;

    VoiceRecorderButton(RecordedCallback onRecorded, std::function<void()> onCancel, QWidget *parent = nullptr);
    // Over a recorder of the caller's (tests).
    VoiceRecorderButton(std::unique_ptr<VoiceNoteRecorder> recorder, RecordedCallback onRecorded,
                        std::function<void()> onCancel, QWidget *parent = nullptr);
    ~VoiceRecorderButton() override;

    bool isRecording() const { return m_recording; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> errorText() const { return m_error; }
    QString elapsedText() const;
    std::optional<QString> recordingPath() const { return m_path; }
    PrimaryButton *recordButton() const { return m_record; }
    PrimaryButton *stopButton() const { return m_stopButton; }
    TextActionButton *cancelButton() const { return m_cancelButton; }

    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    QCoro::Task<void> cancel();

    // Whole minutes of the hour and seconds of the minute, "mm:ss".
    static QString formatDuration(qint64 ms);

    static constexpr int kTickMs = 250;

private:
    void refresh();
    void applyTheme();
    void resetState();
    // Stop and Cancel: only while recording and not busy; then busy, and the ticker ends.
    bool beginEnding();
    static void deleteTempFile(const std::optional<QString> &path);

    std::shared_ptr<VoiceNoteRecorder> m_recorder;
    RecordedCallback m_onRecorded;
    std::function<void()> m_onCancel;
    QTimer *m_ticker = nullptr;
    std::optional<qint64> m_startTime;
    std::optional<QString> m_path;
    qint64 m_elapsedMs = 0;
    bool m_recording = false;
    bool m_busy = false;
    std::optional<QString> m_error;

    PrimaryButton *m_record = nullptr;
    ElegantCard *m_strip = nullptr;
    QLabel *m_elapsed = nullptr;
    PrimaryButton *m_stopButton = nullptr;
    TextActionButton *m_cancelButton = nullptr;
    QLabel *m_errorLabel = nullptr;
};

} // namespace solmek
