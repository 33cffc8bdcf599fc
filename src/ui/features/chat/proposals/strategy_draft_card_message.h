#pragma once

#include "features/chat/proposals/interrupt_card_frame.h"
#include "models/message.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace solmek {

class HitlCardState;
class StrategyDraftRatificationCardV3;
class StrategyDraftV2Sheet;

// The chat message of a pending strategy draft: the second-version sheet, the first-version
// card or a fallback line. "Lock it in" commits the draft and approves the interrupt;
// "Tweak something" asks for a note and sends it back as a refinement. One answer at a time.
// The answer flag and what was typed and picked on the sheet live in the card's state, which
// the conversation keeps by message id.
class StrategyDraftCardMessage : public InterruptCardFrame {
    Q_OBJECT
public:
    StrategyDraftCardMessage(const Message &message, ChatService *chatService, QWidget *parent = nullptr);
    StrategyDraftCardMessage(const Message &message, ChatService *chatService, std::shared_ptr<HitlCardState> state,
                             QWidget *parent = nullptr);
    ~StrategyDraftCardMessage() override;

    bool isSubmitting() const;
    StrategyDraftV2Sheet *sheet() const { return m_sheet; }
    StrategyDraftRatificationCardV3 *ratificationCard() const { return m_card; }

    static QString fallbackText(const QString &reason);

private:
    void renderFallback(const QString &reason);
    void sync();
    QString interruptId() const { return m_message.interruptId.value_or(m_message.id); }
    QCoro::Task<void> handleFinalize();
    QCoro::Task<void> handleFinalizeV2(QString name, QString narrative);
    QCoro::Task<void> handleRefine();
    QCoro::Task<std::optional<QString>> promptForRefinementNote();

    Message m_message;
    QPointer<ChatService> m_chat;
    std::shared_ptr<HitlCardState> m_state;
    StrategyDraftV2Sheet *m_sheet = nullptr;
    StrategyDraftRatificationCardV3 *m_card = nullptr;
};

} // namespace solmek
