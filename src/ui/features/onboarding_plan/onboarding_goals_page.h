#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The proposed goals of the plan; a placeholder until its own screen is built.
class OnboardingGoalsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingGoalsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Goals"), Glyph::target, {}, parent)
    {
    }
};

} // namespace solmek
