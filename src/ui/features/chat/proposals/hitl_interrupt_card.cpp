/*
 * Draws the approval card of an interrupt with a payload kind and sends the user's answer to the
 * chat service. build() creates the widgets once, with the body drawn by the kind's registry
 * entry; sync() then sets texts, visibility and button handlers from the HitlCardState and the
 * chat's activity. The buttons start coroutines that raise a flag in that state, await the send or
 * the connect and lower the flag again, and each change of a flag runs sync(). The state is shared
 * and may outlive the widget, so after an await the coroutines work on their own copies or check
 * that the card still exists.
 */
#include "features/chat/proposals/hitl_interrupt_card.h"

#include "features/chat/link_cards/link_tap.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "platform/ui_host.h"
#include "services/auth/oauth_connect_target.h"
#include "services/chat/chat_service.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("HITLInterruptCard");

TextStyle headerStyle() { return ProposalCardStyle::header(); }
TextStyle noteStyle() { return AppTheme::bodySmall(); }

// The half-pixel rule between the body and the answers.
class SeparatorLine : public QWidget {
public:
    explicit SeparatorLine(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The colour is fetched at each paint, so a repaint after a theme change picks up the new
        // one.
        QPen pen(AppTheme::hitlSeparatorColor(this));
        pen.setWidthF(0.5);
        p.setPen(pen);
        // Half a pixel down is the middle of the one-pixel-high widget.
        p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    }
};

// Needs no card, so a coroutine can call it whether or not its widget is still there. Without a
// UiHost the text is dropped.
void snack(const QString &text)
{
    if (UiHost *host = UiHost::instance())
        host->showToast(ToastRequest{text, std::nullopt, ToastVariant::info, 4000, {}, std::nullopt});
}

// Two pills of equal width, 10 px apart.
QHBoxLayout *pillRow(CleanButton *first, CleanButton *second)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8 + 2);
    for (CleanButton *pill : {first, second}) {
        // Filling plus the equal stretch of 1 makes the widths match whatever the labels are. The
        // returned row has no parent, so the caller has to install it in a widget or layout.
        pill->setFillWidth(true);
        row->addWidget(pill, 1);
    }
    return row;
}

} // namespace

HITLInterruptCard::HITLInterruptCard(const Message &message, ChatPayloadKind payloadKind, ChatService *chatService,
                                     QWidget *parent)
    : HITLInterruptCard(message, payloadKind, chatService, nullptr, parent)
{
}

// m_state is not null from here on: without a given state the card makes its own, which is then
// not shared with a later card for the same message. m_entry can be null for an unregistered kind,
// and build() and sync() both test for that.
HITLInterruptCard::HITLInterruptCard(const Message &message, ChatPayloadKind payloadKind, ChatService *chatService,
                                     std::shared_ptr<HitlCardState> state, QWidget *parent)
    : InterruptCardFrame(QString(), QString(), chatService, parent),
      m_message(message),
      m_kind(payloadKind),
      m_chat(chatService),
      m_state(state ? std::move(state) : std::make_shared<HitlCardState>()),
      m_entry(PayloadKindRegistry::instance().lookup(payloadKind)),
      m_connectCapable(connectCapable(message, payloadKind))
{
    setObjectName(QStringLiteral("hitlInterruptCard"));
    build();
}

HITLInterruptCard::~HITLInterruptCard() = default;

// Decides between the connect row and the Approve and Decline pair. A connection prerequisite
// qualifies whatever its payload holds. A source adapter qualifies if its adapterKind is
// "connection" in any letter case; a missing or non-string value reads as empty and gives false.
bool HITLInterruptCard::connectCapable(const Message &message, ChatPayloadKind kind)
{
    if (kind == ChatPayloadKind::connectionPrerequisiteV1)
        return true;
    if (kind != ChatPayloadKind::sourceAdapterPrerequisiteV1)
        return false;
    const QJsonValue payload = messagePayload(message);
    return payload.isObject() &&
           payload.toObject().value(QStringLiteral("adapterKind")).toString().toLower() == u"connection";
}

// The key depends on the kind: "provider" for a connection prerequisite, "channelLabel" otherwise.
// The word is returned as it stands, untrimmed. A payload that is not an object, or a value that
// is not a string, gives nullopt, which handleConnectNow() treats like a word without a connect
// target.
std::optional<QString> HITLInterruptCard::rawConnectIdentifier(const Message &message, ChatPayloadKind kind)
{
    const QJsonValue payload = messagePayload(message);
    if (!payload.isObject())
        return std::nullopt;
    const QJsonValue word =
        payload.toObject().value(kind == ChatPayloadKind::connectionPrerequisiteV1 ? QStringLiteral("provider")
                                                                                   : QStringLiteral("channelLabel"));
    return word.isString() ? std::optional<QString>(word.toString()) : std::nullopt;
}

