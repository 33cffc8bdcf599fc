#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace solmek {

// One channel's messaging totals.
struct MessagingPlatformStats {
    qint64 campaigns = 0;
    qint64 sent = 0;
    qint64 delivered = 0;
    qint64 failed = 0;

    static MessagingPlatformStats fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const MessagingPlatformStats &) const = default;
};

// One recent messaging campaign.
struct RecentCampaign {
    QString id;
    QString platform;
    qint64 totalPosts = 0;
    qint64 successfulPosts = 0;
    qint64 failedPosts = 0;
    QString status;
    QString createdAt;
    std::optional<QString> completedAt;

    static RecentCampaign fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const RecentCampaign &) const = default;
};

// Totals of the user's messaging campaigns. `byPlatform` always holds exactly the four
// channels, in channel order; a channel the body lacks has zero stats.
struct MessagingSummary {
    qint64 totalCampaigns = 0;
    qint64 totalSent = 0;
    qint64 totalDelivered = 0;
    qint64 totalFailed = 0;
    QList<std::pair<QString, MessagingPlatformStats>> byPlatform;
    QList<RecentCampaign> recentCampaigns;

    // "sms", "whatsapp", "email", "ivrs".
    static const QStringList &channels();

    // A missing "totals" or "byPlatform" counts as empty; a present key of another kind (a
    // "recentCampaigns" that is not a list of objects) throws JsonRecordError.
    static MessagingSummary fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The stats of a channel; zero for one that is not among the four.
    MessagingPlatformStats stats(const QString &channel) const;

    bool operator==(const MessagingSummary &) const = default;
};

} // namespace solmek
