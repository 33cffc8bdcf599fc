#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A landing page for flows still to come; a placeholder until its own screen is built.
class StubLandingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit StubLandingPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Welcome"), Glyph::house, {}, parent)
    {
    }
};

} // namespace solmek
