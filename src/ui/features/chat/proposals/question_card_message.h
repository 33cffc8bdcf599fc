#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"
#include "models/message.h"

namespace solmek {

// The card of a "question-card-v1" interrupt. Least form: the question and one button per
// option (a tap answers with that value); a question without options is confirmed or
// answered with "Continue".
class QuestionCardMessage : public InterruptCardFrame {
    Q_OBJECT
public:
    QuestionCardMessage(const Message &message, ChatService *chatService, QWidget *parent = nullptr);
};

} // namespace solmek
