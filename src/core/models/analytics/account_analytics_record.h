#pragma once

#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace solmek {

// One stored snapshot of one social account's metrics. The metrics map has no fixed schema:
// each platform's collector writes its own keys, so the getters try the known spellings in turn.
struct AccountAnalyticsRecord {
    QString id;
    QString userId;
    QString platform; // as the backend spells it
    QString analyticsType;
    QString accountId;
    QString capturedAt; // ISO-8601, kept as text: it sorts by time as it is
    QJsonObject metrics;
    QString status;
    QString createdAt;

    // Absent or null keys take their defaults; a present key of another kind (a number where
    // text belongs, a "metrics" that is not an object) throws JsonRecordError.
    static AccountAnalyticsRecord fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The first follower key that reads; 0 when none does.
    qint64 followers() const;
    // The first post-count key that reads; 0 when none does.
    qint64 postsCount() const;
    // "impressions", else "viewCount", else 0.
    qint64 impressions() const;
    // "engagementRate"; none when absent. Text that is no number throws JsonRecordError.
    std::optional<double> engagementRate() const;
    // The metric "url" as text; empty when absent.
    QString profileUrl() const;

    bool operator==(const AccountAnalyticsRecord &) const = default;

private:
    std::optional<qint64> numMetric(QLatin1String key) const;
    std::optional<double> doubleMetric(QLatin1String key) const;
};

} // namespace solmek
