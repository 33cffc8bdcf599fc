#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// One pending action as the chat, the composer and the social inbox see it: a reply draft of a
// direct-message thread waiting for the user's approval. Change it by changing a copy.
struct PendingActionSnapshot {
    QString id;
    // "PENDING", "APPROVED", "REJECTED", "EXPIRED", "SUPERSEDED" or another server text.
    QString status;
    QDateTime createdAt; // local time
    std::optional<QString> rejectionReason;
    QJsonObject payload;
    // True only on the copy shown while the user's approve or decline is on its way.
    bool isSending = false;

    // Lenient: "id" and "status" in their text form (a missing status is "PENDING"), any other
    // key of the wrong JSON type takes its default; a "createdAt" that is absent or does not
    // parse is the current time.
    static PendingActionSnapshot fromJson(const QJsonObject &json);
    // The optimistic copy: the same action under `status`, marked as sending.
    PendingActionSnapshot copyWith(const QString &status) const;

    bool isPending() const { return status == QLatin1String("PENDING"); }
    // The payload's "draftText", or none.
    std::optional<QString> draftText() const;
    // "contactDisplay" when not blank, else "contactPhone" when not blank, else "this contact".
    QString recipientDisplay() const;
    // "channel" when non-empty text, else "platform" lower-cased when non-empty text, else none.
    std::optional<QString> channel() const;
    // "WhatsApp", "Instagram DM", "Messenger", else "this channel".
    QString channelDisplay() const;

    bool operator==(const PendingActionSnapshot &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::PendingActionSnapshot)
