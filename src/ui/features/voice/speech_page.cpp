/*
 * Runs the voice conversation page: it mirrors the speech service's state in its widgets and turns
 * taps, keys and typed text into service calls. The service holds the conversation state; each
 * change signal leads to rebuild(), which sets the widgets from it again. Calls that take time are
 * coroutines started detached, and they check that the page still exists after each wait before
 * touching it. Closing by the user, by Escape or by an error ends in pop(), which emits closed()
 * at most once.
 */
#include "features/voice/speech_page.h"
#include "kit/shown_loop.h"

#include "features/voice/elegant_waveform.h"
#include "features/voice/interaction_input_area.h"
#include "features/voice/speech_control_button.h"
#include "features/voice/voice_style.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>
#include <memory>

namespace solmek {

namespace {

// noquote() keeps qDebug() from putting the line in quotation marks.
void say(const QString &line) { qDebug().noquote() << line; }

// The loading screen's ring: 40 px, a 2 px stroke in the page's accent.
class SpeechLoader : public QWidget {
public:
    explicit SpeechLoader(QWidget *parent) : QWidget(parent)
    {
        // The size and the loop are fixed here, while the colour is read again at each paint.
        const VoiceStyle style = VoiceStyle::forWidget(this);
        setFixedSize(style.loaderSize, style.loaderSize);
        auto *anim = new QVariantAnimation(this);
        anim->setDuration(CircularLoader::kCycleMs);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setLoopCount(-1);
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_value = v.toReal();
            update();
        });
        new ShownLoop(this, anim);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VoiceStyle style = VoiceStyle::forWidget(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = style.loaderStroke / 2;
        paintCircularProgress(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_value, style.loader,
                              style.loaderStroke);
    }

private:
    qreal m_value = 0;
};

// Ends the cancel flow's wait: the stop finished, or its time ran out.
class StopWait : public QObject {
    Q_OBJECT
public:
    // Tells a late waiter that the stop is already over, because a signal emitted before anyone
    // waits is lost.
    bool done = false;

Q_SIGNALS:
    void finished();
};

QColor statusColour(SpeechState state, const VoiceStyle &style)
{
    switch (state) {
    case SpeechState::connecting: return style.statusConnecting;
    case SpeechState::listening: return style.statusListening;
    case SpeechState::processing: return style.statusThinking;
    case SpeechState::speaking: return style.statusSpeaking;
    case SpeechState::idle:
    case SpeechState::error: break;
    }
    // Idle and error share the idle colour; an error closes the page and has no look of its own.
    return style.statusIdle;
}

} // namespace

SpeechPage::SpeechPage(QWidget *parent) : SpeechPage(SpeechService::instance(), parent) {}

// The page keeps the address of the service and does not own it, so the service must outlive the
// page.
SpeechPage::SpeechPage(SpeechService &service, QWidget *parent) : QWidget(parent), m_service(&service)
{
    setAccessibleName(tr("Voice conversation"));
    // Takes the keyboard on a click (for Escape) but is no tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    // The widgets must exist before the signals are connected, as rebuild() uses them without null
    // checks.
    build();
    connect(m_service, &SpeechService::changed, this, &SpeechPage::rebuild);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &SpeechPage::rebuild);
    // Shows the state the service already has, since no change signal has come for it yet.
    rebuild();
    // Once the opener has had its turn to listen to closed(): a refused microphone closes the
    // page at once.
    QTimer::singleShot(0, this, [this] { runDetached(initializeService(), this, QStringLiteral("SpeechPage")); });
}

SpeechPage::~SpeechPage() = default;

