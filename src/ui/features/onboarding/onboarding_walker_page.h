#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The walk through the set-up sub-steps; a placeholder until its own screen is built.
class OnboardingWalkerPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingWalkerPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Set up"), Glyph::list, {}, parent)
    {
    }
};

} // namespace solmek
