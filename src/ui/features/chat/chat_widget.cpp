/*
 * Joins a chat engine to the widgets that show it, and keeps the shared composer and artifact
 * panel pointed at the conversation in front. Changes in the engine, the draft or the speech
 * service set flags and ask for a coalesced redraw, which derives the banner, error view, prompts
 * and scrolling from the current state. Showing the widget activates it, which claims the shared
 * session and panel; hiding it gives back what is still its own. Coroutines hold a QPointer and
 * test it after each wait, since the widget can be destroyed meanwhile. Opened conversations are
 * also reloaded on a timer, within the limits set in refreshMessages.
 */
#include "features/chat/chat_widget.h"

#include "features/chat/proposals/payload_kind_registry.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/chat/chat_preset_grid.h"
#include "features/chat/chat_speech_area.h"
#include "features/chat/chat_warning_banner.h"
#include "features/chat/chat_widget_parts.h"
#include "features/chat/conversation/conversation_view.h"
#include "features/chat/suggestion_strip.h"
#include "features/composer/api.h"
#include "features/documents/api.h"
#include "kit/elegant_toast.h"
#include "kit/frame_coalescer.h"
#include "platform/poll_clock.h"
#include "platform/text_editing_controller.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_service.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/speech/speech_service.h"
#include "state/floating_composer_metrics.h"
#include "theme/styles/chat_screen_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "view_models/chat_service_conversation_data_source.h"

#include <QDebug>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ChatWidget");

// When the history was last loaded, before it ever was: 1 January 2000, local time.
qint64 longAgoMs() { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)).toMSecsSinceEpoch(); }

// The chat area: the list, the error view over it while the view has nothing but a failure
// to show (a sibling of the list, so that assistive technology reaches its Retry), and the
// scroll-to-bottom button over the lower right corner.
class ChatArea : public QWidget {
public:
    // Takes the three widgets as children without a layout, because they overlap; resizeEvent
    // places them by hand. The error view starts hidden and redraw decides when it shows.
    ChatArea(QWidget *list, QWidget *error, QWidget *button, QWidget *parent)
        : QWidget(parent), m_list(list), m_error(error), m_button(button)
    {
        list->setParent(this);
        error->setParent(this);
        error->hide();
        button->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_list->setGeometry(rect());
        m_error->setGeometry(rect());
        const int inset = ChatScreenStyle::forWidget(this).scrollInset;
        const QSize size = m_button->sizeHint();
        // Measured back from the lower right corner: in a width of 400, with an inset of 16 and a
        // button 40 wide, say, the left edge is 400 - 16 - 40 = 344.
        m_button->setGeometry(width() - inset - size.width(), height() - inset - size.height(), size.width(),
                              size.height());
        m_button->raise();
    }

private:
    QWidget *m_list;
    QWidget *m_error;
    QWidget *m_button;
};

} // namespace

ChatWidget::ChatWidget(Inputs inputs, QWidget *parent)
    : ChatWidget(std::move(inputs), PollClock::system(), nullptr, parent)
{
}

