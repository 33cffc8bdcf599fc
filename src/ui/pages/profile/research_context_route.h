#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
