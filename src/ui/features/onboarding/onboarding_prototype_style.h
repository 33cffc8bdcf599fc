#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Metrics of the local prototype onboarding pages: the vertical flow, the ready page, the stub
// landing and the flow choice.
struct OnboardingPrototypeStyle {
    static constexpr int flowMaxWidth = 720;
    static constexpr int readyMaxWidth = 520;
    static constexpr int choiceMaxWidth = 520;
    static constexpr int stubMaxWidth = 560;
    static constexpr int gap32 = 32;
    static constexpr int gap40 = 40;
    static constexpr int optionGap = 12;
    static constexpr int gridFrom = 4; // options from which the cards stand two by two
    static constexpr int selectionLabelWidth = 100;
    static constexpr int framePadding = 24;
    static QColor newFlowAccent() { return AppTheme::schemePrimary(); }
};

} // namespace solmek
