#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// How reviews will be answered; a placeholder until its own screen is built.
class OnboardingReviewPlanPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingReviewPlanPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Review plan"), Glyph::star, {}, parent)
    {
    }
};

} // namespace solmek
