/*
 * Builds the home cards for tasks, calendar, conversations, analytics and posting activity out of
 * each module's JSON map. Every cardFor() follows the same path: it reads counts, settles on a
 * subtitle, turns up to three list entries into description lines, and fills in a card started by
 * look(). The last three providers also replace getWidgets() with cardOfMapOrEmpty(), so they
 * answer a card even when their module has no map. The providers keep no state of their own here;
 * what they show depends on the map handed in.
 */
#include "providers/analytics_widget_provider.h"
#include "providers/calendar_widget_provider.h"
#include "providers/conversations_widget_provider.h"
#include "providers/sm_activity_widget_provider.h"
#include "providers/task_widget_provider.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"
#include "utils/string_extension.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace solmek {

namespace {

constexpr const char *kRecord = "activity widget";
// QRgb is laid out as 0xAARRGGBB, so the leading FF makes these colours opaque.
constexpr QRgb kRed = 0xFFC0392B;
constexpr QRgb kBlue = 0xFF2C6ECB;
constexpr QRgb kGreen = 0xFF27AE60;

// Goes through the truncating reader, where integer() refuses a fraction; 0 when the reader has no
// value.
int count(const QJsonObject &data, const QString &key)
{
    return widget_json::optTruncated(data, key, kRecord).value_or(0);
}

// A whole number; a fraction fails. The JSON parser keeps 3.0 as 3, so it passes.
int integer(const QJsonObject &data, const QString &key) { return chat_json::optInt(data, key, kRecord).value_or(0); }

// An empty array stands for a list the reader does not have, so callers can take the size or loop
// without a check of their own.
QJsonArray list(const QJsonObject &data, const QString &key)
{
    return widget_json::optArray(data, key, kRecord).value_or(QJsonArray());
}

// As list(), for a nested map. Reading counts from the empty map then gives 0, which is how a card
// without "summary" or "metrics" still comes out.
QJsonObject map(const QJsonObject &data, const QString &key)
{
    return widget_json::optObject(data, key, kRecord).value_or(QJsonObject());
}

// The first three entries, each a map (another kind fails), one line each.
template <typename Line>
QString firstThreeLines(const QJsonArray &entries, const QString &key, Line line)
{
    QStringList lines;
    // Stops before the fourth entry, so later entries are not looked at and their kind does not
    // matter.
    for (qsizetype i = 0; i < entries.size() && i < 3; ++i)
        lines.append(line(chat_json::objectElement(entries.at(i), key, kRecord)));
    // No entries give an empty string, which several callers test to put a placeholder line in its
    // place. The newline stands only between lines, not after the last.
    return lines.join(QLatin1Char('\n'));
}

// QString::number() ignores the locale, so the separator is a point everywhere: 12.34 gives
// "12.3".
QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// Starts from baseCardFor() and then overwrites, so the arguments win over whatever the base card
// held in these fields. Subtitle and description are left as the base card has them; each
// cardFor() sets both afterwards. Priority is medium unless the caller changes it later.
HomeWidget look(const QJsonObject &data, const char *id, const QString &title, const char *icon,
                std::optional<QString> asset, QRgb color, const QString &label, const QString &route)
{
    HomeWidget card = baseCardFor(data);
    card.id = QString::fromLatin1(id);
    card.priority = WidgetPriority::medium;
    card.title = title;
    card.icon = QString::fromLatin1(icon);
    card.iconAsset = std::move(asset);
    card.color = color;
    card.actionLabel = label;
    card.actionRoute = route;
    return card;
}

// Treats a missing module map as an empty one, so cardFor() sees every count as 0 and every list
// as empty. The result holds one card at most, and none only if cardFor() declines; the three
// providers that come through here do not decline.
QList<HomeWidget> cardOfMapOrEmpty(const SingleModuleWidgetProvider &provider)
{
    const QJsonObject data = currentModuleData(provider.moduleId()).value_or(QJsonObject());
    QList<HomeWidget> out;
    if (std::optional<HomeWidget> card = provider.cardFor(data))
        out.append(std::move(*card));
    return out;
}

} // namespace

// ---- tasks ----------------------------------------------------------------------------------

TaskWidgetProvider::TaskWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("tasks"), 12, QStringLiteral("[TaskProvider]"))
{
}

