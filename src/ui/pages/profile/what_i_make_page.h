#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// What the business makes; a placeholder until its own screen is built.
class WhatIMakePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit WhatIMakePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("What I make"), Glyph::sparkles, {}, parent)
    {
    }
};

} // namespace solmek
