#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Development gallery of strategy cards; a placeholder until its own screen is built.
class StrategyCardGalleryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit StrategyCardGalleryPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Strategy cards"), Glyph::galleryHorizontal, {}, parent)
    {
    }
};

} // namespace solmek
