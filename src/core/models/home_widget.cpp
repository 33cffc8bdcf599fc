/*
 * Turns a dashboard card into JSON and gives typed access to its loosely structured metadata.
 * buildWidgetMetadata first filters a module's data map by key and JSON kind; the accessors later
 * parse single keys of the result through readableEntries or readableObject. Those two helpers
 * absorb JsonRecordError, so a malformed entry costs that entry and not the whole card. Nothing
 * parsed is cached, so a caller that needs a list repeatedly should hold on to it.
 */
#include "models/home_widget.h"

#include "models/chat_record_json.h"
#include "models/json_record_error.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

// The JSON kinds a metadata key can be required to have; hasKind maps them to QJsonValue tests.
enum class Kind { string, list, number, object, boolean };

struct MetadataKey {
    const char *key;
    Kind kind;
};

// The allow list for card metadata. A key that a new accessor reads must be added here too, or
// buildWidgetMetadata drops it before the card is made.
constexpr MetadataKey kMetadataKeys[] = {
    {"shapeId", Kind::string},
    {"previewItems", Kind::list},
    {"previewRemainder", Kind::number},
    {"pendingMemoryCaptures", Kind::list},
    {"pendingMemoryCapturesCount", Kind::number},
    {"trackingHealth", Kind::list},
    {"trackingHealthCount", Kind::number},
    {"supportedSizes", Kind::list},
    {"previewVisual", Kind::object},
    {"suggestedActions", Kind::list},
    {"actionQueue", Kind::object},
    {"playbar", Kind::object},
    {"analysis", Kind::object},
    {"widgetInstance", Kind::object},
    {"subject", Kind::object},
    {"supportsResync", Kind::boolean},
};

// Strict test without conversion: the string "3" is not a number. An absent key yields an
// undefined value, which fails all five tests, as does null.
bool hasKind(const QJsonValue &value, Kind kind)
{
    switch (kind) {
    case Kind::string: return value.isString();
    case Kind::list: return value.isArray();
    case Kind::number: return value.isDouble();
    case Kind::object: return value.isObject();
    case Kind::boolean: return value.isBool();
    }
    return false;
}

// The object entries of a metadata list, each read as T; an entry that fails is skipped.
template <typename T>
QList<T> readableEntries(const std::optional<QJsonObject> &metadata, const QString &key)
{
    // Absent metadata, an absent key and a value that is no array all give an empty list, so
    // callers cannot tell them apart from a list with no readable entry.
    QList<T> out;
    if (!metadata)
        return out;
    const QJsonValue value = metadata->value(key);
    if (!value.isArray())
        return out;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            continue;
        try {
            // fromJson runs before append, so when it throws the list is unchanged and the loop
            // goes on with the next entry. Other exception types are not caught.
            out.append(T::fromJson(entry.toObject()));
        } catch (const JsonRecordError &) {
        }
    }
    return out;
}

// The metadata object under the key read as T; none when absent, not an object or unreadable.
template <typename T>
std::optional<T> readableObject(const std::optional<QJsonObject> &metadata, const QString &key)
{
    if (!metadata)
        return std::nullopt;
    const QJsonValue value = metadata->value(key);
    if (!value.isObject())
        return std::nullopt;
    // T must offer a static fromJson taking a QJsonObject and throwing JsonRecordError on bad
    // data.
    try {
        return T::fromJson(value.toObject());
    } catch (const JsonRecordError &) {
        return std::nullopt;
    }
}

} // namespace

bool HomeWidget::supportsResync() const
{
    // Comparing with a JSON true makes the test strict: an absent key, null, 1 or the string
    // "true" all give false.
    return metadata && metadata->value(QStringLiteral("supportsResync")) == QJsonValue(true);
}

