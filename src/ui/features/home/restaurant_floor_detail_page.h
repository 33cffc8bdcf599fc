#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One zone of a restaurant floor; a placeholder until its own screen is built.
class RestaurantFloorDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    RestaurantFloorDetailPage(const QString &zoneId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Floor zone"), Glyph::utensils, {{QStringLiteral("zoneId"), zoneId}}, parent)
    {
    }
};

} // namespace solmek
