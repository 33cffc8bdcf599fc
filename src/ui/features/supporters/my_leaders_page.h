#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The leaders the user supports; a placeholder until its own screen is built.
class MyLeadersPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MyLeadersPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("My leaders"), Glyph::users, {}, parent)
    {
    }
};

} // namespace solmek
