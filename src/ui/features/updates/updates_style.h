/*
 * Holds the fixed measures, opacities and text styles as static members, so callers need no
 * instance and no call order matters. The numbers are compile-time constants, while each text
 * style is a function that asks AppTheme again on every call and keeps no copy here.
 */
#pragma once

#include "theme/app_theme.h"

#include <QString>

namespace solmek {

// Looks and sizes of the updates feed and the update pages.
struct UpdatesStyle {
    static constexpr int actionIcon = 20;
    static constexpr int dot = 8;
    static constexpr int pillIcon = 16;
    static constexpr int pillRadius = 20;
    // Alphas here are fractions from 0 to 1, not 0 to 255 channel values: 0.10 is about 26 of 255.
    static constexpr qreal pillFillAlpha = 0.10;
    static constexpr qreal pillBorderAlpha = 0.30;
    static constexpr int emptyIcon = 80;
    static constexpr qreal emptyIconAlpha = 0.60;
    static constexpr int rowMaxWidth = 800;
    static constexpr int rowSide = 20;
    static constexpr int rowGap = 16;
    static constexpr int rowStretch = 1000;
    static constexpr int listMaxWidth = 1280;
    static constexpr int loadMoreWithin = 200;
    static constexpr int dialogWidth = 380;
    static constexpr int detailMaxWidth = 800;
    static constexpr int detailTile = 36;
    // An inset of 8 on both sides of the 36 tile would leave 36 - 2 * 8 = 20, so the two numbers
    // belong together.
    static constexpr int detailTileInset = 8;
    static constexpr qreal detailTileAlpha = 0.12;
    static constexpr int detailImageMax = 240;
    static constexpr int detailImageRadius = 12;
    static constexpr int smallIcon = 14;
    static constexpr int chipRadius = 12;
    static constexpr int skeletonCircle = 36;
    static constexpr int skeletonShortBar = 80;
    static constexpr int skeletonLongBar = 120;
    static constexpr int skeletonBar = 12;
    static constexpr int skeletonTitle = 22;
    static constexpr int skeletonBlock = 200;
    static constexpr int skeletonLine = 14;

    // The size comes from the theme's label style and only the weight is set here, so a change to
    // labelMedium also reaches chip, emptyLine, detailSource and unavailable.
    static TextStyle pillText() { return AppTheme::labelMedium().withWeight(500); }
    static TextStyle emptyTitle() { return AppTheme::headlineSmall(); }
    static TextStyle emptyLine() { return AppTheme::labelMedium(); }
    static TextStyle detailCaption() { return AppTheme::labelSmall().withWeight(400); }
    static TextStyle detailTitle() { return AppTheme::headlineSmall().withWeight(700); }
    static TextStyle detailSource() { return AppTheme::labelMedium(); }
    static TextStyle sectionTitle() { return AppTheme::labelMediumStrong(); }
    static TextStyle chip() { return AppTheme::labelMedium().withWeight(500); }
    static TextStyle unavailable() { return AppTheme::labelMedium(); }
};

} // namespace solmek
