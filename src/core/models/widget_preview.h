#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace solmek {

// The typed views of a home card's metadata. Every record reads strictly: a present value of
// another JSON kind than its field's throws JsonRecordError, except where a field says that
// such a value is skipped or counts as absent. Enums read by name, exactly; an unknown name is
// the enum's default.

enum class PreviewTone { neutral, warning, critical, success, info };
enum class PreviewTrailingKind { badge, time, count, status, delta };
enum class WidgetVisualKind { sparkline, multiLine, donut, bars, stream, statGrid };
enum class WidgetTileSize { small, medium, large };

template <>
struct WireTable<PreviewTone> {
    static constexpr WireEntry<PreviewTone> entries[] = {
        {PreviewTone::neutral, "neutral"}, {PreviewTone::warning, "warning"}, {PreviewTone::critical, "critical"},
        {PreviewTone::success, "success"}, {PreviewTone::info, "info"},
    };
};

template <>
struct WireTable<PreviewTrailingKind> {
    static constexpr WireEntry<PreviewTrailingKind> entries[] = {
        {PreviewTrailingKind::badge, "badge"}, {PreviewTrailingKind::time, "time"},
        {PreviewTrailingKind::count, "count"}, {PreviewTrailingKind::status, "status"},
        {PreviewTrailingKind::delta, "delta"},
    };
};

template <>
struct WireTable<WidgetVisualKind> {
    static constexpr WireEntry<WidgetVisualKind> entries[] = {
        {WidgetVisualKind::sparkline, "sparkline"}, {WidgetVisualKind::multiLine, "multiLine"},
        {WidgetVisualKind::donut, "donut"},         {WidgetVisualKind::bars, "bars"},
        {WidgetVisualKind::stream, "stream"},       {WidgetVisualKind::statGrid, "statGrid"},
    };
};

template <>
struct WireTable<WidgetTileSize> {
    static constexpr WireEntry<WidgetTileSize> entries[] = {
        {WidgetTileSize::small, "small"},
        {WidgetTileSize::medium, "medium"},
        {WidgetTileSize::large, "large"},
    };
};

inline PreviewTone previewToneFromName(const QString &name) { return fromWireOr(name, PreviewTone::neutral); }
inline PreviewTrailingKind previewTrailingKindFromName(const QString &name)
{
    return fromWireOr(name, PreviewTrailingKind::badge);
}
inline WidgetVisualKind widgetVisualKindFromName(const QString &name)
{
    return fromWireOr(name, WidgetVisualKind::sparkline);
}
inline WidgetTileSize widgetTileSizeFromName(const QString &name) { return fromWireOr(name, WidgetTileSize::small); }

inline size_t qHash(WidgetTileSize size, size_t seed = 0) { return ::qHash(static_cast<int>(size), seed); }

// The chip at the end of a row.
struct PreviewItemTrailing {
    PreviewTrailingKind kind = PreviewTrailingKind::badge;
    QJsonValue value; // kept as sent; null when absent
    PreviewTone tone = PreviewTone::neutral;

    static PreviewItemTrailing fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct WidgetItemMarker {
    PreviewTone tone = PreviewTone::neutral;

    static WidgetItemMarker fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct WidgetDetailRow {
    std::optional<QString> icon;
    std::optional<WidgetItemMarker> marker;
    QString title;
    std::optional<QString> subtitle;

    static WidgetDetailRow fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct TextDetailBlock {
    std::optional<QString> label;
    QString value;
    OrderedJson toJson() const;
};

struct MeterDetailBlock {
    QString label;
    double value = 0;
    PreviewTone tone = PreviewTone::neutral;
    OrderedJson toJson() const;
};

struct RowsDetailBlock {
    QList<WidgetDetailRow> items;
    OrderedJson toJson() const;
};

// One block of an expanded row: text, meter or rows.
using WidgetDetailBlock = std::variant<TextDetailBlock, MeterDetailBlock, RowsDetailBlock>;

// None when the object is no block of a known kind or lacks what its kind needs.
std::optional<WidgetDetailBlock> widgetDetailBlockFromJson(const QJsonObject &json);
OrderedJson widgetDetailBlockToJson(const WidgetDetailBlock &block);

struct WidgetItemExpansion {
    QList<WidgetDetailBlock> blocks;

    static WidgetItemExpansion fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
    bool isEmpty() const { return blocks.isEmpty(); }
};

// One preview row of a card; also a row of tracker health or of memory captures.
struct HomeWidgetPreviewItem {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    std::optional<PreviewItemTrailing> trailing;
    std::optional<WidgetItemMarker> marker;
    std::optional<QString> icon;
    std::optional<QString> accent;
    std::optional<QString> route;
    std::optional<WidgetItemExpansion> expansion;
    std::optional<QJsonObject> meta;

    static HomeWidgetPreviewItem fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct HomeWidgetAnalysis {
    std::optional<QString> headline;
    QStringList bullets;

    static HomeWidgetAnalysis fromJson(const QJsonObject &json);
};

struct HomeWidgetMultiSeries {
    QString label;
    QList<double> points;

    static HomeWidgetMultiSeries fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct HomeWidgetStat {
    QString label;
    QString value;
    std::optional<QString> delta;
    PreviewTone tone = PreviewTone::neutral;

    static HomeWidgetStat fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct HomeWidgetStreamOverlayMetric {
    QString label;
    QString value;
    PreviewTone tone = PreviewTone::neutral;

    static HomeWidgetStreamOverlayMetric fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// A card's chart, stream poster or stat grid.
struct HomeWidgetPreviewVisual {
    WidgetVisualKind kind = WidgetVisualKind::sparkline;
    QList<double> series;
    QList<HomeWidgetMultiSeries> multiSeries;
    std::optional<QStringList> xAxisLabels;
    std::optional<QStringList> labels;
    PreviewTone tone = PreviewTone::neutral;
    std::optional<QString> embedUrl;
    std::optional<QString> posterUrl;
    std::optional<QString> caption;
    QList<HomeWidgetStreamOverlayMetric> overlayMetrics;
    QList<HomeWidgetStat> stats;

    static HomeWidgetPreviewVisual fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

struct SuggestedAction {
    QString title;
    std::optional<QString> description;
    PreviewTone tone = PreviewTone::neutral;
    QString actionLabel = QStringLiteral("Open");
    QString route;

    static SuggestedAction fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// The audio summary bar of a digest card.
struct HomeWidgetPlaybar {
    QString digestId;
    QString title = QStringLiteral("Audio summary");
    bool audioReady = false;
    std::optional<qint64> durationMs;

    static HomeWidgetPlaybar fromJson(const QJsonObject &json);
};

} // namespace solmek
