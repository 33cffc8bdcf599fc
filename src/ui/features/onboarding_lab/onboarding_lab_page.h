#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Development bench of the onboarding pages; a placeholder until its own screen is built.
class OnboardingLabPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingLabPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Onboarding lab"), Glyph::flaskConical, {}, parent)
    {
    }
};

} // namespace solmek
