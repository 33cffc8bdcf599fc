#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Where set-up starts: sends the user on to the right step; a placeholder until its own screen is built.
class OnboardingEntryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingEntryPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Set up"), Glyph::rocket, {}, parent)
    {
    }
};

} // namespace solmek
