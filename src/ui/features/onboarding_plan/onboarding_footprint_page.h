#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The places the business operates from; a placeholder until its own screen is built.
class OnboardingFootprintPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingFootprintPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Where you operate"), Glyph::mapPin, {}, parent)
    {
    }
};

} // namespace solmek
