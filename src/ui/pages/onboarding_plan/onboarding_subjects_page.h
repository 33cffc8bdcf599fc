#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The subjects the workspace runs; a placeholder until its own screen is built.
class OnboardingSubjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingSubjectsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Subjects"), 0xE17F, {}, parent)
    {
    }
};

} // namespace solmek
