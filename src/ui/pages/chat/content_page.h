#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// The content the assistant prepared; a placeholder until its own screen is built.
class ContentPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ContentPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Content"), Glyph::newspaper, {}, parent)
    {
    }
};

} // namespace solmek
