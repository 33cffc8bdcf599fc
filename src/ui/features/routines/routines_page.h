#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The routines the assistant runs; a placeholder until its own screen is built.
class RoutinesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit RoutinesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Routines"), Glyph::repeat, {}, parent)
    {
    }
};

} // namespace solmek
