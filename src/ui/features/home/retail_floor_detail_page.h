#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One zone of a shop floor; a placeholder until its own screen is built.
class RetailFloorDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    RetailFloorDetailPage(const QString &zoneId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Floor zone"), Glyph::store, {{QStringLiteral("zoneId"), zoneId}}, parent)
    {
    }
};

} // namespace solmek
