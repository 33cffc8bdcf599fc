#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"

namespace solmek {

class CleanButton;

// The approval card of an interrupt without a known payload kind: "APPROVAL NEEDED", its text
// as markdown, then Approve and Decline, each answering (interrupt id, "APPROVE" or "REJECT")
// through `onRespond`, with no resume event.
class ChatInterruptCard : public InterruptCardFrame {
    Q_OBJECT
public:
    using OnResponse = std::function<void(const QString &interruptId, const QString &action)>;

    ChatInterruptCard(const QString &content, const QString &interruptId, OnResponse onRespond,
                      ChatService *chatService = nullptr, QWidget *parent = nullptr);

    CleanButton *approveButton() const { return m_approve; }
    CleanButton *declineButton() const { return m_decline; }

private:
    void sync();

    QPointer<ChatService> m_chat;
    CleanButton *m_approve = nullptr;
    CleanButton *m_decline = nullptr;
};

} // namespace solmek
