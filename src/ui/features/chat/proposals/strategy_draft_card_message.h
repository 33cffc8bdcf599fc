#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"
#include "models/message.h"

namespace solmek {

// The card of a strategy draft interrupt. Least form: the draft's text and "Finalize", which
// finalises a first-version draft as it stands and a second-version one with its own name
// and narrative.
class StrategyDraftCardMessage : public InterruptCardFrame {
    Q_OBJECT
public:
    StrategyDraftCardMessage(const Message &message, ChatService *chatService, QWidget *parent = nullptr);
};

} // namespace solmek
