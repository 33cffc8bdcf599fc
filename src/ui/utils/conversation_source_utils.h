#pragma once

#include "models/conversation_source.h"

#include <QString>

#include <optional>

namespace solmek {

class ConversationSourceUtils {
public:
    ConversationSourceUtils() = delete;

    // The icon asset of where a conversation came from; nothing for proposals, set-up
    // sessions and others.
    static std::optional<QString> assetFor(ConversationSource source);
};

} // namespace solmek