// The order matters: the data source needs the engine, build needs the data source, and the
// engine's signals are connected once the widgets their slots touch exist. initializeChat runs
// after that, so changes it causes are heard.
ChatWidget::ChatWidget(Inputs inputs, PollClock &clock, AppLifecycle *lifecycle, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_clock(clock), m_lifecycle(lifecycle)
{
    setObjectName(QStringLiteral("chatWidget"));
    registerDefaultPayloadKinds();
    // A lifecycle passed in stays the caller's; one made here is a child and goes with the widget.
    if (!m_lifecycle)
        m_lifecycle = new AppLifecycle(this);
    connect(m_lifecycle, &AppLifecycle::stateChanged, this, &ChatWidget::onLifecycle);
    m_backgroundedAt = m_clock.nowMs();
    // A load time far in the past lets the first refresh through the spacing check.
    m_lastRefreshAt = longAgoMs();

    m_redraw = new FrameCoalescer(this, [this] { redraw(); });
    m_chat = new ChatService(this);
    m_source = new ChatServiceConversationDataSource(m_chat, this);
    build();
    // The conversation context gets no bar of its own: it is served by the shared composer session
    // that activate attaches to.
    if (m_inputs.chatContext == ChatContext::speech)
        buildSpeech();
    else if (m_inputs.chatContext == ChatContext::general)
        buildOwnInputBar();

    connect(m_chat, &ChatService::changed, this, &ChatWidget::onChatServiceStateChanged);
    connect(m_chat, &ChatService::artifactsArrivedChanged, this, &ChatWidget::handleArtifactsArrived);
    connect(m_chat, &ChatService::artifactPreOpenChanged, this, &ChatWidget::handleArtifactPreOpen);
    connect(FloatingComposerMetrics::instance(), &FloatingComposerMetrics::heightChanged, this,
            &ChatWidget::updateBottomPadding);
    initializeChat();
    // Called directly, so the first state is in place when the constructor returns and does not
    // wait for the coalescer.
    redraw();
}

ChatWidget::~ChatWidget()
{
    // Makes a tick that is already on its way stale, even if it is delivered after the reset.
    ++m_refreshGeneration;
    m_refreshTick.reset();
    // Set before deactivate, which would otherwise schedule a redraw on a widget being destroyed.
    m_disposing = true;
    deactivate();
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    // Ends the engine's stream and polling; nobody is told anything more.
    m_chat->dispose();
}

void ChatWidget::build()
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Built open; the first redraw closes it if wantsBanner says no.
    m_banner = new ChatWarningBanner(true);
    auto *bannerFrame = new QWidget;
    auto *bannerLine = new QVBoxLayout(bannerFrame);
    bannerLine->setContentsMargins(s.bannerMargin, s.bannerMargin / 2, s.bannerMargin, 0);
    bannerLine->addWidget(m_banner);
    m_bannerBox = new ChatConstrainedBox(bannerFrame, m_inputs.maxContentWidth, this);
    column->addWidget(m_bannerBox);
    // Closed, the banner's margin goes too.
    connect(m_banner, &ChatWarningBanner::settled, this, [this](bool shown) { m_bannerBox->setVisible(shown); });

    m_view = new ConversationView(m_source);
    m_view->setMaxContentWidth(m_inputs.maxContentWidth);
    // Without a signed-in session the view simply gets no user id.
    if (const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext())
        m_view->setSessionUserId(session->userId);
    m_view->setEmptyState(new ChatEmptyState);
    m_skeleton = new ChatSkeletonView(m_inputs.maxContentWidth);
    m_view->setLoadingState(m_skeleton);
    m_errorView = new ChatErrorView([this] { retry(); });
    // The view's own error state stays empty: the chat's error view lies over it.
    m_view->setErrorState(new QWidget);
    // With messages on screen the failure is a line under them, worded by what failed.
    m_view->setInlineError(
        [this](const QString &error) {
            return ChatErrorView::inlineTextFor(error, m_chat->errorSource() == ChatService::ErrorSource::load);
        },
        [this] { retry(); });
    m_scrollButton = new ScrollToBottomButton;
    connect(m_scrollButton, &QAbstractButton::clicked, this, &ChatWidget::scrollToBottom);
    m_chatArea = new ChatArea(m_view, m_errorView, m_scrollButton, this);
    column->addWidget(m_chatArea, 1);

    m_prompts = new QWidget;
    auto *prompts = new QVBoxLayout(m_prompts);
    prompts->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, s.promptsBottomGap);
    prompts->setSpacing(0);
    // Starts without chips; updateStarterPrompts fills and clears them. A tap on a chip and a tap
    // on a grid card take the same path through handlePresetTap.
    m_suggestions = new SuggestionStrip(
        {}, [this](const QString &prompt) { handlePresetTap(prompt); }, m_prompts);
    m_suggestions->setShowsDivider(true);
    m_suggestions->setRowEndPadding(0);
    prompts->addWidget(m_suggestions);
    m_presetGrid = new ChatPresetGrid(
        m_inputs.presets, [this](const QString &prompt) { handlePresetTap(prompt); }, m_prompts);
    prompts->addWidget(m_presetGrid);
    m_promptsBox = new ChatConstrainedBox(m_prompts, m_inputs.maxContentWidth, this);
    column->addWidget(m_promptsBox);

    QScrollBar *bar = m_view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ChatWidget::onScroll);
    // The range counts as well as the value: when the content grows under a resting scroll bar,
    // the distance to the bottom changes though the value does not.
    connect(bar, &QScrollBar::rangeChanged, this, &ChatWidget::onScroll);

    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(scrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_view->verticalScrollBar()->setValue(v.toInt()); });
    connect(m_scrollAnimation, &QVariantAnimation::finished, this, [this] {
        // The answer may have grown while the list moved.
        QScrollBar *bar = m_view->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
    updateBottomPadding();
}

void ChatWidget::setMaxContentWidth(std::optional<int> width)
{
    // An unchanged width returns early, so a caller may pass it on each layout without causing new
    // work.
    if (m_inputs.maxContentWidth == width)
        return;
    m_inputs.maxContentWidth = width;
    m_view->setMaxContentWidth(width);
    m_skeleton->setMaxWidth(width);
    m_bannerBox->setMaxWidth(width);
    m_promptsBox->setMaxWidth(width);
}

// Runs after build, so the chat's list and prompts exist but stay hidden. Code that reaches for
// them in this context still finds valid widgets.
void ChatWidget::buildSpeech()
{
    // The transcript and its own input bar stand where the chat's list and prompts are.
    m_chatArea->hide();
    m_promptsBox->hide();
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_speechArea = new ChatSpeechArea(m_inputs.maxContentWidth, this);
    // Taking the hidden chat area's index puts the transcript between the banner and the input
    // bar, which is appended at the end.
    column->insertWidget(column->indexOf(m_chatArea), m_speechArea, 1);
    m_speech = m_inputs.speechService ? m_inputs.speechService : &SpeechService::instance();
    connect(m_speech, &SpeechService::changed, this, &ChatWidget::scheduleRedraw);

    // Needs m_speech to be set, since makeInputBar reads its state for the first bar.
    buildOwnInputBar();
}

void ChatWidget::buildOwnInputBar()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_input = new TextEditingController(QString(), this);
    connect(m_input, &TextEditingController::changed, this, &ChatWidget::onInputChanged);
    m_inputBox = new QWidget(this);
    auto *barLine = new QVBoxLayout(m_inputBox);
    barLine->setContentsMargins(0, 0, 0, ChatScreenStyle::forWidget(this).inputBarGap);
    column->addWidget(m_inputBox);
    makeInputBar();
}

