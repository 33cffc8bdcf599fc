#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The subjects the workspace runs; a placeholder until its own screen is built.
class OnboardingSubjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingSubjectsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Subjects"), Glyph::tag, {}, parent)
    {
    }
};

} // namespace solmek
