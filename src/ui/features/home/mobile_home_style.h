/*
 * Holds the measures, times and text styles with which the narrow home lays out and paints itself.
 */
#pragma once

#include "theme/app_theme.h"

namespace solmek::mobile_home_style {

// Includes the top margin, so 52 px remain for the row's widgets.
inline constexpr int topBarHeight = 56;
inline constexpr int topBarPaddingX = 8;
inline constexpr int topBarMarginTop = 4;
inline constexpr qreal topBarBorder = 0.5;
inline constexpr qreal borderAlpha = 0.3;
inline constexpr int avatar = 40;
// Taken off on each side, which leaves the fallback glyph 40 - 2 * 8 = 24 px.
inline constexpr int avatarInset = 8;
inline constexpr int greetingGap = 10;
inline constexpr int avatarPaddingX = 8;
// Hover radius and size hint both build on this; change them together.
inline constexpr int avatarPaddingY = 4;
inline constexpr qreal greetingAlpha = 0.8;
inline constexpr int hubIcon = 24;
inline constexpr int chevron = 20;
inline constexpr int panelPadding = 16;
inline constexpr int panelTitleGap = 12;
inline constexpr int panelRowGap = 8;
inline constexpr int panelIcon = 16;
inline constexpr int expandMs = 300;
// In UTF-16 units, without the dots: a cut title has 28.
inline constexpr int titleCut = 25;
inline TextStyle greetingSmall() { return AppTheme::labelSmall(); }
inline TextStyle greetingName() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle title() { return AppTheme::labelMedium().withWeight(600); }
inline TextStyle panelTitle() { return {15, 600, 0, 1.3}; }
inline TextStyle panelRow() { return AppTheme::bodySmall(); }

} // namespace solmek::mobile_home_style
