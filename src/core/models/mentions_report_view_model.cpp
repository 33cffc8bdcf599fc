/*
 * Turns two JSON shapes, today's live mentions and a stored report, into the same view model. Each
 * report factory passes the object rows of its payload to the matching row factory, then reads
 * totals, platform counts, date and summary through the small helpers below. Those helpers answer
 * with none or an empty map when a value is missing or of the wrong type, so a malformed payload
 * leaves defaults behind instead of failing. Some steps depend on earlier ones: the live path
 * needs its rows before the total, and the summary and total before the pending note.
 */
#include "models/mentions_report_view_model.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>

namespace solmek {

namespace {

// The check may trim, but the text comes back as it was: with trimmedCheck, " a " stays " a " and
// "   " gives none.
std::optional<QString> nonEmpty(const QJsonValue &value, bool trimmedCheck = false)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if ((trimmedCheck ? text.trimmed() : text).isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> lowered(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString().toLower();
}

QMap<QString, int> positiveCounts(const QJsonValue &value)
{
    QMap<QString, int> out;
    const QJsonObject map = value.toObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        // Entries that are not numbers, or are zero or negative, are dropped. A fraction is cut,
        // so 3.7 is stored as 3.
        if (it.value().isDouble() && it.value().toDouble() > 0)
            out.insert(it.key(), int(std::trunc(it.value().toDouble())));
    }
    return out;
}

std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    // A value that is not a string reads as empty text here, so it gives none just like an absent
    // one.
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

} // namespace

MentionRowItem MentionRowItem::fromLiveJson(const QJsonObject &json)
{
    MentionRowItem row;
    row.platform = json.value(QLatin1String("platform")).toString();
    row.title = nonEmpty(json.value(QLatin1String("title")), true);
    row.snippet = nonEmpty(json.value(QLatin1String("snippet")), true);
    row.sentiment = lowered(json.value(QLatin1String("sentiment")));
    row.url = nonEmpty(json.value(QLatin1String("sourceUrl")));
    return row;
}

MentionRowItem MentionRowItem::fromReportJson(const QJsonObject &json)
{
    MentionRowItem row;
    // The default applies only when the value is not a string; an empty "platform" stays empty.
    row.platform = json.value(QLatin1String("platform")).toString(QStringLiteral("news"));
    row.title = json.value(QLatin1String("author")).toString(QStringLiteral("Unknown"));
    // Unlike in a live row, title and snippet are always set here, the snippet to empty text when
    // "content" is absent.
    row.snippet = json.value(QLatin1String("content")).toString();
    const QJsonValue character = json.value(QLatin1String("mentionCharacter"));
    if (character.isObject())
        row.sentiment = lowered(character.toObject().value(QLatin1String("sentiment")));
    row.url = nonEmpty(json.value(QLatin1String("url")));
    return row;
}

MentionsReportViewModel MentionsReportViewModel::fromLive(const QJsonObject &data, const QDate &today)
{
    MentionsReportViewModel model;
    for (const QJsonValue &row : data.value(QLatin1String("mentions")).toArray()) {
        if (row.isObject())
            model.mentions.append(MentionRowItem::fromLiveJson(row.toObject()));
    }
    model.byPlatform = positiveCounts(data.value(QLatin1String("byPlatform")));
    const QJsonValue total = data.value(QLatin1String("totalMentions"));
    // Without a numeric total the kept rows are counted, so the rows must be read first. Three
    // entries of which one is not an object give 2.
    model.totalMentions = total.isDouble() ? int(std::trunc(total.toDouble())) : int(model.mentions.size());
    const QJsonObject synthesis = data.value(QLatin1String("synthesis")).toObject();
    model.executiveSummary = nonEmpty(synthesis.value(QLatin1String("executiveSummary")));
    if (!model.executiveSummary)
        model.executiveSummary =
            nonEmpty(synthesis.value(QLatin1String("aiAnalysis")).toObject().value(QLatin1String("executiveSummary")));
    const std::optional<QDateTime> start = dateOf(data.value(QLatin1String("windowStart")));
    // An absent or unreadable start counts as today. The start is moved to local time before the
    // comparison because `today` is a local date: 20:00 UTC on May 1 is already May 2 at UTC+5:30.
    if (!start || start->toLocalTime().date() == today)
        model.dateLabel = QStringLiteral("Today");
    else
        model.dateLabel = QLocale().toString(start->toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
    // A note appears only when there are mentions to summarise; with a total of 0 the missing
    // summary stays unexplained.
    if (!model.executiveSummary && model.totalMentions > 0)
        model.pendingNote = QStringLiteral("Summary is being prepared.");
    return model;
}

MentionsReportViewModel MentionsReportViewModel::fromReport(const QJsonObject &report)
{
    MentionsReportViewModel model;
    const QJsonValue total = report.value(QLatin1String("totalMentions"));
    // A missing total is 0 here; it is not derived from the rows as in fromLive.
    model.totalMentions = total.isDouble() ? int(std::trunc(total.toDouble())) : 0;
    model.byPlatform = positiveCounts(report.value(QLatin1String("byPlatform")));
    // The date is taken in the offset the timestamp itself carries, with no move to local time.
    // Without a readable "completedAt" the label stays empty.
    if (const std::optional<QDateTime> done = dateOf(report.value(QLatin1String("completedAt"))))
        model.dateLabel = done->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QJsonObject analysis = report.value(QLatin1String("aiAnalysis")).toObject();
    model.executiveSummary = nonEmpty(analysis.value(QLatin1String("executiveSummary")));
    QJsonArray rows = report.value(QLatin1String("enrichedMentions")).toArray();
    // Covers an absent, non-array or empty "enrichedMentions" alike.
    if (rows.isEmpty())
        rows = analysis.value(QLatin1String("significantMentions")).toArray();
    for (const QJsonValue &row : rows) {
        if (row.isObject())
            model.mentions.append(MentionRowItem::fromReportJson(row.toObject()));
    }
    return model;
}

} // namespace solmek
