// The speech page in each of its states and the voice recorder button at rest and recording.
#include "shot_registry.h"

#include "features/voice/speech_page.h"
#include "features/voice/voice_recorder_button.h"
#include "services/speech/speech_service.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// A microphone that is always allowed, or (pending) never answers, so the page stays loading.
class PreviewCapture : public AudioCapture {
    Q_OBJECT
public:
    explicit PreviewCapture(bool pending) : m_pending(pending) {}
    // Stands in for the permission question. Without pending it finishes at once with true; with
    // pending it suspends on a signal that this class does not emit, so the caller goes on waiting
    // for its answer.
    QCoro::Task<bool> hasPermission() override
    {
        if (m_pending)
            co_await qCoro(this, &PreviewCapture::never);
        co_return true;
    }
    // Start and stop do nothing, so no shot opens a real microphone.
    void start(const AudioCaptureConfig &) override {}
    void stop() override {}

Q_SIGNALS:
    void never();

private:
    bool m_pending;
};

class PreviewRecorder : public VoiceNoteRecorder {
public:
    QCoro::Task<bool> hasPermission() override { co_return true; }
    // The path is taken by value, so the coroutine has its own copy. It is only remembered here:
    // nothing is recorded and no file is created.
    QCoro::Task<void> start(QString filePath, VoiceNoteConfig) override
    {
        m_path = filePath;
        co_return;
    }
    // Hands back the path given to start(). The optional is engaged even before a start, when it
    // holds a null QString instead of nullopt.
    QCoro::Task<std::optional<QString>> stop() override
    {
        std::optional<QString> path = m_path;
        co_return path;
    }

private:
    QString m_path;
};

// Shows the page in a chosen state. With nullopt the capture is built as pending, so the
// permission question stays open and the page stays loading; with idle, for example, permission is
// granted and the state is then set directly. In the nullopt case muted has no effect.
QWidget *speechPage(QWidget *window, std::optional<SpeechState> state, bool muted = false)
{
    auto *service = new SpeechService(std::make_unique<PreviewCapture>(!state.has_value()), SpeechClipPlayer::create(),
                                      {}, {}, window);
    // The page works on the service passed here, so the service must live as long as the page
    // does.
    auto *page = new SpeechPage(*service);
    // The state is set after the page has been built on the service, and the same two-part
    // transcript goes with each state, so the shots differ only in state and muting.
    if (state)
        service->previewState(*state, muted,
                              QStringLiteral("What is on my calendar this afternoon?\n\nAI: You have a supplier "
                                             "call at two and the quarterly review at four."));
    return page;
}

// Puts the button at the top of a plain box, with the stretch taking the space below. Both
// callbacks are empty, so a finished or cancelled recording leads nowhere.
QWidget *recorder(bool recording)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *button = new VoiceRecorderButton(
        std::make_unique<PreviewRecorder>(), [](const QString &, qint64) {}, [] {}, box);
    column->addWidget(button);
    column->addStretch();
    // start() is a coroutine and this function is not, so the task is detached instead of awaited.
    // The box is returned whether or not the start has finished.
    if (recording)
        runDetached(button->start(), button, QStringLiteral("shots"));
    return box;
}

const QSize kPage(900, 720);

} // namespace

SOLMEK_SHOT(
    "speech-loading", [](QWidget *w) { return speechPage(w, std::nullopt); }, kPage, 50);
SOLMEK_SHOT(
    "speech-ready", [](QWidget *w) { return speechPage(w, SpeechState::idle); }, kPage, 50);
SOLMEK_SHOT(
    "speech-connecting", [](QWidget *w) { return speechPage(w, SpeechState::connecting); }, kPage, 50);
SOLMEK_SHOT(
    "speech-listening", [](QWidget *w) { return speechPage(w, SpeechState::listening); }, kPage, 50);
SOLMEK_SHOT(
    "speech-listening-muted", [](QWidget *w) { return speechPage(w, SpeechState::listening, true); }, kPage, 50);
SOLMEK_SHOT(
    "speech-thinking", [](QWidget *w) { return speechPage(w, SpeechState::processing); }, kPage, 50);
SOLMEK_SHOT(
    "speech-speaking", [](QWidget *w) { return speechPage(w, SpeechState::speaking); }, kPage, 50);
SOLMEK_SHOT(
    "voice-recorder-idle", [](QWidget *) { return recorder(false); }, QSize(460, 120), 50);
SOLMEK_SHOT(
    "voice-recorder-recording", [](QWidget *) { return recorder(true); }, QSize(460, 120), 300);

} // namespace solmek::shots

#include "shots_voice.moc"
