/*
 * Turns the JSON of live mentions or of a stored dossier into one MentionsReportViewModel. Small
 * readers take one value each and check its JSON type first, so a field of the wrong shape ends up
 * absent, at a default or skipped, and the rest of the payload still loads. fromLive and
 * fromReport run the row, tally, synthesis and date readers and assemble the results. The two
 * payloads name and nest their fields differently, so each has its own row and synthesis reader,
 * while counts go through the shared asInt, intMap and positiveCounts.
 */
#include "view_models/mentions_report_view_model.h"

#include "models/chat_record_json.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

QLatin1String key(const char *name) { return QLatin1String(name); }

// Text that is not empty (after trimming, when asked); the text itself is kept as sent.
std::optional<QString> nonEmpty(const QJsonValue &value, bool trimmedCheck = false)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // The trimmed copy serves the test alone: with trimmedCheck "  " is absent while " Hi " comes
    // back with its blanks; without it "  " counts as text.
    if ((trimmedCheck ? text.trimmed() : text).isEmpty())
        return std::nullopt;
    return text;
}

// Unlike nonEmpty, an empty text stays a present, empty value; only a value that is not text gives
// nothing.
std::optional<QString> lowered(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString().toLower();
}

// A text the row expects; another type leaves the field to its default.
std::optional<QString> textOr(const QJsonValue &value, const std::optional<QString> &fallback)
{
    return value.isString() ? std::optional<QString>(value.toString()) : fallback;
}

// Drops the fraction and clamps to the range of int, since casting a double outside that range is
// undefined: 3.9 gives 3, -3.9 gives -3 and 1e12 gives the largest int.
int truncated(double number)
{
    // NaN compares false with both bounds below, so without this test it would reach the cast.
    if (std::isnan(number))
        return 0;
    const double t = std::trunc(number);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return chat_json::parseIsoDateTime(value.toString());
}

// Stricter than intMap: only JSON numbers count, so a count sent as the text "4" is left out here,
// though intMap would read it as 4.
QMap<QString, int> positiveCounts(const QJsonValue &value)
{
    QMap<QString, int> out;
    if (!value.isObject())
        return out;
    const QJsonObject map = value.toObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.value().isDouble() && it.value().toDouble() > 0) {
            const int count = truncated(it.value().toDouble());
            // Tested again after truncation: 0.5 passes the first test but truncates to 0, and the
            // map holds only counts above zero.
            if (count > 0)
                out.insert(it.key(), count);
        }
    }
    return out;
}

} // namespace

