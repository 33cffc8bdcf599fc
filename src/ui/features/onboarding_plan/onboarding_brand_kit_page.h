#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The brand kit of set-up; a placeholder until its own screen is built.
class OnboardingBrandKitPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingBrandKitPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Brand kit"), Glyph::palette, {}, parent)
    {
    }
};

} // namespace solmek
