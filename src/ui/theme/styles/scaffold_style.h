#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the page templates: the narrow app bar's title, the setup list's error card and
// loading bars, and the onboarding background's gradient stops.
struct ScaffoldStyle {
    TextStyle appBarTitle;
    TextStyle errorText;
    QColor errorTextColor;
    QColor errorAccent;
    QColor skeletonTitleBar;
    QColor skeletonLineBar;
    QColor onboardingTop;
    QColor onboardingBottom;

    static ScaffoldStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