// The first count of at least 1 decides the card, in the order overdue, blocked, stale, upcoming.
// With overdue 0, blocked 2 and stale 5 the title is "Blocked Tasks" and the subtitle "2 waiting
// on something"; the stale tasks go unmentioned. A card comes back even when all four are 0.
std::optional<HomeWidget> TaskWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int overdue = integer(data, QStringLiteral("overdueCount"));
    const int upcoming = integer(data, QStringLiteral("upcomingCount"));
    const int blocked = integer(data, QStringLiteral("blockedCount"));
    const int stale = integer(data, QStringLiteral("staleCount"));
    // The key does double duty: it picks the array and names it to the reader that checks each
    // entry.
    const auto taskLines = [&](const QString &key) {
        return firstThreeLines(list(data, key), key, [](const QJsonObject &task) {
            // Compared case-sensitively. Any priority other than these two leaves the marker
            // empty, so the line starts with the title.
            const QString priority = chat_json::text(task, QStringLiteral("priority"), kRecord);
            QString marker;
            if (priority == QLatin1String("HIGH"))
                marker = QStringLiteral("🔴 ");
            else if (priority == QLatin1String("MEDIUM"))
                marker = QStringLiteral("🟡 ");
            return marker + chat_json::text(task, QStringLiteral("title"), kRecord, QStringLiteral("Untitled task"));
        });
    };
    // Every list is read, so a wrong kind fails whichever case shows.
    const QString overdueLines = taskLines(QStringLiteral("overdueTasks"));
    const QString blockedLines = taskLines(QStringLiteral("blockedTasks"));
    const QString staleLines = taskLines(QStringLiteral("staleTasks"));

    // These are the values for the calm cases. The branches below change only what differs, so the
    // id, icon and route are the same whichever case shows.
    HomeWidget card =
        look(data, "tasks_overdue", QStringLiteral("Tasks"), "list-checks", QStringLiteral("assets/icons/tasks.svg"),
             kBlue, QStringLiteral("View Tasks"), QStringLiteral("/tasks"));
    // Set for every case, the one with nothing to do included.
    card.type = WidgetType::alert;
    if (overdue >= 1) {
        card.title = QStringLiteral("Overdue Tasks");
        card.subtitle = QStringLiteral("%1 task%2 need attention").arg(overdue).arg(pluralS(overdue));
        card.description = overdueLines;
        card.color = kRed;
        card.priority = WidgetPriority::high;
    } else if (blocked >= 1) {
        card.title = QStringLiteral("Blocked Tasks");
        card.subtitle = QStringLiteral("%1 waiting on something").arg(blocked);
        card.description = blockedLines;
        card.color = kRed;
        card.priority = WidgetPriority::high;
    } else if (stale >= 1) {
        // Keeps the blue colour and medium priority from look(); only overdue and blocked tasks
        // raise them.
        card.title = QStringLiteral("Tasks Drifting");
        card.subtitle = QStringLiteral("%1 in progress with no update in days").arg(stale);
        card.description = staleLines;
    } else if (upcoming >= 1) {
        // The title stays "Tasks", and there are no lines to show because only the count of
        // upcoming tasks is read.
        card.subtitle = QStringLiteral("%1 upcoming").arg(upcoming);
        // look() does not touch the description, so it is emptied here to drop any text from the
        // base card.
        card.description = QString();
    } else {
        card.subtitle = QStringLiteral("Nothing on your plate right now");
        card.description = QString();
        card.priority = WidgetPriority::low;
    }
    return card;
}

// ---- calendar -------------------------------------------------------------------------------

CalendarWidgetProvider::CalendarWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("calendar"), 9, QStringLiteral("[CalendarProvider]"))
{
}

