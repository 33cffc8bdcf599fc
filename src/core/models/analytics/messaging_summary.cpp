/*
 * Converts the messaging summary between JSON and its records, in both directions. Reading is
 * strict about types: absent or null parts become zeros, empty texts, empty lists or none, and any
 * other mismatch in a key that is read throws JsonRecordError. MessagingSummary::fromJson walks
 * the fixed channel list rather than the body's keys, so its result has one entry per channel in a
 * known order, which toJson and stats then work from.
 */
#include "models/analytics/messaging_summary.h"

#include "models/analytics/ads_json.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace solmek {

namespace {

// A whole count: absent or null 0, a number truncated, anything else unreadable.
qint64 count(const QJsonObject &json, const char *key, const char *record)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return 0;
    // Stricter than ads_json::toInt, which would read the text "5" as 5; here it throws. Numbers
    // are still truncated, so 4.9 counts as 4.
    if (!value.isDouble())
        ads_json::fail(record, QString::fromLatin1(key), "a number");
    return ads_json::toInt(value);
}

QJsonObject objectOrEmpty(const QJsonObject &json, const char *key, const char *record)
{
    // Lets callers read the counts of a missing object without a branch: each key is then absent
    // and gives 0.
    return ads_json::optionalObject(json, QLatin1String(key), record).value_or(QJsonObject());
}

} // namespace

MessagingPlatformStats MessagingPlatformStats::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "MessagingPlatformStats";
    // The values fill the fields by position, so this order must match the declaration in the
    // struct. All four are qint64, and a swap would compile unnoticed.
    return {count(json, "campaigns", record), count(json, "sent", record), count(json, "delivered", record),
            count(json, "failed", record)};
}

QJsonObject MessagingPlatformStats::toJson() const
{
    return {{QStringLiteral("campaigns"), campaigns},
            {QStringLiteral("sent"), sent},
            {QStringLiteral("delivered"), delivered},
            {QStringLiteral("failed"), failed}};
}

RecentCampaign RecentCampaign::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "RecentCampaign";
    RecentCampaign campaign;
    campaign.id = ads_json::text(json, QStringLiteral("id"), record);
    campaign.platform = ads_json::text(json, QStringLiteral("platform"), record);
    campaign.totalPosts = count(json, "totalPosts", record);
    campaign.successfulPosts = count(json, "successfulPosts", record);
    campaign.failedPosts = count(json, "failedPosts", record);
    campaign.status = ads_json::text(json, QStringLiteral("status"), record);
    campaign.createdAt = ads_json::text(json, QStringLiteral("createdAt"), record);
    campaign.completedAt = ads_json::optionalText(json, QStringLiteral("completedAt"), record);
    return campaign;
}

QJsonObject RecentCampaign::toJson() const
{
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("platform"), platform},
                     {QStringLiteral("totalPosts"), totalPosts},
                     {QStringLiteral("successfulPosts"), successfulPosts},
                     {QStringLiteral("failedPosts"), failedPosts},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("createdAt"), createdAt}};
    // An unfinished campaign is written with an explicit null instead of leaving the key out.
    // fromJson reads null as none, so the value survives a round trip.
    json.insert(QStringLiteral("completedAt"), completedAt ? QJsonValue(*completedAt) : QJsonValue());
    return json;
}

const QStringList &MessagingSummary::channels()
{
    // Built once, on the first call, and shared by reference afterwards. Its order becomes the
    // order of byPlatform.
    static const QStringList names{QStringLiteral("sms"), QStringLiteral("whatsapp"), QStringLiteral("email"),
                                   QStringLiteral("ivrs")};
    return names;
}

MessagingSummary MessagingSummary::fromJson(const QJsonObject &json)
{
    constexpr const char *record = "MessagingSummary";
    MessagingSummary summary;
    const QJsonObject totals = objectOrEmpty(json, "totals", record);
    summary.totalCampaigns = count(totals, "totalCampaigns", record);
    summary.totalSent = count(totals, "totalSent", record);
    summary.totalDelivered = count(totals, "totalDelivered", record);
    summary.totalFailed = count(totals, "totalFailed", record);
    const QJsonObject byPlatform = objectOrEmpty(json, "byPlatform", record);
    // A channel of the body that is not in this list is ignored, without even a type check.
    for (const QString &channel : channels()) {
        const QJsonValue value = byPlatform.value(channel);
        MessagingPlatformStats stats;
        // An absent or null channel keeps its zero stats. A value of another kind throws under the
        // name MessagingSummary, while a bad count inside the channel is reported under
        // MessagingPlatformStats.
        if (!value.isNull() && !value.isUndefined())
            stats = MessagingPlatformStats::fromJson(ads_json::objectElement(value, record));
        summary.byPlatform.append({channel, stats});
    }
    // Unlike the channels, a null element is not tolerated here: it throws like any other element
    // that is not an object.
    for (const QJsonValue &element : ads_json::list(json, QStringLiteral("recentCampaigns"), record))
        summary.recentCampaigns.append(RecentCampaign::fromJson(ads_json::objectElement(element, record)));
    return summary;
}

QJsonObject MessagingSummary::toJson() const
{
    QJsonObject platforms;
    // QJsonObject keeps its keys sorted, so channel order is not carried by the JSON; fromJson
    // restores it from channels(). If a channel appeared twice, the later entry would replace the
    // earlier.
    for (const auto &[channel, stats] : byPlatform)
        platforms.insert(channel, stats.toJson());
    QJsonArray recent;
    for (const RecentCampaign &campaign : recentCampaigns)
        recent.append(campaign.toJson());
    // The flat total fields go back under "totals", the nesting fromJson expects.
    return {{QStringLiteral("totals"), QJsonObject{{QStringLiteral("totalCampaigns"), totalCampaigns},
                                                   {QStringLiteral("totalSent"), totalSent},
                                                   {QStringLiteral("totalDelivered"), totalDelivered},
                                                   {QStringLiteral("totalFailed"), totalFailed}}},
            {QStringLiteral("byPlatform"), platforms},
            {QStringLiteral("recentCampaigns"), recent}};
}

MessagingPlatformStats MessagingSummary::stats(const QString &channel) const
{
    // Names are compared exactly, so "SMS" does not find "sms" and gets zeros. A default-built
    // summary has no entries and gives zeros for every channel.
    for (const auto &[name, stats] : byPlatform)
        if (name == channel)
            return stats;
    return {};
}

} // namespace solmek
