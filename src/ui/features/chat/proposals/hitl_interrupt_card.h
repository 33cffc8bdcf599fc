#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"
#include "models/chat_substrate_contract.h"
#include "models/message.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

class QWidget;

namespace solmek {

class CleanButton;
class ElidedText;
class HitlCardState;
class TextActionButton;
struct PayloadKindEntry;

// The approval card of a proposal or prerequisite interrupt: a header, the kind's body from
// the payload kind registry, and the answer buttons. The body is built once; a change of the
// chat service only moves the header, the dimming and the buttons. What the card must keep
// (the user's edits, the answer flags) lives in its state, which the conversation keeps by
// message id so a rebuilt row picks it up again.
class HITLInterruptCard : public InterruptCardFrame {
    Q_OBJECT
public:
    HITLInterruptCard(const Message &message, ChatPayloadKind payloadKind, ChatService *chatService,
                      QWidget *parent = nullptr);
    HITLInterruptCard(const Message &message, ChatPayloadKind payloadKind, ChatService *chatService,
                      std::shared_ptr<HitlCardState> state, QWidget *parent = nullptr);
    ~HITLInterruptCard() override;

    ChatPayloadKind payloadKind() const { return m_kind; }
    HitlCardState *state() const { return m_state.get(); }
    // Another answer of the conversation is being sent or streamed.
    bool isWaiting() const { return m_waiting; }
    QString headerText() const;
    bool isUnhandled() const { return m_entry == nullptr; }
    bool isConnectCapable() const { return m_connectCapable; }

    CleanButton *approveButton() const { return m_approve; }
    CleanButton *declineButton() const { return m_decline; }
    CleanButton *connectButton() const { return m_connect; }
    CleanButton *saveForLaterButton() const { return m_saveForLater; }
    TextActionButton *skipButton() const { return m_skip; }
    ElidedText *waitingLine() const { return m_waitingLine; }
    ElidedText *hintLine() const { return m_hint; }

    // The text that names the service to connect, or none.
    static std::optional<QString> rawConnectIdentifier(const Message &message, ChatPayloadKind kind);
    static bool connectCapable(const Message &message, ChatPayloadKind kind);

private:
    void build();
    void sync();
    QCoro::Task<bool> handleApprove();
    QCoro::Task<void> handleReject();
    QCoro::Task<void> handleConnectNow();

    Message m_message;
    ChatPayloadKind m_kind;
    QPointer<ChatService> m_chat;
    std::shared_ptr<HitlCardState> m_state;
    const PayloadKindEntry *m_entry = nullptr;
    bool m_connectCapable = false;
    bool m_waiting = false;
    bool m_synced = false;
    quint8 m_shown = 0;
    ElidedText *m_header = nullptr;
    QWidget *m_actionRow = nullptr;
    QWidget *m_connectRow = nullptr;
    ElidedText *m_waitingLine = nullptr;
    ElidedText *m_hint = nullptr;
    CleanButton *m_approve = nullptr;
    CleanButton *m_decline = nullptr;
    CleanButton *m_connect = nullptr;
    CleanButton *m_saveForLater = nullptr;
    TextActionButton *m_skip = nullptr;
};

} // namespace solmek