// Empty for an unregistered kind, whose card has no header.
QString HITLInterruptCard::headerText() const { return m_header ? m_header->text() : QString(); }

void HITLInterruptCard::build()
{
    QVBoxLayout *col = column();
    col->setSpacing(0);
    // Without an entry there is no body to draw and no answer to compose, so the card is one plain
    // line. Returning here leaves the header and both button rows null and connects no signals.
    if (!m_entry) {
        setSurfaceVisible(false);
        setPadding(QMargins(0, AppTheme::space8, 0, AppTheme::space8));
        const QString line = QStringLiteral("(unhandled payload kind: ") + toWire(m_kind) + QLatin1Char(')');
        auto *text = new ElidedText(line, noteStyle(), &AppTheme::txtTertiary, 0, content());
        text->setObjectName(QStringLiteral("hitlUnhandledLine"));
        text->setAccessibleName(line);
        addContent(text);
        return;
    }
    setPadding(QMargins(18, 18, 18, AppTheme::space16));
    m_header =
        new ElidedText(QStringLiteral("APPROVAL NEEDED"), headerStyle(), &AppTheme::hitlHeaderColor, 1, content());
    m_header->setObjectName(QStringLiteral("hitlHeader"));
    addContent(m_header);
    col->insertSpacing(col->count() - 1, AppTheme::space12);
    const PayloadKindContext context{content(), m_state.get()};
    // The controller is passed by reference out of the shared state, and the same object goes to
    // composeConfirm() and cancelEvent() later; that is how the answer sees what the body changed.
    // The context also carries the state, so a body can share its flags. A null body is allowed
    // and skipped.
    QWidget *body = m_entry->renderBody(context, m_message, m_state->controller);
    if (body)
        addContent(body);
    col->insertSpacing(col->count() - 1, 14);
    addContent(new SeparatorLine(content()));
    col->insertSpacing(col->count() - 1, 14);

    m_waitingLine = new ElidedText(QStringLiteral("Waiting for your response above first."), noteStyle(),
                                   &AppTheme::txtTertiary, 0, content());
    m_waitingLine->setObjectName(QStringLiteral("hitlWaitingLine"));
    addContent(m_waitingLine);

    QPointer<HITLInterruptCard> self(this);
    // One of m_connectRow and m_actionRow is created and the other stays null; sync() tests the
    // pointers to know which buttons exist.
    if (m_connectCapable) {
        m_connectRow = new QWidget(content());
        auto *rows = new QVBoxLayout(m_connectRow);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        m_connect = new CleanButton(QStringLiteral("Connect now"), {}, CleanButtonVariant::primary, m_connectRow);
        m_saveForLater =
            new CleanButton(QStringLiteral("Save for later"), {}, CleanButtonVariant::outline, m_connectRow);
        rows->addLayout(pillRow(m_connect, m_saveForLater));
        rows->addSpacing(AppTheme::space8 + 2);
        m_skip = new TextActionButton(QStringLiteral("Skip this"), {}, m_connectRow);
        rows->addWidget(m_skip, 0, Qt::AlignHCenter);
        rows->addSpacing(AppTheme::space8);
        m_hint = new ElidedText(QString(), noteStyle(), &AppTheme::txtTertiary, 0, m_connectRow);
        m_hint->setAlignment(Qt::AlignHCenter);
        m_hint->setObjectName(QStringLiteral("hitlConnectHint"));
        rows->addWidget(m_hint);
        addContent(m_connectRow);
    } else {
        m_actionRow = new QWidget(content());
        m_approve = new CleanButton(QStringLiteral("Approve"), {}, CleanButtonVariant::primary, m_actionRow);
        m_decline = new CleanButton(QStringLiteral("Decline"), {}, CleanButtonVariant::outline, m_actionRow);
        m_actionRow->setLayout(pillRow(m_approve, m_decline));
        addContent(m_actionRow);
    }
    // Without a chat service the card still works from its own state, but it has nothing to wait
    // for, so sync() does not show it as "NEXT UP".
    if (m_chat)
        connect(m_chat, &ChatService::changed, this, &HITLInterruptCard::sync);
    connect(m_state.get(), &HitlCardState::changed, this, &HITLInterruptCard::sync);
    // The buttons were created with empty handlers; this first pass gives them their actions and
    // hides the row or line that does not apply.
    sync();
}

