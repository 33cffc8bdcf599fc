/*
 * Generates a set of account snapshots by formula and serves them, next to a constant messaging
 * summary, as JSON. captureDays gives the ages, kAccounts the base figures, and analyticsSnapshots
 * crosses the two into one array. installAnalyticsRoutes computes that array once, and its handler
 * keeps a copy that it filters by date on each request. No figure comes from a random source, so
 * the same `now` gives the same snapshots again.
 */
#include "analytics_routes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace solmek::test {

namespace {

// A row's index counts as well as its values: it enters the snapshot id, the sine phases and the
// post count. Reordering or inserting rows therefore changes the figures of the rows that move.
struct DemoAccount {
    const char *platform;
    const char *accountId;
    const char *url;
    double followers; // a year ago
    double growth;    // share gained over the year
    double rate;      // engagement rate, percent
    bool youtubeKeys; // subscriber_count, video_count, viewCount
    bool rateAsText;  // "engagementRate" as numeric text
};

constexpr DemoAccount kAccounts[] = {
    {"instagram", "ig-17841400000001", "https://instagram.com/oldtownkitchen", 4200, 0.38, 3.4, false, false},
    {"facebook", "fb-1029384756", "https://facebook.com/oldtownkitchen", 8800, 0.12, 1.6, false, false},
    {"twitter", "tw-55501", "https://x.com/oldtownkitchen/", 1900, 0.21, 2.2, false, false},
    {"linkedin", "li-9981", "https://www.linkedin.com/company/88231/", 640, 0.55, 4.1, false, true},
    {"youtube", "UC-oldtown", "https://youtube.com/channel/UC-oldtown", 310, 0.9, 5.0, true, false},
};

// Days before now of each account's snapshots, oldest first: daily for 30 days, then about
// weekly back to 364 days.
QList<int> captureDays()
{
    QList<int> days;
    // Multiplying before the integer division keeps the rounding from adding up: d = 79 gives 30 +
    // 49 * 334 / 49 = 364, while 334 / 49 taken first would be 6 and end at 324. Older ages lie 6
    // or 7 days apart (d = 31 gives 36), so none repeats.
    for (int d = 79; d >= 0; --d)
        days.append(d < 30 ? d : 30 + (d - 30) * 334 / 49);
    return days;
}

} // namespace

QJsonArray analyticsSnapshots(const QDateTime &now)
{
    QJsonArray out;
    const QList<int> days = captureDays();
    // Days are the outer loop, which keeps the array in time order; the five accounts of one day
    // sit next to each other and share a capture time. 80 days by 5 accounts make 400 entries.
    for (int day : days) {
        for (qsizetype a = 0; a < qsizetype(std::size(kAccounts)); ++a) {
            const DemoAccount &account = kAccounts[a];
            // Runs from 1/365 at the oldest snapshot to 1 today, so today's count carries the full
            // yearly growth.
            const double progress = (365.0 - day) / 365.0;
            // Moves the count by at most 0.4% of the starting followers, enough for it to dip
            // between neighbouring days. The index shifts the phase so that accounts do not move
            // together.
            const double wiggle = std::sin(double(day) * 0.7 + double(a)) * 0.004;
            // Instagram today: 4200 * (1 + 0.38 + 0), about 5796.
            const qint64 followers = qint64(account.followers * (1 + account.growth * progress + wiggle));
            // Integer division makes the total rise in steps and never fall towards today:
            // Instagram goes from 40 + 1 / 3 = 40 at 364 days to 40 + 365 / 3 = 161 today.
            const qint64 posts = 40 + qint64(a) * 25 + (365 - day) / (3 + int(a));
            const qint64 impressions = 300 + qint64(followers / 9) + qint64(std::abs(std::cos(day * 1.3)) * 400);
            // Rounded to two decimals. The swing is at most 0.6 points, so even the lowest base
            // rate, 1.6, stays near 1.0 or above.
            const double rate = std::round((account.rate + std::sin(day * 0.4 + double(a)) * 0.6) * 100) / 100;
            QJsonObject metrics{{QStringLiteral("url"), QString::fromLatin1(account.url)}};
            if (account.youtubeKeys) {
                metrics.insert(QStringLiteral("subscriber_count"), followers);
                metrics.insert(QStringLiteral("video_count"), posts);
                metrics.insert(QStringLiteral("viewCount"), impressions);
            } else {
                metrics.insert(QStringLiteral("followers_count"), followers);
                metrics.insert(QStringLiteral("posts_count"), posts);
                metrics.insert(QStringLiteral("impressions"), impressions);
            }
            // The text form keeps trailing zeros: 4.1 is sent as "4.10".
            if (account.rateAsText)
                metrics.insert(QStringLiteral("engagementRate"), QString::number(rate, 'f', 2));
            else
                metrics.insert(QStringLiteral("engagementRate"), rate);
            const QDateTime captured = now.toUTC().addDays(-day);
            // The id joins account index and age in days, which is unique because no age repeats.
            // It names a slot relative to `now`, not a calendar date.
            out.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("snap-%1-%2").arg(a).arg(day)},
                                   {QStringLiteral("userId"), QStringLiteral("demo-user")},
                                   {QStringLiteral("platform"), QString::fromLatin1(account.platform)},
                                   {QStringLiteral("analyticsType"), QStringLiteral("ACCOUNT")},
                                   {QStringLiteral("accountId"), QString::fromLatin1(account.accountId)},
                                   {QStringLiteral("capturedAt"), captured.toString(Qt::ISODateWithMs)},
                                   {QStringLiteral("metrics"), metrics},
                                   {QStringLiteral("status"), QStringLiteral("COMPLETED")},
                                   {QStringLiteral("createdAt"), captured.toString(Qt::ISODateWithMs)}});
        }
    }
    return out;
}

