/*
 * Runs a record, stop or cancel cycle over a VoiceNoteRecorder and shows it as one button or as a
 * strip. start(), stop() and cancel() are coroutines launched through runDetached(); each takes
 * its own hold on the recorder before it waits and checks a QPointer afterwards, since the widget
 * may be destroyed in between. They share m_recording and m_busy, which refresh() turns into
 * visible and enabled widgets and beginEnding() uses to admit one ending at a time. cancel() and
 * the destructor delete the temporary file, while stop() hands it to the owner's callback.
 */
#include "features/voice/voice_recorder_button.h"

#include "features/voice/voice_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace solmek {

namespace {

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The recording indicator: a red dot whose opacity swings between 0.45 and 1 every 900 ms.
class PulsingDot : public QWidget {
public:
    explicit PulsingDot(QWidget *parent) : QWidget(parent)
    {
        const VoiceStyle style = VoiceStyle::forWidget(this);
        setFixedSize(style.dotDiameter, style.dotDiameter);
        setAccessibleName(tr("Recording"));
    }

protected:
    void showEvent(QShowEvent *) override
    {
        // Made on the first show and reused. One loop is a full swing of 1800 ms: m_t goes from 0
        // to 1 in 900 ms and back to 0, so the endless loop joins without a jump.
        if (!m_controller) {
            m_controller = new QVariantAnimation(this);
            m_controller->setDuration(2 * kHalfCycleMs);
            m_controller->setKeyValueAt(0, 0.0);
            m_controller->setKeyValueAt(0.5, 1.0);
            m_controller->setKeyValueAt(1, 0.0);
            m_controller->setLoopCount(-1);
            connect(m_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_t = v.toReal();
                update();
            });
        }
        m_controller->start();
    }
    void hideEvent(QHideEvent *) override
    {
        // The loop has no end of its own and would keep ticking behind the hidden strip.
        if (m_controller)
            m_controller->stop();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An m_t of 0 gives 0.45, 0.5 gives 0.725 and 1 gives 1, so the dot dims but never
        // vanishes.
        painter.setOpacity(0.45 + 0.55 * m_t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VoiceStyle::forWidget(this).recordingDot);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    static constexpr int kHalfCycleMs = 900;
    QVariantAnimation *m_controller = nullptr;
    qreal m_t = 0;
};

} // namespace

VoiceRecorderButton::VoiceRecorderButton(RecordedCallback onRecorded, std::function<void()> onCancel, QWidget *parent)
    : VoiceRecorderButton(VoiceNoteRecorder::create(), std::move(onRecorded), std::move(onCancel), parent)
{
}

VoiceRecorderButton::VoiceRecorderButton(std::unique_ptr<VoiceNoteRecorder> recorder, RecordedCallback onRecorded,
                                         std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent),
      m_recorder(std::move(recorder)),
      m_onRecorded(std::move(onRecorded)),
      m_onCancel(std::move(onCancel))
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_record = new PrimaryButton(
        tr("Record voice note"), [this] { runDetached(start(), this, QStringLiteral("VoiceRecorderButton")); }, this);
    m_record->setGlyph(Glyph::mic);
    column->addWidget(m_record, 0, Qt::AlignLeft);

    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(new PulsingDot(row), 0, Qt::AlignVCenter);
    rowLayout->addSpacing(AppTheme::space12);
    m_elapsed = new QLabel(row);
    m_elapsed->setFont(AppTheme::bodyMedium().font());
    rowLayout->addWidget(m_elapsed, 0, Qt::AlignVCenter);
    rowLayout->addSpacing(AppTheme::space20);
    m_stopButton = new PrimaryButton(
        tr("Stop"), [this] { runDetached(stop(), this, QStringLiteral("VoiceRecorderButton")); }, row);
    m_stopButton->setGlyph(Glyph::square);
    rowLayout->addWidget(m_stopButton, 0, Qt::AlignVCenter);
    rowLayout->addSpacing(AppTheme::space8);
    m_cancelButton = new TextActionButton(
        tr("Cancel"), [this] { runDetached(cancel(), this, QStringLiteral("VoiceRecorderButton")); }, row);
    m_cancelButton->setTextStyle(AppTheme::labelMedium());
    rowLayout->addWidget(m_cancelButton, 0, Qt::AlignVCenter);
    m_strip = new ElegantCard(row, QMargins(style.stripPadX, style.stripPadY, style.stripPadX, style.stripPadY),
                              ElegantElevation::standard, this);
    column->addWidget(m_strip, 0, Qt::AlignLeft);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(AppTheme::bodySmall().font());
    column->addWidget(m_errorLabel);

    m_ticker = new QTimer(this);
    m_ticker->setInterval(kTickMs);
    connect(m_ticker, &QTimer::timeout, this, [this] {
        if (!m_startTime)
            return;
        // Taken from the start time, not added up tick by tick, so late or dropped ticks cause no
        // drift.
        m_elapsedMs = nowMs() - *m_startTime;
        refresh();
    });
    applyTheme();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &VoiceRecorderButton::applyTheme);
    // Has to come last, as it touches the widgets made above; it leaves the record button showing
    // and hides the strip and the error line.
    refresh();
}

