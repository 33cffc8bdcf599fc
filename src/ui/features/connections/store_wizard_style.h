#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The app-store wizards' own text style: the semibold titles of their cards and busy lines.
struct StoreWizardStyle {
    static TextStyle cardTitle() { return AppTheme::labelLarge().withWeight(600); }
};

} // namespace solmek