OrderedJson HomeWidget::toJson() const
{
    OrderedJson out = OrderedJson::object();
    // The insertion order is the output order, so new fields belong at their place in the chain.
    // The colour goes through an unsigned 32-bit value into a 64-bit one so that a set alpha byte
    // does not turn it negative: 0xFF000000 is written as 4278190080. Absent optional texts become
    // null, which keeps their keys present.
    out.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("type"), toWire(type))
        .insert(QStringLiteral("priority"), toWire(priority))
        .insert(QStringLiteral("title"), title)
        .insert(QStringLiteral("subtitle"), OrderedJson::orNull(subtitle))
        .insert(QStringLiteral("description"), OrderedJson::orNull(description))
        .insert(QStringLiteral("icon"), icon)
        .insert(QStringLiteral("color"), static_cast<qint64>(static_cast<quint32>(color)))
        .insert(QStringLiteral("actionLabel"), OrderedJson::orNull(actionLabel))
        .insert(QStringLiteral("actionRoute"), OrderedJson::orNull(actionRoute))
        .insert(QStringLiteral("action"), nullptr)
        .insert(QStringLiteral("isDismissible"), isDismissible)
        .insert(QStringLiteral("createdAt"), chat_json::isoText(createdAt.toLocalTime()))
        .insert(QStringLiteral("dismissedAt"), nullptr)
        .insert(QStringLiteral("metadata"), metadata ? OrderedJson(*metadata) : OrderedJson())
        .insert(QStringLiteral("isFresh"), isFresh);
    return out;
}

QList<HomeWidgetPreviewItem> HomeWidget::previewItems() const
{
    return readableEntries<HomeWidgetPreviewItem>(metadata, QStringLiteral("previewItems"));
}

int HomeWidget::previewRemainder() const
{
    if (!metadata)
        return 0;
    // Falls back to 0 when no integer can be taken from the value, so a missing remainder reads
    // the same as none left over.
    return chat_json::truncatedInt(metadata->value(QStringLiteral("previewRemainder"))).value_or(0);
}

std::optional<HomeWidgetPreviewVisual> HomeWidget::previewVisual() const
{
    return readableObject<HomeWidgetPreviewVisual>(metadata, QStringLiteral("previewVisual"));
}

std::optional<HomeWidgetAnalysis> HomeWidget::analysis() const
{
    return readableObject<HomeWidgetAnalysis>(metadata, QStringLiteral("analysis"));
}

QList<SuggestedAction> HomeWidget::suggestedActions() const
{
    return readableEntries<SuggestedAction>(metadata, QStringLiteral("suggestedActions"));
}

QSet<WidgetTileSize> HomeWidget::supportedSizes() const
{
    const QJsonValue value = metadata ? metadata->value(QStringLiteral("supportedSizes")) : QJsonValue();
    const QJsonArray list = value.toArray();
    // Without a usable list the card is taken to support the small size. The test on value is
    // about its kind, while toArray() has already turned a non-array into an empty list.
    if (!value.isArray() || list.isEmpty())
        return {WidgetTileSize::small};
    QSet<WidgetTileSize> out;
    for (const QJsonValue &entry : list) {
        // Entries that are not strings are skipped, and the set folds repeated sizes into one.
        if (entry.isString())
            out.insert(widgetTileSizeFromName(entry.toString()));
    }
    return out;
}

QList<HomeWidgetPreviewItem> HomeWidget::trackingHealth() const
{
    return readableEntries<HomeWidgetPreviewItem>(metadata, QStringLiteral("trackingHealth"));
}

QList<HomeWidgetPreviewItem> HomeWidget::pendingMemoryCaptures() const
{
    return readableEntries<HomeWidgetPreviewItem>(metadata, QStringLiteral("pendingMemoryCaptures"));
}

std::optional<HomeWidgetPlaybar> HomeWidget::playbar() const
{
    return readableObject<HomeWidgetPlaybar>(metadata, QStringLiteral("playbar"));
}

std::optional<ActionQueue> HomeWidget::actionQueue() const
{
    return readableObject<ActionQueue>(metadata, QStringLiteral("actionQueue"));
}

std::optional<QJsonObject> buildWidgetMetadata(const std::optional<QJsonObject> &moduleData)
{
    if (!moduleData)
        return std::nullopt;
    QJsonObject out;
    // Walks the allow list and not the module's map, so unknown keys never reach the card. With
    // {"previewRemainder": 3, "supportsResync": "yes", "other": 1} the result is
    // {"previewRemainder": 3}. Only the outer kind is checked here; the contents of lists and
    // objects are judged when an accessor reads them.
    for (const MetadataKey &entry : kMetadataKeys) {
        const QString key = QLatin1String(entry.key);
        const QJsonValue value = moduleData->value(key);
        if (hasKind(value, entry.kind))
            out.insert(key, value);
    }
    // An empty object is turned into none, so a card has either metadata with at least one key or
    // no metadata.
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace solmek
