#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The command centre; a placeholder until its own screen is built.
class CCCPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CCCPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Command centre"), Glyph::layoutGrid, {}, parent)
    {
    }
};

} // namespace solmek
