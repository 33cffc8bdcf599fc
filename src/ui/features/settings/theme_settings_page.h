#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The theme settings; a placeholder until its own screen is built.
class ThemeSettingsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ThemeSettingsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Theme"), Glyph::palette, {}, parent)
    {
    }
};

} // namespace solmek
