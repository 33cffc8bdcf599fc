#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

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