// Maps the speech state to two flags and builds a new composer when they change, since they are
// passed in at construction. An error gives disabled and not loading, processing gives enabled and
// loading, and any other state, or no speech service, gives enabled and not loading.
void ChatWidget::makeInputBar()
{
    const SpeechState state = m_speech ? m_speech->state() : SpeechState::idle;
    const std::pair<bool, bool> flags{state != SpeechState::error, state == SpeechState::processing};
    // redraw calls this on each pass in the speech context. Keeping the bar while the flags hold
    // keeps its focus and whatever the user is doing in it.
    if (m_inputBar && flags == m_inputFlags)
        return;
    m_inputFlags = flags;
    if (m_inputBar) {
        // A send may be running inside the old bar: it goes once that has returned.
        m_inputBar->hide();
        m_inputBar->setParent(nullptr);
        m_inputBar->deleteLater();
    }
    Composer::Params params;
    // The controller belongs to this widget and is handed to each new bar, so the typed text does
    // not depend on the bar's lifetime.
    params.controller = m_input;
    params.horizontalPadding = AppTheme::space20;
    params.onSend = [this](const QString &text, const std::optional<QList<Attachment>> &) {
        sendMessage(text, {}, std::nullopt);
    };
    params.hintText = m_inputs.hintText;
    params.enabled = flags.first;
    params.isLoading = flags.second;
    params.showAttachButton = true;
    params.autofocus = m_inputs.autofocus;
    params.conversationId = m_inputs.conversationId;
    params.showDisclaimer = true;
    params.onUserStartedTyping = [this] { handleUserStartedTyping(); };
    // The library pick joins once the document picker is there.
    params.mode = ComposerMode::youPlusAiRefine;
    params.aiStatus = AiStatusRowState::idle;
    m_inputBar = new Composer(std::move(params), m_inputBox);
    m_inputBox->layout()->addWidget(m_inputBar);
}

// Typing dismisses the banner just as sending a message or a non-blank shared draft does. The flag
// is only cleared in these places, so emptying the field does not bring the banner back.
void ChatWidget::handleUserStartedTyping()
{
    if (!m_showWarningBanner)
        return;
    m_showWarningBanner = false;
    scheduleRedraw();
}

void ChatWidget::onInputChanged()
{
    // Blanks alone count as no text: "  " leaves the starter prompts up, "  a" takes them away. A
    // redraw is needed only when this answer flips, not on each keystroke.
    const bool text = !m_input->text().trimmed().isEmpty();
    if (text == m_hasText)
        return;
    m_hasText = text;
    scheduleRedraw();
}

