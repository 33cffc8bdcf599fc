/*
 * Runs the composer bar at the bottom of the shell and decides where each send goes. The current
 * session, the route and the open modals are read into a Shape; when that differs from the last
 * one, the composer is rebuilt around a text controller that the host keeps, so typed text
 * survives. A send is routed by mode and by the thread binding: a literal reply, a turn in the
 * attached chat, the action given at construction, or a request for an AI draft. Network work runs
 * in detached coroutines that hold QPointers and check them after each wait, because the host,
 * chat or session may be gone by then. Session and router are looked up again on reparenting and
 * on show, as both are found through the host's place in the widget tree.
 */
#include "shell/floating_composer_host.h"

#include "app/root_scope.h"
#include "features/composer/api.h"
#include "kit/elegant_toast.h"
#include "models/state_error.h"
#include "platform/router/url_router.h"
#include "platform/text_editing_controller.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/chat/literal_dispatcher.h"
#include "services/chat/messaging_composer_api.h"
#include "services/chat/pending_actions_for_thread_service.h"
#include "services/http/error_translator.h"
#include "services/speech/voice_dictation_controller.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_policy.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/styles/chat_screen_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("FloatingComposerHost");

void log(const QString &line) { qDebug().noquote() << QStringLiteral("[FloatingComposerHost] ") + line; }

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// Where a thread's AI draft is asked for: its phone, else its conversation id.
std::optional<QString> threadReference(const LiteralSendBinding &binding)
{
    // The first key that is present decides, even when its value is empty: the caller then gets no
    // reference and reports that the conversation cannot be reached.
    for (const QString &key : {QStringLiteral("contactPhone"), QStringLiteral("conversationId")}) {
        const auto it = binding.params().constFind(key);
        if (it != binding.params().constEnd())
            return it->isEmpty() ? std::nullopt : std::optional<QString>(*it);
    }
    return std::nullopt;
}

QString platformForBindingKind(const QString &kind)
{
    if (kind == QLatin1String("ig_dm"))
        return QStringLiteral("INSTAGRAM");
    if (kind == QLatin1String("fb_dm"))
        return QStringLiteral("FACEBOOK");
    // Any kind other than the two above is treated as this platform, so a new kind of binding
    // needs its own branch here.
    return QStringLiteral("WHATSAPP");
}

std::optional<QString> platformAccountIdForBinding(const LiteralSendBinding &binding)
{
    // Only these two kinds carry an account id. For the rest the key stays empty and the function
    // gives nullopt, which goes into the draft request as "no account".
    const QString key = binding.kind() == QLatin1String("fb_dm")   ? QStringLiteral("pageId")
                        : binding.kind() == QLatin1String("ig_dm") ? QStringLiteral("igAccountId")
                                                                   : QString();
    if (key.isEmpty() || !binding.params().contains(key))
        return std::nullopt;
    return binding.params().value(key);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references to the caller's text or binding would dangle at the first suspension.
QCoro::Task<void> sendLiteral(QPointer<FloatingComposerHost> host, LiteralSendBinding binding, QString text,
                              std::optional<QList<Attachment>> attachments)
{
    try {
        auto send = LiteralDispatcher::send(std::move(binding), std::move(text), std::move(attachments));
        co_await std::move(send);
    } catch (const std::exception &e) {
        // Told even when the host has gone meanwhile (a null context: the main window).
        showError(host.data(), QStringLiteral("Failed to send"), friendlyErrorMessage(e));
    }
}

// Turns down the pending AI draft once the user has answered in their own words. A failure is only
// logged, since the user's own message travels separately and does not depend on it.
QCoro::Task<void> declineTakenOver(QPointer<PendingActionsForThreadService> service, QString id)
{
    if (!service)
        co_return;
    try {
        auto decline = service->decline(std::move(id), QStringLiteral("user-sent-own-message"));
        co_await std::move(decline);
    } catch (const std::exception &e) {
        log(QStringLiteral("decline after take-over failed: ") + errorText(e));
    }
}

// The page fading into the composer's background above the host. It belongs to the host's
// parent, so that the pointer reaches the page under it.
class FadeBand : public QWidget {
public:
    explicit FadeBand(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("floatingComposerFadeBand"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor bg = AppTheme::bg(this);
        // The clear end is the background colour itself with alpha 0, so only the opacity changes
        // from the top of the band to the bottom, where it meets the host's own fill without a
        // seam.
        QColor clear = bg;
        clear.setAlpha(0);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, clear);
        fade.setColorAt(1, bg);
        p.fillRect(rect(), fade);
    }
};

} // namespace

