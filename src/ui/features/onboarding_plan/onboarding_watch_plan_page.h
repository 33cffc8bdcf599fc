#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The sources the assistant proposes to watch; a placeholder until its own screen is built.
class OnboardingWatchPlanPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingWatchPlanPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Watch plan"), Glyph::eye, {}, parent)
    {
    }
};

} // namespace solmek
