#pragma once

#include "models/bound_artifact.h"
#include "models/conversation_source.h"
#include "models/message.h"
#include "models/ordered_json.h"
#include "models/screen_snapshot.h"
#include "models/setup_session_context.h"
#include "models/status.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// One thread with the assistant: as a row of the conversation list (no messages), or opened
// with one page of its messages, oldest first.
struct Conversation {
    QString id;
    QString userId;
    QString title;
    ConversationSource source = ConversationSource::others;
    std::optional<QString> sourceUrl;
    std::optional<QString> sourceId;
    Status status = Status::active;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QList<Message>> messages;
    std::optional<int> totalMessages;
    std::optional<int> page;
    std::optional<int> limit;
    QList<BoundArtifact> openArtifacts;
    // Keys read here: "kind", "originHint", "context", "screenSnapshot".
    std::optional<QJsonObject> metadata;

    // An unknown source is OTHERS, an unknown status ACTIVE; absent times are the current local
    // time. A value of the wrong JSON type under a key it reads (a non-object message or open
    // artifact included), or a time that does not parse, throws JsonRecordError.
    static Conversation fromJson(const QJsonObject &json);
    // Keys in the record's order; "messages", "sourceUrl", "sourceId" as null when none, the
    // paging keys, "openArtifacts" (when not empty) and "metadata" only when set.
    OrderedJson toJson() const;

    QString sourceAsString() const { return toWire(source); }
    // Only for a SETUP_SESSION conversation whose metadata "kind" is non-empty text.
    std::optional<SetupSessionContext> setupSessionContext() const;
    // Metadata "screenSnapshot" when it is a map that reads as a snapshot; never fails.
    std::optional<ScreenSnapshot> screenSnapshot() const;

    bool operator==(const Conversation &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::Conversation)