void installAnalyticsRoutes(FakeBackend &backend, const QDateTime &now)
{
    // Ages are fixed against `now` at this point; a backend that runs past midnight does not gain
    // a new day.
    const QJsonArray snapshots = analyticsSnapshots(now);
    backend.on(QStringLiteral("GET"), QStringLiteral("/analytics"), [snapshots](const FakeRequest &request) {
        const QDate from = QDate::fromString(request.queryValue(QStringLiteral("startDate")), Qt::ISODate);
        const QDate to = QDate::fromString(request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
        // A date that does not parse is refused. A reversed range passes this check and gets a
        // success with an empty list, since no day can satisfy both bounds below.
        if (request.queryValue(QStringLiteral("analyticsType")) != u"ACCOUNT" || !from.isValid() || !to.isValid())
            return FakeResponse::json(400, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                                       {QStringLiteral("message"), QStringLiteral("Bad range")}});
        QJsonArray picked;
        for (const QJsonValue &value : snapshots) {
            const QDateTime at = QDateTime::fromString(value.toObject().value(QStringLiteral("capturedAt")).toString(),
                                                       Qt::ISODateWithMs);
            // The stored time is UTC but the asked dates are local days: a capture at 23:30 UTC
            // belongs to the next day in a zone one hour ahead.
            const QDate day = at.toLocalTime().date();
            // Both ends count, so equal dates ask for one whole day.
            if (day >= from && day <= to)
                picked.append(value);
        }
        return FakeResponse::json(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), picked}});
    });
    backend.on(QStringLiteral("GET"), QStringLiteral("/broadcast/messaging-summary"), [](const FakeRequest &) {
        auto channel = [](int campaigns, int sent, int delivered, int failed) {
            return QJsonObject{{QStringLiteral("campaigns"), campaigns},
                               {QStringLiteral("sent"), sent},
                               {QStringLiteral("delivered"), delivered},
                               {QStringLiteral("failed"), failed}};
        };
        auto campaign = [](const char *id, const char *platform, int total, int ok, const char *status,
                           const char *created, const char *completed) {
            // The failed count is derived, so it cannot disagree with the other two: 640 posts
            // with 628 successful give 12.
            QJsonObject json{{QStringLiteral("id"), QString::fromLatin1(id)},
                             {QStringLiteral("platform"), QString::fromLatin1(platform)},
                             {QStringLiteral("totalPosts"), total},
                             {QStringLiteral("successfulPosts"), ok},
                             {QStringLiteral("failedPosts"), total - ok},
                             {QStringLiteral("status"), QString::fromLatin1(status)},
                             {QStringLiteral("createdAt"), QString::fromLatin1(created)}};
            // A campaign without an end time still carries the key, with a JSON null.
            json.insert(QStringLiteral("completedAt"),
                        completed ? QJsonValue(QString::fromLatin1(completed)) : QJsonValue());
            return json;
        };
        // The totals are written out, not summed. They match the channels now (2600 + 1900 + 620 =
        // 5120 sent, 4870 delivered, 250 failed), so change both together.
        return FakeResponse::json(QJsonObject{
            {QStringLiteral("totals"), QJsonObject{{QStringLiteral("totalCampaigns"), 9},
                                                   {QStringLiteral("totalSent"), 5120},
                                                   {QStringLiteral("totalDelivered"), 4870},
                                                   {QStringLiteral("totalFailed"), 250}}},
            {QStringLiteral("byPlatform"), QJsonObject{{QStringLiteral("sms"), channel(4, 2600, 2480, 120)},
                                                       {QStringLiteral("whatsapp"), channel(3, 1900, 1850, 50)},
                                                       {QStringLiteral("email"), channel(2, 620, 540, 80)}}},
            {QStringLiteral("recentCampaigns"),
             QJsonArray{
                 campaign("bc-301", "whatsapp", 640, 628, "COMPLETED", "2026-03-01T09:00:00Z", "2026-03-01T09:20:00Z"),
                 campaign("bc-300", "sms", 900, 861, "COMPLETED", "2026-02-26T12:00:00Z", "2026-02-26T12:05:00Z"),
                 campaign("bc-299", "email", 310, 0, "RUNNING", "2026-03-02T07:30:00Z", nullptr)}}});
    });
}

} // namespace solmek::test
