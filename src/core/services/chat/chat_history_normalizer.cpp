/*
 * Rewrites a history in two passes: the first settles each interrupt from the server's status, the
 * local answers and the clock, the second reorders broadcast progress. The input list stays
 * untouched and changed messages are copies, but `localResolutions` is the caller's and loses the
 * entries the history shows as settled. Both passes read the metadata through metadataValue, so a
 * message without metadata simply matches none of the tests.
 */
#include "services/chat/chat_history_normalizer.h"

#include "models/json_record_error.h"

namespace solmek {

namespace {

const QString kInterrupt = QStringLiteral("interrupt");
const QString kPending = QStringLiteral("PENDING");

QJsonValue metadataValue(const Message &message, const QString &key)
{
    // Missing metadata and a missing key both give Undefined, so callers need only one test for
    // absence.
    return message.metadata ? message.metadata->value(key) : QJsonValue(QJsonValue::Undefined);
}

bool isAbsent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

} // namespace

QList<Message> ChatHistoryNormalizer::normalize(const QList<Message> &messages, InterruptResolutions &localResolutions,
                                                const QDateTime &now)
{
    return applyBroadcastOrdering(processInterrupts(messages, localResolutions, now));
}

QList<Message> ChatHistoryNormalizer::processInterrupts(const QList<Message> &messages,
                                                        InterruptResolutions &localResolutions, const QDateTime &now)
{
    QList<Message> out;
    out.reserve(messages.size());
    for (const Message &message : messages) {
        if (metadataValue(message, QStringLiteral("type")) != QJsonValue(kInterrupt)) {
            out.append(message);
            continue;
        }
        const QJsonValue metadataId = metadataValue(message, QStringLiteral("interruptId"));
        // An interrupt without a string "interruptId" goes by its message id, so local answers
        // must be stored under that same id to be found.
        const QString interruptId = metadataId.isString() ? metadataId.toString() : message.id;
        const QJsonValue status = metadataValue(message, QStringLiteral("interruptStatus"));
        // A missing status counts as open for a local answer, but only an explicit "PENDING"
        // reaches the expiry and card step further down.
        const bool open = isAbsent(status) || status == QJsonValue(kPending);

        const auto local = localResolutions.constFind(interruptId);
        if (open && local != localResolutions.constEnd()) {
            Message resolved = message;
            QJsonObject metadata = message.metadata.value_or(QJsonObject());
            // Keys of the local answer replace those of the same name; the server's other metadata
            // stays.
            for (auto it = local->constBegin(); it != local->constEnd(); ++it)
                metadata.insert(it.key(), it.value());
            resolved.metadata = metadata;
            out.append(resolved);
            continue;
        }
        if (!open)
            localResolutions.remove(interruptId);

        if (status == QJsonValue(kPending)) {
            Message copy = message;
            // Strictly greater: at an age of exactly 3600000 ms the interrupt is still live, at
            // 3600001 ms it gets the expiry text and no interrupt type or id.
            if (message.createdAt.msecsTo(now) > interruptLifetimeMs) {
                copy.content = expiredInterruptText;
            } else {
                copy.messageType = kInterrupt;
                copy.interruptId = interruptId;
            }
            out.append(copy);
            continue;
        }
        out.append(message);
    }
    return out;
}

QList<Message> ChatHistoryNormalizer::applyBroadcastOrdering(const QList<Message> &messages)
{
    if (messages.size() < 2)
        return messages;
    QList<Message> out = messages;
    // Bubble passes until one changes nothing; progress messages keep their order among
    // themselves.
    bool swapped = true;
    // This ends because a swap only moves progress below a reply, and no message is both, so no
    // pair swaps back. With progress P1, P2 and reply A, the first pass turns P1 P2 A into P1 A
    // P2, the second into A P1 P2, and the third changes nothing. A user message in between stops
    // the move.
    while (swapped) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < out.size(); ++i) {
            if (isBroadcastProgress(out.at(i)) && isSynthesisAck(out.at(i + 1))) {
                out.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
    return out;
}

bool ChatHistoryNormalizer::isBroadcastProgress(const Message &message)
{
    return metadataValue(message, QStringLiteral("broadcastProgress")) == QJsonValue(true) ||
           metadataValue(message, QStringLiteral("source")) == QJsonValue(QStringLiteral("broadcast_service"));
}

bool ChatHistoryNormalizer::isSynthesisAck(const Message &message)
{
    if (metadataValue(message, QStringLiteral("type")) == QJsonValue(kInterrupt) || isBroadcastProgress(message) ||
        message.messageType == kInterrupt)
        return false;
    try {
        return message.role() == QLatin1String("assistant");
    } catch (const JsonRecordError &) {
        return false;
    }
}

} // namespace solmek