void HITLInterruptCard::sync()
{
    if (!m_entry)
        return;
    const bool answering = m_state->submitting() || m_state->connecting();
    // The card waits while the chat is busy with something else. Its own answer is excluded, or
    // sending it could turn the card to "NEXT UP" and hide the very button that shows the
    // progress.
    const bool waiting = !answering && m_chat && (m_chat->isSending() || m_chat->isStreaming());
    const bool busy = m_state->submitting() || m_state->connecting();
    // A streamed token notifies the chat service too: only a change of what shows is applied.
    const quint8 shown = quint8(waiting) | quint8(m_state->submitting()) << 1 | quint8(m_state->connecting()) << 2 |
                         quint8(m_state->routedToSettings()) << 3;
    // Each flag has its own bit: waiting 1, submitting 2, connecting 4, routed to settings 8.
    // Connecting after a trip to settings is 4 + 8 = 12. m_synced lets the first call through even
    // if the value happens to equal m_shown's initial one. Anything new that this method displays
    // needs a bit too, or its change is skipped here.
    if (m_synced && shown == m_shown)
        return;
    m_synced = true;
    m_shown = shown;
    m_waiting = waiting;
    m_header->setText(waiting ? QStringLiteral("NEXT UP") : QStringLiteral("APPROVAL NEEDED"));
    m_header->setAccessibleName(m_header->text());
    setDimmed(waiting);
    m_waitingLine->setVisible(waiting);
    QPointer<HITLInterruptCard> self(this);
    // The buttons store these functions, so each checks the guarded pointer before it calls the
    // handler.
    const auto pressed = [self](auto handler) -> std::function<void()> {
        return [self, handler] {
            if (self)
                handler(self.data());
        };
    };
    if (m_actionRow) {
        m_actionRow->setVisible(!waiting);
        m_approve->setLoading(m_state->submitting());
        // An empty function while busy takes the action off the button, so a second press starts
        // nothing. `submitting` covers both answers, so this button shows loading during a decline
        // as well.
        m_approve->setOnPressed(busy ? std::function<void()>() : pressed([](HITLInterruptCard *card) {
            runDetached(card->handleApprove(), card, kTag);
        }));
        m_decline->setOnPressed(busy ? std::function<void()>() : pressed([](HITLInterruptCard *card) {
            runDetached(card->handleReject(), card, kTag);
        }));
    }
    if (m_connectRow) {
        m_connectRow->setVisible(!waiting);
        m_connect->setLoading(m_state->connecting());
        m_saveForLater->setLoading(m_state->submitting());
        m_connect->setOnPressed(busy ? std::function<void()>() : pressed([](HITLInterruptCard *card) {
            runDetached(card->handleConnectNow(), card, kTag);
        }));
        // "Save for later" sends the same APPROVE as the plain Approve button, and "Skip this"
        // sends REJECT; connecting is not part of either answer.
        m_saveForLater->setOnPressed(busy ? std::function<void()>() : pressed([](HITLInterruptCard *card) {
            runDetached(card->handleApprove(), card, kTag);
        }));
        m_skip->setOnPressed(busy ? std::function<void()>() : pressed([](HITLInterruptCard *card) {
            runDetached(card->handleReject(), card, kTag);
        }));
        // Connecting comes first. Once set, routedToSettings is not cleared again, so its hint
        // returns after each connect for as long as the state lives.
        const QString hint = m_state->connecting()
                                 ? QStringLiteral("Finishing the connection in your browser. Come back when done.")
                             : m_state->routedToSettings() ? QStringLiteral("I'll save this plan once you're back.")
                                                           : QString();
        m_hint->setText(hint);
        m_hint->setAccessibleName(hint);
        m_hint->setVisible(!hint.isEmpty());
    }
}

