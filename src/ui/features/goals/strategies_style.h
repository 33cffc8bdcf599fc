/*
 * Declares the sizes and text styles as a plain struct, filled and returned by value from get(). A
 * default-constructed one has zero sizes, so callers should start from get().
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the strategies list and a strategy's page.
struct StrategiesStyle {
    TextStyle rowName;
    TextStyle rowNarrative;
    TextStyle rowMeta;
    TextStyle emptyTitle;
    TextStyle emptyText;
    TextStyle headerName;
    TextStyle body;
    TextStyle scopeTitle;
    TextStyle scopeCount;
    TextStyle link;
    TextStyle cardTitle;
    TextStyle cardText;
    int rowPadding = 0;
    int rowGap = 0;
    int cardPadding = 0;
    int cardGap = 0;
    int stateIcon = 0;
    int smallIcon = 0;
    int menuWidth = 0;
    // Widths of the three placeholder bars in a skeleton row, from top to bottom.
    int skeletonRowBars[3] = {0, 0, 0};
    int skeletonRowHeights[3] = {0, 0, 0};
    int skeletonDetailWidth = 0;
    int skeletonDetailHeights[2] = {0, 0};
    int emptyCardWidth = 0;

    static StrategiesStyle get();
};

} // namespace solmek
