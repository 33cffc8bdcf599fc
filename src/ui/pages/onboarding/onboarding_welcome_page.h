#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The welcome of set-up; a placeholder until its own screen is built.
class OnboardingWelcomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingWelcomePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Welcome"), 0xE412, {}, parent)
    {
    }
};

} // namespace solmek
