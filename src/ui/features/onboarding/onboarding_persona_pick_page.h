#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The choice of persona; a placeholder until its own screen is built.
class OnboardingPersonaPickPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingPersonaPickPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Who are you?"), Glyph::userRoundSearch, {}, parent)
    {
    }
};

} // namespace solmek
