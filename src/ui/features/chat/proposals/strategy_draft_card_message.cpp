#include "features/chat/proposals/strategy_draft_card_message.h"

#include "models/chat_substrate_contract.h"
#include "services/chat/chat_service.h"
#include "utils/run_detached.h"

#include <QJsonObject>

namespace solmek {

StrategyDraftCardMessage::StrategyDraftCardMessage(const Message &message, ChatService *chatService, QWidget *parent)
    : InterruptCardFrame(QStringLiteral("Strategy draft"), message.content, chatService, parent)
{
    setObjectName(QStringLiteral("strategyDraftCardMessage"));
    const QString id = message.interruptId.value_or(message.id);
    const bool second =
        fromWire<ChatPayloadKind>(message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payloadKind"))) ==
        ChatPayloadKind::strategyDraftV2;
    const QJsonObject payload = message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload")).toObject();
    std::optional<QString> name;
    std::optional<QString> narrative;
    if (second) {
        if (payload.value(QStringLiteral("name")).isString())
            name = payload.value(QStringLiteral("name")).toString();
        if (payload.value(QStringLiteral("narrative")).isString())
            narrative = payload.value(QStringLiteral("narrative")).toString();
    }
    QPointer<ChatService> chat(chatService);
    addAction(QStringLiteral("Finalize"), true, [chat, id, name, narrative] {
        if (chat)
            runDetached(chat->finalizeStrategyDraft(id, name, narrative), chat,
                        QStringLiteral("StrategyDraftCardMessage"));
    });
}

} // namespace solmek