// A number too large for int is clamped, but a text too large for it fails to parse and gives
// nothing. "12" reads as 12, "12.5" as nothing.
std::optional<int> MentionsReportViewModel::asInt(const QJsonValue &value)
{
    if (value.isDouble())
        return truncated(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const int parsed = value.toString().toInt(&ok, 10);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

QMap<QString, int> MentionsReportViewModel::intMap(const QJsonValue &value)
{
    QMap<QString, int> out;
    if (!value.isObject())
        return out;
    const QJsonObject map = value.toObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        // An unreadable entry is left out rather than stored as 0, so a key in the map means that
        // a count was sent.
        if (const std::optional<int> count = asInt(it.value()))
            out.insert(it.key(), *count);
    }
    return out;
}

// A missing platform becomes an empty string, with no default as in a stored row. Author and
// content stay unset, so isRich() is false for a live row.
MentionRowItem MentionRowItem::fromLiveJson(const QJsonObject &json)
{
    MentionRowItem row;
    row.platform = json.value(key("platform")).toString();
    row.id = nonEmpty(json.value(key("id")));
    row.title = nonEmpty(json.value(key("title")), true);
    row.snippet = nonEmpty(json.value(key("snippet")), true);
    row.createdAt = dateOf(json.value(key("createdAt")));
    row.sentiment = lowered(json.value(key("sentiment")));
    row.url = nonEmpty(json.value(key("sourceUrl")));
    return row;
}

// Author and content are given a value even when the JSON lacks them, and title is never set, so
// isRich() holds for each row built here. The defaults replace a missing or non-text value only;
// an empty text is kept as sent.
MentionRowItem MentionRowItem::fromReportJson(const QJsonObject &json)
{
    MentionRowItem row;
    row.platform = textOr(json.value(key("platform")), QStringLiteral("news")).value_or(QString());
    row.author = textOr(json.value(key("author")), QStringLiteral("Unknown"));
    row.content = textOr(json.value(key("content")), QString());
    // Without this object the type, relevance, rationale and sentiment stay unset; the row itself
    // is still built.
    const QJsonValue character = json.value(key("mentionCharacter"));
    if (character.isObject()) {
        const QJsonObject c = character.toObject();
        row.type = textOr(c.value(key("type")), std::nullopt);
        row.relevanceScore = MentionsReportViewModel::asInt(c.value(key("relevanceScore")));
        row.rationale = textOr(c.value(key("rationale")), std::nullopt);
        row.sentiment = lowered(c.value(key("sentiment")));
    }
    row.url = nonEmpty(json.value(key("url")));
    return row;
}

MentionsCounters MentionsCounters::fromJson(const QJsonObject &json)
{
    MentionsCounters counters;
    counters.byType = MentionsReportViewModel::intMap(json.value(key("byType")));
    counters.bySentiment = MentionsReportViewModel::intMap(json.value(key("bySentiment")));
    counters.urgent = MentionsReportViewModel::asInt(json.value(key("urgent"))).value_or(0);
    return counters;
}

MentionsSynthesis MentionsSynthesis::fromLiveSynthesis(const QJsonValue &value)
{
    MentionsSynthesis synthesis;
    if (!value.isObject())
        return synthesis;
    const QJsonObject object = value.toObject();
    const QJsonValue analysis = object.value(key("aiAnalysis"));
    synthesis.executiveSummary = nonEmpty(object.value(key("executiveSummary")));
    // The summary beside "aiAnalysis" wins; the nested one is read only when that is missing,
    // empty or not text. Counters are taken from the nested object alone.
    if (!synthesis.executiveSummary && analysis.isObject())
        synthesis.executiveSummary = nonEmpty(analysis.toObject().value(key("executiveSummary")));
    if (analysis.isObject() && analysis.toObject().value(key("counters")).isObject())
        synthesis.counters = MentionsCounters::fromJson(analysis.toObject().value(key("counters")).toObject());
    synthesis.composedAt = dateOf(object.value(key("composedAt")));
    return synthesis;
}

// Here the value is the analysis object itself, so summary and counters sit at its top level.
// composedAt stays unset.
MentionsSynthesis MentionsSynthesis::fromReportAiAnalysis(const QJsonValue &value)
{
    MentionsSynthesis synthesis;
    if (!value.isObject())
        return synthesis;
    const QJsonObject object = value.toObject();
    synthesis.executiveSummary = nonEmpty(object.value(key("executiveSummary")));
    if (object.value(key("counters")).isObject())
        synthesis.counters = MentionsCounters::fromJson(object.value(key("counters")).toObject());
    return synthesis;
}

QString MentionsReportViewModel::liveDateLabel(const QJsonValue &windowStart, const QDate &today)
{
    const std::optional<QDateTime> start = dateOf(windowStart);
    if (!start)
        return QStringLiteral("Today");
    // Converted to local time before the day is taken, because `today` is a local date: at UTC+2,
    // 23:30 UTC on 4 March is already 5 March.
    const QDate local = start->toLocalTime().date();
    if (local == today)
        return QStringLiteral("Today");
    return QLocale().toString(local, QStringLiteral("MMM d, yyyy"));
}

QString MentionsReportViewModel::storedDateLabel(const QJsonValue &completedAt)
{
    const std::optional<QDateTime> done = dateOf(completedAt);
    if (!done)
        return {};
    // No toLocalTime() here, unlike liveDateLabel, so the label does not shift with the reader's
    // time zone. The widths below pad with zeros, as in 2024-03-05.
    const QDate date = done->date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QList<QJsonObject> MentionsReportViewModel::storedRows(const QJsonObject &report)
{
    QJsonArray rows;
    const QJsonValue enriched = report.value(key("enrichedMentions"));
    const QJsonValue analysis = report.value(key("aiAnalysis"));
    // The choice is made before the rows are checked: an array with any element wins, even if none
    // of its elements is an object and the result is then empty.
    if (enriched.isArray() && !enriched.toArray().isEmpty())
        rows = enriched.toArray();
    else if (analysis.isObject() && analysis.toObject().value(key("significantMentions")).isArray())
        rows = analysis.toObject().value(key("significantMentions")).toArray();
    QList<QJsonObject> out;
    out.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (row.isObject())
            out.append(row.toObject());
    }
    return out;
}

MentionsReportViewModel MentionsReportViewModel::fromLive(const QJsonObject &data, const QDate &today)
{
    MentionsReportViewModel model;
    const QJsonValue rows = data.value(key("mentions"));
    if (rows.isArray()) {
        const QJsonArray list = rows.toArray();
        model.mentions.reserve(list.size());
        for (const QJsonValue &row : list) {
            if (row.isObject())
                model.mentions.append(MentionRowItem::fromLiveJson(row.toObject()));
        }
    }
    model.byPlatform = positiveCounts(data.value(key("byPlatform")));
    // A total the server did not send (or sent in a shape we cannot count) is the row count.
    model.totalMentions = asInt(data.value(key("totalMentions"))).value_or(int(model.mentions.size()));
    const MentionsSynthesis synthesis = MentionsSynthesis::fromLiveSynthesis(data.value(key("synthesis")));
    // A synthesis with only composedAt counts as empty and is dropped, so model.synthesis is set
    // only when there is a summary or counters.
    if (!synthesis.isEmpty())
        model.synthesis = synthesis;
    model.dateLabel = liveDateLabel(data.value(key("windowStart")), today);
    // Needs the synthesis and the total set above. Counters without a summary still get the note;
    // a total of 0 gets none, even with rows present.
    const bool summarised = model.synthesis && model.synthesis->executiveSummary;
    if (!summarised && model.totalMentions > 0)
        model.pendingNote = preparingText;
    return model;
}

// Differs from fromLive in three ways: a missing total is 0 rather than the row count, synthesis
// is set even when it is empty, so readers must check isEmpty() or its fields, and pendingNote is
// never set.
MentionsReportViewModel MentionsReportViewModel::fromReport(const QJsonObject &report)
{
    MentionsReportViewModel model;
    model.totalMentions = asInt(report.value(key("totalMentions"))).value_or(0);
    model.byPlatform = positiveCounts(report.value(key("byPlatform")));
    model.dateLabel = storedDateLabel(report.value(key("completedAt")));
    model.synthesis = MentionsSynthesis::fromReportAiAnalysis(report.value(key("aiAnalysis")));
    const QList<QJsonObject> rows = storedRows(report);
    model.mentions.reserve(rows.size());
    for (const QJsonObject &row : rows)
        model.mentions.append(MentionRowItem::fromReportJson(row));
    return model;
}

} // namespace solmek
