#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// The size the user chose for a dashboard card.
enum class WidgetSizeOption { small, medium, large };

template <>
struct WireTable<WidgetSizeOption> {
    static constexpr WireEntry<WidgetSizeOption> entries[] = {
        {WidgetSizeOption::small, "small"},
        {WidgetSizeOption::medium, "medium"},
        {WidgetSizeOption::large, "large"},
    };
};

// The user's placement of one widget shape on the dashboard. A hidden entry keeps its place in
// the list, but its card is not shown.
struct WidgetCustomization {
    QString shapeId;
    WidgetSizeOption size = WidgetSizeOption::medium;
    // Lowest first.
    int order = 0;
    bool hidden = false;

    // "shapeId" (text) and "order" (a number, cut to a whole one) are required; any "size" but
    // "small" or "large" reads as medium; an absent "hidden" as shown.
    static WidgetCustomization fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The same keys in the order the server reads them: shapeId, size, order, hidden.
    OrderedJson toOrderedJson() const;

    WidgetCustomization copyWith(std::optional<WidgetSizeOption> size, std::optional<int> order = std::nullopt,
                                 std::optional<bool> hidden = std::nullopt) const;

    bool operator==(const WidgetCustomization &) const = default;
};

} // namespace solmek
