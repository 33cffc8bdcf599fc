#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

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