// ---- start ----

void ChatWidget::initializeChat()
{
    // The speech context has no conversation to open; its content comes from the speech service.
    if (m_inputs.chatContext == ChatContext::speech)
        return;
    const QPointer<ChatWidget> self(this);
    // Without an id a new conversation starts at once, and the snapshot is seeded before any query
    // can go out. With an id the history is loaded first, because whether the query is sent
    // depends on it.
    if (!m_inputs.conversationId) {
        m_chat->initializeNewChat();
        if (m_inputs.screenSnapshot)
            m_chat->seedScreenSnapshot(*m_inputs.screenSnapshot);
        // Counts the draft as text before the first redraw, so the starter prompts do not flash up
        // before activate puts the draft into the composer.
        if (m_inputs.initialDraft && !m_inputs.initialDraft->isEmpty())
            m_hasText = true;
        if (m_inputs.initialQuery && !m_inputs.initialQuery->isEmpty()) {
            // The widget is the timer's context object, so the query is dropped if the chat is
            // destroyed within the delay.
            QTimer::singleShot(initialQueryDelayMs, this, [this] {
                const std::optional<ScreenSnapshot> &snapshot = m_inputs.screenSnapshot;
                qDebug().noquote() << QStringLiteral(
                                          "[SnapshotDebug] ChatWidget: auto-firing initialQuery with screenSnapshot=") +
                                          (snapshot ? snapshot->source + QLatin1Char('/') +
                                                          QString::number(snapshot->modules.size()) +
                                                          QStringLiteral(" modules")
                                                    : QStringLiteral("NULL"));
                sendMessage(*m_inputs.initialQuery, m_inputs.initialAttachments, snapshot);
            });
        }
        return;
    }
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would die with the lambda object at the first suspension.
    auto opening = [](QPointer<ChatWidget> self, QString id) -> QCoro::Task<void> {
        auto loading = self->m_chat->initializeConversation(id);
        co_await std::move(loading);
        // The chat may have been closed while the history loaded; nothing of it may be touched
        // before this test.
        if (!self)
            co_return;
        // The load just finished counts as a refresh, so the first ticks do not repeat it until
        // the spacing has passed.
        self->m_lastRefreshAt = self->m_clock.nowMs();
        self->startMessageRefreshTimer();
        if (!self->m_chat->messages().isEmpty())
            self->scrollToBottom();
        // A conversation that already has messages never gets the query sent again.
        const std::optional<QString> &query = self->m_inputs.initialQuery;
        // Tested after the load, when the message list reflects what the conversation holds.
        if (!query || query->isEmpty() || !self->m_chat->messages().isEmpty())
            co_return;
        // With the widget as context the timer does not fire after its destruction, which is what
        // allows the raw pointer here.
        QTimer::singleShot(initialQueryDelayMs, self, [raw = self.data()] {
            raw->sendMessage(*raw->m_inputs.initialQuery, raw->m_inputs.initialAttachments, std::nullopt);
        });
    };
    runDetached(opening(self, *m_inputs.conversationId), this, kTag);
}

// Dismisses the banner in each context, then hands the text to the engine except in the speech
// context. The call returns before the answer is there; the rest happens when the coroutine
// resumes.
void ChatWidget::sendMessage(const QString &text, const QList<Attachment> &attachments,
                             const std::optional<ScreenSnapshot> &snapshot)
{
    if (m_showWarningBanner) {
        m_showWarningBanner = false;
        scheduleRedraw();
    }
    if (m_inputs.chatContext == ChatContext::speech)
        return;
    // The arguments are taken by value because the caller's references may be gone when the
    // coroutine goes on.
    auto run = [](QPointer<ChatWidget> self, QString text, QList<Attachment> attachments,
                  std::optional<ScreenSnapshot> snapshot) -> QCoro::Task<void> {
        auto sending = self->m_chat->sendMessage(std::move(text), std::move(attachments), std::move(snapshot));
        const bool sent = co_await std::move(sending);
        // A send that reports false leaves the scroll position and the refresh time as they were.
        if (!self || !sent)
            co_return;
        self->m_lastRefreshAt = self->m_clock.nowMs();
        self->scrollToBottom();
    };
    runDetached(run(this, text, attachments, snapshot), this, kTag);
}

