#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// The sender of a direct message.
struct SocialParticipant {
    std::optional<QString> id;
    std::optional<QString> name;

    // Text values only; anything else reads as none.
    static SocialParticipant fromJson(const QJsonObject &json);

    bool operator==(const SocialParticipant &) const = default;
};

} // namespace solmek
