#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The digests; a placeholder until its own screen is built.
class DigestsListPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DigestsListPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Digests"), Glyph::newspaper, {}, parent)
    {
    }
};

} // namespace solmek