FloatingComposerHost::FloatingComposerHost(SendAction onSendWithoutChat, QWidget *parent)
    : QWidget(parent), m_onSendWithoutChat(std::move(onSendWithoutChat))
{
    setObjectName(QStringLiteral("floatingComposerHost"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The controller belongs to the host and is handed to each new composer. This is what carries
    // the typed text across a rebuild.
    m_controller = new TextEditingController(QString(), this);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    m_block = new QWidget(this);
    m_block->setMaximumWidth(maxWidth);
    new QVBoxLayout(m_block);
    m_block->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_block);
    m_suggestionBox = new QWidget(m_block);
    auto *suggestions = new QVBoxLayout(m_suggestionBox);
    suggestions->setContentsMargins(0, 0, 0, suggestionGap);
    m_block->layout()->addWidget(m_suggestionBox);
    m_suggestionBox->hide();

    connect(m_controller, &TextEditingController::changed, this, &FloatingComposerHost::onControllerChanged);
    connect(ModalPresence::instance(), &ModalPresence::countChanged, this, &FloatingComposerHost::updateVisibility);
    // No session is connected yet, so this first composer has the default shape; connectSession
    // replaces it later if the session asks for another one.
    rebuildComposer();
    updateVisibility();
}

// The band is a child of the host's parent, so Qt does not delete it with the host. If the parent
// went first, the QPointer is already null and the delete does nothing.
FloatingComposerHost::~FloatingComposerHost() { delete m_fadeBand; }

ComposerTextField *FloatingComposerHost::field() const
{
    return m_composer && m_composer->bar() ? m_composer->bar()->field() : nullptr;
}

QAbstractButton *FloatingComposerHost::sendButton() const
{
    return m_composer && m_composer->bar() ? m_composer->bar()->sendButton() : nullptr;
}

FloatingComposerSession *FloatingComposerHost::session() const
{
    // A test's session wins over the root one. This looks the session up afresh on each call,
    // while m_session is the one whose signals are connected; the two can differ until
    // connectSession runs.
    if (m_testSession)
        return m_testSession;
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    return scope ? &scope->floatingComposer() : nullptr;
}

void FloatingComposerHost::setSessionForTesting(FloatingComposerSession *session)
{
    m_testSession = session;
    connectSession();
}

ChatService *FloatingComposerHost::attachedChat() const
{
    FloatingComposerSession *s = session();
    return s ? s->chatService() : nullptr;
}

// ---- the session ----

void FloatingComposerHost::connectSession()
{
    FloatingComposerSession *s = session();
    // Runs on each parent change and show, so an unchanged session must return here; otherwise its
    // signals would be connected a second time and each change handled twice.
    if (s == m_session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = s;
    if (s) {
        if (!s->draft().isEmpty() && s->draft() != m_controller->text())
            m_controller->setText(s->draft());
        connect(s, &FloatingComposerSession::changed, this, &FloatingComposerHost::onSessionChanged);
        connect(s, &FloatingComposerSession::focusRequestsChanged, this, &FloatingComposerHost::onFocusRequested);
    }
    // Called by hand because the new session may have been set up long before its signals were
    // connected. With no session the text stays, and the composer falls back to the default shape.
    onSessionChanged();
}

void FloatingComposerHost::onSessionChanged()
{
    // Field and draft feed each other: setText leads to onControllerChanged, which writes the
    // draft back. Setting the text only when it differs is what ends that round trip.
    if (m_session && m_controller->text() != m_session->draft())
        m_controller->setText(m_session->draft());
    // The draft is not part of the Shape, so a change of text alone leaves the composer in place,
    // and with it the field's focus and cursor.
    if (!m_shape || *m_shape != currentShape())
        rebuildComposer();
    followSuggestions();
}

void FloatingComposerHost::followSuggestions()
{
    ChatService *chat = m_session ? m_session->chatService() : nullptr;
    // The strip is bound to one chat for life. Another chat gets a new strip, and the same chat
    // keeps its strip however often the session reports a change.
    if (m_suggestions && m_suggestions->chatService() == chat)
        return;
    delete m_suggestions;
    m_suggestions = nullptr;
    if (chat) {
        m_suggestions = new LiveSuggestionStrip(
            chat, [this](const QString &prompt) { handleSuggestionTap(prompt); }, m_suggestionBox);
        m_suggestionBox->layout()->addWidget(m_suggestions);
    }
    // Hiding the box, not just removing the strip, also frees the gap that the box keeps as its
    // bottom margin.
    m_suggestionBox->setVisible(chat != nullptr);
    updateGeometry();
}

void FloatingComposerHost::handleSuggestionTap(const QString &prompt)
{
    ChatService *chat = attachedChat();
    if (!chat) {
        // The strip only exists while a chat is attached.
        if (m_onSendWithoutChat)
            m_onSendWithoutChat(prompt, {});
        return;
    }
    runDetached(chat->sendMessage(prompt), chat, kTag);
    // The prompt goes out by itself, not through the field; whatever was typed there is dropped,
    // both in the session and in the controller.
    if (m_session)
        m_session->clearDraft();
    m_controller->setText(QString());
}

void FloatingComposerHost::onControllerChanged()
{
    if (m_session)
        m_session->setDraft(m_controller->text());
}

void FloatingComposerHost::onFocusRequested()
{
    if (ComposerTextField *f = field())
        f->setFocus(Qt::OtherFocusReason);
}

FloatingComposerHost::Shape FloatingComposerHost::currentShape() const
{
    Shape shape;
    shape.expanded = WidgetContext::isWindowExpanded(this);
    // Without a session only the window's width class matters; the other members keep their
    // defaults.
    if (!m_session)
        return shape;
    shape.mode = m_session->mode();
    const ComposerCapabilities::Ptr &held = m_session->capabilities();
    const bool pending = m_session->activePaId().has_value();
    // The pending flag follows the session's draft id, not what the screen declared.
    if (!held || held->paPending() == pending) {
        shape.capabilities = held;
    } else if (m_shape && m_shape->capabilities && m_shape->capabilities->paPending() == pending &&
               m_shape->capabilities->literalBinding().has_value() == held->literalBinding().has_value() &&
               m_shape->mode == shape.mode && m_shape->conversationId == m_session->conversationId()) {
        // Reusing the copy from the last shape keeps the two shapes equal. Say the screen declared
        // paPending false while a draft id is set: the first pass makes a copy with true, and the
        // next pass finds that copy with the same mode, conversation and presence of a binding,
        // and returns it instead of causing another rebuild. Only the presence of a binding is
        // compared; sends read the binding itself from the session.
        shape.capabilities = m_shape->capabilities;
    } else {
        // The session's own object is left alone; the corrected flag lives only in this copy, made
        // for the composer to show.
        shape.capabilities = ComposerCapabilities::make(
            {.literalBinding = held->literalBinding(), .defaultMode = held->defaultMode(), .paPending = pending});
    }
    shape.conversationId = m_session->conversationId();
    // In a bound thread, aiRegen shows "drafting" until a draft id arrives and "idle" afterwards.
    // In the other modes, or without a binding, the status stays idle.
    if (shape.mode == ComposerMode::aiRegen && held && held->literalBinding())
        shape.aiStatus = pending ? AiStatusRowState::idle : AiStatusRowState::drafting;
    shape.chatAttached = m_session->chatService() != nullptr;
    // Kept only as an identity to compare, so that another action leads to a rebuild. It is not
    // called or dereferenced through the Shape.
    shape.pickFromLibrary = m_session->pickFromLibrary().get();
    return shape;
}

void FloatingComposerHost::rebuildComposer()
{
    const Shape shape = currentShape();
    m_shape = shape;
    // Read before the old composer is hidden, because a hidden widget loses the keyboard focus.
    // The new field takes it back at the end.
    const bool hadFocus = field() && field()->hasFocus();
    // The old composer may be inside its own send (a send that navigates changes the session):
    // it goes once that has returned.
    if (m_composer) {
        m_composer->hide();
        // Deletion waits for the event loop, so the old composer is taken out of the block now;
        // otherwise it would stay in the layout beside its successor until then.
        m_composer->setParent(nullptr);
        m_composer->deleteLater();
    }
    Composer::Params params;
    params.controller = m_controller;
    params.horizontalPadding = 0;
    params.onSend = [this](const QString &text, const std::optional<QList<Attachment>> &attachments) {
        handleComposerSend(text, attachments);
    };
    params.hintText = hintText;
    params.showDisclaimer = true;
    params.conversationId = shape.conversationId;
    params.mode = shape.mode;
    params.capabilities = shape.capabilities;
    params.onModeChanged = [this](ComposerMode mode) {
        // The switch belongs to the composer that the change rebuilds: after the tap.
        QMetaObject::invokeMethod(
            this, [this, mode] { handleModeChange(mode); }, Qt::QueuedConnection);
    };
    params.aiStatus = shape.aiStatus;
    params.expanded = shape.expanded;
    if (m_session && m_session->pickFromLibrary()) {
        // The lambda holds its own copy of the pointer, so a tap does not depend on m_session
        // still being there or still offering the same action.
        const FloatingComposerSession::PickFromLibraryAction action = m_session->pickFromLibrary();
        params.onPickFromLibrary = [action] { (*action)(); };
    }
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        params.panel = &scope->artifactPanel();
    m_composer = new Composer(std::move(params), m_block);
    m_block->layout()->addWidget(m_composer);
    m_composer->show();
    if (hadFocus && field())
        field()->setFocus(Qt::OtherFocusReason);
    updateGeometry();
}

// ---- sending ----

void FloatingComposerHost::restoreText(const QString &text)
{
    // The bar empties its field once onSend returns; the text goes back after that.
    QPointer<FloatingComposerHost> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, text] {
            // Only an empty field is filled: text that was typed or set between the send and this
            // queued call wins over the restored one.
            if (self && self->m_controller->text().isEmpty())
                self->m_controller->setText(text);
        },
        Qt::QueuedConnection);
}

