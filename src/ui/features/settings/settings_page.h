#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The settings list; a placeholder until its own screen is built.
class SettingsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Settings"), Glyph::settings, {}, parent)
    {
    }
};

} // namespace solmek
