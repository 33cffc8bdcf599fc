#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"

namespace solmek {

// The approval card of an interrupt without a known payload kind: its text, Approve and
// Decline, each answering (interrupt id, "APPROVE" or "REJECT").
class ChatInterruptCard : public InterruptCardFrame {
    Q_OBJECT
public:
    using OnResponse = std::function<void(const QString &interruptId, const QString &action)>;

    ChatInterruptCard(const QString &content, const QString &interruptId, OnResponse onResponse,
                      ChatService *chatService = nullptr, QWidget *parent = nullptr);
};

} // namespace solmek
