#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// The numbers of one campaign, ad set, ad or whole account. The numbers are coerced ("1200"
// reads 1,200; 3.9 clicks read 3; "abc" reads 0) and never make the answer unreadable.
struct AdMetrics {
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0; // in `currency`
    double ctr = 0;   // percent: 1.5 is 1.5 %
    double cpc = 0;
    double cpm = 0;
    std::optional<qint64> reach;       // none only when absent or null
    std::optional<qint64> conversions; // as reach
    std::optional<QString> currency;   // the ISO code as sent

    // Throws JsonRecordError for a "currency" that is not text.
    static AdMetrics fromJson(const QJsonObject &json);

    bool operator==(const AdMetrics &) const = default;
};

// Why a platform refused a campaign, ad set or ad.
struct AdRejection {
    QString platformReason;
    QString plainEnglish;
    std::optional<QString> suggestedAction;

    // Read only where "rejection" is an object; a mistyped key throws JsonRecordError.
    static AdRejection fromJson(const QJsonObject &json);
    // The rejection of a record: none unless "rejection" is an object.
    static std::optional<AdRejection> of(const QJsonObject &record);

    bool operator==(const AdRejection &) const = default;
};

// One day of one account.
struct AdDailyMetric {
    QString date;     // as sent, compared as text
    QString platform; // the platform asked for
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;

    static AdDailyMetric fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdDailyMetric &) const = default;
};

} // namespace solmek
