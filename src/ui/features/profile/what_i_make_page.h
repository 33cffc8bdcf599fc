#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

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
