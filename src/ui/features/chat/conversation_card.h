#pragma once

#include "features/chat/clean_chat_list_item.h"
#include "models/conversation.h"

#include <functional>

namespace solmek {

// One conversation of the content list: its title, the last message's text when the record
// carries messages, the icon of its source and the time since it was last updated.
class ConversationCard : public CleanChatListItem {
    Q_OBJECT
public:
    static inline const QString fallbackIcon = QStringLiteral("assets/icons/conversation.svg");

    ConversationCard(const Conversation &conversation, std::function<void()> onTap, QWidget *parent = nullptr);

    static std::optional<QString> previewOf(const Conversation &conversation);
};

} // namespace solmek