// Returns whether the chat service reported the answer as sent. It is false without a registry
// entry, without a chat service, or while another answer is under way; handleConnectNow() relies
// on this to choose its message.
QCoro::Task<bool> HITLInterruptCard::handleApprove()
{
    const PayloadKindEntry *entry = PayloadKindRegistry::instance().lookup(m_kind);
    if (!entry) {
        qDebug().noquote() << QStringLiteral("[HITLInterruptCard] No registry entry for ") + toWire(m_kind);
        co_return false;
    }
    if (m_state->submitting())
        co_return false;
    // Composed before anything moves, so it reads the body exactly as the user left it.
    const PayloadKindContext context{content(), m_state.get()};
    std::shared_ptr<const ChatResumeEvent> event = entry->composeConfirm(context, m_message, m_state->controller);
    // The state outlives the card, so what follows the await touches only these.
    const std::shared_ptr<HitlCardState> state = m_state;
    // The chat pointer and the id are copied before the await because m_chat and m_message belong
    // to the card, which may be deleted meanwhile.
    const QPointer<ChatService> chat = m_chat;
    const QString id = interruptIdOf(m_message);
    // Raised before the send starts; the changed signal runs sync() at once, which takes the
    // handlers off the buttons.
    state->setSubmitting(true);
    bool sent = false;
    if (chat) {
        auto sending = chat->sendInterruptResponse(id, QStringLiteral("APPROVE"), std::move(event));
        sent = co_await std::move(sending);
    }
    // Lowered whether or not the send worked, so after a failure the buttons come back and the
    // user can try again.
    state->setSubmitting(false);
    co_return sent;
}

// The counterpart of handleApprove(): same guards, same copies before the await, but the event
// comes from cancelEvent(), the action is REJECT and the result of the send is not used.
QCoro::Task<void> HITLInterruptCard::handleReject()
{
    const PayloadKindEntry *entry = PayloadKindRegistry::instance().lookup(m_kind);
    if (!entry) {
        qDebug().noquote() << QStringLiteral("[HITLInterruptCard] No registry entry for ") + toWire(m_kind);
        co_return;
    }
    if (m_state->submitting())
        co_return;
    const PayloadKindContext context{content(), m_state.get()};
    std::shared_ptr<const ChatResumeEvent> event = entry->cancelEvent(context, m_message, m_state->controller);
    const std::shared_ptr<HitlCardState> state = m_state;
    const QPointer<ChatService> chat = m_chat;
    const QString id = interruptIdOf(m_message);
    state->setSubmitting(true);
    if (chat) {
        auto sending = chat->sendInterruptResponse(id, QStringLiteral("REJECT"), std::move(event));
        co_await std::move(sending);
    }
    state->setSubmitting(false);
}

// Connects the account in place and, if that works, approves the interrupt without another tap.
// The flag it takes is the one the body's tile uses, so the first check also stops it while the
// tile is connecting.
QCoro::Task<void> HITLInterruptCard::handleConnectNow()
{
    if (m_state->submitting() || m_state->connecting())
        co_return;
    const std::optional<QString> word = rawConnectIdentifier(m_message, m_kind);
    const std::optional<OAuthConnectTarget> target = word ? resolveOAuthConnectTarget(*word) : std::nullopt;
    // No usable word or no target for it: the accounts page takes over. No answer is sent, so the
    // interrupt stays open, and the flag makes sync() show the hint about coming back.
    if (!target) {
        m_state->setRoutedToSettings();
        LinkTapTargets::current().push(this, QStringLiteral("/settings/accounts"), {});
        co_return;
    }
    const std::shared_ptr<HitlCardState> state = m_state;
    QPointer<HITLInterruptCard> self(this);
    state->setConnecting(true);
    auto connecting = runInPlaceConnect(*target);
    const InPlaceConnectResult result = co_await std::move(connecting);
    // Lowered before the check on the card: the state may already serve a rebuilt card, which
    // would otherwise stay in its connecting look with dead buttons.
    state->setConnecting(false);
    if (!self)
        co_return;
    switch (result) {
    case InPlaceConnectResult::success: {
        // If the card is deleted during this send, handleApprove() can still finish, since it uses
        // its own copies after the await.
        auto approving = self->handleApprove();
        const bool sent = co_await std::move(approving);
        // The message points to a button of this card, so it is shown only if the card is still
        // there. The account stays connected; what is missing is the answer.
        if (!sent && self)
            snack(QStringLiteral("Connected. Tap 'Save for later' to lock this plan in."));
        break;
    }
    // A failed connect sends no answer, so both routes named in the message remain open.
    case InPlaceConnectResult::failed:
        snack(QStringLiteral("Couldn't connect. Try again, or save this plan for later."));
        break;
    // A cancelled connect shows no message; the row has already returned to its idle look.
    case InPlaceConnectResult::cancelled: break;
    }
}

} // namespace solmek
