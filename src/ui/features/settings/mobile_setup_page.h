#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The set-up hub; a placeholder until its own screen is built.
class MobileSetupPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MobileSetupPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Set-up hub"), Glyph::smartphone, {}, parent)
    {
    }
};

} // namespace solmek