// The subtitle comes from the two counts and the lines from the list, independently of each other:
// the list is shown as it is even if its length differs from the count.
std::optional<HomeWidget> CalendarWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int upcoming = integer(data, QStringLiteral("upcomingEventsCount"));
    const int overdue = integer(data, QStringLiteral("overdueCount"));
    QString subtitle;
    // Only when both are 0. With overdue events alone, the count of upcoming ones still leads the
    // subtitle, as 0.
    if (upcoming == 0 && overdue == 0) {
        subtitle = QStringLiteral("Nothing scheduled");
    } else {
        subtitle = QStringLiteral("%1 event%2").arg(upcoming).arg(pluralS(upcoming));
        // With 3 upcoming and 2 overdue the subtitle reads "3 events • 2 overdue".
        if (overdue >= 1)
            subtitle += QStringLiteral(" • %1 overdue").arg(overdue);
    }
    const QString key = QStringLiteral("upcomingEvents");
    const QString lines = firstThreeLines(list(data, key), key, [](const QJsonObject &event) {
        // An exact, case-sensitive match; every other type gets the pin.
        const bool meeting = chat_json::text(event, QStringLiteral("eventType"), kRecord) == QLatin1String("MEETING");
        QString line = (meeting ? QStringLiteral("📅 ") : QStringLiteral("📌 ")) +
                       chat_json::text(event, QStringLiteral("title"), kRecord, QStringLiteral("Untitled event"));
        const std::optional<QString> start = chat_json::optText(event, QStringLiteral("startDate"), kRecord);
        if (start) {
            // Shown as stated, or in UTC when the text names a zone; never converted to local.
            // Qt writes the upper-case day period with "AP" ("3:30 PM").
            QDateTime time = QDateTime::fromString(*start, Qt::ISODateWithMs);
            // Text that does not parse as an ISO date just leaves the time off; the event keeps
            // its line and the card still shows.
            if (time.isValid()) {
                // Text without a zone parses as Qt::LocalTime and keeps its clock reading, so
                // T15:30:00 shows 3:30 PM. With +05:30 behind it the same text has an offset, is
                // turned to UTC and shows 10:00 AM. Month names follow the default QLocale.
                if (time.timeSpec() != Qt::LocalTime)
                    time = time.toUTC();
                line += QStringLiteral(" - ") + QLocale().toString(time, QStringLiteral("MMM d, h:mm AP"));
            }
        }
        return line;
    });
    HomeWidget card = look(data, "calendar_upcoming", QStringLiteral("Upcoming Events"), "calendar",
                           QStringLiteral("assets/icons/calendar.svg"), kBlue, QStringLiteral("View Calendar"),
                           QStringLiteral("/calendar"));
    card.subtitle = subtitle;
    // Stays empty when there are no events; this card has no placeholder line.
    card.description = lines;
    return card;
}

// ---- conversations --------------------------------------------------------------------------

ConversationsWidgetProvider::ConversationsWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("conversations"), 9, QStringLiteral("[ConversationsProvider]"))
{
}

// With no map this answers the card whose subtitle says it is quiet, rather than an empty list.
QCoro::Task<QList<HomeWidget>> ConversationsWidgetProvider::getWidgets() { co_return cardOfMapOrEmpty(*this); }

std::optional<HomeWidget> ConversationsWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int decisions = count(data, QStringLiteral("mandateCount"));
    const int tweets = count(data, QStringLiteral("tweetCount"));
    const int news = count(data, QStringLiteral("newsCount"));
    QString subtitle;
    // Widening the first operand makes the whole sum 64-bit, so three large counts cannot overflow
    // int. A sum of at least 1 also means that at least one count is positive, so the list of
    // parts below is never empty.
    if (qint64(decisions) + tweets + news < 1) {
        subtitle = QStringLiteral("Quiet right now — nothing new in the last 24h");
    } else {
        QStringList parts;
        if (decisions >= 1)
            parts.append(QStringLiteral("%1 decision").arg(decisions));
        // Singular and plural are spelled out as two cases, and 0 adds nothing. With no decisions,
        // 1 tweet and 4 news the subtitle is "1 tweet • 4 news".
        if (tweets == 1)
            parts.append(QStringLiteral("1 tweet"));
        else if (tweets >= 2)
            parts.append(QStringLiteral("%1 tweets").arg(tweets));
        if (news >= 1)
            parts.append(QStringLiteral("%1 news").arg(news));
        subtitle = parts.join(QStringLiteral(" • "));
    }
    const QString key = QStringLiteral("recent");
    QString lines = firstThreeLines(list(data, key), key, [](const QJsonObject &entry) {
        const QString source = chat_json::text(entry, QStringLiteral("source"), kRecord);
        // Stays for any source not matched below; the match is case-sensitive.
        QString glyph = QStringLiteral("💬");
        if (source == QLatin1String("NEW_TWEET"))
            glyph = QStringLiteral("🐦");
        else if (source == QLatin1String("NEWS"))
            glyph = QStringLiteral("📰");
        else if (source == QLatin1String("MANDATE"))
            glyph = QStringLiteral("📋");
        return glyph + QLatin1Char(' ') +
               chat_json::text(entry, QStringLiteral("title"), kRecord, QStringLiteral("Untitled conversation"));
    });
    // Each entry yields at least a glyph and a space, so this is empty only when "recent" has no
    // entries.
    if (lines.isEmpty())
        lines = QStringLiteral("New AI-generated conversations available");
    HomeWidget card = look(data, "conversations_new", QStringLiteral("Important Developments"), "message-circle",
                           QStringLiteral("assets/icons/conversation.svg"), kBlue, QStringLiteral("View All"),
                           QStringLiteral("/content"));
    card.subtitle = subtitle;
    card.description = lines;
    return card;
}

