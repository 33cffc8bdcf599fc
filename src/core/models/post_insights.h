#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One figure of a post's insights: its display name and whole value.
struct PostInsightMetric {
    QString name;
    qint64 value = 0;

    bool operator==(const PostInsightMetric &other) const = default;
};

// In the order the names first appeared; a later figure of the same name replaces the value
// and keeps the first one's place.
using PostInsightMetrics = QList<PostInsightMetric>;

// Where the insights of a post come from: the public metrics that came with it, one of the
// three networks' insights calls for a connected account, or nowhere (the counts alone).
enum class PostInsightsSource { localMetrics, facebook, instagram, linkedIn, none };

// Local metrics win when present and not empty; else an account id fetches on Facebook,
// Instagram and LinkedIn (any case); else none.
PostInsightsSource postInsightsSourceFor(const QString &platform, bool hasAccountId,
                                         const std::optional<QJsonObject> &localMetrics);

// The metrics of `insights` read the platform's way: Facebook the list under "data", Instagram
// the flat object under "insights", LinkedIn, Twitter and YouTube the object itself; any
// other platform none.
PostInsightMetrics parsePostInsights(const QString &platform, const QJsonObject &insights);

// Every entry of an object whose value is a number above 0, truncated toward zero; nothing
// from a value that is not an object.
PostInsightMetrics parseFlatPostInsights(const QJsonValue &value);

// Each object of a list read as {"name", "values": [{"value"}]}: an object value summed
// (members truncated), "total_video_avg_time_watched" from milliseconds to rounded seconds,
// other numbers truncated; values below 1 dropped. Nothing from a value that is not a list.
PostInsightMetrics parseFacebookPostInsights(const QJsonValue &value);

// The display name of a raw metric name: the fixed table, else the name rewritten
// ("post_engaged_users" → "Engaged Users").
QString formatPostMetricName(const QString &key);

} // namespace solmek
