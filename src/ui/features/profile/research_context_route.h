#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// What the research knows of the business; a placeholder until its own screen is built.
class ResearchContextRoute : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ResearchContextRoute(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Research context"), Glyph::fileSearch, {}, parent)
    {
    }
};

} // namespace solmek
