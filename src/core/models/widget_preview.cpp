/*
 * Turns the JSON of a home card's preview into typed records and writes most of them back. Larger
 * records read their nested ones through the same fromJson pattern, so a failure deep inside, such
 * as a chart series without a label, ends the read of the whole enclosing record. Writers leave
 * out optional fields that hold nothing and write enums by their wire names. The analysis and
 * playbar records are only read here. Shared helpers at the top keep tones, markers and optional
 * texts handled alike across the records.
 */
#include "models/widget_preview.h"

#include "models/chat_record_json.h"
#include "models/widget_json.h"

namespace solmek {

using namespace chat_json;
using namespace widget_json;

namespace {

// Record names handed to the field readers for their errors; two of them also open the messages
// thrown directly below.
const char kItem[] = "HomeWidgetPreviewItem";
const char kTrailing[] = "PreviewItemTrailing";
const char kMarker[] = "WidgetItemMarker";
const char kBlock[] = "WidgetDetailBlock";
const char kRow[] = "WidgetDetailRow";
const char kAnalysis[] = "HomeWidgetAnalysis";
const char kVisual[] = "HomeWidgetPreviewVisual";
const char kSeries[] = "HomeWidgetMultiSeries";
const char kStat[] = "HomeWidgetStat";
const char kOverlay[] = "HomeWidgetStreamOverlayMetric";
const char kSuggested[] = "SuggestedAction";
const char kPlaybar[] = "HomeWidgetPlaybar";

// Keeps the neutral fallback in one place for the records that carry a tone.
PreviewTone toneOf(const QJsonObject &json, const char *record)
{
    return wireOr(json, QStringLiteral("tone"), record, PreviewTone::neutral);
}

// Taken only when the value is an object; anything else counts as absent.
std::optional<WidgetItemMarker> markerOf(const QJsonObject &json)
{
    const QJsonValue value = json.value(QStringLiteral("marker"));
    // More lenient than optObject: a marker sent as a text or a number does not fail the row. An
    // empty object still gives a marker, with the neutral tone.
    if (!value.isObject())
        return std::nullopt;
    return WidgetItemMarker::fromJson(value.toObject());
}

// Leaves the key out when there is no text, instead of writing null. A present but empty text is
// still written, so the two cases stay apart in the output.
void insertIf(OrderedJson &out, const QString &key, const std::optional<QString> &text)
{
    if (text)
        out.insert(key, *text);
}

OrderedJson textArray(const QStringList &list)
{
    OrderedJson out = OrderedJson::array();
    for (const QString &text : list)
        out.append(text);
    return out;
}

OrderedJson numberArray(const QList<double> &list)
{
    OrderedJson out = OrderedJson::array();
    for (double n : list)
        out.append(n);
    return out;
}

} // namespace

PreviewItemTrailing PreviewItemTrailing::fromJson(const QJsonObject &json)
{
    PreviewItemTrailing out;
    out.kind = wireOr(json, QStringLiteral("kind"), kTrailing, PreviewTrailingKind::badge);
    const QJsonValue value = json.value(QStringLiteral("value"));
    // A missing key yields an undefined QJsonValue, which is not a JSON value. Storing null
    // instead makes absent and null the same for later code, and toJson can hand the field on
    // without a check.
    out.value = value.isUndefined() ? QJsonValue() : value;
    out.tone = toneOf(json, kTrailing);
    return out;
}

OrderedJson PreviewItemTrailing::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("kind"), toWire(kind))
        .insert(QStringLiteral("value"), OrderedJson(value))
        .insert(QStringLiteral("tone"), toWire(tone));
}

WidgetItemMarker WidgetItemMarker::fromJson(const QJsonObject &json)
{
    WidgetItemMarker out;
    out.tone = toneOf(json, kMarker);
    return out;
}

OrderedJson WidgetItemMarker::toJson() const
{
    return OrderedJson::object().insert(QStringLiteral("tone"), toWire(tone));
}

WidgetDetailRow WidgetDetailRow::fromJson(const QJsonObject &json)
{
    WidgetDetailRow out;
    out.icon = optText(json, QStringLiteral("icon"), kRow);
    out.marker = markerOf(json);
    out.title = text(json, QStringLiteral("title"), kRow);
    out.subtitle = optText(json, QStringLiteral("subtitle"), kRow);
    return out;
}

OrderedJson WidgetDetailRow::toJson() const
{
    // The insert calls set the key order of the output: icon, marker, title, subtitle. Since title
    // is not optional, it is written even when empty.
    OrderedJson out = OrderedJson::object();
    insertIf(out, QStringLiteral("icon"), icon);
    if (marker)
        out.insert(QStringLiteral("marker"), marker->toJson());
    out.insert(QStringLiteral("title"), title);
    insertIf(out, QStringLiteral("subtitle"), subtitle);
    return out;
}

