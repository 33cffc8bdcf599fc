#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The local set-up flow; a placeholder until its own screen is built.
class VerticalOnboardingFlow : public PlaceholderPage {
    Q_OBJECT
public:
    explicit VerticalOnboardingFlow(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Set up"), Glyph::rocket, {}, parent)
    {
    }
};

} // namespace solmek
