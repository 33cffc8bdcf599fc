#pragma once

#include "models/social_participant.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One direct-message thread of a connected account. The first five fields come from the
// network's conversation object; the last three from the request that fetched it.
struct SocialConversation {
    QString id;
    std::optional<QString> snippet;
    std::optional<QString> updatedTime;
    int unreadCount = 0;
    QList<SocialParticipant> participants;
    // The Page the request was made for; "self" for WhatsApp.
    QString pageId;
    // Lower-case: "facebook", "instagram" or "whatsapp".
    QString platform;
    // The Instagram account the request was made for (Instagram threads only).
    std::optional<QString> sourceIgAccountId;

    // A wrong JSON type fails the read with JsonRecordError; absent keys take the defaults.
    static SocialConversation fromJson(const QJsonObject &json, const QString &pageId, const QString &platform,
                                       const std::optional<QString> &sourceIgAccountId);

    // The customer: with two or more participants the first one that is not the user's own side
    // (the Page, the Instagram account); with one, or when all are own, the first. None without
    // participants.
    std::optional<QString> recipientId() const;
    // The name of the participant recipientId() picks; "Unknown" without participants.
    QString displayName() const;

    bool operator==(const SocialConversation &) const = default;

private:
    const SocialParticipant *recipient() const;
};

} // namespace solmek