void ChatWidget::retry()
{
    // The turn goes out again from here: the composer does not keep the copy it was given back.
    const std::optional<QString> text = m_chat->pendingRetryText();
    // The draft is cleared only if it is still this chat's and still the failed text. "Hello "
    // matches "Hello" because both are trimmed; a draft the user has edited since stays.
    if (text && m_session && m_session->chatService() == m_chat && m_session->draft().trimmed() == text->trimmed())
        m_session->clearDraft();
    // The engine is the context here, not the widget, and nothing of the widget is used once the
    // retry has finished.
    runDetached(m_chat->retry(), m_chat, kTag);
}

// ---- the refresh loop ----

void ChatWidget::startMessageRefreshTimer()
{
    // The id given at creation decides: a chat started without one gets no refresh loop, even
    // after the server has named it.
    if (!m_inputs.conversationId)
        return;
    // Each start makes the ticks of an earlier loop stale, because onTick compares the number
    // captured here with the current one.
    const int generation = ++m_refreshGeneration;
    m_refreshTick = m_clock.every(refreshIntervalMs, this, [this, generation] { onTick(generation); });
}

void ChatWidget::onTick(int generation)
{
    if (generation != m_refreshGeneration) {
        m_refreshTick.reset();
        return;
    }
    // Until the lifecycle has reported a state, the app is taken to be in front.
    if (!m_lifecycleState || *m_lifecycleState == AppLifecycleState::resumed)
        refreshMessages();
}

// Reloads the messages if nothing speaks against it. A skipped attempt leaves m_lastRefreshAt
// alone, so the next tick or return to the app can try again at once.
void ChatWidget::refreshMessages()
{
    // A reload would overlap the turn or load already running.
    if (m_chat->isStreaming() || m_chat->isSending() || m_chat->isLoading())
        return;
    if (m_chat->pollingStatus() || !m_chat->conversationId())
        return;
    const qint64 now = m_clock.nowMs();
    if (now - m_lastRefreshAt < refreshSpacingMs)
        return;
    const QScrollBar *bar = m_view->verticalScrollBar();
    // A maximum of 0 means that everything fits and nobody can be reading further up. Otherwise a
    // reader more than readingOlderPx above the end is left undisturbed.
    if (bar->maximum() > 0 && bar->maximum() - bar->value() > readingOlderPx)
        return;
    // Stamped before the load starts, so a tick that comes while it runs is held back by the
    // spacing too.
    m_lastRefreshAt = now;
    auto run = [](QPointer<ChatWidget> self, qsizetype before) -> QCoro::Task<void> {
        auto loading = self->m_chat->loadMessages();
        co_await std::move(loading);
        // Scrolls only for new messages: with 12 before and 12 after the view stays put, with 13
        // it moves down.
        if (self && self->m_chat->messages().size() > before)
            self->scrollToBottom();
    };
    runDetached(run(this, m_chat->messages().size()), this, kTag);
}

// Remembers when the app left the front and refreshes on return after a long enough absence.
// States other than resumed, paused and hidden only change what onTick sees.
void ChatWidget::onLifecycle(AppLifecycleState state)
{
    m_lifecycleState = state;
    const qint64 now = m_clock.nowMs();
    if (state == AppLifecycleState::resumed) {
        // Whole seconds are compared and the fraction is dropped: 30 999 ms count as 30, which is
        // not more than an awaySeconds of 30. The guards in refreshMessages still apply.
        if ((now - m_backgroundedAt) / 1000 > awaySeconds)
            refreshMessages();
        // Moves the mark on return as well, so a second resumed in a row does not count the same
        // absence again.
        m_backgroundedAt = now;
    } else if (state == AppLifecycleState::paused || state == AppLifecycleState::hidden) {
        m_backgroundedAt = now;
    }
}

// ---- scrolling ----

void ChatWidget::scrollToBottom()
{
    // Many requests in one pass of the event loop become a single move.
    if (m_scrollQueued)
        return;
    m_scrollQueued = true;
    // Waiting for the event loop gives the list a chance to lay out new messages, so the maximum
    // read below takes them in.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the early returns; left set, it would block each later request.
        m_scrollQueued = false;
        QScrollBar *bar = m_view->verticalScrollBar();
        if (bar->maximum() <= 0)
            return;
        if (m_scrollAnimation->state() == QAbstractAnimation::Running) {
            // A running move gets a new target and is not restarted, so a growing answer does not
            // make the list stutter.
            m_scrollAnimation->setEndValue(bar->maximum());
            return;
        }
        if (bar->value() == bar->maximum())
            return;
        m_scrollAnimation->setStartValue(bar->value());
        m_scrollAnimation->setEndValue(bar->maximum());
        m_scrollAnimation->start();
    });
}

