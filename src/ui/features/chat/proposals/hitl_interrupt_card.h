#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"
#include "models/chat_substrate_contract.h"
#include "models/message.h"

namespace solmek {

// The card of a proposal or prerequisite interrupt. Least form: the payload's title and the
// message text; Approve confirms and Decline cancels with the family's resume events (no
// edits, nothing dropped).
class HITLInterruptCard : public InterruptCardFrame {
    Q_OBJECT
public:
    HITLInterruptCard(const Message &message, ChatPayloadKind payloadKind, ChatService *chatService,
                      QWidget *parent = nullptr);

    ChatPayloadKind payloadKind() const { return m_kind; }

private:
    ChatPayloadKind m_kind;
};

} // namespace solmek
