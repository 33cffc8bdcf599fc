#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The proposed connections of the onboarding plan; a placeholder until its own screen is built.
class OnboardingConnectionPlanPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingConnectionPlanPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Connection plan"), Glyph::plug, {}, parent)
    {
    }
};

} // namespace solmek
