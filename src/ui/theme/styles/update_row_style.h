/*
 * Gives a feed row its sizes as constants and its text styles as static functions, so nothing is
 * stored and each call asks the theme again.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks of one row of the updates feed (CleanUpdateListItem).
struct UpdateRowStyle {
    static constexpr int radius = 16;
    static constexpr qreal border = 0.5;
    static constexpr int tile = 32;
    // Applied on both sides, it leaves 32 - 2 * 6 = 20 of the tile.
    static constexpr int tileInset = 6;
    static constexpr qreal tileAlpha = 0.15;
    static constexpr int imageHeight = 100;
    static constexpr int trailingIcon = 18;
    static constexpr int smallIcon = 16;
    static constexpr int fallbackIcon = 24;

    static TextStyle title() { return AppTheme::labelSmallStrong().withSize(13).withLetterSpacing(0.5); }
    static TextStyle meta() { return AppTheme::labelSmall().withSize(11).withWeight(400); }
    static TextStyle body() { return AppTheme::labelMedium(); }
    static TextStyle relevance() { return AppTheme::labelSmallStrong(); }
    // Equal to meta() but written out separately, so a change to one does not reach the other.
    static TextStyle reason() { return AppTheme::labelSmall().withSize(11).withWeight(400); }
};

} // namespace solmek
