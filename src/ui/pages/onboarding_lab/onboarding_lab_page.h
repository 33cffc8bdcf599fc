#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// Development bench of the onboarding pages; a placeholder until its own screen is built.
class OnboardingLabPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingLabPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Onboarding lab"), 0xE0D5, {}, parent)
    {
    }
};

} // namespace solmek
