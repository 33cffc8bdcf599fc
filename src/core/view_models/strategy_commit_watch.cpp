/*
 * Collects the indexes of appended and changed messages from the chat's signals and examines them
 * only when scan() is called. m_all stands for the whole history and outranks the index set, which
 * a history reset empties because its indexes belonged to the old list. A hit sets m_found for
 * good and drops the connections, so later scans return false at once.
 */
#include "view_models/strategy_commit_watch.h"

#include "models/chat_substrate_contract.h"
#include "services/chat/chat_service.h"

namespace solmek {

namespace {

QString metaText(const QJsonObject &meta, const char *key)
{
    const QJsonValue v = meta.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

} // namespace

StrategyCommitWatch::StrategyCommitWatch(ChatService *chat, QObject *parent) : QObject(parent), m_chat(chat)
{
    if (!chat)
        return;
    connect(chat, &ChatService::messageAppended, this, [this](int index) { m_dirty.insert(index); });
    connect(chat, &ChatService::messageChanged, this, [this](int index) { m_dirty.insert(index); });
    connect(chat, &ChatService::historyReset, this, [this] {
        m_all = true;
        m_dirty.clear();
    });
}

bool StrategyCommitWatch::isFinalizedStrategyDraft(const Message &message)
{
    const QJsonObject meta = message.metadata.value_or(QJsonObject());
    // Either mark is enough: the metadata's type or the message's own messageType.
    const bool interrupt =
        metaText(meta, "type") == QLatin1String("interrupt") || message.messageType == QLatin1String("interrupt");
    if (!interrupt)
        return false;
    const std::optional<ChatPayloadKind> kind = fromWire<ChatPayloadKind>(metaText(meta, "payloadKind"));
    if (!kind || chatPayloadFamily(*kind) != ChatPayloadFamily::strategyDraft)
        return false;
    return metaText(meta, "interruptStatus") == QLatin1String("RESOLVED") &&
           metaText(meta, "resolutionKind") == QLatin1String("finalized");
}

bool StrategyCommitWatch::scan()
{
    m_lastScanned = 0;
    if (m_found || !m_chat)
        return false;
    const QList<Message> &messages = m_chat->messages();
    const auto found = [&](qsizetype i) {
        ++m_lastScanned;
        return isFinalizedStrategyDraft(messages.at(i));
    };
    bool hit = false;
    if (m_all) {
        for (qsizetype i = 0; i < messages.size() && !hit; ++i)
            hit = found(i);
    } else {
        for (const int i : std::as_const(m_dirty)) {
            // at() needs a valid index, so each recorded one is checked against the current list.
            // The set has no fixed order, which is fine because one hit settles the answer.
            if (i >= 0 && i < messages.size() && found(i)) {
                hit = true;
                break;
            }
        }
    }
    // Cleared after a miss too, so a message is looked at again only when the chat signals it
    // again.
    m_all = false;
    m_dirty.clear();
    if (hit) {
        m_found = true;
        stopWatching();
    }
    return hit;
}

void StrategyCommitWatch::stopWatching()
{
    if (m_chat)
        disconnect(m_chat, nullptr, this, nullptr);
}

} // namespace solmek
