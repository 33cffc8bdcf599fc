#include "features/chat/proposals/question_card_message.h"

#include "models/question_card_payload.h"
#include "services/chat/chat_service.h"
#include "utils/run_detached.h"

#include <QJsonObject>

namespace solmek {

namespace {

std::optional<QuestionCardPayloadV1> payloadOf(const Message &m)
{
    return QuestionCardPayloadV1::fromJson(
        m.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload")).toObject());
}

} // namespace

QuestionCardMessage::QuestionCardMessage(const Message &message, ChatService *chatService, QWidget *parent)
    : InterruptCardFrame(payloadOf(message) ? payloadOf(message)->question : QStringLiteral("Question"),
                         payloadOf(message) ? QString() : message.content, chatService, parent)
{
    setObjectName(QStringLiteral("questionCardMessage"));
    const QString id = message.interruptId.value_or(message.id);
    QPointer<ChatService> chat(chatService);
    const std::optional<QuestionCardPayloadV1> payload = payloadOf(message);
    const auto answer = [chat, id](QStringList values, std::optional<bool> confirmed) {
        if (chat)
            runDetached(chat->sendQuestionResponse(id, std::move(values), std::nullopt, confirmed), chat,
                        QStringLiteral("QuestionCardMessage"));
    };
    if (payload && !payload->options.isEmpty()) {
        for (const QuestionCardOption &option : payload->options)
            addAction(option.label, false, [answer, value = option.value] { answer({value}, std::nullopt); });
        return;
    }
    const bool confirmation = payload && payload->kind == QuestionCardKind::confirmation;
    addAction(QStringLiteral("Continue"), true,
              [answer, confirmation] { answer({}, confirmation ? std::optional<bool>(true) : std::nullopt); });
}

} // namespace solmek
