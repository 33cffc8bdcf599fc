#pragma once

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/message_direction.h"
#include "models/message_type.h"
#include "models/ordered_json.h"
#include "models/status.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Counts every copy of a message (moves are free), so a benchmark can tell that a streamed
// pass copies none. One relaxed add beside the copy of a dozen shared fields; compares equal.
struct MessageCopyTally {
    MessageCopyTally() = default;
    MessageCopyTally(const MessageCopyTally &) noexcept;
    MessageCopyTally(MessageCopyTally &&) noexcept = default;
    MessageCopyTally &operator=(const MessageCopyTally &) noexcept;
    MessageCopyTally &operator=(MessageCopyTally &&) noexcept = default;
    bool operator==(const MessageCopyTally &) const { return true; }
    // Copies made in this process so far.
    static quint64 count();
};

// One message of a conversation with the assistant. Everything beyond the text (role,
// interrupt state, reasoning, tool progress, artifacts, suggested follow-ups, card data) rides
// in the free metadata map; the accessors below read it. Change a message by changing a copy.
struct Message {
    QString id;
    QString conversationId;
    QString content;
    MessageType type = MessageType::text;
    MessageDirection direction = MessageDirection::outbound;
    std::optional<QJsonObject> metadata;
    Status status = Status::active;
    QDateTime createdAt;
    QDateTime updatedAt;
    // The chat's own kind: "interrupt" and "progress" matter.
    std::optional<QString> messageType;
    std::optional<QString> interruptId;
    std::optional<QString> reasoning;
    std::optional<QList<Attachment>> attachments;
    std::optional<QString> sentBy;
    std::optional<QString> senderName;
    MessageCopyTally copyTally;

    // A value of the wrong JSON type under a key it reads (a non-object attachment included), or
    // a time that does not parse, throws JsonRecordError. Absent times are the current local time.
    static Message fromJson(const QJsonObject &json);
    // Keys in the record's order; "metadata", "messageType" and "interruptId" as null when none,
    // "reasoning", "attachments", "sentBy" and "senderName" only when set.
    OrderedJson toJson() const;

    // Metadata "role", else "user" for OUTBOUND and "assistant" for INBOUND. A "role" that is not
    // text throws JsonRecordError.
    QString role() const;
    // The text entries of metadata "suggestedPrompts" that are not blank, untrimmed.
    QStringList suggestedPrompts() const;
    // Metadata "thinkingDuration" in milliseconds, a fraction rounded.
    std::optional<qint64> thinkingDuration() const;
    // "Thought for 12s", "Thought for 2m", "Thought for 1m 15s".
    std::optional<QString> thinkingDurationLabel() const;
    // Metadata "toolProgressSources"; an element that is not an object throws JsonRecordError.
    QList<QJsonObject> toolProgressSources() const;
    // Metadata "artifacts" read as bound artifacts; entries that are no such record are skipped.
    QList<BoundArtifact> artifacts() const;
    // Metadata "reasoningSteps", else one step {"message", "icon"} per "toolCalls" entry. An
    // element of either list that is not an object throws JsonRecordError.
    QList<QJsonObject> reasoningSteps() const;
    bool isProgress() const;
    // The object entries of metadata "items".
    QList<QJsonObject> multiItemHitlItems() const;
    bool isMultiItemInterrupt() const;
    std::optional<QJsonObject> multiItemMandateContext() const;
    std::optional<QString> multiItemHeader() const;
    // An interrupt with no "interruptStatus" yet, or one that is "PENDING".
    bool isPendingInterrupt() const;

    bool operator==(const Message &) const = default;

private:
    // search_web_news -> "Search web news".
    static QString humanizeToolName(const QString &name);
    // The icon key of the first matching word of the name.
    static QString iconForTool(const QString &name);
    QJsonValue metadataValue(const QString &key) const;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::Message)
