#pragma once

#include "models/home_widget.h"
#include "models/widget_action_queue.h"
#include "models/widget_preview.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace solmek {

// What a tile and its rows decide before drawing anything.
namespace TileRules {

enum class LeadingKind { dot, audio, sourceIcon, dateChip, fileIcon };

struct Leading {
    LeadingKind kind = LeadingKind::dot;
    PreviewTone tone = PreviewTone::neutral;
    bool accentForNeutral = false;
    QString asset;            // sourceIcon
    QDateTime date;           // dateChip
    bool workingDate = false; // dateChip: the accent, else the other chip colour
    QString extension;        // fileIcon
};

// The first rule that applies: marker, audio (only with an audio state), source, platform,
// calendar date, file, else a dot by priority or trailing tone.
Leading resolveLeading(const HomeWidgetPreviewItem &item, bool hasAudioState);
PreviewTone toneForPriority(const QString &priority);
std::optional<QString> sourceSvgPath(const QString &source);
std::optional<QString> platformSvgPath(const QString &platform);
bool isWorkingEventType(const QString &eventType);
std::optional<QString> fileExtension(const QString &fileName);
// A time trailing as "5m ago" or "in 2h"; a text that is no date-time unchanged.
QString relativeTime(const QString &text, const QDateTime &now = QDateTime::currentDateTimeUtc());
// The trailing chip's text; empty shows nothing.
QString trailingText(const PreviewItemTrailing &trailing, const QDateTime &now = QDateTime::currentDateTimeUtc());

// 3 rows for medium, 7 for large, 3 for small.
int rowLimitFor(WidgetTileSize size);
// The rich body for a medium or large card with rows, stats, analysis or a queue with
// content; for a small one only with a queue with content.
bool usesRichBody(const HomeWidget &card, WidgetTileSize size);
// The same, with the card's rows read already (reading them is the costly part of an update).
bool usesRichBody(const HomeWidget &card, WidgetTileSize size, const QList<HomeWidgetPreviewItem> &rows);
// "12 more", counting the rows not shown and the remainder the card did not send.
int hiddenRowCount(const HomeWidget &card, WidgetTileSize size);
int hiddenRowCount(const HomeWidget &card, WidgetTileSize size, qsizetype rowCount);

// The summaries of the accordion's sections, shown while a section is closed; none when empty.
// "The data": rows, memory captures and tracking rows counted as items.
std::optional<QString> dataSectionSubtitle(qsizetype rows, qsizetype memoryCaptures, qsizetype trackingRows);
// "What I am seeing": the trimmed headline, else the first bullet.
std::optional<QString> seeingSectionSubtitle(const HomeWidgetAnalysis &analysis);
// "What I would do next": "N to review" for a queue with items, else its trimmed empty-state
// text; else the first suggestion's title, with "  ·  +N more" for the others.
std::optional<QString> nextSectionSubtitle(const std::optional<ActionQueue> &queue,
                                           const QList<SuggestedAction> &suggestions);

// A drafted action's badges, in order: "VIP", "Template" (a template is required) and "Reply
// drafted" (a draft on a thread with enough history, no template required).
QStringList queueBadgesOf(const ActionItem &item);
// The age of the item's source time: "now" under a minute, then minutes, hours, days.
QString queueAge(const QDateTime &sourceTime, const QDateTime &now = QDateTime::currentDateTime());
// The note of an open row: why the draft may need care; none when the history suffices.
std::optional<QString> queueNoteOf(const ActionItem &item);
// The items a queue lists: all but those whose window closed.
QList<ActionItem> visibleQueueItems(const ActionQueue &queue);

} // namespace TileRules

} // namespace solmek
