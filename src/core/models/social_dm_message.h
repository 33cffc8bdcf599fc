#pragma once

#include "models/social_participant.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One direct message of a social-inbox thread.
struct SocialDMMessage {
    QString id;
    // None for a message that carries only an attachment.
    std::optional<QString> message;
    QString createdTime;
    std::optional<SocialParticipant> from;

    // "id", "message", "created_time", "from" (an object); "to" is checked and dropped. A value
    // of the wrong JSON type fails the read with JsonRecordError; absent keys take the defaults.
    static SocialDMMessage fromJson(const QJsonObject &json);

    // `createdTime` parsed, or the current local time when it does not parse (read each time).
    QDateTime createdAt() const;

    bool operator==(const SocialDMMessage &) const = default;
};

} // namespace solmek
