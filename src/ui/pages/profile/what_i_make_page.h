#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// What the business makes; a placeholder until its own screen is built.
class WhatIMakePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit WhatIMakePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("What I make"), 0xE412, {}, parent)
    {
    }
};

} // namespace solmek
