#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The research step of set-up; a placeholder until its own screen is built.
class OnboardingResearchPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingResearchPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Research"), Glyph::search, {}, parent)
    {
    }
};

} // namespace solmek
