#pragma once

#include "models/walker_completion.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The end of set-up with its summary; a placeholder until its own screen is built.
class OnboardingCompletePage : public PlaceholderPage {
    Q_OBJECT
public:
    OnboardingCompletePage(const std::optional<WalkerCompletion> &completion, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("All set"), Glyph::circleCheck,
                          {{QStringLiteral("completion"), argument(completion)}}, parent)
    {
    }
};

} // namespace solmek
