#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The end of the local set-up flow; a placeholder until its own screen is built.
class OnboardingReadyPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingReadyPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Ready"), Glyph::partyPopper, {}, parent)
    {
    }
};

} // namespace solmek