// For a chat turn, a literal reply or a new conversation this runs as soon as the send is handed
// over, before its outcome is known. Only a drafted reply clears the input after the server has
// answered.
void FloatingComposerHost::clearInputAfterSuccess()
{
    m_controller->setText(QString());
    if (m_session)
        m_session->clearDraft();
    if (ComposerTextField *f = field())
        f->clearFocus();
}

void FloatingComposerHost::handleComposerSend(const QString &rawText,
                                              const std::optional<QList<Attachment>> &attachments)
{
    // Surrounding blanks are cut, so "  hi " goes out as "hi". Blank text sends nothing, whatever
    // is attached.
    const QString text = rawText.trimmed();
    if (text.isEmpty())
        return;
    FloatingComposerSession *s = m_session;
    // This mode writes to the thread directly and needs a binding. The other modes, and a host
    // without a session, go on to dispatchComposerCall.
    if (s && s->mode() == ComposerMode::you) {
        const ComposerCapabilities::Ptr caps = s->capabilities();
        if (!caps || !caps->literalBinding()) {
            showError(this, QStringLiteral("Cannot send — You mode lost its target."));
            restoreText(text);
            return;
        }
        runDetached(sendLiteral(this, *caps->literalBinding(), text, attachments), this, kTag);
        // The user's own reply replaces the waiting AI draft. Reply and decline are started
        // separately, and neither waits for the other.
        if (s->activePaId() && s->pendingActionsService())
            runDetached(declineTakenOver(s->pendingActionsService(), *s->activePaId()), this, kTag);
        clearInputAfterSuccess();
        return;
    }
    dispatchComposerCall(s, attachments, text);
}