void ChatWidget::onScroll()
{
    const QScrollBar *bar = m_view->verticalScrollBar();
    // With a maximum of 1000 and a value of 700 the view is 300 above the end, and the button
    // shows if that is more than readingOlderPx. refreshMessages uses the same limit.
    const bool wanted = bar->maximum() > 0 && bar->maximum() - bar->value() > readingOlderPx;
    if (wanted == m_showScrollToBottom)
        return;
    m_showScrollToBottom = wanted;
    m_scrollButton->setShown(wanted);
}

void ChatWidget::updateBottomPadding()
{
    const double composer = FloatingComposerMetrics::instance()->height();
    // Stays empty in an expanded window or while the composer reports no height, and the view is
    // then given no padding of its own.
    std::optional<int> padding;
    if (!WidgetContext::isWindowExpanded(this) && composer > 0)
        padding = int(std::ceil(composer)) + composerClearance;
    // Each resize and each composer height change lands here, so an equal value must not reach the
    // view again. A height of 71.2, for instance, is rounded up to 72 before the clearance is
    // added.
    if (m_bottomPadding == padding)
        return;
    m_bottomPadding = padding;
    m_view->setBottomPadding(padding);
}

// ---- in front: the composer and the panel ----

void ChatWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateBottomPadding();
    // Spontaneous shows come from the window system, such as restoring a minimised window, where
    // the chat was never deactivated. The other two flags keep a second show from queueing a
    // second activation.
    if (event->spontaneous() || m_activationQueued || m_active)
        return;
    // After the first frame, as long as the chat is still in front then.
    m_activationQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_activationQueued = false;
        if (isVisible())
            activate();
    });
}

void ChatWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Crossing the expanded breakpoint changes how far the list clears the composer.
    updateBottomPadding();
}

void ChatWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its chat in front; a page pushed over it or a closed one does not.
    if (!event->spontaneous())
        deactivate();
}

// Claims the shared session and panel for this chat. Without a root scope it stays inactive, so
// the next show event tries again.
void ChatWidget::activate()
{
    if (m_active || m_inputs.chatContext != ChatContext::conversation)
        return;
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    if (!scope)
        return;
    m_active = true;
    m_panel = &scope->artifactPanel();
    m_session = &scope->floatingComposer();
    // Keeps the id the panel was told, so that deactivate and followConversation can tell whether
    // the panel still shows this chat's conversation.
    m_toldConversation = chatConversationId();
    m_panel->setActiveConversation(m_toldConversation);
    attachSession();
    connect(m_session, &FloatingComposerSession::changed, this, &ChatWidget::onSessionDraftChanged,
            Qt::UniqueConnection);
    connect(m_session, &FloatingComposerSession::changed, this, &ChatWidget::scheduleRedraw, Qt::UniqueConnection);
    // The initial draft is put in once, on the first activation of a new chat; coming back later
    // must not overwrite what the user has typed since.
    if (m_firstActivation && !m_inputs.conversationId && m_inputs.initialDraft && !m_inputs.initialDraft->isEmpty())
        m_session->setDraft(*m_inputs.initialDraft);
    m_firstActivation = false;
    // Reads the draft the session already holds, so the flags are right even if no change signal
    // follows.
    onSessionDraftChanged();
    scheduleRedraw();
}

void ChatWidget::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    // Only what is still this chat's: a chat shown meanwhile has told its own.
    if (m_panel && m_panel->activeConversationId() == m_toldConversation)
        m_panel->setActiveConversation(std::nullopt);
    if (m_session) {
        disconnect(m_session, nullptr, this, nullptr);
        // Another chat may have attached itself meanwhile, and its connection must not be cut.
        if (m_session->chatService() == m_chat)
            m_session->detach();
    }
    if (!m_disposing)
        scheduleRedraw();
}

void ChatWidget::attachSession()
{
    if (!m_session)
        return;
    // Made once and kept, because followConversation passes the same action when it attaches
    // again.
    if (!m_pickFromLibrary && m_panel) {
        // The conversation is read at pick time: a new chat gets its id from the server later.
        m_pickFromLibrary = libraryPickAction(this, *m_panel, [self = QPointer<ChatWidget>(this)] {
            if (!self)
                return QString();
            return self->chatConversationId().value_or(QString());
        });
    }
    m_session->attach(m_chat, m_chat->conversationId() ? m_chat->conversationId() : m_inputs.conversationId,
                      m_pickFromLibrary);
}

