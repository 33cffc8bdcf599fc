#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One shed of a farm floor; a placeholder until its own screen is built.
class FarmShedDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    FarmShedDetailPage(const QString &shedId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Shed"), Glyph::warehouse, {{QStringLiteral("shedId"), shedId}}, parent)
    {
    }
};

} // namespace solmek
