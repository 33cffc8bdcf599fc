#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The plan sheets of set-up; a placeholder until its own screen is built.
class OnboardingPlanSheetPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingPlanSheetPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Plan sheets"), Glyph::clipboardList, {}, parent)
    {
    }
};

} // namespace solmek