// ---- analytics ------------------------------------------------------------------------------

namespace {

// Exact below 1000, then thousands with one decimal: 820 stays "820" and 1540 becomes "1.5K".
// There is no step for millions, unlike activityNumber(), so 2500000 gives "2500.0K".
QString analyticsNumber(qint64 value)
{
    if (value < 1000)
        return QString::number(value);
    return oneDecimal(double(value) / 1000.0) + QLatin1Char('K');
}

} // namespace

AnalyticsWidgetProvider::AnalyticsWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("analytics"), 10, QStringLiteral("[AnalyticsProvider]"))
{
}

// Without a map the counts are 0, so the card invites the user to connect accounts.
QCoro::Task<QList<HomeWidget>> AnalyticsWidgetProvider::getWidgets() { co_return cardOfMapOrEmpty(*this); }

std::optional<HomeWidget> AnalyticsWidgetProvider::cardFor(const QJsonObject &data) const
{
    // Engagement and growth sit inside "summary", while the follower total is read from the top
    // level of the map.
    const QJsonObject summary = map(data, QStringLiteral("summary"));
    const int engagement = count(summary, QStringLiteral("totalEngagement"));
    const int followers = count(data, QStringLiteral("totalFollowers"));
    const QJsonValue growthValue = summary.value(QStringLiteral("growthRate"));
    if (!chat_json::isAbsent(growthValue) && !growthValue.isDouble())
        chat_json::typeError(kRecord, QStringLiteral("growthRate"), "a number");
    const double growth = growthValue.toDouble(0);

    QString subtitle;
    // Growth is not consulted here, so a rate without followers or engagement does not show.
    if (followers == 0 && engagement == 0) {
        subtitle = QStringLiteral("Connect accounts to see your reach");
    } else {
        QStringList parts;
        if (followers > 0)
            parts.append(analyticsNumber(followers) + QStringLiteral(" followers"));
        if (engagement > 0)
            parts.append(analyticsNumber(engagement) + QStringLiteral(" engagement"));
        // Only a rise is shown; no growth or a fall is left out. With 1540 followers, engagement
        // 820 and growth 3.24 the subtitle is "1.5K followers · 820 engagement · +3.2%".
        if (growth > 0)
            parts.append(QStringLiteral("+") + oneDecimal(growth) + QLatin1Char('%'));
        subtitle = parts.join(QStringLiteral(" · "));
    }
    const QString key = QStringLiteral("platforms");
    QString lines = firstThreeLines(list(data, key), key, [](const QJsonObject &entry) {
        const QString platform =
            chat_json::text(entry, QStringLiteral("platform"), kRecord, QStringLiteral("Platform"));
        // A platform without "metrics" or without "engagement" shows 0. integer() is used here, so
        // a fraction fails, although the total above goes through count().
        const int value = integer(map(entry, QStringLiteral("metrics")), QStringLiteral("engagement"));
        // Lower-cased only to choose the glyph; the label is made from the name as it arrived.
        const QString lower = platform.toLower();
        QString glyph = QStringLiteral("📱");
        if (lower == QLatin1String("twitter"))
            glyph = QStringLiteral("🐦");
        else if (lower == QLatin1String("facebook"))
            glyph = QStringLiteral("📘");
        return glyph + QLatin1Char(' ') + StringExtension::capitalize(platform) + QStringLiteral(": ") +
               analyticsNumber(value);
    });
    // Empty only when there are no platforms, since each one gives a line.
    if (lines.isEmpty())
        lines = QStringLiteral("Your social media performance summary");
    HomeWidget card = look(data, "analytics_engagement", QStringLiteral("Social Media Analytics"), "trending-up",
                           QStringLiteral("assets/icons/trending_up.svg"), kGreen, QStringLiteral("View Analytics"),
                           QStringLiteral("/analytics"));
    card.subtitle = subtitle;
    card.description = lines;
    return card;
}

