/*
 * Turns the maps of several record modules into medium priority cards. The goals, strategies,
 * competitors and executions cards read one or two counts and choose a sentence for them. The
 * mentions dossier is richer: its title, subtitle and route are each derived from the latest
 * report, and a pending report changes the wording. All cards pass through look, and missing
 * counts or nested maps are read as 0 or empty, so a sparse map still gives a complete card.
 */
#include "providers/competitors_widget_provider.h"
#include "providers/decision_action_executions_widget_provider.h"
#include "providers/goals_widget_provider.h"
#include "providers/mentions_dossier_widget_provider.h"
#include "providers/strategies_widget_provider.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

#include <QJsonArray>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace solmek {

namespace {

// Passed to the JSON helpers as the record name and to typeError when a value has the wrong kind.
constexpr const char *kRecord = "record widget";
// The leading FF is the alpha byte of a QRgb, so both colours are opaque.
constexpr QRgb kOrange = 0xFFD97548;
constexpr QRgb kBlue = 0xFF0078D4;

// Keeps an absent count apart from a count of 0; use this instead of count where that difference
// matters, as the goals card does.
std::optional<int> optCount(const QJsonObject &data, const QString &key)
{
    return widget_json::optTruncated(data, key, kRecord);
}

int count(const QJsonObject &data, const QString &key) { return optCount(data, key).value_or(0); }

// Lets nested lookups run without a presence test: counts read from the empty map come out as 0.
QJsonObject map(const QJsonObject &data, const QString &key)
{
    return widget_json::optObject(data, key, kRecord).value_or(QJsonObject());
}

// The base card comes first, so its other fields survive. The subtitle is not set here; each
// caller assigns it afterwards.
HomeWidget look(const QJsonObject &data, const char *id, const QString &title, const char *icon, const char *asset,
                QRgb color, const QString &label, const QString &route)
{
    HomeWidget card = baseCardFor(data);
    card.id = QString::fromLatin1(id);
    card.priority = WidgetPriority::medium;
    card.title = title;
    card.icon = QString::fromLatin1(icon);
    card.iconAsset = QString::fromLatin1(asset);
    card.color = color;
    card.actionLabel = label;
    card.actionRoute = route;
    return card;
}

// "{n} {one or many}", with the texts for none and for one given whole.
QString countLine(int n, const QString &none, const QString &one, const QString &many)
{
    // The texts for none and one are returned untouched, so they must be complete sentences, while
    // the text for many must not contain the number.
    if (n == 0)
        return none;
    if (n == 1)
        return one;
    return QString::number(n) + QLatin1Char(' ') + many;
}

} // namespace

// ---- count cards ----------------------------------------------------------------------------

GoalsWidgetProvider::GoalsWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("goals"), 10, QStringLiteral("[GoalsProvider]"))
{
}

std::optional<HomeWidget> GoalsWidgetProvider::cardFor(const QJsonObject &data) const
{
    // An "activeCount" of 0 is an answer: "count" stands in only when it is absent.
    const std::optional<int> active = optCount(data, QStringLiteral("activeCount"));
    // With no "activeCount" and a "count" of 4 the card says "4 active goals"; with an
    // "activeCount" of 0 the same "count" is ignored and it says "No goals declared yet".
    const int n = active ? *active : count(data, QStringLiteral("count"));
    HomeWidget card = look(data, "goals_active", QStringLiteral("Goals"), "flag", "assets/icons/target.svg", kOrange,
                           QStringLiteral("View All"), QStringLiteral("/goals"));
    card.subtitle = countLine(n, QStringLiteral("No goals declared yet"), QStringLiteral("1 active goal"),
                              QStringLiteral("active goals"));
    return card;
}

StrategiesWidgetProvider::StrategiesWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("strategies"), 11, QStringLiteral("[StrategiesProvider]"))
{
}

std::optional<HomeWidget> StrategiesWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int active = count(data, QStringLiteral("activeCount"));
    const int pending = count(data, QStringLiteral("pendingActionCount"));
    QString subtitle;
    // The test for no active strategies comes first, so approvals are mentioned only beside
    // running ones. 2 active and 0 pending gives "2 active strategies"; 2 active and 1 pending
    // gives "2 active · 1 awaiting your approval".
    if (active == 0)
        subtitle = QStringLiteral("No strategies running");
    else if (pending < 1)
        subtitle =
            active == 1 ? QStringLiteral("1 active strategy") : QStringLiteral("%1 active strategies").arg(active);
    else
        subtitle = QStringLiteral("%1 active · %2 awaiting your approval").arg(active).arg(pending);
    HomeWidget card =
        look(data, "strategies_active", QStringLiteral("Strategies"), "chart-line", "assets/icons/target.svg", kOrange,
             QStringLiteral("View All"), QStringLiteral("/strategies"));
    card.subtitle = subtitle;
    return card;
}