void FloatingComposerHost::dispatchComposerCall(FloatingComposerSession *s,
                                                const std::optional<QList<Attachment>> &attachments,
                                                const QString &text)
{
    const ComposerCapabilities::Ptr caps = s ? s->capabilities() : nullptr;
    // Without a binding the text is a turn for the assistant: to the attached chat, or through the
    // construction action when there is none. With a binding it is guidance for a draft reply,
    // handled further down.
    if (!caps || !caps->literalBinding()) {
        ChatService *chat = s ? s->chatService() : nullptr;
        if (!chat) {
            if (m_onSendWithoutChat) {
                // The action may navigate and so change the session or the route. It is therefore
                // copied, the input is cleared first, and nothing of the host is touched after the
                // call.
                const SendAction action = m_onSendWithoutChat;
                clearInputAfterSuccess();
                action(text, attachments.value_or(QList<Attachment>{}));
            }
            return;
        }
        // The chat refuses a turn while one is sent or streamed; the text waits in the field.
        if (chat->isSending() || chat->isStreaming()) {
            restoreText(text);
            return;
        }
        // The files uploaded while this chat was attached go with its turn. A turn that fails
        // before the server took it gives its text back to an empty field.
        auto send = [](QPointer<FloatingComposerHost> self, QPointer<ChatService> chat, QString text,
                       QList<Attachment> files) -> QCoro::Task<void> {
            auto sending = chat->sendMessage(text, std::move(files));
            // The text returns only if the chat still holds this very text for a retry; a failure
            // that left another turn's text there must not refill the field.
            const bool sent = co_await std::move(sending);
            if (!sent && self && chat && chat->pendingRetryText() == text)
                self->restoreText(text);
        };
        clearInputAfterSuccess();
        runDetached(send(this, chat, text, attachments.value_or(QList<Attachment>{})), chat, kTag);
        return;
    }

    const LiteralSendBinding binding = *caps->literalBinding();
    const std::optional<QString> reference = threadReference(binding);
    if (!reference) {
        showError(this, QStringLiteral("Cannot reach this conversation."));
        restoreText(text);
        return;
    }
    // The guidance stays in the field until the draft is made.
    restoreText(text);
    const QString platform = platformForBindingKind(binding.kind());
    const std::optional<QString> account = platformAccountIdForBinding(binding);
    QPointer<PendingActionsForThreadService> service = s->pendingActionsService();
    const std::optional<QString> activePaId = s->activePaId();
    QPointer<FloatingComposerHost> self(this);
    // The lambda captures nothing and takes everything as parameters, which the coroutine frame
    // copies. Captures would live in the lambda object, which is gone when this function returns
    // while the coroutine may still be waiting.
    auto run = [](QPointer<FloatingComposerHost> self, QPointer<PendingActionsForThreadService> service,
                  QString reference, QString platform, std::optional<QString> account,
                  std::optional<QString> activePaId, QString text) -> QCoro::Task<void> {
        try {
            std::optional<PendingActionSnapshot> snapshot;
            // A waiting draft is rewritten with the text as guidance; otherwise a new one is asked
            // for. The id is the one from the moment of sending, so a draft that arrives meanwhile
            // does not change the target.
            if (activePaId) {
                auto call = MessagingComposerApi::regenerateDraft(*activePaId, text);
                snapshot = co_await std::move(call);
            } else {
                auto call = MessagingComposerApi::draftForThread(reference, platform, account, text);
                snapshot = co_await std::move(call);
            }
            if (!self)
                co_return;
            // Either branch above has filled the snapshot or thrown, so it holds a value here. On
            // a throw the input is not cleared, and the guidance stays for another try.
            if (service)
                service->upsertSnapshot(*snapshot);
            self->clearInputAfterSuccess();
        } catch (const ColdStartNoSeedError &) {
            if (self)
                showError(self, QStringLiteral("No conversation to draft from"),
                          QStringLiteral("Type your reply directly."));
        } catch (const std::exception &e) {
            if (!self)
                co_return;
            log(QStringLiteral("composer dispatch failed: ") + errorText(e));
            showError(self, QStringLiteral("Could not draft the reply"),
                      QStringLiteral("Please try again in a moment."));
        }
    };
    runDetached(run(self, service, *reference, platform, account, activePaId, text), this, kTag);
}

