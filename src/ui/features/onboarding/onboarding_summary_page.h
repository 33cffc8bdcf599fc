#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The summary of the older onboarding; a placeholder until its own screen is built.
class OnboardingSummaryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingSummaryPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Summary"), Glyph::clipboardList, {}, parent)
    {
    }
};

} // namespace solmek
