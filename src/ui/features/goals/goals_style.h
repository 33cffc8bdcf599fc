#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of the goals page: its goal cards, their strategy cards and pills, the placeholders.
struct GoalsStyle {
    TextStyle goalName;
    TextStyle anchor;
    TextStyle targetLine;
    TextStyle heading;
    TextStyle strategyName;
    TextStyle pill;
    TextStyle noStrategies;
    TextStyle emptyTitle;
    TextStyle emptyText;
    TextStyle noMatch;
    int cardPadding = 0;
    int cardGap = 0;
    int strategyPadding = 0;
    int pillHeight = 0;
    int pillPadding = 0;
    int pillGlyph = 0;
    int emptyIcon = 0;
    int skeletonNameWidth = 0;
    int skeletonNameHeight = 0;
    int skeletonLineWidth = 0;
    int skeletonLineHeight = 0;
    int hoverMs = 0;
    // The strategy card's tint, at rest and hovered.
    qreal strategyTint = 0;
    qreal strategyHoverTint = 0;

    static GoalsStyle get();
};

} // namespace solmek
