/*
 * Parses a JSON object into an event, refusing it whole for a missing kind or id list but merely
 * dropping single ids that aren't text.
 */
#include "state/chat_entity_changed_sse_event.h"

#include "models/json_text.h"

#include <QJsonArray>

namespace solmek {

std::optional<ChatEntityChangedSseEvent> ChatEntityChangedSseEvent::fromJson(const QJsonObject &json)
{
    const std::optional<QString> kind =
        optionalJsonText(json, QStringLiteral("entityKind"), "ChatEntityChangedSseEvent");
    const QJsonValue ids = json.value(QStringLiteral("entityIds"));
    if (!kind || !ids.isArray())
        return std::nullopt;
    ChatEntityChangedSseEvent event;
    event.entityKind = *kind;
    for (const QJsonValue &id : ids.toArray()) {
        // ["a", 7, "b"] gives "a" and "b"; an empty list still yields an event.
        if (id.isString())
            event.entityIds.append(id.toString());
    }
    return event;
}

} // namespace solmek
