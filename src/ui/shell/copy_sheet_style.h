/*
 * Gathers the text styles and measures of the copy sheet's rows in static members, so sizing and
 * painting read the same values without an instance.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the rows of the diagnostics copy sheet.
struct CopySheetStyle {
    static TextStyle title() { return {16, 500, 0.2, 1.35}; }
    static TextStyle subtitle() { return {12, 400, 0.2, 1.35}; }

    static constexpr int padX = AppTheme::space20;
    static constexpr int padY = AppTheme::space12;
    static constexpr int glyph = 20;
    static constexpr int gap = AppTheme::space16;
    static constexpr int minWidth = 320;
    static constexpr qreal radius = 8;
    // Factor on the alpha of a disabled row's colours; 1.0 would leave them as they are.
    static constexpr qreal dimAlpha = 0.5;
    static constexpr int endGap = AppTheme::space16;
};

} // namespace solmek