CompetitorsWidgetProvider::CompetitorsWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("competitors"), 11, QStringLiteral("[CompetitorsProvider]"))
{
}

std::optional<HomeWidget> CompetitorsWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int n = count(data, QStringLiteral("competitorsCount"));
    HomeWidget card =
        look(data, "competitors_recent", QStringLiteral("Competitors"), "users", "assets/icons/contacts.svg", kBlue,
             QStringLiteral("View All"), QStringLiteral("/competitors"));
    // countLine does not fit here: the number stands inside the sentence and the verb changes with
    // it, "is" for one and "are" for more.
    card.subtitle = n == 0   ? QStringLiteral("No competitors tracked yet")
                    : n == 1 ? QStringLiteral("What 1 competitor is talking about")
                             : QStringLiteral("What %1 competitors are talking about").arg(n);
    return card;
}

DecisionActionExecutionsWidgetProvider::DecisionActionExecutionsWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("mandate_executions"), 11,
                                 QStringLiteral("[DecisionActionExecutionsProvider]"))
{
}

std::optional<HomeWidget> DecisionActionExecutionsWidgetProvider::cardFor(const QJsonObject &data) const
{
    const int n = count(data, QStringLiteral("executionsCount"));
    HomeWidget card = look(data, "mandate_executions_recent", QStringLiteral("Engine Activity"), "zap",
                           "assets/icons/automated.svg", kBlue, QStringLiteral("View All"), QStringLiteral("/content"));
    // The 24 hour window is only wording; the count is taken as the module sent it, with no
    // filtering by time.
    card.subtitle =
        countLine(n, QStringLiteral("No engine activity in the last 24h"),
                  QStringLiteral("1 execution in the last 24h"), QStringLiteral("executions in the last 24h"));
    return card;
}

// ---- mentions dossier -----------------------------------------------------------------------

