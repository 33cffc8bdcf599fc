#include "models/post_insights.h"

#include <QHash>
#include <QJsonArray>
#include <QStringList>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

const QString kAvgWatchTime = QStringLiteral("total_video_avg_time_watched");

// A double made whole; beyond qint64 it stops at the bound instead of overflowing.
qint64 clampedWhole(double whole)
{
    constexpr double top = 9.2e18;
    if (std::isnan(whole))
        return 0;
    if (whole >= top)
        return std::numeric_limits<qint64>::max();
    if (whole <= -top)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

qint64 truncated(double n) { return clampedWhole(std::trunc(n)); }

void put(PostInsightMetrics &out, const QString &name, qint64 value)
{
    for (PostInsightMetric &metric : out) {
        if (metric.name == name) {
            metric.value = value;
            return;
        }
    }
    out.append({name, value});
}

const QHash<QString, QString> &nameTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("post_media_view"), QStringLiteral("Views")},
        {QStringLiteral("post_total_media_view_unique"), QStringLiteral("Reach")},
        {QStringLiteral("post_clicks"), QStringLiteral("Clicks")},
        {QStringLiteral("post_reactions_by_type_total"), QStringLiteral("Reactions")},
        {QStringLiteral("total_video_views"), QStringLiteral("Video Views")},
        {QStringLiteral("total_video_views_unique"), QStringLiteral("Unique Viewers")},
        {kAvgWatchTime, QStringLiteral("Avg Watch Time")},
        {QStringLiteral("total_video_complete_views"), QStringLiteral("Completions")},
        {QStringLiteral("blue_reels_play_count"), QStringLiteral("Plays")},
        {QStringLiteral("reach"), QStringLiteral("Reach")},
        {QStringLiteral("saved"), QStringLiteral("Saves")},
        {QStringLiteral("total_interactions"), QStringLiteral("Interactions")},
        {QStringLiteral("views"), QStringLiteral("Views")},
        {QStringLiteral("impressions"), QStringLiteral("Impressions")},
        {QStringLiteral("membersReached"), QStringLiteral("Reach")},
        {QStringLiteral("reshares"), QStringLiteral("Reshares")},
        {QStringLiteral("reactions"), QStringLiteral("Reactions")},
        {QStringLiteral("retweet_count"), QStringLiteral("Retweets")},
        {QStringLiteral("reply_count"), QStringLiteral("Replies")},
        {QStringLiteral("like_count"), QStringLiteral("Likes")},
        {QStringLiteral("quote_count"), QStringLiteral("Quotes")},
        {QStringLiteral("impression_count"), QStringLiteral("Impressions")},
        {QStringLiteral("bookmark_count"), QStringLiteral("Bookmarks")},
        {QStringLiteral("viewCount"), QStringLiteral("Views")},
        {QStringLiteral("likeCount"), QStringLiteral("Likes")},
        {QStringLiteral("commentCount"), QStringLiteral("Comments")},
        {QStringLiteral("favoriteCount"), QStringLiteral("Favorites")},
    };
    return table;
}

} // namespace

PostInsightsSource postInsightsSourceFor(const QString &platform, bool hasAccountId,
                                         const std::optional<QJsonObject> &localMetrics)
{
    if (localMetrics && !localMetrics->isEmpty())
        return PostInsightsSource::localMetrics;
    if (!hasAccountId)
        return PostInsightsSource::none;
    const QString upper = platform.toUpper();
    if (upper == QLatin1String("FACEBOOK"))
        return PostInsightsSource::facebook;
    if (upper == QLatin1String("INSTAGRAM"))
        return PostInsightsSource::instagram;
    if (upper == QLatin1String("LINKEDIN"))
        return PostInsightsSource::linkedIn;
    return PostInsightsSource::none;
}

PostInsightMetrics parsePostInsights(const QString &platform, const QJsonObject &insights)
{
    const QString upper = platform.toUpper();
    if (upper == QLatin1String("FACEBOOK"))
        return parseFacebookPostInsights(insights.value(QStringLiteral("data")));
    if (upper == QLatin1String("INSTAGRAM"))
        return parseFlatPostInsights(insights.value(QStringLiteral("insights")));
    if (upper == QLatin1String("LINKEDIN") || upper == QLatin1String("TWITTER") || upper == QLatin1String("YOUTUBE"))
        return parseFlatPostInsights(insights);
    return {};
}

PostInsightMetrics parseFlatPostInsights(const QJsonValue &value)
{
    PostInsightMetrics out;
    if (!value.isObject())
        return out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A figure above 0 counts even when it truncates to 0 (0.5 shows as 0).
        if (it.value().isDouble() && it.value().toDouble() > 0)
            put(out, formatPostMetricName(it.key()), truncated(it.value().toDouble()));
    }
    return out;
}

PostInsightMetrics parseFacebookPostInsights(const QJsonValue &value)
{
    PostInsightMetrics out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject entry = element.toObject();
        const QJsonValue nameValue = entry.value(QStringLiteral("name"));
        const QString name = nameValue.isString()   ? nameValue.toString()
                             : nameValue.isDouble() ? QString::number(nameValue.toDouble())
                             : nameValue.isBool()
                                 ? (nameValue.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                 : QString();
        const QJsonValue values = entry.value(QStringLiteral("values"));
        QJsonValue raw(0);
        if (values.isArray() && !values.toArray().isEmpty()) {
            raw = values.toArray().first().toObject().value(QStringLiteral("value"));
            if (raw.isNull())
                raw = QJsonValue(0);
        }
        qint64 whole = 0;
        if (raw.isObject()) {
            const QJsonObject parts = raw.toObject();
            for (auto it = parts.begin(); it != parts.end(); ++it) {
                if (it.value().isDouble())
                    whole += truncated(it.value().toDouble());
            }
        } else if (raw.isDouble()) {
            whole =
                name == kAvgWatchTime ? clampedWhole(std::round(raw.toDouble() / 1000.0)) : truncated(raw.toDouble());
        } else {
            continue;
        }
        if (whole < 1)
            continue;
        put(out, formatPostMetricName(name), whole);
    }
    return out;
}

QString formatPostMetricName(const QString &key)
{
    const auto known = nameTable().constFind(key);
    if (known != nameTable().constEnd())
        return *known;
    QString text = key;
    text.remove(QStringLiteral("post_"));
    text.remove(QStringLiteral("total_video_"));
    text.remove(QStringLiteral("blue_reels_"));
    text.remove(QStringLiteral("_count"));
    text.replace(QStringLiteral("_unique"), QStringLiteral(" (Unique)"));
    text.replace(QStringLiteral("_by_type_total"), QStringLiteral(" Breakdown"));
    QStringList pieces = text.split(QLatin1Char('_'));
    for (QString &piece : pieces) {
        if (!piece.isEmpty())
            piece[0] = piece.at(0).toUpper();
    }
    QString joined = pieces.join(QLatin1Char(' '));
    joined.replace(QStringLiteral("  "), QStringLiteral(" "));
    return joined.trimmed();
}

} // namespace solmek
