#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The home page of a wide window; a placeholder until its own screen is built.
class DesktopHomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DesktopHomePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Home"), Glyph::house, {}, parent)
    {
    }
};

} // namespace solmek
