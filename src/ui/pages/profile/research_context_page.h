#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// What is relevant to the business; a placeholder until its own screen is built.
class ResearchContextPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ResearchContextPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Relevance"), Glyph::crosshair, {}, parent)
    {
    }
};

} // namespace solmek