void VoiceRecorderButton::applyTheme()
{
    setPaletteColor(m_elapsed, QPalette::WindowText, &AppTheme::txtPrimary);
    setPaletteColor(m_errorLabel, QPalette::WindowText, &AppTheme::txtSecondary);
    // This is a resolved colour, not a token, so it has to be set again on each theme change.
    m_cancelButton->setContentColor(AppTheme::txtSecondary(this));
}

VoiceRecorderButton::~VoiceRecorderButton()
{
    m_ticker->stop();
    // A start still in flight has m_recording false; start() undoes it itself when it finds the
    // button gone.
    if (!m_recording)
        return;
    // Leaving while recording: the unfinished file goes once the recorder has stopped.
    auto finish = [](std::shared_ptr<VoiceNoteRecorder> recorder, std::optional<QString> path) -> QCoro::Task<void> {
        try {
            auto stopping = recorder->stop();
            co_await std::move(stopping);
        } catch (...) {
        }
        deleteTempFile(path);
    };
    // The recorder and the path go in as parameters, which the coroutine keeps in its own frame;
    // captures would die with the lambda when the destructor returns. The context is null because
    // this widget is going away.
    runDetached(finish(m_recorder, m_path), nullptr, QStringLiteral("VoiceRecorderButton"));
}

