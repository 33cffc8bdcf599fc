#pragma once

#include "models/message.h"

#include <QObject>
#include <QPointer>
#include <QSet>

namespace solmek {

class ChatService;

// Watches one chat for the first strategy draft that was finalized. Each look covers only the
// messages added or changed since the last one (all of them after a load), so a streamed token
// costs one message however long the history is; after the first find it looks no more.
class StrategyCommitWatch : public QObject {
    Q_OBJECT
public:
    explicit StrategyCommitWatch(ChatService *chat, QObject *parent = nullptr);

    // True once: the first time a finalized draft is among the messages looked at.
    bool scan();
    bool hasFound() const { return m_found; }
    // How many messages the last scan() looked at.
    int lastScanned() const { return m_lastScanned; }

    // An interrupt of a strategy draft (either version) resolved as finalized.
    static bool isFinalizedStrategyDraft(const Message &message);

private:
    void stopWatching();

    QPointer<ChatService> m_chat;
    QSet<int> m_dirty;
    bool m_all = true;
    bool m_found = false;
    int m_lastScanned = 0;
};

} // namespace solmek
