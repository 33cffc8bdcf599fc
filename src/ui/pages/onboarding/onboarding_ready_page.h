#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The end of the local set-up flow; a placeholder until its own screen is built.
class OnboardingReadyPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingReadyPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Ready"), 0xE343, {}, parent)
    {
    }
};

} // namespace solmek
