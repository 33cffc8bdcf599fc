#pragma once

#include "models/message.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek {

// Interrupt id -> the metadata keys of an answer the server accepted but may not report yet
// ("type", "interruptStatus", "resolution", "resolvedAt", and "resolutionKind" and
// "resolutionPayload" when known).
using InterruptResolutions = QHash<QString, QJsonObject>;

// What the chat engine does to every history it stores as a whole: lay local answers over the
// server's open interrupts, expire interrupts left open for an hour, and move broadcast
// progress below the replies that follow it. Pure: the clock is passed in.
class ChatHistoryNormalizer {
public:
    static constexpr qint64 interruptLifetimeMs = 3600000;
    static inline const QString expiredInterruptText =
        QStringLiteral("⏰ This action has expired (no response within 1 hour)");

    // processInterrupts, then applyBroadcastOrdering.
    static QList<Message> normalize(const QList<Message> &messages, InterruptResolutions &localResolutions,
                                    const QDateTime &now);

    // Messages whose metadata "type" is "interrupt": a local answer covers one still open on the
    // server; an entry is forgotten once the server (or the optimistic copy) reports the
    // interrupt resolved; an open one older than interruptLifetimeMs gets the expiry text.
    static QList<Message> processInterrupts(const QList<Message> &messages, InterruptResolutions &localResolutions,
                                            const QDateTime &now);
    // Every broadcast-progress message moves down past the assistant replies right after it.
    static QList<Message> applyBroadcastOrdering(const QList<Message> &messages);

    // Metadata "broadcastProgress" true, or "source" "broadcast_service".
    static bool isBroadcastProgress(const Message &message);
    // An assistant reply that is neither an interrupt nor broadcast progress. A message whose
    // role cannot be read is none.
    static bool isSynthesisAck(const Message &message);
};

} // namespace solmek
