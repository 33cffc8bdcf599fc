#include "features/chat/proposals/hitl_interrupt_card.h"

#include "models/chat_resume_event.h"
#include "services/chat/chat_service.h"
#include "utils/run_detached.h"

#include <QJsonObject>

namespace solmek {

namespace {

QString interruptIdOf(const Message &m) { return m.interruptId.value_or(m.id); }

QString titleOf(const Message &m)
{
    const QJsonObject payload = m.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload")).toObject();
    const QString title = payload.value(QStringLiteral("title")).toString().trimmed();
    if (!title.isEmpty())
        return title;
    return chatPayloadFamily(
               fromWire<ChatPayloadKind>(m.metadata.value_or(QJsonObject{}).value(QStringLiteral("payloadKind")))
                   .value_or(ChatPayloadKind::goalProposalV1)) == ChatPayloadFamily::prerequisite
               ? QStringLiteral("Before I continue")
               : QStringLiteral("Proposal");
}

} // namespace

HITLInterruptCard::HITLInterruptCard(const Message &message, ChatPayloadKind payloadKind, ChatService *chatService,
                                     QWidget *parent)
    : InterruptCardFrame(titleOf(message), message.content, chatService, parent), m_kind(payloadKind)
{
    setObjectName(QStringLiteral("hitlInterruptCard"));
    const QString id = interruptIdOf(message);
    const bool prerequisite = chatPayloadFamily(payloadKind) == ChatPayloadFamily::prerequisite;
    QPointer<ChatService> chat(chatService);
    const auto answer = [chat, id](QString action, std::shared_ptr<const ChatResumeEvent> event) {
        if (!chat)
            return;
        runDetached(chat->sendInterruptResponse(id, std::move(action), std::move(event)), chat,
                    QStringLiteral("HITLInterruptCard"));
    };
    addAction(QStringLiteral("Decline"), false, [answer, id, prerequisite] {
        std::shared_ptr<const ChatResumeEvent> event;
        if (prerequisite)
            event = std::make_shared<CancelPrerequisiteEventV1>(id);
        else
            event = std::make_shared<CancelProposalEventV1>(id);
        answer(QStringLiteral("REJECT"), event);
    });
    // The proposal as the assistant made it: this card edits nothing yet.
    const QJsonObject payload = message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload")).toObject();
    addAction(QStringLiteral("Approve"), true, [answer, id, prerequisite, payload] {
        std::shared_ptr<const ChatResumeEvent> event;
        if (prerequisite)
            event = std::make_shared<ConfirmPrerequisiteEventV1>(id);
        else
            event = std::make_shared<ConfirmProposalEventV1>(
                id, payload.isEmpty() ? std::nullopt : std::optional<QList<QJsonObject>>(QList<QJsonObject>{payload}));
        answer(QStringLiteral("APPROVE"), event);
    });
}

} // namespace solmek
