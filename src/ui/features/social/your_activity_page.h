#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The activity of the connected social accounts; a placeholder until its own screen is built.
class YourActivityPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit YourActivityPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Your activity"), Glyph::activity, {}, parent)
    {
    }
};

} // namespace solmek
