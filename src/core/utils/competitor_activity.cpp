/*
 * Turns stored competitor data into display text and narrows an activity list by platform.
 * Platform and source keys are upper-cased before they are compared, so the stored case does not
 * matter. The filter works in two steps: one function collects the upper-cased platform keys for
 * the choices, and another takes such a key back and returns the matching items.
 */
#include "utils/competitor_activity.h"

#include "utils/competitor_handles.h"

#include <cmath>

namespace solmek {

namespace {

// The filter value for no filtering, in upper case like the platform keys it is compared and
// listed with.
const QString kAll = QStringLiteral("ALL");

} // namespace

QString competitorPlatformLabel(const QString &platform)
{
    const QString key = platform.toUpper();
    if (key == u"TWITTER")
        return QStringLiteral("X");
    if (key == u"LINKEDIN")
        return QStringLiteral("LinkedIn");
    if (key == u"FACEBOOK")
        return QStringLiteral("Facebook");
    if (key == u"INSTAGRAM")
        return QStringLiteral("Instagram");
    if (key == u"YOUTUBE")
        return QStringLiteral("YouTube");
    if (key == u"TIKTOK")
        return QStringLiteral("TikTok");
    if (key == u"REDDIT")
        return QStringLiteral("Reddit");
    // Returns the text as stored, not the upper-cased key, so an unknown name keeps its own
    // spelling.
    return platform;
}

std::optional<QString> competitorProfileUrl(const CompetitorAccount &account)
{
    const QString key = account.platform.toUpper();
    // The handle is appended as it is: a LinkedIn one has to carry its own "in/" or "company/"
    // part, while for YouTube and TikTok the "@" is supplied here.
    const QString handle = account.platformHandle;
    if (key == u"TWITTER")
        return QStringLiteral("https://x.com/") + handle;
    if (key == u"LINKEDIN")
        return QStringLiteral("https://linkedin.com/") + handle;
    if (key == u"INSTAGRAM")
        return QStringLiteral("https://instagram.com/") + handle;
    if (key == u"YOUTUBE")
        return QStringLiteral("https://youtube.com/@") + handle;
    if (key == u"TIKTOK")
        return QStringLiteral("https://tiktok.com/@") + handle;
    if (key == u"REDDIT")
        return QStringLiteral("https://reddit.com/user/") + handle;
    return std::nullopt;
}

QString competitorSourceLabel(const QString &source)
{
    const QString key = source.toUpper();
    if (key == u"NEW_TWEET")
        return QStringLiteral("Tweet");
    if (key == u"NEW_NEWS")
        return QStringLiteral("News mention");
    if (key == u"NEW_YOUTUBE_VIDEO")
        return QStringLiteral("YouTube video");
    return QStringLiteral("Post");
}

QString competitorRelativeTime(const QDateTime &createdAt, const QDateTime &now)
{
    const qint64 seconds = createdAt.secsTo(now);
    const qint64 minutes = seconds / 60;
    // A time in the future gives a negative count and also reads "just now".
    if (minutes < 1)
        return QStringLiteral("just now");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7)
        return QString::number(days) + QStringLiteral("d ago");
    const qint64 weeks = days / 7;
    // Weeks run through day 34. Months start at day 35, so days / 30 is at least 1 there: 35 days
    // give "1mo ago", 60 give "2mo ago".
    if (weeks < 5)
        return QString::number(weeks) + QStringLiteral("w ago");
    return QString::number(days / 30) + QStringLiteral("mo ago");
}

// The division is done in double so that lround sees the fraction: 36 / 24 in integers would
// already be 1. Under 12 hours the result is 0.
int competitorWindowDays(int hours) { return int(std::lround(double(hours) / 24.0)); }

QString competitorWindowText(int hours)
{
    const int days = competitorWindowDays(hours);
    return QStringLiteral("\u00b7 last ") + QString::number(days) +
           (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QString competitorFilterLabel(const QString &platform)
{
    const QString key = platform.toUpper();
    if (key == kAll)
        return QStringLiteral("All");
    if (key == u"TWITTER")
        return QStringLiteral("X");
    if (key == u"YOUTUBE")
        return QStringLiteral("YouTube");
    if (key == u"NEWS")
        return QStringLiteral("News");
    // Differs from competitorPlatformLabel for names outside this short list: "linkedin" becomes
    // "LINKEDIN" here, not "LinkedIn".
    return key;
}

QStringList competitorActivityPlatforms(const QList<CompetitorActivityItem> &activity)
{
    // Starting with kAll means an empty activity list still offers one choice, and an item stored
    // as "all" adds no second one.
    QStringList out{kAll};
    for (const CompetitorActivityItem &item : activity) {
        const QString key = item.platform.toUpper();
        if (!out.contains(key))
            out.append(key);
    }
    return out;
}

QList<CompetitorActivityItem> competitorFilteredActivity(const QList<CompetitorActivityItem> &activity,
                                                         const QString &platform)
{
    // `platform` must already be upper-case, as competitorActivityPlatforms returns it; "twitter"
    // would match no item.
    if (platform == kAll)
        return activity;
    QList<CompetitorActivityItem> out;
    for (const CompetitorActivityItem &item : activity) {
        if (item.platform.toUpper() == platform)
            out.append(item);
    }
    return out;
}

QString competitorTrackedLine(const CompetitorPerson &person)
{
    // Channels and platforms are counted separately, and each count picks its own singular or
    // plural.
    const qsizetype platforms = person.platforms().size();
    return competitorChannelCount(person.accounts.size()) + QStringLiteral(" tracked across ") +
           QString::number(platforms) + (platforms == 1 ? QStringLiteral(" platform") : QStringLiteral(" platforms"));
}

} // namespace solmek
