/*
 * Stores the new id before emitting changed(), so listeners already read it.
 */
#include "services/chat/conversation_id_notifier.h"

namespace solmek {

void ConversationIdNotifier::setValue(const std::optional<QString> &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed();
}

} // namespace solmek