void FloatingComposerHost::handleModeChange(ComposerMode mode)
{
    FloatingComposerSession *s = m_session;
    if (!s)
        return;
    const ComposerMode previous = s->mode();
    try {
        // The session may refuse the mode by throwing; the old mode then stays and no draft is
        // asked for. The mode is set before the request so that the rebuilt composer can show the
        // drafting state while it runs.
        s->setMode(mode);
    } catch (const StateError &e) {
        log(errorText(e));
        return;
    }
    const ComposerCapabilities::Ptr caps = s->capabilities();
    // A draft is requested unasked only on a switch to aiRegen in a bound thread that has no draft
    // yet. The in-flight flag stops quick switching back and forth from requesting several.
    if (mode != ComposerMode::aiRegen || !caps || !caps->literalBinding() || s->activePaId() || m_aiDraftInFlight)
        return;
    const LiteralSendBinding binding = *caps->literalBinding();
    const std::optional<QString> reference = threadReference(binding);
    if (!reference) {
        showError(this, QStringLiteral("Cannot reach this conversation."));
        s->setMode(previous);
        return;
    }
    // Set before the coroutine is started: a QCoro task runs at once up to its first suspension,
    // and if it finished there, setting the flag afterwards would leave it on for good.
    m_aiDraftInFlight = true;
    auto run = [](QPointer<FloatingComposerHost> self, QString reference, QString platform,
                  std::optional<QString> account, ComposerMode previous) -> QCoro::Task<void> {
        // The outcome is put into locals and acted on after the try block, so one check for a
        // vanished host covers success and both kinds of failure.
        std::optional<QString> failure;
        bool coldStart = false;
        std::optional<PendingActionSnapshot> snapshot;
        try {
            auto call = MessagingComposerApi::draftForThread(reference, platform, account);
            snapshot = co_await std::move(call);
        } catch (const ColdStartNoSeedError &) {
            coldStart = true;
        } catch (const std::exception &e) {
            failure = errorText(e);
        }
        if (!self)
            co_return;
        // Read again after the wait, because the host may have been connected to another session,
        // or to none, while the draft was being made.
        FloatingComposerSession *s = self->m_session;
        if (snapshot) {
            if (s && s->pendingActionsService())
                s->pendingActionsService()->upsertSnapshot(*snapshot);
        } else {
            if (coldStart) {
                showError(self, QStringLiteral("No conversation to draft from yet — type your first reply."));
            } else {
                showError(self, QStringLiteral("Could not draft the reply"),
                          QStringLiteral("Please try again in a moment."));
                log(QStringLiteral("autonomous AI draft failed: ") + failure.value_or(QString()));
            }
            if (s) {
                try {
                    s->setMode(previous);
                } catch (const StateError &) {
                    // The thread's binding went meanwhile; the route change already reset the mode.
                }
            }
        }
        // Success and failure both end here, which lets the next switch ask again. The early
        // return above can skip it, as the flag is gone with the host.
        self->m_aiDraftInFlight = false;
    };
    runDetached(
        run(this, *reference, platformForBindingKind(binding.kind()), platformAccountIdForBinding(binding), previous),
        this, kTag);
}