OrderedJson TextDetailBlock::toJson() const
{
    OrderedJson out = OrderedJson::object();
    // The kind is not stored in the block; its type implies it. This literal must match the one
    // tested in widgetDetailBlockFromJson, or a written block would not be read back. The same
    // holds for "meter" and "rows" below.
    out.insert(QStringLiteral("kind"), QStringLiteral("text"));
    insertIf(out, QStringLiteral("label"), label);
    out.insert(QStringLiteral("value"), value);
    return out;
}

OrderedJson MeterDetailBlock::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("kind"), QStringLiteral("meter"))
        .insert(QStringLiteral("label"), label)
        .insert(QStringLiteral("value"), value)
        .insert(QStringLiteral("tone"), toWire(tone));
}

OrderedJson RowsDetailBlock::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("kind"), QStringLiteral("rows"))
        .insert(QStringLiteral("items"), OrderedJson::arrayOf(items));
}

// Picks the block type by "kind", then checks what that type needs before building it. A missing
// or mistyped required value gives none rather than an error, so {"kind":"text","value":5} is
// merely dropped. Optional parts go through the strict readers, so a text block with a number as
// its label fails instead.
std::optional<WidgetDetailBlock> widgetDetailBlockFromJson(const QJsonObject &json)
{
    const std::optional<QString> kind = optText(json, QStringLiteral("kind"), kBlock);
    // Comparing an empty optional with a string is false, so a missing kind passes all three tests
    // and ends at the final nullopt.
    if (kind == QStringLiteral("text")) {
        const QJsonValue value = json.value(QStringLiteral("value"));
        if (!value.isString())
            return std::nullopt;
        return TextDetailBlock{optText(json, QStringLiteral("label"), kBlock), value.toString()};
    }
    if (kind == QStringLiteral("meter")) {
        const QJsonValue value = json.value(QStringLiteral("value"));
        const QJsonValue label = json.value(QStringLiteral("label"));
        // Both label and value are required here, unlike in a text block, where the label may be
        // missing.
        if (!value.isDouble() || !label.isString())
            return std::nullopt;
        return MeterDetailBlock{label.toString(), value.toDouble(), toneOf(json, kBlock)};
    }
    if (kind == QStringLiteral("rows")) {
        // objectEntries would turn a missing list into an empty one, so this test is what
        // separates a block without items from one whose list is empty. The latter is kept.
        if (!json.value(QStringLiteral("items")).isArray())
            return std::nullopt;
        return RowsDetailBlock{objectEntries<WidgetDetailRow>(json, QStringLiteral("items"))};
    }
    return std::nullopt;
}

OrderedJson widgetDetailBlockToJson(const WidgetDetailBlock &block)
{
    // Works for any alternative of the variant that has a toJson. A new block type therefore needs
    // that method, and a branch in widgetDetailBlockFromJson to be read.
    return std::visit([](const auto &b) { return b.toJson(); }, block);
}

// Collects the usable blocks in their order and skips the rest. For example, a valid text block,
// the number 7 and an object of kind "chart" give one block. An error thrown inside a block is not
// caught here and ends the whole read.
WidgetItemExpansion WidgetItemExpansion::fromJson(const QJsonObject &json)
{
    WidgetItemExpansion out;
    const QJsonValue blocks = json.value(QStringLiteral("blocks"));
    if (!blocks.isArray())
        return out;
    for (const QJsonValue &entry : blocks.toArray()) {
        if (!entry.isObject())
            continue;
        if (std::optional<WidgetDetailBlock> block = widgetDetailBlockFromJson(entry.toObject()))
            out.blocks.append(std::move(*block));
    }
    return out;
}

OrderedJson WidgetItemExpansion::toJson() const
{
    OrderedJson list = OrderedJson::array();
    for (const WidgetDetailBlock &block : blocks)
        list.append(widgetDetailBlockToJson(block));
    // Writes the key even for an empty list, so an expansion without blocks comes out as
    // {"blocks":[]}.
    return OrderedJson::object().insert(QStringLiteral("blocks"), list);
}