// Creates the widgets once; what depends on the conversation's state is left to rebuild(). The
// input area sits outside the stacked screens, so it is visible while the loading screen shows
// too.
void SpeechPage::build()
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *content = new QWidget(this);
    m_screens = new QStackedLayout(content);
    column->addWidget(content, 1);

    m_loading = new QWidget(content);
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addStretch(1);
    auto *loader = new SpeechLoader(m_loading);
    loader->setAccessibleName(tr("Starting..."));
    loadingColumn->addWidget(loader, 0, Qt::AlignHCenter);
    loadingColumn->addSpacing(style.loaderGap);
    m_starting = new QLabel(tr("Starting..."), m_loading);
    auto *starting = m_starting;
    starting->setFont(AppTheme::bodyMedium().withSize(style.loadingTextSize).font());
    loadingColumn->addWidget(starting, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_screens->addWidget(m_loading);

    m_stage = new QWidget(content);
    m_stage->setAccessibleName(tr("Conversation"));
    // Taps on the stage arrive through eventFilter(), as the stage is a plain widget without
    // handlers of its own.
    m_stage->installEventFilter(this);
    m_waveform = new ElegantWaveform(false, m_stage);
    // The waveform covers the whole stage. Letting mouse events through, here and on the labels,
    // is what makes a tap anywhere reach the stage, while the two buttons still take their own
    // clicks.
    m_waveform->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_status = new QLabel(m_stage);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(AppTheme::labelLarge()
                          .withSize(style.statusSize)
                          .withWeight(style.statusWeight)
                          .withLetterSpacing(style.statusSpacing)
                          .font());
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_instruction = new QLabel(m_stage);
    m_instruction->setAlignment(Qt::AlignCenter);
    m_instruction->setFont(
        AppTheme::bodyMedium().withSize(style.instructionSize).withLetterSpacing(style.instructionSpacing).font());
    m_instruction->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The transcript is not drawn: it is there for assistive technology, read as text.
    m_transcript = new QLabel(m_stage);
    m_transcript->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mute = new SpeechControlButton(style.muteDiameter, style.controlGlyph, m_stage);
    m_mute->setCheckable(true);
    // A click flips the checked state by itself; rebuild() then sets it from the service, so the
    // button shows what the service reports.
    connect(m_mute, &QAbstractButton::clicked, this, [this] {
        m_service->toggleMute();
        rebuild();
    });
    m_close = new SpeechControlButton(style.closeDiameter, style.controlGlyph, m_stage);
    m_close->setAccessibleName(tr("Close"));
    m_close->setToolTip(tr("Close"));
    m_close->setLook(Glyph::x, style.closeFill, style.closeBorder, style.closeGlyph);
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        say(QStringLiteral("Close button pressed in speech page"));
        runDetached(cancelConversation(), this, QStringLiteral("SpeechPage"));
    });
    m_screens->addWidget(m_stage);

    m_input = new InteractionInputArea(
        tr("Or type your message..."), false,
        [this] { runDetached(startConversation(), this, QStringLiteral("SpeechPage")); },
        [this](const QString &typed, const std::optional<QList<Attachment>> &) { handleTextInput(typed); }, this);
    column->addWidget(m_input);
}

QString SpeechPage::statusText() const { return m_status->text(); }
QString SpeechPage::instructionText() const { return m_instruction->text(); }

// Derives everything from the service's current state and keeps nothing from the last call, so it
// may run any number of times. Both service changes and theme changes use it, which is why colours
// are set here as well.
void SpeechPage::rebuild()
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    const SpeechState state = m_service->state();
    QPalette background = palette();
    background.setColor(QPalette::Window, AppTheme::bg(this));
    setPalette(background);
    setPaletteColor(m_starting, QPalette::WindowText, &AppTheme::txtPrimary);
    // The stage appears only after initializeService() has succeeded, whatever state the service
    // reports.
    m_screens->setCurrentWidget(m_initialized ? m_stage : m_loading);
    // Idle and error leave the waveform still.
    m_waveform->setActive(state == SpeechState::connecting || state == SpeechState::listening ||
                          state == SpeechState::processing || state == SpeechState::speaking);
    switch (state) {
    case SpeechState::connecting:
        m_status->setText(tr("Connecting..."));
        m_instruction->setText(tr("Establishing connection..."));
        break;
    case SpeechState::listening:
        m_status->setText(tr("Listening..."));
        m_instruction->setText(tr("Ask me anything"));
        break;
    case SpeechState::processing:
        m_status->setText(tr("Thinking..."));
        m_instruction->setText(tr("Processing your request"));
        break;
    case SpeechState::speaking:
        m_status->setText(tr("Speaking..."));
        m_instruction->setText(tr("I'm responding"));
        break;
    case SpeechState::idle:
    case SpeechState::error:
        m_status->setText(tr("Ready"));
        m_instruction->setText(tr("Tap anywhere to start speaking with Velsaron"));
        break;
    }
    QPalette statusPalette = m_status->palette();
    statusPalette.setColor(QPalette::WindowText, statusColour(state, style));
    m_status->setPalette(statusPalette);
    setPaletteColor(m_instruction, QPalette::WindowText,
                    [](const QWidget *w) { return VoiceStyle::forWidget(w).instruction; });

    const bool muted = m_service->isMuted();
    const QColor control = muted ? style.muteOn : style.muteOff;
    QColor border = control;
    // The border is the control's colour at half strength, so it follows the muted and unmuted
    // colours without a style value of its own.
    border.setAlphaF(0.5);
    m_mute->setLook(muted ? Glyph::micOff : Glyph::mic, style.controlFill, border, control);
    m_mute->setChecked(muted);
    m_mute->setAccessibleName(muted ? tr("Unmute microphone") : tr("Mute microphone"));
    m_mute->setToolTip(m_mute->accessibleName());
    // Hidden only when idle; in an error it stays until the page closes.
    m_mute->setVisible(state != SpeechState::idle);
    m_transcript->setAccessibleName(m_service->transcript().trimmed().isEmpty() ? tr("No transcript yet")
                                                                                : m_service->transcript().trimmed());
    // Blocks the pill and Enter while a request is processed. A tap on the stage still works then
    // and interrupts.
    m_input->setLoading(state == SpeechState::processing);
    // New texts can change the labels' height hints, and the stage has no layout to react to that.
    layoutStage();

    if (state == SpeechState::error) {
        // Waits for the event loop, so the page is not closed from inside the service's change
        // signal or the constructor. Several rebuilds may queue this more than once; handleError()
        // lets only the first through.
        QTimer::singleShot(0, this, [this] { handleError(tr("Voice service encountered an error")); });
    }
}

void SpeechPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutStage();
}

// Places the stage's children by hand, because they overlap: the waveform fills the area and the
// others lie on it. It must run after a resize and after a text change.
void SpeechPage::layoutStage()
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    const QRect area = m_stage->rect();
    m_waveform->setGeometry(area);
    const int statusHeight = m_status->sizeHint().height();
    m_status->setGeometry(0, style.statusTop, area.width(), statusHeight);
    // One pixel high below the status line and without text, it shows nothing but keeps a place
    // for its accessible name.
    m_transcript->setGeometry(0, style.statusTop + statusHeight, area.width(), 1);
    const int instructionHeight = m_instruction->sizeHint().height();
    m_instruction->setGeometry(0, area.height() - style.instructionBottom - instructionHeight, area.width(),
                               instructionHeight);
    // Centred across and measured from the bottom edge: a diameter of 60 in a width of 400 starts
    // at 170.
    m_mute->move((area.width() - style.muteDiameter) / 2, area.height() - style.muteBottom - style.muteDiameter);
    m_close->move(area.width() - style.closeRight - style.closeDiameter, style.closeTop);
    // Keeps the close button above its siblings, so nothing on the stage can cover it.
    m_close->raise();
}

bool SpeechPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stage) {
        // The stacked layout can resize the stage apart from the page's own resize event, for
        // instance when the screen is first shown.
        if (event->type() == QEvent::Resize)
            layoutStage();
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            handleTap();
            // The release is used up here and goes no further to the stage or its parents.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpeechPage::keyPressEvent(QKeyEvent *event)
{
    // Key_Back is the back key on devices that have one, such as Android phones.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        runDetached(cancelConversation(), this, QStringLiteral("SpeechPage"));
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<void> SpeechPage::initializeService()
{
    // The page may be deleted while the coroutine is suspended. The guard becomes null then, and
    // members must not be touched before it is checked.
    QPointer<SpeechPage> self(this);
    try {
        auto init = m_service->initialize();
        co_await std::move(init);
    } catch (...) {
        // A failed start closes the page through handleError(), so the loading screen does not
        // stay up for good.
        if (self)
            handleError(tr("Unable to start voice service"));
        co_return;
    }
    if (!self)
        co_return;
    // Set before rebuild(), which reads it to choose the screen.
    m_initialized = true;
    rebuild();
}

QCoro::Task<void> SpeechPage::startConversation()
{
    // The input area can be used before the service is ready; a start requested that early is
    // ignored.
    if (!m_initialized)
        co_return;
    QPointer<SpeechPage> self(this);
    SpeechService *service = m_service;
    auto starting = service->startConversation();
    const bool started = co_await std::move(starting);
    if (!self)
        co_return;
    if (started) {
        // A mute left over from earlier is lifted, so a new conversation starts with the
        // microphone on.
        if (service->isMuted())
            service->toggleMute();
    } else {
        handleError(tr("Connection failed"));
    }
}

// One tap has three meanings: it starts from idle, interrupts while the service processes or
// speaks, and does nothing otherwise. Ignoring connecting keeps a second tap from starting another
// conversation.
void SpeechPage::handleTap()
{
    switch (m_service->state()) {
    case SpeechState::idle: runDetached(startConversation(), this, QStringLiteral("SpeechPage")); break;
    case SpeechState::processing:
    case SpeechState::speaking: handleInterrupt(); break;
    case SpeechState::connecting:
    case SpeechState::listening:
    case SpeechState::error: break;
    }
}

void SpeechPage::handleInterrupt()
{
    if (m_service->hasChannel())
        m_service->sendInterrupt();
}

void SpeechPage::handleTextInput(const QString &text)
{
    // With an open channel the text goes out at once; otherwise a conversation has to be started
    // first.
    if (m_service->hasChannel()) {
        m_service->sendTextInput(text);
        return;
    }
    runDetached(sendAfterStart(text), this, QStringLiteral("SpeechPage"));
}

// The text is taken by value, so the coroutine holds its own copy; a reference could dangle once
// the caller has returned.
QCoro::Task<void> SpeechPage::sendAfterStart(QString text)
{
    QPointer<SpeechPage> self(this);
    auto starting = startConversation();
    co_await std::move(starting);
    if (!self)
        co_return;
    // startConversation() gives no result and reports its own errors, so the channel shows whether
    // the start worked.
    if (m_service->hasChannel())
        m_service->sendTextInput(text);
}

// Stops the service and then closes the page, but waits no longer than kStopWaitMs, so a hanging
// stop cannot keep the user here. The stop runs as a separate coroutine and may go on after the
// page has closed.
QCoro::Task<void> SpeechPage::cancelConversation()
{
    QPointer<SpeechPage> self(this);
    say(QStringLiteral("SpeechPage: Starting conversation cancellation..."));
    // Shared between both coroutines: after a timeout this one ends while the stop still needs the
    // object to report to.
    auto wait = std::make_shared<StopWait>();
    // Takes its data as parameters, which are kept in the coroutine's frame. Captures would live
    // in the lambda object, which is gone when this function ends.
    auto stop = [](SpeechService *service, std::shared_ptr<StopWait> w) -> QCoro::Task<void> {
        try {
            auto stopping = service->stopConversation();
            co_await std::move(stopping);
        } catch (const std::exception &e) {
            // A failed stop is logged and still counts as finished, so the page closes without
            // waiting out the time limit.
            say(QStringLiteral("SpeechPage: Error stopping conversation: ") + QString::fromUtf8(e.what()));
        }
        // Set before the signal, so whoever the signal wakes already sees the stop as done.
        w->done = true;
        Q_EMIT w->finished();
    };
    runDetached(stop(m_service, wait), nullptr, QStringLiteral("SpeechPage"));
    // The stop can complete within the call above. Its signal has then passed already, and waiting
    // for it would last the full time limit.
    if (!wait->done) {
        auto waited = qCoro(wait.get(), &StopWait::finished, std::chrono::milliseconds(kStopWaitMs));
        const auto finished = co_await std::move(waited);
        // An empty result means the time ran out; the flag is checked too, in case the stop
        // finished just then.
        if (!finished.has_value() && !wait->done)
            say(QStringLiteral("SpeechPage: stopConversation timed out, forcing close"));
    }
    // The guard is tested first, as m_closed belongs to the page. It is already set when an error
    // or an earlier Escape closed the page during the wait.
    if (!self || m_closed) {
        say(QStringLiteral("SpeechPage: Widget no longer mounted, skipping navigation"));
        co_return;
    }
    say(QStringLiteral("SpeechPage: Navigating back..."));
    pop();
}

void SpeechPage::handleError(const QString &message)
{
    if (m_closed || m_errorHandled)
        return;
    // Set before the stop below, whose state change may lead through rebuild() back to this
    // method.
    m_errorHandled = true;
    if (UiHost *host = UiHost::instance()) {
        ToastRequest toast;
        toast.title = message;
        toast.variant = ToastVariant::error;
        toast.durationMs = 2000;
        host->showToast(toast);
    }
    // The stop is not awaited here, unlike in cancelConversation(): the page closes at once.
    runDetached(m_service->stopConversation(), nullptr, QStringLiteral("SpeechPage"));
    pop();
}

void SpeechPage::pop()
{
    if (m_closed)
        return;
    // Set before the signal, so a listener that leads back here does not cause a second closed().
    // The page does not hide or delete itself; that is left to whoever listens.
    m_closed = true;
    Q_EMIT closed();
}

} // namespace solmek

#include "speech_page.moc"