// ---- posting activity -----------------------------------------------------------------------

namespace {

// As analyticsNumber() but with millions: 1540000 becomes "1.5M". The test for millions has to
// come before the last return, which takes everything left over as thousands.
QString activityNumber(qint64 value)
{
    if (value > 999'999)
        return oneDecimal(double(value) / 1'000'000.0) + QLatin1Char('M');
    if (value < 1000)
        return QString::number(value);
    return oneDecimal(double(value) / 1000.0) + QLatin1Char('K');
}

// Matches without regard to case. The listed names are written out because capitalising a first
// letter cannot give inner capitals such as those in "LinkedIn" or "YouTube".
QString prettyPlatform(const QString &platform)
{
    const QString lower = platform.toLower();
    if (lower == QLatin1String("twitter"))
        return QStringLiteral("X");
    if (lower == QLatin1String("linkedin"))
        return QStringLiteral("LinkedIn");
    if (lower == QLatin1String("facebook"))
        return QStringLiteral("Facebook");
    if (lower == QLatin1String("instagram"))
        return QStringLiteral("Instagram");
    if (lower == QLatin1String("youtube"))
        return QStringLiteral("YouTube");
    // Catches an empty name before capitalize(), so the line does not start with a bare colon.
    if (platform.isEmpty())
        return QStringLiteral("Platform");
    return StringExtension::capitalize(platform);
}

} // namespace

SmActivityWidgetProvider::SmActivityWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("sm_activity"), 9, QStringLiteral("[SmActivityProvider]"))
{
}

QCoro::Task<QList<HomeWidget>> SmActivityWidgetProvider::getWidgets() { co_return cardOfMapOrEmpty(*this); }

std::optional<HomeWidget> SmActivityWidgetProvider::cardFor(const QJsonObject &data) const
{
    // The number of posts is the length of the preview list, not a count field. The items are not
    // opened, so their kind does not matter.
    const qsizetype posts = list(data, QStringLiteral("previewItems")).size();
    const int views = count(data, QStringLiteral("totalImpressionsThisWeek"));
    const int delta = count(data, QStringLiteral("weeklyDeltaPct"));
    QString subtitle;
    // The weekly change is ignored here: without posts or views it would have nothing to stand
    // beside.
    if (posts == 0 && views == 0) {
        subtitle = QStringLiteral("Quiet week — nothing posted in the last 7 days");
    } else {
        QStringList parts;
        if (posts == 1)
            parts.append(QStringLiteral("1 recent post"));
        else if (posts >= 2)
            parts.append(QStringLiteral("%1 recent posts").arg(posts));
        if (views > 0)
            parts.append(activityNumber(views) + QStringLiteral(" views this week"));
        // A negative number brings its own minus sign, so only the plus is added. 2 posts, 12300
        // views and a change of -5 give "2 recent posts · 12.3K views this week · -5% vs last
        // week".
        if (delta != 0)
            parts.append((delta > 0 ? QStringLiteral("+") : QString()) + QString::number(delta) +
                         QStringLiteral("% vs last week"));
        subtitle = parts.join(QStringLiteral(" · "));
    }
    const QString key = QStringLiteral("platforms");
    QString lines = firstThreeLines(list(data, key), key, [](const QJsonObject &entry) {
        const int n = count(entry, QStringLiteral("postsThisWeek"));
        return prettyPlatform(chat_json::text(entry, QStringLiteral("platform"), kRecord)) +
               QStringLiteral(": %1 post%2 this week").arg(n).arg(pluralS(n));
    });
    if (lines.isEmpty())
        lines = QStringLiteral("Connect a social account to see your posts");
    // The only card here without an icon asset; std::nullopt also clears one left by the base
    // card.
    HomeWidget card = look(data, "sm_activity_recent", QStringLiteral("Your SM Activity"), "megaphone", std::nullopt,
                           kBlue, QStringLiteral("View Posts"), QStringLiteral("/analytics"));
    card.subtitle = subtitle;
    card.description = lines;
    return card;
}

} // namespace solmek
