#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A strategy for each chosen goal; a placeholder until its own screen is built.
class OnboardingStrategizePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingStrategizePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Strategies"), Glyph::compass, {}, parent)
    {
    }
};

} // namespace solmek
