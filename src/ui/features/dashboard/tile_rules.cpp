/*
 * Decides what a tile shows and how it is worded, without touching a widget. Flags drawn from the
 * card lead to a body choice, which sets the short or full form and the row limit; other functions
 * pick a row's leading mark, drop repeated rows and write times, counts and subtitles. Nothing
 * here keeps state, and the current time is passed in, so the same input gives the same answer.
 * Absent or unreadable data mostly ends in an empty optional or a neutral default, which callers
 * have to handle.
 */
#include "features/dashboard/tile_rules.h"

#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace solmek::TileRules {

namespace {

// Missing metadata, a missing key and a value of another type all come back as an empty string;
// metaIsString tells those from a real string.
QString metaString(const HomeWidgetPreviewItem &item, const QString &key)
{
    if (!item.meta)
        return {};
    const QJsonValue v = item.meta->value(key);
    return v.isString() ? v.toString() : QString();
}

bool metaIsString(const HomeWidgetPreviewItem &item, const QString &key)
{
    return item.meta && item.meta->value(key).isString();
}

// Tries the format with milliseconds, then the one without. Empty or unreadable text gives no
// value, so callers can fall through to another display.
std::optional<QDateTime> parseDateTime(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

} // namespace

// Case does not matter: "urgent" and "HIGH" both give critical. An unknown priority is neutral.
PreviewTone toneForPriority(const QString &priority)
{
    const QString p = priority.toUpper();
    if (p == QLatin1String("HIGH") || p == QLatin1String("URGENT") || p == QLatin1String("CRITICAL"))
        return PreviewTone::critical;
    if (p == QLatin1String("MEDIUM"))
        return PreviewTone::warning;
    if (p == QLatin1String("LOW"))
        return PreviewTone::success;
    return PreviewTone::neutral;
}

// Matches exact upper case, unlike platformSvgPath, which folds case first.
std::optional<QString> sourceSvgPath(const QString &source)
{
    if (source == QLatin1String("NEW_TWEET"))
        return QStringLiteral("assets/icons/x.svg");
    if (source == QLatin1String("NEW_NEWS"))
        return QStringLiteral("assets/icons/newspaper.svg");
    if (source == QLatin1String("NEW_YOUTUBE_VIDEO"))
        return QStringLiteral("assets/icons/youtube.svg");
    return std::nullopt;
}

std::optional<QString> platformSvgPath(const QString &platform)
{
    const QString p = platform.toUpper();
    if (p == QLatin1String("FACEBOOK"))
        return QStringLiteral("assets/icons/facebook.svg");
    if (p == QLatin1String("INSTAGRAM"))
        return QStringLiteral("assets/icons/instagram.svg");
    if (p == QLatin1String("LINKEDIN"))
        return QStringLiteral("assets/icons/linkedin.svg");
    if (p == QLatin1String("TWITTER") || p == QLatin1String("X"))
        return QStringLiteral("assets/icons/x.svg");
    if (p == QLatin1String("YOUTUBE"))
        return QStringLiteral("assets/icons/youtube.svg");
    return std::nullopt;
}

// An event type outside this list, in any case, counts as not working.
bool isWorkingEventType(const QString &eventType)
{
    const QString t = eventType.toUpper();
    return t == QLatin1String("MEETING") || t == QLatin1String("DEADLINE") || t == QLatin1String("TASK_DUE") ||
           t == QLatin1String("CONTENT_POST") || t == QLatin1String("AUTOMATION");
}

// Takes what follows the last dot, with its case kept: "report.final.pdf" gives "pdf". No dot, a
// dot at the end or more than 4 characters gives none, so "plan.backup" has no extension.
std::optional<QString> fileExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == fileName.size() - 1)
        return std::nullopt;
    const QString ext = fileName.mid(dot + 1);
    if (ext.size() > 4)
        return std::nullopt;
    return ext;
}

