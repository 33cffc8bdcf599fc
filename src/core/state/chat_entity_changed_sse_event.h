#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The chat stream's "entity_changed" event: records of a kind ("goal", "source-adapter",
// "subject" or any other the backend names) changed during the turn.
struct ChatEntityChangedSseEvent {
    QString entityKind;
    QStringList entityIds;

    // None when "entityKind" is absent or null or "entityIds" is not a list; the text entries of
    // "entityIds" in order. An "entityKind" that is not text throws JsonRecordError.
    static std::optional<ChatEntityChangedSseEvent> fromJson(const QJsonObject &json);

    bool operator==(const ChatEntityChangedSseEvent &) const = default;
};

} // namespace solmek
