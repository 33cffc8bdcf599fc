/*
 * Holds the text styles and pixel measures that the activity page, its account cards and their
 * skeleton are laid out with. The text styles are filled in by forWidget(), while the measures are
 * compile-time constants that need no instance. columnsFor() compares strictly, so a width of
 * exactly 900 still gives two columns and exactly 500 gives one.
 */
#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Looks of the activity page and its account cards.
struct YourActivityStyle {
    TextStyle subtitle;
    TextStyle cardTitle;
    TextStyle cardPlatform;
    TextStyle pill;
    TextStyle stateText; // the empty and error views

    static YourActivityStyle forWidget(const QWidget *widget = nullptr);

    // The grid's columns for the width it is given: 3 above 900, 2 above 500, else 1.
    static int columnsFor(int width) { return width > 900 ? 3 : width > 500 ? 2 : 1; }

    static constexpr int gridSide = AppTheme::space24;
    static constexpr int gridTop = AppTheme::space16;
    static constexpr int controlsGap = AppTheme::space8;
    static constexpr int endGap = AppTheme::space24;
    static constexpr int rowHeight = 80;
    static constexpr int rowGap = AppTheme::space16;
    static constexpr int columnGap = AppTheme::space12;

    static constexpr int cardRadius = AppTheme::radiusCard;
    static constexpr int cardPadAcross = AppTheme::space16;
    static constexpr int cardPadDown = AppTheme::space12;
    static constexpr int tileSize = 36;
    // Half of tileSize (36 / 2 = 18), which rounds the tile into a full circle; change the two
    // together.
    static constexpr int tileRadius = 18;
    static constexpr int tileIcon = 18;
    static constexpr int pillRadius = 12;
    static constexpr int pillPadAcross = 10;
    static constexpr int pillPadDown = AppTheme::space4;

    static constexpr int skeletonPad = AppTheme::space16;
    static constexpr int skeletonGap = AppTheme::space8;
    // Six fills whole rows at each result of columnsFor(): two rows of three, three of two or six
    // of one.
    static constexpr int skeletonCards = 6;
    static constexpr int skeletonHeight = 68;
    static constexpr int skeletonCardPad = AppTheme::space12;
    static constexpr int skeletonLongBar = 100;
    static constexpr int skeletonLongBarHeight = 14;
    static constexpr int skeletonShortBar = 60;
    static constexpr int skeletonShortBarHeight = 10;
    static constexpr int skeletonBarRadius = AppTheme::radiusSmall;

    static constexpr int emptyIcon = 64;
    static constexpr int errorGlyph = 48;
    static constexpr int retryGlyph = 16;
};

} // namespace solmek