// The first match wins, in the order marker, audio, source, platform, date, file, and last a plain
// tone. A row often meets several of these tests, so moving one changes what such rows show.
Leading resolveLeading(const HomeWidgetPreviewItem &item, bool hasAudioState)
{
    Leading out;
    if (item.marker) {
        out.tone = item.marker->tone;
        return out;
    }
    // A playable row gets the audio control only when the caller has an audio state; otherwise it
    // goes on to the icon tests.
    if (hasAudioState && item.meta && item.meta->value(QStringLiteral("audioPlayable")).toBool(false) &&
        item.meta->value(QStringLiteral("audioPlayable")).isBool()) {
        out.kind = LeadingKind::audio;
        return out;
    }
    // A missing source reads as an empty string, which matches no icon, so no separate type test
    // is needed here.
    if (const auto path = sourceSvgPath(metaString(item, QStringLiteral("source")))) {
        out.kind = LeadingKind::sourceIcon;
        out.asset = *path;
        return out;
    }
    if (metaIsString(item, QStringLiteral("platform"))) {
        if (const auto path = platformSvgPath(metaString(item, QStringLiteral("platform")))) {
            out.kind = LeadingKind::sourceIcon;
            out.asset = *path;
            return out;
        }
    }
    // A date chip needs an event type and a trailing time that parses. If the time does not parse,
    // the row goes on to the file test.
    if (metaIsString(item, QStringLiteral("eventType")) && item.trailing &&
        item.trailing->kind == PreviewTrailingKind::time && item.trailing->value.isString()) {
        if (const auto date = parseDateTime(item.trailing->value.toString())) {
            out.kind = LeadingKind::dateChip;
            out.date = *date;
            out.workingDate = isWorkingEventType(metaString(item, QStringLiteral("eventType")));
            return out;
        }
    }
    // The presence of a boolean "processed" is what counts here; true and false lead to the same
    // icon.
    if (item.meta && item.meta->value(QStringLiteral("processed")).isBool()) {
        if (const auto ext = fileExtension(item.title)) {
            out.kind = LeadingKind::fileIcon;
            out.extension = *ext;
            return out;
        }
    }
    // Reached only when no test above returned. A priority string wins over the trailing's tone,
    // even an unknown one, which then gives neutral.
    out.accentForNeutral = true;
    if (metaIsString(item, QStringLiteral("priority")))
        out.tone = toneForPriority(metaString(item, QStringLiteral("priority")));
    else if (item.trailing)
        out.tone = item.trailing->tone;
    return out;
}

QString relativeTime(const QString &text, const QDateTime &now)
{
    const auto when = parseDateTime(text);
    // Text that is not a date is shown as it came.
    if (!when)
        return text;
    // Time minus now, truncated toward zero.
    const qint64 s = now.secsTo(*when);
    // A month is a flat 30 days and there is no larger unit, so 400 days ahead reads "in 13mo".
    constexpr qint64 minute = 60, hour = 3600, day = 86400, month = 30 * day;
    if (s < 0) {
        // Made positive so both directions divide alike and drop the remainder: 5400 s ago reads
        // "1h ago", and 5400 s ahead reads "in 1h".
        const qint64 a = -s;
        if (a < minute)
            return QStringLiteral("just now");
        if (a < hour)
            return QString::number(a / minute) + QStringLiteral("m ago");
        if (a < day)
            return QString::number(a / hour) + QStringLiteral("h ago");
        if (a < month)
            return QString::number(a / day) + QStringLiteral("d ago");
        return QString::number(a / month) + QStringLiteral("mo ago");
    }
    // Exactly now, a difference of 0, lands here and reads "now", while one second ago reads "just
    // now".
    if (s < minute)
        return QStringLiteral("now");
    if (s < hour)
        return QStringLiteral("in ") + QString::number(s / minute) + QStringLiteral("m");
    if (s < day)
        return QStringLiteral("in ") + QString::number(s / hour) + QStringLiteral("h");
    if (s < month)
        return QStringLiteral("in ") + QString::number(s / day) + QStringLiteral("d");
    return QStringLiteral("in ") + QString::number(s / month) + QStringLiteral("mo");
}

