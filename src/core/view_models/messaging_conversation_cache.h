#pragma once

#include "models/social_conversation.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace solmek {

// Each inbox account's threads for a minute, read on a steady clock: a step of the wall clock
// neither keeps stale threads nor refetches on every open. Lives as long as its page.
class MessagingConversationCache {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds lifetime{60};

    explicit MessagingConversationCache(Clock clock = {}) : m_clock(std::move(clock)) {}
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The threads stored under `key` less than a minute ago.
    std::optional<QList<SocialConversation>> fresh(const QString &key) const;
    bool isFresh(const QString &key) const;
    // Stored now, over whatever was there.
    void store(const QString &key, QList<SocialConversation> conversations);
    void clear() { m_entries.clear(); }
    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        QList<SocialConversation> conversations;
        std::chrono::steady_clock::time_point fetchedAt;
    };
    std::chrono::steady_clock::time_point now() const;

    Clock m_clock;
    QHash<QString, Entry> m_entries;
};

} // namespace solmek
