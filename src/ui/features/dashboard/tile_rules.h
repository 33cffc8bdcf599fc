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
// A time trailing as "5m ago" or "in 2h"; a text that is no date-time unchanged. The whole
// seconds from now to the time decide: under a minute ahead (or exactly now) is "now".
QString relativeTime(const QString &text, const QDateTime &now = QDateTime::currentDateTimeUtc());
// The trailing chip's text; empty shows nothing.
QString trailingText(const PreviewItemTrailing &trailing, const QDateTime &now = QDateTime::currentDateTimeUtc());

// "m:ss" of a playback time: the minutes within the hour, the hours left out (65 s: "1:05");
// below 0 reads as 0.
QString durationText(qint64 ms);

// A stat grid shows the first four stats, in one or two columns (one per stat for 1 or 2,
// else two: three stats give a row of two and a row with one cell across).
constexpr int maxStats = 4;
int statColumns(int statCount);

// 3 rows for medium, 7 for large, 3 for small.
int rowLimitFor(WidgetTileSize size);

// What a card carries that calls for the rich body. A preview of the wrong type counts as absent;
// "analysis" counts as soon as it is an object, read or not.
struct BodyFlags {
    bool rows = false;
    bool stats = false;
    bool analysis = false;
    bool queue = false;
};
BodyFlags bodyFlagsOf(const HomeWidget &card, const QList<HomeWidgetPreviewItem> &rows);

struct BodyChoice {
    bool rich = false;
    int rowLimit = 3;
    bool showVisual = false;
};
// Small: rich only with a queue, and then without its visual; medium and large: rich with any
// flag. The row limit is `maxRows` when given, else the size's.
BodyChoice chooseBody(const BodyFlags &flags, WidgetTileSize size, std::optional<int> maxRows = std::nullopt);

// An analysis worth a zone: a bullet, or a headline that is not blank.
bool analysisHasContent(const HomeWidgetAnalysis &analysis);
// The bullets a zone shows: the first three.
QStringList shownBullets(const HomeWidgetAnalysis &analysis);

// The rows with every repeated id left out (the first one stays).
QList<HomeWidgetPreviewItem> distinctRows(const QList<HomeWidgetPreviewItem> &rows);
// The footer's count: the remainder the card did not send plus the distinct rows not shown,
// never below 0 and never past what an int holds.
int remainderCount(qsizetype distinctRows, int rowLimit, int previewRemainder);
// "and 5 more".
QString footerText(int remainder);

// The bundled asset an "svg:" icon names; none for another icon, an empty name, an absolute
// path, a name that climbs out with "..", or one that carries a scheme or drive.
std::optional<QString> bundledSvgAsset(const QString &icon);

// A row's trailing glyph: a bundled asset (14 px for "svg:", 15 px for a known provider) or a
// glyph of the icon font.
struct TrailingGlyph {
    std::optional<QString> asset;
    int size = 15;
    char32_t glyph = 0;
};
TrailingGlyph trailingGlyphOf(const QString &icon);

// A meter's value held to 0..1 (0 for what is not a number) and its percentage.
double meterFraction(double value);
int meterPercent(double value);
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
