#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"
#include "models/message.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace solmek {

class HitlCardState;
class QuestionCard;
struct QuestionResponse;

// The chat message of a "question-card-v1" interrupt: the onboarding kit's question card over
// the payload, answered once through the chat's question response. While another answer is
// sent or streamed the card is dimmed and ignores answers; while its own goes out it shows busy.
// The picks, the typed text and the sending flag live in the card's state, which the
// conversation keeps by message id.
class QuestionCardMessage : public InterruptCardFrame {
    Q_OBJECT
public:
    QuestionCardMessage(const Message &message, ChatService *chatService, QWidget *parent = nullptr);
    QuestionCardMessage(const Message &message, ChatService *chatService, std::shared_ptr<HitlCardState> state,
                        QWidget *parent = nullptr);
    ~QuestionCardMessage() override;

    // None when the fallback line shows.
    QuestionCard *questionCard() const { return m_card; }
    bool isSubmitting() const;
    bool isDisabled() const;

    static QString fallbackText(const QString &reason);

private:
    void renderFallback(const QString &reason);
    void sync();
    QCoro::Task<void> handleSubmit(QuestionResponse response);

    Message m_message;
    QPointer<ChatService> m_chat;
    std::shared_ptr<HitlCardState> m_state;
    QuestionCard *m_card = nullptr;
};

} // namespace solmek
