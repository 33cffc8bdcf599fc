/*
 * Reads the per-account answers of the ads endpoints into result records. Each fromJson takes its
 * own texts and flags through ads_json and hands nested objects to the record type they belong to,
 * passing the platform along. Campaign and daily lists are strict, so one element that is not an
 * object throws; ad sets and ads go through a lenient helper that skips such elements. An
 * exception from a nested record is not caught here and ends the whole read.
 */
#include "models/analytics/ads_account_results.h"

#include "models/analytics/ads_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

// The object elements of a list that may hold others, which are skipped; not a list: none.
template <typename T>
QList<T> objectsOf(const QJsonValue &value, const QString &platform)
{
    QList<T> out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        // Only the element's kind is forgiven: [null, 5, {…}] yields one record, but an object
        // whose fromJson throws still ends the read.
        if (element.isObject())
            out.append(T::fromJson(element.toObject(), platform));
    }
    return out;
}

} // namespace

AdsAccountStatsResult AdsAccountStatsResult::fromJson(const QJsonObject &json, const QString &platform)
{
    static constexpr const char *record = "AdsAccountStatsResult";
    AdsAccountStatsResult r;
    r.adAccountId = ads_json::text(json, QStringLiteral("adAccountId"), record);
    r.displayName = ads_json::optionalText(json, QStringLiteral("displayName"), record);
    if (const std::optional<QJsonObject> total = ads_json::optionalObject(json, QStringLiteral("totalStats"), record))
        r.totalStats = AdMetrics::fromJson(*total);
    // The fallback applies only when the key is absent or null. Asked for "meta", an account
    // saying "google" passes "google" to its rows, and one without the key passes "meta". It must
    // be read before the campaigns loop, which uses it.
    const QString rowPlatform = ads_json::text(json, QStringLiteral("platform"), record, platform);
    for (const QJsonValue &element : ads_json::list(json, QStringLiteral("campaigns"), record))
        r.campaigns.append(AdCampaignMetrics::fromJson(ads_json::objectElement(element, record), rowPlatform));
    r.error = ads_json::optionalText(json, QStringLiteral("error"), record);
    r.accountLocked = ads_json::optionalBool(json, QStringLiteral("accountLocked"), record);
    r.accountLockReason = ads_json::optionalText(json, QStringLiteral("accountLockReason"), record);
    return r;
}

AdsAccountDailyResult AdsAccountDailyResult::fromJson(const QJsonObject &json, const QString &platform)
{
    static constexpr const char *record = "AdsAccountDailyResult";
    AdsAccountDailyResult r;
    // An absent or null "daily" gives no rows, so an account that carries only an error still
    // reads.
    for (const QJsonValue &element : ads_json::list(json, QStringLiteral("daily"), record))
        r.daily.append(AdDailyMetric::fromJson(ads_json::objectElement(element, record), platform));
    r.error = ads_json::optionalText(json, QStringLiteral("error"), record);
    ads_json::checkTexts(json, {"adAccountId", "displayName"}, record);
    return r;
}

AdSetsForAccount AdSetsForAccount::fromJson(const QJsonObject &json, const QString &platform)
{
    static constexpr const char *record = "AdSetsForAccount";
    AdSetsForAccount r;
    r.displayName = ads_json::optionalText(json, QStringLiteral("displayName"), record);
    // Taken as a raw value because ads_json::list would throw when "adSets" is not a list; here
    // that gives an empty list.
    r.adSets = objectsOf<AdSet>(json.value(QLatin1String("adSets")), platform);
    r.error = ads_json::optionalText(json, QStringLiteral("error"), record);
    ads_json::checkTexts(json, {"adAccountId"}, record);
    // The flag is not kept; the call only rejects a value that is neither absent, null nor a truth
    // value.
    ads_json::optionalBool(json, QStringLiteral("hasMore"), record);
    return r;
}

AdsForAccount AdsForAccount::fromJson(const QJsonObject &json, const QString &platform)
{
    static constexpr const char *record = "AdsForAccount";
    AdsForAccount r;
    r.displayName = ads_json::optionalText(json, QStringLiteral("displayName"), record);
    r.ads = objectsOf<Ad>(json.value(QLatin1String("ads")), platform);
    r.error = ads_json::optionalText(json, QStringLiteral("error"), record);
    ads_json::checkTexts(json, {"adAccountId", "cursor"}, record);
    ads_json::optionalBool(json, QStringLiteral("hasMore"), record);
    return r;
}

} // namespace solmek
