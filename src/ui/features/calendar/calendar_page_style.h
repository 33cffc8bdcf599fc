/*
 * Shared sizes, opacities, text styles and fixed colours for the calendar views, which read them
 * through this one struct instead of keeping numbers of their own. Nothing here holds state: the
 * sizes are compile-time constants, while the text styles are functions that ask AppTheme again on
 * each call. A change to a value here therefore reaches each place that uses it.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// The calendar page, its day list and its event cards.
struct CalendarPageStyle {
    static constexpr int pagePadding = 16;
    static constexpr int sectionGap = 16;
    static constexpr int cardGap = 12;
    static constexpr int cardPadding = 16;
    static constexpr int cardRadius = 16;
    static constexpr int cardInset = 1;
    static constexpr int tileSize = 48;
    static constexpr int tileRadius = 6;
    static constexpr int tileIcon = 24;
    static constexpr int tileGap = 12;
    static constexpr int chipGap = 8;
    static constexpr int chipPadX = 8;
    static constexpr int chipPadY = 3;
    static constexpr int chipRadius = 6;
    static constexpr int chipIcon = 12;
    // Opacities run from 0 to 1, as QColor::setAlphaF expects.
    static constexpr qreal chipFillOpacity = 0.10;
    static constexpr qreal chipBorderOpacity = 0.30;
    static constexpr int stripPadX = 16;
    static constexpr int stripPadY = 10;
    static constexpr int actionSize = 32;
    static constexpr int actionIcon = 16;
    static constexpr int actionRadius = 8;
    static constexpr int emptyPadding = 32;
    static constexpr int emptyIcon = 40;
    static constexpr qreal emptyIconOpacity = 0.60;
    static constexpr int errorIcon = 64;
    static constexpr int loadingPadding = 24;
    // Wheel travel up past the top that counts as a pull to refresh (three notches).
    static constexpr int pullDistance = 360;

    static TextStyle heading() { return AppTheme::headlineSmall(); }
    static TextStyle title() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle description() { return AppTheme::labelMedium(); }
    static TextStyle chip() { return AppTheme::labelSmallStrong(); }
    static TextStyle generate() { return AppTheme::labelSmallStrong(); }
    static TextStyle empty() { return AppTheme::bodyMedium(); }
    static TextStyle error() { return AppTheme::bodyLarge(); }
    static TextStyle retry() { return AppTheme::labelLarge().withWeight(600); }
    // QColor::fromRgba reads the top byte as alpha, so the leading FF makes the colour opaque.
    // Neither this colour nor the tile's takes a widget, so both stay the same in light and dark
    // themes.
    static QColor retryColor() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor tileGlyph() { return QColor::fromRgba(0xFFFFFFFF); }
};

} // namespace solmek