QString VoiceRecorderButton::formatDuration(qint64 ms)
{
    // Part seconds are cut, not rounded: 65999 ms gives "01:05". Minutes wrap at the hour, so
    // 3725000 ms, which is 1 h 2 min 5 s, gives "02:05".
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString VoiceRecorderButton::elapsedText() const { return formatDuration(m_elapsedMs); }

// Derives the display from m_recording, m_busy, m_elapsedMs and m_error, so it has to follow a
// change to them.
void VoiceRecorderButton::refresh()
{
    m_record->setVisible(!m_recording);
    m_strip->setVisible(m_recording);
    // Each button's state changes only while it shows: the kit's button drops a re-enable that
    // comes within its fill animation, and a start flips busy off at once.
    if (m_recording) {
        m_stopButton->setEnabled(!m_busy);
        m_cancelButton->setEnabled(!m_busy);
    } else {
        m_record->setEnabled(!m_busy);
    }
    m_elapsed->setText(elapsedText());
    m_elapsed->setAccessibleName(tr("Elapsed %1").arg(elapsedText()));
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
}

// Back to rest after an ending. Only the path is forgotten here: the file on disk and m_error stay
// as they are.
void VoiceRecorderButton::resetState()
{
    m_recording = false;
    m_busy = false;
    m_startTime.reset();
    m_path.reset();
    m_elapsedMs = 0;
    refresh();
}

void VoiceRecorderButton::deleteTempFile(const std::optional<QString> &path)
{
    // A missing path or file is no error, so cleaning up twice does no harm, as may happen when
    // the button is destroyed while cancel() waits.
    if (path && QFile::exists(*path))
        QFile::remove(*path);
}

QCoro::Task<void> VoiceRecorderButton::start()
{
    if (m_busy || m_recording)
        co_return;
    QPointer<VoiceRecorderButton> self(this);
    // Set before the first wait, so that a second press while permission is being asked returns at
    // the guard above.
    m_busy = true;
    m_error.reset();
    refresh();
    // The recorder outlives the button while it starts, so that a start the button no longer
    // waits for can still be undone.
    const std::shared_ptr<VoiceNoteRecorder> recorder = m_recorder;
    try {
        auto asking = recorder->hasPermission();
        const bool permitted = co_await std::move(asking);
        // Members may be used after a wait only once self is known to be set. Nothing records yet,
        // so there is nothing to undo.
        if (!self)
            co_return;
        if (!permitted) {
            m_busy = false;
            m_error = tr("Microphone is off. Turn it on in Settings to record a voice note.");
            refresh();
            co_return;
        }
        const QString path =
            QDir::tempPath() + QStringLiteral("/voice_note_") + QString::number(nowMs()) + QStringLiteral(".m4a");
        auto starting = recorder->start(path, VoiceNoteConfig{});
        co_await std::move(starting);
        if (!self) {
            // The button went away while the recorder started: nothing of it may stay.
            auto stopping = recorder->stop();
            try {
                co_await std::move(stopping);
            } catch (...) {
            }
            deleteTempFile(path);
            co_return;
        }
        // Set only after the recorder has started, so a true m_recording comes with a path and a
        // start time for stop(), cancel() and the destructor to use.
        m_recording = true;
        m_busy = false;
        m_path = path;
        m_startTime = nowMs();
        m_elapsedMs = 0;
        m_ticker->start();
        refresh();
    } catch (const std::exception &e) {
        // Reached by a throw from the permission query as well as from the recorder's start.
        if (!self)
            co_return;
        qDebug().noquote() << QStringLiteral("[VoiceRecorderButton] start failed: ") + QString::fromUtf8(e.what());
        m_busy = false;
        m_recording = false;
        m_error = tr("Could not start recording. Please try again.");
        refresh();
    }
}

// The first press sets m_busy, so a second Stop or a Cancel during the wait gets false and does
// nothing. m_recording stays true until resetState(), which keeps the strip up with both its
// buttons disabled.
bool VoiceRecorderButton::beginEnding()
{
    if (!m_recording || m_busy)
        return false;
    m_busy = true;
    // The shown time freezes at its last tick; stop() measures the duration anew, so that can be
    // slightly longer than the time on screen.
    m_ticker->stop();
    refresh();
    return true;
}

QCoro::Task<void> VoiceRecorderButton::stop()
{
    if (!beginEnding())
        co_return;
    QPointer<VoiceRecorderButton> self(this);
    // Measured before the recorder is asked to stop, so the time it needs to finish is not
    // counted: started at 10000 and stopped at 14200 gives 4200 ms.
    const qint64 duration = m_startTime ? nowMs() - *m_startTime : 0;
    const std::optional<QString> kept = m_path;
    const std::shared_ptr<VoiceNoteRecorder> recorder = m_recorder;
    try {
        auto stopping = recorder->stop();
        const std::optional<QString> reported = co_await std::move(stopping);
        // The path chosen in start() wins; the recorder's own report counts only when there is
        // none.
        const std::optional<QString> path = kept ? kept : reported;
        if (!self) {
            // Nobody is left to take the note.
            deleteTempFile(path);
            co_return;
        }
        // If no file exists at the path, the recording ends without a callback.
        if (path && QFile::exists(*path) && m_onRecorded)
            m_onRecorded(*path, duration);
    } catch (...) {
        // The button returns to rest before the failure goes on to whoever awaits the task.
        if (self)
            resetState();
        throw;
    }
    // Comes after the callback, so isRecording() and recordingPath() still describe the finished
    // note while the owner handles it.
    if (self)
        resetState();
}

QCoro::Task<void> VoiceRecorderButton::cancel()
{
    if (!beginEnding())
        co_return;
    QPointer<VoiceRecorderButton> self(this);
    // Copied because the file has to go even if the button is destroyed during the wait, when
    // m_path can no longer be read.
    const std::optional<QString> path = m_path;
    const std::shared_ptr<VoiceNoteRecorder> recorder = m_recorder;
    try {
        auto stopping = recorder->stop();
        co_await std::move(stopping);
    } catch (...) {
        // A recorder that fails to stop still leaves the note to be thrown away.
    }
    deleteTempFile(path);
    if (!self)
        co_return;
    // The owner is called with the button already at rest, and no member is used after the
    // callback returns.
    resetState();
    if (m_onCancel)
        m_onCancel();
}

} // namespace solmek
