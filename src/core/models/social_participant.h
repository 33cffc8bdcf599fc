#pragma once

#include <QJsonObject>
#include <QString>

namespace solmek {

// One party of a direct-message thread: a customer, the Page or the Instagram account.
struct SocialParticipant {
    QString id;
    QString name = QStringLiteral("Unknown");

    // "id"; "name", else "username", else "Unknown". A key of another JSON type than text fails
    // the read with JsonRecordError.
    static SocialParticipant fromJson(const QJsonObject &json);

    bool operator==(const SocialParticipant &) const = default;
};

} // namespace solmek