namespace {

// "2025-03-04": the date as the text states it (a time with an offset is read in UTC).
QString isoDate(const QDate &date)
{
    // Each part is padded with zeros to a fixed width, so month 3 becomes "03".
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// The subject decides the form of the title. The pending flag matters only when there is no
// subject, so a named report keeps its title while another one is being prepared.
QString dossierTitle(const std::optional<QJsonObject> &report, bool pending)
{
    QString subject;
    QString completed;
    if (report) {
        subject = chat_json::text(*report, QStringLiteral("subjectName"), kRecord);
        completed = chat_json::text(*report, QStringLiteral("completedAt"), kRecord);
    }
    if (!subject.isEmpty()) {
        // A completion time that is missing or cannot be parsed only drops the date from the
        // title.
        const std::optional<QDateTime> time =
            completed.isEmpty() ? std::nullopt : chat_json::parseIsoDateTime(completed);
        // Both texts go into one arg call, which fills the places in a single pass. With chained
        // calls, a subject containing "%2" would be filled with the date.
        if (time)
            return QStringLiteral("Mentions of %1 — %2").arg(subject, isoDate(time->date()));
        return QStringLiteral("Mentions of ") + subject;
    }
    return pending ? QStringLiteral("Mentions Dossier — In Progress") : QStringLiteral("Mentions Dossier");
}

// Up to three platforms with mentions, most first: "x 3 · reddit 1".
QStringList topPlatforms(const QJsonObject &byPlatform)
{
    QList<std::pair<QString, double>> entries;
    for (auto it = byPlatform.constBegin(); it != byPlatform.constEnd(); ++it) {
        const QJsonValue value = it.value();
        // A null is treated as no mentions, whereas any other value that is not a number goes to
        // typeError under its platform key.
        if (value.isNull())
            continue;
        if (!value.isDouble())
            chat_json::typeError(kRecord, it.key(), "a number");
        if (value.toDouble() > 0)
            entries.append({it.key(), value.toDouble()});
    }
    // QJsonObject iterates in key order and the sort is stable, so ties stay alphabetical. For a
    // 1, b 5, c 5, d 2 the result is b, c, d.
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList out;
    for (qsizetype i = 0; i < entries.size() && i < 3; ++i)
        out.append(entries.at(i).first + QLatin1Char(' ') + widget_json::valueText(entries.at(i).second));
    return out;
}

// Tries the most telling text first: no report, no mentions, the counters, then the platforms, and
// at last the bare total.
QString dossierSubtitle(const std::optional<QJsonObject> &report)
{
    if (!report)
        return QStringLiteral("No dossier yet");
    const int total = chat_json::optInt(*report, QStringLiteral("totalMentions"), kRecord).value_or(0);
    // A missing total counts as 0 and ends here, so counters and platforms are not looked at
    // without a positive or negative total.
    if (total == 0)
        return QStringLiteral("No mentions found in this period");
    const QString head = QStringLiteral("%1 mention%2").arg(total).arg(pluralS(total));
    const std::optional<QJsonObject> counters = widget_json::optObject(*report, QStringLiteral("counters"), kRecord);
    if (counters) {
        const int urgent = count(*counters, QStringLiteral("urgent"));
        const QJsonObject sentiment = map(*counters, QStringLiteral("bySentiment"));
        const int negative = count(sentiment, QStringLiteral("negative"));
        const int positive = count(sentiment, QStringLiteral("positive"));
        // The head is always the first part. With 2 urgent, 0 negative and 5 positive, the parts
        // are the head, "2 urgent" and "5 pos".
        QStringList parts{head};
        if (urgent >= 1)
            parts.append(QStringLiteral("%1 urgent").arg(urgent));
        if (negative > 0)
            parts.append(QStringLiteral("%1 neg").arg(negative));
        if (positive > 0)
            parts.append(QStringLiteral("%1 pos").arg(positive));
        // One part means that no counter had anything to say; the text then falls through to the
        // platforms instead of showing the head alone.
        if (parts.size() > 1)
            return parts.join(QStringLiteral(" · "));
    }
    const QJsonObject byPlatform = map(*report, QStringLiteral("byPlatform"));
    if (!byPlatform.isEmpty()) {
        const QStringList platforms = topPlatforms(byPlatform);
        // The list can be empty although the map is not, when its values are null, zero or
        // negative; the bare head is returned then.
        if (!platforms.isEmpty())
            return head + QStringLiteral(" • ") + platforms.join(QStringLiteral(" · "));
    }
    return head;
}

} // namespace

MentionsDossierWidgetProvider::MentionsDossierWidgetProvider()
    : SingleModuleWidgetProvider(QStringLiteral("mentions_dossier"), 9, QStringLiteral("[MentionsDossierProvider]"))
{
}

QCoro::Task<bool> MentionsDossierWidgetProvider::hasWidgets()
{
    const std::optional<QJsonObject> data = currentModuleData(moduleId());
    if (!data)
        co_return false;
    // Only the flag and the pending map decide; "latestReport" is not consulted. cardFor repeats
    // this test on its own map, so a change here belongs there too.
    const bool hasReport = widget_json::optBool(*data, QStringLiteral("hasReport"), kRecord).value_or(false);
    const bool pending = widget_json::optObject(*data, QStringLiteral("pendingReport"), kRecord).has_value();
    co_return hasReport || pending;
}

std::optional<HomeWidget> MentionsDossierWidgetProvider::cardFor(const QJsonObject &data) const
{
    const bool hasReport = widget_json::optBool(data, QStringLiteral("hasReport"), kRecord).value_or(false);
    const bool pending = widget_json::optObject(data, QStringLiteral("pendingReport"), kRecord).has_value();
    if (!hasReport && !pending)
        return std::nullopt;
    const std::optional<QJsonObject> report = widget_json::optObject(data, QStringLiteral("latestReport"), kRecord);
    // Past the check above, "Dossier in progress" appears only when a report is pending and none
    // is finished. If both hold, the finished one is summed up. A set flag without a
    // "latestReport" map reads "No dossier yet".
    const QString subtitle = !pending || hasReport ? dossierSubtitle(report) : QStringLiteral("Dossier in progress");
    const QString title = dossierTitle(report, pending);
    // Used when there is no report or its id is absent.
    QString route = QStringLiteral("/mentions/current");
    if (report) {
        // Percent encoding keeps a slash in the id from starting a new segment: "a/b" becomes
        // "a%2Fb". The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
        const QJsonValue id = report->value(QStringLiteral("id"));
        // The id is one path segment, whatever it holds.
        if (!chat_json::isAbsent(id))
            route = QStringLiteral("/mentions/reports/") +
                    QString::fromLatin1(QUrl::toPercentEncoding(widget_json::valueText(id)));
    }
    HomeWidget card = look(data, "mentions_dossier_latest", title, "at-sign", "assets/icons/mentions.svg", kBlue,
                           QStringLiteral("View Dossier"), route);
    card.subtitle = subtitle;
    return card;
}

} // namespace solmek