QString durationText(qint64 ms)
{
    // A negative length counts as zero, and a part of a second is cut off, not rounded.
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QString::number((seconds / 60) % 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString trailingText(const PreviewItemTrailing &trailing, const QDateTime &now)
{
    const QJsonValue &v = trailing.value;
    // Stays empty for null, arrays and objects, which have no text form here.
    QString text;
    if (v.isString())
        text = v.toString();
    else if (v.isDouble())
        text = QString::number(v.toDouble());
    else if (v.isBool())
        text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Only a time sent as a string becomes relative; a number of the same kind is shown as the
    // number.
    if (trailing.kind == PreviewTrailingKind::time && v.isString())
        return relativeTime(text, now);
    return text;
}

// One or two stats get as many columns; any other count, zero included, gives 2, so 5 stats need
// three lines.
int statColumns(int statCount) { return statCount == 1 || statCount == 2 ? statCount : 2; }

int rowLimitFor(WidgetTileSize size) { return size == WidgetTileSize::large ? 7 : 3; }

bool usesRichBody(const HomeWidget &card, WidgetTileSize size) { return usesRichBody(card, size, card.previewItems()); }

bool usesRichBody(const HomeWidget &card, WidgetTileSize size, const QList<HomeWidgetPreviewItem> &rows)
{
    return chooseBody(bodyFlagsOf(card, rows), size).rich;
}

// Each flag says that something of its kind is there to show. A visual other than a stat grid sets
// no flag, so it cannot bring up the full body alone. The analysis flag asks only for an object
// under the key, a looser test than analysisHasContent.
BodyFlags bodyFlagsOf(const HomeWidget &card, const QList<HomeWidgetPreviewItem> &rows)
{
    BodyFlags flags;
    flags.rows = !rows.isEmpty();
    const std::optional<HomeWidgetPreviewVisual> visual = card.previewVisual();
    flags.stats = visual && visual->kind == WidgetVisualKind::statGrid && !visual->stats.isEmpty();
    flags.analysis = card.metadata && card.metadata->value(QStringLiteral("analysis")).isObject();
    const std::optional<ActionQueue> queue = card.actionQueue();
    flags.queue = queue && queue->hasRenderableContent();
    return flags;
}

// A small tile turns rich only for a queue and never shows the visual; the other sizes turn rich
// for any flag. With rows alone, medium gives a rich body with a limit of 3, and small stays
// short. A given maxRows replaces the limit of the size, and a negative one becomes 0.
BodyChoice chooseBody(const BodyFlags &flags, WidgetTileSize size, std::optional<int> maxRows)
{
    BodyChoice choice;
    choice.rowLimit = std::max(0, maxRows.value_or(rowLimitFor(size)));
    if (size == WidgetTileSize::small) {
        choice.rich = flags.queue;
        choice.showVisual = false;
        return choice;
    }
    choice.rich = flags.rows || flags.stats || flags.analysis || flags.queue;
    choice.showVisual = choice.rich;
    return choice;
}

// A bullet counts by being there, whatever its text, while a headline of spaces does not count.
bool analysisHasContent(const HomeWidgetAnalysis &analysis)
{
    return !analysis.bullets.isEmpty() || !analysis.headline.value_or(QString()).trimmed().isEmpty();
}

QStringList shownBullets(const HomeWidgetAnalysis &analysis) { return analysis.bullets.mid(0, 3); }

// Keeps the first row of each id and the order of the rest: ids a, b, a leave a, b. Later rows are
// dropped even when their other fields differ.
QList<HomeWidgetPreviewItem> distinctRows(const QList<HomeWidgetPreviewItem> &rows)
{
    QList<HomeWidgetPreviewItem> out;
    QSet<QString> seen;
    out.reserve(rows.size());
    for (const HomeWidgetPreviewItem &row : rows) {
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        out.append(row);
    }
    return out;
}

// Adds the rows cut by the limit to those the sender already left out: 9 rows, a limit of 3 and a
// remainder of 5 give 6 + 5 = 11. The sum is made in 64 bits and then clamped, so it neither
// overflows nor goes below 0.
int remainderCount(qsizetype distinct, int rowLimit, int previewRemainder)
{
    const qint64 notShown = std::max<qint64>(0, qint64(distinct) - std::max(0, rowLimit));
    const qint64 total = notShown + qint64(previewRemainder);
    return int(std::clamp<qint64>(total, 0, std::numeric_limits<int>::max()));
}

QString footerText(int remainder)
{
    return QStringLiteral("and ") + QString::number(remainder) + QStringLiteral(" more");
}

// Turns "svg:icons/a.svg" into "icons/a.svg". A leading slash, a colon, a backslash or a ".." part
// gives none, which keeps the name a relative path that does not climb. Parts are compared whole,
// so "a..b.svg" passes.
std::optional<QString> bundledSvgAsset(const QString &icon)
{
    if (!icon.startsWith(QLatin1String("svg:")))
        return std::nullopt;
    const QString name = icon.mid(4).trimmed();
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')) ||
        name.contains(QLatin1Char('\\')))
        return std::nullopt;
    for (const QString &part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return std::nullopt;
    return name;
}

TrailingGlyph trailingGlyphOf(const QString &icon)
{
    TrailingGlyph out;
    if (icon.startsWith(QLatin1String("svg:"))) {
        out.asset = bundledSvgAsset(icon);
        out.size = 14;
        // A refused "svg:" name falls through to the glyphs below, where the size becomes 15; it
        // is not tried as a provider icon.
        if (out.asset)
            return out;
    } else if (const std::optional<QString> provider = providerIconAsset(icon)) {
        out.asset = provider;
        return out;
    }
    out.size = 15;
    if (icon == QLatin1String("forum"))
        out.glyph = Glyph::messagesSquare;
    else if (icon == QLatin1String("work"))
        out.glyph = Glyph::briefcase;
    else
        out.glyph = Glyph::circleDot;
    return out;
}

double meterFraction(double value)
{
    // Handled before the clamp because NaN would pass through it. NaN is not greater than 0, so it
    // gives 0, as minus infinity does; plus infinity gives 1.
    if (!std::isfinite(value))
        return value > 0 ? 1.0 : 0.0;
    return std::clamp(value, 0.0, 1.0);
}

// Rounds after clamping, so the result stays within 0 to 100: 0.456 gives 46 and 1.7 gives 100.
int meterPercent(double value) { return int(std::lround(meterFraction(value) * 100.0)); }

int hiddenRowCount(const HomeWidget &card, WidgetTileSize size)
{
    return hiddenRowCount(card, size, card.previewItems().size());
}

// Works from the size's own limit, not from a maxRows given to chooseBody. The row count is used
// as passed, so repeated rows have to be dropped beforehand.
int hiddenRowCount(const HomeWidget &card, WidgetTileSize size, qsizetype rowCount)
{
    return remainderCount(rowCount, rowLimitFor(size), card.previewRemainder());
}

// Counts the three sources together: 2 rows and 1 capture give "3 items", and a sum of 1 gives "1
// item". Zero gives no subtitle.
std::optional<QString> dataSectionSubtitle(qsizetype rows, qsizetype memoryCaptures, qsizetype trackingRows)
{
    const qsizetype items = rows + memoryCaptures + trackingRows;
    if (items <= 0)
        return std::nullopt;
    return QString::number(items) + QStringLiteral(" item") + (items == 1 ? QString() : QStringLiteral("s"));
}

// The headline comes first, then the first bullet alone; later bullets are not looked at.
std::optional<QString> seeingSectionSubtitle(const HomeWidgetAnalysis &analysis)
{
    const QString headline = analysis.headline.value_or(QString()).trimmed();
    if (!headline.isEmpty())
        return headline;
    if (!analysis.bullets.isEmpty() && !analysis.bullets.first().trimmed().isEmpty())
        return analysis.bullets.first().trimmed();
    return std::nullopt;
}

// A queue with something to show wins over the suggestions, and with no items its closing text is
// used. If that text is blank there is no subtitle, and the suggestions are not tried. Otherwise
// three suggestions give the first title followed by "+2 more".
std::optional<QString> nextSectionSubtitle(const std::optional<ActionQueue> &queue,
                                           const QList<SuggestedAction> &suggestions)
{
    if (queue && queue->hasRenderableContent()) {
        if (!queue->items.isEmpty())
            return QString::number(queue->items.size()) + QStringLiteral(" to review");
        const QString empty = queue->synthesisOnEmpty.trimmed();
        return empty.isEmpty() ? std::nullopt : std::optional<QString>(empty);
    }
    if (suggestions.isEmpty())
        return std::nullopt;
    QString text = suggestions.first().title.trimmed();
    if (suggestions.size() >= 2)
        text += QStringLiteral("  ·  +") + QString::number(suggestions.size() - 1) + QStringLiteral(" more");
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The badges come in a fixed order. "Template" and "Reply drafted" exclude each other, and a draft
// counts only when it has text and the context is sufficient.
QStringList queueBadgesOf(const ActionItem &item)
{
    QStringList out;
    const bool templateRequired = item.messageMode() == QStringLiteral("template-required");
    if (item.isVip())
        out.append(QStringLiteral("VIP"));
    if (templateRequired)
        out.append(QStringLiteral("Template"));
    if (item.draft && !item.draft->isEmpty() && item.contextStatus == ActionItemContextStatus::sufficient &&
        !templateRequired)
        out.append(QStringLiteral("Reply drafted"));
    return out;
}

// A source time in the future is treated as now. Days are the largest unit, so 45 days read "45d
// ago", where relativeTime would say "1mo ago".
QString queueAge(const QDateTime &sourceTime, const QDateTime &now)
{
    const qint64 seconds = std::max<qint64>(0, sourceTime.secsTo(now));
    if (seconds < 60)
        return QStringLiteral("now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / 86400) + QStringLiteral("d ago");
}

// The template rule is tested first and hides any note about the context. Sufficient context needs
// no note.
std::optional<QString> queueNoteOf(const ActionItem &item)
{
    if (item.messageMode() == QStringLiteral("template-required"))
        return QStringLiteral("Last inbound was over 24 hours ago — a template is required to reach out.");
    switch (item.contextStatus) {
    case ActionItemContextStatus::insufficient: return QStringLiteral("We don't have enough history on this thread.");
    case ActionItemContextStatus::coldStart: return QStringLiteral("New contact. Say hello in your own words.");
    case ActionItemContextStatus::sufficient: break;
    }
    return std::nullopt;
}

// Leaves out items whose message window has closed and keeps the order of the rest; the result can
// be empty although the queue is not.
QList<ActionItem> visibleQueueItems(const ActionQueue &queue)
{
    QList<ActionItem> out;
    for (const ActionItem &item : queue.items)
        if (item.messageMode() != QStringLiteral("window-closed"))
            out.append(item);
    return out;
}

} // namespace solmek::TileRules
