#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The brand kit of set-up; a placeholder until its own screen is built.
class OnboardingBrandKitPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingBrandKitPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Brand kit"), 0xE1DD, {}, parent)
    {
    }
};

} // namespace solmek
