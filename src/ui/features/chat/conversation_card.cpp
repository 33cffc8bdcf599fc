/*
 * Turns a conversation record into the arguments of the generic list item, with fallbacks for a
 * missing preview or icon.
 */
#include "features/chat/conversation_card.h"

#include "utils/conversation_source_utils.h"

namespace solmek {

std::optional<QString> ConversationCard::previewOf(const Conversation &conversation)
{
    // constLast needs a non-empty list, so an absent list and an empty one both give no preview.
    if (!conversation.messages || conversation.messages->isEmpty())
        return std::nullopt;
    return conversation.messages->constLast().content;
}

ConversationCard::ConversationCard(const Conversation &conversation, std::function<void()> onTap, QWidget *parent)
    : CleanChatListItem(conversation.title, previewOf(conversation),
                        ConversationSourceUtils::assetFor(conversation.source).value_or(fallbackIcon), std::move(onTap),
                        conversation.updatedAt, parent)
{
    setObjectName(QStringLiteral("conversationCard"));
}

} // namespace solmek
