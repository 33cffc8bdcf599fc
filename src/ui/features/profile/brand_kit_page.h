#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The brand kit; a placeholder until its own screen is built.
class BrandKitPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit BrandKitPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Brand kit"), Glyph::palette, {}, parent)
    {
    }
};

} // namespace solmek
