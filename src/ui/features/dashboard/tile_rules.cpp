#include "features/dashboard/tile_rules.h"

#include <QJsonValue>

#include <algorithm>

namespace solmek::TileRules {

namespace {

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

bool isWorkingEventType(const QString &eventType)
{
    const QString t = eventType.toUpper();
    return t == QLatin1String("MEETING") || t == QLatin1String("DEADLINE") || t == QLatin1String("TASK_DUE") ||
           t == QLatin1String("CONTENT_POST") || t == QLatin1String("AUTOMATION");
}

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

Leading resolveLeading(const HomeWidgetPreviewItem &item, bool hasAudioState)
{
    Leading out;
    if (item.marker) {
        out.tone = item.marker->tone;
        return out;
    }
    if (hasAudioState && item.meta && item.meta->value(QStringLiteral("audioPlayable")).toBool(false) &&
        item.meta->value(QStringLiteral("audioPlayable")).isBool()) {
        out.kind = LeadingKind::audio;
        return out;
    }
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
    if (metaIsString(item, QStringLiteral("eventType")) && item.trailing &&
        item.trailing->kind == PreviewTrailingKind::time && item.trailing->value.isString()) {
        if (const auto date = parseDateTime(item.trailing->value.toString())) {
            out.kind = LeadingKind::dateChip;
            out.date = *date;
            out.workingDate = isWorkingEventType(metaString(item, QStringLiteral("eventType")));
            return out;
        }
    }
    if (item.meta && item.meta->value(QStringLiteral("processed")).isBool()) {
        if (const auto ext = fileExtension(item.title)) {
            out.kind = LeadingKind::fileIcon;
            out.extension = *ext;
            return out;
        }
    }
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
    if (!when)
        return text;
    const qint64 seconds = when->secsTo(now);
    const qint64 s = seconds >= 0 ? seconds : -seconds;
    const bool past = seconds >= 0;
    const qint64 minutes = s / 60, hours = s / 3600, days = s / 86400;
    if (s < 60)
        return past ? QStringLiteral("just now") : QStringLiteral("now");
    QString amount;
    if (days >= 30)
        amount = QString::number(days / 30) + QStringLiteral("mo");
    else if (days >= 1)
        amount = QString::number(days) + QStringLiteral("d");
    else if (hours >= 1)
        amount = QString::number(hours) + QStringLiteral("h");
    else
        amount = QString::number(minutes) + QStringLiteral("m");
    return past ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
}

QString trailingText(const PreviewItemTrailing &trailing, const QDateTime &now)
{
    const QJsonValue &v = trailing.value;
    QString text;
    if (v.isString())
        text = v.toString();
    else if (v.isDouble())
        text = QString::number(v.toDouble());
    else if (v.isBool())
        text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (trailing.kind == PreviewTrailingKind::time && v.isString())
        return relativeTime(text, now);
    return text;
}

int rowLimitFor(WidgetTileSize size) { return size == WidgetTileSize::large ? 7 : 3; }

bool usesRichBody(const HomeWidget &card, WidgetTileSize size) { return usesRichBody(card, size, card.previewItems()); }

bool usesRichBody(const HomeWidget &card, WidgetTileSize size, const QList<HomeWidgetPreviewItem> &rows)
{
    const std::optional<ActionQueue> queue = card.actionQueue();
    const bool queueContent = queue && queue->hasRenderableContent();
    if (size == WidgetTileSize::small)
        return queueContent;
    if (queueContent || !rows.isEmpty() || card.analysis())
        return true;
    const std::optional<HomeWidgetPreviewVisual> visual = card.previewVisual();
    return visual && !visual->stats.isEmpty();
}

int hiddenRowCount(const HomeWidget &card, WidgetTileSize size)
{
    return hiddenRowCount(card, size, card.previewItems().size());
}

int hiddenRowCount(const HomeWidget &card, WidgetTileSize size, qsizetype rowCount)
{
    return std::max(0, int(rowCount) - rowLimitFor(size)) + card.previewRemainder();
}

std::optional<QString> dataSectionSubtitle(qsizetype rows, qsizetype memoryCaptures, qsizetype trackingRows)
{
    const qsizetype items = rows + memoryCaptures + trackingRows;
    if (items <= 0)
        return std::nullopt;
    return QString::number(items) + QStringLiteral(" item") + (items == 1 ? QString() : QStringLiteral("s"));
}

std::optional<QString> seeingSectionSubtitle(const HomeWidgetAnalysis &analysis)
{
    const QString headline = analysis.headline.value_or(QString()).trimmed();
    if (!headline.isEmpty())
        return headline;
    if (!analysis.bullets.isEmpty() && !analysis.bullets.first().trimmed().isEmpty())
        return analysis.bullets.first().trimmed();
    return std::nullopt;
}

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

QList<ActionItem> visibleQueueItems(const ActionQueue &queue)
{
    QList<ActionItem> out;
    for (const ActionItem &item : queue.items)
        if (item.messageMode() != QStringLiteral("window-closed"))
            out.append(item);
    return out;
}

} // namespace solmek::TileRules
