#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The choice of modules; a placeholder until its own screen is built.
class ModulePickerPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ModulePickerPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Modules"), Glyph::layoutGrid, {}, parent)
    {
    }
};

} // namespace solmek
