#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The older step-by-step onboarding; a placeholder until its own screen is built.
class OnboardingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Onboarding"), Glyph::rocket, {}, parent)
    {
    }
};

} // namespace solmek
