/*
 * Keeps conversation lists by key with their time of storing, and hands one back only while it is
 * young enough.
 */
#include "view_models/messaging_conversation_cache.h"

namespace solmek {

std::chrono::steady_clock::time_point MessagingConversationCache::now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

bool MessagingConversationCache::isFresh(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    // At exactly 60 seconds an entry is stale; it stays stored, and counted by size(), until
    // store() or clear().
    return it != m_entries.cend() && now() - it->fetchedAt < lifetime;
}

std::optional<QList<SocialConversation>> MessagingConversationCache::fresh(const QString &key) const
{
    if (!isFresh(key))
        return std::nullopt;
    return m_entries.value(key).conversations;
}

void MessagingConversationCache::store(const QString &key, QList<SocialConversation> conversations)
{
    m_entries.insert(key, Entry{std::move(conversations), now()});
}

} // namespace solmek
