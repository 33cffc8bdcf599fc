#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The proposed achievements of the plan; a placeholder until its own screen is built.
class OnboardingAchievementPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingAchievementPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Achievements"), Glyph::star, {}, parent)
    {
    }
};

} // namespace solmek
