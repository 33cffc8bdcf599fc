#include "features/chat/proposals/chat_interrupt_card.h"

namespace solmek {

ChatInterruptCard::ChatInterruptCard(const QString &content, const QString &interruptId, OnResponse onResponse,
                                     ChatService *chatService, QWidget *parent)
    : InterruptCardFrame(QStringLiteral("Approval needed"), content, chatService, parent)
{
    setObjectName(QStringLiteral("chatInterruptCard"));
    addAction(QStringLiteral("Decline"), false, [onResponse, interruptId] {
        if (onResponse)
            onResponse(interruptId, QStringLiteral("REJECT"));
    });
    addAction(QStringLiteral("Approve"), true, [onResponse, interruptId] {
        if (onResponse)
            onResponse(interruptId, QStringLiteral("APPROVE"));
    });
}

} // namespace solmek