// ---- route and visibility ----

void FloatingComposerHost::setRouteAllows(bool allows)
{
    if (m_routeAllows == allows)
        return;
    m_routeAllows = allows;
    updateVisibility();
}

void FloatingComposerHost::setRoutePath(const QString &path)
{
    // The first path only sets the policy, as there is no page to leave. Going from "/a" to "/b"
    // cancels dictation and queues the reset; "/a" again does neither.
    if (m_lastPath && *m_lastPath != path) {
        // Dictation is into the page being left: the microphone stops with it.
        if (m_composer && m_composer->bar() && m_composer->bar()->voice())
            m_composer->bar()->voice()->cancel();
        // A thread's binding never outlives its route; the next page declares its own.
        QPointer<FloatingComposerHost> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->m_session)
                    self->m_session->resetCapabilities();
            },
            Qt::QueuedConnection);
    }
    m_lastPath = path;
    updateVisibility();
}

void FloatingComposerHost::followRouter()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router || router == m_router)
        return;
    if (m_router)
        disconnect(m_router, nullptr, this, nullptr);
    m_router = router;
    QPointer<UrlRouter> guard(router);
    connect(router, &UrlRouter::locationChanged, this, [this, guard] {
        if (guard)
            setRoutePath(guard->state().path());
    });
    // The signal tells only of later moves, so the current path is taken over by hand.
    setRoutePath(router->state().path());
}