// Does for the shared draft what onInputChanged does for the chat's own field, and dismisses the
// banner at the first non-blank text. One redraw covers both changes.
void ChatWidget::onSessionDraftChanged()
{
    if (!m_session)
        return;
    const bool text = !m_session->draft().trimmed().isEmpty();
    bool changed = text != m_hasText;
    if (text && m_showWarningBanner) {
        m_showWarningBanner = false;
        changed = true;
    }
    m_hasText = text;
    if (changed)
        scheduleRedraw();
}

void ChatWidget::followConversation()
{
    if (!m_active)
        return;
    const std::optional<QString> id = chatConversationId();
    if (id != m_toldConversation && m_panel) {
        // The server named the new conversation: the panel and the files button follow it.
        if (m_panel->activeConversationId() == m_toldConversation || !m_panel->activeConversationId())
            m_panel->setActiveConversation(id);
        // Noted even if the panel has moved to another conversation. That one then differs from
        // the noted id, so deactivate leaves it alone.
        m_toldConversation = id;
    }
    // Attaches again once the engine has an id that the session lacks. An engine without an id
    // changes nothing, so the id passed in at creation is not lost.
    if (m_session && m_session->chatService() == m_chat && m_session->conversationId() != m_chat->conversationId() &&
        m_chat->conversationId())
        m_session->attach(m_chat, m_chat->conversationId(), m_pickFromLibrary);
}

// Puts the prompt where the user can still edit it, and does not send it. The conversation context
// writes to the shared draft, the others to their own field.
void ChatWidget::handlePresetTap(const QString &prompt)
{
    if (m_inputs.chatContext == ChatContext::conversation) {
        if (m_session)
            m_session->setDraft(prompt);
        return;
    }
    if (!m_input)
        return;
    m_input->setText(prompt);
    // An empty selection at the end places the cursor behind the prompt, so typing continues it.
    m_input->setSelection(int(prompt.size()), int(prompt.size()));
    if (m_inputBar && m_inputBar->bar())
        m_inputBar->bar()->field()->setFocus(Qt::OtherFocusReason);
}

// ---- reactions to the engine ----

void ChatWidget::onChatServiceStateChanged()
{
    // Scrolls at the start of polling, not on each change during it; this works because the last
    // status is stored only after the comparison.
    if (m_chat->pollingStatus() && !m_lastPollingStatus)
        scrollToBottom();
    m_lastPollingStatus = m_chat->pollingStatus();
    scheduleRedraw();
}

void ChatWidget::handleArtifactPreOpen()
{
    const std::optional<ArtifactPreOpenSignal> &signal = m_chat->artifactPreOpen();
    // Lets the panel show the file as loading before the artifact is there. A chat that has not
    // been activated yet has no panel and skips this.
    if (signal && m_panel)
        m_panel->beginLoading(signal->fileName);
}

// Opens the first of the new artifacts in the panel. If that artifact is already open, unsaved
// markdown or CSV edits keep it from being reloaded, while other formats announce the update and
// are opened again.
void ChatWidget::handleArtifactsArrived()
{
    const QList<BoundArtifact> &arrived = m_chat->artifactsArrived();
    if (arrived.isEmpty() || !m_panel)
        return;
    const std::optional<QString> id = chatConversationId();
    // Names the conversation before the artifact opens, but only if the panel has none; one it
    // already shows is not replaced.
    if (id && !m_panel->activeConversationId())
        m_panel->setActiveConversation(id);
    const BoundArtifact first = arrived.first();
    const std::optional<OpenArtifact> &open = m_panel->current();
    if (open && open->backendArtifactId == first.artifactId) {
        if (open->format == DocumentFormat::markdown || open->format == DocumentFormat::csv) {
            // The user's edits stay on screen; only the file list learns of the new version.
            if (m_panel->hasUnsavedChanges()) {
                // The list is refreshed by conversation id, so there is nothing to tell while the
                // id is missing or empty.
                if (id && !id->isEmpty())
                    m_panel->bumpConversationArtifactsRefresh(*id);
                return;
            }
        } else {
            showInfo(this, QStringLiteral("Updated by ") + ChatWarningBanner::assistantName());
        }
    }
    // The coroutine works on the panel alone, so opening goes on even if this chat is closed
    // meanwhile.
    const QPointer<ArtifactPanelController> panel = m_panel;
    auto run = [](QPointer<ArtifactPanelController> panel, BoundArtifact artifact,
                  std::optional<QString> id) -> QCoro::Task<void> {
        auto opening = panel->openFromBoundArtifact(artifact, id.value_or(QString()), OpenOrigin::assistant);
        co_await std::move(opening);
        // Comes after the opening has finished, and tests the panel again because it may have gone
        // during the wait.
        if (panel && id && !id->isEmpty())
            panel->bumpConversationArtifactsRefresh(*id);
    };
    runDetached(run(panel, first, id), m_panel, kTag);
}

