/*
 * Gathers the sizes, radii, alphas and text styles of the unified home page's placeholder and
 * error view. The numbers are compile-time constants; the two text styles are functions.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::unified_home_style {

inline constexpr qreal shimmerAlpha = 0.1;
inline constexpr qreal boxRadius = 8;
inline constexpr int headerPadding = 16;
inline constexpr int headerCircle = 48;
inline constexpr int headerGap = 12;
inline constexpr QSize headerBar1{120, 16};
inline constexpr QSize headerBar2{80, 12};
inline constexpr int headerBarGap = 8;
inline constexpr int listPadding = 16;
// The array takes its length from the initialiser, so adding a height here lengthens any loop that
// ranges over it.
inline constexpr int listHeights[] = {100, 80, 80};
inline constexpr qreal listRadius = 18;
inline constexpr int listGap = 12;
inline constexpr qreal panelRadius = 24;
inline constexpr QMargins panelPadding{20, 8, 20, 24};
inline constexpr int panelGap = 16;
inline constexpr int panelSquare = 32;
inline constexpr int panelBar = 44;
inline constexpr qreal panelBarRadius = 12;
inline constexpr int panelCircle = 44;
inline constexpr qreal panelShadowAlpha = 0.04;
inline constexpr int errorPadding = 32;
inline constexpr int errorIcon = 64;
inline constexpr qreal errorIconAlpha = 0.5;
inline constexpr int errorGap = 12;
// Asked of AppTheme on each call, so a caller gets the style as AppTheme gives it at that moment.
inline TextStyle errorTitle() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle errorBody() { return AppTheme::bodySmall(); }

} // namespace solmek::unified_home_style
