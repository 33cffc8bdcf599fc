#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
