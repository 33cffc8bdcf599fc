#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// What the assistant remembers; a placeholder until its own screen is built.
class MemoryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MemoryPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Memory"), Glyph::brain, {}, parent)
    {
    }
};

} // namespace solmek
