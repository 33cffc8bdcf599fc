#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The type and sizes of the profile's text editors.
struct ProfileEditorStyle {
    // The editor's text: 17 px at a line height of 1.6.
    static TextStyle text() { return AppTheme::bodyLarge().withSize(17).withLineHeight(1.6); }
    static constexpr int skeletonBars = 8;
    static constexpr int skeletonBarHeight = 16;
    static constexpr int skeletonGap = 12;
    static constexpr int spinner = 24;
    static constexpr int saveSpinner = 20;
};

} // namespace solmek
