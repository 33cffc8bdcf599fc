/*
 * Packs a hand-off into a QVariant and unpacks it again by its stored type.
 */
#include "models/conversation_handoff.h"

namespace solmek {

ConversationHandoff ConversationHandoff::fromExtra(const QVariant &extra)
{
    // Compares the exact meta type, so a variant merely convertible to a hand-off does not count.
    if (extra.metaType() == QMetaType::fromType<ConversationHandoff>())
        return extra.value<ConversationHandoff>();
    if (extra.metaType() == QMetaType::fromType<QList<Attachment>>()) {
        ConversationHandoff handoff;
        handoff.attachments = extra.value<QList<Attachment>>();
        return handoff;
    }
    return {};
}

QVariant ConversationHandoff::toExtra() const { return QVariant::fromValue(*this); }

} // namespace solmek
