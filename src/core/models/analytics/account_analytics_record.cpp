/*
 * Reads and writes stored account snapshots and picks numbers out of their free-form metrics.
 * fromJson keeps the metrics object as it came, and nothing in it is checked until a getter asks
 * for a key. Counts go through numMetric, which treats an unreadable value as missing so the next
 * spelling can be tried; the rate goes through doubleMetric, which throws instead.
 */
#include "models/analytics/account_analytics_record.h"

#include "models/analytics/ads_json.h"
#include "models/json_record_error.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

constexpr const char *kRecord = "AccountAnalyticsRecord";

// Rounds toward zero (3.9 gives 3, -3.9 gives -3) and clamps what does not fit, since casting an
// out-of-range double to an integer is undefined.
qint64 truncatedInt(double number)
{
    if (std::isnan(number))
        return 0;
    const double t = std::trunc(number);
    // The largest qint64 has no exact double and rounds up to 2^63, so the test must be >=; with >
    // a value of exactly 2^63 would reach the cast.
    if (t >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (t <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

// A value as the collectors' texts read it: strings as they are, anything else as JSON text.
QString asText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Only profileUrl gets here with a number; numMetric and doubleMetric handle numbers before
    // they ask for text.
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Null and undefined end here, which makes the profile URL of a snapshot without one empty.
    return {};
}

} // namespace

AccountAnalyticsRecord AccountAnalyticsRecord::fromJson(const QJsonObject &json)
{
    using ads_json::text;
    AccountAnalyticsRecord record;
    record.id = text(json, QStringLiteral("id"), kRecord);
    record.userId = text(json, QStringLiteral("userId"), kRecord);
    record.platform = text(json, QStringLiteral("platform"), kRecord);
    record.analyticsType = text(json, QStringLiteral("analyticsType"), kRecord);
    record.accountId = text(json, QStringLiteral("accountId"), kRecord);
    record.capturedAt = text(json, QStringLiteral("capturedAt"), kRecord);
    record.metrics = ads_json::optionalObject(json, QStringLiteral("metrics"), kRecord).value_or(QJsonObject());
    record.status = text(json, QStringLiteral("status"), kRecord);
    record.createdAt = text(json, QStringLiteral("createdAt"), kRecord);
    return record;
}

QJsonObject AccountAnalyticsRecord::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("platform"), platform},
            {QStringLiteral("analyticsType"), analyticsType},
            {QStringLiteral("accountId"), accountId},
            {QStringLiteral("capturedAt"), capturedAt},
            {QStringLiteral("metrics"), metrics},
            {QStringLiteral("status"), status},
            {QStringLiteral("createdAt"), createdAt}};
}

// Text counts only when all of it is a base-10 integer: "1200" reads 1200, while "12.5", "abc", a
// boolean or a list reads as none.
std::optional<qint64> AccountAnalyticsRecord::numMetric(QLatin1String key) const
{
    const QJsonValue value = metrics.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isDouble())
        return truncatedInt(value.toDouble());
    bool ok = false;
    const qint64 parsed = asText(value).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// None means absent or null only. Text such as " 2.5 " is trimmed and reads 2.5; a boolean, list
// or object becomes text that does not parse, and so throws.
std::optional<double> AccountAnalyticsRecord::doubleMetric(QLatin1String key) const
{
    const QJsonValue value = metrics.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isDouble())
        return value.toDouble();
    const QString text = asText(value);
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    // A rate that is not a number is a broken snapshot, not a missing one.
    if (!ok)
        throw JsonRecordError(QStringLiteral("metric \"") + QString(key) + QStringLiteral("\" is not a number: ") +
                              text);
    return parsed;
}

qint64 AccountAnalyticsRecord::followers() const
{
    // The order is the priority. A key that reads 0 still wins: "followers_count" 0 with
    // "followers" 250 gives 0, but "followers_count" "n/a" gives 250.
    for (const char *key : {"followers_count", "followers", "subscriber_count", "subscriberCount", "followerCount"})
        if (const std::optional<qint64> n = numMetric(QLatin1String(key)))
            return *n;
    return 0;
}

qint64 AccountAnalyticsRecord::postsCount() const
{
    // A "posts" that holds a list of posts does not read as a number, so the search moves on to
    // "tweet_count".
    for (const char *key :
         {"posts_count", "post_count", "postsCount", "video_count", "videoCount", "posts", "tweet_count"})
        if (const std::optional<qint64> n = numMetric(QLatin1String(key)))
            return *n;
    return 0;
}

qint64 AccountAnalyticsRecord::impressions() const
{
    if (const std::optional<qint64> n = numMetric(QLatin1String("impressions")))
        return *n;
    return numMetric(QLatin1String("viewCount")).value_or(0);
}

std::optional<double> AccountAnalyticsRecord::engagementRate() const
{
    return doubleMetric(QLatin1String("engagementRate"));
}

QString AccountAnalyticsRecord::profileUrl() const { return asText(metrics.value(QLatin1String("url"))); }

} // namespace solmek
