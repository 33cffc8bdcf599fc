#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The summary of the older onboarding; a placeholder until its own screen is built.
class OnboardingSummaryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingSummaryPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Summary"), 0xE086, {}, parent)
    {
    }
};

} // namespace solmek
