#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