std::optional<QString> ChatWidget::chatConversationId() const
{
    // The engine's id wins once it has one; until then the id given at creation stands in. Both
    // can be missing in a new chat.
    return m_chat->conversationId() ? m_chat->conversationId() : m_inputs.conversationId;
}

// ---- what shows ----

bool ChatWidget::floatingComposerOwnsChips() const { return m_session && m_session->chatService() == m_chat; }

// The banner needs both its flag and an empty conversation. In the speech context the transcript
// takes the place of the message list.
bool ChatWidget::wantsBanner() const
{
    if (m_inputs.chatContext == ChatContext::speech)
        return m_showWarningBanner && (!m_speech || m_speech->transcript().isEmpty());
    return m_showWarningBanner && m_chat->messages().isEmpty();
}

bool ChatWidget::wantsStarterPrompts() const
{
    if (m_inputs.chatContext == ChatContext::speech || m_inputs.presets.isEmpty() || m_hasText)
        return false;
    // A last message that is still a pending interrupt keeps the prompts away, whatever came
    // before it.
    if (!m_chat->messages().isEmpty() && m_chat->messages().constLast().isPendingInterrupt())
        return false;
    if (m_chat->isStreaming() || m_chat->isSending() || m_chat->isLoading())
        return false;
    // While the shared composer serves this chat the chips are left to it, so they do not appear
    // twice.
    return !floatingComposerOwnsChips();
}

void ChatWidget::scheduleRedraw()
{
    // A streamed answer tells many times per pass of the event loop; the screen follows once.
    m_redraw->schedule();
}

void ChatWidget::redraw()
{
    // The box was hidden when the banner settled closed. It must be back before setShown, which
    // animates only a visible banner. On closing, the box stays until the slide has settled.
    if (wantsBanner())
        m_bannerBox->show();
    m_banner->setShown(wantsBanner());
    // The speech context ends here: its chat list and prompts are hidden and need no update.
    if (m_speechArea) {
        const SpeechState state = m_speech ? m_speech->state() : SpeechState::idle;
        m_speechArea->showTranscript(state == SpeechState::error, m_speech ? m_speech->transcript() : QString());
        makeInputBar();
        return;
    }
    m_errorView->setError(m_chat->error());
    // The error view follows what the list shows; a stream's change is applied once a pass.
    m_view->syncPending();
    m_errorView->setVisible(m_view->shown() == ConversationView::Shown::error);
    // Raised each time because the area's resizeEvent lifts the scroll button to the top.
    if (m_errorView->isVisible())
        m_errorView->raise();
    updateStarterPrompts();
    followConversation();
    // Follows the answer while it streams; the queue flag in scrollToBottom keeps repeated calls
    // cheap.
    if (m_chat->isStreaming() || m_chat->isSending())
        scrollToBottom();
}

// Shows at most one of two forms: the card grid in an empty chat, the chip strip once there are
// messages. If prompts are not wanted, both are emptied or hidden.
void ChatWidget::updateStarterPrompts()
{
    const bool wanted = wantsStarterPrompts();
    const bool withMessages = !m_chat->messages().isEmpty();
    m_suggestions->setChips(wanted && withMessages
                                ? SuggestionStrip::resolveChips(m_chat, m_inputs.presets, std::nullopt)
                                : QList<SuggestionChip>{});
    m_presetGrid->setVisible(wanted && !withMessages && !m_presetGrid->cards().isEmpty());
    // isVisibleTo asks whether the grid would show inside its parent. isVisible would be false
    // while m_prompts is hidden, and the block could then never come back for the grid.
    const bool any = m_presetGrid->isVisibleTo(m_prompts) || !m_suggestions->chips().isEmpty();
    m_prompts->setVisible(any);
    // Lets the enclosing box be measured again, so the list gets the freed space or gives some up.
    m_prompts->parentWidget()->updateGeometry();
}

} // namespace solmek
