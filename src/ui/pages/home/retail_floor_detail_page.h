#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
