#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// The reply the assistant drafted for a review, parked as a pending action until the user
// posts, skips or regenerates it. `status` is kept and written back, never interpreted.
struct ReviewDraft {
    QString pendingActionId;
    QString draftReplyText;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> createdAt;

    // camelCase keys first, snake_case when absent or null; never fails.
    static ReviewDraft fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const ReviewDraft &) const = default;
};

} // namespace solmek
