#pragma once

#include "models/ordered_json.h"
#include "models/widget_action_queue.h"
#include "models/widget_preview.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QRgb>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

enum class WidgetType { alert, info };
enum class WidgetPriority { high, medium, low };

template <>
struct WireTable<WidgetType> {
    static constexpr WireEntry<WidgetType> entries[] = {{WidgetType::alert, "alert"}, {WidgetType::info, "info"}};
};

template <>
struct WireTable<WidgetPriority> {
    static constexpr WireEntry<WidgetPriority> entries[] = {
        {WidgetPriority::high, "high"}, {WidgetPriority::medium, "medium"}, {WidgetPriority::low, "low"}};
};

// One card of the home dashboard. Its id begins with the module id of the provider that made
// it. A value: copies share the metadata, which nobody changes after construction.
struct HomeWidget {
    QString id;
    WidgetType type = WidgetType::info;
    WidgetPriority priority = WidgetPriority::medium;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> description;
    // A glyph name of the icon font (core carries names; the UI resolves them).
    QString icon;
    std::optional<QString> iconAsset;
    QRgb color = 0;
    std::optional<QString> actionLabel;
    std::optional<QString> actionRoute;
    bool isDismissible = true;
    QDateTime createdAt = QDateTime::currentDateTime();
    std::optional<QJsonObject> metadata;
    bool isFresh = true;

    bool supportsResync() const;

    // Every key always, in the card's field order; "action" and "dismissedAt" are null.
    OrderedJson toJson() const;

    // The typed views of the metadata, read anew on every call. A row that cannot be read is
    // skipped; a visual, analysis, playbar or queue that cannot be read counts as absent.
    QList<HomeWidgetPreviewItem> previewItems() const;
    int previewRemainder() const;
    std::optional<HomeWidgetPreviewVisual> previewVisual() const;
    std::optional<HomeWidgetAnalysis> analysis() const;
    QList<SuggestedAction> suggestedActions() const;
    QSet<WidgetTileSize> supportedSizes() const;
    QList<HomeWidgetPreviewItem> trackingHealth() const;
    QList<HomeWidgetPreviewItem> pendingMemoryCaptures() const;
    std::optional<HomeWidgetPlaybar> playbar() const;
    std::optional<ActionQueue> actionQueue() const;
};

// The keys of a module's data map that travel on its card, each only with its kind; none when
// the map is none or no key qualifies.
std::optional<QJsonObject> buildWidgetMetadata(const std::optional<QJsonObject> &moduleData);

} // namespace solmek