HomeWidgetPreviewItem HomeWidgetPreviewItem::fromJson(const QJsonObject &json)
{
    HomeWidgetPreviewItem out;
    const std::optional<QString> id = optText(json, QStringLiteral("id"), kItem);
    const std::optional<QString> title = optText(json, QStringLiteral("title"), kItem);
    // Both fields are read as optional first, so that one error can name the pair when either is
    // missing.
    if (!id || !title)
        throw JsonRecordError(QLatin1String(kItem) + QStringLiteral(": \"id\" and \"title\" are required"));
    out.id = *id;
    out.title = *title;
    out.subtitle = optText(json, QStringLiteral("subtitle"), kItem);
    // A trailing value that is present but not an object fails the row, while the marker and the
    // expansion below are ignored in that case.
    if (const std::optional<QJsonObject> trailing = optObject(json, QStringLiteral("trailing"), kItem))
        out.trailing = PreviewItemTrailing::fromJson(*trailing);
    out.marker = markerOf(json);
    out.icon = optText(json, QStringLiteral("icon"), kItem);
    out.accent = optText(json, QStringLiteral("accent"), kItem);
    out.route = optText(json, QStringLiteral("route"), kItem);
    const QJsonValue expansion = json.value(QStringLiteral("expansion"));
    if (expansion.isObject())
        out.expansion = WidgetItemExpansion::fromJson(expansion.toObject());
    // Kept as a raw object and not interpreted. QJsonObject sorts its keys, so the order in which
    // they were sent is lost.
    out.meta = optObject(json, QStringLiteral("meta"), kItem);
    return out;
}

OrderedJson HomeWidgetPreviewItem::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id).insert(QStringLiteral("title"), title);
    insertIf(out, QStringLiteral("subtitle"), subtitle);
    if (trailing)
        out.insert(QStringLiteral("trailing"), trailing->toJson());
    if (marker)
        out.insert(QStringLiteral("marker"), marker->toJson());
    insertIf(out, QStringLiteral("icon"), icon);
    insertIf(out, QStringLiteral("accent"), accent);
    insertIf(out, QStringLiteral("route"), route);
    // Tests whether an expansion was sent, not whether it has blocks, so an empty one survives a
    // round trip.
    if (expansion)
        out.insert(QStringLiteral("expansion"), expansion->toJson());
    if (meta)
        out.insert(QStringLiteral("meta"), *meta);
    return out;
}

// Bullets that are not text are skipped, where optStringList would fail the read. The last two
// calls discard their results but still matter: a value of the wrong kind under either key fails
// the record.
HomeWidgetAnalysis HomeWidgetAnalysis::fromJson(const QJsonObject &json)
{
    HomeWidgetAnalysis out;
    out.headline = optText(json, QStringLiteral("headline"), kAnalysis);
    const QJsonValue bullets = json.value(QStringLiteral("bullets"));
    if (bullets.isArray()) {
        for (const QJsonValue &entry : bullets.toArray()) {
            if (entry.isString())
                out.bullets.append(entry.toString());
        }
    }
    // Not kept, but read like the rest.
    optText(json, QStringLiteral("source"), kAnalysis);
    optText(json, QStringLiteral("generatedAt"), kAnalysis);
    return out;
}

HomeWidgetMultiSeries HomeWidgetMultiSeries::fromJson(const QJsonObject &json)
{
    const std::optional<QString> label = optText(json, QStringLiteral("label"), kSeries);
    // numberList returns an empty list when the key holds no list, so the check has to come first
    // to make "points" required. An empty list is accepted.
    if (!label || !json.value(QStringLiteral("points")).isArray())
        throw JsonRecordError(QLatin1String(kSeries) + QStringLiteral(": \"label\" and \"points\" are required"));
    return HomeWidgetMultiSeries{*label, numberList(json, QStringLiteral("points"), kSeries)};
}

OrderedJson HomeWidgetMultiSeries::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("label"), label)
        .insert(QStringLiteral("points"), numberArray(points));
}

HomeWidgetStat HomeWidgetStat::fromJson(const QJsonObject &json)
{
    HomeWidgetStat out;
    out.label = text(json, QStringLiteral("label"), kStat);
    // Takes any JSON kind and keeps it as text: 12 becomes "12", and a missing value becomes an
    // empty text. toJson then writes a text, so a number does not come back as a number.
    out.value = valueText(json.value(QStringLiteral("value")));
    out.delta = optText(json, QStringLiteral("delta"), kStat);
    out.tone = toneOf(json, kStat);
    return out;
}

OrderedJson HomeWidgetStat::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("label"), label).insert(QStringLiteral("value"), value);
    insertIf(out, QStringLiteral("delta"), delta);
    out.insert(QStringLiteral("tone"), toWire(tone));
    return out;
}

HomeWidgetStreamOverlayMetric HomeWidgetStreamOverlayMetric::fromJson(const QJsonObject &json)
{
    HomeWidgetStreamOverlayMetric out;
    out.label = text(json, QStringLiteral("label"), kOverlay);
    out.value = valueText(json.value(QStringLiteral("value")));
    out.tone = toneOf(json, kOverlay);
    return out;
}

