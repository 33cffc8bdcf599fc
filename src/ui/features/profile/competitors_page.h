#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The tracked competitors; a placeholder until its own screen is built.
class CompetitorsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CompetitorsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Competitors"), Glyph::binoculars, {}, parent)
    {
    }
};

} // namespace solmek
