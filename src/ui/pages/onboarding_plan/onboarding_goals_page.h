#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The proposed goals of the plan; a placeholder until its own screen is built.
class OnboardingGoalsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingGoalsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Goals"), 0xE180, {}, parent)
    {
    }
};

} // namespace solmek
