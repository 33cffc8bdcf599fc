#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Onboarding step that connects outside accounts; a placeholder until its own screen is built.
class OnboardingConnectPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingConnectPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Connect your accounts"), Glyph::plug, {}, parent)
    {
    }
};

} // namespace solmek
