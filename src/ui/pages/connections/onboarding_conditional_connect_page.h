#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// Onboarding step that connects the accounts the chosen modules need; a placeholder until its own screen is built.
class OnboardingConditionalConnectPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingConditionalConnectPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Connect what you need"), 0xE37F, {}, parent)
    {
    }
};

} // namespace solmek
