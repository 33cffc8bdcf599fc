#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The welcome of set-up; a placeholder until its own screen is built.
class OnboardingWelcomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingWelcomePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Welcome"), Glyph::sparkles, {}, parent)
    {
    }
};

} // namespace solmek
