#pragma once

#include "models/ad_campaign_metrics.h"
#include "models/analytics/ad.h"
#include "models/analytics/ad_metrics.h"
#include "models/analytics/ad_set.h"
#include "models/analytics/ads_platform.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the ads endpoints answer for each ad account of a platform. An account the backend
// could not read carries `error`. Each fromJson throws JsonRecordError for a key of another
// type, which voids the platform's whole answer.
namespace solmek {

struct AdsAccountStatsResult {
    QString adAccountId;
    std::optional<QString> displayName;
    std::optional<AdMetrics> totalStats;
    // Each row's platform is the account's "platform", else the one asked for.
    QList<AdCampaignMetrics> campaigns;
    std::optional<QString> error;
    std::optional<bool> accountLocked;
    std::optional<QString> accountLockReason;

    static AdsAccountStatsResult fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdsAccountStatsResult &) const = default;
};

struct AdsAccountDailyResult {
    QList<AdDailyMetric> daily;
    std::optional<QString> error;

    static AdsAccountDailyResult fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdsAccountDailyResult &) const = default;
};

struct AdSetsForAccount {
    std::optional<QString> displayName;
    QList<AdSet> adSets; // the objects of "adSets" when it is a list; other elements skipped
    std::optional<QString> error;

    static AdSetsForAccount fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdSetsForAccount &) const = default;
};

struct AdsForAccount {
    std::optional<QString> displayName;
    QList<Ad> ads; // the objects of "ads" when it is a list; other elements skipped
    std::optional<QString> error;

    static AdsForAccount fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdsForAccount &) const = default;
};

// The ad sets of one campaign over all its accounts, with one line per failed account.
struct AdSetsResult {
    QList<AdSet> adSets;
    QStringList errors;

    bool isEmpty() const { return adSets.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
};

// The ads of one ad set over all its accounts, with one line per failed account.
struct AdsResult {
    QList<Ad> ads;
    QStringList errors;

    bool isEmpty() const { return ads.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
};

// One platform's totals over its error-free accounts; built by the view model.
struct PlatformRollup {
    AdsPlatform platform = AdsPlatform::meta;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;

    bool operator==(const PlatformRollup &) const = default;
};

// What every campaign change answers: whether it was made, and friendly advice when there is
// something better to say than the page's own message.
struct AdsMutationResult {
    bool ok = false;
    std::optional<QString> reason;

    bool operator==(const AdsMutationResult &) const = default;
};

} // namespace solmek