bool FloatingComposerHost::wantsToShow() const
{
    // Until a path is known the policy has no say. After that the route flag, the policy and an
    // empty modal stack must all agree; one open modal is enough to hide the host.
    const bool policyAllows = !m_lastPath || policyForRoute(*m_lastPath) != FloatingComposerPolicy::never;
    return m_routeAllows && policyAllows && ModalPresence::instance()->count() == 0;
}

void FloatingComposerHost::updateVisibility()
{
    // Showing a widget without a parent would open a window of its own; a later parent picks it up.
    if (parentWidget() || !wantsToShow())
        setVisible(wantsToShow());
}

void FloatingComposerHost::fitToHint()
{
    // The shell lays the host out along its bottom edge at the host's size hint; when the hint
    // moves (another composer, a growing field, chips) the host keeps that bottom edge itself.
    QWidget *parent = parentWidget();
    if (!parent || !isVisible() || height() <= 0)
        return;
    const int h = std::min(parent->height(), sizeHint().height());
    if (h == height())
        return;
    // QRect::bottom() is y + height - 1, hence the + 1 below. At y 700 and height 100 the bottom
    // is 799; a hint of 140 gives y = 799 + 1 - 140 = 660, and the lower edge stays at 800.
    const int bottom = geometry().bottom();
    setGeometry(x(), bottom + 1 - h, width(), h);
}

int FloatingComposerHost::surfaceHeight() const { return height() + ChatScreenStyle::forWidget(this).fadeBand; }

void FloatingComposerHost::placeFadeBand()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        delete m_fadeBand;
        return;
    }
    // A band under a former parent cannot be used: its coordinates would be wrong, and stackUnder
    // below works only between siblings.
    if (!m_fadeBand || m_fadeBand->parentWidget() != parent) {
        delete m_fadeBand;
        m_fadeBand = new FadeBand(parent);
    }
    const int band = ChatScreenStyle::forWidget(this).fadeBand;
    m_fadeBand->setGeometry(x(), y() - band, width(), band);
    m_fadeBand->setVisible(isVisible());
    m_fadeBand->stackUnder(this);
}

bool FloatingComposerHost::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        // Queued so that the band is placed once the event has been dealt with, from the host's
        // final geometry, visibility and stacking.
        QMetaObject::invokeMethod(this, &FloatingComposerHost::placeFadeBand, Qt::QueuedConnection);
        break;
    default: break;
    }
    if (event->type() == QEvent::LayoutRequest) {
        const bool handled = QWidget::event(event);
        fitToHint();
        return handled;
    }
    // Root scope and router are looked up from the host's position, so a new parent can change
    // both. Show repeats the lookup, because Qt sends no ParentChange to the host when one of its
    // ancestors is reparented.
    if (event->type() == QEvent::ParentChange) {
        placeFadeBand();
        connectSession();
        followRouter();
        updateVisibility();
    } else if (event->type() == QEvent::Show) {
        connectSession();
        followRouter();
    }
    return QWidget::event(event);
}

void FloatingComposerHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FloatingComposerMetrics::instance()->setHeight(surfaceHeight());
    // Only crossing between the compact and the expanded window rebuilds the composer. The rebuild
    // stores the new shape, so a resize that it causes itself does not start another.
    if (m_shape && m_shape->expanded != WidgetContext::isWindowExpanded(this))
        rebuildComposer();
}

void FloatingComposerHost::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Filled opaquely in the same colour as the band's lower end, so the page does not show
    // through around the centre block.
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
