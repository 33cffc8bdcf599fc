#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The diagnostics settings; a placeholder until its own screen is built.
class DiagnosticsSettingsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DiagnosticsSettingsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Diagnostics"), Glyph::bug, {}, parent)
    {
    }
};

} // namespace solmek
