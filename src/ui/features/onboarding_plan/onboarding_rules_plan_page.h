#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The standing rules of the plan; a placeholder until its own screen is built.
class OnboardingRulesPlanPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingRulesPlanPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Rules"), Glyph::shield, {}, parent)
    {
    }
};

} // namespace solmek
