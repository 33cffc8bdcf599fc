/*
 * Keeps the sizes, opacities and timing of the desktop start page, with its label style and the
 * tile shadow, which is computed from the hover value and the theme.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::desktop_home_style {

inline constexpr int maxBodyWidth = 920;
inline constexpr int horizontalPadding = 32;
inline constexpr int spaceAbove = 3; // stretch shares: the block sits a little below the middle
inline constexpr int spaceBelow = 2;
inline constexpr int monogram = 96;
inline constexpr qreal monogramOpacity = 0.5;
inline constexpr int monogramGap = 56;
inline constexpr int gridMaxWidth = 680;
// Width divided by height: a 332 px wide tile is 87 px high after rounding.
inline constexpr qreal tileAspect = 3.8;
inline constexpr int columnGap = 16;
inline constexpr int rowGap = 14;
inline constexpr qreal tileRadius = 16;
inline constexpr qreal tileBorderWidth = 0.5;
inline constexpr qreal borderAlpha = 0.10;
inline constexpr qreal hoveredBorderAlpha = 0.20;
inline constexpr int hoverMs = 150;
inline constexpr int tilePaddingX = 18;
inline constexpr int tilePaddingY = 12;
inline constexpr int labelLines = 2;
inline TextStyle tileLabel() { return {15, 400, 0, 1.3}; }

// Light theme only; `hover` 0..1 between the resting and the hovered shadow.
inline BoxShadow tileShadow(qreal hover, const QWidget *context)
{
    // Straight-line blends between two states. Alpha goes from 0.03 to 0.07, the downward offset
    // from 1 to 3 and the next value from 6 to 16; at hover 0.5 they are 0.05, 2 and 11.
    const qreal alpha = 0.03 + (0.07 - 0.03) * hover;
    return {AppTheme::subtleOverlay(alpha, context), QPointF(0, 1 + 2 * hover), 6 + 10 * hover, 0};
}

} // namespace solmek::desktop_home_style