OrderedJson HomeWidgetStreamOverlayMetric::toJson() const
{
    return OrderedJson::object()
        .insert(QStringLiteral("label"), label)
        .insert(QStringLiteral("value"), value)
        .insert(QStringLiteral("tone"), toWire(tone));
}

// Fields are read whatever the kind is, so a donut that also carries stats keeps them. In the
// nested lists, entries that are not objects are skipped, but an object that its own fromJson
// rejects fails the whole visual.
HomeWidgetPreviewVisual HomeWidgetPreviewVisual::fromJson(const QJsonObject &json)
{
    HomeWidgetPreviewVisual out;
    out.kind = wireOr(json, QStringLiteral("kind"), kVisual, WidgetVisualKind::sparkline);
    out.series = numberList(json, QStringLiteral("series"), kVisual);
    out.multiSeries = objectEntries<HomeWidgetMultiSeries>(json, QStringLiteral("multiSeries"));
    out.xAxisLabels = optStringList(json, QStringLiteral("xAxisLabels"), kVisual);
    out.labels = optStringList(json, QStringLiteral("labels"), kVisual);
    out.tone = toneOf(json, kVisual);
    out.embedUrl = optText(json, QStringLiteral("embedUrl"), kVisual);
    out.posterUrl = optText(json, QStringLiteral("posterUrl"), kVisual);
    out.caption = optText(json, QStringLiteral("caption"), kVisual);
    out.overlayMetrics = objectEntries<HomeWidgetStreamOverlayMetric>(json, QStringLiteral("overlayMetrics"));
    out.stats = objectEntries<HomeWidgetStat>(json, QStringLiteral("stats"));
    return out;
}

OrderedJson HomeWidgetPreviewVisual::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("kind"), toWire(kind));
    // An empty list is left out, so a key sent as [] is not written back. The two label lists
    // below are optional instead, and a present but empty one is written as [].
    if (!series.isEmpty())
        out.insert(QStringLiteral("series"), numberArray(series));
    if (!multiSeries.isEmpty())
        out.insert(QStringLiteral("multiSeries"), OrderedJson::arrayOf(multiSeries));
    if (xAxisLabels)
        out.insert(QStringLiteral("xAxisLabels"), textArray(*xAxisLabels));
    if (labels)
        out.insert(QStringLiteral("labels"), textArray(*labels));
    out.insert(QStringLiteral("tone"), toWire(tone));
    insertIf(out, QStringLiteral("embedUrl"), embedUrl);
    insertIf(out, QStringLiteral("posterUrl"), posterUrl);
    insertIf(out, QStringLiteral("caption"), caption);
    if (!overlayMetrics.isEmpty())
        out.insert(QStringLiteral("overlayMetrics"), OrderedJson::arrayOf(overlayMetrics));
    if (!stats.isEmpty())
        out.insert(QStringLiteral("stats"), OrderedJson::arrayOf(stats));
    return out;
}

SuggestedAction SuggestedAction::fromJson(const QJsonObject &json)
{
    SuggestedAction out;
    out.title = text(json, QStringLiteral("title"), kSuggested);
    out.description = optText(json, QStringLiteral("description"), kSuggested);
    out.tone = toneOf(json, kSuggested);
    // The field's initial value is passed as the fallback, so the default label is defined once,
    // in the struct. The playbar title below works the same way.
    out.actionLabel = text(json, QStringLiteral("actionLabel"), kSuggested, out.actionLabel);
    out.route = text(json, QStringLiteral("route"), kSuggested);
    return out;
}

OrderedJson SuggestedAction::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("title"), title);
    insertIf(out, QStringLiteral("description"), description);
    out.insert(QStringLiteral("tone"), toWire(tone))
        .insert(QStringLiteral("actionLabel"), actionLabel)
        .insert(QStringLiteral("route"), route);
    return out;
}

HomeWidgetPlaybar HomeWidgetPlaybar::fromJson(const QJsonObject &json)
{
    HomeWidgetPlaybar out;
    out.digestId = text(json, QStringLiteral("digestId"), kPlaybar);
    out.title = text(json, QStringLiteral("title"), kPlaybar, out.title);
    // Absent or null counts as not ready; any other kind than a boolean fails the read.
    out.audioReady = optBool(json, QStringLiteral("audioReady"), kPlaybar).value_or(false);
    // Read through an int although the field is a qint64, so the stored duration stays within the
    // int range, at most 2147483647. Without a value the field stays empty, which keeps an unknown
    // duration apart from 0.
    if (const std::optional<int> duration = optTruncated(json, QStringLiteral("durationMs"), kPlaybar))
        out.durationMs = *duration;
    return out;
}

} // namespace solmek
