#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Onboarding step that connects the accounts the chosen modules need; a placeholder until its own screen is built.
class OnboardingConditionalConnectPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingConditionalConnectPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Connect what you need"), Glyph::plug, {}, parent)
    {
    }
};

} // namespace solmek
