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
    std::optional<QString> message;
    QString createdTime;
    std::optional<SocialParticipant> from;

    // Lenient: a missing key or one of another JSON type takes the field's default. The time
    // is read from "createdTime", else from "created_time" as the networks name it.
    static SocialDMMessage fromJson(const QJsonObject &json);

    // `createdTime` parsed (local time), or the current time when it does not parse.
    QDateTime createdAt() const;

    bool operator==(const SocialDMMessage &) const = default;
};

} // namespace solmek
